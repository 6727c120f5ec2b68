// The scanners: where each one stops, what it takes and what it reports as consumed.
#include "engine/converter.h"

#include <gtest/gtest.h>

#include <climits>  // after the converter's header, as any file may include it
#include <sstream>

namespace quorvex {
namespace {

struct Scan : ::testing::Test {
    std::ostringstream err;
    Converter c{err};
    std::string out;
};

TEST_F(Scan, TokenIsARunOrOneCharacter) {
    std::string tok;
    const std::string run(251, 'a');
    EXPECT_EQ(250u, get_token(run.c_str(), tok));
    EXPECT_EQ(1u, get_token(run.c_str() + 250, tok));
    EXPECT_EQ(0u, get_token("", tok));
    EXPECT_EQ("", tok);
    EXPECT_EQ(6u, get_token("Hello. World", tok));
    EXPECT_EQ("Hello.", tok);
    EXPECT_EQ(1u, get_token("\\fB", tok));
    EXPECT_EQ("\\", tok);
    EXPECT_EQ(4u, get_token("3.14)", tok));
}

TEST_F(Scan, WordStopsOnlyAtBlankTabNewlineAndEnd) {
    std::string w;
    EXPECT_EQ(0u, get_word(" abc", w));
    EXPECT_EQ(5u, get_word("a\rb\fc d", w));
    EXPECT_EQ("a\rb\fc", w);
    EXPECT_EQ(250u, get_word(std::string(300, 'x').c_str(), w));
}

TEST_F(Scan, BlanksAndLines) {
    EXPECT_EQ(4u, skip_blanks(" \t\n x"));
    EXPECT_EQ(0u, skip_blanks("\rx"));
    const char* abc = "abc";
    EXPECT_EQ(abc + 3, skip_line(abc));
    const char* two = "ab\ncd";
    EXPECT_EQ(two + 3, skip_line(two));
}

TEST_F(Scan, ArgumentForms) {
    EXPECT_EQ(7u, c.get_arg("  \"a b\" rest", out, 0));
    EXPECT_EQ("a\\ b", out);
    EXPECT_EQ(6u, c.get_arg("{a {b} c}", out, 0));
    EXPECT_EQ("a {b", out);
    EXPECT_EQ(7u, c.get_arg("abc~def", out, 0));
    c.math_mode = 1;
    EXPECT_EQ(3u, c.get_arg("abc~def", out, 0));
    EXPECT_EQ("abc", out);
    c.math_mode = 0;
    EXPECT_EQ(9u, c.get_arg("\"open\nend", out, 0));
    EXPECT_EQ("open\nend", out);
    EXPECT_EQ(0u, c.get_arg("\nnext", out, 0));
    EXPECT_EQ("", out);
}

TEST_F(Scan, ArgumentTranslatesWithoutRequests) {
    c.get_arg("{.PP 100%}", out, 1);
    EXPECT_EQ(".PP 100\\%", out);
}

TEST_F(Scan, QuotedArgumentAtTheLimitKeepsTheNextCharacter) {
    const std::string text = "\"" + std::string(260, 'x') + "\"";
    const size_t n = c.get_arg(text.c_str(), out, 0);
    EXPECT_EQ(250u, out.size());
    EXPECT_EQ(251u, n);  // the opening quote and 250 characters; the rest stays in the input
}

TEST_F(Scan, Lines) {
    EXPECT_EQ(3u, c.get_line("abc\ndef", out, 0));
    EXPECT_EQ("abc", out);
    EXPECT_EQ(500u, c.get_line(std::string(600, 'y').c_str(), out, 0));
    EXPECT_EQ(9u, c.get_quoted_line("\"abc\" def\nnext", out, 0));
    EXPECT_EQ("abc", out);
    EXPECT_EQ(4u, c.get_quoted_line("\"abc", out, 0));
    EXPECT_EQ(3u, c.get_quoted_line("abc\nx", out, 0));
}

// The line readers' limit has a name of its own: the system's LINE_MAX of
// <climits> stays as the system defines it, and the limit stays 500.
TEST_F(Scan, LineLimitIsNotTheSystemLineMax) {
    static_assert(LINE_READ_MAX == 500);
#ifdef LINE_MAX
    EXPECT_GE(LINE_MAX, 2048);
#else
    ADD_FAILURE() << "LINE_MAX is not defined after <climits>";
#endif
    EXPECT_EQ(size_t(LINE_READ_MAX), c.get_line(std::string(600, 'y').c_str(), out, 0));
}

TEST_F(Scan, Groups) {
    copy_group("{a{b}c}d", out);
    EXPECT_EQ("{a{b}c}", out);
    copy_group("xyz", out);
    EXPECT_EQ("x", out);
    copy_group("{open", out);
    EXPECT_EQ("{open", out);
}

// The conversions written without printf and those after them, and a
// conversion printf writes that comes after text already filled in.
TEST_F(Scan, FormattedOutputIsWhatPrintfWrites) {
    EXPECT_EQ("a{b}7%x", format("a{%s}%d%%%c", "b", 7, 'x'));
    EXPECT_EQ("}{12}", format("}{%zu}", size_t(12)));
    EXPECT_EQ("x-3:1.5pt", format("%s%d:%.4gpt", "x", -3, 1.5));
    EXPECT_EQ("100%", format("100%%"));
    Output o(out);
    c.emit(o, "<");
    c.emitf(o, "%s{%d}", "tag", 2);
    c.emitf(o, "%s=%.2f", "w", 0.25);
    EXPECT_EQ("<tag{2}w=0.25", out);
}

// With -do the echo is the text of the document's output, rewrites and
// all: an accent rewrites the item before it, and the echo shows the
// rewritten item once. (The case files check the same on every case.)
TEST_F(Scan, DebugOutputEchoesTheDocumentsOutput) {
    std::ostringstream echo;
    Converter d{err, &echo};
    d.opt.debug_output = true;
    const std::string written = d.translate_document(".EQ\nx bar\n.EN\n.B bold\ntext\n");
    EXPECT_EQ("$$\n\\bar x\n$$\n{\\bf bold}\ntext\n", written);
    EXPECT_EQ(written, echo.str());
}

}  // namespace
}  // namespace quorvex
