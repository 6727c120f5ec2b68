// The state of the type that troff keeps from line to line and that the
// escapes and requests of every translate call share: the point size of
// \s and .ps, and the colour of \m.  LaTeX has these as declarations, so
// the converter remembers which declaration it wrote last and writes a new
// one only where the LaTeX form changes.
#pragma once

namespace quorvex {

// The place of \normalsize among the LaTeX sizes (fonts.cpp).
constexpr int LATEX_NORMAL_SIZE = 4;

struct TypeState {
    bool sized = false;       // a size was changed in the document
    int points = 0;           // the point size; 0 is the document's base size
    int previous_points = 0;  // what \s0 and .ps alone return to (0: the base)
    int latex_size = LATEX_NORMAL_SIZE;  // the LaTeX size written last
    int colour = -1;          // the \m colour in force; -1 is the text colour
    int previous_colour = -1; // what \m[] returns to
    // The LaTeX size declared where each open keep, box or footnote began,
    // which LaTeX returns to at its end (the innermost GROUPS_KEPT).
    static constexpr int GROUPS_KEPT = 16;
    signed char group_sizes[GROUPS_KEPT] = {};
    int groups = 0;
    // Where man's input trap (.it 1 an-trap) sets the size back: the line
    // after the .ps that follows the trap's request, compared with, never
    // read through.
    const char* trap_line = nullptr;
};

}  // namespace quorvex
