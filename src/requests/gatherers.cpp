// Readers of multi-line request arguments and of argument lists.
//
// The line gatherers take the lines that follow a request line, translate
// each one (requests on them included) and join the translations. They
// return the characters consumed minus one, so that the caller's position
// lands on the last line end consumed and that line end is translated as
// ordinary text after the argument.
#include "requests/requests.h"

#include <cstring>
#include <string_view>

namespace quorvex {

namespace {

// What a gatherer has taken so far.
struct Gathered {
    long consumed = 0;
    int lines = 0;
    bool last_had_line_end = false;
};

// Takes the line at in (the whole line, however long), translated, with the
// join text in front of every line but the first. Returns its length without
// the line end.
size_t take_line(Converter& c, const char* in, std::string& out, const char* join, Gathered& g) {
    const size_t n = std::strcspn(in, "\n");
    if (g.lines > 0) out += join;
    std::string line;
    c.translate_text(std::string_view(in, n), line, false, true);
    out += line;
    g.lines += 1;
    g.last_had_line_end = in[n] == '\n';
    g.consumed += long(n) + (g.last_had_line_end ? 1 : 0);
    return n;
}

// The result handed back to the caller. It steps back only onto a line end:
// when the last line ended the text, the position stays at its end; when
// nothing was taken, it steps back onto the line end before the gathering
// (the request line's own), if there is one. `in` always follows at least
// the request name, so in[-1] is part of the text.
long gather_result(const char* in, const Gathered& g) {
    if (g.lines == 0) return in[-1] == '\n' ? -1 : 0;
    return g.last_had_line_end ? g.consumed - 1 : g.consumed;
}

// The requests that may stand inside a reference.
constexpr std::string_view reference_requests[] = {".R", ".I", ".B", ".br", ".bp"};

bool reference_request_line(const char* line) {
    std::string token;
    get_token(line, token);
    for (const std::string_view name : reference_requests)
        if (token == name) return true;
    return false;
}

// The requests that write into the line they stand in (a font change, a
// line break), which a gathered argument may hold.
constexpr std::string_view in_line_requests[] = {
    ".B", ".I", ".R", ".BI", ".IB", ".BR", ".RB", ".IR", ".RI", ".br", ".ft",
};

// A request line that ends a gathering: a known request or macro that is no
// in-line request (any other may break the paragraph or open a display,
// which the argument in braces cannot hold). An unknown request, written as
// a comment, is taken.
bool ends_gathering(const Converter& c, const char* line) {
    if (line[0] != '.' || !is_letter(line[1])) return false;
    std::string token;
    get_token(line, token);
    for (const std::string_view name : in_line_requests)
        if (token == name) return false;
    return known_request(c, token);
}

}  // namespace

long get_lines_until_request(Converter& c, char* in, std::string& out) {
    out.clear();
    Gathered g;
    const char* p = in;
    while (*p != '\0' && !(p[0] == '.' && is_upper(p[1])) && !ends_gathering(c, p)) {
        p += take_line(c, p, out, " \\\\\n", g);
        if (!g.last_had_line_end) break;
        ++p;
    }
    return gather_result(in, g);
}

long get_lines(Converter& c, char* in, std::string& out, int count) {
    out.clear();
    Gathered g;
    const char* p = in;
    while (*p != '\0' && g.lines < count && !ends_gathering(c, p)) {
        p += take_line(c, p, out, " \\\\\n", g);
        if (!g.last_had_line_end) break;
        ++p;
    }
    return gather_result(in, g);
}

long get_reference_lines(Converter& c, char* in, std::string& out) {
    out.clear();
    Gathered g;
    const char* p = in;
    while (*p != '\0' && *p != '\n') {
        if (*p == '.' && !reference_request_line(p)) break;
        p += take_line(c, p, out, " ", g);
        if (!g.last_had_line_end) break;
        ++p;
    }
    return gather_result(in, g);
}

size_t get_arg_list(Converter& c, char* in, std::vector<std::string>& list, int translate_flag) {
    list.clear();
    char* p = in;
    for (;;) {
        while (is_blank(*p)) ++p;
        if (*p == '\n') {
            ++p;
            break;
        }
        if (*p == '\0') break;
        if (*p == '{') {
            // Braced: runs to the first closing brace, over line ends, with
            // no nesting.
            char* start = ++p;
            while (*p != '\0' && *p != '}') ++p;
            list.emplace_back(start, p);
            if (*p == '}') *p++ = '\0';
            continue;
        }
        if (*p == '"') {
            // Quoted: runs to the closing quote or, as troff reads it, to
            // the line end; a \" in it starts a comment to the line end.
            char* start = ++p;
            while (*p != '\0' && *p != '"' && *p != '\n' && !(p[0] == '\\' && p[1] == '"')) ++p;
            list.emplace_back(start, p);
            if (*p == '\\') p += std::strcspn(p, "\n");
            if (*p == '"') *p++ = '\0';
            continue;
        }
        char* start = p;
        while (*p != '\0' && !is_space(*p)) ++p;
        list.emplace_back(start, p);
        if (*p == '\0') break;
        const bool line_end = *p == '\n';
        *p++ = '\0';
        if (line_end) break;
    }
    if (translate_flag == 1) {
        for (std::string& arg : list) {
            if (arg.empty()) continue;
            std::string translated;
            c.translate_text(arg, translated, true, true);
            arg = translated;
        }
    }
    return size_t(p - in);
}

}  // namespace quorvex
