// The call graph of the output's TeX definitions: no definition that would
// make TeX loop, or expand past the budget, is written, however the
// definitions are ordered and redefined.
#include "engine/call_graph.h"
#include "engine/converter.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <sstream>

namespace quorvex {
namespace {

using V = CallGraph::Verdict;

TEST(CallGraph, LoopsAreRefusedHoweverTheyClose) {
    CallGraph g;
    EXPECT_EQ(V::admitted, g.admit("a", {}, 1));
    EXPECT_EQ(V::calls_itself, g.admit("b", {{"b", 1}}, 3));  // directly
    EXPECT_EQ(V::admitted, g.admit("b", {{"a", 1}}, 3));
    EXPECT_EQ(V::admitted, g.admit("c", {{"b", 1}}, 3));
    // A name redefined to call one that calls it: the loop closes at the end.
    EXPECT_EQ(V::calls_itself, g.admit("a", {{"c", 1}}, 3));
    // The refused definition left the graph as it was.
    EXPECT_EQ(1u + 3 + 3, g.expansion("c"));
    // A name with no definition expands to nothing and closes no loop.
    EXPECT_EQ(V::admitted, g.admit("d", {{"unknown", 4}}, 2));
    EXPECT_EQ(2u, g.expansion("d"));
}

TEST(CallGraph, ExpansionsCountEveryCall) {
    CallGraph g;
    EXPECT_EQ(V::admitted, g.admit("a", {}, 10));
    EXPECT_EQ(V::admitted, g.admit("b", {{"a", 2}}, 5));
    EXPECT_EQ(V::admitted, g.admit("c", {{"a", 1}, {"b", 3}}, 1));
    EXPECT_EQ(25u, g.expansion("b"));
    EXPECT_EQ(1u + 10 + 75, g.expansion("c"));
    EXPECT_EQ(2 * 86u + 25, g.expansion(CallCounts{{"c", 2}, {"b", 1}}));
}

// TeX looks a name up when it expands a call: a chain that stays within the
// budget must not outgrow it when the name at its bottom is redefined.
TEST(CallGraph, ARedefinitionCannotBlowUpItsCallers) {
    CallGraph g;
    EXPECT_EQ(V::admitted, g.admit("l0", {}, 1));
    std::string below = "l0";
    for (int i = 1; i <= 12; ++i) {
        const std::string name = format("l%d", i);
        ASSERT_EQ(V::admitted, g.admit(name, {{below, 2}}, 8));
        below = name;
    }
    EXPECT_LT(g.expansion("l12"), EXPANSION_MAX);
    EXPECT_EQ(V::too_large, g.admit("l0", {}, EXPANSION_MAX / 1024));
    EXPECT_EQ(V::admitted, g.admit("l0", {}, 2));
}

// Forty macros (or defines) with names TeX can take, each calling the one
// before twice: the converter writes short definitions, and TeX would
// double forty times. The definitions past the budget are refused; the
// refused macros are expanded at their calls instead, which the expansion
// budget of the troff reading stops, while a refused define writes nothing.
TEST(CallGraph, DoublingChainIsCut) {
    std::string macros = ".de zqa\nx\n.sp\n..\n", defines = ".EQ\ndefine ya 'x x'\n";
    for (int i = 1; i < 40; ++i) {
        const char p0 = char('a' + (i - 1) % 26), p1 = char('a' + (i - 1) / 26);
        const char n0 = char('a' + i % 26), n1 = char('a' + i / 26);
        macros += format(".de z%c%c\n.z%c%c\n.z%c%c\n..\n", 'q' + n1 - 'a', n0, 'q' + p1 - 'a', p0,
                         'q' + p1 - 'a', p0);
        defines += format("define y%c%c '%s%c%c %s%c%c'\n", n1, n0, "y", p1, p0, "y", p1, p0);
    }
    for (const std::string& text : {macros + ".zrn\n", defines + "ybn\n.EN\n"}) {
        const Result r = run({}, text);
        EXPECT_EQ(0, r.status);
        EXPECT_NE(std::string::npos, r.err.find("would expand to more than 1048576 bytes, not defined"));
        EXPECT_LT(r.out.size(), text == defines + "ybn\n.EN\n" ? 10000u : 200000u);
    }
}

// A call written outside any definition counts what it expands to against
// the output limit, as the converter's own output does.
TEST(CallGraph, CallsPastTheOutputLimitAreDropped) {
    std::ostringstream err;
    Converter c(err);
    c.output_limit = 20000;
    std::string doc = ".de zqa\n" + std::string(200, 'x') + "\n..\n.de zqb\n";
    for (int i = 0; i < 20; ++i) doc += ".zqa\n";
    doc += "..\n";
    for (int i = 0; i < 10; ++i) doc += ".zqb\n";
    const std::string out = c.translate_document(doc);
    size_t calls = 0;
    for (size_t at = out.find("\\zqb\n"); at != std::string::npos; at = out.find("\\zqb\n", at + 1)) ++calls;
    EXPECT_EQ(4u, calls);
    EXPECT_NE(std::string::npos, err.str().find("Warning: the call of zqb would expand past the output limit, dropped\n"));
}

}  // namespace
}  // namespace quorvex
