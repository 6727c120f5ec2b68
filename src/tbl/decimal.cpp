// Numeric entries divided at their alignment point, the columns whose
// numeric and alphabetic entries are set in boxes, and the widths of the
// boxes, measured before the table.
#include "tbl/decimal.h"

#include "engine/chars.h"
#include "engine/escape_handlers.h"
#include "roff/width.h"

#include <algorithm>

namespace quorvex::tbl {

namespace {

// Escapes that change the font or the size: made again after the point.
constexpr std::string_view carried_escapes = "fs";
// Escapes that read the same each time they are translated: a text of
// these alone may be measured (translated once more) before the table.
constexpr std::string_view steady_escapes = "fs([-&e |^0'`%cdu\\";
// The widest parts measured of each kind in a column: the troff widths
// pick them, the measuring decides among them.
constexpr size_t measured_parts = 3;

// The length of the escape whose backslash is at `k` of `text`.
size_t escape_length(const std::string& text, size_t k) { return 1 + escape_span(text.c_str() + k + 1); }

// The font and size changes of `text`, in order.
std::string font_changes(const std::string& text) {
    std::string changes;
    for (size_t k = 0; k < text.size();) {
        if (text[k] != '\\') { ++k; continue; }
        const size_t n = escape_length(text, k);
        if (k + 1 < text.size() && carried_escapes.find(text[k + 1]) != std::string_view::npos)
            changes.append(text, k, n);
        k += n;
    }
    return changes;
}

bool steady(const std::string& text) {
    for (size_t k = 0; k < text.size();) {
        if (text[k] != '\\') { ++k; continue; }
        if (k + 1 < text.size() && steady_escapes.find(text[k + 1]) == std::string_view::npos) return false;
        k += escape_length(text, k);
    }
    return true;
}

const Entry& entry_of(const Table& t, const Item& row, size_t i) { return t.formats[row.format].entries[i]; }

struct Candidate {
    int32_t width;
    std::string text;
    const Entry* entry;
};

// The widest of `parts` to measure, into `out`; false when the widest of
// all cannot be measured.
bool widest(std::vector<Candidate>& parts, size_t column, char part, std::vector<Measure>& out) {
    std::stable_sort(parts.begin(), parts.end(), [](const Candidate& a, const Candidate& b) { return a.width > b.width; });
    if (!parts.empty() && !steady(parts.front().text)) return false;
    size_t taken = 0;
    for (const Candidate& p : parts) {
        if (taken == measured_parts || p.width == 0) break;
        if (!steady(p.text)) continue;
        out.push_back(Measure{column, part, p.text, p.entry});
        ++taken;
    }
    return true;
}

// What column `i` measures for its numbers (key 'n') or alphabetic
// entries ('a'); false when they are not set in boxes.
bool measure_column(const Table& t, size_t i, char key, std::vector<Measure>& out) {
    std::vector<Candidate> lefts, rights;
    for (const Item& it : t.items) {
        if (it.kind != ItemKind::row || !boxable(t, it, i) || entry_of(t, it, i).key != key) continue;
        const std::string& text = it.cells[i].text;
        const Entry* e = &entry_of(t, it, i);
        if (key == 'a') {
            lefts.push_back(Candidate{roff::text_width(text), text, e});
            continue;
        }
        const NumberSplit at = split_number(text, t.options);
        if (!at.found()) continue;
        NumberParts parts = number_parts(text, at);
        lefts.push_back(Candidate{roff::text_width(parts.left), std::move(parts.left), e});
        rights.push_back(Candidate{roff::text_width(parts.right), std::move(parts.right), e});
    }
    if (lefts.empty()) return false;
    std::vector<Measure> measures;
    if (!widest(lefts, i, key == 'a' ? 'a' : 'l', measures) || !widest(rights, i, 'r', measures)) return false;
    out.insert(out.end(), measures.begin(), measures.end());
    return true;
}

}  // namespace

NumberSplit split_number(std::string_view view, const Options& o) {
    const std::string text(view);  // the escape reader wants the text's end marked
    const char point = o.decimal_point;
    size_t dot = std::string::npos, digit = std::string::npos;
    char before = '\0';  // the last character that is not part of an escape
    for (size_t k = 0; k < text.size();) {
        const char ch = text[k];
        if (ch == '\\') {
            if (k + 1 < text.size() && text[k + 1] == '&') return NumberSplit{k, 2};
            k += escape_length(text, k);
            continue;
        }
        if (o.delim != '\0' && ch == o.delim) {
            const size_t close = text.find(o.delim_close, k + 1);
            k = close == std::string::npos ? text.size() : close + 1;
            before = '\0';
            continue;
        }
        if (ch == point && (is_digit(before) || (k + 1 < text.size() && is_digit(text[k + 1])))) dot = k;
        if (is_digit(ch)) digit = k;
        before = ch;
        ++k;
    }
    if (dot != std::string::npos) return NumberSplit{dot, 0};
    if (digit != std::string::npos) return NumberSplit{digit + 1, 0};
    return NumberSplit{};
}

NumberParts number_parts(std::string_view view, NumberSplit at) {
    const std::string text(view);
    NumberParts parts{text.substr(0, at.at), ""};
    parts.right = font_changes(parts.left) + text.substr(at.at + at.skip);
    return parts;
}

bool boxable(const Table& t, const Item& row, size_t i) {
    const std::vector<Entry>& entries = t.formats[row.format].entries;
    if (i >= entries.size() || i >= row.cells.size()) return false;
    const char key = entries[i].key;
    const bool alone = i + 1 >= t.columns || i + 1 >= entries.size() || entries[i + 1].key != 's';
    const bool gathers = i + 1 == t.columns && row.cells.size() > t.columns;
    const Cell& cell = row.cells[i];
    return (key == 'n' || key == 'a') && alone && !gathers && cell.kind == CellKind::text && !cell.text.empty();
}

AlignedColumns aligned_columns(const Table& t, const std::vector<bool>& may_align) {
    AlignedColumns a;
    a.numbers.assign(t.columns, false);
    a.alphabetic.assign(t.columns, false);
    for (size_t i = 0; i < t.columns; ++i) {
        if (!may_align[i]) continue;
        a.numbers[i] = measure_column(t, i, 'n', a.measures);
        a.alphabetic[i] = measure_column(t, i, 'a', a.measures);
    }
    return a;
}

std::string measure_widths(const AlignedColumns& a, const std::function<std::string(const Measure&)>& translate) {
    std::string tex;
    for (size_t i = 0; i < a.numbers.size(); ++i) {
        const std::string k = std::to_string(i + 1);
        if (a.numbers[i]) tex += "\\tblwidthclear{" + k + "l}\\tblwidthclear{" + k + "r}";
        if (a.alphabetic[i]) tex += "\\tblwidthclear{" + k + "a}";
    }
    if (!tex.empty()) tex += "%\n";
    for (const Measure& m : a.measures)
        tex += "\\tblwidest{" + std::to_string(m.column + 1) + m.part + "}{" + translate(m) + "}%\n";
    return tex;
}

std::string number_entry(size_t column, const std::string& left, const std::string& right) {
    return "\\tblnum{" + std::to_string(column + 1) + "}{" + left + "}{" + right + "}";
}

std::string alphabetic_entry(size_t column, bool boxed, const std::string& content) {
    if (!boxed) return "\\hspace*{.5em}" + content;
    return "\\tblalpha{" + std::to_string(column + 1) + "}{" + content + "}";
}

}  // namespace quorvex::tbl
