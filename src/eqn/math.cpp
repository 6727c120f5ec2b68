// Math mode: opening and closing display and in-line equations, the order in
// which a token read in an equation is tested, the symbols and quoted text.
#include "eqn/eqn.h"
#include "eqn/steps.h"
#include "engine/chars.h"
#include "engine/text.h"
#include "chars/glyphs.h"

#include <cstring>
#include <utility>

namespace quorvex {

namespace {

// Two-character operators: the token, the character right after it, the text.
struct Operator {
    char first;
    char second;
    std::string_view text;
};

constexpr Operator operators[] = {
    {'=', '=', "\\equiv"}, {'<', '=', "\\le"}, {'>', '=', "\\ge"},
    {'-', '>', "\\to"},    {'-', '+', "\\mp"}, {'+', '-', "\\pm"},
    {'!', '=', "\\ne"},    {'<', '-', "\\leftarrow"}, {'<', '<', "\\ll"}, {'>', '>', "\\gg"},
};

// A placement argument of .EQ: C, L or I.
bool take_placement(Converter& c, const std::string& arg) {
    if (arg != "C" && arg != "I" && arg != "L") return false;
    c.eqn.place = arg == "C" ? DisplayPlace::centre : arg == "L" ? DisplayPlace::left : DisplayPlace::indent;
    return true;
}

// The token .EN at `in`.
bool ends_equation(const char* in) {
    return in[0] == '.' && in[1] == 'E' && in[2] == 'N' && !is_token_char(in[3]);
}

}  // namespace

namespace {

// The UTF-8 sequence of one character at `in`: its length, with its code
// point in `code`; 0 where the bytes are no such sequence.
size_t utf8_sequence(const char* in, char32_t& code) {
    const auto b = [in](size_t i) { return char32_t(static_cast<unsigned char>(in[i])); };
    size_t n = 0;
    if ((b(0) & 0xE0) == 0xC0) n = 2, code = b(0) & 0x1F;
    else if ((b(0) & 0xF0) == 0xE0) n = 3, code = b(0) & 0x0F;
    else if ((b(0) & 0xF8) == 0xF0) n = 4, code = b(0) & 0x07;
    else return 0;
    for (size_t i = 1; i < n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        code = code << 6 | (b(i) & 0x3F);
    }
    const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    return code >= least[n] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF) ? n : 0;
}

}  // namespace

// A byte above 127 at `in`: a UTF-8 character, or else a Latin-1 byte,
// written in its form for math or for text through the glyph table; a
// control character or a character the table has no form for is reported
// (the table's placeholder is written for the latter). Returns the bytes read.
size_t high_byte_form(Converter& c, const char* in, bool math, std::string& out) {
    char32_t code = 0;
    size_t n = utf8_sequence(in, code);
    if (n == 0) n = 1, code = static_cast<unsigned char>(in[0]);
    if (code < 0xA0) {
        c.diag("dropped the control character \\%o in an equation\n", unsigned(code));
        return n;
    }
    std::string text, math_form;
    if (!code_point_glyph(code, text, math_form)) c.diag("no form for the character U+%04X in an equation\n", unsigned(code));
    out += math ? math_form : text;
    return n;
}

size_t quoted_pair_length(const char* in, size_t size) {
    if (size < 2 || in[0] != '\\') return 0;
    if (in[1] == '\\') return 2;
    if (in[1] != '"') return 0;
    for (size_t i = 2; i < size && in[i] != '\0' && in[i] != '\n'; ++i)
        if (in[i] == '"') return 2;
    return 0;
}

