// A table as LaTeX: tabular (tabularx with x columns, tabular* with the
// expand option) or, for a table with a header or longer than a page,
// longtable; \multicolumn for spans to the right, \tblvspan for spans
// down, \hline and \cline for rules, "|" in the column spec for vertical
// rules; numbers and alphabetic entries in boxes measured before the table
// (tbl/decimal.h). Every cell's text is translated as running text, a text
// block's with its requests.
#include "engine/converter.h"
#include "engine/escape_out.h"
#include "engine/lists.h"
#include "tbl/decimal.h"
#include "tbl/table.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace quorvex::tbl {

namespace {

// Tables of more lines than this (about a page) are set as longtable,
// which breaks across pages.
constexpr size_t long_table_lines = 40;

struct Column {
    char key = 'l';
    bool block = false;   // holds a text block: a paragraph column
    bool expand = false;  // x
    std::string width;    // w(): the minimum width
    size_t longest = 0;   // the characters of its longest cell of text
};

// A table whose columns of text add up to more characters than a line
// holds (about this many) has its widest column set as a paragraph column
// in the rest of the line, so that its text wraps instead of running off
// the page.
constexpr size_t line_characters = 95;

struct Writer {
    Converter& c;
    Output& out;
    const Table& t;
    std::vector<Column> cols;
    std::vector<int> bars;  // at each of the columns + 1 boundaries
    std::string env = "tabular";
    bool long_table = false;
    bool row_open = false;
    bool foot_written = false;
    std::vector<size_t> next_row;  // for each item, the index of the next row after it
    std::vector<bool> width_written;
    AlignedColumns aligned;  // the columns whose n and a entries are set in boxes
};

const Entry& entry(const Table& t, const Item& row, size_t i) {
    static const Entry left;
    const FormatRow& f = t.formats[row.format];
    return i < f.entries.size() ? f.entries[i] : left;
}

const Cell& cell_at(const Item& row, size_t i) {
    static const Cell empty;
    return i < row.cells.size() ? row.cells[i] : empty;
}

bool counts_for_key(char key) { return key != 's' && key != '^' && key != '_' && key != '='; }

// The column's key is the one most of its rows have; the others are set
// in a \multicolumn of their own.
void choose_columns(Writer& w) {
    const Table& t = w.t;
    w.cols.assign(t.columns, Column());
    std::vector<std::string> keys(t.columns);
    for (const Item& it : t.items) {
        if (it.kind != ItemKind::row) continue;
        for (size_t i = 0; i < t.columns; ++i) {
            const Entry& e = entry(t, it, i);
            if (counts_for_key(e.key)) keys[i] += e.key;
            const bool alone = i + 1 >= t.columns || entry(t, it, i + 1).key != 's';
            if (cell_at(it, i).kind == CellKind::block && alone) w.cols[i].block = true;
            if (cell_at(it, i).kind == CellKind::text && alone && e.key != 's')
                w.cols[i].longest = std::max(w.cols[i].longest, cell_at(it, i).text.size());
        }
    }
    for (const FormatRow& f : t.formats)
        for (size_t i = 0; i < f.entries.size(); ++i) {
            if (f.entries[i].expand) w.cols[i].expand = true;
            if (!f.entries[i].width.empty()) w.cols[i].width = f.entries[i].width;
        }
    for (size_t i = 0; i < t.columns; ++i) {
        size_t best = 0;
        for (char k : std::string_view("lcrna")) {
            const size_t n = size_t(std::count(keys[i].begin(), keys[i].end(), k));
            if (n > best) { best = n; w.cols[i].key = k; }
        }
        if (keys[i].empty() && !t.formats.empty() && i < t.formats.back().entries.size())
            w.cols[i].key = counts_for_key(t.formats.back().entries[i].key) ? t.formats.back().entries[i].key : 'l';
    }
}

void wrap_widest(Writer& w) {
    size_t total = 0;
    Column* widest = nullptr;
    for (Column& col : w.cols) {
        if (col.expand) return;
        total += col.longest + 3;
        if (!col.block && (widest == nullptr || col.longest > widest->longest)) widest = &col;
    }
    if (total <= line_characters || widest == nullptr || widest->longest < 30) return;
    const size_t others = total - widest->longest;
    const double share = others >= line_characters * 3 / 4 ? 0.25 : double(line_characters - others) / double(line_characters);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f\\tblwidth", share);
    widest->block = true;
    widest->width = buf;
}

// A tabular whose columns of text add up to more than this many
// characters may be wider than the line: it is set in tblfit, which scales
// it down to the line where it is.
constexpr size_t fit_characters = line_characters * 2 / 3;

bool may_be_wide(const Writer& w) {
    if (w.env != "tabular") return false;
    size_t total = 0;
    for (const Column& col : w.cols) total += col.block ? 0 : col.longest + 3;
    return total > fit_characters;
}

void choose_bars(Writer& w) {
    const Table& t = w.t;
    w.bars.assign(t.columns + 1, 0);
    for (const FormatRow& f : t.formats) {
        for (size_t i = 0; i < f.entries.size(); ++i) w.bars[i] = std::max(w.bars[i], f.entries[i].bars_before);
        w.bars[f.entries.size()] = std::max(w.bars[f.entries.size()], f.bars_after);
    }
    const int edge = t.options.doublebox ? 2 : t.options.box || t.options.allbox ? 1 : 0;
    w.bars[0] = std::max(w.bars[0], edge);
    w.bars[t.columns] = std::max(w.bars[t.columns], edge);
    if (t.options.allbox)
        for (int& b : w.bars) b = std::max(b, 1);
}

// About how many lines the table takes: a row one line, or as many as its
// longest text block fills in a column of 1 / (columns + 1) of a line of
// about 90 characters.
size_t estimated_lines(const Table& t) {
    const size_t per_line = std::max<size_t>(10, 90 / (t.columns + 1));
    size_t lines = 0;
    for (const Item& it : t.items) {
        if (it.kind != ItemKind::row) continue;
        size_t height = 1;
        for (const Cell& cell : it.cells)
            if (cell.kind == CellKind::block) height = std::max(height, cell.text.size() / per_line + 1);
        lines += height;
    }
    return lines;
}

void choose_environment(Writer& w) {
    const bool any_expand = std::any_of(w.cols.begin(), w.cols.end(), [](const Column& c) { return c.expand; });
    w.long_table = w.t.header || estimated_lines(w.t) > long_table_lines;
    if (w.long_table) w.env = "tbllongtable";
    else if (any_expand) w.env = "tabularx";
    else if (w.t.options.expand) w.env = "tabular*";
}

// The width of a paragraph cell over `span` columns: w() if given, else
// the share tbl gives a text block, span / (columns + 1) of the line.
std::string block_width(const Writer& w, size_t first, size_t span) {
    if (span == 1 && !w.cols[first].width.empty()) return w.cols[first].width;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.3f\\tblwidth", double(span) / double(w.t.columns + 1));
    return buf;
}

std::string bar_text(int n) { return std::string(size_t(n), '|'); }

// The column letter of `key`, as a paragraph column of `width` when the
// column holds text blocks (set ragged, as narrow columns are best set).
std::string letter(char key, const std::string& width, bool x) {
    const std::string box = x ? "X" : "p{" + width + "}";
    switch (key) {
    case 'c': return width.empty() && !x ? "c" : ">{\\centering\\arraybackslash}" + box;
    case 'r': case 'n': return width.empty() && !x ? "r" : ">{\\raggedleft\\arraybackslash}" + box;
    default: return width.empty() && !x ? "l" : ">{\\raggedright\\arraybackslash}" + box;
    }
}

// The key a column or an entry of column `i` is set by: the boxes of
// numbers and of alphabetic entries stand centred.
char set_key(const Writer& w, size_t i, char key) { return w.aligned.boxed(i, key) ? 'c' : key; }

std::string column_letter(const Writer& w, size_t i) {
    const Column& col = w.cols[i];
    if (col.expand && w.env == "tabularx") return letter(col.key, "", true);
    if (col.block || col.expand) return letter(col.key, block_width(w, i, 1), false);
    return letter(set_key(w, i, col.key), "", false);
}

std::string column_spec(const Writer& w) {
    std::string spec = w.env == "tabular*" ? "@{\\extracolsep{\\fill}}" : "";
    for (size_t i = 0; i < w.t.columns; ++i) spec += bar_text(w.bars[i]) + column_letter(w, i);
    return spec + bar_text(w.bars[w.t.columns]);
}

void end_row(Writer& w) {
    if (w.row_open) w.c.emit(w.out, "\\\\\n");
    w.row_open = false;
}

// Whether the cell at row index `r`, column `i` is covered by a cell above.
bool spanned_down(const Writer& w, const Item& row, size_t i) {
    const Cell& cell = cell_at(row, i);
    return cell.kind == CellKind::span_down || (entry(w.t, row, i).key == '^' && cell.text.empty());
}

// How many rows after `r` the cell at column `i` spans down over.
size_t rows_spanned(const Writer& w, size_t r, size_t i) {
    size_t n = 0;
    for (size_t k = r + 1; k < w.t.items.size(); ++k) {
        const Item& it = w.t.items[k];
        if (it.kind == ItemKind::header_end) break;
        if (it.kind != ItemKind::row) continue;
        if (!spanned_down(w, it, i)) break;
        ++n;
    }
    return n;
}

// A rule across the table after item `r`: \hline, or \cline around the
// columns whose cell spans down across it.
void write_rule(Writer& w, size_t r, bool twice) {
    end_row(w);
    const Item* next = w.next_row[r] < w.t.items.size() ? &w.t.items[w.next_row[r]] : nullptr;
    std::string text;
    size_t start = 0;
    bool crossed = false;
    for (size_t i = 0; i <= w.t.columns; ++i) {
        const bool open = i < w.t.columns && !(next != nullptr && spanned_down(w, *next, i));
        if (!open) {
            crossed = crossed || i < w.t.columns;
            if (i > start) text += "\\cline{" + std::to_string(start + 1) + "-" + std::to_string(i) + "}";
            start = i + 1;
        }
    }
    if (!crossed) text = twice ? "\\hline\\hline" : "\\hline";
    w.c.emit(w.out, text + "\n");
}

// A font of a format entry as a troff escape; a name of other characters
// than letters and digits is not used.
std::string font_escape(const std::string& font) {
    if (font.empty()) return "";
    for (char ch : font)
        if (!std::isalnum(static_cast<unsigned char>(ch))) return "";
    return font.size() == 1 ? "\\f" + font : "\\f[" + font + "]";
}

// A translation that ends a cell: line ends at its end go, unless its last
// line holds a comment sign, which the next cell must not follow.
void trim_end(std::string& s) {
    // (A blank after a backslash is a control space, which stays.)
    while (!s.empty() && (s.back() == '\n' || (s.back() == ' ' && (s.size() < 2 || s[s.size() - 2] != '\\'))))
        s.pop_back();
    const size_t line = s.rfind('\n');
    if (s.find('%', line == std::string::npos ? 0 : line) != std::string::npos) s += '\n';
}

std::string translate_cell(Writer& w, const Entry& e, const Cell& cell) {
    std::string src = font_escape(e.font);
    std::string text;
    if (cell.kind == CellKind::block) {
        if (!src.empty()) src = ".ft " + e.font + "\n";
        // The lists the block opens end with it; those open around the
        // table stay open.
        const OpenLists around = w.c.lists;
        w.c.lists = OpenLists();
        Output o(text);
        w.c.translate_text(src + cell.text, o, false, true);
        close_environments(w.c, o);
        w.c.lists = around;
        trim_end(text);
        // No-fill text ends with the block: its line ends would be read
        // after the cell.
        if (text.find("\\nofill") != std::string::npos) text += "\n\\dofill ";
        return text;
    }
    // A cell is text: a dot or an apostrophe at its start makes no control line.
    if (src.empty() && !cell.text.empty() && (cell.text[0] == '.' || cell.text[0] == '\'')) src = "\\&";
    w.c.translate_text(src + cell.text, text, false, true);
    return text;
}

// The text of the cells a span covers, and of the cells past the last
// column, is kept in the cell they follow.
Cell gathered_cell(Writer& w, const Item& row, size_t i, size_t span) {
    Cell cell = cell_at(row, i);
    const size_t last = i + span >= w.t.columns ? std::max(row.cells.size(), i + span) : i + span;
    for (size_t k = i + 1; k < last && k < row.cells.size(); ++k) {
        const Cell& more = row.cells[k];
        if (more.text.empty()) continue;
        if (cell.kind != CellKind::text && cell.kind != CellKind::block) cell = Cell{};
        cell.text += (k >= w.t.columns ? std::string(1, w.t.options.tab) : std::string(cell.text.empty() ? "" : " ")) + more.text;
    }
    return cell;
}

std::string cell_content(Writer& w, const Item& row, size_t i, size_t span) {
    const Entry& e = entry(w.t, row, i);
    const Cell cell = gathered_cell(w, row, i, span);
    if (spanned_down(w, row, i)) return "";
    if ((e.key == '_' || e.key == '=') && cell.kind == CellKind::text && cell.text.empty())
        return e.key == '_' ? "\\hrulefill" : "\\tbldoublerulefill";
    switch (cell.kind) {
    case CellKind::rule: case CellKind::short_rule: return "\\hrulefill";
    case CellKind::double_rule: case CellKind::short_double: return "\\tbldoublerulefill";
    case CellKind::repeat: {
        std::string text;
        w.c.translate_text("\\&" + cell.text, text, false, true);
        return "\\tblrepeat{" + text + "}";
    }
    default: return translate_cell(w, e, cell);
    }
}

std::string column_letter_of(char key) { return key == 'n' || key == 'r' ? "r" : key == 'c' ? "c" : "l"; }

// The key a cell is set by: its entry's, or its column's under a span or
// a rule; a numeric entry that holds no number is centred.
char cell_key(const Writer& w, const Item& row, size_t i, size_t span) {
    const Entry& e = entry(w.t, row, i);
    const Cell& cell = cell_at(row, i);
    if (e.key == 'n' && span == 1 && cell.kind == CellKind::text && !cell.text.empty() &&
        !split_number(cell.text, w.t.options).found())
        return 'c';
    return set_key(w, i, counts_for_key(e.key) ? e.key : w.cols[i].key);
}

// The cell as a \multicolumn where it spans or its key differs from its
// column's.
std::string place(Writer& w, const Item& row, size_t i, size_t span, std::string content) {
    const Column& col = w.cols[i];
    const bool block = cell_at(row, i).kind == CellKind::block;
    const char key = cell_key(w, row, i, span);
    const bool paragraph = (block && span > 1) || (col.block && span == 1) || (col.expand && span == 1);
    const bool differs = column_letter_of(key) != column_letter_of(set_key(w, i, col.key)) || (block && !paragraph);
    if (span == 1 && !differs) return content;
    std::string spec = i == 0 ? bar_text(w.bars[0]) : "";
    spec += letter(key, block || paragraph ? block_width(w, i, span) : "", false) + bar_text(w.bars[i + span]);
    return "\\multicolumn{" + std::to_string(span) + "}{" + spec + "}{" + content + "}";
}

// A part of a numeric entry or a measured text, set as its cell sets it.
std::string translate_part(Writer& w, const Entry& e, const std::string& text) {
    std::string tex = translate_cell(w, e, Cell{CellKind::text, text});
    trim_end(tex);
    return tex;
}

// A numeric or alphabetic entry set in its box; empty for any other cell.
std::string boxed_content(Writer& w, const Item& row, size_t i) {
    if (!boxable(w.t, row, i)) return "";
    const Entry& e = entry(w.t, row, i);
    const std::string& text = row.cells[i].text;
    if (e.key == 'a') return alphabetic_entry(i, w.aligned.boxed(i, 'a'), translate_cell(w, e, row.cells[i]));
    const NumberSplit at = split_number(text, w.t.options);
    if (!w.aligned.boxed(i, 'n') || !at.found()) return "";
    const NumberParts parts = number_parts(text, at);
    return number_entry(i, translate_part(w, e, parts.left), translate_part(w, e, parts.right));
}

void write_cells(Writer& w, size_t r) {
    const Item& row = w.t.items[r];
    if (row.cells.size() > w.t.columns) {
        const size_t taking = entry_columns(w.t.formats[row.format], w.t.columns);
        w.c.diag("Table row at line %zu of the table has %zu cells for %zu columns: the cells past the last column are kept in it\n",
                 row.line, taking + row.cells.size() - w.t.columns, taking);
    }
    std::string line;
    for (size_t i = 0; i < w.t.columns; ++i) {
        const Entry& e = entry(w.t, row, i);
        if (e.key == 's' && i > 0) continue;
        size_t span = 1;
        while (i + span < w.t.columns && entry(w.t, row, i + span).key == 's') ++span;
        std::string content = span == 1 ? boxed_content(w, row, i) : "";
        if (content.empty()) content = cell_content(w, row, i, span);
        const size_t down = spanned_down(w, row, i) ? 0 : rows_spanned(w, r, i);
        const CellKind kind = cell_at(row, i).kind;
        if (down > 0 && kind != CellKind::block && !e.top)
            content = std::string(e.bottom ? "\\tblvspanbottom{" : "\\tblvspan{") + std::to_string(down + 1) + "}{" + content + "}";
        const Column& col = w.cols[i];
        if (!col.width.empty() && !col.block && !col.expand && span == 1 && !w.width_written[i] && kind == CellKind::text) {
            content = "\\tblminwidth{" + col.width + "}{" + column_letter_of(set_key(w, i, col.key)) + "}{" + content + "}";
            w.width_written[i] = true;
        }
        if (i > 0) line += " & ";
        line += place(w, row, i, span, std::move(content));
        // A row that begins with "[" or "*" would be read as the argument of the row end before it.
        if (i == 0 && !line.empty() && (line[0] == '[' || line[0] == '*')) line.insert(0, "{}");
    }
    w.c.emit(w.out, line);
}

bool all_comment(std::string_view text) {
    for (size_t at = 0; at < text.size();) {
        if (text[at] != '%') return false;
        const size_t eol = text.find('\n', at);
        at = eol == std::string_view::npos ? text.size() : eol + 1;
    }
    return true;
}

// A control line among the rows: translated, and kept as a comment.
void write_request(Writer& w, const Item& it) {
    std::string text;
    {
        const KeepOpenLists keep(w.c);
        const NotTypeset commented(w.c);
        w.c.translate_text(it.text + "\n", text, false, true);
    }
    if (text.find_first_not_of(" \n") == std::string::npos) return;
    end_row(w);
    if (text.back() == '\n') text.pop_back();
    if (all_comment(text)) {
        w.c.emit(w.out, text + "\n");  // a comment already
        return;
    }
    w.c.emit(w.out, "%");
    emit_comment_text(w.c, w.out, text);
    w.c.emit(w.out, "\n");
}

// A framed longtable: the frame's rule at the top of each page after the
// first, when no header rows are repeated, and at the foot of each but the
// last, where the table's own bottom rule stands.
void write_foot(Writer& w, std::string_view edge, bool head) {
    if (head) w.c.emit(w.out, "\\endfirsthead\n" + std::string(edge) + "\\endhead\n");
    w.c.emit(w.out, std::string(edge) + "\\endfoot\n\\endlastfoot\n");
    w.foot_written = true;
}

bool rule_item(const Item& it) { return it.kind == ItemKind::rule || it.kind == ItemKind::double_rule; }

void write_body(Writer& w) {
    const Options& o = w.t.options;
    const char* edge = o.doublebox ? "\\hline\\hline\n" : "\\hline\n";
    const bool framed = o.box || o.allbox || o.doublebox;
    // A rule line at the top or the bottom is the frame's rule there.
    const bool rule_first = !w.t.items.empty() && rule_item(w.t.items.front());
    const bool rule_last = !w.t.items.empty() && rule_item(w.t.items.back());
    if (framed && !rule_first) w.c.emit(w.out, edge);
    for (size_t r = 0; r < w.t.items.size(); ++r) {
        const Item& it = w.t.items[r];
        switch (it.kind) {
        case ItemKind::row:
            end_row(w);
            if (w.long_table && framed && !w.t.header && !w.foot_written) write_foot(w, edge, true);
            write_cells(w, r);
            w.row_open = true;
            if (o.allbox && r + 1 < w.t.items.size() && !rule_item(w.t.items[r + 1])) write_rule(w, r, false);
            break;
        case ItemKind::rule: write_rule(w, r, false); break;
        case ItemKind::double_rule: write_rule(w, r, true); break;
        case ItemKind::request: write_request(w, it); break;
        case ItemKind::header_end:
            end_row(w);
            if (w.long_table) w.c.emit(w.out, "\\endhead\n");
            if (w.long_table && framed && !w.foot_written) write_foot(w, edge, false);
            break;
        }
    }
    if (framed && !rule_last) {
        end_row(w);
        w.c.emit(w.out, edge);
    }
}

}  // namespace

