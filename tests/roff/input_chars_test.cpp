// The rewriting of the input into the canonical escape and control
// characters, its inverse reading for a later change, and .tr's table.
#include "roff/input_chars.h"

#include <gtest/gtest.h>

#include <string>

namespace {

namespace roff = quorvex::roff;

roff::InputChars escape(char e) {
    roff::InputChars c;
    c.escape = e;
    return c;
}

roff::InputChars control(char cc, char c2) {
    roff::InputChars c;
    c.control = cc;
    c.nobreak = c2;
    return c;
}

std::string rewritten(std::string_view text, const roff::InputChars& chars, bool line_start = true) {
    std::string out;
    EXPECT_EQ(roff::rewrite_input(text, chars, line_start, &out), text.size());
    return out;
}

TEST(InputChars, AnEscapeCharacterOfItsOwnBecomesTheBackslash) {
    const roff::InputChars bang = escape('!');
    EXPECT_EQ(rewritten("!fBx!fR", bang), "\\fBx\\fR");
    EXPECT_EQ(rewritten("a \\ b", bang), "a \\(rs b");         // a backslash is printed
    EXPECT_EQ(rewritten("!e", bang), "\\&!");                  // the escape character printed
    EXPECT_EQ(rewritten("!!$1", bang), "\\\\$1");              // copy mode's doubled escape
    EXPECT_EQ(rewritten("!\\", bang), "\\(rs");
    EXPECT_EQ(rewritten("end!\n", bang), "end\\\n");           // a joined line stays joined
    EXPECT_EQ(rewritten("end!", bang), "end\\");
}

TEST(InputChars, EscapesOffPrintEveryBackslash) {
    roff::InputChars off;
    off.escapes_on = false;
    EXPECT_EQ(rewritten("\\fB \\\\", off), "\\(rsfB \\(rs\\(rs");
    EXPECT_EQ(rewritten(".\\\" x", off), ".\\(rs\" x");
}

TEST(InputChars, ControlCharactersOnlyAtTheStartOfALine) {
    const roff::InputChars bar = control('|', ',');
    EXPECT_EQ(rewritten("|sp\n.sp\na|b.c\n,br\n'br\n", bar), ".sp\n\\&.sp\na|b.c\n'br\n\\&'br\n");
    EXPECT_EQ(rewritten("|sp", bar, false), "|sp");
    EXPECT_TRUE(roff::InputChars().canonical());
    EXPECT_FALSE(bar.canonical());
}

TEST(InputChars, StopsWhereTheWrittenLengthWouldPassTheBound) {
    // "a" "\(rs" "b": the rewritten length 1, 5, 6 after each original byte.
    EXPECT_EQ(roff::rewrite_input("a\\b", escape('!'), true, nullptr, 0), 0u);
    EXPECT_EQ(roff::rewrite_input("a\\b", escape('!'), true, nullptr, 4), 1u);
    EXPECT_EQ(roff::rewrite_input("a\\b", escape('!'), true, nullptr, 5), 2u);
    EXPECT_EQ(roff::rewrite_input("a\\b", escape('!'), true, nullptr, 6), 3u);
}

// A later change rewrites from the text as it was given, never from a text
// already rewritten: back at the canonical characters, the rest reads as
// the document wrote it.
TEST(InputChars, ALevelRewritesFromItsGivenText) {
    std::string given = "!fB \\x\n.ec\n\\fB !\n";
    roff::LevelInput level;
    size_t spent = 0;
    char* p = level.change(given.data(), '\n', escape('!'), spent);
    EXPECT_EQ(std::string(p), "\\fB \\(rsx\n.ec\n\\(rsfB \\\n");
    EXPECT_EQ(p[-1], '\n');
    // The reading is past ".ec\n" of the rewritten text.
    p += std::string(p).find(".ec\n") + 4;
    p = level.change(p, '\n', roff::InputChars(), spent);
    EXPECT_EQ(std::string(p), "\\fB !\n");
    p = level.change(p + 4, ' ', control('!', '\''), spent);
    EXPECT_EQ(std::string(p), "!\n");   // not at the start of a line
    EXPECT_EQ(p[-1], ' ');
    EXPECT_EQ(spent, given.size() + 6 + 2);
}

TEST(Translations, PairsOddLastAndReset) {
    roff::CharState s;
    roff::set_translations(s, "aAbB~");
    EXPECT_TRUE(s.tr_on);
    EXPECT_EQ(s.tr.at("a"), "A");
    EXPECT_EQ(s.tr.at("~"), "\\ ");
    EXPECT_TRUE(s.byte_mapped[static_cast<unsigned char>('b')]);
    const uint32_t id = s.tr_id;
    roff::set_translations(s, "aabb~~");
    EXPECT_FALSE(s.tr_on);
    EXPECT_FALSE(s.byte_mapped[static_cast<unsigned char>('a')]);
    EXPECT_NE(s.tr_id, id);
}

TEST(Translations, SpecialCharactersOnEitherSide) {
    roff::CharState s;
    roff::set_translations(s, "\\(*W-x\\[*a]-\\-\\e?");
    EXPECT_EQ(s.tr.at("\\*W"), "-");
    EXPECT_EQ(s.tr.at("x"), "\\[*a]");
    EXPECT_EQ(s.tr.at("-"), "\\-");
    EXPECT_TRUE(s.byte_mapped[static_cast<unsigned char>('\\')]);
    EXPECT_EQ(s.specials.size(), 1u);
    EXPECT_EQ(s.tr.count("\\e"), 0u);   // an escape that is no character by name is not mapped
    EXPECT_EQ(s.tr.size(), 3u);
}

}  // namespace