// A troff escape inside quoted text, as troff reads it there: \e and \\ a
// backslash, a special character its text form, \- a hyphen, the
// zero-width and thin-space escapes nothing; \" is a quote of the text
// where quoted_pair_length says so; any other backslash is printed as
// one. Returns the input characters read.
static size_t quoted_escape(const char* in, std::string& copy) {
    const char next = in[1];
    if (next == '"') {
        if (quoted_pair_length(in) == 0) {
            copy += "\\textbackslash{}";
            return 1;
        }
        copy += '"';
        return 2;
    }
    if (next == 'e' || next == '\\') {
        copy += "\\textbackslash{}";
        return 2;
    }
    if (next == '-') {
        copy += "{-}";
        return 2;
    }
    if (next == '&' || next == '|' || next == '^' || next == ',' || next == '/' || next == '%') return 2;
    std::string_view name;
    size_t used = 0;
    if (next == '(' && in[2] != '\0' && in[2] != '"' && in[3] != '\0' && in[3] != '"') name = {in + 2, 2}, used = 4;
    if (next == '[') {
        const char* end = std::strpbrk(in + 2, "]\"\n");
        if (end != nullptr && *end == ']') name = {in + 2, size_t(end - in - 2)}, used = size_t(end - in) + 1;
    }
    if (const Glyph* g = name.empty() ? nullptr : find_glyph(name)) {
        append_glyph_form(copy, g->text, false);
        return used;
    }
    copy += "\\textbackslash{}";
    return 1;
}

// Copies quoted text up to the closing quote or the end of the input, each
// brace with a backslash before it; returns the input characters copied. The
// copy is not cut: a long quoted text is kept whole. The other characters
// TeX would take as mark-up are escaped too, so that a quoted "50%" or "a#b"
// stays text instead of commenting out or breaking the equation, and a
// backslash is printed as one: quoted text holds no commands.
size_t read_quoted_text(Converter& c, const char* in, std::string& copy) {
    copy.clear();
    size_t n = 0;
    while (in[n] != '\0' && in[n] != '"' && !(in[n] == '\n' && ends_equation(in + n + 1))) {
        const char ch = in[n];
        if (static_cast<unsigned char>(ch) >= 0x80) {
            n += high_byte_form(c, in + n, false, copy);
            continue;
        }
        if (ch == '\\') {
            n += quoted_escape(in + n, copy);
            continue;
        }
        ++n;
        if (ch == '^' || ch == '~') {
            copy += ch == '^' ? "\\^{}" : "\\~{}";
            continue;
        }
        if (ch == '{' || ch == '}' || ch == '#' || ch == '$' || ch == '%' || ch == '&' || ch == '_') copy += '\\';
        copy += ch;
    }
    return n;
}

char closing_delimiter(const Converter& c) {
    return c.inline_eqn_open && c.inline_delim_on && !c.inline_delim.empty() ? c.eqn.close_delim : '\0';
}

// delim: "off" turns in-line equations off; otherwise the first non-blank
// character after the keyword opens an in-line equation and the one right
// after it closes it (one character alone does both). The rest of the line
// is dropped.
char* delim_keyword(Converter& c, Frame&, char* p) {
    c.inline_delim_on = 1;
    const size_t b = skip_blanks(p);
    if (ends_equation(p + b)) {
        // Nothing before the end of the equation: as at the end of the text.
        missing_operand(c, "delim");
        c.inline_delim.clear();
        return p + b;
    }
    p += b;
    if (*p == '\0') {
        c.inline_delim.clear();
        return p;
    }
    if (std::strncmp(p, "off", 3) == 0 && !is_token_char(p[3])) {
        c.inline_delim_on = 0;
        c.roff.eqn_span = {};
        return skip_line(p);
    }
    c.inline_delim.assign(1, *p);
    c.eqn.close_delim = is_blank_or_newline(p[1]) || p[1] == '\0' ? *p : p[1];
    c.roff.eqn_span = {*p, c.eqn.close_delim};
    return skip_line(p);
}

namespace {

// The lefts of the equation that no right closed get an empty right side.
void close_brackets_here(Converter& c, Frame& f) {
    std::string rights;
    close_open_brackets(c, rights, 0);
    c.emit(f.out, rights);
}

// An equation that wrote nothing would leave "$$", which TeX reads as the
// start of a display: it is closed as an empty formula instead.
char* close_inline_equation(Converter& c, Frame& f, char* p) {
    close_brackets_here(c, f);
    c.math_mode = 0;
    c.inline_eqn_open = 0;
    if (f.inline_start != std::string::npos && f.out.size() == f.inline_start + 1 && f.out.back() == '$')
        c.emit(f.out, "{}");
    f.inline_start = std::string::npos;
    c.emit(f.out, "$");
    return p;
}

}  // namespace

