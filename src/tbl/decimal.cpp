// Numeric entries divided at their alignment point, the columns that are
// set as two LaTeX columns for them, and alphabetic entries.
#include "tbl/decimal.h"

#include "engine/chars.h"
#include "engine/escape_handlers.h"

#include <cstdio>
#include <cstdlib>

namespace quorvex::tbl {

namespace {

// Escapes that change the font or the size: made again after the point.
constexpr std::string_view carried_escapes = "fs";

// Escapes that print nothing: a fraction of these alone is no fraction.
constexpr std::string_view unprinted_escapes = "fsm&%c\"#";

// The length of the escape whose backslash is at `k` of `text`.
size_t escape_length(const std::string& text, size_t k) { return 1 + escape_span(text.c_str() + k + 1); }

// Whether `text` from `k` on prints anything.
bool prints(const std::string& text, size_t k) {
    while (k < text.size()) {
        if (text[k] != '\\') return true;
        if (k + 1 < text.size() && unprinted_escapes.find(text[k + 1]) == std::string_view::npos) return true;
        k += escape_length(text, k);
    }
    return false;
}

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

// Half of a LaTeX length ("1.5in" gives "0.75in"); empty when it has no number.
std::string half_length(const std::string& length) {
    char* unit = nullptr;
    const double value = std::strtod(length.c_str(), &unit);
    if (unit == length.c_str()) return "";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.4g", value / 2);
    return buf + std::string(unit);
}

std::string at_least(const std::string& width, char align, const std::string& text) {
    if (width.empty()) return text;
    return "\\tblminwidth{" + width + "}{" + align + "}{" + text + "}";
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

DecimalColumns decimal_columns(const Table& t, const std::vector<bool>& may_split) {
    DecimalColumns d;
    d.split.assign(t.columns, false);
    for (const Item& it : t.items) {
        if (it.kind != ItemKind::row) continue;
        const std::vector<Entry>& entries = t.formats[it.format].entries;
        for (size_t i = 0; i < t.columns && i < entries.size() && i < it.cells.size(); ++i) {
            const bool alone = i + 1 >= entries.size() || entries[i + 1].key != 's';
            const Cell& cell = it.cells[i];
            if (!may_split[i] || entries[i].key != 'n' || !alone || cell.kind != CellKind::text) continue;
            const NumberSplit s = split_number(cell.text, t.options);
            if (s.found() && prints(cell.text, s.at + s.skip)) d.split[i] = true;
        }
    }
    d.start.assign(t.columns + 1, 0);
    for (size_t i = 0; i < t.columns; ++i) d.start[i + 1] = d.start[i] + (d.split[i] ? 2 : 1);
    return d;
}

std::string split_entry(std::string_view view, NumberSplit at, const std::string& width, const std::string& around,
                        const std::function<std::string(const std::string&)>& translate) {
    const std::string text(view);
    const std::string whole = text.substr(0, at.at);
    const std::string left = translate(whole);
    std::string right = translate(font_changes(whole) + text.substr(at.at + at.skip));
    // A blank after the point would be skipped at the start of the cell.
    if (!right.empty() && right[0] == ' ') right.insert(0, "{}");
    const std::string half = half_length(width);
    const auto set = [&](const std::string& part) { return around.empty() ? part : around + "{" + part + "}"; };
    return set(at_least(half, 'r', left)) + " & " + set(at_least(half, 'l', right));
}

std::string alphabetic_entry(const std::string& content) {
    return content.empty() ? content : "\\hspace*{.5em}" + content;
}

}  // namespace quorvex::tbl
