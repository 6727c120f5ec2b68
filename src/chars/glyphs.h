// troff's special characters in LaTeX: the glyph names of groff_char(7)
// and the \[uXXXX] forms, each with a form for running text and one for
// math mode.
//
// The forms use the LaTeX kernel, fontenc T1, textcomp and amssymb, and
// three commands of tex/kelpcommon.sty: \kelpgreek (a Greek letter in
// text), \kelpnoglyph (the placeholder box) and the characters that style
// declares itself, written as UTF-8.
#pragma once

#include <string>
#include <string_view>

namespace quorvex {

struct Glyph {
    std::string_view name;     // as in \[name]: "mu", "*a", "'e"
    std::string_view unicode;  // groff's Unicode form: "u00D7", "u0066_0069"; "" for none
    std::string_view text;     // LaTeX in running text
    std::string_view math;     // LaTeX in math mode
};

// The glyph of that name, or nullptr for a name groff_char(7) does not list.
const Glyph* find_glyph(std::string_view name);

// The forms of one Unicode code point.  False for a code point the table
// does not cover: the forms are then a placeholder showing U+XXXX, and the
// caller says so in a diagnostic.
bool code_point_glyph(char32_t code, std::string& text, std::string& math);

// The forms of a \[u...] name: "u00E9", "u1F600", or a base with combining
// marks, "u0065_0301" (groff's composite form: 4 to 6 upper-case hex
// digits a code point, joined by "_").  False for a malformed name or a
// character or mark without a form: placeholders as above.
bool unicode_glyph(std::string_view form, std::string& text, std::string& math);

// The forms of any name \[...] may hold: a glyph name of groff_char(7),
// a \[u...] form, charN (the input character of code N), a single
// character, or a composite, a base and accents apart by blanks ("e aa",
// "u0061 u0301").  False for a name without a form: the forms are then a
// placeholder.
bool glyph_forms(std::string_view name, std::string& text, std::string& math);

// The combining mark of an accent as troff names it in composites and
// overstrikes: "aa" or "'", "ga" or "`", "a^", "ha" or "^", "a~", "ti" or
// "~", "ad" or "\"", "a-", "ab", "a.", "ao", "a\"", "ah", "ac" or ",", "ho";
// 0 for none.
char32_t accent_mark(std::string_view name);

// The code point of a name that stands for one character ("e", "*a",
// "u00E9", "char65", a UTF-8 character): 0 for none.
char32_t glyph_code(std::string_view name);

// The forms of a base character with combining marks.
bool compose_glyph(char32_t base, const char32_t* marks, size_t count, std::string& text, std::string& math);

// The placeholder box for a character without a LaTeX form.  `label` is
// printed in it with everything but letters, digits and "+" dropped,
// so that no input reaches TeX as markup; an empty label prints "?".
std::string glyph_placeholder(std::string_view label);

// Appends a text or math form to `out` so that what follows cannot run
// into it: a form ending in a control word (\texttimes, \i) gets "{}" in
// text and a blank in math (where "{}" would take a following subscript
// from \sum).  No-fill text makes blanks active, hence no blank in text.
void append_glyph_form(std::string& out, std::string_view form, bool math);
// What append_glyph_form writes after `form`: "{}", a blank, or nothing.
std::string_view glyph_form_end(std::string_view form, bool math);
// The same for a glyph find_glyph gave and its text or math form, from a
// table made once.
std::string_view glyph_end(const Glyph& glyph, bool math);

// All rows, for the tests that compile every form.
struct CodeGlyph {
    char32_t code;
    std::string_view text, math;
};
struct CompositeGlyph {
    char32_t sequence[4];  // a base and up to three combining marks, 0-padded
    std::string_view text, math;
};
struct GlyphTables {
    const Glyph* names;
    size_t name_count;
    const CodeGlyph* codes;
    size_t code_count;
    const CompositeGlyph* composites;
    size_t composite_count;
};
GlyphTables glyph_tables();

}  // namespace quorvex
