// The man macros of headings, paragraphs, tagged and indented paragraphs,
// relative indents, fonts that take the next line, and those that only set
// layout.
#include "engine/lists.h"
#include "man/man.h"
#include "roff/roff.h"

#include <algorithm>
#include <cstring>
#include <cstdio>
#include <string_view>

namespace quorvex {

namespace {

struct SystemName {
    char request;  // 'A' for .AT, 'U' for .UC
    std::string_view arg;
    const char* name;
};

// The systems .AT and .UC name in the foot; the first of each is the default.
static constexpr SystemName system_names[] = {
    {'A', "3", "7th Edition"},
    {'A', "4", "System III"},
    {'A', "5", "System V"},
    {'U', "3", "3rd Berkeley Distribution"},
    {'U', "4", "4th Berkeley Distribution"},
    {'U', "5", "4.2 Berkeley Distribution"},
    {'U', "6", "4.3 Berkeley Distribution"},
    {'U', "7", "4.4 Berkeley Distribution"},
};

struct LineFont {
    std::string_view request;
    const char* font;
};

// The font requests that, alone on their line, set the next line in their font.
static constexpr LineFont line_fonts[] = {
    {".B", "bf"}, {".I", "it"}, {".SM", "small"}, {".SB", "small\\bf"},
};

constexpr std::int32_t units_per_em = 10000;        // troff's m at the page's 10 points
constexpr std::int32_t largest_indent = 3 * 72000;  // three inches

}  // namespace

// The arguments up to the line end, as troff splits them, joined by blanks
// and translated; the reading stops on the line end.
char* man_line_text(Converter& c, char* p, std::string& text) {
    size_t n = 0;
    while (p[n] != '\n' && p[n] != '\0') ++n;
    std::string joined;
    const std::string_view line(p, n);
    if (std::none_of(line.begin(), line.end(), [](char ch) { return ch == '"' || ch == '\\'; })) {
        // No quotes and no escapes: the arguments are the words between blanks.
        for (size_t i = 0; i < n;) {
            while (i < n && line[i] == ' ') ++i;
            const size_t start = i;
            while (i < n && line[i] != ' ') ++i;
            if (i > start) joined.append(joined.empty() ? "" : " ").append(line.substr(start, i - start));
        }
    } else {
        for (const std::string& arg : roff::parse_args(line)) joined.append(joined.empty() ? "" : " ").append(arg);
    }
    text.clear();
    c.translate_text(joined, text, true, true);
    return p + n;
}

namespace {

// True when the line at p is a control line (a request or a comment).
bool control_line_at(const char* p) { return *p == '.' || *p == '\''; }

// Adds a level to the open .RS levels or takes the innermost off.
void push_level(ManFrame& m, std::int32_t level) {
    m.rs_levels.push_back(level);
    if (level == standard_indent) ++m.standard_levels;
    else m.level_units += level;
}
void pop_level(ManFrame& m) {
    const std::int32_t level = m.rs_levels.back();
    m.rs_levels.pop_back();
    if (level == standard_indent) --m.standard_levels;
    else m.level_units -= level;
}

// Writes the indent of the open .RS levels: the standard steps counted as
// the page style's unit, the others as one length.
void write_rs_indent(Converter& c, Frame& f) {
    const ManFrame& m = f.man;
    const int steps = m.standard_levels;
    const bool lengths = size_t(steps) < m.rs_levels.size();
    const std::int32_t units = std::int32_t(std::clamp<std::int64_t>(m.level_units, -largest_indent, largest_indent));
    f.rs_depth = int(m.rs_levels.size());
    if (!lengths) c.emitf(f.out, "\\ind{%d\\parindent}", steps);
    else if (steps == 0) c.emitf(f.out, "\\ind{%s}", indent_length(units).c_str());
    else c.emitf(f.out, "\\ind{%d\\parindent+%s}", steps, indent_length(units).c_str());
}

// A list opened with the standard indent takes the one given, where it differs.
void set_list_indent(Converter& c, Frame& f, bool opened, const std::string& arg) {
    if (opened) c.man.list_indent = standard_indent;
    const std::int32_t indent = man_indent(arg);
    if (indent == standard_indent || indent == c.man.list_indent) return;
    c.man.list_indent = indent;
    c.emitf(f.out, "\\listindent{%s}", indent_length(indent).c_str());
}

// An item of a tagged paragraph list, opening the list first.
void write_tp_item(Converter& c, Frame& f, const std::string& tag, const std::string& indent) {
    const bool opened = !c.lists.tp_list;
    if (opened) c.emit_pieces(f.out, "\\begin{TPlist}{", tag, "}\n");
    set_list_indent(c, f, opened, indent);
    c.emit_pieces(f.out, "\\item[{", tag, "}]");
    open_list(c, ListChange::tp_list);
}

}  // namespace

std::int32_t man_indent(const std::string& arg) {
    if (arg.empty()) return standard_indent;
    const roff::Num n = roff::eval_num(arg, 'n');
    if (!n.ok || n.used != arg.size()) return standard_indent;
    return std::clamp(n.value, -largest_indent, largest_indent);
}

std::string indent_length(std::int32_t units) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4gem", double(units) / units_per_em);
    return text;
}

