// Escapes that move, draw, overstrike or test: \h \l \L \u \d \o \Z \A \B
// \D.  troff's motions become LaTeX space or rules where a LaTeX author
// would write them, and nothing where the page has no counterpart; no
// argument is ever printed.
#include "engine/escape_handlers.h"

#include "chars/glyphs.h"
#include "roff/roff.h"

#include <cstdlib>
#include <vector>

namespace quorvex {

namespace {

// troff's basic units: the em of its base size and the line length of a
// page, against which a motion is judged.
constexpr double UNITS_PER_EM = 10000.0;
constexpr int32_t LINE_LENGTH = 468000;  // 6.5i
constexpr int32_t PAGE_LENGTH = 792000;  // 11i
// A numeric expression of a motion, \w'...' in it an estimate of that
// text's width; false for any other escape (a register the converter does
// not know) or an expression troff would not read.
bool motion_value(std::string_view arg, char scale, int32_t& value) {
    if (arg.empty() || arg[0] == '|') return false;  // an absolute position
    const roff::Num n = roff::eval_num(arg, scale);
    if (!n.ok || n.used != arg.size()) return false;
    value = n.value;
    return true;
}

// The length of a rule (\l, \L): the expression, without the character the
// rule is drawn with.
bool rule_length(std::string_view arg, char scale, int32_t& value) {
    const roff::Num n = roff::eval_num(arg, scale);
    if (!n.ok) return false;
    value = n.value;
    return true;
}

std::string em(double units) { return format("%.4gem", units / UNITS_PER_EM); }

}  // namespace

// \h'N': a space of that width where it is forward and within a line.
size_t horizontal_motion(Converter& c, Frame& f, const Escape& e) {
    int32_t units = 0;
    if (e.closed && motion_value(e.arg, 'm', units) && units > 0 && units <= LINE_LENGTH)
        c.emit(f.out, "\\hspace{" + em(units) + "}");
    return e.length;
}

// \l'Nc': a rule on the baseline of that length.
size_t horizontal_rule(Converter& c, Frame& f, const Escape& e) {
    int32_t units = 0;
    if (e.closed && rule_length(e.arg, 'm', units) && units > 0 && units <= LINE_LENGTH)
        c.emit(f.out, "\\rule{" + em(units) + "}{0.4pt}");
    return e.length;
}

// \L'Nc': a vertical rule, down from the baseline, or up for a negative length.
size_t vertical_rule(Converter& c, Frame& f, const Escape& e) {
    int32_t units = 0;
    if (!e.closed || !rule_length(e.arg, 'v', units) || units == 0 || std::abs(units) > PAGE_LENGTH)
        return e.length;
    const std::string length = em(std::abs(units));
    c.emit(f.out, units > 0 ? "\\rule[-" + length + "]{0.4pt}{" + length + "}" : "\\rule{0.4pt}{" + length + "}");
    return e.length;
}

// \u ... \d and \d ... \u: the text between raised as a superscript or
// lowered as a subscript.  The counterpart is looked for a short way on in
// the line, through two levels at most (a script is a few characters); a
// half-line motion without one, or in an equation (where eqn places
// scripts), is dropped.
constexpr size_t SCRIPT_MAX = 100;
constexpr int SCRIPT_LEVELS = 2;

size_t half_line(Converter& c, Frame& f, const Escape& e) {
    if (c.math_mode) return 1;
    const char self = e.at[0], other = self == 'u' ? 'd' : 'u';
    int depth = 1;
    for (size_t i = 1; i < SCRIPT_MAX && e.at[i] != '\0' && e.at[i] != '\n';) {
        if (e.at[i] != '\\') {
            ++i;
            continue;
        }
        const char letter = e.at[i + 1];
        if (letter == self && ++depth > SCRIPT_LEVELS) return 1;
        if (letter == other && --depth == 0) {
            std::string inner;
            c.translate_text(std::string_view(e.at + 1, i - 1), inner, true, true);
            c.emit(f.out, self == 'u' ? "\\textsuperscript{" : "\\textsubscript{");
            c.emit(f.out, inner);
            c.emit(f.out, "}");
            return i + 2;
        }
        i += 1 + escape_span(e.at + i + 1);
    }
    return 1;
}

// \v'N' text \v'-N': the text raised (N negative) or lowered by N, where
// the return comes a short way on in the line; a motion without one, or
// in an equation, moves nothing.
constexpr size_t MOTION_MAX = 200;

// Where the \v that takes the motion of `units` back starts (its
// backslash), and its length: 0 where the next \v on the line is another.
size_t return_motion(const Escape& e, int32_t units, size_t& length) {
    for (size_t i = e.length; i < MOTION_MAX && e.at[i] != '\0' && e.at[i] != '\n';) {
        if (e.at[i] != '\\') {
            ++i;
            continue;
        }
        if (e.at[i + 1] != 'v') {
            i += 1 + escape_span(e.at + i + 1);
            continue;
        }
        std::string_view arg;
        bool closed = false;
        length = 2 + read_delimited(e.at + i + 2, arg, closed, 1);
        int32_t back = 0;
        return closed && motion_value(arg, 'v', back) && back == -units ? i : 0;
    }
    return 0;
}

size_t vertical_motion(Converter& c, Frame& f, const Escape& e) {
    int32_t units = 0;
    if (c.math_mode || !e.closed || !motion_value(e.arg, 'v', units) || units == 0) return e.length;
    size_t length = 0;
    const size_t back = return_motion(e, units, length);
    if (back == 0) return e.length;
    std::string inner;
    c.translate_text(std::string_view(e.at + e.length, back - e.length), inner, true, true);
    if (!inner.empty()) c.emit(f.out, "\\raisebox{" + em(-double(units)) + "}{" + inner + "}");
    return back + length;
}

// \o'abc': a letter with accents is the accented letter; other
// overstrikes print their characters one after the other.
size_t overstrike(Converter& c, Frame& f, const Escape& e) {
    if (!e.closed || e.arg.empty()) return e.length;
    std::vector<std::string_view> parts;
    for (size_t i = 0; i < e.arg.size();) {
        size_t n = 1;
        if (e.arg[i] == '\\') n += escape_span(e.arg.data() + i + 1);
        else while (i + n < e.arg.size() && (static_cast<unsigned char>(e.arg[i + n]) & 0xC0) == 0x80) ++n;
        parts.push_back(e.arg.substr(i, n));
        i += n;
    }
    std::string text, math;
    if (parts.size() > 1 && accented_glyph(parts, text, math)) {
        emit_glyph_form(c, f, c.math_mode ? math : text);
        return e.length;
    }
    std::string out;
    c.translate_text(e.arg, out, true, true);
    c.emit(f.out, out);
    return e.length;
}

// \Z'text': the text, printed; LaTeX goes on after it.
size_t zero_width(Converter& c, Frame& f, const Escape& e) {
    if (e.arg.empty()) return e.length;
    std::string out;
    c.translate_text(e.arg, out, true, true);
    c.emit(f.out, out);
    return e.length;
}

// \A'name': 1 where troff takes the text as a name, else 0.
size_t name_test(Converter& c, Frame& f, const Escape& e) {
    bool ok = e.closed && !e.arg.empty();
    for (const char ch : e.arg)
        if (static_cast<unsigned char>(ch) <= ' ' || ch == '\\') ok = false;
    c.emit(f.out, ok ? "1" : "0");
    return e.length;
}

// \B'expr': 1 where the text is a numeric expression, else 0.
size_t number_test(Converter& c, Frame& f, const Escape& e) {
    const roff::Num n = roff::eval_num(e.arg, 'u');
    c.emit(f.out, e.closed && n.ok && n.used == e.arg.size() ? "1" : "0");
    return e.length;
}

size_t drawing(Converter& c, Frame&, const Escape& e) {
    c.diag("I am not prepared to handle \\D drawings\n");
    return e.length;
}

}  // namespace quorvex
