// tbl tables: an optional options line, one format line ending in a full
// stop, then rows whose cells are split on one separator character. The
// table becomes a tabular environment; each cell is translated as running
// text. Without a format line the table's lines are kept as comments.
#include "engine/escape_out.h"
#include "requests/handlers.h"

#include <string_view>

namespace quorvex {

namespace {

constexpr const char* ts_warning =
    "I am not very good at tables\n"
    "I can only do very simple ones. You may need to check what I've done\n";
constexpr const char* te_outside_message =
    "Oops! I goofed. I told you I am not very good at tables.\n"
    "I have encountered a table end but I am not in table mode\n";
constexpr const char* no_format_message =
    "Sorry, I cannot do tables without a format line\n"
    "Doing plain translation of table, lines will be commented\n"
    "You need to fix it yourself\n";
constexpr const char* unexpected_end_message =
    "Oops! I goofed. I told I you I am not very good at tables\n"
    "I've encountered an unexpected end for the table\n"
    "You need to fix it yourself\n";
constexpr const char* file_ended_message =
    "Oops! I goofed. I told I you I am not very good at tables\n"
    "File ended and I haven't finished the table!\n"
    "You need to fix it yourself\n";

// Format keys that stand for themselves among the column letters; every other
// key becomes a centred column.
constexpr std::string_view kept_keys = "lr";

constexpr std::string_view row_end = "\\\\\n";
constexpr std::string_view table_end = "\\end{tabular}\n\\par\n";

struct Table {
    Table(Converter& conv, Output& o, char* in) : c(conv), out(o), p(in) {}
    Converter& c;
    Output& out;
    char* p;                  // reading position
    char separator = '\t';
    std::string column_spec;
    bool rows_written = false;
};

// Copies `text` into `buffer` up to `delim` or the end of the text (the
// delimiter is not copied, line ends are not special); returns the count.
size_t read_until(const char* text, std::string& buffer, char delim) {
    size_t n = 0;
    while (text[n] != '\0' && text[n] != delim) ++n;
    buffer.assign(text, n);
    return n;
}

// Moves past up to n characters, never past the end of the text.
void consume(Table& t, size_t n) {
    for (; n > 0 && *t.p != '\0'; --n) ++t.p;
}

char column_letter(char key) { return kept_keys.find(key) != std::string_view::npos ? key : 'c'; }

// A line ending in ";" holds the options; "tab(x)" at its start names the separator.
void read_options(Table& t) {
    std::string line;
    const size_t n = read_until(t.p, line, '\n');
    if (line.empty() || line.back() != ';') return;
    if (line.compare(0, 3, "tab") == 0) {
        // "tab(x)", also written "tab (x)"; without the parenthesis the
        // fifth character still names it, but a line "tab;" has none.
        size_t i = 3;
        while (i < line.size() && is_blank(line[i])) ++i;
        if (i + 1 < line.size() && line[i] == '(') t.separator = line[i + 1];
        else if (line.size() > 4) t.separator = line[4];
    }
    consume(t, n + 1);
}

// A line ending in "." is the format: one column per key that is not a blank.
// Its line end stays in the input and reads as an empty line. A format of
// blanks alone gives no column, and the table goes on without a format.
void read_format(Table& t) {
    std::string line;
    const size_t n = read_until(t.p, line, '\n');
    if (line.empty() || line.back() != '.') return;
    for (size_t i = 0; i + 1 < line.size(); ++i)
        if (line[i] != ' ') t.column_spec += column_letter(line[i]);
    consume(t, n);
}

// Every line of `text` behind a comment sign (through the comment escape,
// so that a carriage return starts a comment line too); a line end that
// closes the translation needs none after it.
void write_commented(Table& t, const std::string& text) {
    const bool closed = !text.empty() && text.back() == '\n';
    t.c.emit(t.out, "%");
    emit_comment_text(t.c, t.out, std::string_view(text).substr(0, text.size() - (closed ? 1 : 0)));
    t.c.emit(t.out, closed ? "\n\n" : "\n");
}

// No format: each line up to .TE is translated and written as a comment.
void comment_lines(Table& t) {
    t.c.diag("%s", no_format_message);
    std::string token, line, text;
    while (*t.p != '\0') {
        const size_t n = get_token(t.p, token);
        if (token == ".TE") return consume(t, n + 1);
        const size_t len = read_until(t.p, line, '\n');
        text.clear();
        // What the line opens stays inside the comment: the lists open
        // before it are the lists open after it, and what it defines is
        // not defined.
        {
            const KeepOpenLists keep(t.c);
            const NotTypeset commented(t.c);
            t.c.translate_text(line, text, false, true);
        }
        write_commented(t, text);
        consume(t, len + 1);
    }
}

// .TE where a row may end: the last row end goes, the environment closes.
bool end_table(Table& t, bool first_column) {
    consume(t, 4);
    const std::string_view out = t.out;
    if (first_column && t.rows_written && out.size() >= row_end.size() &&
        out.substr(out.size() - row_end.size()) == row_end)
        t.out.truncate(out.size() - row_end.size());
    t.c.emit(t.out, "\n");
    t.c.emit(t.out, table_end);
    return false;
}

// .TE where the last cell of a row was expected.
bool unexpected_end(Table& t) {
    t.c.diag("%s", unexpected_end_message);
    consume(t, 4);
    t.c.emit(t.out, table_end);
    return false;
}

bool file_ended(Table& t) {
    t.c.diag("%s", file_ended_message);
    t.c.emit(t.out, table_end);
    return false;
}

// Whether `line` (the start of a line) is the table's end line ".TE", when
// the text is cut at the next `delim`: a separator right after ".TE" ends
// the name as well as a blank or the line end does.
bool is_end_line(const char* line, char delim) {
    return line[0] == '.' && line[1] == 'T' && line[2] == 'E' && (line[3] == delim || !is_token_char(line[3]));
}

// The length of a cell: up to `delim`, the end of the text or, for a cell
// that runs across line ends, the line end before the table's end line
// (which stands for the separator there), whichever comes first.
size_t cell_length(const char* text, char delim) {
    const bool delim_in_end_line = std::string_view(".TE").find(delim) != std::string_view::npos;
    size_t n = 0;
    for (; text[n] != '\0' && text[n] != delim; ++n)
        if (text[n] == '\n' && !delim_in_end_line && is_end_line(text + n + 1, delim)) break;
    return n;
}

// Reads one cell up to `delim`, steps over the delimiter, writes its translation and `after`.
void write_cell(Table& t, char delim, std::string_view after) {
    const size_t n = cell_length(t.p, delim);
    // Only a cell at a line start can begin a control line, as troff reads
    // the line: one behind a separator that begins with a dot is text.
    const bool mid_line = t.p[-1] != '\n' && (t.p[0] == '.' || t.p[0] == '\'');
    const std::string cell = (mid_line ? "\\&" : "") + std::string(t.p, n);
    std::string text;
    consume(t, n + 1);
    t.c.translate_text(cell, text, false, true);
    t.c.emit(t.out, text);
    t.c.emit(t.out, after);
}

// One row, after any empty and "_" lines; false once the table is done.
bool translate_row(Table& t) {
    std::string token;
    while (get_token(t.p, token) == 1 && (token == "\n" || token == "_")) ++t.p;
    const size_t columns = t.column_spec.size();
    for (size_t col = 0; col + 1 < columns; ++col) {
        if (*t.p == '\0') return file_ended(t);
        get_token(t.p, token);
        if (token == ".TE") return end_table(t, col == 0);
        write_cell(t, t.separator, " & ");
    }
    if (*t.p == '\0') return file_ended(t);
    get_token(t.p, token);
    if (token == ".TE") return columns == 1 ? end_table(t, true) : unexpected_end(t);
    write_cell(t, '\n', row_end);
    t.rows_written = true;
    return true;
}

// Translates one table body starting at `in` (the first line after .TS),
// appending to `out`; returns the number of input characters it used.
size_t translate_table(Converter& c, Output& out, char* in) {
    Table t(c, out, in);
    read_options(t);
    read_format(t);
    if (t.column_spec.empty()) {
        comment_lines(t);
    } else {
        c.emitf(out, "\\par\n\\begin{tabular}{%s}\n", t.column_spec.c_str());
        while (translate_row(t)) {
        }
    }
    return size_t(t.p - in);
}

}  // namespace

char* te_request(Converter& c, Frame&, char* p, Args&) {
    c.diag("%s", te_outside_message);
    return p;
}

// The table starts on the line after .TS.
char* ts_request(Converter& c, Frame& f, char* p, Args&) {
    c.diag("%s", ts_warning);
    return p + translate_table(c, f.out, p);
}

}  // namespace quorvex
