// The readers of escape arguments: names, delimited texts and the forms of
// \s.  Each stops at the line end and at the end of the text.
#include "engine/escape_handlers.h"

namespace quorvex {

namespace {

// No name or number of a real document is near this long; a "[" or a
// delimiter that is never closed does not make the reading run on.
constexpr size_t ESCAPE_NAME_MAX = 256;

// The characters up to `close` on the line, at most ESCAPE_NAME_MAX: sets
// `closed` and returns the count without the closing character.
size_t scan_to(const char* at, char close, bool& closed) {
    size_t n = 0;
    while (n < ESCAPE_NAME_MAX && at[n] != '\0' && at[n] != '\n' && at[n] != close) ++n;
    closed = at[n] == close;
    return n;
}

// A bracketed name up to its "]", like scan_to: an interpolation in it
// (\*[name], \n[name]) keeps its own brackets, as troff reads the name.
size_t scan_name(const char* at, bool& closed) {
    size_t n = 0, depth = 0;
    while (n < ESCAPE_NAME_MAX && at[n] != '\0' && at[n] != '\n') {
        if (at[n] == '\\' && (at[n + 1] == '*' || at[n + 1] == 'n') && at[n + 2] == '[') {
            ++depth;
            n += 3;
            continue;
        }
        if (at[n] == ']' && depth-- == 0) break;
        ++n;
    }
    closed = at[n] == ']';
    return n;
}

}  // namespace

size_t read_escape_name(const char* at, std::string_view& name, bool& closed) {
    closed = true;
    if (at[0] == '\0' || at[0] == '\n') {
        name = {};
        closed = false;
        return 0;
    }
    if (at[0] == '(') {
        size_t n = 0;
        while (n < 2 && at[1 + n] != '\0' && at[1 + n] != '\n') ++n;
        name = std::string_view(at + 1, n);
        closed = n == 2;
        return 1 + n;
    }
    if (at[0] == '[') {
        const size_t n = scan_name(at + 1, closed);
        name = std::string_view(at + 1, n);
        return closed ? n + 2 : n + 1;
    }
    name = std::string_view(at, 1);
    return 1;
}

size_t read_delimited(const char* at, std::string_view& arg, bool& closed, int depth) {
    arg = {};
    closed = false;
    const char delim = at[0];
    if (delim == '\0' || delim == '\n') return 0;
    size_t n = 1;
    while (at[n] != delim) {
        if (at[n] == '\0' || at[n] == '\n') {
            arg = std::string_view(at + 1, n - 1);
            return n;
        }
        n += at[n] == '\\' ? 1 + escape_span(at + n + 1, depth + 1) : 1;
    }
    closed = true;
    arg = std::string_view(at + 1, n - 1);
    return n + 1;
}

size_t read_size_argument(const char* at, std::string_view& arg) {
    size_t n = at[0] == '+' || at[0] == '-' ? 1 : 0;
    const char ch = at[n];
    bool closed = false;
    if (ch == '(') {
        size_t k = 0;
        while (k < 2 && at[n + 1 + k] != '\0' && at[n + 1 + k] != '\n') ++k;
        n += 1 + k;
    } else if (ch == '[' || ch == '\'') {
        n += 1 + scan_to(at + n + 1, ch == '[' ? ']' : '\'', closed);
        if (closed) ++n;
    } else if (is_digit(ch)) {
        // troff reads two digits where the first is 1, 2 or 3: \s12 is 12.
        const bool two = n == 0 && ch >= '1' && ch <= '3' && is_digit(at[1]);
        n += two ? 2 : 1;
    }
    arg = std::string_view(at, n);
    return n;
}

}  // namespace quorvex
