// mdoc's in-line macros: fonts, enclosures, spacing, cross references and
// the function macros.
#include "mdoc/mdoc.h"

namespace quorvex {

namespace {

using Words = std::vector<std::string>;

// The row's text split at its tabs: part n, or "".
std::string_view part(const Args& a, int n) {
    std::string_view t = a.row->latex;
    for (; n > 0; --n) {
        const size_t tab = t.find('\t');
        if (tab == std::string_view::npos) return "";
        t.remove_prefix(tab + 1);
    }
    return t.substr(0, t.find('\t'));
}

bool parsed_row(const Args& a) { return (a.row->flags & parsed) != 0; }

// Whether the words from `i` on hold no word of the macro's own before a
// callable macro, a closing delimiter or their end: the macro's default
// stands there (Fl's "-", Ar's "file ...", Nm's name).
bool no_own_word(const Converter& c, const Words& w, size_t i) {
    return i >= w.size() || mdoc_callable(c, w[i]) != nullptr || mdoc_delimiter(w[i]) == ')' ||
           mdoc_delimiter(w[i]) == '|';
}

// Writes a text of the converter's own TeX (a quote, a bracket) as it stands.
void put(Converter& c, Frame& f, std::string_view tex) { c.emit(f.out, tex); }

bool top_in_synopsis(const Converter& c) { return c.mdoc.synopsis && c.mdoc.nest == 0; }

char* end(Converter& c, Frame& f, char* p) { return mdoc_line_end(c, f, p); }

// Takes the closing delimiters at the end of the words off them.
Words trailing(Words& w) {
    const size_t k = mdoc_trailing(w, 0);
    Words after(std::make_move_iterator(w.begin() + std::ptrdiff_t(k)), std::make_move_iterator(w.end()));
    w.resize(k);
    return after;
}

}  // namespace

char* mdoc_font(Converter& c, Frame& f, char* p, Args& a) {
    const std::string font(part(a, 0));
    if (!part(a, 1).empty() && no_own_word(c, a.list, 0)) mdoc_text(c, f, part(a, 1), font.c_str());
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{font.c_str(), "", parsed_row(a)}));
}

char* mdoc_nm(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    const bool own = !no_own_word(c, w, 0);
    if (c.mdoc.name.empty() && own) c.mdoc.name = w[0];
    const std::string& name = own ? w[0] : c.mdoc.name;
    if (top_in_synopsis(c) && !name.empty()) {
        // A line of its own, the lines it runs over indented past the name.
        put(c, f, "\\mdocsynopsis{");
        mdoc_word(c, f, name, "\\bf{}");
        put(c, f, "}");
        c.mdoc.line_start = false;
    } else if (!own && !name.empty()) {
        mdoc_space(c, f);
        mdoc_word(c, f, name, "\\bf{}");
    }
    return end(c, f, mdoc_words(c, f, p, w, top_in_synopsis(c) && own ? 1 : 0, MdocStyle{"\\bf{}", "", true}));
}

char* mdoc_fl(Converter& c, Frame& f, char* p, Args& a) {
    if (no_own_word(c, a.list, 0)) {
        mdoc_text(c, f, "-", "\\bf{}");
        // groff sets a macro that follows the lone hyphen close to it.
        if (!a.list.empty() && mdoc_callable(c, a.list[0]) != nullptr) c.mdoc.no_space = true;
    }
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{"\\bf{}", "-", true, true}));
}

char* mdoc_ar(Converter& c, Frame& f, char* p, Args& a) {
    if (no_own_word(c, a.list, 0)) mdoc_text(c, f, "file ...", "\\it{}");
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{"\\it{}", "", true}));
}

char* mdoc_nd(Converter& c, Frame& f, char* p, Args& a) {
    mdoc_text(c, f, "\\(em");
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{}));
}

// The enclosure macros: what is inside stands between the two texts, and
// the closing delimiters at the end of the line follow the closing text.
char* mdoc_enclose(Converter& c, Frame& f, char* p, Args& a) {
    Words after = trailing(a.list);
    const std::string font(part(a, 2));
    mdoc_space(c, f);
    put(c, f, part(a, 0));
    c.mdoc.no_space = true;
    p = mdoc_words(c, f, p, a.list, 0, MdocStyle{font.c_str(), "", true});
    c.mdoc.line_start = c.mdoc.no_space = false;
    put(c, f, part(a, 1));
    return end(c, f, mdoc_words(c, f, p, after, 0, MdocStyle{}));
}

