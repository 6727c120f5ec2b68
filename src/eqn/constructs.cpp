// The eqn keywords that take an operand: font words, size, gsize and gfont,
// left and right, the script keywords and the moves.
#include "engine/chars.h"
#include "engine/lengths.h"
#include "eqn/steps.h"

#include <algorithm>
#include <string_view>

namespace quorvex {

namespace {

// The character at in[k] closes the open in-line equation. A delimiter that
// is a letter or a digit closes only where it stands as a token of its own.
bool closes_here(const Converter& c, const char* in, size_t k, size_t word_start) {
    const char d = closing_delimiter(c);
    if (d == '\0' || in[k] != d) return false;
    if (!is_token_char(d)) return true;
    return (k == word_start || !is_token_char(in[k - 1])) && !is_token_char(in[k + 1]);
}

}  // namespace

size_t get_operand_token(const Converter& c, const char* in, std::string& token) {
    if (at_equation_end(c, in)) {
        token.clear();
        return 0;
    }
    const size_t n = get_token(in, token);
    if (c.inline_eqn_open && is_closing_delimiter(c, token)) {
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
    if (!operand_follows(c, p)) {
        missing_operand(c, f.token);
        c.emit(f.out, ".");
        return p;
    }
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
    size_t n = item_length(c, in);
    if (n > ITEM_MAX) n = first_piece_length(c, in);
    translate_item(c, std::string_view(in, n), buf);
    return n;
}

namespace {

// An operand of one input character is written bare, any other in braces.
void write_operand(Converter& c, Frame& f, const std::string& text, size_t n) {
    if (n <= 1) {
        c.emit(f.out, text);
        return;
    }
    c.emit(f.out, "{");
    c.emit(f.out, text);
    c.emit(f.out, "}");
}

}  // namespace

// sup, to, sub, from: the script sign right after its base, then the
// operand, an item. Scripts chain as eqn nests them: a sub or sup after the
// operand of sup, to or from, and a sub after the operand of sub, script
// that operand, which opens a group for them (x sub i sub j: x_{i_j}); a sup
// after the operand of a sub in such a group marks the same base (x sub i
// sub j sup k: x_{i_j^k}). A chain is written in this one loop.
char* script_word(Converter& c, Frame& f, char* p) {
    size_t end = f.out.size();
    while (end > f.out.floor() && is_blank_or_newline(f.out[end - 1])) --end;
    f.out.truncate(end);
    std::string keyword = f.token, operand;
    long open = 0;
    for (;;) {
        c.emit(f.out, keyword == "sup" || keyword == "to" ? "^" : "_");
        const size_t b = skip_blanks(p);
        const size_t n = operand_follows(c, p) ? read_script_operand(c, p + b, operand) : 0;
        if (n == 0) {
            missing_operand(c, keyword);
            c.emit(f.out, "{}");
            break;
        }
        p += b + n;
        std::string_view next;
        const size_t nb = peek_keyword(c, p, next);
        const bool script = next == "sub" || next == "sup";
        if (script && (keyword != "sub" || next == "sub")) {
            c.emit(f.out, "{");
            write_operand(c, f, operand, n);
            ++open;
        } else if (next == "sup" && open > 0) {
            write_operand(c, f, operand, n);
        } else {
            write_operand(c, f, operand, n);
            if ((n > 1 || open > 0) && next == "over") f.pending_script_over = true;
            break;
        }
        keyword.assign(next);
        p += nb + next.size();
    }
    for (; open > 0; --open) c.emit(f.out, "}");
    return p;
}

namespace {

// up, down: TeX raises and lowers only a box, so the item after the amount
// is set in one (fwd and back only kern: what follows is translated as usual).
char* raised_item(Converter& c, Frame& f, char* p) {
    const size_t b = skip_blanks(p);
    std::string item;
    size_t n = operand_follows(c, p) ? item_length(c, p + b) : 0;
    if (n > ITEM_MAX) n = first_piece_length(c, p + b);
    if (n == 0) missing_operand(c, f.token);
    else translate_item(c, std::string_view(p + b, n), item);
    c.emit(f.out, "\\hbox{\\(");
    c.emit(f.out, item);
    c.emit(f.out, "\\)}");
    return n == 0 ? p : p + b + n;
}

}  // namespace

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
    return m->text[1] == 'k' ? p : raised_item(c, f, p);
}

}  // namespace quorvex
