// The roff module's answers beyond what .tm shows: how much input each
// reader takes, the diagnostics it leaves, the bounds on expansion.
#include "roff/machine.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

namespace roff = quorvex::roff;
using roff_test::Machine;

// Tables of short texts with their expected answers drive the number, condition and block readers;
// other tests call registers, strings and copy mode directly, or run a whole document through
// Machine. The counts of characters taken matter as much as the values, because a caller adds them
// to its own position to find where reading goes on, as Machine does for conditions and blocks.
// Each test builds its own state, so no register or macro passes from one to the next.
struct NumCase {
    const char* text;
    char scale;
    bool ok;
    int32_t value;
    size_t used;
    roff::NumError error;
};

TEST(RoffNumbers, ReadsAsFarAsTheExpressionGoes) {
    using E = roff::NumError;
    // An inch is 72000 units and a v 12000, so 1i/2 with default v is 72000 / 24000 = 3. A failed
    // read still reports how far it got and a value: 1+x gives 1 after 2 characters, and results
    // out of range stay within 32 bits instead of wrapping.
    const NumCase cases[] = {
        {"1+2 rest", 'u', true, 3, 3, E::none},
        {"3i)x", 'u', true, 216000, 2, E::none},
        {"1i/2", 'v', true, 3, 4, E::none},       // 2 is 2v: the default scale applies to each number
        {"2", 'v', true, 24000, 1, E::none},
        {"1.5", 'm', true, 15000, 3, E::none},
        {"x", 'u', false, 0, 0, E::expected},
        {"1+x", 'u', false, 1, 2, E::expected},
        {"1/0", 'u', false, 1, 3, E::div_zero},
        {"(c)", 'u', false, 0, 2, E::bad_scale},
        {"99999999999", 'u', false, 2147483647, 11, E::overflow},
        {"2147483647*2", 'u', false, 2147483647, 12, E::overflow},
        {"0-2147483647-10", 'u', false, -2147483647, 15, E::overflow},
        {"", 'u', false, 0, 0, E::expected},
    };
    for (const NumCase& c : cases) {
        roff::Num n = roff::eval_num(c.text, c.scale);
        EXPECT_EQ(n.ok, c.ok) << c.text;
        EXPECT_EQ(n.value, c.value) << c.text;
        EXPECT_EQ(n.used, c.used) << c.text;
        EXPECT_EQ(n.error, c.error) << c.text;
    }
    // A missing closing parenthesis is only flagged; the value still stands.
    EXPECT_TRUE(roff::eval_num("(1+2").missing_paren);
    EXPECT_EQ(roff::eval_num("(1+2").value, 3);
}

TEST(RoffConditions, SayWhereTheBranchStarts) {
    roff::Roff r;
    // Makes \na>1 read as 2>1, and lets the r a test find a register.
    r.regs.set("a", 2);
    roff::CondEnv env;
    struct {
        const char* text;
        bool value;
        size_t used;
    } const cases[] = {
        {"t .tm x", true, 1},     {"!n .tm x", true, 2},    {"  1 x", true, 3},
        {"'a'a' x", true, 5},     {"\\na>1 x", true, 5},    {"r a x", true, 3},
        // \{ as the first character is a string delimiter to groff: the
        // comparison finds no closing one and takes the line.
        {"d nope x", false, 6},   {"\\{x", false, 3},      {"(1 + 2)x", true, 7},
    };
    for (const auto& c : cases) {
        roff::Cond k = roff::eval_cond(c.text, r, env);
        EXPECT_EQ(k.value, c.value) << c.text;
        // Counted in source characters, not expanded ones: \na>1 takes 5, though it expands to the
        // three characters 2>1. Leading blanks count, but the blank after the condition does not.
        EXPECT_EQ(k.used, c.used) << c.text;
    }
}