char* mdoc_open(Converter& c, Frame& f, char* p, Args& a) {
    mdoc_space(c, f);
    put(c, f, part(a, 0));
    c.mdoc.no_space = true;
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{}));
}

char* mdoc_close(Converter& c, Frame& f, char* p, Args& a) {
    c.mdoc.line_start = c.mdoc.no_space = false;
    put(c, f, part(a, 0));
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{}));
}

// .Ec: the closing delimiter is its first word (.Eo opens as .Pf does).
char* mdoc_ec(Converter& c, Frame& f, char* p, Args& a) {
    c.mdoc.line_start = c.mdoc.no_space = false;
    if (!a.list.empty()) mdoc_word(c, f, a.list[0], "");
    return end(c, f, mdoc_words(c, f, p, a.list, 1, MdocStyle{}));
}

// .Es sets the two delimiters that .En puts around its words.
char* mdoc_es(Converter& c, Frame& f, char* p, Args& a) {
    MdocState& m = c.mdoc;
    if (a.row->name[1] == 'E' && a.row->name[2] == 's') {
        m.es_open = a.list.size() > 0 ? a.list[0] : "";
        m.es_close = a.list.size() > 1 ? a.list[1] : "";
        return end(c, f, mdoc_words(c, f, p, a.list, 2, MdocStyle{}));
    }
    Words after = trailing(a.list);
    mdoc_space(c, f);
    mdoc_word(c, f, m.es_open, "");
    m.no_space = true;
    p = mdoc_words(c, f, p, a.list, 0, MdocStyle{});
    m.line_start = m.no_space = false;
    mdoc_word(c, f, m.es_close, "");
    return end(c, f, mdoc_words(c, f, p, after, 0, MdocStyle{}));
}

char* mdoc_ns(Converter& c, Frame& f, char* p, Args& a) {
    c.mdoc.no_space = true;
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{}));
}

// .Pf and .Eo: the first word, then the rest with no space before it.
char* mdoc_pf(Converter& c, Frame& f, char* p, Args& a) {
    if (!a.list.empty()) mdoc_text(c, f, mdoc_unquoted(a.list[0]));
    c.mdoc.no_space = true;
    return end(c, f, mdoc_words(c, f, p, a.list, 1, MdocStyle{}));
}

char* mdoc_ap(Converter& c, Frame& f, char* p, Args& a) {
    c.mdoc.line_start = false;
    put(c, f, "'");
    c.mdoc.no_space = true;
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{}));
}

// .Sm on, off, or alone to turn spacing the other way.
char* mdoc_sm(Converter& c, Frame& f, char* p, Args& a) {
    MdocState& m = c.mdoc;
    size_t from = 0;
    if (!a.list.empty() && (a.list[0] == "on" || a.list[0] == "off")) {
        m.spacing = a.list[0] == "on";
        from = 1;
    } else {
        m.spacing = !m.spacing;
    }
    // Spacing on again: the line joined last is followed by a blank.
    if (m.spacing && m.joined_line && m.nest == 0) {
        c.emit(f.out, "{} ");
        m.joined_line = false;
    }
    return end(c, f, mdoc_words(c, f, p, a.list, from, MdocStyle{}));
}

// .Xr name section: "name(section)".
char* mdoc_xr(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    if (no_own_word(c, w, 0)) return end(c, f, mdoc_words(c, f, p, w, 0, MdocStyle{}));
    std::string text = mdoc_unquoted(w[0]);
    size_t from = 1;
    if (!no_own_word(c, w, 1) && mdoc_delimiter(w[1]) == 0) {
        text += '(';
        text += mdoc_unquoted(w[1]);
        text += ')';
        from = 2;
    }
    mdoc_text(c, f, text);
    return end(c, f, mdoc_words(c, f, p, w, from, MdocStyle{}));
}

