// Input text written into a LaTeX comment line.
#pragma once

#include <string>
#include <string_view>

namespace quorvex {

// `text` as it may stand inside one comment line, such as an input file's
// name in the banners: control characters are dropped. A line end or a
// carriage return (TeX Live ends an input line at either) would end the
// comment and hand the rest of the text to TeX; the others have no place
// in a name shown to the reader. Everything else, the TeX specials too, is
// inert up to the line end and stays as it is.
std::string comment_text(std::string_view text);

}  // namespace quorvex
