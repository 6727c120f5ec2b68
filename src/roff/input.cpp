// The reader: the given text with the interpolating escapes expanded where
// they stand, read one character at a time, as troff's input stack reads it.
#include "roff/roff.h"

namespace quorvex::roff {

namespace {

// Interpolated levels open at once; deeper interpolations are refused (troff
// stops at its input stack limit too).
constexpr size_t READER_DEPTH = 100;

}  // namespace

Reader::Reader(std::string_view text, Interpolator* interp, char esc)
    : base_(text), interp_(interp), esc_(esc) {}

// Brings the reader to a character that can be handed out: used-up levels are popped and
// interpolations expanded until neither is left to do. Afterwards the top level, if there is one,
// has an unread character, which peek() relies on.
void Reader::settle() {
    for (;;) {
        while (!pushed_.empty() && pushed_.back().pos >= pushed_.back().text.size())
            pushed_.pop_back();
        std::string_view t = pushed_.empty() ? base_ : std::string_view(pushed_.back().text);
        size_t& p = pushed_.empty() ? pos_ : pushed_.back().pos;
        if (!interp_ || p >= t.size() || t[p] != esc_ || p + 1 >= t.size()) return;
        size_t len = 0;
        std::optional<std::string> s = interp_->interpolate(t.substr(p + 1), len);
        // Not an interpolation: the escape stays in place for the caller to read.
        if (!s) return;
        // Stepped over before the push, so reading resumes behind the escape once the new level is
        // used up.
        p += 1 + len;
        if (s->empty()) continue;
        if (pushed_.size() >= READER_DEPTH) {
            // The expansion is dropped but its escape is already passed, so a string that
            // interpolates itself still comes to an end.
            overflow_ = true;
            continue;
        }
        pushed_.push_back({std::move(*s), 0});
    }
}

int Reader::peek() {
    settle();
    if (!pushed_.empty()) return static_cast<unsigned char>(pushed_.back().text[pushed_.back().pos]);
    return pos_ < base_.size() ? static_cast<unsigned char>(base_[pos_]) : -1;
}

// Looks only within the current level and expands nothing there; at that level's last character it
// gives -1, even if a lower level has more.
int Reader::peek_second() {
    settle();
    const std::string_view t = pushed_.empty() ? base_ : std::string_view(pushed_.back().text);
    const size_t p = pushed_.empty() ? pos_ : pushed_.back().pos;
    return p + 1 < t.size() ? static_cast<unsigned char>(t[p + 1]) : -1;
}

void Reader::next() {
    settle();
    if (!pushed_.empty()) ++pushed_.back().pos;
    else if (pos_ < base_.size()) ++pos_;
}

// Does not settle, so nothing is expanded; meant for the characters that belong to an escape
// already begun.
int Reader::take_raw() {
    while (!pushed_.empty() && pushed_.back().pos >= pushed_.back().text.size()) pushed_.pop_back();
    if (!pushed_.empty()) return static_cast<unsigned char>(pushed_.back().text[pushed_.back().pos++]);
    return pos_ < base_.size() ? static_cast<unsigned char>(base_[pos_++]) : -1;
}

std::string Reader::rest() {
    std::string r;
    // Innermost level first, the order in which the text would have been read. Nothing is
    // expanded, and the reader is left at its end.
    for (auto it = pushed_.rbegin(); it != pushed_.rend(); ++it) r += it->text.substr(it->pos);
    r += base_.substr(pos_);
    pushed_.clear();
    pos_ = base_.size();
    return r;
}

// `len` counts the brackets too: "[abc]x" gives "abc" with len 5, "(ab" gives "ab" with len 3. A
// name cut short is empty, with len covering what there was.
std::string_view escape_name(std::string_view text, size_t& len) {
    if (text.empty()) {
        len = 0;
        return {};
    }
    if (text[0] == '(') {
        len = std::min<size_t>(3, text.size());
        return len == 3 ? text.substr(1, 2) : std::string_view();
    }
    if (text[0] == '[') {
        size_t close = text.find(']');
        if (close == std::string_view::npos) {
            len = text.size();
            return {};
        }
        len = close + 1;
        return text.substr(1, close - 1);
    }
    len = 1;
    return text.substr(0, 1);
}

}  // namespace quorvex::roff
