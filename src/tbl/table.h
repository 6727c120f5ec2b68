// A tbl table as it is read: the options, the format rows, the data rows,
// then written as one LaTeX table. The reading keeps every cell's text; the
// writer decides how it is set.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

class Converter;
class Output;

namespace tbl {

// The options line (the line before the format, ending in ";").
struct Options {
    char tab = '\t';
    bool center = false;
    bool expand = false;
    bool box = false;
    bool allbox = false;
    bool doublebox = false;
    bool nospaces = false;
    char delim = '\0';        // delim(xy): the in-line equation delimiters in cells,
    char delim_close = '\0';  // x opening, y closing
    char decimal_point = '.'; // decimalpoint(c): where numeric entries align
    std::string unknown;  // the words that are no option, for the message
};

// One entry of a format row: a key letter and its modifiers.
struct Entry {
    char key = 'l';          // l c r n a s ^ _ = (lower case; "-" is "_")
    std::string font;        // b, i, f(X), fX: a troff font name
    std::string width;       // w(...): a LaTeX length, empty for none
    bool expand = false;     // x
    bool top = false;        // t: a vertical span starts at the top
    bool bottom = false;     // d: ... at the bottom
    int bars_before = 0;     // "|" (1) or "||" (2) before the entry
};

struct FormatRow {
    std::vector<Entry> entries;
    int bars_after = 0;      // "|" after the last entry
    bool rules_only() const;
};

enum class CellKind : char {
    text,        // a cell of text
    block,       // a T{ ... T} text block
    rule,        // "_" alone: a line across the column
    double_rule, // "=" alone
    short_rule,  // "\_": a line across the column's text
    short_double,// "\="
    repeat,      // "\Rx": x repeated across the column
    span_down,   // "\^": the cell above spans down over this one
};

struct Cell {
    CellKind kind = CellKind::text;
    std::string text;  // as written (the block's lines; the repeated character)
};

enum class ItemKind : char {
    row,          // a data row
    rule,         // a data line "_", or a format row of rules alone
    double_rule,  // a data line "="
    request,      // a troff control line among the rows
    header_end,   // .TH: the rows before it are the header
};

struct Item {
    ItemKind kind = ItemKind::row;
    std::vector<Cell> cells;  // a row's cells
    size_t format = 0;        // a row's format row (index into Table::formats)
    std::string text;         // a request line
    size_t line = 0;          // the input line of the table it began on
};

struct Table {
    Options options;
    std::vector<FormatRow> formats;
    std::vector<Item> items;
    size_t columns = 0;
    bool header = false;      // .TS H
    std::string problem;      // why the table could not be read, if it could not
};

// options.cpp: reads the options line if `line` is one (it ends in ";").
bool read_options(std::string_view line, Options& options);

// format.cpp: reads format text (one or more lines, rows separated by line
// ends or commas) up to its full stop into `rows`. Returns the characters
// used, through the full stop, or npos when no full stop ends the format;
// `problem` tells of a character that is neither key nor modifier.
size_t read_format(std::string_view text, std::vector<FormatRow>& rows, std::string& problem);

// data.cpp: reads the data lines of `body` (the text after the format, up
// to the end line) into `t.items`, new formats after .T& into `t.formats`.
void read_data(std::string_view body, size_t first_format, Table& t);

// data.cpp, once the columns are counted: moves each row's entries to the
// columns that take one (not those an "s" spans over).
void place_entries(Table& t);
// The columns of `columns` that take a data entry under format row `f`.
size_t entry_columns(const FormatRow& f, size_t columns);

// writer.cpp: writes the table as LaTeX.
void write_table(Converter& c, Output& out, const Table& t);

// A troff length as LaTeX ("2i" gives "2in", "15" gives "7.5em" for `en`
// as the unit of a bare number); empty when it is not a plain length.
std::string latex_length(std::string_view troff);

}  // namespace tbl
}  // namespace quorvex
