// The escape tables of the comment and name contexts.
#include "engine/escape_out.h"

#include "engine/chars.h"
#include "engine/converter.h"
#include "tex_names/tex_names.h"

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

void emit_comment_text(Converter& c, std::string& out, std::string_view raw) {
    std::string text;
    text.reserve(raw.size());
    for (size_t i = 0; i < raw.size(); ++i) {
        const char ch = raw[i];
        const bool line_ends_here = i + 1 == raw.size() || raw[i + 1] == '\n';
        if (ch == '\r' && line_ends_here) text += ' ';
        else if (ch == '\r' || ch == '\n') text += "\n%";
        else text += ch;
    }
    c.emit(out, text);
}

std::string comment_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char ch : text)
        if (comment_keeps[static_cast<unsigned char>(ch)]) out += ch;
    return out;
}

bool plain_name(std::string_view name) {
    for (const char ch : name)
        if (ch == ' ' || !comment_keeps[static_cast<unsigned char>(ch)]) return false;
    return true;
}

bool control_word_name(std::string_view name) {
    if (name.empty()) return false;  // no control word has an empty name
    for (const char ch : name)
        if (!is_letter(ch)) return false;
    return !tex_defines(name);
}

}  // namespace quorvex
