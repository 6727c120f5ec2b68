// The escape and control characters (.ec .eo .ecs .ecr .cc .c2) and the
// output translations (.tr). A change of the input characters takes effect
// through the token loop, which rewrites the rest of every level's input
// (follow_input_chars); .tr is applied where the loop reads text.
#include "requests/char_requests.h"

#include "requests/handlers.h"

#include <cstring>

namespace quorvex {

namespace {

// The character a request names as its argument, or `absent` without one.
// An escape names the backslash: "\(rs" (a backslash as the rewritten
// input spells it), "\e", "\\" or "\" alone.
char argument_char(const char* p, char absent) {
    while (is_blank(*p)) ++p;
    if (*p == '\n' || *p == '\0') return absent;
    return *p;
}

// Makes `next` the characters in effect, within the document's rewriting
// budget.
void change_chars(Converter& c, const roff::InputChars& next) {
    roff::CharState& s = c.chars;
    if (next.escape == s.now.escape && next.escapes_on == s.now.escapes_on && next.control == s.now.control &&
        next.nobreak == s.now.nobreak)
        return;
    if (s.refused || s.rewritten > roff::CharState::REWRITE_BUDGET) {
        if (!s.refused) c.diag("troff: the escape and control characters changed too often; later changes are ignored\n");
        s.refused = true;
        return;
    }
    s.now = next;
    ++s.generation;
    s.attention = true;
}

}  // namespace

char* ec_request(Converter& c, Frame&, char* p, Args& a) {
    roff::InputChars next = c.chars.now;
    const std::string_view name = a.row->name;
    if (name == ".eo") {
        next.escapes_on = false;
    } else if (name == ".ecs") {
        c.chars.saved_escape = next.escape;
    } else {
        next.escape = name == ".ecr" ? c.chars.saved_escape : argument_char(p, '\\');
        next.escapes_on = true;
    }
    change_chars(c, next);
    return skip_line(p);
}

char* cc_request(Converter& c, Frame&, char* p, Args& a) {
    roff::InputChars next = c.chars.now;
    if (std::string_view(a.row->name) == ".cc") next.control = argument_char(p, '.');
    else next.nobreak = argument_char(p, '\'');
    change_chars(c, next);
    return skip_line(p);
}

char* tr_request(Converter& c, Frame&, char* p, Args&) {
    while (is_blank(*p)) ++p;
    // Strings are interpolated in the argument; a comment ends it.
    std::string args = c.roff.interpolate_line(std::string_view(p, std::strcspn(p, "\n")));
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != '\\') continue;
        if (args[i + 1] == '"' || args[i + 1] == '#') {
            args.resize(i);
            break;
        }
        ++i;
    }
    roff::set_translations(c.chars, args);
    return skip_line(p);
}

char* follow_input_chars(Converter& c, Frame& f, std::unique_ptr<roff::LevelInput>& level, char* input, char* p,
                         unsigned& seen) {
    seen = c.chars.generation;
    if (!level) level = std::make_unique<roff::LevelInput>();
    const char before = (p == input || f.at_text_start) ? '\n' : p[-1];
    return level->change(p, before, c.chars.now, c.chars.rewritten);
}

char* begin_file_input(Converter& c, Frame& f, std::unique_ptr<roff::LevelInput>& level, char* input,
                       unsigned& seen) {
    c.chars.raw_next = false;
    if (c.chars.now.canonical()) return input;
    return follow_input_chars(c, f, level, input, input, seen);
}

namespace {

// The translation of the special character \(xx or \[name] at p (its length
// in `len`), or nullptr.
const std::string* special_target(const roff::CharState& s, const char* p, size_t& len) {
    std::string_view name;
    if (p[1] == '(' && p[2] != '\0' && p[3] != '\0') {
        len = 4;
        name = std::string_view(p + 2, 2);
    } else if (p[1] == '[') {
        len = std::strcspn(p + 2, "]\n") + 3;
        if (p[len - 1] != ']') return nullptr;
        name = std::string_view(p + 2, len - 3);
    } else {
        return nullptr;
    }
    for (const auto& [from, to] : s.specials)
        if (from == name) return &to;
    return nullptr;
}

}  // namespace

char* translate_mapped(Converter& c, Frame& f, char* p) {
    if (c.math_mode) return nullptr;
    const unsigned char ch = static_cast<unsigned char>(*p);
    size_t len = 1;
    const std::string* to = nullptr;
    if (ch == '\\') {
        to = special_target(c.chars, p, len);
    } else if (!((ch == '.' || ch == '\'') && !f.no_requests && (f.at_text_start || p[-1] == '\n'))) {
        const auto it = c.chars.tr.find(std::string(1, char(ch)));
        if (it != c.chars.tr.end()) to = &it->second;
    }
    if (to == nullptr) return nullptr;
    // The translation is printed as it stands, not translated again.
    struct Off {
        roff::CharState& s;
        ~Off() {
            s.tr_on = true;
            s.tr_key = s.tr_id;
        }
    } off{c.chars};
    c.chars.tr_on = false;
    c.chars.tr_key = 0;
    c.translate_text(*to, f.out, true, true);
    f.at_text_start = false;
    return p + len;
}

}  // namespace quorvex