TEST(RoffConditions, UnknownTestsTakeTheDefaultAndSaySo) {
    roff::Roff r;
    roff::CondEnv env;
    for (const char* text : {"c a", "F R", "m red", "S I"}) {
        roff::Cond k = roff::eval_cond(text, r, env);
        EXPECT_FALSE(k.value) << text;
        EXPECT_TRUE(k.unknown) << text;
        EXPECT_NE(k.note, nullptr) << text;
    }
    // The same c test that was unknown above can be answered once a callback is set.
    env.char_known = [](std::string_view s) { return s == "\\(em"; };
    roff::Cond k = roff::eval_cond("c \\(em x", r, env);
    EXPECT_TRUE(k.value);
    EXPECT_FALSE(k.unknown);
    EXPECT_EQ(k.used, 6u);
    // Malformed conditions are false with a note, but not unknown.
    for (const char* text : {"", "'a'b", "-"}) {
        roff::Cond m = roff::eval_cond(text, r, env);
        EXPECT_FALSE(m.value) << text;
        EXPECT_FALSE(m.unknown) << text;
        EXPECT_NE(m.note, nullptr) << text;
    }
    env.page = 2;
    EXPECT_TRUE(roff::eval_cond("e", r, env).value);
}

TEST(RoffConditions, TheConditionIsReadLazily) {
    // A false branch is never read: its \n+ does not count.
    Machine m;
    // r starts at 1 with a step of 1. The comparison steps it to 2 and matches; had the false
    // branch counted too, it would see 3 and print nothing.
    m.run(".nr r 1 1\n.if 0 \\n+r\n.if '\\n+r'2' .tm \\nr\n");
    EXPECT_EQ(m.out, "2\n");
}

TEST(RoffBlocks, SkipEndsAfterTheLineOfTheClosingBrace) {
    struct {
        const char* text;
        // Characters dropped from the start of the text, including the line end of the last line
        // skipped.
        size_t end;
    } const cases[] = {
        {" x\nnext", 3},
        {" \\{ a\nb \\} c\nnext", 13},
        {" \\{\\{ \\} x\n\\}\nnext", 14},
        {" \\{ \\\\} \\}\nnext", 11},
        {" \\{ \\\" \\}\n\\}\nnext", 13},
        {" x \\\ny\nnext", 7},
        {" \\{ open to the end", 19},
        {" \\}\\} closes more than it opens\nnext", 32},
    };
    for (const auto& c : cases) EXPECT_EQ(roff::skip_block(c.text), c.end) << c.text;
    bool opened = false;
    EXPECT_EQ(roff::branch_body("  \\{\\\n.tm x", opened), ".tm x");
    EXPECT_TRUE(opened);
    // opened is still true from the call before, so this also checks that a branch without a brace
    // clears it.
    EXPECT_EQ(roff::branch_body(" .tm x", opened), ".tm x");
    EXPECT_FALSE(opened);
}

TEST(RoffBlocks, ElWithoutIe) {
    roff::IeStack s;
    bool unbalanced = false;
    EXPECT_FALSE(s.pop_el(unbalanced));
    EXPECT_TRUE(unbalanced);
    s.push_ie(false);
    // A false .ie makes its .el run, and unbalanced, left true above, must be cleared.
    EXPECT_TRUE(s.pop_el(unbalanced));
    EXPECT_FALSE(unbalanced);
}

TEST(RoffRegisters, ReadOnlyAndPresets) {
    roff::Registers regs;
    EXPECT_FALSE(regs.set(".g", 5));
    EXPECT_EQ(regs.get(".g"), 1);
    EXPECT_TRUE(regs.defined(".z"));
    EXPECT_FALSE(regs.defined("PS"));
    regs.preset(roff::MS_REGISTERS, std::size(roff::MS_REGISTERS));
    EXPECT_EQ(regs.get("PS"), 10);
    // Six inches at 72000 units each.
    EXPECT_EQ(regs.get("LL"), 432000);
    regs.preset(roff::MAN_REGISTERS, std::size(roff::MAN_REGISTERS));
    EXPECT_EQ(regs.get("IN"), 36000);
    // A relative value past the range is refused and leaves the register.
    roff::Roff r;
    r.regs.set("a", 2147483647);
    // The largest 32-bit value plus one has no place to go, so the request fails with a note.
    EXPECT_FALSE(r.nr("a +1"));
    EXPECT_EQ(r.regs.get("a"), 2147483647);
    EXPECT_FALSE(r.notes.list.empty());
}

