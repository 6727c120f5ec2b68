// Fonts and point sizes as troff names them, and their LaTeX declarations.
//
// A font is a code: its style (1 roman, 2 italic, 3 bold, 4 bold italic)
// plus four times its family (0 roman, 1 typewriter, 2 sans serif), so
// that the roman family's codes are FONT_ROMAN, FONT_ITALIC and FONT_BOLD.
// The escapes \f, \F, \s and the requests .ft, .fam, .fp, .ps share these.
#pragma once

#include "engine/converter.h"

#include <string_view>

namespace quorvex {

constexpr int FONT_STYLES = 4;
constexpr int FAMILY_ROMAN = 0;
constexpr int FAMILY_TYPEWRITER = 1;
constexpr int FAMILY_SANS = 2;
constexpr int FONT_PREVIOUS = 0;  // what resolve_font says for P, "" and []
constexpr int FONT_UNKNOWN = -1;

constexpr int font_code(int family, int style) { return family * FONT_STYLES + style; }

// The LaTeX declaration of a font code: "\rm", "\bf\itshape",
// "\tt\bfseries"; roman for a code out of range.
std::string_view font_declaration(int font);

// A troff font name (R, B, BI, CW, CR, HB, TT, 1 .. 9 ...) in the family
// in force: a font code, FONT_PREVIOUS or FONT_UNKNOWN.
int resolve_font(const Converter& c, const Frame& f, std::string_view name);
// A family name (T, C, H, HN, A, N, P, BM ...): the family, or -1.
int resolve_family(std::string_view name);

// \f and .ft: switches to the named font and writes its declaration; an
// unknown name is reported and gives roman.  The previous font is a stack
// of one: P swaps the two.
void change_font(Converter& c, Frame& f, std::string_view name);
// \F and .fam: a family for the styles that follow, taking the current
// style into it.  "" returns to roman.
void change_family(Converter& c, Frame& f, std::string_view name);

// \s and .ps: `sign` is '+', '-' or NUL, `points` the number; a size of 0
// (\s0, .ps alone) returns to the previous size.  The size is troff's,
// shared by every translate call as troff's environment holds it; the
// LaTeX size nearest to it relative to the document's base size is
// written where it differs from the one written last.
void change_size(Converter& c, Frame& f, char sign, int points);
// The base size the macros set again at each paragraph: the PS register
// (points or scaled points), else troff's 10 points.
int base_point_size(const Converter& c);
// What a paragraph, heading or tag of the macro packages does to the size:
// back to the base size, writing \normalsize where another LaTeX size is
// in force; `paragraph` ends the paragraph first, so that the size of its
// lines stays theirs.
void reset_size(Converter& c, Frame& f, bool paragraph);
// A keep, box or footnote opens a LaTeX group; at its end LaTeX returns to
// the size declared before it, and the size in force is declared again
// where it differs from that one.
void open_size_group(Converter& c);
void close_size_group(Converter& c, Frame& f);
// Reads a size as \s and .ps write it ("-2", "+(12", "[14]", "'9'", "10"
// without the letter): false when it is none.
bool parse_size(std::string_view text, char& sign, int& points);

}  // namespace quorvex
