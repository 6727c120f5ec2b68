// The special-character tables: lookups by name, by code point and by
// groff's \[u...] forms, and the placeholders for what they lack.
#include "chars/glyphs.h"

#include <gtest/gtest.h>

#include <set>

namespace quorvex {
namespace {

// The expected fields of one table entry. A glyph has two forms because a command of one mode may
// not work in the other: a text-only command is wrapped in \mbox for math, and a math-only one in
// \ensuremath for text. The unicode field is empty where the table names no code point, as for
// "ru".
struct NamedCase {
    const char* name;
    const char* unicode;
    const char* text;
    const char* math;
};

// One name from each family of groff_char(7).
constexpr NamedCase named_cases[] = {
    {"mu", "u00D7", "\\texttimes", "\\times"},
    {"aq", "u0027", "\\textquotesingle", "\\mbox{\\textquotesingle}"},
    {"lq", "u201C", "\\textquotedblleft", "\\mbox{\\textquotedblleft}"},
    {"rq", "u201D", "\\textquotedblright", "\\mbox{\\textquotedblright}"},
    {"co", "u00A9", "\\textcopyright", "\\mbox{\\textcopyright}"},
    {"tm", "u2122", "\\texttrademark", "\\mbox{\\texttrademark}"},
    {"dg", "u2020", "\\textdagger", "\\dagger"},
    {"sc", "u00A7", "\\S", "\\S"},
    {"*a", "u03B1", "\\kelpgreek{\\alpha}", "\\alpha"},
    {"*W", "u03A9", "\\kelpgreek{\\Omega}", "\\Omega"},
    {"->", "u2192", "\\textrightarrow", "\\rightarrow"},
    {"<=", "u2264", "\\ensuremath{\\leq}", "\\leq"},
    {"!=", "u003D_0338", "\\ensuremath{\\neq}", "\\neq"},
    {"'e", "u0065_0301", "\\'{e}", "\\mbox{\\'{e}}"},
    {":u", "u0075_0308", "\\\"{u}", "\\mbox{\\\"{u}}"},
    {"Eu", "u20AC", "\\texteuro", "\\mbox{\\texteuro}"},
    {"em", "u2014", "\\textemdash", "\\mbox{\\textemdash}"},
    {"hy", "u2010", "{-}", "\\mbox{{-}}"},
    {"fi", "u0066_0069", "fi", "\\mathrm{fi}"},
    {"br", "u2502", "\xe2\x94\x82", "\xe2\x94\x82"},  // the style's box drawing
    {"ru", "", "\\textunderscore", "\\mbox{\\textunderscore}"},
};

TEST(Glyphs, NamesOfEachFamily) {
    for (const NamedCase& k : named_cases) {
        const Glyph* g = find_glyph(k.name);
        ASSERT_NE(nullptr, g) << k.name;
        EXPECT_EQ(k.name, g->name);
        EXPECT_EQ(k.unicode, g->unicode) << k.name;
        EXPECT_EQ(k.text, g->text) << k.name;
        EXPECT_EQ(k.math, g->math) << k.name;
    }
}

// A name must match whole and in its case: "m", "muu" and "MU" all miss "mu". Forms such as
// "u00D7" are not names either; unicode_glyph reads those.
TEST(Glyphs, UnknownNamesAndNearMisses) {
    for (const char* name : {"", "m", "muu", "MU", "zz", "u00D7", "\\-", "*", "char65"})
        EXPECT_EQ(nullptr, find_glyph(name)) << name;
    // The first and the last name of the sorted table are found.
    const GlyphTables t = glyph_tables();
    // The addresses are compared, so find_glyph must return the table's own entry and not a copy.
    EXPECT_EQ(&t.names[0], find_glyph(t.names[0].name));
    EXPECT_EQ(&t.names[t.name_count - 1], find_glyph(t.names[t.name_count - 1].name));
}

// A name entered twice fails at the insert, and also at the address check below, since find_glyph
// can return only one of the two entries. The count is a lower bound, so names may be added
// freely.
TEST(Glyphs, EveryNameOfGroffCharOnce) {
    const GlyphTables t = glyph_tables();
    EXPECT_GE(t.name_count, 340u);
    std::set<std::string_view> names;
    for (size_t i = 0; i < t.name_count; ++i) {
        EXPECT_TRUE(names.insert(t.names[i].name).second) << t.names[i].name;
        EXPECT_FALSE(t.names[i].text.empty()) << t.names[i].name;
        EXPECT_EQ(&t.names[i], find_glyph(t.names[i].name));
    }
}

// With known false, text and math still hold a result, the placeholder that is set in place of the
// glyph.
struct UnicodeCase {
    const char* form;
    bool known;
    const char* text;
    const char* math;
};

// The placeholder tells two failures apart. A well-formed code or composite without a form shows
// its base, as U+0065 for u0065_1AB0, whose mark is dropped from the label. A malformed name shows
// "?": lower-case or too few digits, a value above 10FFFF, a surrogate such as D800, or an empty
// part around an underscore. Marks are applied from the inside out: in u0069_0323_0302 the dot
// below goes on first, around a dotless i, and the circumflex around both.
constexpr UnicodeCase unicode_cases[] = {
    {"u00E9", true, "\\'{e}", "\\mbox{\\'{e}}"},
    {"u0065_0301", true, "\\'{e}", "\\mbox{\\'{e}}"},    // composed as U+00E9
    {"u0041_030A", true, "\\r{A}", "\\mbox{\\r{A}}"},    // U+00C5, not the Angstrom sign
    {"u0069_0301", true, "\\'{\\i}", "\\mbox{\\'{\\i}}"},
    {"u0071_0301", true, "\\'{q}", "\\mbox{\\'{q}}"},    // no precomposed character
    {"u0069_0323_0302", true, "\\^{\\d{\\i}}", "\\mbox{\\^{\\d{\\i}}}"},
    {"u03B1_0301", true, "\\ensuremath{\\acute{\\alpha}}", "\\acute{\\alpha}"},
    {"u2208_0338", true, "\\ensuremath{\\notin}", "\\notin"},
    {"u0066_0066", true, "ff", "\\mathrm{ff}"},          // groff's own composite name
    {"u00D7", true, "\\texttimes", "\\times"},
    {"u0026", true, "\\&", "\\&"},
    {"u005C", true, "\\textbackslash", "\\backslash"},
    {"u007B", true, "\\textbraceleft", "\\{"},
    {"u002D", true, "{-}", "-"},
    {"u2500", true, "\xe2\x94\x80", "\xe2\x94\x80"},
    {"u1F600", false, "\\kelpnoglyph{U+1F600}", "\\kelpnoglyph{U+1F600}"},
    {"u0065_1AB0", false, "\\kelpnoglyph{U+0065}", "\\kelpnoglyph{U+0065}"},  // unknown mark
    {"u03B1_0327", false, "\\kelpnoglyph{U+03B1}", "\\kelpnoglyph{U+03B1}"},  // no math cedilla
    {"u00e9", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},  // hex digits are upper case
    {"u0E9", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
    {"u1234567", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
    {"u110000", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
    {"uD800", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
    {"u0065_", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
    {"u0065__0301", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
    {"u", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
    {"x00E9", false, "\\kelpnoglyph{?}", "\\kelpnoglyph{?}"},
};

TEST(Glyphs, UnicodeForms) {
    for (const UnicodeCase& k : unicode_cases) {
        // Both strings start with old content, so a lookup that fails without writing them is
        // noticed.
        std::string text = "old", math = "old";
        EXPECT_EQ(k.known, unicode_glyph(k.form, text, math)) << k.form;
        EXPECT_EQ(k.text, text) << k.form;
        EXPECT_EQ(k.math, math) << k.form;
    }
}

// The codes take in the edges of neighbouring blocks, such as U+00FF and U+0100, where a wrong
// bound would lose a character. Each must be reported as known and also give a real form, not a
// placeholder.
TEST(Glyphs, CodePointsOfEachRange) {
    std::string text, math;
    for (char32_t code : {U'a', U'\u00FF', U'\u0100', U'\u017F', U'\u03C9', U'\u2026', U'\u21D2',
                          U'\u2200', U'\u22C5', U'\u2573', U'\u20AC'}) {
        EXPECT_TRUE(code_point_glyph(code, text, math)) << static_cast<unsigned>(code);
        EXPECT_EQ(std::string::npos, text.find("kelpnoglyph")) << static_cast<unsigned>(code);
    }
    // The highest code point there is, well formed but without a glyph. The label has at least
    // four digits, so 0x0007 becomes U+0007, and longer codes keep all of theirs.
    EXPECT_FALSE(code_point_glyph(0x10FFFF, text, math));
    EXPECT_EQ("\\kelpnoglyph{U+10FFFF}", text);
    EXPECT_FALSE(code_point_glyph(0x0007, text, math));
    EXPECT_EQ("\\kelpnoglyph{U+0007}", math);
}

TEST(Glyphs, FormsAreDelimitedFromWhatFollows) {
    struct Case {
        const char* form;
        bool math;
        const char* out;
    };
    // A form that ends in a control word needs an end of its own, or the letters after it would
    // join its name: \textquotesingle followed by t would read as \textquotesinglet. Text mode
    // gets {}, as a space there would be swallowed; math mode gets a space, which prints nothing.
    // In "\\ab" the second backslash completes the line break, so ab is plain text and needs no
    // end.
    constexpr Case cases[] = {
        {"\\textquotesingle", false, "\\textquotesingle{}"},  // don\(aqt
        {"\\sum", true, "\\sum "},
        {"\\i", false, "\\i{}"},
        {"\\'{e}", false, "\\'{e}"},
        {"\\ensuremath{\\leq}", false, "\\ensuremath{\\leq}"},
        {"ff", false, "ff"},
        {"\\\\ab", false, "\\\\ab"},  // a line break and text
        {"", false, ""},
        {"\\", false, "\\"},
    };
    for (const Case& k : cases) {
        // The string is not empty at the start, which shows that the form is appended and does not
        // replace what is there.
        std::string out = "x";
        append_glyph_form(out, k.form, k.math);
        EXPECT_EQ(std::string("x") + k.out, out) << k.form;
    }
}

// The ends kept for the named glyphs are the ones their forms give.
TEST(Glyphs, KeptEndsAgreeWithTheForms) {
    const GlyphTables t = glyph_tables();
    for (size_t i = 0; i < t.name_count; ++i) {
        const Glyph& g = t.names[i];
        // glyph_end reads the end kept with the entry and glyph_form_end works it out from the
        // form. Changing the text or math form of an entry without its kept end fails here, with
        // the name of the glyph.
        EXPECT_EQ(glyph_form_end(g.text, false), glyph_end(g, false)) << g.name;
        EXPECT_EQ(glyph_form_end(g.math, true), glyph_end(g, true)) << g.name;
    }
}

// The label comes from the input document, so characters that LaTeX would act on are dropped from
// it: "x}y\input{/etc/passwd}" keeps only its letters. A brace left in would close the argument
// early and let the rest run as commands. When nothing remains the label is "?", and the plus sign
// stays, as U+ labels need it.
TEST(Glyphs, PlaceholderLabelIsNeverMarkup) {
    EXPECT_EQ("\\kelpnoglyph{?}", glyph_placeholder(""));
    EXPECT_EQ("\\kelpnoglyph{?}", glyph_placeholder("\\}{$%#_^~&"));
    EXPECT_EQ("\\kelpnoglyph{xyinputetcpasswd}", glyph_placeholder("x}y\\input{/etc/passwd}"));
    EXPECT_EQ("\\kelpnoglyph{U+00E9}", glyph_placeholder("U+00E9"));
}

}  // namespace
}  // namespace quorvex
