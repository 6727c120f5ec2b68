// The readers of multi-line request arguments and of argument lists: their
// results and the in-place cutting, which case files cannot show.
#include "engine/converter.h"
#include "requests/requests.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using quorvex::Converter;

// A text with the request line in front, as the gatherers see it: `in`
// points just past the request line.
struct Text {
    // Both parts lie in one buffer because a gatherer may step back onto the character before its
    // start, which must be the end of the request line and not memory outside the text.
    explicit Text(std::string request, std::string rest) : buf(request + rest), at(request.size()) {}
    char* in() { return buf.data() + at; }
    std::string buf;
    size_t at;
};

// The converter is built with a reference to err, so err must stay declared before it.
struct Gatherers : ::testing::Test {
    std::ostringstream err;
    Converter c{err};
};

// The result is the offset of the last line end taken, not of the line after it. In "One\nTwo\n"
// the line ends are at 3 and 7, so 7 is returned and the caller still has that line end to step
// over before .AU. The old content of out is replaced.
TEST_F(Gatherers, UntilRequestJoinsLinesAndLandsOnTheLastLineEnd) {
    Text t(".TL\n", "One\nTwo\n.AU x\n");
    std::string out = "old";
    EXPECT_EQ(7, quorvex::get_lines_until_request(c, t.in(), out));
    EXPECT_EQ("One \\\\\nTwo", out);
    EXPECT_EQ('\n', t.in()[7]);
}

// Only a request with an upper-case name ends the gathering here: the empty line and .xx are
// taken, and the line end at 6 is the last one before .Z.
TEST_F(Gatherers, UntilRequestTakesLowerCaseRequestLinesAndEmptyLines) {
    Text t(".TL\n", "a\n\n.xx\n.Z");
    std::string out;
    EXPECT_EQ(6, quorvex::get_lines_until_request(c, t.in(), out));
    EXPECT_EQ('.', t.in()[7]);
}

// Without a final line end the result is the length of the text, so the caller lands on its end;
// one less would give the last character back as text. A count of 5 with only two lines left stops
// at the end in the same way.
TEST_F(Gatherers, LastLineWithoutLineEndIsNotSteppedBackInto) {
    Text t(".TL\n", "abc");
    std::string out;
    EXPECT_EQ(3, quorvex::get_lines_until_request(c, t.in(), out));
    EXPECT_EQ("abc", out);
    Text u(".ce\n", "x\nyz");
    EXPECT_EQ(4, quorvex::get_lines(c, u.in(), out, 5));
    EXPECT_EQ("x \\\\\nyz", out);
}

// With nothing taken the result is -1, the line end of the request line itself. If the request
// ends the text without one, the result is 0, as -1 would point into the request name.
TEST_F(Gatherers, NothingGatheredStepsBackOnlyOntoALineEnd) {
    Text t(".TL\n", ".AU\n");
    std::string out = "old";
    EXPECT_EQ(-1, quorvex::get_lines_until_request(c, t.in(), out));
    EXPECT_EQ("", out);
    Text end(".TL", "");
    EXPECT_EQ(0, quorvex::get_lines_until_request(c, end.in(), out));
    EXPECT_EQ(0, quorvex::get_reference_lines(c, end.in(), out));
    EXPECT_EQ(0, quorvex::get_lines(c, end.in(), out, 1));
}

// get_lines counts a request line such as .XY like any other: ".XY\nb\n" has its second line end
// at 5. A count of zero or less takes nothing, clears out and returns -1.
TEST_F(Gatherers, LinesTakesTheCountWhateverTheLinesHold) {
    Text t(".ce 2\n", ".XY\nb\nc\n");
    std::string out;
    EXPECT_EQ(5, quorvex::get_lines(c, t.in(), out, 2));
    Text u(".ce 2\n", "a\nb\nc\n");
    EXPECT_EQ(3, quorvex::get_lines(c, u.in(), out, 2));
    EXPECT_EQ("a \\\\\nb", out);
    EXPECT_EQ(-1, quorvex::get_lines(c, u.in(), out, 0));
    EXPECT_EQ(-1, quorvex::get_lines(c, u.in(), out, -3));
    EXPECT_EQ("", out);
}

