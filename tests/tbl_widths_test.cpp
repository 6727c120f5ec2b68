// The estimate of a cell's widest word and longest line, on which a
// column's width rests: what counts as one word, and the faces it is set in.
#include "tbl/table.h"

#include <gtest/gtest.h>

namespace quorvex::tbl {
namespace {

double word(std::string_view text, std::string_view font = "", bool block = false) {
    return cell_widths(text, font, block).word;
}

TEST(CellWidths, BlanksSeparateWordsAndEscapedBlanksJoinThem) {
    EXPECT_DOUBLE_EQ(word("abc abcabc"), word("abcabc"));
    EXPECT_GT(word("abc\\ abc"), word("abcabc"));
    // A line may break after a hyphen, and the hyphen stays with the first part.
    EXPECT_DOUBLE_EQ(word("abcdef-ab"), word("abcdef-"));
}

TEST(CellWidths, BoldIsWiderAndTypewriterEven) {
    EXPECT_GT(word("EXIT_CODE", "B"), word("EXIT_CODE"));
    EXPECT_DOUBLE_EQ(word("\\fBEXIT_CODE\\fR and"), word("EXIT_CODE", "B"));
    EXPECT_DOUBLE_EQ(word("\\f(CWiiii\\fP"), word("\\f(CWmmmm\\fP"));
    // A typewriter line breaks at no hyphen.
    EXPECT_GT(word("\\f[CW]abc-abc\\fP"), word("\\f[CW]abc-\\fP"));
    // \fP returns to the font before.
    EXPECT_DOUBLE_EQ(word("\\fBx\\fP yyyyyy"), word("yyyyyy"));
}

TEST(CellWidths, RequestsOfABlock) {
    // An alternating-font macro sets its arguments as one word.
    EXPECT_GT(word(".BR name (),\n", "", true), word(".B name\n", "", true));
    EXPECT_DOUBLE_EQ(word(".ft B\nNAME\n", "", true), word("NAME", "B"));
    // Other requests set no words; in a cell of text a dot is text.
    EXPECT_DOUBLE_EQ(word(".sp 100000\nab\n", "", true), word("ab"));
    EXPECT_GT(word(".sp 100000"), word("ab"));
}

TEST(CellWidths, LongestLineOfABlockEndsAtABreak) {
    const CellWidths one = cell_widths("aaa bbb\nccc\n", "", true);
    const CellWidths two = cell_widths("aaa bbb\n.br\nccc\n", "", true);
    EXPECT_GT(one.line, two.line);
    EXPECT_DOUBLE_EQ(one.word, two.word);
}

TEST(CellWidths, ColumnWidthsInEms) {
    EXPECT_GT(narrowest_em("0.250\\tblwidth"), narrowest_em("0.100\\tblwidth"));
    EXPECT_GT(narrowest_em("1in"), narrowest_em("1cm"));
    EXPECT_DOUBLE_EQ(narrowest_em("\\linewidth"), 0);
}

}  // namespace
}  // namespace quorvex::tbl
