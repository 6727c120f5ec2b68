// Backslash escapes and apostrophes at line start.
//
// Every escape is a row of escape_table: the letters after the backslash,
// the form of its argument, and either the LaTeX it writes (in text and in
// math) or a handler.  translate_escape reads the argument as the row's
// form says and hands it to the handler ready; none reads past the end of
// the text.  Outside math mode and in it the same rows apply: a handler
// asks c.math_mode where the two differ.
#include "engine/escape_handlers.h"
#include "ms/ms.h"
#include "engine/fonts.h"
#include "engine/text.h"
#include "engine/escape_out.h"
#include "requests/roff_requests.h"

#include "chars/glyphs.h"

#include <cstdint>
#include <cctype>
#include <cstring>
#include <iterator>

namespace quorvex {

namespace {

// Consumes up to `most` characters at `at`, stopping at the end of the text.
size_t available(const char* at, size_t most) {
    size_t n = 0;
    while (n < most && at[n] != '\0') ++n;
    return n;
}

// The characters up to the line end (or the end of the text) from `at` on.
size_t rest_of_line(const char* at) {
    size_t n = 0;
    while (at[n] != '\0' && at[n] != '\n') ++n;
    return n;
}

size_t same_character(Converter& c, Frame& f, const Escape& e) {
    const char text[3] = {'\\', e.at[0], '\0'};
    c.emit(f.out, text);
    return 1;
}

// A troff comment: the rest of the line behind "%", however long; the line
// end stays.
size_t comment_escape(Converter& c, Frame& f, const Escape& e) {
    const size_t n = std::strcspn(e.at + 1, "\n");
    c.emit(f.out, "%");
    emit_comment_text(c, f.out, std::string_view(e.at + 1, n));
    return 1 + n;
}

// \# and \c drop the rest of the line and its line end: the next line
// goes on where this one stops, without a blank.
size_t drop_line_and_end(Converter&, Frame&, const Escape& e) {
    const size_t n = rest_of_line(e.at);
    return e.at[n] == '\n' ? n + 1 : n;
}

struct Accent {
    char name;
    const char* latex;
};

static constexpr Accent accents[] = {
    {':', "\\\""},
    {',', "\\c"},
    {'C', "\\v"},
};

// The accented character inside the braces; a character TeX reads as
// markup is escaped so the braces stay balanced and nothing is swallowed.
std::string accented_text(char ch) {
    if (ch != '\0' && std::strchr("#$%&_{}", ch) != nullptr) return std::string{'\\', ch};
    if (ch == '^') return "\\^{}";
    if (ch == '\\') return "\\bs ";
    return std::string(1, ch);
}

// The length of a \h'...' motion at the text that a letter follows, or 0.
size_t accent_motion(const char* at) {
    if (at[0] != '\\' || at[1] != 'h' || at[2] == '\0' || at[2] == '\\') return 0;
    const char* close = std::strchr(at + 3, at[2]);
    if (close == nullptr || std::isalpha(static_cast<unsigned char>(close[1])) == 0) return 0;
    return static_cast<size_t>(close + 1 - at);
}

// A string the document or the package defines is interpolated; an
// accent character no string names keeps its accent reading.
size_t string_escape(Converter& c, Frame& f, const Escape& e) {
    if (e.at[1] == '*' && !c.opt.manual_mode && !c.math_mode && !c.roff.strings.defined("*"))
        return footnote_mark(c, f, 2);  // ms's \**
    if (const size_t n = string_interpolation(c, f, e.at)) return n;
    const char* at = e.at;
    const char name = at[1];
    if (name == '(') {
        c.diag("I am not prepared to handle \\*( cases\n");
        return available(at, 4);
    }
    // Cut short by the end of the text: there is nothing to accent.
    if (name == '\0' || at[2] == '\0') return available(at, 3);
    // A motion between the accent and its letter (\*:\h'0.7p'a) only
    // places the mark over the letter: the letter after it is the one.
    const size_t motion = accent_motion(at + 2);
    const char own[2] = {'\\', name};
    std::string_view command(own, 2);
    for (const Accent& a : accents)
        if (a.name == name) command = a.latex;
    // A text accent in an equation stands in a box.
    if (c.math_mode) c.emit(f.out, "\\mbox{");
    c.emit_pieces(f.out, command, "{");
    c.emit(f.out, accented_text(at[2 + motion]));
    c.emit(f.out, c.math_mode ? "}}" : "}");
    return 3 + motion;
}

// The value of the \n or \* escape at `at` (its escape character) and the
// length it spans; 0 where `at` holds no such escape.
size_t interpolation_at(Converter& c, const char* at, std::string& value) {
    if (at[0] != '\\' || (at[1] != 'n' && at[1] != '*')) return 0;
    size_t used = 0;
    const std::optional<std::string> v = c.roff.interpolate(std::string_view(at + 1, rest_of_line(at + 1)), used);
    if (!v) return 0;
    value = *v;
    return 1 + used;
}

// The name of \f\n(xx or \f\*x: troff interpolates the register or
// string where the escape reads its argument. The length taken (the
// escape's letter included) is returned, 0 when the argument is no such
// interpolation.
size_t interpolated_name(Converter& c, const Escape& e, std::string& name) {
    const size_t n = interpolation_at(c, e.at + 1, name);
    return n == 0 ? 0 : 1 + n;
}

// Whether the output ends with a control word and the blank that ends it,
// as a font change leaves it (the caller has seen the blank).
[[gnu::noinline, gnu::cold]] bool ends_in_font_change(const Output& out) {
    size_t i = out.size() - 1;
    while (i > out.floor() && is_letter(out[i - 1])) --i;
    return i < out.size() - 1 && i > out.floor() && out[i - 1] == '\\';
}

// \f: the font letters B and 3 move only a space, tab, line end or form
// feed in front; the other names any blank.
// The font `name` set by a \f escape that took `n` characters: the blank
// the font letters move in front is written first.
size_t set_escape_font(Converter& c, Frame& f, const Escape& e, std::string_view name, size_t n) {
    const char next = e.at[n];
    const bool bold = name.size() == 1 && (name[0] == 'B' || name[0] == '3');
    if (next == ' ' || next == '\t' || next == '\n' || next == '\f' || (!bold && (next == '\v' || next == '\r'))) {
        // After a font change just written ("\rm "), TeX would skip a plain
        // blank as the end of the control word: `\fR\fR is` keeps its space.
        if (f.out.size() > 2 && f.out.back() == ' ' && ends_in_font_change(f.out)) [[unlikely]]
            c.emit(f.out, "{}");
        c.emit(f.out, " ");
        ++n;
    }
    change_font(c, f, name);
    return n;
}

size_t font_escape(Converter& c, Frame& f, const Escape& e) {
    if (c.math_mode) return e.length;
    if (e.at[1] == '\\') {
        std::string interpolated;
        if (const size_t n = interpolated_name(c, e, interpolated)) {
            const size_t used = set_escape_font(c, f, e, interpolated, n);
            // Such a change mostly ends a macro's body, where the line end
            // behind it (an empty argument between) is the blank between
            // two words.
            c.emit(f.out, "{}");
            return used;
        }
    }
    if (e.length == 1) {
        c.diag("I do not understand \\f yet\n");
        return 1;
    }
    return set_escape_font(c, f, e, e.arg, e.length);
}

size_t family_escape(Converter& c, Frame& f, const Escape& e) {
    if (!c.math_mode && e.length > 1) change_family(c, f, e.arg);
    return e.length;
}

size_t size_escape(Converter& c, Frame& f, const Escape& e) {
    char sign = '\0';
    int points = 0;
    if (std::string size; const size_t n = interpolated_name(c, e, size)) {
        if (parse_size(size, sign, points)) change_size(c, f, sign, points);
        return n;
    }
    // \s-\n(xx: the sign, and the size read from the register or string.
    std::string size;
    if (const size_t n = e.at[1] == '+' || e.at[1] == '-' ? interpolation_at(c, e.at + 2, size) : 0) {
        if (parse_size(e.at[1] + size, sign, points)) change_size(c, f, sign, points);
        return 2 + n;
    }
    if (parse_size(e.arg, sign, points)) change_size(c, f, sign, points);
    return e.length;
}

// "\\$" inside a .de body refers to an argument.
size_t backslash_escape(Converter& c, Frame& f, const Escape& e) {
    if (e.at[1] == '$' && c.body != nullptr) {
        c.emit(f.out, "#");
        return 2;
    }
    c.emit(f.out, c.math_mode ? "\\backslash " : "\\bs ");
    return 1;
}

// \E is the escape character itself: what follows is read as an escape.
size_t escape_again(Converter& c, Frame& f, const Escape& e) {
    size_t n = 1;
    while (e.at[n] == 'E') ++n;
    return size_t(translate_escape(c, f, e.at + n) - e.at);
}

// \{ and \} where no conditional takes them: braces in an equation, and
// in text nothing, as troff reads them. A line of nothing but the ends of
// blocks is no line of text: its line end goes with it.
size_t brace_escape(Converter& c, Frame& f, const Escape& e) {
    if (c.math_mode) {
        c.emit(f.out, e.at[0] == '{' ? "\\{" : "\\}");
        return 1;
    }
    if (e.at[0] != '}' || f.prev_char != '\n') return 1;
    size_t n = 1;
    for (;;) {
        while (is_blank(e.at[n])) ++n;
        if (e.at[n] != '\\' || e.at[n + 1] != '}') break;
        n += 2;
    }
    return e.at[n] == '\n' ? n + 1 : 1;
}

// \nx \n(xx \n[name] \n+x \n-x: the register's value, as text.
size_t register_escape(Converter& c, Frame& f, const Escape& e) { return register_interpolation(c, f, e.at); }

// \$1 \$* \$@ \$0 in the body of a macro expanded at its call.
// Outside such a body (read where a body is defined) it writes nothing.
size_t argument_escape(Converter& c, Frame& f, const Escape& e) {
    if (c.roff.frame() == nullptr) return e.length;
    return argument_interpolation(c, f, e.at);
}

enum class Shape : std::uint8_t {
    none,       // the letter alone
    name,       // x, (xy or [name]
    reg,        // an optional + or -, then a name (\n)
    glyph,      // the letter is "(" or "[" and starts the name
    delimited,  // 'text'
    size,       // the forms of \s
    line,       // the rest of the line (\" \! \?)
};

struct EscapeRow {
    const char* chars;      // the characters after the backslash
    Shape shape;            // the form of the argument
    const char* text;       // written in text when there is no handler
    const char* math;       // ... in math mode
    EscapeHandler handler;  // or nullptr
};

// troff's escapes (groff(7)); the letters of no row are printed as they
// stand and reported.
static constexpr EscapeRow escape_table[] = {
    {" \t", Shape::none, nullptr, nullptr, same_character},
    {"\n", Shape::none, "", "", nullptr},  // an escaped line end joins the lines
    {"\"", Shape::line, nullptr, nullptr, comment_escape},
    {"#c", Shape::none, nullptr, nullptr, drop_line_and_end},
    {"!?", Shape::line, "", "", nullptr},
    {"$", Shape::name, nullptr, nullptr, argument_escape},
    {"%&),:az", Shape::none, "", "", nullptr},
    {"'", Shape::none, "\\textasciiacute{}", "\\mbox{\\textasciiacute}", nullptr},
    {"`", Shape::none, "\\textasciigrave{}", "\\mbox{\\textasciigrave}", nullptr},
    {"([", Shape::glyph, nullptr, nullptr, glyph_escape},
    {"*", Shape::name, nullptr, nullptr, string_escape},
    {"-", Shape::none, "{-}", "-", nullptr},  // never joined into a dash
    {".", Shape::none, ".", ".", nullptr},
    {"/", Shape::none, "\\/", "", nullptr},
    {"0", Shape::none, "\\ ", "\\ ", nullptr},
    {"A", Shape::delimited, nullptr, nullptr, name_test},
    {"B", Shape::delimited, nullptr, nullptr, number_test},
    {"C", Shape::delimited, nullptr, nullptr, named_glyph},
    {"D", Shape::delimited, nullptr, nullptr, drawing},
    {"E", Shape::none, nullptr, nullptr, escape_again},
    {"F", Shape::name, nullptr, nullptr, family_escape},
    {"HRSXbwx", Shape::delimited, "", "", nullptr},
    {"L", Shape::delimited, nullptr, nullptr, vertical_rule},
    {"MOVYgk", Shape::name, "", "", nullptr},
    {"N", Shape::delimited, nullptr, nullptr, numbered_glyph},
    {"Z", Shape::delimited, nullptr, nullptr, zero_width},
    {"\\", Shape::none, nullptr, nullptr, backslash_escape},
    {"^", Shape::none, "\\hspace{.0833em}", "\\hspace{.0833em}", nullptr},
    {"_", Shape::none, "\\textunderscore{}", "\\_", nullptr},
    {"du", Shape::none, nullptr, nullptr, half_line},
    {"e", Shape::none, "\\bs ", "\\backslash ", nullptr},
    {"f", Shape::name, nullptr, nullptr, font_escape},
    {"h", Shape::delimited, nullptr, nullptr, horizontal_motion},
    {"l", Shape::delimited, nullptr, nullptr, horizontal_rule},
    {"m", Shape::name, nullptr, nullptr, colour_escape},
    {"n", Shape::reg, nullptr, nullptr, register_escape},
    {"o", Shape::delimited, nullptr, nullptr, overstrike},
    {"pr", Shape::none, "", "", nullptr},
    {"s", Shape::size, nullptr, nullptr, size_escape},
    {"t", Shape::none, " ", "\\ ", nullptr},  // a tab: a blank
    {"v", Shape::delimited, nullptr, nullptr, vertical_motion},
    {"{}", Shape::none, nullptr, nullptr, brace_escape},
    {"|", Shape::none, "\\,", "\\,", nullptr},
    {"~", Shape::none, "~", "\\ ", nullptr},
};

// For each character, one more than the index of the first row of `table`
// whose `chars` field names it; 0 for a character no row names.
struct RowIndex {
    unsigned char v[256];
};
template <typename Row, size_t N>
constexpr RowIndex row_index(const Row (&table)[N], const char* const Row::*chars) {
    RowIndex t{};
    for (size_t r = N; r-- > 0;)
        for (const char* ch = table[r].*chars; *ch != '\0'; ++ch)
            t.v[static_cast<unsigned char>(*ch)] = static_cast<unsigned char>(r + 1);
    return t;
}

constexpr auto escape_index = row_index(escape_table, &EscapeRow::chars);

const EscapeRow* find_escape(char ch) {
    const unsigned char r = escape_index.v[static_cast<unsigned char>(ch)];
    return r == 0 ? nullptr : &escape_table[r - 1];
}

// Reads the argument of the escape at `at` as its row's form says.  One
// dispatch switch over the forms.
Escape read_escape(const EscapeRow& row, char* at, int depth) {
    Escape e{at, {}, 1, true};
    switch (row.shape) {
    case Shape::none: break;
    case Shape::name: e.length += read_escape_name(at + 1, e.arg, e.closed); break;
    case Shape::reg: {
        const size_t sign = at[1] == '+' || at[1] == '-' ? 1 : 0;
        e.length += sign + read_escape_name(at + 1 + sign, e.arg, e.closed);
        break;
    }
    case Shape::glyph: e.length = read_escape_name(at, e.arg, e.closed); break;
    case Shape::delimited: e.length += read_delimited(at + 1, e.arg, e.closed, depth); break;
    case Shape::size: e.length += read_size_argument(at + 1, e.arg); break;
    case Shape::line: e.length += rest_of_line(at + 1); break;
    }
    return e;
}

// An escape of no row: troff drops the backslash and prints the character.
char* unknown_escape(Converter& c, Frame& f, char* p) {
    c.diag("I am not prepared to handle \\%c\n", *p);
    const unsigned char ch = static_cast<unsigned char>(*p);
    if (ch >= 0x80) c.emit(f.out, std::string_view(p, 1));  // a UTF-8 character goes on after it
    else if (ch > ' ' && ch < 0x7F) {
        std::string text, math;
        code_point_glyph(ch, text, math);
        emit_glyph_form(c, f, c.math_mode ? math : text);
    }
    return p + 1;
}

}  // namespace

constexpr int MAX_ESCAPE_NESTING = 32;

size_t escape_span(const char* at, int depth) {
    if (*at == '\0') return 0;
    const EscapeRow* row = find_escape(*at);
    if (row == nullptr || depth > MAX_ESCAPE_NESTING) return 1;
    if (row->handler == drop_line_and_end && *at == '#') {
        const size_t n = rest_of_line(at);
        return at[n] == '\n' ? n + 1 : n;
    }
    if (row->handler == escape_again) return 1 + escape_span(at + 1, depth + 1);
    return read_escape(*row, const_cast<char*>(at), depth + 1).length;
}

void emit_glyph_form(Converter& c, Frame& f, std::string_view form) {
    c.emit(f.out, form);
    if (const std::string_view end = glyph_form_end(form, c.math_mode != 0); !end.empty()) c.emit(f.out, end);
}

char* apostrophe_rule(Converter& c, Frame& f, char* p) {
    if (p[0] == '\'' && p[1] == '\'') {
        // The rest of the line is translated behind the comment sign.
        c.emit(f.out, "%");
        return p + 2;
    }
    if (p[0] == '\'') {
        c.emit(f.out, "''");
        return p + 1;
    }
    c.emit(f.out, "'");
    return p;
}

char* translate_escape(Converter& c, Frame& f, char* p) {
    if (*p == '\0') return p;
    const EscapeRow* row = find_escape(*p);
    if (row == nullptr) return unknown_escape(c, f, p);
    const Escape e = read_escape(*row, p, 0);
    if (row->handler != nullptr) return p + row->handler(c, f, e);
    c.emit(f.out, c.math_mode ? row->math : row->text);
    return p + e.length;
}

}  // namespace quorvex