// "=", "<", ">", "-", "+": joined with the character right after them.
char* operator_symbol(Converter& c, Frame& f, char* p) {
    for (const Operator& op : operators) {
        if (op.first == f.token[0] && op.second == *p) {
            c.emit(f.out, op.text);
            return p + 1;
        }
    }
    c.emit(f.out, f.token);
    return p;
}

// A double quote: the text up to the next one, set in italic text.
char* quoted_text(Converter& c, Frame& f, char* p) {
    std::string copy;
    const size_t n = read_quoted_text(c, p, copy);
    // A lone character stands in the formula itself: in its math form.
    if (n == 1 && *p == '\\') copy = "\\backslash ";
    else if (n == 1 && static_cast<unsigned char>(*p) >= 0x80) copy.clear(), high_byte_form(c, p, true, copy);
    p += n;
    if (*p != '\0') ++p;
    if (n > 1 && copy.empty()) {
        // Only escapes that print nothing (\&): nothing to set.
    } else if (n > 1) {
        c.emit(f.out, "\\ \\it\\hbox{");
        c.emit(f.out, copy);
        c.emit(f.out, "}");
    } else if (n == 1 && (copy == "\\^{}" || copy == "\\~{}")) {
        // A text accent of its own: it stands in a box.
        c.emit(f.out, "\\hbox{" + copy + "}");
    } else if (n == 1) {
        c.emit(f.out, copy);
    }
    return p;
}

// .EN: the equation number, then the closing "$$" (or the end of the row
// of an alignment that the next display goes on); a display that wrote
// nothing after its opening and line end is taken out again.
char* end_equation(Converter& c, Frame& f, char* p) {
    close_brackets_here(c, f);
    c.math_mode = 0;
    c.inline_eqn_open = 0;
    const size_t d = f.display_start;
    f.display_start = std::string::npos;
    const std::string& opening = c.eqn.opening;
    const size_t empty = 3 + opening.size();
    if (d != std::string::npos && d >= f.out.floor() && f.out.size() == d + empty && f.out.compare(d, 2, "$$") == 0 &&
        f.out.compare(d + 2, opening.size(), opening.c_str()) == 0 && f.out.back() == '\n' && !c.eqn.continues) {
        f.out.truncate(d);
        f.eqn_number.clear();
        c.eqn.marked = false;
        // Nor does it leave the line end of .EN: with the one before .EQ
        // it would make an empty line, a paragraph's end.
        const bool line_before = d == f.out.floor() ? f.prev_char == '\n' || d == 0 : f.out[d - 1] == '\n';
        return line_before && *p == '\n' ? p + 1 : p;
    }
    close_display(c, f, p);
    if (!c.eqn.continues) {
        c.emit(f.out, "$$");
        return p;
    }
    // The next row follows: its .EQ line is read next, with no line end
    // between the rows (an empty line would end the alignment's paragraph).
    return skip_line(p);
}

namespace {

// A token with a row in the word table, after the defined names.
char* table_word(Converter& c, Frame& f, char* p, const EqnWord& w) {
    switch (w.kind) {
    case WordKind::Setting:
    case WordKind::Keyword: return w.handler(c, f, p);
    case WordKind::Accent: return accent_word(c, f, p);
    case WordKind::Greek:
    case WordKind::Replacement: c.emit(f.out, w.text); break;
    case WordKind::Symbol:
    case WordKind::MathWord:
        c.emit(f.out, "\\");
        c.emit(f.out, f.token);
        break;
    }
    return p;
}

}  // namespace

