// A text block taller than a page cannot break in a table row, and its
// lines past the foot of the page are lost. In a table that breaks across
// pages, such a block is cut at its line boundaries into parts, each set
// in a row of its own under the first (the other cells of those rows are
// empty, and no rule stands between them), so that the page may break
// between the parts.
#include "tbl/table.h"

#include <algorithm>

namespace quorvex::tbl {

namespace {

// About how many characters of a text block one line of its column holds,
// as the writer estimates a table's height: a block's column is given
// 1 / (columns + 1) of a line of about 90 characters.
size_t line_characters(const Table& t) { return std::max<size_t>(10, 90 / (t.columns + 1)); }

// A block of more lines than this is cut, into parts of about the second.
constexpr size_t tall_lines = 30;
constexpr size_t part_lines = 20;

bool starts_with(std::string_view s, std::string_view word) {
    return s.substr(0, word.size()) == word && (s.size() == word.size() || s[word.size()] == ' ' || s[word.size()] == '\t');
}

// Lines that begin or end no-fill text, whose lines must stay in one part.
bool no_fill_start(std::string_view line) { return starts_with(line, ".nf") || starts_with(line, ".EX"); }
bool no_fill_end(std::string_view line) { return starts_with(line, ".fi") || starts_with(line, ".EE"); }

// The parts of a block's text, cut before a line once a part holds about
// `size` characters, never inside no-fill text, before a line that goes on
// from the one before it or before a line of a request's continuation.
std::vector<std::string> parts_of(std::string_view text, size_t size) {
    std::vector<std::string> parts(1);
    bool no_fill = false;
    bool joined = false;  // the last line ended in \c or a continuation
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol == std::string_view::npos ? text.size() : eol + 1);
        text.remove_prefix(line.size());
        if (parts.back().size() >= size && !no_fill && !joined) parts.emplace_back();
        parts.back().append(line);
        const std::string_view body = line.substr(0, line.find('\n'));
        if (no_fill_start(body)) no_fill = true;
        if (no_fill_end(body)) no_fill = false;
        joined = body.size() >= 1 && body.back() == '\\';
        joined = joined || (body.size() >= 2 && body.substr(body.size() - 2) == "\\c");
    }
    if (parts.size() > 1 && parts.back().find_first_not_of(" \t\n") == std::string::npos) {
        parts[parts.size() - 2] += parts.back();
        parts.pop_back();
    }
    return parts;
}

// The row at `it` as rows of parts: the first keeps its other cells, the
// rest hold the further parts of its tall blocks.
std::vector<Item> split_row(const Item& it, size_t size) {
    std::vector<std::vector<std::string>> cut(it.cells.size());
    size_t rows = 1;
    for (size_t i = 0; i < it.cells.size(); ++i) {
        const Cell& cell = it.cells[i];
        if (cell.kind != CellKind::block || cell.text.size() <= tall_lines * size / part_lines) continue;
        cut[i] = parts_of(cell.text, size);
        rows = std::max(rows, cut[i].size());
    }
    std::vector<Item> out(rows, Item{ItemKind::row, {}, it.format, "", it.line, true});
    out[0].cells = it.cells;
    for (size_t r = 1; r < rows; ++r) out[r].cells.assign(it.cells.size(), Cell{});
    for (size_t i = 0; i < cut.size(); ++i)
        for (size_t r = 0; r < cut[i].size(); ++r) out[r].cells[i] = Cell{CellKind::block, cut[i][r]};
    out.back().continued = it.continued;
    return out;
}

}  // namespace

bool split_tall_blocks(Table& t) {
    const size_t size = part_lines * line_characters(t);
    bool split = false;
    std::vector<Item> items;
    for (const Item& it : t.items) {
        if (it.kind != ItemKind::row) {
            items.push_back(it);
            continue;
        }
        std::vector<Item> rows = split_row(it, size);
        split = split || rows.size() > 1;
        items.insert(items.end(), rows.begin(), rows.end());
    }
    if (split) t.items = std::move(items);
    return split;
}

}  // namespace quorvex::tbl
