// The table of simple requests and the requests that are written as comments.
#include "engine/text.h"
#include "requests/requests.h"

#include <climits>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace quorvex {

namespace {

// arg_kind: 0 no argument, 1 one argument from the line, 2 several lines.
static constexpr RequestRow request_map[] = {
    {".1C", "\\onecolumn", 0, 1},
    {".2C", "\\twocolumn", 0, 1},
    {".AE", "\\end{abstract}", 0, 1},
    {".AI", "\\authoraff", 2, 1},
    {".AU", "\\author", 2, 1},
    {".Ac", "\\ACK", 0, 1},
    {".B1", "\\boxit{", 0, 0},
    {".B2", "}", 0, 0},
    {".DE", "\\displayend", 0, 1},
    {".DS", "\\displaybegin", 0, 1},
    {".FE", "}", 0, 0},
    {".FS", "\\footnote{", 0, 0},
    {".Ic", "\\caption{", 0, 1},
    {".Ie", "}\\end{figure}", 0, 1},
    {".Is", "\\begin{figure}", 0, 1},
    {".KS", "{\\nobreak", 0, 0},
    {".LP", "\\par\\noindent", 0, 1},
    {".MH", "\\mhead", 2, 1},
    {".NH", "\\section", 1, 1},
    {".PP", "\\par", 0, 1},
    {".QE", "\\end{quotation}", 0, 1},
    {".QS", "\\begin{quotation}", 0, 1},
    {".SH", "\\shead", 1, 1},
    {".TH", "\\phead", 1, 0},
    {".TL", "\\title", 2, 1},
    {".UC", "", 0, 0},
    {".UL", "\\undertext", 1, 0},
    {".bp", "\\newpage", 0, 1},
    {".br", "\\nwl", 0, 0},
    {".ce", "\\cntr", 2, 0},
    {".cu", "\\undertext", 2, 0},
    {".fi", "\\fill", 0, 0},
    {".na", "\\raggedright", 0, 0},
    {".nf", "\\nofill", 0, 0},
    {".ns", "", 0, 0},
    {".ul", "\\undertext", 2, 0},
};
static_assert(std::size(request_map) == 36);

// The line count of .ce, .cu and .ul: the integer the argument begins with
// (an optional sign, then digits), 0 when it begins otherwise, 1 when empty.
int line_count(const std::string& arg) {
    if (arg.empty()) return 1;
    size_t i = (arg[0] == '+' || arg[0] == '-') ? 1 : 0;
    long long n = 0;
    for (; i < arg.size() && is_digit(arg[i]) && n <= INT_MAX; ++i) n = n * 10 + (arg[i] - '0');
    if (n > INT_MAX) n = INT_MAX;
    return arg[0] == '-' ? -int(n) : int(n);
}

// Reads the argument of a row whose arg_kind is 1 or 2 into arg.
char* read_argument(Converter& c, const std::string& name, int arg_kind, char* p, std::string& arg) {
    if (arg_kind == 1) {
        p += skip_blanks(p);
        return p + c.get_quoted_line(p, arg, 1);
    }
    if (name[1] >= 'A' && name[1] <= 'Z') {
        p = skip_line(p);
        return p + get_lines_until_request(c, p, arg);
    }
    std::string count;
    p = skip_line(p + c.get_arg(p, count, 0));
    return p + get_lines(c, p, arg, line_count(count));
}

// Writes the request line from `from` on behind a "%"; a line end follows
// when the text ends there.
char* comment_out(Converter& c, Frame& f, const char* prefix, char* from) {
    std::string rest;
    const size_t n = c.get_line(from, rest, 0);
    c.emit(f.out, prefix);
    emit_comment_text(c, f.out, rest);
    if (from[n] == '\0') c.emit(f.out, "\n");
    return from + n;
}

// A name of at most three characters packed into one number; 0 for a
// longer name. Every name in request_map is that short.
constexpr uint32_t name_key(std::string_view name) {
    if (name.size() > 3) return 0;
    uint32_t key = uint32_t(name.size());
    for (const char ch : name) key = key << 8 | static_cast<unsigned char>(ch);
    return key;
}

constexpr auto request_keys = [] {
    struct T { uint32_t v[std::size(request_map)]; } t{};
    for (size_t i = 0; i < std::size(request_map); ++i) t.v[i] = name_key(request_map[i].name);
    return t;
}();

constexpr bool all_names_short() {
    for (const uint32_t key : request_keys.v)
        if (key == 0) return false;
    return true;
}
static_assert(all_names_short(), "find_request compares packed names");

}  // namespace

int find_request(const std::string& name, std::string& text, int& arg_kind, int& closes_lists) {
    const uint32_t key = name_key(name);
    if (key == 0) return -1;
    for (const RequestRow& row : request_map) {
        if (request_keys.v[&row - request_map] != key) continue;
        text = row.latex;
        arg_kind = row.arg_kind;
        closes_lists = row.closes_lists;
        return int(&row - request_map);
    }
    return -1;
}

char* mapped_request(Converter& c, Frame& f, char* p, int row) {
    const RequestRow& r = request_map[row];
    if (r.closes_lists == 1) {
        // Inside a .de body the lists are closed where the macro is called.
        if (c.macro_arg_counter > 0) c.record_list_kind(LIST_CLOSE);
        else c.close_lists(f.out);
    }
    // .QS, .QE and .AE write their texts only as the open quotation or abstract allows.
    const std::string_view text = environment_row_text(c, f.token, r.latex);
    c.emit(f.out, text);
    if (text.empty()) return skip_line(p);
    if (r.arg_kind == 0) {
        c.emit(f.out, "\n");
        return skip_line(p);
    }
    std::string arg;
    p = read_argument(c, f.token, r.arg_kind, p, arg);
    c.emit(f.out, "{");
    c.emit(f.out, arg);
    c.emit(f.out, "}");
    return p;
}

char* comment_request(Converter& c, Frame& f, char* p) {
    if (p[0] == '\\' && p[1] == '"') {
        // A troff comment line: its line end stays in the input.
        std::string rest;
        const size_t n = c.get_line(p + 2, rest, 0);
        c.emit(f.out, "%");
        emit_comment_text(c, f.out, rest);
        return p + 2 + n;
    }
    if (p[0] == '\0') c.diag("I cannot translate troff macro .\n");
    else if (p[1] == '\0') c.diag("I cannot translate troff macro .%c\n", p[0]);
    else c.diag("I cannot translate troff macro .%c%c\n", p[0], p[1]);
    return comment_out(c, f, "%.", p);
}

char* unknown_request(Converter& c, Frame& f, char* p) {
    c.diag("I cannot translate troff macro %s\n", f.token.c_str());
    return comment_out(c, f, ("%" + f.token).c_str(), p);
}

}  // namespace quorvex
