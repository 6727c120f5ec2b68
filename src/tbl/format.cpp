// The format of a table: rows of key letters, each followed by its
// modifiers, the rows separated by line ends or commas, the last ending in
// a full stop. Every character is read as tbl reads it; only the keys make
// columns.
#include "engine/chars.h"
#include "tbl/table.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace quorvex::tbl {

namespace {

// The key letters and what each is read as.
struct KeyLetter {
    char letter;
    char key;
};
static constexpr KeyLetter key_letters[] = {
    {'l', 'l'}, {'c', 'c'}, {'r', 'r'}, {'n', 'n'}, {'a', 'a'}, {'s', 's'},
    {'^', '^'}, {'_', '_'}, {'-', '_'}, {'=', '='},
};

char key_of(char ch) {
    const char low = char(std::tolower(static_cast<unsigned char>(ch)));
    for (const KeyLetter& k : key_letters)
        if (k.letter == low) return k.key;
    return '\0';
}

struct Reader {
    std::string_view s;
    size_t i = 0;
    bool more() const { return i < s.size(); }
    char peek() const { return more() ? s[i] : '\0'; }
};

// A name after f or m: "(long name)", or one or two characters (the second
// only when it is an upper-case letter or a digit, as in CW or C1).
std::string read_name(Reader& r) {
    while (r.more() && is_blank(r.peek())) ++r.i;
    if (r.peek() == '(') {
        const size_t close = r.s.find(')', r.i);
        const size_t end = close == std::string_view::npos ? r.s.size() : close;
        std::string name(r.s.substr(r.i + 1, end - r.i - 1));
        r.i = end == r.s.size() ? end : end + 1;
        return name;
    }
    std::string name;
    if (r.more() && std::isalnum(static_cast<unsigned char>(r.peek()))) name += r.s[r.i++];
    const char second = r.peek();
    if (!name.empty() && (std::isupper(static_cast<unsigned char>(second)) || is_digit(second)) &&
        key_of(second) == '\0')
        name += r.s[r.i++];
    return name;
}

// A signed number after p or v (sizes and spacings, which are not kept).
void skip_number(Reader& r) {
    if (r.peek() == '+' || r.peek() == '-') ++r.i;
    // A full stop is a decimal point only before a digit; else it ends the format.
    while (is_digit(r.peek()) || (r.peek() == '.' && r.i + 1 < r.s.size() && is_digit(r.s[r.i + 1]))) ++r.i;
}

// w(...) or w followed by a bare number of ens.
void read_width(Reader& r, Entry& e) {
    if (r.peek() == '(') {
        const size_t close = r.s.find(')', r.i);
        const size_t end = close == std::string_view::npos ? r.s.size() : close;
        e.width = latex_length(r.s.substr(r.i + 1, end - r.i - 1));
        r.i = end == r.s.size() ? end : end + 1;
        return;
    }
    const size_t start = r.i;
    while (is_digit(r.peek())) ++r.i;
    e.width = latex_length(r.s.substr(start, r.i - start));
}

// One modifier of `e`; false when the character is none.
bool read_modifier(Reader& r, Entry& e) {
    const char ch = char(std::tolower(static_cast<unsigned char>(r.peek())));
    if (is_digit(ch)) {  // the column separation, in ens
        while (is_digit(r.peek())) ++r.i;
        return true;
    }
    ++r.i;
    switch (ch) {
    case 'b': e.font.assign(1, 'B'); return true;
    case 'i': e.font.assign(1, 'I'); return true;
    case 'f': e.font = read_name(r); return true;
    case 'm': read_name(r); return true;
    case 'p': case 'v': skip_number(r); return true;
    case 'w': read_width(r, e); e.expand = false; return true;
    case 'x': e.expand = true; e.width.clear(); return true;
    case 't': e.top = true; return true;
    case 'd': e.bottom = true; return true;
    case 'e': case 'z': case 'u': return true;
    default: --r.i; return false;
    }
}

int read_bars(Reader& r) {
    int bars = 0;
    while (r.more() && (r.peek() == '|' || is_blank(r.peek()))) bars += r.s[r.i++] == '|';
    return bars;
}

struct LengthUnit {
    char letter;
    std::string_view latex;
    double factor;
};
// Troff's units as LaTeX's; a bare number counts ens here.
static constexpr LengthUnit length_units[] = {
    {'i', "in", 1.0}, {'c', "cm", 1.0}, {'p', "pt", 1.0}, {'P', "pc", 1.0},
    {'m', "em", 1.0}, {'n', "em", 0.5}, {'v', "\\baselineskip", 1.0}, {'\0', "em", 0.5},
};

}  // namespace

std::string latex_length(std::string_view troff) {
    size_t i = 0;
    while (i < troff.size() && (is_digit(troff[i]) || troff[i] == '.')) ++i;
    if (i == 0 || i > 12) return "";
    const char unit = i < troff.size() ? troff[i] : '\0';
    if (i + (unit != '\0') != troff.size()) return "";
    for (const LengthUnit& u : length_units) {
        if (u.letter != unit) continue;
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.4g%.*s", std::atof(std::string(troff.substr(0, i)).c_str()) * u.factor,
                      int(u.latex.size()), u.latex.data());
        return buf;
    }
    return "";
}

bool FormatRow::rules_only() const {
    for (const Entry& e : entries)
        if (e.key != '_' && e.key != '=') return false;
    return !entries.empty();
}

size_t read_format(std::string_view text, std::vector<FormatRow>& rows, std::string& problem) {
    Reader r{text};
    FormatRow row;
    int bars = 0;
    auto end_row = [&] {
        if (!row.entries.empty()) {
            row.bars_after = bars;
            rows.push_back(row);
        }
        row = FormatRow();
        bars = 0;
    };
    while (r.more()) {
        const char ch = r.peek();
        if (ch == '.' || ch == ',' || ch == '\n') {
            ++r.i;
            end_row();
            if (ch == '.') return r.i;
            continue;
        }
        if (is_blank(ch) || ch == '|') { bars += read_bars(r); continue; }
        const char key = key_of(ch);
        if (key == '\0') {
            if (problem.empty()) problem = std::string("the format has '") + ch + "', which is no key letter";
            ++r.i;
            continue;
        }
        ++r.i;
        Entry e;
        e.key = key;
        e.bars_before = bars;
        bars = 0;
        // Modifiers follow the key, blanks may stand between them.
        for (;;) {
            while (r.more() && is_blank(r.peek())) ++r.i;
            if (!r.more() || !read_modifier(r, e)) break;
        }
        row.entries.push_back(e);
    }
    return std::string_view::npos;
}

}  // namespace quorvex::tbl