// .SH and .SS: the heading from the arguments, or from the next line when
// there are none. A heading ends the relative indents.
char* man_heading_request(Converter& c, Frame& f, char* p, Args& a) {
    f.man = ManFrame{};
    f.rs_depth = 0;
    while (is_blank(*p)) ++p;
    std::string text;
    if (*p == '\n') p += 1 + c.get_line(p + 1, text, 1);
    else p = man_line_text(c, p, text);
    c.emit_pieces(f.out, a.row->latex, "{", text, "}");
    return p;
}

// .B .I .SM .SB: the words in the font, or the next text line when the
// request line has none.
char* man_font_request(Converter& c, Frame& f, char* p, Args& a) {
    std::string text;
    for (const std::string& word : a.list) {
        if (!text.empty()) text += ' ';
        text += word;
    }
    if (a.list.empty()) {
        p = skip_line(p);
        if (control_line_at(p) || *p == '\n' || *p == '\0') return p;
        p += c.get_line(p, text, 1);
    }
    c.emit_pieces(f.out, "{\\", a.row->latex, " ", text, "}");
    return !a.list.empty() && *p == '\n' && joins_next_line(p) ? p + 1 : p;
}

// .IP tag indent.
char* man_ip_request(Converter& c, Frame& f, char* p, Args& a) {
    const bool opened = !c.lists.ip_list;
    if (opened) c.emit(f.out, "\\begin{IPlist}\n");
    set_list_indent(c, f, opened, a.list.size() > 1 ? a.list[1] : "");
    c.emitf(f.out, "\\IPitem{{%s}}\n", a.list.empty() ? "" : a.list[0].c_str());
    open_list(c, ListChange::ip_list);
    return p;
}

namespace {

constexpr int tag_lines_max = 8;  // lines one tag may join with \c

// Reads a tag line: a font request alone on it sets the line after it, the
// tag's text, in its font.
char* read_tag(Converter& c, char* p, std::string& tag) {
    const char* end = p + get_token(p, tag);
    while (is_blank(*end)) ++end;
    for (const LineFont& lf : line_fonts) {
        if (tag != lf.request || *end != '\n') continue;
        p = skip_line(p);
        if (control_line_at(p)) break;
        std::string text;
        p += c.get_line(p, text, 1);
        tag.assign("{\\").append(lf.font).append(" ").append(text).append("}");
        return p;
    }
    // A tag line ending in \c takes the next line into the tag.
    char* last = p + std::strcspn(p, "\n");
    char* const first_end = last;
    for (int n = 1; n < tag_lines_max && *last == '\n' && last[1] != '\0' && last > p && joins_next_line(last); ++n)
        last += 1 + std::strcspn(last + 1, "\n");
    if (last == first_end) return p + c.get_line(p, tag, 1);
    tag.clear();
    c.translate_text(std::string_view(p, size_t(last - p)), tag, false, true);
    return last;
}

}  // namespace

