// The pieces of the equation step that its source files share: the
// constructs that take operands, the accents, and the scans that find an item
// in output already written.
#pragma once

#include "engine/converter.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvex {

// The backward scans over output already written (the item of an accent, the
// numerator of over, the group a "}" closes) look at most SCAN_MAX characters
// back: no item is near that long, and the bound keeps an equation of a
// million characters from taking quadratic time. Reaching the bound counts
// as reaching `floor`, the start of the call's output.
constexpr size_t SCAN_MAX = 4096;
inline size_t scan_floor(size_t floor, size_t from) {
    return from > floor && from - floor > SCAN_MAX ? from - SCAN_MAX : floor;
}

// Backward scans never leave the equation they work in: they stop at the
// start of this call's output (or of what is final) and after the "$$" or
// "$" that opened the equation in this call, even where the braces before
// them do not balance.
inline size_t equation_floor(const Frame& f) {
    size_t floor = f.out.floor();
    if (f.display_start != std::string::npos && f.display_start + 2 <= f.out.size())
        floor = std::max(floor, f.display_start + 2);
    if (f.inline_start != std::string::npos && f.inline_start + 1 <= f.out.size())
        floor = std::max(floor, f.inline_start + 1);
    return floor;
}

// The handler of a keyword; f.token holds the keyword, p is just past it.
using WordHandler = char* (*)(Converter&, Frame&, char*);

// What an eqn word is, which says what the step does with it.
enum class WordKind : uint8_t {
    Setting,      // delim: its handler runs before defined names are looked up
    Keyword,      // its handler reads what follows (keywords, operators, quotes, .EN)
    Symbol,       // a TeX special: written with a backslash before it
    Greek,        // a capital Greek letter: writes `text`
    Accent,       // marks the item before it (accents.cpp)
    Replacement,  // writes `text` (an empty text: the word vanishes)
    MathWord,     // written as a backslash followed by the word
};

// A row of the eqn word table (words.cpp).
struct EqnWord {
    std::string_view word;
    WordKind kind;
    WordHandler handler = nullptr;  // Setting, Keyword
    std::string_view text = {};     // the text written; a font word's group, a move's command
    std::string_view unit = {};     // a move's unit
};

// The row of an eqn word, or nullptr.
const EqnWord* find_eqn_word(std::string_view token);
inline bool is_eqn_word(std::string_view token, WordKind kind) {
    const EqnWord* w = find_eqn_word(token);
    return w != nullptr && w->kind == kind;
}

// Keyword handlers (math.cpp, constructs.cpp, fractions.cpp).
char* delim_keyword(Converter& c, Frame& f, char* p);    // delim
char* operator_symbol(Converter& c, Frame& f, char* p);  // = < > - +
char* quoted_text(Converter& c, Frame& f, char* p);      // "
char* end_equation(Converter& c, Frame& f, char* p);     // .EN
char* font_word(Converter& c, Frame& f, char* p);        // bold, roman, italic, font
char* fat_word(Converter& c, Frame& f, char* p);         // fat
char* sqrt_word(Converter& c, Frame& f, char* p);        // sqrt
char* big_operator_word(Converter& c, Frame& f, char* p);  // sum, prod, lim, union, inter
char* setting_word(Converter& c, Frame& f, char* p);     // set, chartype, space
char* size_word(Converter& c, Frame& f, char* p);        // size
char* global_word(Converter& c, Frame& f, char* p);      // gsize, gfont
char* bracket_word(Converter& c, Frame& f, char* p);     // left, right
char* script_word(Converter& c, Frame& f, char* p);      // sup, to, sub, from
char* move_word(Converter& c, Frame& f, char* p);        // up, down, fwd, back
char* over_word(Converter& c, Frame& f, char* p);        // over

