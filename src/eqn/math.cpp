// Math mode: opening and closing display and in-line equations, the order in
// which a token read in an equation is tested, the symbols, quoted text and
// the eqn word tables.
#include "eqn/eqn.h"
#include "eqn/steps.h"

#include <cstdint>
#include <cstring>

namespace quorvex {

namespace {

// Words written as a backslash followed by the word.
constexpr std::string_view math_words[] = {
    "alpha", "approx", "beta", "cdot", "chi", "cos", "cosh", "cot", "coth", "delta",
    "epsilon", "eta", "exp", "gamma", "int", "kappa", "lambda", "lim", "log", "matrix",
    "mu", "nu", "omega", "partial", "phi", "pi", "prime", "prod", "psi", "rho",
    "sigma", "sin", "sinh", "sqrt", "sum", "tan", "tanh", "tau", "theta", "times",
    "xi", "zeta",
};

// Capital Greek letters, written as TeX names (\Gamma for GAMMA).
constexpr std::string_view greek_capitals[] = {
    "ALPHA", "BETA", "CHI", "DELTA", "EPSILON", "ETA", "GAMMA", "KAPPA", "LAMDA", "MU", "NU",
    "OMEGA", "PHI", "PI", "PSI", "RHO", "SIGMA", "TAU", "THETA", "XI", "ZETA",
};

struct Replacement {
    std::string_view word;
    std::string_view text;
};

// Words replaced by a fixed text (an empty text: the word vanishes).
constexpr Replacement eqn_replacements[] = {
    {"~", "\\ "},          {"^", "\\,"},         {"above", "\\cr"},   {"ccol", "\\matrix"},
    {"cpile", "\\matrix"}, {"fat", ""},          {"grad", "\\nabla"}, {"half", "{1\\over 2}"},
    {"inf", "\\infty"},    {"inter", "\\cap"},   {"lcol", "\\matrix"}, {"lineup", ""},
    {"lpile", "\\matrix"}, {"mark", ""},         {"nothing", ""},     {"pile", "\\matrix"},
    {"rcol", "\\matrix"},  {"rpile", "\\matrix"}, {"union", "\\cup"},
};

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

using Handler = char* (*)(Converter&, Frame&, char*);

struct Keyword {
    std::string_view word;
    Handler handler;
};

// The keywords of the equation step, in the order they are tested.
constexpr Keyword keywords[] = {
    {"bold", font_word},     {"roman", font_word},   {"italic", font_word},
    {"define", eqn_define},  {"gsize", global_word}, {"gfont", global_word},
    {"left", bracket_word},  {"right", bracket_word}, {"over", over_word},
    {"size", size_word},     {"sup", script_word},   {"to", script_word},
    {"sub", script_word},    {"from", script_word},  {"up", move_word},
    {"down", move_word},     {"fwd", move_word},     {"back", move_word},
};

template <typename Table, typename Key>
int find_in(const Table& table, std::string_view word, Key key) {
    int i = 0;
    for (const auto& entry : table) {
        if (key(entry) == word) return i;
        ++i;
    }
    return -1;
}

std::string_view self(std::string_view w) { return w; }

bool is_one_of(const std::string& token, const char* set) {
    return token.size() == 1 && std::strchr(set, token[0]) != nullptr;
}

bool is_lineup(const std::string& arg) { return arg == "I" || arg == "L"; }

// For each first character, the lengths (bit n for n characters, bit 31 for
// 31 or more) of the words the step looks up: the keywords, the word tables
// and ".EN" (the accent words are looked up where they live).
constexpr auto word_lengths = [] {
    struct T { uint32_t v[256]; } t{};
    auto add = [&t](std::string_view w) {
        t.v[static_cast<unsigned char>(w[0])] |= 1u << (w.size() < 31 ? w.size() : 31);
    };
    for (const std::string_view w : math_words) add(w);
    for (const std::string_view w : greek_capitals) add(w);
    for (const Replacement& r : eqn_replacements) add(r.word);
    for (const Keyword& k : keywords) add(k.word);
    add("delim");
    add(".EN");
    return t;
}();

// Whether no test of the step but the last can take the token, which is then
// written as it stands: it is no symbol, no keyword and in no word table.
bool plain_math_token(const std::string& tok) {
    if (tok.size() == 1 && std::strchr("#&%_=<>-+\"", tok[0]) != nullptr) return false;
    const uint32_t bit = 1u << (tok.size() < 31 ? tok.size() : 31);
    if (word_lengths.v[static_cast<unsigned char>(tok[0])] & bit) return false;
    return tok.size() == 1 || find_accent(tok) < 0;
}

}  // namespace

bool is_math_word(std::string_view token) { return find_in(math_words, token, self) >= 0; }

bool is_greek_capital(std::string_view token) { return find_in(greek_capitals, token, self) >= 0; }

void greek_capital_name(std::string_view token, std::string& out) {
    out.assign(1, '\\');
    out.append(token.substr(0, 1));
    for (const char ch : token.substr(1)) out += (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
}

int find_replacement(std::string_view token, std::string& out) {
    const int i = find_in(eqn_replacements, token, [](const Replacement& r) { return r.word; });
    if (i >= 0) out = eqn_replacements[i].text;
    return i;
}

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

namespace {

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

// The word tables, in their order (Greek capitals, accents, replacement
// words, math words), then the token as it stands.
char* table_word(Converter& c, Frame& f, char* p) {
    std::string text;
    if (is_greek_capital(f.token)) {
        greek_capital_name(f.token, text);
        c.emit(f.out, text);
    } else if (find_accent(f.token) >= 0) {
        return accent_word(c, f, p);
    } else if (find_replacement(f.token, text) >= 0) {
        c.emit(f.out, text);
    } else if (is_math_word(f.token)) {
        c.emit(f.out, "\\");
        c.emit(f.out, f.token);
    } else {
        c.emit(f.out, f.token);
    }
    return p;
}

}  // namespace

// The tests a token read in an equation goes through, in their fixed order
// (one dispatch chain).
char* math_step(Converter& c, Frame& f, char* p) {
    const std::string& tok = f.token;
    if (tok == "delim") return delim_keyword(c, f, p);
    if (c.inline_delim_on && tok == c.inline_delim) return close_inline_equation(c, f, p);
    if (c.define_count > 0) {
        std::string rest;
        get_word(p, rest);
        if (char* q = eqn_define_lookup(c, f, p, rest)) return q;
    }
    if (plain_math_token(tok)) {
        c.emit(f.out, tok);
        return p;
    }
    if (is_one_of(tok, "#&%_")) {
        c.emit(f.out, "\\");
        c.emit(f.out, tok);
        return p;
    }
    if (is_one_of(tok, "=<>-+")) return operator_symbol(c, f, p);
    if (tok == "\"") return quoted_text(c, f, p);
    if (tok == ".EN") return end_equation(c, f, p);
    const int k = find_in(keywords, tok, [](const Keyword& kw) { return kw.word; });
    if (k >= 0) return keywords[k].handler(c, f, p);
    return table_word(c, f, p);
}

char* open_inline_equation(Converter& c, Frame& f, char* p) {
    c.math_mode = 1;
    c.inline_eqn_open = 1;
    f.display_start = std::string::npos;
    f.inline_start = f.out.size();
    c.emit(f.out, "$");
    return p;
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
