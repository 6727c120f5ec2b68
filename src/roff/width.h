// An estimate of the width troff gives a text, for \w in numeric
// expressions: the converter sets no type, so it measures by a table.
#pragma once

#include <cstdint>
#include <string_view>

namespace quorvex::roff {

// The width of `text` in basic units, as if it were set in Times Roman at
// 10 points whatever its fonts and sizes (groff -Tps's widths for the
// ASCII characters; an en for other characters and most special ones).
// Font and size changes, zero-width escapes and motions count as nothing;
// escapes are spelled with `esc`.
int32_t text_width(std::string_view text, char esc = '\\');

}  // namespace quorvex::roff