// Operands ahead in the input (operands.cpp). An item is one operand as eqn
// groups it: a word, a quoted text, a braced group, left ... right, a
// prefix keyword (sqrt, pile, a font word, size, a move) with its item, and
// the accents after it. A script is an item with the scripts that follow it.
// Neither reaches past the end of the equation: the token .EN, or the
// closing delimiter of an open in-line equation.
bool at_equation_end(const Converter& c, const char* in);
// in[0] is the closing delimiter, `before` the character before it.
bool at_closing_delimiter(const Converter& c, const char* in, char before);
// Something follows the blanks at `in` before the equation ends.
bool operand_follows(const Converter& c, const char* in);
// A keyword that takes the item after it (a font word, sqrt, a pile, size).
bool is_item_prefix(std::string_view w);
// The token after the blanks at `in` (empty at the end of the equation);
// returns the count of blanks.
size_t peek_keyword(const Converter& c, const char* in, std::string_view& word);
// The scans stop past ITEM_MAX characters or NEST_MAX groups, brackets or
// prefixes one in another: such an item (no real one is near either) is
// returned as longer than ITEM_MAX, and the step that asked takes it
// otherwise, without reading it whole. Each operand read is translated in a
// call of its own, so this keeps items nested in items linear in cost.
constexpr size_t ITEM_MAX = SCAN_MAX;
constexpr size_t NEST_MAX = 32;
size_t item_length(const Converter& c, const char* in);
// An item without the accents after it.
size_t base_item_length(const Converter& c, const char* in);
size_t script_length(const Converter& c, const char* in);
// What a step takes of an item longer than ITEM_MAX: its opening brace (the
// group's own "}" closes what the step opens) or its first word.
size_t first_piece_length(const Converter& c, const char* in);
// Translates an item into buf; a braced group is translated without its braces.
void translate_item(Converter& c, std::string_view item, std::string& buf);
// Translates a piece of an equation (an operand, a cell) into buf, with its
// own count of open lefts, which are closed at its end.
void translate_piece(Converter& c, std::string_view text, std::string& buf);
// Closes the lefts still open at the end of a piece, appending to buf, and
// gives back the count of the text around it.
void close_open_brackets(Converter& c, std::string& buf, long outer);
// The message for a keyword that the equation ends after.
void missing_operand(Converter& c, std::string_view keyword);

// Reads and translates the operand of a script keyword into buf; returns the
// number of input characters it took (0: the equation ends first).
size_t read_script_operand(Converter& c, const char* in, std::string& buf);
// Reads and translates the denominator of over into buf; returns the new position.
char* read_denominator(Converter& c, char* p, std::string& buf);

// Where an item written in the output begins when what was found of it
// (a run, a group) begins at `begin`: \right extends to its \left, a group
// to the quoted text, pile, box or root it is the argument of (fractions.cpp).
// With `roots` false a \sqrt before it is not taken in.
size_t construct_begin(std::string_view out, size_t floor, size_t begin, bool roots);
// The output before `pos` ends with a command that takes the next item as
// its argument (\sqrt).
bool after_root(std::string_view out, size_t floor, size_t pos);
// Reads the token that a keyword takes as its operand and returns its length;
// an open in-line equation's closing delimiter is never taken (0, empty).
size_t get_operand_token(const Converter& c, const char* in, std::string& token);
// The character that closes the open in-line equation, or NUL when none is open.
char closing_delimiter(const Converter& c);

// Quoted text (math.cpp).
size_t read_quoted_text(Converter& c, const char* in, std::string& copy);
// The length of an escape in quoted text at `in` (a backslash) that the
// reading of the quotes passes over: 2 for \\, and for \" where a quote
// follows on its line (eqn reads it as a quote of the text; a lone "\" is
// a quoted backslash); 0 for any other. The text ends at a NUL or after
// `size` characters.
size_t quoted_pair_length(const char* in, size_t size = SIZE_MAX);
// Appends the form, for math or for text, of the character whose bytes
// (above 127) start at `in`; returns the bytes read.
size_t high_byte_form(Converter& c, const char* in, bool math, std::string& out);

// Displays (displays.cpp): what .EQ writes after its "$$" (p: the text
// after its arguments), what .EN writes before the closing "$$" (p: the
// text after .EN, or nullptr at the end of the text), mark and lineup.
void open_display(Converter& c, Frame& f, const char* p);
void close_display(Converter& c, Frame& f, const char* p);
char* mark_word(Converter& c, Frame& f, char* p);

// Piles and matrices (piles.cpp).
char* pile_word(Converter& c, Frame& f, char* p);    // pile, lpile, cpile, rpile, col, lcol, ccol, rcol
char* matrix_word(Converter& c, Frame& f, char* p);  // matrix

// Accents (accents.cpp).
char* accent_word(Converter& c, Frame& f, char* p);
void apply_accent(Converter& c, Frame& f, std::string_view accent);
// Accents in a row, in the order written.
void apply_accents(Converter& c, Frame& f, const std::vector<std::string_view>& accents);

}  // namespace quorvex
