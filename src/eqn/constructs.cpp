// The eqn keywords that take an operand: font words, size, gsize and gfont,
// left and right, the script keywords and the moves.
#include "engine/chars.h"
#include "engine/lengths.h"
#include "eqn/steps.h"

#include <algorithm>
#include <string_view>

namespace quorvex {

namespace {

bool is_font_word(std::string_view w) {
    const EqnWord* row = find_eqn_word(w);
    return row != nullptr && row->handler == font_word;
}

// The character at in[k] closes the open in-line equation. A delimiter that
// is a letter or a digit closes only where it stands as a token of its own.
bool closes_here(const Converter& c, const char* in, size_t k, size_t word_start) {
    const char d = closing_delimiter(c);
    if (d == '\0' || in[k] != d) return false;
    if (!is_token_char(d)) return true;
    return (k == word_start || !is_token_char(in[k - 1])) && !is_token_char(in[k + 1]);
}

bool ends_operand(const Converter& c, const char* in, size_t k, size_t word_start) {
    const char ch = in[k];
    return ch == '\0' || ch == ' ' || ch == '\t' || ch == '\n' || ch == '$' || ch == '}' || ch == '~' ||
           closes_here(c, in, k, word_start);
}

}  // namespace

size_t get_operand_token(const Converter& c, const char* in, std::string& token) {
    const size_t n = get_token(in, token);
    if (c.inline_eqn_open && token == c.inline_delim) {
        token.clear();
        return 0;
    }
    return n;
}

// bold, roman, italic: the next argument in that font.
char* font_word(Converter& c, Frame& f, char* p) {
    std::string arg;
    p += c.get_arg(p, arg, 1);
    c.emit(f.out, find_eqn_word(f.token)->text);
    c.emit(f.out, arg);
    c.emit(f.out, "}");
    return p;
}

// size: its argument is dropped.
char* size_word(Converter& c, Frame&, char* p) {
    std::string arg;
    return p + c.get_arg(p, arg, 0);
}

// gsize, gfont: the rest of the line is dropped, up to the closing
// delimiter of an open in-line equation.
char* global_word(Converter& c, Frame&, char* p) {
    char* end = skip_line(p);
    for (size_t k = 0; p + k < end; ++k)
        if (closes_here(c, p, k, 0)) return p + k;
    return end;
}

// left, right: the bracket that follows; "floor" and the empty bracket
// (nothing, or an empty quoted text) are words, braces need a backslash.
char* bracket_word(Converter& c, Frame& f, char* p) {
    const bool left = f.token == "left";
    c.emit(f.out, left ? "\\left" : "\\right");
    p += skip_blanks(p);
    std::string next;
    const size_t n = get_token(p, next);
    if (next == "floor") {
        c.emit(f.out, left ? "\\lfloor" : "\\rfloor");
        return p + n;
    }
    if (next == "nothing" || (next == "\"" && (p[1] == '"' || p[1] == '\0'))) {
        c.emit(f.out, ".");
        return next == "nothing" || p[1] == '\0' ? p + n : p + 2;
    }
    // A quoted bracket is read next as quoted text: "(" gives "(".
    if (*p == '{' || *p == '}') c.emit(f.out, "\\");
    return p;
}

size_t read_script_operand(Converter& c, const char* in, std::string& buf) {
    size_t i = 0;
    while (in[i] == ' ' || in[i] == '\t') ++i;
    const size_t word_start = i;
    while (i - word_start < size_t(TOKEN_MAX) && !ends_operand(c, in, i, word_start)) ++i;
    std::string text(in + word_start, i - word_start);
    // A font word takes its argument along; not across a "$", a "}" or the
    // closing delimiter, which end what holds the script.
    const char term = in[i];
    if (is_font_word(text) && (is_blank_or_newline(term) || term == '~') && !closes_here(c, in, i, word_start)) {
        std::string arg;
        const size_t n = c.get_arg(in + i + 1, arg, 0);
        size_t a = i + 1;
        while (in[a] == ' ' || in[a] == '\t') ++a;
        // A double-quoted argument is passed on as written, quotes and all,
        // so that the font word reads it whole again.
        if (in[a] == '"') text.append(in + i, 1 + n);
        else text.append(1, term).append(arg);
        i += 1 + n;
    }
    buf.clear();
    c.translate_text(text, buf, false, true);
    return i;
}

// sup, to, sub, from: the script sign right after its base, then the operand.
char* script_word(Converter& c, Frame& f, char* p) {
    while (f.out.size() > f.start && is_blank_or_newline(f.out.back())) f.out.pop_back();
    c.emit(f.out, f.token == "sup" || f.token == "to" ? "^" : "_");
    p += skip_blanks(p);
    std::string operand;
    const size_t n = read_script_operand(c, p, operand);
    p += n;
    if (n <= 1) {
        c.emit(f.out, operand);
        return p;
    }
    c.emit(f.out, "{");
    c.emit(f.out, operand);
    c.emit(f.out, "}");
    std::string next;
    get_token(p + skip_blanks(p), next);
    if (next == "over") f.pending_script_over = true;
    return p;
}

// up, down, fwd, back: an amount in hundredths of an ex or an em, counted
// in whole hundredths and kept within TeX's largest length.
char* move_word(Converter& c, Frame& f, char* p) {
    const EqnWord* m = find_eqn_word(f.token);
    c.emit(f.out, m->text);
    p += skip_blanks(p);
    std::string amount;
    p += get_operand_token(c, p, amount);
    const long long most = std::llround(largest_amount(m->unit) * 100.0);
    long long value = 0;
    for (const char ch : amount) {
        if (!is_digit(ch)) break;
        value = std::min(value * 10 + (ch - '0'), most);
    }
    c.emitf(f.out, "%lld.%02lld%.*s", value / 100, value % 100, int(m->unit.size()), m->unit.data());
    return p;
}

}  // namespace quorvex
