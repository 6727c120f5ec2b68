// The data of a table: rows of cells split on the separator, T{ ... T}
// text blocks, rule lines, control lines passed to troff, and .T& with its
// new formats.
#include "engine/chars.h"
#include "tbl/table.h"

namespace quorvex::tbl {

namespace {

struct Lines {
    std::string_view s;
    size_t i = 0;
    size_t number = 0;
    bool more() const { return i < s.size(); }
    // The next line, without its line end; lines ending in a backslash
    // go on on the next line.
    std::string next() {
        std::string line;
        while (more()) {
            const size_t end = s.find('\n', i);
            const size_t stop = end == std::string_view::npos ? s.size() : end;
            line.append(s.substr(i, stop - i));
            i = stop == s.size() ? stop : stop + 1;
            ++number;
            if (!continued(line) || block_start(line)) break;
            line.pop_back();
        }
        return line;
    }
    static bool continued(const std::string& line) {
        size_t n = 0;
        while (n < line.size() && line[line.size() - 1 - n] == '\\') ++n;
        return n % 2 == 1;
    }
    static bool block_start(const std::string& line) { return line.size() >= 2 && line.compare(line.size() - 2, 2, "T{") == 0; }
};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

struct SpecialCell {
    std::string_view text;
    CellKind kind;
};
// The cells that stand for something else than their text.
static constexpr SpecialCell special_cells[] = {
    {"_", CellKind::rule},        {"=", CellKind::double_rule}, {"\\_", CellKind::short_rule},
    {"\\=", CellKind::short_double}, {"\\^", CellKind::span_down},
};

Cell make_cell(std::string_view text, bool nospaces) {
    if (nospaces) text = trimmed(text);
    for (const SpecialCell& sc : special_cells)
        if (text == sc.text) return Cell{sc.kind, ""};
    if (text.size() == 3 && text[0] == '\\' && text[1] == 'R') return Cell{CellKind::repeat, std::string(text.substr(2))};
    return Cell{CellKind::text, std::string(text)};
}

// The lines of a text block up to the line that starts with "T}"; returns
// the rest of that line.
std::string read_block(Lines& lines, std::string& block) {
    while (lines.more()) {
        const size_t end = lines.s.find('\n', lines.i);
        const size_t stop = end == std::string_view::npos ? lines.s.size() : end;
        const std::string_view line = lines.s.substr(lines.i, stop - lines.i);
        lines.i = stop == lines.s.size() ? stop : stop + 1;
        ++lines.number;
        if (line.substr(0, 2) == "T}") return std::string(line.substr(2));
        block.append(line);
        block += '\n';
    }
    return "";
}

// A data line split into cells; a cell that is "T{" at the line end takes
// the block, and the row goes on after its "T}".
std::vector<Cell> read_cells(std::string line, Lines& lines, const Options& o) {
    std::vector<Cell> cells;
    size_t at = 0;
    for (;;) {
        const size_t sep = line.find(o.tab, at);
        const std::string_view cell = std::string_view(line).substr(at, sep == std::string::npos ? std::string::npos : sep - at);
        if (sep == std::string::npos && trimmed(cell) == "T{") {
            Cell block{CellKind::block, ""};
            line = read_block(lines, block.text);
            cells.push_back(block);
            if (line.empty() || line[0] != o.tab) return cells;
            at = 1;
            continue;
        }
        cells.push_back(make_cell(cell, o.nospaces));
        if (sep == std::string::npos) return cells;
        at = sep + 1;
    }
}

bool control_line(const std::string& line) {
    return line.size() >= 2 && line[0] == '.' && !is_digit(line[1]);
}

struct Reading {
    Table& t;
    Lines lines;
    size_t section = 0;  // the first format row of the formats in force
    size_t count = 0;    // the data rows read under them
};

// The format row of the next data row; format rows of rules alone are
// rules of their own, between the rows.
size_t next_format(Reading& r) {
    for (;;) {
        const size_t last = r.t.formats.size() - 1;
        const size_t f = std::min(r.section + r.count, last);
        if (f == last || !r.t.formats[f].rules_only()) return f;
        const bool dbl = r.t.formats[f].entries[0].key == '=';
        r.t.items.push_back(Item{dbl ? ItemKind::double_rule : ItemKind::rule, {}, 0, "", r.lines.number});
        ++r.count;
    }
}

// .T&: the formats that follow govern the rows from here on.
void new_formats(Reading& r) {
    const std::string_view rest = r.lines.s.substr(r.lines.i);
    std::vector<FormatRow> rows;
    std::string problem;
    const size_t used = read_format(rest, rows, problem);
    if (used == std::string_view::npos || rows.empty()) {
        if (r.t.problem.empty()) r.t.problem = "a format after .T& has no full stop";
        return;
    }
    const size_t eol = rest.find('\n', used - 1);
    for (size_t k = 0; k < (eol == std::string_view::npos ? rest.size() : eol); ++k) r.lines.number += rest[k] == '\n';
    r.lines.i += eol == std::string_view::npos ? rest.size() : eol + 1;
    ++r.lines.number;
    r.section = r.t.formats.size();
    r.count = 0;
    r.t.formats.insert(r.t.formats.end(), rows.begin(), rows.end());
}

void read_line(Reading& r, std::string line, size_t number) {
    if (line.compare(0, 3, ".T&") == 0) return new_formats(r);
    if (line.compare(0, 3, ".TH") == 0 && (line.size() == 3 || !is_token_char(line[3]))) {
        if (r.t.header) r.t.items.push_back(Item{ItemKind::header_end, {}, 0, "", number});
        return;
    }
    if (control_line(line)) {
        r.t.items.push_back(Item{ItemKind::request, {}, 0, line, number});
        return;
    }
    // An empty line is a row of empty cells, as tbl reads it.
    if (line == "_" || line == "=") {
        r.t.items.push_back(Item{line == "=" ? ItemKind::double_rule : ItemKind::rule, {}, 0, "", number});
        return;
    }
    Item row{ItemKind::row, {}, next_format(r), "", number};
    row.cells = read_cells(std::move(line), r.lines, r.t.options);
    r.t.items.push_back(std::move(row));
    ++r.count;
}

// Whether column `i` of format row `f` takes a data entry: a column the
// entry before it spans over ("s", but never the first) takes none.
bool takes_entry(const FormatRow& f, size_t i) {
    return i == 0 || i >= f.entries.size() || f.entries[i].key != 's';
}

// A row's entries go to the columns that take one, in turn; the columns
// spanned over get empty cells, and the entries left over go past the
// last column, where the writer keeps their text.
void place_entries(Item& row, const FormatRow& f, size_t columns) {
    std::vector<Cell> placed;
    size_t next = 0;
    for (size_t i = 0; i < columns && next < row.cells.size(); ++i)
        placed.push_back(takes_entry(f, i) ? std::move(row.cells[next++]) : Cell{});
    for (; next < row.cells.size(); ++next) placed.push_back(std::move(row.cells[next]));
    row.cells = std::move(placed);
}

}  // namespace

size_t entry_columns(const FormatRow& f, size_t columns) {
    size_t n = 0;
    for (size_t i = 0; i < columns; ++i) n += takes_entry(f, i);
    return n;
}

void place_entries(Table& t) {
    for (Item& it : t.items)
        if (it.kind == ItemKind::row) place_entries(it, t.formats[it.format], t.columns);
}

void read_data(std::string_view body, size_t first_format, Table& t) {
    Reading r{t, Lines{body}, first_format, 0};
    while (r.lines.more()) {
        const size_t number = r.lines.number + 1;
        read_line(r, r.lines.next(), number);
    }
}

}  // namespace quorvex::tbl
