// Math mode: opening and closing display and in-line equations, the order in
// which a token read in an equation is tested, the symbols and quoted text.
#include "eqn/eqn.h"
#include "eqn/steps.h"
#include "engine/text.h"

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
};

bool is_lineup(const std::string& arg) { return arg == "I" || arg == "L"; }

}  // namespace

// Copies quoted text up to the closing quote or the end of the input, each
// brace with a backslash before it; returns the input characters copied. The
// copy is not cut: a long quoted text is kept whole. The other characters
// TeX would take as mark-up are escaped too, so that a quoted "50%" or "a#b"
// stays text instead of commenting out or breaking the equation.
size_t read_quoted_text(const char* in, std::string& copy) {
    copy.clear();
    size_t n = 0;
    for (; in[n] != '\0' && in[n] != '"'; ++n) {
        const char ch = in[n];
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
    return c.inline_eqn_open && !c.inline_delim.empty() ? c.inline_delim[0] : '\0';
}

// delim: the first non-blank character after the keyword becomes the
// in-line delimiter; the rest of its line is dropped.
char* delim_keyword(Converter& c, Frame&, char* p) {
    c.inline_delim_on = 1;
    p += skip_blanks(p);
    if (*p == '\0') {
        c.inline_delim.clear();
        return p;
    }
    c.inline_delim.assign(1, *p);
    return skip_line(p);
}

namespace {

// An equation that wrote nothing would leave "$$", which TeX reads as the
// start of a display: it is closed as an empty formula instead.
char* close_inline_equation(Converter& c, Frame& f, char* p) {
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
    const size_t n = read_quoted_text(p, copy);
    p += n;
    if (*p != '\0') ++p;
    if (n > 1) {
        c.emit(f.out, "\\ \\it\\hbox{");
        c.emit(f.out, copy);
        c.emit(f.out, "}");
    } else if (n == 1) {
        c.emit(f.out, copy);
    }
    return p;
}

// .EN: the equation number, then the closing "$$"; a display that wrote
// nothing after its opening "$$" and line end is taken out again.
char* end_equation(Converter& c, Frame& f, char* p) {
    c.math_mode = 0;
    c.inline_eqn_open = 0;
    if (!f.eqn_number.empty()) {
        c.emit(f.out, "\\eqno ");
        c.emit(f.out, f.eqn_number);
        f.eqn_number.clear();
    }
    const size_t d = f.display_start;
    f.display_start = std::string::npos;
    if (d != std::string::npos && d >= f.start && f.out.size() == d + 3 && f.out.compare(d, 3, "$$\n") == 0)
        f.out.resize(d);
    else
        c.emit(f.out, "$$");
    return p;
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
    if (c.inline_delim_on && tok == c.inline_delim) return close_inline_equation(c, f, p);
    if (tok == "\\") return translate_escape(c, f, p);
    if (c.define_count > 0) {
        std::string rest;
        get_word(p, rest);
        if (char* q = eqn_define_lookup(c, f, p, rest)) return q;
    }
    if (w == nullptr) {
        c.emit(f.out, tok);
        return p;
    }
    return table_word(c, f, p, *w);
}

char* open_inline_equation(Converter& c, Frame& f, char* p) {
    c.math_mode = 1;
    c.inline_eqn_open = 1;
    f.display_start = std::string::npos;
    f.inline_start = f.out.size();
    c.emit(f.out, "$");
    return p;
}

std::string close_open_equation(Converter& c) {
    std::string out;
    if (c.math_mode == 0) return out;
    Frame f(out, false, false);
    if (c.inline_eqn_open != 0) {
        c.diag("in-line equation not closed, closing it at the end of the text\n");
        close_inline_equation(c, f, nullptr);
    } else {
        c.diag(".EQ without .EN, closing the equation at the end of the text\n");
        end_equation(c, f, nullptr);
    }
    c.emit(out, "\n");
    return out;
}

// .EQ: opens a display. Its arguments are an equation number and the lineup
// letters I and L, which are reported and dropped.
char* eqn_request(Converter& c, Frame& f, char* p) {
    c.math_mode = 1;
    c.inline_eqn_open = 0;
    f.pending_script_over = false;
    f.display_start = f.out.size();
    c.emit(f.out, "$$");
    size_t n = c.get_arg(p, f.eqn_number, 0);
    if (is_lineup(f.eqn_number)) {
        c.diag("lineups are ignored\n");
        p += n;
        n = c.get_arg(p, f.eqn_number, 0);
    }
    if (!f.eqn_number.empty()) p += n;
    std::string next;
    n = c.get_arg(p, next, 0);
    if (is_lineup(next)) {
        c.diag("lineups are ignored\n");
        p += n;
    }
    return p;
}

}  // namespace quorvex
