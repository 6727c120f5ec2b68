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
SizeReset size_reset_of(const Converter& c, std::string_view name);

}  // namespace quorvex