// .Fn name arguments: "name(argument, argument)", with a ";" in the SYNOPSIS.
char* mdoc_fn(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    if (no_own_word(c, w, 0)) return end(c, f, mdoc_words(c, f, p, w, 0, MdocStyle{}));
    mdoc_text(c, f, mdoc_unquoted(w[0]), "\\bf{}");
    put(c, f, "(");
    size_t i = 1;
    for (; !no_own_word(c, w, i); ++i) {
        if (i > 1) put(c, f, ", ");
        mdoc_word(c, f, w[i], "\\it{}");
    }
    put(c, f, top_in_synopsis(c) ? ");" : ")");
    return end(c, f, mdoc_words(c, f, p, w, i, MdocStyle{}));
}

char* mdoc_fo(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    if (!w.empty()) mdoc_text(c, f, mdoc_unquoted(w[0]), "\\bf{}");
    put(c, f, "(");
    c.mdoc.fo_open = true;
    c.mdoc.fo_args = 0;
    c.mdoc.no_space = true;
    return end(c, f, mdoc_words(c, f, p, w, 1, MdocStyle{}));
}

// .Fa: arguments in italic, a comma between them and after those before
// them inside .Fo.
char* mdoc_fa(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    size_t i = 0;
    for (; !no_own_word(c, w, i); ++i) {
        if (c.mdoc.fo_open ? c.mdoc.fo_args++ > 0 : i > 0) put(c, f, ", ");
        else if (!c.mdoc.fo_open) mdoc_space(c, f);
        c.mdoc.line_start = c.mdoc.no_space = false;
        mdoc_word(c, f, w[i], "\\it{}");
    }
    return end(c, f, mdoc_words(c, f, p, w, i, MdocStyle{"\\it{}", "", true}));
}

char* mdoc_fc(Converter& c, Frame& f, char* p, Args& a) {
    c.mdoc.line_start = c.mdoc.no_space = false;
    put(c, f, top_in_synopsis(c) ? ");" : ")");
    c.mdoc.fo_open = false;
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{}));
}

// .Ft .Fd .Cd .Vt: the row's font, and in the SYNOPSIS a new line (a new
// paragraph before a function's type) first.
char* mdoc_synopsis_line(Converter& c, Frame& f, char* p, Args& a) {
    if (top_in_synopsis(c) && !part(a, 1).empty()) {
        put(c, f, part(a, 1));
        put(c, f, " ");
    }
    const std::string font(part(a, 0));
    return end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{font.c_str(), "", true}));
}

// .In header: "<header>", in the SYNOPSIS "#include <header>" on a line of its own.
char* mdoc_in(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    if (no_own_word(c, w, 0)) return end(c, f, mdoc_words(c, f, p, w, 0, MdocStyle{}));
    const bool own_line = top_in_synopsis(c);
    if (own_line) put(c, f, "\\nwl ");
    mdoc_text(c, f, (own_line ? "#include <" : "<") + mdoc_unquoted(w[0]) + ">", own_line ? "\\bf{}" : "");
    if (own_line) put(c, f, "\\nwl ");
    return end(c, f, mdoc_words(c, f, p, w, 1, MdocStyle{}));
}

// .Lk address text: "text: address", or the address alone.
char* mdoc_lk(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    if (no_own_word(c, w, 0)) return end(c, f, mdoc_words(c, f, p, w, 0, MdocStyle{}));
    size_t i = 1;
    for (; !no_own_word(c, w, i); ++i) {
        mdoc_space(c, f);
        mdoc_word(c, f, w[i], "\\it{}", "");
    }
    if (i > 1) put(c, f, ":");
    mdoc_text(c, f, mdoc_unquoted(w[0]), "\\tt{}");
    return end(c, f, mdoc_words(c, f, p, w, i, MdocStyle{}));
}

// .An: an author's name; -split and -nosplit only set how names break.
char* mdoc_an(Converter& c, Frame& f, char* p, Args& a) {
    Words& w = a.list;
    const size_t from = !w.empty() && (w[0] == "-split" || w[0] == "-nosplit") ? 1 : 0;
    return end(c, f, mdoc_words(c, f, p, w, from, MdocStyle{}));
}

}  // namespace quorvex