// The tests a token read in an equation goes through, in their fixed order:
// delim, the closing delimiter, a troff escape (in its math form), the
// defined names, then the word table; a token in none is written as it stands.
char* math_step(Converter& c, Frame& f, char* p) {
    const std::string& tok = f.token;
    const EqnWord* w = find_eqn_word(tok);
    if (w != nullptr && w->kind == WordKind::Setting) return w->handler(c, f, p);
    if (c.inline_delim_on && tok.size() == 1 && tok[0] == c.eqn.close_delim && !c.inline_delim.empty())
        return close_inline_equation(c, f, p);
    if (tok == "\\") return translate_escape(c, f, p);
    if (c.define_count > 0) {
        std::string rest;
        get_word(p, rest);
        if (char* q = eqn_define_lookup(c, f, p, rest)) return q;
    }
    if (w == nullptr && static_cast<unsigned char>(tok[0]) >= 0x80) {
        std::string form;
        char* at = p - tok.size();
        at += high_byte_form(c, at, true, form);
        c.emit(f.out, form);
        return at;
    }
    if (w == nullptr) {
        // A line that wrote nothing leaves no empty line: in a display TeX
        // would read it as the end of a paragraph.
        if (tok == "\n" && f.out.size() > f.out.floor() && f.out.back() == '\n') return p;
        c.emit(f.out, tok);
        return p;
    }
    return table_word(c, f, p, *w);
}

char* open_inline_equation(Converter& c, Frame& f, char* p) {
    c.math_mode = 1;
    c.eqn.open_lefts = 0;
    c.inline_eqn_open = 1;
    f.display_start = std::string::npos;
    f.inline_start = f.out.size();
    c.emit(f.out, "$");
    return p;
}

std::string close_open_equation(Converter& c) {
    Output out;
    if (c.math_mode == 0) return out.release();
    Frame f(out, false, false);
    if (c.inline_eqn_open != 0) {
        c.diag("in-line equation not closed, closing it at the end of the text\n");
        close_inline_equation(c, f, nullptr);
    } else {
        c.diag(".EQ without .EN, closing the equation at the end of the text\n");
        end_equation(c, f, nullptr);
    }
    c.emit(out, "\n");
    return out.release();
}

namespace {

// An equation number keeps letters, digits, blanks and ( ) . , - ' *, and
// the control space "\\ " a quoted blank is read as: it is written after
// \eqno as it stands, so nothing else may reach TeX.
void keep_number_characters(Converter& c, std::string& number) {
    const auto kept = [](char ch) {
        return is_letter(ch) || is_digit(ch) || ch == ' ' || ch == '\t' ||
               std::string_view("().,-'*").find(ch) != std::string_view::npos;
    };
    std::string out;
    for (size_t i = 0; i < number.size(); ++i)
        if (kept(number[i]) || (number[i] == '\\' && number[i + 1] == ' ')) out += number[i];
    if (out.size() != number.size())
        c.diag("characters other than letters, digits, blanks and ().,-'* dropped from the equation number: %zu\n",
               number.size() - out.size());
    number = std::move(out);
}

}  // namespace

// .EQ: opens a display, or the next row of an alignment. Its arguments are
// the placement C, L or I, and an equation number.
char* eqn_request(Converter& c, Frame& f, char* p) {
    c.math_mode = 1;
    c.inline_eqn_open = 0;
    f.pending_script_over = false;
    const bool row = std::exchange(c.eqn.continues, false);
    c.eqn.open_lefts = 0;
    if (!row) {
        c.eqn.marked = false;  // no alignment goes on into a new display
        f.display_start = f.out.size();
        c.emit(f.out, "$$");
    }
    c.eqn.place = DisplayPlace::centre;
    size_t n = c.get_arg(p, f.eqn_number, 0);
    if (take_placement(c, f.eqn_number)) p += n, n = c.get_arg(p, f.eqn_number, 0);
    if (!f.eqn_number.empty()) p += n;
    // The number may be made of strings and registers (\*[n], \n[n]).
    if (f.eqn_number.find(c.roff.esc) != std::string::npos) {
        roff::Reader in(f.eqn_number, &c.roff, c.roff.esc);
        std::string number;
        for (int ch = in.peek(); ch >= 0 && number.size() < size_t(TOKEN_MAX); in.next(), ch = in.peek())
            number += char(ch);
        f.eqn_number = std::move(number);
    }
    keep_number_characters(c, f.eqn_number);
    // A placement may follow the number too.
    std::string next;
    n = c.get_arg(p, next, 0);
    if (take_placement(c, next)) p += n;
    open_display(c, f, p);
    return p;
}

}  // namespace quorvex
