// The man macros of links (.UR/.UE, .MT/.ME), manual references (.MR) and
// command synopses (.SY/.OP/.YS).
#include "man/man.h"

#include <cstdio>
#include <string_view>

namespace quorvex {

namespace {

struct EscapedChar {
    std::string_view escape;  // after the backslash
    const char* text;
};

// The troff escapes an address is written with, and the characters they
// stand for; the others make the address unusable as a link.
static constexpr EscapedChar address_escapes[] = {
    {":", ""},   {"&", ""},   {"%", ""},   {",", ""},   {"/", ""},    {")", ""},   {"-", "-"},
    {"~", "~"},  {"e", "\\"}, {".", "."},  {"(ti", "~"}, {"[ti]", "~"}, {"(ha", "^"}, {"[ha]", "^"},
    {"(aq", "'"}, {"[aq]", "'"}, {"(sl", "/"}, {"[sl]", "/"}, {"(at", "@"}, {"[at]", "@"}, {"(dq", "\""},
    {"[dq]", "\""}, {"(sh", "#"}, {"[sh]", "#"}, {"(lq", "\""}, {"(rq", "\""}, {" ", " "},
};

// The address schemes a link may have; any other address is printed only.
static constexpr std::string_view link_schemes[] = {
    "http", "https", "ftp", "ftps", "sftp", "mailto", "news", "nntp", "irc", "ircs", "git", "gopher", "telnet",
};

// The characters of a link target that TeX would read otherwise, and how
// they are written in \href's first argument.
static constexpr EscapedChar target_specials[] = {
    {"#", "\\#"}, {"%", "\\%"}, {"~", "\\~"}, {"&", "\\&"}, {"_", "\\_"},
};

// Resolves the escapes of an address written in troff; false when one is
// not an escape an address is written with.
bool plain_address(std::string_view raw, std::string& plain) {
    for (size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\') {
            plain += raw[i];
            continue;
        }
        const std::string_view rest = raw.substr(i + 1);
        const EscapedChar* hit = nullptr;
        for (const EscapedChar& e : address_escapes)
            if (rest.substr(0, e.escape.size()) == e.escape) hit = &e;
        if (hit == nullptr) return false;
        plain += hit->text;
        i += hit->escape.size();
    }
    return !plain.empty();
}

bool known_scheme(std::string_view address) {
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    for (const std::string_view scheme : link_schemes)
        if (scheme.size() == colon && address.compare(0, colon, scheme) == 0) return true;
    return false;
}

// The address as \href's first argument: TeX's specials escaped, blanks,
// braces, backslashes and bytes outside printable ASCII as %XX. Empty when
// the address cannot be a link.
std::string link_target(std::string_view raw, bool mail) {
    std::string plain = mail ? "mailto:" : "";
    if (!plain_address(raw, plain) || !known_scheme(plain)) return "";
    std::string target;
    for (const char ch : plain) {
        const unsigned char u = static_cast<unsigned char>(ch);
        const EscapedChar* special = nullptr;
        for (const EscapedChar& e : target_specials)
            if (e.escape[0] == ch) special = &e;
        if (special != nullptr) target += special->text;
        else if (u <= 0x20 || u >= 0x7f || std::string_view("{}\\^\"<>|`$").find(ch) != std::string_view::npos)
            target += format("%%%02X", unsigned(u));
        else target += ch;
    }
    return target;
}

// Commands that cannot stand inside a link's text: they end or begin
// paragraphs, lists or no-fill text.
static constexpr std::string_view breaking_commands[] = {
    "\\par", "\\begin", "\\end", "\\item", "\\IPitem", "\\ind", "\\nofill", "\\dofill", "\\shead",
    "\\sshead", "\\manpd", "\\hangitem", "\\listindent", "\\tmpind", "\\cntr", "\\vspace", "\\newpage",
};

// Whether a translated text can be the text of a link: braces balanced, no
// comment, nothing of the above.
bool fits_in_link(std::string_view text) {
    int depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
            continue;
        }
        if (text[i] == '%') return false;
        depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
        if (depth < 0) return false;
    }
    if (depth != 0) return false;
    for (const std::string_view command : breaking_commands)
        if (text.find(command) != std::string_view::npos) return false;
    return true;
}

// The request names a link's text may hold: fonts.
static constexpr std::string_view link_text_requests[] = {
    "B", "I", "R", "BR", "BI", "IR", "IB", "RI", "RB", "SM", "SB",
};

// The name of the request on the line at p, or an empty text.
std::string_view request_name(const char* p) {
    if (*p != '.' && *p != '\'') return "";
    ++p;
    while (is_blank(*p)) ++p;
    size_t n = 0;
    while (p[n] != '\0' && !is_blank_or_newline(p[n])) ++n;
    return std::string_view(p, n);
}

