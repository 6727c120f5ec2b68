// tbl tables: .TS, an optional options line, the format rows up to a full
// stop, the data up to .TE (tbl/table.h reads them, tbl/writer.cpp writes
// LaTeX). Without a format the table's lines are kept as comments.
#include "engine/converter.h"
#include "engine/escape_out.h"
#include "engine/lists.h"
#include "requests/handlers.h"
#include "tbl/table.h"

#include <algorithm>
#include <cstring>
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
constexpr const char* file_ended_message =
    "Oops! I goofed. I told I you I am not very good at tables\n"
    "File ended and I haven't finished the table!\n"
    "You need to fix it yourself\n";

constexpr const char* unread_format_message =
    "I cannot read all of this table's format: %s\n"
    "The table is set from the rest of it; the format is kept as a comment\n";
constexpr const char* unknown_option_message = "Table options I do not know are ignored: %s\n";

struct Body {
    const char* start;
    size_t length = 0;     // up to the end line, or to the end of the text
    size_t consumed = 0;   // through the end line
    bool ended = false;    // the end line was found
};

// Whether `text` starts with ".TE" as a request name: a separator right
// after it ends the name as well as a blank or the line end does.
bool is_end(const char* text, char tab) {
    return text[0] == '.' && text[1] == 'T' && text[2] == 'E' && (text[3] == tab || !is_token_char(text[3]));
}

// Where the table ends on the line at `line`: at its start, or in a cell
// that begins with ".TE"; nullptr where it does not.
const char* end_on_line(const char* line, char tab) {
    if (is_end(line, '\n')) return line;
    for (const char* q = line; *q != '\0' && *q != '\n'; ++q)
        if (*q == tab && is_end(q + 1, tab)) return q + 1;
    return nullptr;
}

// The table's text: the lines after .TS up to ".TE" at the start of a line
// (or of a cell); the rest of the end line is not used.
Body find_body(const char* p, char tab) {
    Body b{p};
    const char* line = p;
    const char* end = nullptr;
    while (*line != '\0' && (end = end_on_line(line, tab)) == nullptr) {
        const char* eol = std::strchr(line, '\n');
        line = eol == nullptr ? line + std::strlen(line) : eol + 1;
    }
    b.ended = end != nullptr;
    b.length = size_t((b.ended ? end : line) - p);
    const char* after = line;
    if (b.ended) {
        const char* eol = std::strchr(end, '\n');
        after = eol == nullptr ? end + std::strlen(end) : eol + 1;
    }
    b.consumed = size_t(after - p);
    return b;
}

std::string_view first_line(std::string_view text) { return text.substr(0, text.find('\n')); }

// Every line of `text` behind a comment sign (through the comment escape,
// so that a carriage return starts a comment line too); a line end that
// closes the translation needs none after it.
void write_commented(Converter& c, Output& out, const std::string& text) {
    const bool closed = !text.empty() && text.back() == '\n';
    c.emit(out, "%");
    emit_comment_text(c, out, std::string_view(text).substr(0, text.size() - (closed ? 1 : 0)));
    c.emit(out, closed ? "\n\n" : "\n");
}

// No format: each line is translated and written as a comment.
void comment_lines(Converter& c, Output& out, std::string_view text) {
    c.diag("%s", no_format_message);
    std::string translated;
    while (!text.empty()) {
        const size_t eol = text.find('\n');
        const std::string_view line = text.substr(0, eol);
        translated.clear();
        // What the line opens stays inside the comment: the lists open
        // before it are the lists open after it, and what it defines is
        // not defined.
        {
            const KeepOpenLists keep(c);
            const NotTypeset commented(c);
            c.translate_text(line, translated, false, true);
        }
        write_commented(c, out, translated);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
    }
}

// The columns: the longest format row; shorter rows are "l" to the end.
void count_columns(tbl::Table& t) {
    for (const tbl::FormatRow& f : t.formats) t.columns = std::max(t.columns, f.entries.size());
}

// Options, format and data; false when no format could be found.
bool read_table(Converter& c, Output& out, std::string_view text, tbl::Table& t, size_t* unread) {
    size_t at = 0;
    if (tbl::read_options(first_line(text), t.options)) {
        at = std::min(text.size(), first_line(text).size() + 1);
        if (!t.options.unknown.empty()) c.diag(unknown_option_message, t.options.unknown.c_str());
    }
    std::string problem;
    const size_t used = tbl::read_format(text.substr(at), t.formats, problem);
    if (!problem.empty() && used != std::string_view::npos && !t.formats.empty()) {
        // The table is set from what could be read; the format stays as a comment.
        c.diag(unread_format_message, problem.c_str());
        const size_t eol = text.find('\n', at + used - 1);
        c.emit(out, "%");
        emit_comment_text(c, out, text.substr(at, (eol == std::string_view::npos ? text.size() : eol) - at));
        c.emit(out, "\n");
        problem.clear();
    }
    if (used == std::string_view::npos || t.formats.empty() || !problem.empty()) {
        // A format line of a full stop alone is passed over, up to its line end.
        const bool lone_stop = used != std::string_view::npos && problem.empty() &&
                               text.substr(at, used - 1).find_first_not_of(" \t") == std::string_view::npos &&
                               (at + used == text.size() || text[at + used] == '\n');
        *unread = lone_stop ? at + used : at;
        return false;
    }
    at += used;
    const size_t eol = text.find('\n', at - 1);
    at = eol == std::string_view::npos ? text.size() : eol + 1;
    tbl::read_data(text.substr(at), 0, t);
    if (!t.problem.empty()) c.diag(unread_format_message, t.problem.c_str());
    count_columns(t);
    tbl::place_entries(t);
    return true;
}

// Translates the table after .TS at `in`; returns the characters used.
size_t translate_table(Converter& c, Output& out, char* in, bool header) {
    tbl::Options first;
    const char* eol = std::strchr(in, '\n');
    tbl::read_options(std::string_view(in, eol == nullptr ? std::strlen(in) : size_t(eol - in)), first);
    const Body body = find_body(in, first.tab);
    const std::string_view text(in, body.length);
    tbl::Table t;
    t.header = header;
    size_t unread = 0;
    if (!read_table(c, out, text, t, &unread)) {
        comment_lines(c, out, text.substr(unread));
        return body.consumed;
    }
    // The table's equations use its own delimiter.
    const std::string delim = c.inline_delim;
    const int delim_on = c.inline_delim_on;
    const char close = c.eqn.close_delim;
    if (t.options.delim != '\0') {
        c.inline_delim.assign(1, t.options.delim);
        c.inline_delim_on = 1;
        c.eqn.close_delim = t.options.delim_close;
    }
    tbl::write_table(c, out, t);
    c.inline_delim = delim;
    c.inline_delim_on = delim_on;
    c.eqn.close_delim = close;
    if (!body.ended) c.diag("%s", file_ended_message);
    return body.consumed;
}

}  // namespace

char* te_request(Converter& c, Frame&, char* p, Args&) {
    c.diag("%s", te_outside_message);
    return p;
}

// The table starts on the line after .TS.
char* ts_request(Converter& c, Frame& f, char* p, Args& a) {
    c.diag("%s", ts_warning);
    return p + translate_table(c, f.out, p, a.word == "H");
}

}  // namespace quorvex
