// The escape table of the comment context.
#include "driver/comment_text.h"

#include <array>

namespace quorvex {

namespace {

// Which bytes a comment line keeps: all but the C0 controls and DEL.
constexpr std::array<bool, 256> comment_keeps = [] {
    std::array<bool, 256> keep{};
    for (int c = 0; c < 256; ++c) keep[size_t(c)] = c >= 0x20 && c != 0x7f;
    return keep;
}();

}  // namespace

std::string comment_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
        if (comment_keeps[static_cast<unsigned char>(ch)]) out += ch;
    return out;
}

}  // namespace quorvex
