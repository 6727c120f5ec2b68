// The state the equation step keeps for the whole run besides the delimiter
// and the defines: the closing delimiter, the placement of the display being
// written and the marked displays that later ones line up with.
#pragma once

#include <cstddef>
#include <string>

namespace quorvex {

// Where .EQ places its display: centred (the default), at the left margin,
// or indented.
enum class DisplayPlace : unsigned char { centre, left, indent };

struct EqnState {
    // The character that closes an in-line equation (delim xy: y).
    char close_delim = '$';
    DisplayPlace place = DisplayPlace::centre;
    // The open display holds a mark: it is written as an alignment whose
    // rows are this display and the adjacent ones that line up with it.
    bool marked = false;
    // The mark of this row has been written.
    bool mark_written = false;
    // The .EN just read continues its alignment in the next display, whose
    // .EQ then opens a new row instead of a display.
    bool continues = false;
    // The lefts written in the text being translated with no right yet.
    long open_lefts = 0;
    // What .EQ wrote after the opening "$$" of the open display.
    std::string opening;
    // Where the row of the marked display began, in which output.
    const void* row_out = nullptr;
    size_t row_start = 0;
};

}  // namespace quorvex
