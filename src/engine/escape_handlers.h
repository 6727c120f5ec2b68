// The escape handlers and the readers of escape arguments, shared by the
// files that hold them: escapes.cpp (the table, the dispatch, the small
// escapes), escape_motions.cpp (motions, rules, overstrikes, tests) and
// glyph_escapes.cpp (special characters).
#pragma once

#include "engine/converter.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// An escape and the argument its form says it takes: `at` is the escape's
// letter (the character after the backslash), `arg` its name or the text
// between its delimiters, `length` the characters it takes from `at` on,
// argument included.  `closed` is false where the text or the line ended
// before the argument did.
struct Escape {
    char* at;
    std::string_view arg;
    size_t length;
    bool closed;
};

// A handler writes the escape's LaTeX and returns the characters it takes
// from `at` on: its length, or more or less where it reads on or gives back.
using EscapeHandler = size_t (*)(Converter&, Frame&, const Escape&);

// How many characters the escape whose letter is at `at` takes, argument
// included, as troff reads it; `depth` bounds escapes nested in arguments.
size_t escape_span(const char* at, int depth = 0);

// The readers, each given the position just past the escape's letter and
// returning the characters it took.
// A name: x, (xy or [name]; a "[" without its "]" on the line is unclosed.
size_t read_escape_name(const char* at, std::string_view& name, bool& closed);
// A text between two of the character at `at` ('text', |text|), on one
// line; escapes inside it are skipped whole, so \h'\w'ab'u' is one argument.
size_t read_delimited(const char* at, std::string_view& arg, bool& closed, int depth);
// The argument of \s: N, NN (from 10 to 39), +N, -N, (NN, +(NN, [N], 'N'.
size_t read_size_argument(const char* at, std::string_view& arg);

// Writes a text or math form of a glyph so that nothing after it runs into it.
void emit_glyph_form(Converter& c, Frame& f, std::string_view form);

// Special characters (glyph_escapes.cpp).
size_t glyph_escape(Converter& c, Frame& f, const Escape& e);     // \(xx \[name]
size_t named_glyph(Converter& c, Frame& f, const Escape& e);      // \C'name'
size_t numbered_glyph(Converter& c, Frame& f, const Escape& e);   // \N'n'
// The forms of a letter overstruck with accents, each part as troff spells
// it ("e", "'", "\\'", "\\(aa", "\\[a^]"): false where the parts are not
// one letter and accents.
bool accented_glyph(const std::vector<std::string_view>& parts, std::string& text, std::string& math);

// Motions, rules, overstrikes and tests (escape_motions.cpp).
size_t horizontal_motion(Converter& c, Frame& f, const Escape& e);  // \h
size_t horizontal_rule(Converter& c, Frame& f, const Escape& e);    // \l
size_t vertical_rule(Converter& c, Frame& f, const Escape& e);      // \L
size_t half_line(Converter& c, Frame& f, const Escape& e);          // \u \d
size_t overstrike(Converter& c, Frame& f, const Escape& e);         // \o
size_t zero_width(Converter& c, Frame& f, const Escape& e);         // \Z
size_t name_test(Converter& c, Frame& f, const Escape& e);          // \A
size_t number_test(Converter& c, Frame& f, const Escape& e);        // \B
size_t drawing(Converter& c, Frame& f, const Escape& e);            // \D
size_t vertical_motion(Converter& c, Frame& f, const Escape& e);    // \v

// Colours (escape_colours.cpp).
size_t colour_escape(Converter& c, Frame& f, const Escape& e);      // \m

}  // namespace quorvex
