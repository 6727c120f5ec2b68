// The ms headings: .NH numbered at five levels (.NH 0 starts the numbers
// again, .NH S sets them), .SH unnumbered, each taking every text line up
// to the next request as its heading; .XN and .XH give the text instead.
#include "ms/ms.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string_view>

namespace quorvex {

namespace {

// The LaTeX sectioning commands of the heading levels, whose counters the
// kelp style numbers as ms does ("1.", "1.2.", ...).
static constexpr const char* levels[] = {"section", "subsection", "subsubsection", "paragraph", "subparagraph"};
constexpr int level_count = int(std::size(levels));

// The requests that write into the line they stand in, which a heading's
// text may hold.
static constexpr std::string_view in_line_requests[] = {
    ".B", ".I", ".R", ".BI", ".CW", ".UL", ".UX", ".BX", ".SM", ".LG", ".NL", ".ft", ".br", ".ps",
};

bool ends_heading(const char* line) {
    if (line[0] == '\n') return true;
    if (line[0] != '.' && line[0] != '\'') return false;
    std::string token;
    get_token(line, token);
    if (line[0] == '\'') token[0] = '.';
    for (const std::string_view name : in_line_requests)
        if (token == name) return false;
    return true;
}

// A heading's text on one line, so that it reads alike in no-fill text
// (where a line end would end the paragraph): an empty comment and its
// line end (a font change's) become an empty group, a line end a blank; a comment
// with text keeps the line end that ends it.
void flatten_heading(std::string& text) {
    std::string flat;
    bool comment = false;
    size_t backslashes = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (comment) {
            flat += ch;
            comment = ch != '\n';
            continue;
        }
        if (ch == '%' && backslashes % 2 == 0) {
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
                flat += "{}";  // a control word before it ends there
            }
            else if (i + 1 < text.size()) flat += ch, comment = true;
        } else {
            flat += ch == '\n' ? ' ' : ch;
        }
        backslashes = ch == '\\' ? backslashes + 1 : 0;
    }
    while (!flat.empty() && flat.back() == ' ') flat.pop_back();
    if (comment) flat += '\n';
    text = flat;
}

// A number argument of .NH: its digits, 0 when it has none.
int level_number(const std::string& arg) {
    int n = 0;
    for (size_t i = 0; i < arg.size() && is_digit(arg[i]) && n < 1000; ++i) n = n * 10 + (arg[i] - '0');
    return n;
}

// .NH S a b c: the counters of the levels given, the last one short by
// one so that the heading's own step makes it c. Returns the level.
int set_numbers(Converter& c, Frame& f, const std::vector<std::string>& list) {
    const int given = std::min(int(list.size()) - 1, level_count);
    for (int i = 0; i < given; ++i)
        c.emitf(f.out, "\\setcounter{%s}{%d}", levels[i], level_number(list[size_t(i) + 1]) - (i + 1 == given ? 1 : 0));
    return given < 1 ? 1 : given;
}

// The text of an .XN or .XH line that follows the heading request, if one
// does: the reading goes on after it.
char* take_entry_text(Converter& c, char* p, std::string& text) {
    const bool xn = std::strncmp(p, ".XN", 3) == 0 && is_blank(p[3]);
    const bool xh = std::strncmp(p, ".XH", 3) == 0 && is_blank(p[3]);
    if (!xn && !xh) return p;
    p += 3;
    if (xh) {  // the level
        std::string level;
        p += c.get_arg(p, level, 0);
    }
    p += skip_blanks(p);
    return skip_line(p + c.get_quoted_line(p, text, 1));
}

// The heading's text: the lines up to the next request, or an .XN or .XH.
char* heading_text(Converter& c, char* p, std::string& text) {
    if (char* q = take_entry_text(c, p, text); q != p) return q[-1] == '\n' ? q - 1 : q;
    return p + get_heading_lines(c, p, text);
}

}  // namespace

long get_heading_lines(Converter& c, char* in, std::string& out) {
    out.clear();
    const char* p = in;
    bool line_end = false;
    while (*p == '\n') ++p;  // empty lines before the text
    while (*p != '\0' && !ends_heading(p)) {
        const size_t n = std::strcspn(p, "\n");
        std::string line;
        c.translate_text(std::string_view(p, n), line, false, true);
        if (!out.empty() && !line.empty()) out += '\n';
        out += line;
        line_end = p[n] == '\n';
        p += n + (line_end ? 1 : 0);
    }
    flatten_heading(out);
    if (p == in) return in[-1] == '\n' ? -1 : 0;
    return long(p - in) - (line_end ? 1 : 0);
}

char* not_in_manual(Converter& c, Frame& f, char* p, Args&) { return unknown_request(c, f, p); }

// .NH [level | 0 | S n n ...]
char* nh_request(Converter& c, Frame& f, char* p, Args& a) {
    p = skip_line(read_ms_arguments(c, p, a.list));
    int level = a.list.empty() ? 1 : level_number(a.list[0]);
    if (!a.list.empty() && a.list[0] == "S") level = set_numbers(c, f, a.list);
    else if (level == 0) c.emit(f.out, "\\setcounter{section}{0}");
    level = std::clamp(level, 1, level_count);
    std::string text;
    p = heading_text(c, p, text);
    c.emitf(f.out, "\\%s{%s}", levels[level - 1], text.c_str());
    return p;
}

// .SH [level]: the level only sizes the heading in groff.
char* sh_request(Converter& c, Frame& f, char* p, Args&) {
    p = skip_line(p);
    std::string text;
    p = heading_text(c, p, text);
    c.emitf(f.out, "\\shead{%s}", text.c_str());
    return p;
}

// .TL: the title, its lines filled into one.
char* tl_request(Converter& c, Frame& f, char* p, Args&) {
    p = skip_line(p);
    std::string text;
    p += get_heading_lines(c, p, text);
    open_cover(c, f);
    c.emitf(f.out, "\\title{%s}", text.c_str());
    return p;
}

// An .XN or .XH that follows no heading request: its text as a heading.
char* xn_request(Converter& c, Frame& f, char* p, Args& a) {
    p = skip_line(read_ms_arguments(c, p, a.list));
    const std::string& text = a.list.empty() ? std::string() : a.list.back();
    c.emitf(f.out, "\\shead{%s}\n", text.c_str());
    return p;
}

}  // namespace quorvex
