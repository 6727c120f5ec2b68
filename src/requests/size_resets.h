// Where the macro packages set the point size back to the base size.
#pragma once

#include "engine/converter.h"

#include <cstdint>
#include <string_view>

namespace quorvex {

enum class SizeReset : std::uint8_t {
    none,
    before,  // a paragraph, heading, display or indent: the size ends before it
    after,   // man's one-font macros: the size ends after their line
    opens,   // a keep, box or footnote: a LaTeX group begins
    restate, // its end: the size goes on after the group
};

// What the request `name` (with its dot) does to a size that a .ps or \s
// left in force, in the package of the document (man with -m, else ms).
// Until the document's first size change nothing needs doing
// (TypeState::sized), and the caller need not ask.
SizeReset size_reset_of(const Converter& c, const char* name);

// .it N NAME: where NAME is man's an-trap, the size goes back to the base
// after the next text line; `next` is the line after the request.
void note_input_trap(Converter& c, std::string_view args, const char* next);
// A size set by the request line that ends just before `next`, the .ps
// that follows an input trap among requests only: the next text line is
// written at that size and the size then goes back.  Returns the position
// after that line, or `next` where no trap is in force.
char* size_for_trap_line(Converter& c, Frame& f, char* next);

}  // namespace quorvex