bool any_block(const Table& t) {
    for (const Item& it : t.items)
        for (const Cell& cell : it.cells)
            if (cell.kind == CellKind::block) return true;
    return false;
}

// A measured part, translated once more: what it says is said in its cell.
std::string measured_text(Writer& w, const Measure& m) {
    const bool batch = w.c.diag_batch;
    const size_t said = w.c.diag_pending.size();
    w.c.diag_batch = true;
    std::string tex = translate_part(w, *m.entry, m.text);
    w.c.diag_pending.resize(said);
    w.c.diag_batch = batch;
    return tex;
}

void write_table(Converter& c, Output& out, const Table& t) {
    Writer w{c, out, t, {}, {}, "tabular", false, false, false, {}, {}, {}};
    w.next_row.assign(t.items.size(), t.items.size());
    for (size_t r = t.items.size(); r-- > 1;)
        w.next_row[r - 1] = t.items[r].kind == ItemKind::row ? r : w.next_row[r];
    choose_columns(w);
    wrap_widest(w);
    choose_bars(w);
    choose_environment(w);
    std::vector<bool> may_align(t.columns);
    for (size_t i = 0; i < t.columns; ++i) may_align[i] = !w.cols[i].block && !w.cols[i].expand;
    w.aligned = aligned_columns(t, may_align);
    w.width_written.assign(t.columns, false);
    const bool sized = w.env == "tabularx" || w.env == "tabular*" || any_block(t) ||
                       std::any_of(w.cols.begin(), w.cols.end(), [](const Column& col) { return col.expand || col.block; });
    // longtable places itself; a centre environment would only add space.
    const bool center = t.options.center && !w.long_table;
    c.emit(out, "\\par\n");
    const size_t start = std::string_view(out).size();
    if (center) c.emit(out, "\\begin{center}\n");
    if (sized) c.emit(out, "\\tblsetwidth\n");
    if (w.long_table) c.emit(out, t.options.center ? "\\tbllongcenter\n" : "\\tbllongleft\n");
    c.emit(out, measure_widths(w.aligned, [&](const Measure& m) { return measured_text(w, m); }));
    const bool fit = may_be_wide(w);
    if (fit) c.emit(out, "\\begin{tblfit}\n");
    const std::string width = w.env == "tabularx" || w.env == "tabular*" ? "{\\tblwidth}" : "";
    c.emitf(out, "\\begin{%s}%s{%s}\n", w.env.c_str(), width.c_str(), column_spec(w).c_str());
    const size_t body_start = std::string_view(out).size();
    write_body(w);
    const std::string_view o = out;
    if (w.row_open || o.size() == body_start) c.emit(out, "\n");
    c.emitf(out, "\\end{%s}\n", w.env.c_str());
    if (fit) c.emit(out, "\\end{tblfit}\n");
    if (center) c.emit(out, "\\end{center}\n");
    // Rules and cells of their own must come first in a row, where in
    // no-fill text a line end would stand, and the widths measured before
    // the table must not start a line: there the table's lines are read
    // as in filled text.
    const std::string_view body = std::string_view(out).substr(start);
    static constexpr std::string_view first_in_row[] = {"\\hline", "\\cline", "\\multicolumn", "\\endhead", "\\endfoot",
                                                        "\\tblwidthclear"};
    if (std::any_of(std::begin(first_in_row), std::end(first_in_row),
                    [&](std::string_view word) { return body.find(word) != std::string_view::npos; })) {
        out.insert(start, "\\tblbegin\n");
        c.emit(out, "\\tblend\n");
    }
    c.emit(out, "\\par\n");
}

}  // namespace quorvex::tbl
