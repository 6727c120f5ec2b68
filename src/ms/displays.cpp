// The ms displays: .DS with its kinds (L left, I indented, C each line
// centred, B and CB the block centred, R right) and an indent, the short
// forms .ID .LD .CD .BD, .DE; the Bell Labs program display .P1 ... .P2;
// the keeps .KS, .KF and .KE.
#include "ms/ms.h"
#include "roff/roff.h"

#include <cstdio>
#include <cstring>
#include <string_view>

namespace quorvex {

namespace {

struct DisplayKind {
    std::string_view kind;
    const char* latex;  // the opening; "" for the indented display
};

// The display kinds and the commands of the kelp style that open them.
static constexpr DisplayKind display_kinds[] = {
    {"L", "\\dsleft"}, {"I", ""}, {"C", "\\dscentred"}, {"B", "\\dsblock"}, {"CB", "\\dsblock"}, {"R", "\\dsright"},
};

const DisplayKind* find_kind(std::string_view kind) {
    for (const DisplayKind& k : display_kinds)
        if (k.kind == kind) return &k;
    return nullptr;
}

// A troff indent ("5", "1i", "0.5i") as a LaTeX length in points; ens when
// it has no unit. False when it is no number.
bool indent_length(const std::string& arg, std::string& length) {
    const roff::Num n = roff::eval_num(arg, 'n');
    if (!n.ok || n.used != arg.size()) return false;
    char text[32];
    std::snprintf(text, sizeof text, "%.1fpt", n.value / 1000.0);
    length = text;
    return true;
}

// Opens an indented display (the indent given, or the default).
void open_indented(Converter& c, Frame& f, const std::string& indent, const char* command) {
    std::string length;
    if (!indent.empty() && indent_length(indent, length)) c.emitf(f.out, "%s{%s}\n", command, length.c_str());
    else if (std::strcmp(command, "\\dsprogram") == 0) c.emit(f.out, "\\dsprogram{}\n");
    else c.emit(f.out, "\\displaybegin\n");
}

void count_open(Converter& c) {
    if (c.body == nullptr) ++c.open_groups;
}

void count_close(Converter& c) {
    if (c.body == nullptr && c.open_groups > 0) --c.open_groups;
}

// Whether, of the .P1 and .P2 lines after the line end at p, a .P2 comes first.
bool p2_follows(const char* p) {
    for (const char* q = p; (q = std::strstr(q, "\n.P")) != nullptr; ++q) {
        if ((q[3] == '1' || q[3] == '2') && (is_blank_or_newline(q[4]) || q[4] == '\0')) return q[3] == '2';
    }
    return false;
}

}  // namespace

// .DS [kind [indent]]; .ID .LD .CD .BD [indent], whose row gives the kind.
char* ds_request(Converter& c, Frame& f, char* p, Args& a) {
    p = skip_line(read_ms_arguments(c, p, a.list));
    std::string_view kind = a.row->latex;
    size_t next = 0;
    if (kind.empty()) {
        kind = "I";
        if (!a.list.empty() && find_kind(a.list[0]) != nullptr) kind = a.list[next++];
    }
    const DisplayKind* k = find_kind(kind);
    count_open(c);
    if (*k->latex == '\0') open_indented(c, f, next < a.list.size() ? a.list[next] : std::string(), "\\dsindented");
    else c.emitf(f.out, "%s\n", k->latex);
    return p;
}

char* de_request(Converter& c, Frame& f, char* p, Args&) {
    count_close(c);
    c.emit(f.out, "\\displayend\n");
    return p;
}

// .P1 [indent]: a program display when a .P2 follows before the next .P1;
// otherwise ms's own .P1, the running head printed on the first page too.
char* p1_request(Converter& c, Frame& f, char* p, Args& a) {
    p = skip_line(read_ms_arguments(c, p, a.list));
    if (!p2_follows(p - 1)) {
        c.emit(f.out, "\\headonfirstpage\n");
        return p;
    }
    count_open(c);
    open_indented(c, f, a.list.empty() ? std::string() : a.list[0], "\\dsprogram");
    return p;
}

char* p2_request(Converter& c, Frame& f, char* p, Args& a) { return de_request(c, f, p, a); }

}  // namespace quorvex
