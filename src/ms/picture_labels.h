// The labels of a picture: the texts a reader of the drawn page sees, in
// the order the source gives them, as troff text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// Whether a .PS block holds pic's output (troff motions and drawing
// escapes) rather than pic's language.
bool drawn_picture(std::string_view body);

// The text lines of pic's output with the motions and drawings taken out.
std::vector<std::string> drawn_labels(std::string_view body);

// The quoted texts of a pic, grap or ideal source: those of a macro
// (define) where it is used, with its arguments; none of those that name
// a file, a command or a format (copy, sh, command, print, sprintf, until).
std::vector<std::string> picture_labels(std::string_view body);

}  // namespace quorvex
