// Font requests, boxes, abstracts, lists, quotations, indents, figures, references.
#include "engine/fonts.h"
#include "ms/ms.h"
#include "requests/handlers.h"
#include "requests/size_resets.h"

#include <string_view>

namespace quorvex {

namespace {

struct FontLetter {
    char letter;
    const char* name;
};

// The LaTeX font of a letter of an alternating-font request.
static constexpr FontLetter alternate_letters[] = {
    {'B', "\\bf"}, {'I', "\\it"}, {'R', "\\rm"},
};

const char* alternate_font(char letter) {
    for (const FontLetter& row : alternate_letters)
        if (letter == row.letter) return row.name;
    return "rm";
}

// Writes the words in `font`, a declaration without its first backslash:
// the font alone when there are none.
char* write_in_font(Converter& c, Frame& f, char* p, std::string_view font, const Args& a) {
    const std::string name(font);
    if (a.list.empty()) {
        c.emitf(f.out, "\\%s", name.c_str());
        return p;
    }
    c.emitf(f.out, "{\\%s %s", name.c_str(), a.list[0].c_str());
    for (size_t i = 1; i < a.list.size(); ++i) c.emitf(f.out, " %s", a.list[i].c_str());
    c.emit(f.out, "}");
    return p;
}

}  // namespace

bool joins_next_line(const char* end) {
    while (is_blank(end[-1])) --end;
    return end[-1] == 'c' && end[-2] == '\\' && end[-3] != '\\';
}

// In a manual page the words in the font; in ms the text, what follows it
// and what goes before it. A line ending in \c runs on into the next line.
char* font_request(Converter& c, Frame& f, char* p, Args& a) {
    p = c.opt.manual_mode ? read_words(c, p, a.list) : read_ms_arguments(c, p, a.list);
    if (c.opt.manual_mode || a.list.empty()) {
        p = write_in_font(c, f, p, a.row->latex, a);
    } else {
        std::string declaration(1, '\\');
        declaration += a.row->latex;
        write_ms_font(c, f, declaration, a);
    }
    return *p == '\n' && joins_next_line(p) ? p + 1 : p;
}

// .P: the previous font becomes the current one.
char* previous_font_request(Converter& c, Frame& f, char* p, Args& a) {
    f.current_font = f.previous_font;
    return write_in_font(c, f, p, font_declaration(f.current_font).substr(1), a);
}

// .ft NAME: as \f; without a name the previous font.
char* ft_request(Converter& c, Frame& f, char* p, Args& a) {
    change_font(c, f, a.word);
    return p;
}

// .fam NAME: the family of the fonts that follow.
char* fam_request(Converter& c, Frame& f, char* p, Args& a) {
    change_family(c, f, a.word);
    return p;
}

// .fp N NAME: mounts a font at a position, for \fN and .ft N.
char* fp_request(Converter& c, Frame& f, char* p, Args& a) {
    const std::string name = a.rest.substr(0, a.rest.find_first_of(" \t"));
    const bool position = a.word.size() == 1 && a.word[0] >= '1' && a.word[0] <= '9';
    const int font = name == "P" ? FONT_UNKNOWN : resolve_font(c, f, name);
    if (!position || font <= 0) c.diag("I cannot mount the font %s at %s\n", name.c_str(), a.word.c_str());
    else c.mounted_fonts[a.word[0] - '0'] = font;
    return p;
}

// .ps N, .ps +N, .ps -N as \s; .ps alone (or 0) returns to the previous
// size.  The argument is read translated, so that registers in it have
// their values (.ps \n[PS]u).
char* ps_request(Converter& c, Frame& f, char* p, Args& a) {
    const std::string& size = a.word;
    char sign = '\0';
    int points = 0;
    if (size.empty()) change_size(c, f, '\0', 0);
    else if (parse_size(size, sign, points)) change_size(c, f, sign, points);
    else c.diag("I do not understand the size %s\n", size.c_str());
    return size_for_trap_line(c, f, p);
}

// The arguments in the two fonts that the letters of the name give, by turns.
char* alternate_fonts_request(Converter& c, Frame& f, char* p, Args& a) {
    const char* fonts[2] = {alternate_font(a.row->name[1]), alternate_font(a.row->name[2])};
    for (size_t i = 0; i < a.list.size(); ++i) c.emit_pieces(f.out, "{", fonts[i % 2], " ", a.list[i], "}");
    if (p[-1] != '\n' || !joins_next_line(p - 1)) c.emit(f.out, "\n");
    return p;
}

char* box_request(Converter& c, Frame& f, char* p, Args& a) {
    c.emitf(f.out, "\\fbox{%s}", a.word.c_str());
    return p;
}

// An abstract already open is not opened again: a second .AB starts a new
// paragraph in it, so that the one .AE ends it.
char* abstract_request(Converter& c, Frame& f, char* p, Args& a) {
    if (a.word == "no") c.emit(f.out, "\\bigskip");
    else c.emit(f.out, change_abstract(c, OpenChange::opened) ? "\\par" : "\\begin{abstract}");
    return p;
}

char* ip_request(Converter& c, Frame& f, char* p, Args& a) {
    if (!c.lists.ip_list) c.emit(f.out, "\\begin{IPlist}\n");
    c.emitf(f.out, "\\IPitem{{%s}}\n", a.word.c_str());
    open_list(c, ListChange::ip_list);
    return p;
}

// A .TP with no tag line of its own (the next line is .TP or .HP) writes nothing.
char* tp_request(Converter& c, Frame& f, char* p, Args& a) {
    if (a.absent) return p;
    if (!c.lists.tp_list) c.emitf(f.out, "\\begin{TPlist}{%s}\n", a.word.c_str());
    c.emitf(f.out, "\\item[{%s}]", a.word.c_str());
    open_list(c, ListChange::tp_list);
    return p;
}

// A .QP while a .QP quotation is open starts a new paragraph in it rather
// than a second quotation that only one end would close.
char* qp_request(Converter& c, Frame& f, char* p, Args&) {
    c.emit(f.out, c.body == nullptr && c.lists.quotation ? "\\par" : "\\begin{quotation}");
    open_list(c, ListChange::quotation);
    return p;
}

char* rs_request(Converter& c, Frame& f, char* p, Args&) {
    c.emitf(f.out, "\\ind{%d\\parindent}", ++f.rs_depth);
    return p;
}

char* re_request(Converter& c, Frame& f, char* p, Args&) {
    if (f.rs_depth == 0) c.diag(".RE with no matching .RS\n");
    else c.emitf(f.out, "\\ind{%d\\parindent}", --f.rs_depth);
    return p;
}

char* kf_request(Converter& c, Frame& f, char* p, Args&) {
    f.figure_open = true;
    c.emit(f.out, "\\begin{figure}");
    return p;
}

char* ke_request(Converter& c, Frame& f, char* p, Args&) {
    c.emit(f.out, f.figure_open ? "\\end{figure}" : "}");
    if (!f.figure_open && c.body == nullptr && c.open_groups > 0) --c.open_groups;  // the .KS group
    f.figure_open = false;
    return p;
}

char* reference_request(Converter& c, Frame& f, char* p, Args& a) {
    if (f.reference_count++ == 0) c.emit(f.out, "\\REF\n");
    c.emitf(f.out, "\\reference{%s}", a.word.c_str());
    return p;
}

}  // namespace quorvex
