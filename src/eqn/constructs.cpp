// The eqn keywords that take an operand: font words, size, gsize and gfont,
// left and right, the script keywords and the moves.
#include "engine/chars.h"
#include "engine/fonts.h"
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
    if (closing_delimiter(c) != '\0' && token.size() == 1 && token[0] == closing_delimiter(c)) {
        token.clear();
        return 0;
    }
    return n;
}

namespace {

struct FontName {
    std::string_view name;
    std::string_view group;
};

// The fonts of font X: troff's names and positions.
constexpr FontName font_names[] = {
    {"R", "{\\rm "}, {"1", "{\\rm "}, {"I", "{\\it "},  {"2", "{\\it "},  {"B", "{\\bf "},
    {"3", "{\\bf "}, {"C", "{\\tt "}, {"CW", "{\\tt "}, {"CR", "{\\tt "}, {"BI", "{\\bf "},
};

// A character quoted text writes on its own (not a backslash, a quote, a
// blank or a byte above 127).
bool is_plain_char(char ch) {
    return ch > ' ' && static_cast<unsigned char>(ch) < 0x7F && ch != '\\' && ch != '"';
}

std::string_view font_group(std::string_view name) {
    for (const FontName& f : font_names)
        if (f.name == name) return f.group;
    return "{\\rm ";
}

// The operand of a font word: a group or a construct is read as an item,
// anything else as an argument (a quoted text, a word).
size_t font_operand(Converter& c, const char* p, std::string& arg) {
    const size_t b = skip_blanks(p);
    std::string_view next;
    peek_keyword(c, p, next);
    const EqnWord* w = find_eqn_word(next);
    if (p[b] == '{' || (w != nullptr && w->kind == WordKind::Keyword && is_item_prefix(next)) || next == "left")
        return b + read_script_operand(c, p + b, arg);
    if (p[b] == '"') {
        // eqn reads \" in quoted text as a quote of the text: written as
        // troff's \(dq, it stays out of the reading of the quotes.
        const size_t n = base_item_length(c, p + b);
        const std::string_view quoted(p + b, n);
        if (quoted.find_first_of("{}") != std::string_view::npos) {
            // Braces in quoted text are characters: the text is set as
            // quoted text is, in a box in the font (\{ \}, blanks kept).
            std::string text;
            read_quoted_text(c, p + b + 1, text);
            arg = "\\hbox{" + text + "}";
            return b + n;
        }
        if (n <= ITEM_MAX && quoted.find("\\\"") != std::string_view::npos) {
            std::string text;
            for (size_t i = 0; i < quoted.size(); ++i) {
                const size_t pair = quoted_pair_length(quoted.data() + i, quoted.size() - i);
                if (pair != 0 && quoted[i + 1] == '"') text += "\\(dq";
                else text.append(quoted, i, std::max<size_t>(1, pair));
                i += pair != 0 ? 1 : 0;
            }
            c.get_arg(text.c_str(), arg, 1);
            return b + n;
        }
    }
    return c.get_arg(p, arg, 1);
}

}  // namespace

// bold, roman, italic, and font X: the operand in that font.
char* font_word(Converter& c, Frame& f, char* p) {
    std::string_view group = find_eqn_word(f.token)->text;
    if (f.token == "font") {
        std::string name;
        p += skip_blanks(p);
        p += get_operand_token(c, p, name);
        group = font_group(name);
    }
    if (!operand_follows(c, p)) {
        missing_operand(c, f.token);
        return p;
    }
    std::string arg;
    const size_t b = skip_blanks(p);
    if (p[b] == '"' && is_plain_char(p[b + 1]) && p[b + 2] == '"') {
        // A quoted character in the font, as quoted text writes it ("{": \{).
        p += b + 1;
        p += read_quoted_text(c, p, arg) + 1;
        c.emit(f.out, group);
        // A text accent of its own stands in a box.
        c.emit(f.out, arg[0] == '\\' && (arg[1] == '~' || arg[1] == '^') ? "\\hbox{" + arg + "}" : arg);
        c.emit(f.out, "}");
        return p;
    }
    p += font_operand(c, p, arg);
    c.emit(f.out, group);
    c.emit(f.out, arg);
    c.emit(f.out, "}");
    return p;
}

// fat: the operand in bold math.
char* fat_word(Converter& c, Frame& f, char* p) {
    std::string arg;
    const size_t b = skip_blanks(p);
    const size_t n = operand_follows(c, p) ? read_script_operand(c, p + b, arg) : 0;
    if (n == 0) missing_operand(c, "fat");
    if (arg.empty()) return p + (n == 0 ? 0 : b + n);
    c.emit(f.out, "{\\hbox{\\boldmath$");
    c.emit(f.out, arg);
    c.emit(f.out, "$}}");
    return p + b + n;
}

// sqrt: the root of its operand, an item.
char* sqrt_word(Converter& c, Frame& f, char* p) {
    std::string arg;
    const size_t b = skip_blanks(p);
    const size_t n = operand_follows(c, p) ? read_script_operand(c, p + b, arg) : 0;
    if (n == 0) missing_operand(c, "sqrt");
    c.emit(f.out, "\\sqrt {");
    c.emit(f.out, arg);
    c.emit(f.out, "}");
    return p + (n == 0 ? 0 : b + n);
}

// sum, prod, lim, union, inter: union and inter are the large operators
// when limits follow, the signs otherwise. In an in-line equation eqn sets
// the limits under and over the operator too, where TeX would set them
// beside it.
char* big_operator_word(Converter& c, Frame& f, char* p) {
    std::string_view next;
    peek_keyword(c, p, next);
    const bool limits = next == "from" || next == "to";
    const EqnWord* w = find_eqn_word(f.token);
    if (f.token == "union" || f.token == "inter")
        c.emit(f.out, limits ? (f.token == "union" ? "\\bigcup" : "\\bigcap") : w->text);
    else
        c.emit(f.out, w->text);
    if (limits && c.inline_eqn_open) c.emit(f.out, "\\limits");
    return p;
}