// .TP indent: the tag is the next line. A .TP directly followed by another
// has no tag line of its own.
char* man_tp_request(Converter& c, Frame& f, char* p, Args&) {
    std::string indent, tag;
    p = skip_line(p + c.get_arg(p, indent, 1));
    get_token(p, tag);
    if (tag == ".TP" || tag == ".HP") return p;
    p = read_tag(c, p, tag);
    write_tp_item(c, f, tag, indent);
    return p;
}

// .TQ: one more tag line of the tagged paragraph.
char* man_tq_request(Converter& c, Frame& f, char* p, Args&) {
    std::string tag;
    p = read_tag(c, skip_line(p), tag);
    write_tp_item(c, f, tag, "");
    return p;
}

// .HP indent: a paragraph whose lines after the first hang by the indent,
// an item of a tagged list without its tag.
char* man_hp_request(Converter& c, Frame& f, char* p, Args& a) {
    const bool opened = !c.lists.tp_list;
    if (opened) c.emit(f.out, "\\begin{TPlist}{}\n");
    set_list_indent(c, f, opened, a.word);
    c.emit(f.out, "\\hangitem\n");
    open_list(c, ListChange::tp_list);
    return p;
}

// .RS indent: one more level, by the indent or the standard step.
char* man_rs_request(Converter& c, Frame& f, char* p, Args& a) {
    push_level(f.man, man_indent(a.word));
    write_rs_indent(c, f);
    return p;
}

// .RE level: back to the level given (1 is the margin before any .RS), or
// one level back.
char* man_re_request(Converter& c, Frame& f, char* p, Args& a) {
    std::vector<std::int32_t>& levels = f.man.rs_levels;
    if (levels.empty()) {
        c.diag(".RE with no matching .RS\n");
        return p;
    }
    size_t keep = levels.size() - 1;
    const roff::Num n = roff::eval_num(a.word);
    if (!a.word.empty() && n.ok) {
        if (n.value > std::int32_t(levels.size())) return p;  // a level not open: nothing to go back to
        keep = size_t(std::max<std::int32_t>(n.value - 1, 0));
    }
    while (levels.size() > keep) pop_level(f.man);
    write_rs_indent(c, f);
    return p;
}

// .PD distance: the space between paragraphs (default scale v); without
// an argument the page style's own.
char* man_pd_request(Converter& c, Frame& f, char* p, Args& a) {
    const roff::Num n = roff::eval_num(a.word, 'v');
    if (a.word.empty() || !n.ok || n.used != a.word.size()) c.emit(f.out, "\\manpd{}\n");
    else c.emitf(f.out, "\\manpd{%.4gpt}\n", double(std::clamp(n.value, 0, largest_indent)) / 1000.0);
    return p;
}

// .DT (tab stops), .IX (an index entry) and .UN (an anchor) write nothing.
char* man_quiet_request(Converter&, Frame&, char* p, Args&) { return p; }

// .AT system release and .UC version: the system the page belongs to, in
// the foot where .TH puts its source.
char* man_system_request(Converter& c, Frame& f, char* p, Args& a) {
    const char request = a.row->name[1];
    const std::string version = a.list.empty() ? "" : a.list[0];
    const SystemName* found = nullptr;
    for (const SystemName& s : system_names) {
        if (s.request != request) continue;
        if (found == nullptr || s.arg == version) found = &s;  // the default, or the version named
    }
    std::string name = found->name;
    if (request == 'A' && found->arg == "5" && a.list.size() > 1) name += " Release " + a.list[1];
    c.emitf(f.out, "\\mansource{%s}", name.c_str());
    return p;
}

}  // namespace quorvex
