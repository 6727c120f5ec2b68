// The font and text macros of ms: .B .I .R .BI .CW with the text, what
// follows it and what goes before it (text post pre), .UX, .UL, and the
// size changes .SM, .LG, .NL.
#include "engine/fonts.h"
#include "ms/ms.h"

namespace quorvex {

namespace {

const std::string& argument(const Args& a, size_t i) {
    static const std::string none;
    return i < a.list.size() ? a.list[i] : none;
}

}  // namespace

void write_ms_font(Converter& c, Frame& f, std::string_view declaration, const Args& a) {
    const std::string font(declaration);
    c.emitf(f.out, "%s{%s %s}%s", argument(a, 2).c_str(), font.c_str(), a.list[0].c_str(), argument(a, 1).c_str());
}

// pre{\font text}post, or the font alone when no text is given. The row's
// text is the font's declaration.
char* ms_font_request(Converter& c, Frame& f, char* p, Args& a) {
    p = read_ms_arguments(c, p, a.list);
    if (a.list.empty()) c.emitf(f.out, "%s{}", a.row->latex);
    else write_ms_font(c, f, a.row->latex, a);
    return p;
}

// .UX [post [pre]]: the name of the system.
char* ux_request(Converter& c, Frame& f, char* p, Args& a) {
    p = read_ms_arguments(c, p, a.list);
    // The first .UX set (not one in a macro's definition) adds a registered
    // sign after what follows the name, as ms marks the trademark once.
    const bool mark = !c.ms.front.unix_marked && c.body == nullptr;
    if (mark) c.ms.front.unix_marked = true;
    c.emitf(f.out, "%sUNIX%s%s", argument(a, 1).c_str(), argument(a, 0).c_str(),
            mark ? "\\textregistered{}" : "");
    return p;
}

// .UL text [post]: the text underlined.
char* ul_request(Converter& c, Frame& f, char* p, Args& a) {
    p = read_ms_arguments(c, p, a.list);
    c.emitf(f.out, "\\undertext{%s}%s", argument(a, 0).c_str(), argument(a, 1).c_str());
    return p;
}

// .SM and .LG: two points smaller or larger; .NL: the size of the text.
// (groff reads no text after them.)
char* size_request(Converter& c, Frame& f, char* p, Args& a) {
    const char sign = a.row->latex[0];
    if (sign != '\0') {
        change_size(c, f, sign, 2);
        return p;
    }
    // The size of the text whatever the size written last says: the change
    // may have been made at another level (a macro's definition, a cell).
    TypeState& t = c.type;
    if (t.points != 0) t.previous_points = t.points;
    t.points = 0;
    if (c.math_mode) return p;
    c.emit(f.out, "\\normalsize{}");
    t.latex_size = LATEX_NORMAL_SIZE;
    return p;
}

}  // namespace quorvex
