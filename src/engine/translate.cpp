// The token loop: reads troff one token at a time and offers each token to
// the branches in a fixed order; nested texts are translated by calling it again.
#include "engine/converter.h"
#include "engine/text.h"
#include "eqn/eqn.h"
#include "requests/requests.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

Converter::Converter(std::ostream& e, std::ostream* d)
    : err(&e), dbg(d), macro_table(MAXDEF + 1), define_table() {
    define_table.reserve(MAXDEF);
}

namespace {

// What the loop does with a token that starts with this character when
// nothing else claims it: 0 copy, 1 look closer.
constexpr auto special_table = [] {
    struct T { unsigned char v[256]; } t{};
    for (const char c : std::string_view("$.'#&{}%_~^><|\\")) t.v[static_cast<unsigned char>(c)] = 1;
    return t;
}();

bool one_of(const std::string& token, const char* set) {
    return token.size() == 1 && std::strchr(set, token[0]) != nullptr;
}

// True when the last output line, from `from` on, ends inside a TeX
// comment: a "%" that no backslash escapes and no line end follows.
bool ends_in_comment(const std::string& out, size_t from) {
    size_t i = out.size();
    while (i > from && out[i - 1] != '\n') --i;
    for (; i < out.size(); ++i) {
        if (out[i] == '\\') ++i;  // a control symbol such as "\%" or "\\"
        else if (out[i] == '%') return true;
    }
    return false;
}

}  // namespace

// Offers one token to the branches; returns the new input position.
// One dispatch chain, in the order the loop defines.
static char* dispatch_token(Converter& c, Frame& f, char* p) {
    const std::string& tok = f.token;
    if (c.math_mode) return math_step(c, f, p);
    if (!special_table.v[static_cast<unsigned char>(tok[0])] &&
        !(c.inline_delim_on && tok == c.inline_delim)) {
        c.emit(f.out, tok);
        return p;
    }
    if (tok == "$" && c.macro_arg_counter > 0) {
        c.emit(f.out, "#");
        ++c.macro_arg_counter;
        return p;
    }
    if (c.inline_delim_on && tok == c.inline_delim) return open_inline_equation(c, f, p);
    if (tok == "$") {
        c.emit(f.out, "\\$");
        return p;
    }
    const bool line_start = !f.no_requests && (f.prev_char == '\n' || f.prev_char == '\0');
    if (tok[0] == '.' && line_start) return dispatch_request(c, f, p);
    if (tok == "'" && line_start) return apostrophe_rule(c, f, p);
    if (one_of(tok, "#&{}%_~^")) {
        const char s[3] = {'\\', tok[0], '\0'};
        c.emit(f.out, s);
        if (tok[0] == '~' || tok[0] == '^') c.emit(f.out, "{}");
        return p;
    }
    if (one_of(tok, "><|")) {
        const char s[4] = {'$', tok[0], '$', '\0'};
        c.emit(f.out, s);
        return p;
    }
    if (tok == "\\") return translate_escape(c, f, p);
    c.emit(f.out, tok);
    return p;
}

void Converter::translate(char* input, std::string& out, bool no_requests, bool nested) {
    Frame f(out, no_requests, nested);
    if (depth >= MAX_DEPTH) {
        // Deeper nesting than any real document has: keep the text as it is.
        diag("Warning: text nested too deeply, copied untranslated\n");
        emit(out, input);
        return;
    }
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (depth == 0) stack_base = frame;
    else if (stack_base > frame) stack_used = std::max(stack_used, size_t(stack_base - frame));
    ++depth;
    depth_reached = std::max(depth_reached, depth);
    struct Leave { int& d; ~Leave() { --d; } } leave{depth};
    char* p = input;
    bool seen_nonblank = false;
    while (*p != '\0') {
        const size_t n = get_token(p, f.token);
        f.prev_char = f.at_text_start ? '\n' : p[-1];
        if (!is_space(f.token[0])) seen_nonblank = true;
        p = dispatch_token(*this, f, p + n);
        if (seen_nonblank) f.at_text_start = false;
    }
    // A comment that ends a nested text is closed here, so that what the
    // caller writes behind the text (a closing brace, more text) stays live.
    if (nested && ends_in_comment(out, f.start)) emit(out, "\n");
    if (!nested) close_environments(out);
}

void Converter::translate_text(std::string_view text, std::string& out, bool no_requests, bool nested) {
    std::string copy(text);
    translate(copy.data(), out, no_requests, nested);
}

std::string Converter::translate_document(std::string document) {
    const size_t nul = document.find('\0');
    if (nul != std::string::npos) {
        size_t w = nul;
        for (size_t r = nul; r < document.size(); ++r)
            if (document[r] != '\0') document[w++] = document[r];
        document.resize(w);
        diag("Warning: NUL characters in input ignored\n");
    }
    std::string out;
    out.reserve(document.size() + document.size() / 4 + 64);
    translate(document.data(), out, false, false);
    return out;
}

}  // namespace quorvex
