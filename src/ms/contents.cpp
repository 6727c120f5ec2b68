// The table of contents of an ms paper. The lines between .XS (or .XA)
// and the next .XA or .XE are an entry; the body shows nothing of them,
// only a mark of the page it is on. .PX prints the entries collected so
// far, .TC the same on a new page numbered in roman, as ms does at the end
// of a paper. The entries are written out here, so that one LaTeX run
// shows them: no contents file is read.
#include "ms/block_lines.h"
#include "ms/ms_collect.h"
#include "requests/handlers.h"
#include "roff/roff.h"

#include <algorithm>
#include <cstdio>

namespace quorvex {

namespace {

// How an entry's page and indent are given (.XS [page [indent]]).
struct EntryArgs {
    std::string page;     // as LaTeX; empty for none
    bool page_mark = true;
    std::string indent;   // a LaTeX length
};

// A page argument that asks for the page the entry stands on: the page
// number register, as ms papers write it.
bool names_this_page(const std::string& arg) {
    static constexpr std::string_view here[] = {"\\n%", "\\n[%]", "\\n(PN", "\\n[PN]", "\\\\n%"};
    return std::find(std::begin(here), std::end(here), arg) != std::end(here);
}

// The indent in troff's units (ens by default) as points.
std::string indent_length(const std::string& arg) {
    const roff::Num n = roff::eval_num(arg, 'n');
    const double points = n.ok ? std::clamp(double(n.value) / 1000.0, 0.0, 300.0) : 0.0;
    char text[32];
    std::snprintf(text, sizeof text, "%.1fpt", points);
    return text;
}

EntryArgs entry_args(Converter& c, std::string_view rest) {
    const std::vector<std::string> words = roff::parse_args(rest);
    EntryArgs e;
    if (!words.empty() && !names_this_page(words[0])) {
        e.page_mark = false;
        if (words[0] != "no") c.translate_text(words[0], e.page, true, true);
    }
    e.indent = indent_length(words.size() > 1 ? words[1] : "0");
    return e;
}

// The entry's lines translated (requests on them too), without the blanks
// and line ends around them.
std::string entry_text(Converter& c, std::string_view lines) {
    std::string text;
    c.translate_text(lines, text, false, true);
    const size_t first = text.find_first_not_of(" \t\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\n") - first + 1);
}

void add_entry(Converter& c, Frame& f, const EntryArgs& e, std::string_view lines) {
    MsCollected& m = c.ms_collected;
    const int mark = int(m.contents.size()) + 1;
    m.contents.push_back({entry_text(c, lines), e.page, e.page_mark, mark, e.indent});
    if (e.page_mark) write_page_mark(c, f, "\\kelptocmark{" + std::to_string(mark) + "}%\n");
}

void write_entry(Converter& c, Output& out, const ContentsEntry& e) {
    c.emitf(out, "\\kelptocentry{%s}{", e.indent.c_str());
    c.emit(out, e.text);
    c.emit(out, "}{");
    if (e.page_mark) c.emitf(out, "\\kelptocpage{%d}", e.mark);
    else c.emit(out, e.page);
    c.emit(out, "}\n");
}

// The title of the table: the string TOC, as ms has it.
std::string contents_title(Converter& c) {
    const roff::Macro* m = c.roff.strings.find("TOC");
    std::string title;
    c.translate_text(m != nullptr ? std::string_view(m->body) : "Table of Contents", title, true, true);
    return title;
}

}  // namespace

// .XS: the entry and those that .XA adds to it, up to .XE.
char* xs_request(Converter& c, Frame& f, char* p, Args&) {
    EntryArgs e = entry_args(c, arguments_at(p));
    p = skip_line(p);
    for (;;) {
        add_entry(c, f, e, lines_until(p, {"XA", "XE", "XS"}));
        const std::string_view next = request_name_at(p);
        if (next == "XE") return skip_line(p);
        if (next != "XA") break;
        e = entry_args(c, request_rest(p));
        p = skip_line(p);
    }
    if (*p == '\0') c.diag(".XS without .XE: the entry ends at the end of its text\n");
    else c.diag(".XS without .XE: the entry ends at the next .XS\n");
    return p;
}

char* stray_entry_request(Converter& c, Frame&, char* p, Args& a) {
    c.diag("%s without .XS\n", a.row->name);
    return skip_line(p);
}

// .PX [no] and .TC [no]: the title (unless "no") and the entries so far.
char* px_request(Converter& c, Frame& f, char* p, Args& a) {
    const std::vector<std::string> words = roff::parse_args(arguments_at(p));
    c.emit(f.out, a.row->latex);
    c.emit(f.out, "\\kelptoc{");
    if (words.empty() || words[0] != "no") c.emit(f.out, contents_title(c));
    c.emit(f.out, "}\n");
    for (const ContentsEntry& e : c.ms_collected.contents) write_entry(c, f.out, e);
    c.emit(f.out, "\\kelptocend\n");
    return skip_line(p);
}

}  // namespace quorvex
