// Font requests, boxes, abstracts, lists, quotations, indents, figures, references.
#include "requests/requests.h"

#include <string_view>

namespace quorvex {

namespace {

struct FontName {
    const char* request;
    const char* name;
};

// The font each font request sets.
static constexpr FontName font_names[] = {
    {".B", "bf"}, {".bf", "bf"}, {".I", "it"}, {".it", "it"}, {".R", "rm"}, {".rm", "rm"},
};

// The LaTeX font of a letter of an alternating-font request.
static constexpr FontName alternate_letters[] = {
    {"B", "\\bf"}, {"I", "\\it"}, {"R", "\\rm"},
};

template <size_t N>
const char* look_up(const FontName (&table)[N], std::string_view key) {
    for (const FontName& row : table)
        if (key == row.request) return row.name;
    return "rm";
}

// .P: the previous font becomes the current one.
const char* previous_font_name(Frame& f) {
    const int font = f.previous_font;
    f.current_font = font == FONT_ITALIC || font == FONT_BOLD ? font : FONT_ROMAN;
    return font == FONT_ITALIC ? "it" : font == FONT_BOLD ? "bf" : "rm";
}

bool body_gathered(const Converter& c) { return c.macro_arg_counter > 0; }

// While a body is gathered: what it does to the abstract or the .QS quotation.
void record_environment(Converter& c, int MacroDef::*field, int state) {
    c.macro_table[size_t(c.macro_count)].*field = state;
}

}  // namespace

char* font_request(Converter& c, Frame& f, char* p) {
    const char* font = f.token == ".P" ? previous_font_name(f) : look_up(font_names, f.token);
    std::string arg;
    p += c.get_arg(p, arg, 1);
    if (arg.empty()) {
        c.emitf(f.out, "\\%s", font);
        return p;
    }
    c.emitf(f.out, "{\\%s %s", font, arg.c_str());
    for (;;) {
        p += c.get_arg(p, arg, 1);
        if (arg.empty()) break;
        c.emitf(f.out, " %s", arg.c_str());
    }
    c.emit(f.out, "}");
    return p;
}

// Writes the arguments of the line at p in two alternating fonts; returns
// where the reading stopped (on the line end, or on the end of the text).
static char* alternate_fonts(Converter& c, Frame& f, char* p) {
    const char* fonts[2] = {look_up(alternate_letters, f.token.substr(1, 1)),
                            look_up(alternate_letters, f.token.substr(2, 1))};
    std::string arg;
    for (int i = 0; *p != '\n' && *p != '\0'; ++i) {
        const size_t n = c.get_arg(p, arg, 1);
        if (n == 0) break;  // a carriage return or other white space ends the line here
        p += n;
        c.emitf(f.out, "{%s %s}", fonts[i % 2], arg.c_str());
        while (*p == ' ' || *p == '\t') ++p;
    }
    return p;
}

// A quoted argument may run over line ends: the reading goes on after the
// last line an argument took, so that no line is translated twice.
char* alternate_fonts_request(Converter& c, Frame& f, char* p) {
    p = skip_line(alternate_fonts(c, f, p));
    c.emit(f.out, "\n");
    return p;
}

char* box_request(Converter& c, Frame& f, char* p) {
    std::string arg;
    p += c.get_arg(p, arg, 1);
    c.emitf(f.out, "\\fbox{%s}", arg.c_str());
    return p;
}

// An abstract already open is not opened again: a second .AB starts a new
// paragraph in it, so that the one .AE ends it.
char* abstract_request(Converter& c, Frame& f, char* p) {
    std::string arg;
    p += c.get_arg(p, arg, 0);
    if (arg == "no") {
        c.emit(f.out, "\\bigskip");
    } else if (body_gathered(c)) {
        record_environment(c, &MacroDef::abstract_after, 1);
        c.emit(f.out, "\\begin{abstract}");
    } else {
        c.emit(f.out, c.abstract_open ? "\\par" : "\\begin{abstract}");
        c.abstract_open = true;
    }
    return p;
}

char* ip_request(Converter& c, Frame& f, char* p) {
    std::string tag;
    p = skip_line(p + c.get_arg(p, tag, 1));
    if (!c.ip_list_open) c.emit(f.out, "\\begin{IPlist}\n");
    c.emitf(f.out, "\\IPitem{{%s}}\n", tag.c_str());
    if (body_gathered(c)) c.record_list_kind(LIST_IP);
    else c.set_list_open(LIST_IP);
    return p;
}

char* tp_request(Converter& c, Frame& f, char* p) {
    c.end_lists_for_tp(f.out);
    p = skip_line(p);
    // A tagged paragraph directly followed by another has no tag line of its
    // own: the next request takes the tag, and this one writes nothing.
    std::string tag;
    get_token(p, tag);
    if (tag == ".TP" || tag == ".HP") return p;
    p += c.get_line(p, tag, 1);
    if (!c.tp_list_open) c.emitf(f.out, "\\begin{TPlist}{%s}\n", tag.c_str());
    c.emitf(f.out, "\\item[{%s}]", tag.c_str());
    if (body_gathered(c)) c.record_list_kind(LIST_TP);
    else c.set_list_open(LIST_TP);
    return p;
}

// A .QP while a .QP quotation is open starts a new paragraph in it rather
// than a second quotation that only one end would close.
char* qp_request(Converter& c, Frame& f, char* p) {
    if (body_gathered(c)) {
        c.record_list_kind(LIST_QUOTE);
        c.emit(f.out, "\\begin{quotation}");
        return p;
    }
    c.emit(f.out, c.quotation_open ? "\\par" : "\\begin{quotation}");
    c.set_list_open(LIST_QUOTE);
    return p;
}

char* rs_request(Converter& c, Frame& f, char* p) {
    if (f.token == ".RS") {
        std::string ignored;
        p = skip_line(p + c.get_arg(p, ignored, 1));
        c.emitf(f.out, "\\ind{%d\\parindent}", ++f.rs_depth);
    } else if (f.rs_depth == 0) {
        c.diag(".RE with no matching .RS\n");
    } else {
        c.emitf(f.out, "\\ind{%d\\parindent}", --f.rs_depth);
    }
    return p;
}

char* keep_request(Converter& c, Frame& f, char* p) {
    if (f.token == ".KF") {
        f.figure_open = true;
        c.emit(f.out, "\\begin{figure}");
    } else {
        c.emit(f.out, f.figure_open ? "\\end{figure}" : "}");
        f.figure_open = false;
    }
    return p;
}

char* reference_request(Converter& c, Frame& f, char* p) {
    if (f.reference_count++ == 0) c.emit(f.out, "\\REF\n");
    p = skip_line(p);
    std::string text;
    p += get_reference_lines(c, p, text);
    c.emitf(f.out, "\\reference{%s}", text.c_str());
    return p;
}

// The texts of the ".QS", ".QE" and ".AE" rows of the request table: a
// quotation or an abstract is ended only when one is open, and a second
// ".QS" starts a new paragraph in the quotation already open. While a macro
// body is gathered the rows write their texts as they stand and record in
// the macro what they do, for its calls.
std::string_view environment_row_text(Converter& c, std::string_view name, std::string_view text) {
    if (body_gathered(c)) {
        if (name == ".QS" || name == ".QE") record_environment(c, &MacroDef::quotation_after, name == ".QS");
        if (name == ".AE") record_environment(c, &MacroDef::abstract_after, 0);
        return text;
    }
    if (name == ".QS") {
        const bool open = c.qs_quotation_open;
        c.qs_quotation_open = true;
        return open ? "\\par" : text;
    }
    bool* open = name == ".QE" ? &c.qs_quotation_open : name == ".AE" ? &c.abstract_open : nullptr;
    if (open == nullptr) return text;
    const bool was_open = *open;
    *open = false;
    return was_open ? text : "";
}

void macro_environments(Converter& c, const MacroDef& e) {
    if (body_gathered(c)) {
        if (e.abstract_after >= 0) record_environment(c, &MacroDef::abstract_after, e.abstract_after);
        if (e.quotation_after >= 0) record_environment(c, &MacroDef::quotation_after, e.quotation_after);
        return;
    }
    if (e.abstract_after >= 0) c.abstract_open = e.abstract_after == 1;
    if (e.quotation_after >= 0) c.qs_quotation_open = e.quotation_after == 1;
}

}  // namespace quorvex
