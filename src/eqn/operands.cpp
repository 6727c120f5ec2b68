// The operands of the eqn keywords, found in the input ahead: an item is
// what eqn's grammar calls a simple (a word, a quoted text, a braced group,
// left ... right, a pile or matrix, a prefix keyword with its own operand)
// with the accents that follow it; a script is an item with the script
// keywords and items after it. No scan here passes the end of the equation:
// the token .EN or the closing delimiter of an open in-line equation.
#include "engine/chars.h"
#include "eqn/steps.h"

#include <string_view>

namespace quorvex {

namespace {

// Prefix keywords that take an item, and the ones that take a word first.
constexpr std::string_view item_prefixes[] = {
    "roman", "bold", "italic", "fat", "sqrt", "pile", "lpile", "cpile", "rpile",
    "matrix", "col", "lcol", "ccol", "rcol",
};
// The piles and columns may have a spacing number before their item.
constexpr std::string_view numbered_prefixes[] = {
    "pile", "lpile", "cpile", "rpile", "matrix", "col", "lcol", "ccol", "rcol",
};
constexpr std::string_view word_item_prefixes[] = {"size", "font", "up", "down", "fwd", "back"};

template <size_t N>
bool is_in(const std::string_view (&table)[N], std::string_view w) {
    for (const std::string_view t : table)
        if (t == w) return true;
    return false;
}

// Characters that end a word of eqn input besides the blanks.
bool ends_word(char ch) {
    return ch == '\0' || is_blank_or_newline(ch) || ch == '~' || ch == '^' || ch == '{' || ch == '}' ||
           ch == '"' || ch == '$';
}

size_t token_length(const char* in) {
    size_t n = 0;
    while (n < size_t(TOKEN_MAX) && is_token_char(in[n])) ++n;
    return n == 0 && in[0] != '\0' ? 1 : n;
}

bool token_is(const char* in, std::string_view word) {
    return std::string_view(in, token_length(in)) == word;
}

// A quoted text from its opening quote through its closing one, passing
// over the escapes that quoted_pair_length names.
size_t quoted_length(const Converter& c, const char* in) {
    size_t n = 1;
    while (n <= ITEM_MAX && in[n] != '\0' && in[n] != '"' && !(in[n] == '\n' && at_equation_end(c, in + n + 1)))
        n += in[n] == '\\' ? std::max<size_t>(1, quoted_pair_length(in + n)) : 1;
    return in[n] == '"' ? n + 1 : n;
}

// A word up to a blank or a character eqn reads on its own, at most TOKEN_MAX.
size_t word_length(const Converter& c, const char* in) {
    size_t n = 0;
    while (n < size_t(TOKEN_MAX) && !ends_word(in[n]) && !(n > 0 && at_closing_delimiter(c, in + n, in[n - 1])))
        ++n;
    return n == 0 ? token_length(in) : n;
}

// The bracket after left or right: a quoted text, a token or one character.
size_t bracket_length(const Converter& c, const char* in) {
    if (at_equation_end(c, in)) return 0;
    return in[0] == '"' ? quoted_length(c, in) : token_length(in);
}

// A braced group or left ... right, with every group and pair inside it, to
// its close (or to the end of the equation). One loop with a depth, so that
// deep nesting costs no stack.
size_t balanced_length(const Converter& c, const char* in) {
    long depth = 0;
    size_t i = 0;
    for (;;) {
        i += skip_blanks(in + i);
        const char* at = in + i;
        if (at_equation_end(c, at) || i > ITEM_MAX) return i;
        if (*at == '"') {
            i += quoted_length(c, at);
            continue;
        }
        const size_t t = token_length(at);
        const bool left = token_is(at, "left"), right = token_is(at, "right");
        if (*at == '}' || right) {
            if (depth == 0) return i;  // a close that is not this item's
            i += t;
            if (right) i += skip_blanks(in + i), i += bracket_length(c, in + i);
            if (--depth == 0) return i;
            continue;
        }
        if ((*at == '{' || left) && ++depth > long(NEST_MAX)) return ITEM_MAX + 1;
        i += t;
        if (left) i += skip_blanks(in + i), i += bracket_length(c, in + i);
    }
}

}  // namespace

bool at_closing_delimiter(const Converter& c, const char* in, char before) {
    const char d = closing_delimiter(c);
    if (d == '\0' || *in != d) return false;
    return !is_token_char(d) || (!is_token_char(before) && !is_token_char(in[1]));
}

bool at_equation_end(const Converter& c, const char* in) {
    if (*in == '\0') return true;
    if (in[0] == '.' && in[1] == 'E' && in[2] == 'N' && !is_token_char(in[3])) return true;
    return at_closing_delimiter(c, in, ' ');
}

bool is_item_prefix(std::string_view w) { return is_in(item_prefixes, w) || is_in(word_item_prefixes, w); }

bool operand_follows(const Converter& c, const char* in) { return !at_equation_end(c, in + skip_blanks(in)); }

size_t peek_keyword(const Converter& c, const char* in, std::string_view& word) {
    const size_t n = skip_blanks(in);
    word = at_equation_end(c, in + n) ? std::string_view() : std::string_view(in + n, token_length(in + n));
    return n;
}

void missing_operand(Converter& c, std::string_view keyword) {
    c.diag("WARNING: missing operand of %.*s in equation\n", int(keyword.size()), keyword.data());
}

size_t first_piece_length(const Converter& c, const char* in) {
    return at_equation_end(c, in) ? 0 : *in == '{' ? 1 : word_length(c, in);
}

size_t base_item_length(const Converter& c, const char* in) {
    if (at_equation_end(c, in)) return 0;
    size_t i = 0;
    // Prefix keywords: each takes the item after it (size, font and the
    // moves take a word first). A prefix with nothing after it ends the item.
    for (size_t prefixes = 0;; ++prefixes) {
        if (i > ITEM_MAX || prefixes > NEST_MAX) return ITEM_MAX + 1;
        const std::string_view w(in + i, token_length(in + i));
        const bool takes_word = is_in(word_item_prefixes, w);
        if (!takes_word && !is_in(item_prefixes, w)) break;
        size_t k = i + w.size();
        if (takes_word) {
            const size_t b = skip_blanks(in + k);
            if (at_equation_end(c, in + k + b)) return k;
            k += b + word_length(c, in + k + b);
        } else if (is_in(numbered_prefixes, w) && is_digit(in[k + skip_blanks(in + k)])) {
            k += skip_blanks(in + k);
            while (is_digit(in[k])) ++k;
        }
        const size_t b = skip_blanks(in + k);
        if (at_equation_end(c, in + k + b)) return k;
        i = k + b;
    }
    const char* at = in + i;
    if (*at == '{' || token_is(at, "left")) i += balanced_length(c, at);
    else if (*at == '"') i += quoted_length(c, at);
    else i += word_length(c, at);
    return i;
}

size_t item_length(const Converter& c, const char* in) {
    size_t i = base_item_length(c, in);
    if (i == 0 || i > ITEM_MAX) return i;
    // The accents that follow mark this item.
    for (;;) {
        if (i > ITEM_MAX) return ITEM_MAX + 1;  // i may be past the text
        const size_t b = skip_blanks(in + i);
        const char* next = in + i + b;
        if (at_equation_end(c, next)) return i;
        const size_t t = token_length(next);
        if (!is_eqn_word(std::string_view(next, t), WordKind::Accent)) return i;
        i += b + t;
    }
}

size_t script_length(const Converter& c, const char* in) {
    size_t i = item_length(c, in);
    for (;;) {
        if (i > ITEM_MAX) return ITEM_MAX + 1;  // i may be past the text
        const size_t b = skip_blanks(in + i);
        const char* at = in + i + b;
        if (at_equation_end(c, at) || !(token_is(at, "sub") || token_is(at, "sup"))) return i;
        const size_t k = i + b + 3;
        const size_t b2 = skip_blanks(in + k);
        const size_t n = item_length(c, in + k + b2);
        if (n == 0) return i;  // the keyword is left to the step, which reports it
        i = k + b2 + n;
    }
}

void translate_item(Converter& c, std::string_view item, std::string& buf) {
    buf.clear();
    // A braced group is one item: its braces are the group's, not text.
    if (item.size() >= 2 && item.front() == '{' && item.back() == '}') {
        long depth = 0;
        size_t k = 0;
        for (; k < item.size(); ++k) {
            if (item[k] == '{') ++depth;
            else if (item[k] == '}' && --depth == 0) break;
        }
        if (k == item.size() - 1) item = item.substr(1, item.size() - 2);
    }
    translate_piece(c, item, buf);
}

void translate_piece(Converter& c, std::string_view text, std::string& buf) {
    const long outer = c.eqn.open_lefts;
    c.eqn.open_lefts = 0;
    buf.clear();
    c.translate_text(text, buf, false, true);
    close_open_brackets(c, buf, outer);
}

}  // namespace quorvex