// Reference lines are joined by a space, not by a line break, and are translated on the way, as
// the escaped underscore shows. "A_B\nC\n" ends at 5, before the empty line.
TEST_F(Gatherers, ReferenceLinesStopAtAnEmptyLineOrAnotherRequest) {
    Text t(".Re\n", "A_B\nC\n\nD\n");
    std::string out;
    EXPECT_EQ(5, quorvex::get_reference_lines(c, t.in(), out));
    EXPECT_EQ("A\\_B C", out);
    Text u(".Re\n", "A\n.br\n.bp\n.R\n.I x\n.B\n.RS\nz\n");
    // The requests .br, .bp, .R, .I and .B are taken as part of the reference and .RS ends it, so
    // the expected offset is the line end after .B. The next text shows that the whole name
    // counts: .Bx is not .B.
    EXPECT_EQ(int(std::string("A\n.br\n.bp\n.R\n.I x\n.B").size()),
              quorvex::get_reference_lines(c, u.in(), out));
    Text v(".Re\n", "A\n.Bx\n");
    EXPECT_EQ(1, quorvex::get_reference_lines(c, v.in(), out));
    Text w(".Re\n", "\nA\n");
    EXPECT_EQ(-1, quorvex::get_reference_lines(c, w.in(), out));
}

// The offset 700 is the line end right after the 700 characters, so the line is neither cut nor
// split.
TEST_F(Gatherers, LongLinesAreTakenWhole) {
    const std::string line(700, 'x');
    Text t(".ce\n", line + "\nnext\n");
    std::string out;
    EXPECT_EQ(700, quorvex::get_lines(c, t.in(), out, 1));
    EXPECT_EQ(line, out);
}

TEST(ArgList, CutsTheArgumentsOutOfTheText) {
    std::ostringstream err;
    Converter c(err);
    std::string text = "a \"b c\" {d e}x\t y\nnext";
    std::vector<std::string> list{"stale"};
    // Unlike the gatherers, get_arg_list returns the offset just past the line end: 18 here, where
    // "next" begins. The 0 asks for the arguments untranslated, and the stale entry in list is
    // dropped.
    EXPECT_EQ(text.size() - 4, quorvex::get_arg_list(c, text.data(), list, 0));
    EXPECT_EQ((std::vector<std::string>{"a", "b c", "d e", "x", "y"}), list);
    std::string cut = "a \"b c\" {d e}x\t y\nnext";
    // One byte after each argument becomes NUL: the blank after a, the closing quote, the closing
    // brace, the tab after x and the line end. The x needs no blank before it, since the brace
    // already ended "d e".
    for (size_t at : {1, 6, 12, 14, 17}) cut[at] = '\0';
    EXPECT_EQ(cut, text);
}

// A line of blanks gives no argument and is left uncut, yet its line end is still passed. At the
// end of the text there is no line end to pass, so "w" gives 1.
TEST(ArgList, EndsAtTheLineEndOrTheEndOfTheText) {
    std::ostringstream err;
    Converter c(err);
    std::vector<std::string> list;
    std::string blank = " \t\nz";
    EXPECT_EQ(3u, quorvex::get_arg_list(c, blank.data(), list, 0));
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(" \t\nz", blank);
    std::string last = "w";
    EXPECT_EQ(1u, quorvex::get_arg_list(c, last.data(), list, 0));
    EXPECT_EQ(std::vector<std::string>{"w"}, list);
    // A quote left open ends at its line, as troff reads it: the next line
    // is text, not the rest of the argument.
    std::string open = "\"a\nb";
    EXPECT_EQ(3u, quorvex::get_arg_list(c, open.data(), list, 0));
    EXPECT_EQ(std::vector<std::string>{"a"}, list);
    // \" in a quoted argument starts a comment (a page's .TH ... "\"").
    std::string comment = "x \"\\\"\" \"y\"\nz";
    EXPECT_EQ(comment.size() - 1, quorvex::get_arg_list(c, comment.data(), list, 0));
    // The quote opens an argument before the comment starts, so an empty argument is kept, while
    // "y" belongs to the comment and is lost.
    EXPECT_EQ((std::vector<std::string>{"x", ""}), list);
    std::string quoted = "\"q\" \n.PP";
    EXPECT_EQ(5u, quorvex::get_arg_list(c, quoted.data(), list, 0));
    EXPECT_EQ(std::vector<std::string>{"q"}, list);
    std::string cr = "a\rb\n";
    EXPECT_EQ(4u, quorvex::get_arg_list(c, cr.data(), list, 0));
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), list);
}

// The last parameter set to 1 translates each argument on its own. The empty one stays in the
// list, so later arguments keep their positions, and ".PP x" comes through as plain text and is
// not run as a request.
TEST(ArgList, TranslatesEachNonEmptyArgumentWhenAsked) {
    std::ostringstream err;
    Converter c(err);
    std::vector<std::string> list;
    std::string text = "a_b \"\" {.PP x}\n";
    quorvex::get_arg_list(c, text.data(), list, 1);
    EXPECT_EQ((std::vector<std::string>{"a\\_b", "", ".PP x"}), list);
    EXPECT_EQ("", err.str());
}

}  // namespace
