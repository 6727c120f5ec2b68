// Special characters: \(xx, \[name] (glyph names, \[u...] forms,
// composites), \C'name' and \N'n', each in its text form or, in an
// equation, its math form.  A name without a form is reported and leaves
// a visible placeholder, never the name as text.
#include "engine/escape_handlers.h"

#include "chars/glyphs.h"

#include <string>

namespace quorvex {

namespace {

// Writes the glyph of `name`; `spelling` is how the diagnostic shows it.
void write_glyph(Converter& c, Frame& f, std::string_view name, const char* open, const char* close) {
    if (const Glyph* g = find_glyph(name)) {  // the common case, without copies
        const bool math = c.math_mode != 0;
        c.emit_pieces(f.out, math ? g->math : g->text, glyph_end(*g, math));
        return;
    }
    std::string text, math;
    if (!glyph_forms(name, text, math))
        c.diag("I am not prepared to handle \\%s%s%s\n", open, std::string(name).c_str(), close);
    emit_glyph_form(c, f, c.math_mode ? math : text);
}

// The name an overstrike's part spells: "\\(aa" "aa", "\\[a^]" "a^",
// "\\'" "aa", "\\`" "ga", a character itself.
std::string_view part_name(std::string_view part) {
    if (part.size() < 2 || part[0] != '\\') return part;
    if (part == "\\'") return "aa";
    if (part == "\\`") return "ga";
    if (part[1] == '(' && part.size() == 4) return part.substr(2);
    if (part[1] == '[' && part.back() == ']') return part.substr(2, part.size() - 3);
    return {};
}

}  // namespace

size_t glyph_escape(Converter& c, Frame& f, const Escape& e) {
    const bool paren = e.at[0] == '(';
    if (!e.closed) {
        c.diag("I am not prepared to handle \\%s%s\n", paren ? "(" : "[", std::string(e.arg).c_str());
        return e.length;
    }
    write_glyph(c, f, e.arg, paren ? "(" : "[", paren ? "" : "]");
    return e.length;
}

size_t named_glyph(Converter& c, Frame& f, const Escape& e) {
    if (e.closed) write_glyph(c, f, e.arg, "C'", "'");
    return e.length;
}

// \N'n': the character of that code in the text fonts (ASCII, Latin-1).
size_t numbered_glyph(Converter& c, Frame& f, const Escape& e) {
    char32_t code = 0;
    bool ok = e.closed && !e.arg.empty() && e.arg.size() <= 7;
    for (const char ch : e.arg) {
        if (!is_digit(ch)) ok = false;
        else code = code * 10 + char32_t(ch - '0');
    }
    std::string text, math;
    if (!ok || code < 0x20 || code == 0x7F || !code_point_glyph(code, text, math)) {
        c.diag("I am not prepared to handle \\N'%s'\n", std::string(e.arg).c_str());
        text = math = glyph_placeholder("");
    }
    emit_glyph_form(c, f, c.math_mode ? math : text);
    return e.length;
}

bool accented_glyph(const std::vector<std::string_view>& parts, std::string& text, std::string& math) {
    char32_t base = 0, marks[3] = {};
    size_t count = 0;
    for (const std::string_view part : parts) {
        const std::string_view name = part_name(part);
        const char32_t mark = accent_mark(name);
        const bool letter = name.size() == 1 && is_letter(name[0]);
        if (letter && base == 0) base = char32_t(name[0]);
        else if (mark != 0 && count < std::size(marks)) marks[count++] = mark;
        else return false;
    }
    return base != 0 && count > 0 && compose_glyph(base, marks, count, text, math);
}

}  // namespace quorvex