// set, chartype, space: settings of eqn's typesetting that TeX makes
// itself; their arguments (two, two and one) are dropped.
char* setting_word(Converter& c, Frame& f, char* p) {
    const int count = f.token == "space" ? 1 : 2;
    for (int k = 0; k < count && operand_follows(c, p); ++k) {
        p += skip_blanks(p);
        for (size_t n = 0; n < size_t(TOKEN_MAX) && *p != '\0' && !is_blank_or_newline(*p); ++n) {
            if (closes_here(c, p, 0, 0)) return p;
            ++p;
        }
    }
    return p;
}

namespace {

// The point size that size's argument names: n, or +n and -n from `current`;
// 0 when it names none. Kept within 1 to 99 points.
int named_size(std::string_view arg, int current) {
    const bool relative = !arg.empty() && (arg[0] == '+' || arg[0] == '-');
    int value = 0;
    size_t k = relative ? 1 : 0;
    if (k >= arg.size() || !is_digit(arg[k])) return 0;
    for (; k < arg.size() && is_digit(arg[k]); ++k) value = std::min(value * 10 + (arg[k] - '0'), 99);
    if (relative) value = arg[0] == '+' ? current + value : current - value;
    return std::clamp(value, 1, 99);
}

}  // namespace

// size: its operand at that point size (kelpcommon.sty's \kelpeqsize); an
// argument that names no size is dropped.
char* size_word(Converter& c, Frame& f, char* p) {
    std::string arg;
    p += c.get_arg(p, arg, 0);
    const int points = named_size(arg, c.type.points != 0 ? c.type.points : base_point_size(c));
    const size_t b = skip_blanks(p);
    size_t n = points != 0 && operand_follows(c, p) ? item_length(c, p + b) : 0;
    if (n == 0 || n > ITEM_MAX) return p;
    std::string item;
    translate_item(c, std::string_view(p + b, n), item);
    c.emitf(f.out, "{\\kelpeqsize{%d}{", points);
    c.emit(f.out, item);
    c.emit(f.out, "}}");
    return p + b + n;
}

// gsize, gfont: the rest of the line is dropped, up to the closing
// delimiter of an open in-line equation.
char* global_word(Converter& c, Frame&, char* p) {
    char* end = skip_line(p);
    for (size_t k = 0; p + k < end; ++k)
        if (closes_here(c, p, k, 0)) return p + k;
    return end;
}

namespace {

struct Bracket {
    std::string_view word;  // a bracket word or character of eqn
    std::string_view left;  // after \left
    std::string_view right; // after \right
};

constexpr Bracket brackets[] = {
    {"(", "(", "("}, {")", ")", ")"}, {"[", "[", "["}, {"]", "]", "]"}, {"{", "\\{", "\\{"},
    {"}", "\\}", "\\}"}, {"|", "|", "|"}, {"/", "/", "/"}, {"<", "\\langle", "\\langle"},
    {">", "\\rangle", "\\rangle"}, {"floor", "\\lfloor", "\\rfloor"}, {"ceiling", "\\lceil", "\\rceil"},
    {"nothing", ".", "."},
};

const Bracket* find_bracket(std::string_view w) {
    for (const Bracket& b : brackets)
        if (b.word == w) return &b;
    return nullptr;
}

// The bracket at p: a word or character of the table, a quoted one, or
// an empty quoted text (no bracket); returns the input characters it
// takes (0: none there, nothing taken) and the row in `found` (nullptr: no
// bracket is drawn).
size_t read_bracket(const char* p, const Bracket*& found) {
    static constexpr Bracket none{"", ".", "."};
    found = &none;
    std::string tok;
    const size_t n = get_token(p, tok);
    if (tok == "\"" && p[1] == '"') return 2;
    if (tok == "\"" && p[1] != '\0' && p[2] == '"') {
        const Bracket* b = find_bracket(std::string_view(p + 1, 1));
        if (b != nullptr) found = b;
        return b != nullptr ? 3 : 0;
    }
    const Bracket* b = find_bracket(tok);
    if (b == nullptr) return 0;
    found = b;
    return n;
}

}  // namespace

// left, right: a bracket of eqn's, sized by TeX; a bracket TeX cannot draw
// is no bracket ("."), and what stands there is translated as usual. A
// right with no left open before it in its text writes the plain bracket;
// a left with no right is closed at the end of its text.
char* bracket_word(Converter& c, Frame& f, char* p) {
    const bool left = f.token == "left";
    const bool stray = !left && c.eqn.open_lefts == 0;
    if (!stray) {
        c.emit(f.out, left ? "\\left" : "\\right");
        c.eqn.open_lefts += left ? 1 : -1;
    }
    if (!operand_follows(c, p)) {
        missing_operand(c, f.token);
        if (!stray) c.emit(f.out, ".");
        return p;
    }
    p += skip_blanks(p);
    const Bracket* b = nullptr;
    const size_t n = read_bracket(p, b);
    if (!stray) c.emit(f.out, left ? b->left : b->right);
    else if (b->right != ".") c.emit(f.out, b->right);
    return p + n;
}

void close_open_brackets(Converter& c, std::string& buf, long outer) {
    for (; c.eqn.open_lefts > 0; --c.eqn.open_lefts) buf += "\\right.";
    c.eqn.open_lefts = outer;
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
