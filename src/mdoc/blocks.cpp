// mdoc's prologue, sections, paragraphs, displays and the .Bf and .Bk
// blocks, and whether a document is read as mdoc at all.
#include "mdoc/mdoc.h"

#include "engine/lists.h"

#include <cstring>
#include <cstdio>

namespace quorvex {

namespace {

using Words = std::vector<std::string>;

// The words as one text, blanks between them.
std::string joined(const Words& w, size_t from = 0) {
    std::string text;
    for (size_t i = from; i < w.size(); ++i) {
        if (!text.empty()) text += ' ';
        text += mdoc_unquoted(w[i]);
    }
    return text;
}

std::string translated(Converter& c, const std::string& raw) {
    std::string out;
    c.translate_text(raw, out, true, true);
    return out;
}

// The manual a section number belongs to, as the page head names it.
constexpr const char* volumes[] = {
    "",
    "General Commands Manual",
    "System Calls Manual",
    "Library Functions Manual",
    "Kernel Interfaces Manual",
    "File Formats Manual",
    "Games Manual",
    "Miscellaneous Information Manual",
    "System Manager's Manual",
    "Kernel Developer's Manual",
};

const char* volume(const std::string& section) {
    const int n = section.empty() ? 0 : section[0] - '0';
    return n >= 1 && n <= 9 ? volumes[n] : "";
}

// The strings mdoc defines, in troff's words.
struct NamedString {
    std::string_view name;
    std::string_view value;
};
constexpr NamedString mdoc_strings[] = {
    {"<=", "\\(<="}, {">=", "\\(>="}, {"Rq", "\\(rq"}, {"Lq", "\\(lq"}, {"ua", "\\(ua"}, {"aa", "\\(aa"},
    {"ga", "\\(ga"}, {"q", "\\(dq"},  {"Pi", "\\(*p"}, {"Ne", "\\(!="}, {"Le", "\\(<="}, {"Ge", "\\(>="},
    {"Lt", "<"},      {"Gt", ">"},      {"Pm", "\\(+-"}, {"If", "\\(if"}, {"Am", "&"},      {"Na", "NaN"},
    {"Ba", "|"},
};

// The name of the control line at `p` (just past its "." or "'"), blanks skipped.
std::string_view control_name(const char* p) {
    while (*p == ' ' || *p == '\t') ++p;
    const char* q = p;
    while (*q != '\0' && *q != '\n' && *q != ' ' && *q != '\t') ++q;
    return std::string_view(p, size_t(q - p));
}

// Whether the first macro of the document, past comments, empty requests,
// troff requests (lower case) and the bodies of definitions, is .Dd.
bool first_macro_is_dd(std::string_view doc) {
    bool in_body = false;
    for (size_t at = 0; at < doc.size();) {
        size_t eol = doc.find('\n', at);
        if (eol == std::string_view::npos) eol = doc.size();
        const std::string_view line = doc.substr(at, eol - at);
        at = eol + 1;
        if (line.empty() || (line[0] != '.' && line[0] != '\'')) {
            if (!in_body && !line.empty()) return false;
            continue;
        }
        const std::string line_text(line);
        const std::string_view name = control_name(line_text.c_str() + 1);
        if (in_body) {
            in_body = name != ".";
            continue;
        }
        if (name.empty() || name[0] == '\\') continue;
        if (name == "de" || name == "am" || name == "ig" || name == "de1") {
            in_body = true;
            continue;
        }
        if (name[0] >= 'A' && name[0] <= 'Z') return name == "Dd";
    }
    return false;
}

// The display types of .Bd: whether the lines are kept, and what sets the rest.
struct DisplayType {
    std::string_view option;
    bool nofill;
    const char* latex;
};
constexpr DisplayType display_types[] = {
    {"-filled", false, ""},          {"-literal", true, "\\tt{}"},        {"-file", true, "\\tt{}"},
    {"-unfilled", true, ""},         {"-ragged", false, "\\mdocragged"}, {"-centered", false, "\\mdoccentered"},
};

// The fonts of .Bf, by its argument.
struct BlockFont {
    std::string_view name;
    const char* latex;
};
constexpr BlockFont block_fonts[] = {
    {"-emphasis", "\\it{}"}, {"Em", "\\it{}"}, {"-literal", "\\tt{}"}, {"Li", "\\tt{}"},
    {"-symbolic", "\\bf{}"}, {"Sy", "\\bf{}"},
};

char* finish(Converter& c, Frame& f, char* p, Words& w, size_t from) {
    return mdoc_line_end(c, f, mdoc_words(c, f, p, w, from, MdocStyle{}));
}

}  // namespace

// The widths, in ens, that a macro's name gives as -width or -offset.
struct MacroWidth {
    std::string_view name;
    int ens;
};
constexpr MacroWidth macro_widths[] = {
    {"Ad", 12}, {"An", 12}, {"Ao", 12}, {"Aq", 12}, {"Ar", 12}, {"Bo", 12}, {"Bq", 12}, {"Cd", 12},
    {"Cm", 10}, {"Do", 12}, {"Dq", 12}, {"Ds", 6},  {"Dv", 12}, {"Em", 10}, {"Er", 17}, {"Ev", 15},
    {"Fa", 12}, {"Fl", 12}, {"Fn", 12}, {"Fo", 16}, {"Ic", 12}, {"Li", 16}, {"Ms", 6},  {"Nm", 10},
    {"No", 12}, {"Oo", 10}, {"Op", 14}, {"Pa", 32}, {"Po", 12}, {"Pq", 12}, {"Ql", 12}, {"Qo", 12},
    {"Qq", 12}, {"Sh", 8},  {"So", 12}, {"Sq", 12}, {"Ss", 8},  {"Sx", 16}, {"Sy", 6},  {"Tn", 10},
    {"Va", 12}, {"Xr", 10},
};

// The offsets named by a word.
struct NamedLength {
    std::string_view name;
    const char* latex;
};
constexpr NamedLength named_lengths[] = {
    {"indent", "3em"}, {"indent-two", "6em"}, {"left", "0pt"}, {"right", "0pt"}, {"center", "0pt"}, {"", "0pt"},
};

// troff's units (the en when none is given) as TeX writes them.
struct Unit {
    std::string_view troff;
    double factor;
    const char* latex;
};
constexpr Unit units[] = {
    {"", 0.5, "em"}, {"n", 0.5, "em"}, {"m", 1, "em"}, {"i", 1, "in"}, {"c", 1, "cm"}, {"P", 1, "pc"},
    {"p", 1, "pt"},  {"v", 1, "\\baselineskip"}, {"u", 1, "sp"},
};

// An -offset or -width value: a number with a troff unit (the en by
// default), or a text as wide as its characters.
std::string mdoc_length(const std::string& raw, double text_em) {
    const std::string v = mdoc_unquoted(raw);
    for (const NamedLength& n : named_lengths)
        if (n.name == v) return n.latex;
    if (!mdoc_quoted(raw))
        for (const MacroWidth& m : macro_widths)
            if (m.name == v) return format("%.2fem", m.ens / 2.0);
    double n = 0;
    int used = 0;
    if (std::sscanf(v.c_str(), "%lf%n", &n, &used) == 1 && n >= 0 && n < 100) {
        const std::string_view unit = std::string_view(v).substr(size_t(used));
        for (const Unit& u : units)
            if (unit == u.troff) return format("%.2f%s", n * u.factor, u.latex);
    }
    // About as wide as the text: capitals at .7em, the others at .5em.
    double width = text_em;
    for (const char ch : v) width += ch >= 'A' && ch <= 'Z' ? 0.7 : 0.5;
    return format("%.2fem", std::min(width, 40.0));
}

void mdoc_begin(Converter& c, std::string_view document) {
    c.mdoc = MdocState{};
    c.mdoc.on = c.opt.manual_mode && (c.opt.mdoc_mode || first_macro_is_dd(document));
    if (!c.mdoc.on) return;
    for (const NamedString& s : mdoc_strings)
        if (!c.roff.strings.defined(s.name)) c.roff.strings.define(s.name, std::string(s.value), false);
}

void mdoc_end(Converter& c, Output& out) {
    if (!c.mdoc.on) return;
    mdoc_close_blocks(c, out, 0);
}

char* mdoc_dd(Converter& c, Frame&, char* p, Args& a) {
    std::string date = joined(a.list);
    if (date.rfind("$Mdocdate", 0) == 0) date = date.substr(date[9] == ':' ? 10 : 9);
    while (!date.empty() && (date.back() == '$' || date.back() == ' ')) date.pop_back();
    while (!date.empty() && date[0] == ' ') date.erase(0, 1);
    c.mdoc.date = date;
    return p;
}

// .Dt title section architecture: the page head, as .TH writes it, with
// the manual's name in the middle as groff names it.
char* mdoc_dt(Converter& c, Frame& f, char* p, Args& a) {
    MdocState& m = c.mdoc;
    m.title = a.list.size() > 0 ? mdoc_unquoted(a.list[0]) : "UNTITLED";
    m.section = a.list.size() > 1 ? mdoc_unquoted(a.list[1]) : "";
    std::string manual = "BSD";
    if (a.list.size() > 2) {
        manual += '/';
        manual += mdoc_unquoted(a.list[2]);
    }
    if (*volume(m.section) != '\0') {
        manual += ' ';
        manual += volume(m.section);
    }
    c.emit(f.out, "\\phead{" + translated(c, m.title) + "}{" + translated(c, m.section) + "}{" +
                      translated(c, m.date) + "}{}{" + translated(c, manual) + "}\n");
    return p;
}

// .Os: the system (BSD when none is named), at the left of the page foot.
char* mdoc_os(Converter& c, Frame& f, char* p, Args& a) {
    const std::string os = joined(a.list);
    c.emit(f.out, "\\mdocos{" + translated(c, os.empty() ? "BSD" : os) + "}\n");
    return p;
}

// .Sh and .Ss: a heading; a section heading ends every open block.
char* mdoc_sh(Converter& c, Frame& f, char* p, Args& a) {
    MdocState& m = c.mdoc;
    mdoc_close_blocks(c, f.out, 0);
    close_lists(c, f.out);
    const bool section = std::strcmp(a.row->name, ".Sh") == 0;
    if (section) {
        m.heading = joined(a.list);
        m.synopsis = m.heading == "SYNOPSIS";
        m.fo_open = false;
    }
    const std::string text = mdoc_render(c, f, p, a.list, 0);
    c.emit(f.out, a.row->latex);
    c.emit(f.out, "{" + text + "}\n");
    return p;
}

char* mdoc_pp(Converter& c, Frame& f, char* p, Args&) {
    mdoc_end_tag(c, f.out);
    c.emit(f.out, "\\par\n");
    return p;
}

// .Bd type -offset length -compact: a display in a group of its own.
char* mdoc_bd(Converter& c, Frame& f, char* p, Args& a) {
    std::string offset = "0pt";
    const DisplayType* type = &display_types[0];
    for (size_t i = 0; i < a.list.size(); ++i) {
        if (a.list[i] == "-offset" && i + 1 < a.list.size()) offset = mdoc_length(a.list[++i], 0);
        for (const DisplayType& t : display_types)
            if (a.list[i] == t.option) type = &t;
    }
    mdoc_end_tag(c, f.out);
    MdocBlock b{MdocBlockKind::display};
    b.nofill = type->nofill;
    c.emit(f.out, "\\mdocdisplay{" + offset + "}");
    c.emit(f.out, type->latex);
    if (b.nofill) c.emit(f.out, "\\nofill");
    c.emit(f.out, "\n");
    c.mdoc.blocks.push_back(b);
    return p;
}

// .Ed .El .Ef .Ek: the innermost block of the row's kind ends, and the
// blocks inside it with it; with none open, the line is reported.
char* mdoc_ed(Converter& c, Frame& f, char* p, Args& a) {
    const std::string_view kind = a.row->latex;
    const MdocBlockKind want = kind == "display" ? MdocBlockKind::display
                               : kind == "list"  ? MdocBlockKind::list
                               : kind == "font"  ? MdocBlockKind::font
                                                 : MdocBlockKind::keep;
    auto& blocks = c.mdoc.blocks;
    for (size_t i = blocks.size(); i-- > 0;) {
        if (blocks[i].kind != want) continue;
        mdoc_close_blocks(c, f.out, i);
        return finish(c, f, p, a.list, 0);
    }
    c.diag("%s with no open block\n", a.row->name);
    return p;
}

// .D1 and .Dl: one indented line, .Dl in constant width.
char* mdoc_d1(Converter& c, Frame& f, char* p, Args& a) {
    mdoc_end_tag(c, f.out);
    c.emit(f.out, "\\mdocdisplay{3em}");
    c.emit(f.out, a.row->latex);
    ++c.mdoc.nest;
    c.mdoc.line_start = true;
    p = mdoc_words(c, f, p, a.list, 0, MdocStyle{});
    --c.mdoc.nest;
    c.emit(f.out, "\\mdocenddisplay\n");
    return p;
}

// .Bf font: the font up to .Ef.
char* mdoc_bf(Converter& c, Frame& f, char* p, Args& a) {
    const std::string w = a.list.empty() ? "" : mdoc_unquoted(a.list[0]);
    const char* font = "\\it{}";
    for (const BlockFont& b : block_fonts)
        if (w == b.name) font = b.latex;
    mdoc_end_tag(c, f.out);
    c.emit(f.out, "\\begingroup");
    c.emit(f.out, font);
    c.emit(f.out, "\n");
    c.mdoc.blocks.push_back(MdocBlock{MdocBlockKind::font});
    return p;
}

char* mdoc_bk(Converter& c, Frame&, char* p, Args&) {
    c.mdoc.blocks.push_back(MdocBlock{MdocBlockKind::keep});
    return p;
}

char* mdoc_ignored(Converter&, Frame&, char* p, Args&) { return p; }

}  // namespace quorvex