// The lines from p up to the line of the request `end` (.UE or .ME), when
// they are a few text lines and font requests: the link's text as written,
// and the end request's line.
bool gather_link_text(char* p, std::string_view end, std::string& raw, char*& end_line) {
    for (int lines = 0; lines < 24 && *p != '\0'; ++lines) {
        const std::string_view name = request_name(p);
        if (name == end) {
            end_line = p;
            return true;
        }
        bool allowed = name.empty() && *p != '\n' && *p != '.' && *p != '\'';
        for (const std::string_view r : link_text_requests) allowed = allowed || name == r;
        if (!allowed) return false;
        char* next = skip_line(p);
        raw.append(p, size_t(next - p));
        p = next;
    }
    return false;
}

// The trailing text of the end request on the line at p, then a line end;
// the position after the line.
char* write_trailing(Converter& c, Frame& f, char* p) {
    while (*p == '.' || *p == '\'' || is_blank(*p)) ++p;
    while (*p != '\0' && !is_blank_or_newline(*p)) ++p;
    std::string trailing;
    p = man_line_text(c, p, trailing);
    c.emitf(f.out, "%s\n", trailing.c_str());
    return skip_line(p);
}

// A link whose text was read ahead: \href with the text and the address
// after it, or with the address when it has none. False when it cannot be written so.
bool write_link(Converter& c, Frame& f, const std::string& raw, const std::string& target) {
    std::string text;
    if (!raw.empty()) c.translate_text(raw, text, false, true);
    while (!text.empty() && is_blank_or_newline(text.back())) text.pop_back();
    for (char& ch : text)
        if (ch == '\n') ch = ' ';
    if (!fits_in_link(text)) return false;
    if (text.empty()) {
        c.translate_text(c.man.link_address, text, true, true);
        c.emitf(f.out, "\\href{%s}{%s}", target.c_str(), text.c_str());
        return true;
    }
    // As groff prints it on paper: the text, then the address in angle brackets.
    std::string shown;
    c.translate_text(c.man.link_address, shown, true, true);
    c.emitf(f.out, "\\href{%s}{%s} \\textless{}%s\\textgreater{}", target.c_str(), text.c_str(), shown.c_str());
    return true;
}

// Ends a link whose text was translated as it came: the address follows
// the text, in angle brackets, or stands alone when there is none.
void end_link(Converter& c, Frame& f) {
    ManState& m = c.man;
    m.link_open = false;
    std::string shown;
    c.translate_text(m.link_address, shown, true, true);
    const bool none = f.out.size() == m.link_start;
    c.emitf(f.out, none ? "%s" : " \\textless{}%s\\textgreater{}", shown.c_str());
}

}  // namespace

// .UR address and .MT address: the lines up to .UE or .ME are the link's
// text. They are read ahead when they are a few text and font lines;
// otherwise they are translated as they come and the address is printed
// after them.
char* man_link_request(Converter& c, Frame& f, char* p, Args& a) {
    if (c.man.link_open) {
        end_link(c, f);
        c.emit(f.out, "\n");
    }
    ManState& m = c.man;
    m.link_address = a.word;
    m.link_mail = a.row->name[1] == 'M';
    m.link_open = !a.word.empty();
    m.link_start = f.out.size();
    const std::string target = m.link_open ? link_target(m.link_address, m.link_mail) : "";
    std::string raw;
    char* end_line = nullptr;
    if (target.empty() || !gather_link_text(p, m.link_mail ? "ME" : "UE", raw, end_line)) return p;
    if (!write_link(c, f, raw, target)) return p;
    m.link_open = false;
    return write_trailing(c, f, end_line);
}

// .UE trailing and .ME trailing, after a link whose text was translated as it
// came: the address, then the trailing text at once.
char* man_link_end_request(Converter& c, Frame& f, char* p, Args& a) {
    if (c.man.link_open) end_link(c, f);
    for (size_t i = 0; i < a.list.size(); ++i) c.emitf(f.out, "%s%s", i > 0 ? " " : "", a.list[i].c_str());
    c.emit(f.out, "\n");
    return p;
}

// .MR name section trailing: a reference to a manual page.
char* man_mr_request(Converter& c, Frame& f, char* p, Args& a) {
    if (a.list.empty()) return p;
    c.emitf(f.out, "{\\it %s}", a.list[0].c_str());
    if (a.list.size() > 1) c.emitf(f.out, "(%s)", a.list[1].c_str());
    for (size_t i = 2; i < a.list.size(); ++i) c.emit(f.out, a.list[i]);
    c.emit(f.out, "\n");
    return p;
}

// .SY command: a synopsis paragraph, its lines hanging past the command.
char* man_sy_request(Converter& c, Frame& f, char* p, Args& a) {
    std::string command;
    for (const std::string& word : a.list) command += (command.empty() ? "" : " ") + word;
    c.emitf(f.out, "\\synopsis{%s}\n", command.c_str());
    return p;
}

// .OP option argument: [option argument], the option bold, the argument italic.
char* man_op_request(Converter& c, Frame& f, char* p, Args& a) {
    if (a.list.empty()) return p;
    c.emitf(f.out, "[{\\bf %s}", a.list[0].c_str());
    for (size_t i = 1; i < a.list.size(); ++i) c.emitf(f.out, " {\\it %s}", a.list[i].c_str());
    c.emit(f.out, "]\n");
    return p;
}

}  // namespace quorvex
