// The widest word of a cell, estimated: a column set as a paragraph must
// be at least that wide, or the word runs into the next column (tbl widens
// such a column the same way). Words are measured by the table of \w and
// scaled to the fonts LaTeX sets them in.
#include "engine/escape_handlers.h"
#include "roff/width.h"
#include "tbl/table.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace quorvex::tbl {

namespace {

enum class Face : char { roman, bold, mono };

// How much wider than Times Roman the output's roman and bold faces set
// the same word (measured on long words of capitals and lower case); a
// typewriter face sets every character 0.525 em wide.
constexpr double roman_scale = 1.09;
constexpr double bold_scale = 1.28;
constexpr double mono_em = 0.525;
constexpr double space_em = 0.333;

Face face_of(std::string_view font) {
    if (font.empty() || font == "R" || font == "1" || font == "I" || font == "2") return Face::roman;
    if (font[0] == 'C') return Face::mono;
    return font.find('B') != std::string_view::npos || font == "3" || font == "4" ? Face::bold : Face::roman;
}

// The width in ems of `piece` in face `f`.
double piece_width(std::string_view piece, Face f) {
    if (f != Face::mono) return roff::text_width(piece) / 10000.0 * (f == Face::bold ? bold_scale : roman_scale);
    // Every printed character as an "n" (half an em in the table).
    std::string even(piece);
    for (size_t i = 0; i < even.size(); ++i) {
        if (even[i] == '\\') { ++i; continue; }
        if (static_cast<unsigned char>(even[i]) < 0x80 && even[i] > ' ') even[i] = 'n';
    }
    return roff::text_width(even) / 10000.0 * 2 * mono_em;
}

struct Scan {
    Face face = Face::roman;
    Face previous = Face::roman;
    double word = 0;     // the word so far, up to `start`
    double widest = 0;
    double line = 0;     // the words of the output line so far, with their blanks
    double longest = 0;  // the longest output line
    void set(Face f) { previous = face; face = f; }
    void word_ends(bool blank) {
        widest = std::max(widest, word);
        line += word + (blank ? space_em : 0);
        longest = std::max(longest, line);
        word = 0;
    }
    void line_breaks() { line = 0; }
};

// The length of the escape at `t[i]` (a backslash), as the translation
// reads it, and for \f its font name. The text lies in a string, so the
// reading stops at its end.
size_t escape_length(std::string_view t, size_t i, std::string_view* font) {
    if (i + 1 >= t.size()) return t.size() - i;
    const size_t n = std::min(t.size() - i, 1 + escape_span(t.data() + i + 1));
    if (t[i + 1] == 'f' && font != nullptr) {
        const size_t name = i + 2, end = i + n;
        if (name < end && (t[name] == '(' || t[name] == '['))
            *font = t.substr(name + 1, end - name - 1 - (t[name] == '[' ? 1 : 0));
        else
            *font = t.substr(name, end - name);
    }
    return n;
}

// Measures the words of one line of text.
void scan_text(std::string_view t, Scan& s) {
    size_t start = 0;
    auto measure = [&](size_t end) { s.word += piece_width(t.substr(start, end - start), s.face); };
    auto finish = [&](size_t end, bool blank) {
        measure(end);
        s.word_ends(blank);
        start = end;
    };
    for (size_t i = 0; i < t.size();) {
        const char ch = t[i];
        if (ch == ' ' || ch == '\t' || ch == '\n') {
            finish(i, true);
            start = ++i;
        } else if (ch == '-' && s.face != Face::mono) {
            finish(++i, false);  // a line may break after a hyphen
        } else if (ch == '\\') {
            std::string_view font = "-";
            const size_t n = escape_length(t, i, &font);
            if (font != "-") {
                measure(i);
                s.set(font.empty() || font == "P" ? s.previous : face_of(font));
                start = i + n;
            }
            i += n;
        } else {
            ++i;
        }
    }
    finish(t.size(), true);
}

// Macros that set their arguments in a font (bold, or alternating with it).
bool font_macro(std::string_view name) {
    static constexpr std::string_view names[] = {"B", "I", "BI", "IB", "BR", "RB", "IR", "RI", "SB", "SM", "CW"};
    return std::find(std::begin(names), std::end(names), name) != std::end(names);
}

// The arguments of an alternating-font macro, which it sets with no
// blank between them (a quoted argument keeps its blanks).
std::string joined_arguments(std::string_view rest) {
    std::string out;
    bool quoted = false;
    for (size_t i = 0; i < rest.size(); ++i) {
        const char ch = rest[i];
        if (ch == '"' && quoted && i + 1 < rest.size() && rest[i + 1] == '"') {
            out += "\\(dq";
            ++i;
        } else if (ch == '"') {
            quoted = !quoted;
        } else if (ch == '\\' && i + 1 < rest.size()) {
            out.append(rest.substr(i, 2));
            ++i;
        } else if (quoted || (ch != ' ' && ch != '\t')) {
            out += ch;
        }
    }
    return out;
}

// A control line of a text block: .ft changes the font; a font macro's
// arguments are words set in its font; other requests set no words.
void scan_control(std::string_view line, Scan& s) {
    const size_t name_end = std::min(line.size(), line.find_first_of(" \t"));
    const std::string_view name = line.substr(1, name_end - 1);
    std::string_view rest = line.substr(name_end);
    rest.remove_prefix(std::min(rest.size(), rest.find_first_not_of(" \t")));
    if (name == "ft") {
        const std::string_view font = rest.substr(0, rest.find_first_of(" \t"));
        s.set(font.empty() || font == "P" ? s.previous : face_of(font));
        return;
    }
    if (!font_macro(name)) {
        s.line_breaks();
        return;
    }
    std::string words = name.size() == 2 && name != "CW" && name != "SB" && name != "SM" ? joined_arguments(rest) : std::string(rest);
    std::replace(words.begin(), words.end(), '"', ' ');
    Scan inner = s;
    inner.face = name == "CW" ? Face::mono : name.find('B') != std::string_view::npos ? Face::bold : Face::roman;
    scan_text(words, inner);
    s.widest = std::max(s.widest, inner.widest);
    s.line = inner.line;
    s.longest = std::max(s.longest, inner.longest);
}

// The units of the widths the writer gives columns, in ems at least (a
// share of \tblwidth as a share of a narrow line).
struct UnitEms {
    std::string_view unit;
    double ems;
};
static constexpr UnitEms unit_ems[] = {
    {"\\tblwidth", 32}, {"in", 7.2}, {"cm", 2.8}, {"pt", 0.1}, {"pc", 1.2}, {"em", 1}, {"\\baselineskip", 1.2},
};

// Words are estimated; a word wider than this share of a column surely
// fits it only when the column is widened.
constexpr double word_share = 0.85;

}  // namespace

double narrowest_em(const std::string& width) {
    char* end = nullptr;
    const double n = std::strtod(width.c_str(), &end);
    const std::string_view unit(end);
    for (const UnitEms& u : unit_ems)
        if (u.unit == unit) return n * u.ems * word_share;
    return 0;
}

CellWidths cell_widths(std::string_view text, std::string_view font, bool block) {
    Scan s;
    s.face = s.previous = face_of(font);
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        if (block && !line.empty() && (line[0] == '.' || line[0] == '\'')) scan_control(line, s);
        else scan_text(line, s);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    }
    return {s.widest, s.longest};
}

}  // namespace quorvex::tbl
