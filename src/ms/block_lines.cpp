// Reading the lines of a block as written.
#include "ms/block_lines.h"

#include "engine/chars.h"

#include <cstring>

namespace quorvex {

namespace {

// Where the name of the request line at p begins, or nullptr.
const char* name_start(const char* p) {
    if (*p != '.' && *p != '\'') return nullptr;
    ++p;
    while (is_blank(*p)) ++p;
    return p;
}

// A backslash ends the name too, so a comment set right against it stays out: XE\" note has length
// 2.
size_t name_length(const char* q) {
    size_t n = 0;
    while (q[n] != '\0' && q[n] != '\n' && !is_blank(q[n]) && q[n] != '\\') ++n;
    return n;
}

// On a last line without a line end this gives the terminating null, which stops the loop in
// lines_until.
const char* next_line(const char* p) {
    const char* e = std::strchr(p, '\n');
    return e == nullptr ? p + std::strlen(p) : e + 1;
}

}  // namespace

std::string_view request_name_at(const char* p) {
    const char* q = name_start(p);
    if (q == nullptr) return {};
    return std::string_view(q, name_length(q));
}

// p must stand at a line start. The line at p is tested first, so a caller going on to the next
// entry must step past the closing line, or it gets an empty view and p stays put.
std::string_view lines_until(char*& p, std::initializer_list<std::string_view> ends) {
    char* const start = p;
    while (*p != '\0') {
        const std::string_view name = request_name_at(p);
        bool found = false;
        for (const std::string_view end : ends) found = found || name == end;
        if (found) break;
        p = const_cast<char*>(next_line(p));
    }
    return std::string_view(start, size_t(p - start));
}

// For ".XA 5 2" the name is 2 long and the result is "5 2".
std::string_view request_rest(const char* p) {
    const char* q = name_start(p);
    if (q == nullptr) return {};
    return arguments_at(q + name_length(q));
}

std::string_view arguments_at(const char* p) {
    while (is_blank(*p)) ++p;
    return std::string_view(p, std::strcspn(p, "\n"));
}

}  // namespace quorvex