TEST(RoffStrings, AliasesRenamesAndAppendsAreMarked) {
    roff::Strings s;
    s.define("a", "A", false);
    EXPECT_TRUE(s.alias("b", "a"));
    EXPECT_TRUE(s.find("a")->renamed);
    // An alias shares the macro itself, so text appended through b shows under a, and removing the
    // name a leaves b whole.
    s.append("b", "B", false);
    EXPECT_EQ(s.find("a")->body, "AB");
    EXPECT_TRUE(s.find("a")->appended);
    EXPECT_FALSE(s.alias("c", "nope"));
    EXPECT_FALSE(s.rename("nope", "x"));
    EXPECT_TRUE(s.remove("a"));
    EXPECT_EQ(s.find("b")->body, "AB");
}

TEST(RoffArguments, WhatABodyUses) {
    roff::ArgUse u = roff::arguments_used(".IX \\$1\n.if \\$3 x\n");
    // The highest number used, not how many: \$2 never appears in this body.
    EXPECT_EQ(u.highest, 3);
    EXPECT_FALSE(u.all);
    EXPECT_TRUE(roff::arguments_used("\\$*").all);
    // Reading the argument count makes the body depend on all the arguments, just as \$* does.
    EXPECT_TRUE(roff::arguments_used(".if \\n(.$ x").all);
    EXPECT_TRUE(roff::arguments_used(".shift\n").shift);
    // The text holds \\$1: the first backslash escapes the second, leaving $1 as plain text.
    EXPECT_EQ(roff::arguments_used("\\\\$1 is text").highest, 0);
    EXPECT_EQ(roff::arguments_used(".\\\" nothing").highest, 0);
}

TEST(RoffCopyMode, LinesThatJoin) {
    roff::Reader a("one \\\n");
    bool joins = false;
    EXPECT_EQ(roff::copy_mode(a, joins), "one ");
    EXPECT_TRUE(joins);
    // \# swallows the line end along with the comment, so the line joins the next; \" below stops
    // before the line end and does not.
    roff::Reader b("two\\# gone");
    EXPECT_EQ(roff::copy_mode(b, joins), "two");
    EXPECT_TRUE(joins);
    roff::Reader c("a\\\\b\\.c\\E*d\\fB \\\" gone");
    EXPECT_EQ(roff::copy_mode(c, joins), "a\\b.c\\*d\\fB ");
    EXPECT_FALSE(joins);
}

TEST(RoffBudget, TheInputStackLimitStopsARecursiveMacro) {
    Machine m;
    m.run(".de A\n.tm A\n.A\n..\n.A\n.tm after\n");
    EXPECT_EQ(std::count(m.out.begin(), m.out.end(), '\n'), 1000);   // 999 calls, then "after"
    EXPECT_TRUE(m.out.ends_with("A\nafter\n"));
    // The depth limit refuses a single call without using up the budget, so the requests that
    // follow still run.
    EXPECT_FALSE(m.r.budget.exhausted());
    // Every call that was pushed has been popped again.
    EXPECT_EQ(m.r.budget.depth(), 0);
}

TEST(RoffBudget, ADoublingChainStopsAtTheBudgetOnce) {
    std::string doc = ".de A0\n.nr n +1\n..\n";
    for (int i = 1; i <= 40; ++i)
        doc += ".de A" + std::to_string(i) + "\n.A" + std::to_string(i - 1) + "\n.A" + std::to_string(i - 1) + "\n..\n";
    // Unchecked, A40 would run A0 2^40 times, about 10^12.
    doc += ".A40\n.tm after \\nn\n";
    Machine m;
    auto start = std::chrono::steady_clock::now();
    m.run(doc);
    double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(secs, 2.0);
    EXPECT_TRUE(m.r.budget.exhausted());
    EXPECT_TRUE(m.r.budget.report());
    // Only the first report() is true, so a caller can give the diagnostic once.
    EXPECT_FALSE(m.r.budget.report());
    // The count in n depends on where the budget ran out, so only the text before it is compared.
    EXPECT_TRUE(m.out.starts_with("after ")) << m.out;
}

TEST(RoffBudget, SelfReferringStringsEnd) {
    Machine m;
    // The doubled backslashes keep \*x unexpanded while x is defined, so x holds two references to
    // itself. What the bracketed line prints is left open; only reaching the last .tm counts.
    m.run(".ds x \\\\*x\\\\*x\n.tm [\\*x]\n.tm after\n");
    EXPECT_TRUE(m.out.ends_with("after\n"));
}

}  // namespace
