// mdoc's lists: .Bl, .It and .El, the cells of a column list, and the tag
// an item's .Xo ... .Xc builds over several lines.
#include "mdoc/mdoc.h"

#include <cstdlib>
#include <string_view>

namespace quorvex {

namespace {

using Words = std::vector<std::string>;

struct ListType {
    std::string_view option;
    MdocList list;
    const char* width;  // the tag width when -width gives none
    const char* label;  // the label of an item without a tag of its own
};

constexpr ListType list_types[] = {
    {"-tag", MdocList::tag, "5em", ""},
    {"-hang", MdocList::hang, "5em", ""},
    {"-ohang", MdocList::ohang, "0pt", ""},
    {"-inset", MdocList::inset, "0pt", ""},
    {"-diag", MdocList::diag, "0pt", ""},
    {"-item", MdocList::item, "0pt", ""},
    {"-bullet", MdocList::bullet, "1.5em", "\\textbullet"},
    {"-dash", MdocList::dash, "1.5em", "--"},
    {"-hyphen", MdocList::hyphen, "1.5em", "-"},
    {"-enum", MdocList::enumerated, "2em", ""},
    {"-column", MdocList::column, "0pt", ""},
};

const char* label(MdocList l) {
    for (const ListType& t : list_types)
        if (t.list == l) return t.label;
    return "";
}

}  // namespace

void mdoc_end_tag(Converter& c, Output& out) {
    for (auto it = c.mdoc.blocks.rbegin(); it != c.mdoc.blocks.rend(); ++it) {
        if (it->kind != MdocBlockKind::list) continue;
        if (it->tag_open) c.emit(out, "}]");
        it->tag_open = false;
        c.mdoc.xo_depth = 0;
        return;
    }
}

namespace {

void close_block(Converter& c, Output& out, const MdocBlock& b) {
    switch (b.kind) {
    case MdocBlockKind::list:
        if (b.tag_open) c.emit(out, "}]");
        if (b.list != MdocList::column) c.emit(out, "\\end{mdoclist}\n");
        else c.emit(out, b.items > 0 ? "\\end{tabular}\\par\n\\end{mdoccolumns}\n" : "\\end{mdoccolumns}\n");
        break;
    case MdocBlockKind::display:
        c.emit(out, b.nofill ? "\\dofill\\mdocenddisplay\n" : "\\mdocenddisplay\n");
        break;
    case MdocBlockKind::font:
        c.emit(out, "\\endgroup\n");
        break;
    case MdocBlockKind::keep:
        break;
    }
}

// The head of a column list's row, a tabular of its own so that a page
// may end between rows: one paragraph column per column word, as wide as
// the word; the last takes what the line leaves, and the cells a row has
// past the columns with it.
std::string column_head(const Words& columns_words, const std::string& offset, int& columns) {
    std::string spec;
    columns = 0;
    double widths = 0;
    for (size_t i = 0; i + 1 < columns_words.size(); ++i) {
        const std::string width = mdoc_length(columns_words[i], 0.5);
        spec += "p{";
        spec += width;
        spec += "}";
        ++columns;
        widths += width.find("em") != std::string::npos ? std::atof(width.c_str()) : 10;
    }
    spec += widths < 25 ? format("p{\\dimexpr\\linewidth-%s-%.2fem-%d\\tabcolsep\\relax}", offset.c_str(), widths,
                                 2 * columns)
                        : std::string("p{10em}");
    ++columns;
    std::string head = "\\noindent\\hspace*{";
    head += offset;
    head += "}\\begin{tabular}{@{}";
    head += spec;
    head += "@{}}";
    return head;
}

// What the words of .Bl say.
struct ListOptions {
    const ListType* type = &list_types[0];
    std::string width, offset = "0pt";
    bool compact = false;
    Words columns;  // -column: the words that give the columns' widths
};

ListOptions list_options(const Words& w) {
    ListOptions o;
    for (size_t i = 0; i < w.size(); ++i) {
        if (w[i] == "-width" && i + 1 < w.size()) o.width = mdoc_length(w[++i], 1);
        else if (w[i] == "-offset" && i + 1 < w.size()) o.offset = mdoc_length(w[++i], 0);
        else if (w[i] == "-compact") o.compact = true;
        else if (mdoc_quoted(w[i]) || w[i].empty() || w[i][0] != '-') o.columns.push_back(w[i]);
        for (const ListType& t : list_types)
            if (w[i] == t.option) o.type = &t;
    }
    return o;
}

// An item of a tag list: "\item[{tag}]", the tag left open while an .Xo
// of its words is open.
char* tag_item(Converter& c, Frame& f, char* p, Words& w) {
    auto& blocks = c.mdoc.blocks;
    c.emit(f.out, "\\item[{");
    blocks.back().tag_open = true;
    p = mdoc_words(c, f, p, w, 0, MdocStyle{});
    if (c.mdoc.xo_depth == 0 && !blocks.empty() && blocks.back().tag_open) {
        c.emit(f.out, "}]");
        blocks.back().tag_open = false;
    }
    return mdoc_line_end(c, f, p);
}

char* finish(Converter& c, Frame& f, char* p, Words& w, size_t from) {
    return mdoc_line_end(c, f, mdoc_words(c, f, p, w, from, MdocStyle{}));
}

}  // namespace

void mdoc_close_blocks(Converter& c, Output& out, size_t to) {
    auto& blocks = c.mdoc.blocks;
    while (blocks.size() > to) {
        const MdocBlock b = blocks.back();
        blocks.pop_back();
        close_block(c, out, b);
    }
}

// .Bl type -width w -offset o -compact, or -column and the columns' widths.
char* mdoc_bl(Converter& c, Frame& f, char* p, Args& a) {
    const ListOptions o = list_options(a.list);
    mdoc_end_tag(c, f.out);
    MdocBlock b{MdocBlockKind::list};
    b.list = o.type->list;
    if (b.list == MdocList::column) {
        b.row_head = column_head(o.columns, o.offset, b.columns);
        c.emit(f.out, "\\begin{mdoccolumns}\n");
    } else {
        const std::string width = o.width.empty() ? o.type->width : o.width;
        c.emit(f.out, "\\begin{mdoclist}{" + o.offset + "}{" + width + "}{" + (o.compact ? "0" : "1") + "}\n");
    }
    c.mdoc.blocks.push_back(b);
    return p;
}

// .It: an item of the innermost list (a row of a column list); the tag is
// its words, up to .Xc when they open an .Xo. One dispatch switch over the
// kinds of list.
char* mdoc_it(Converter& c, Frame& f, char* p, Args& a) {
    auto& blocks = c.mdoc.blocks;
    size_t at = blocks.size();
    while (at > 0 && blocks[at - 1].kind != MdocBlockKind::list) --at;
    if (at == 0) return finish(c, f, p, a.list, 0);
    mdoc_close_blocks(c, f.out, at);
    mdoc_end_tag(c, f.out);
    MdocBlock& b = blocks.back();
    const bool first = b.items++ == 0;
    c.mdoc.line_start = true;
    switch (b.list) {
    case MdocList::column:
        if (!first) c.emit(f.out, "\\end{tabular}\\par\n");
        c.emit(f.out, b.row_head);
        b.cell = 0;
        return finish(c, f, p, a.list, 0);
    case MdocList::tag: case MdocList::hang: case MdocList::ohang:
        return tag_item(c, f, p, a.list);
    case MdocList::enumerated:
        c.emit(f.out, format("\\item[{%d.}]", b.items));
        return finish(c, f, p, a.list, 0);
    case MdocList::diag:
        c.emit(f.out, "\\item[]");
        return mdoc_line_end(c, f, mdoc_words(c, f, p, a.list, 0, MdocStyle{"\\bf{}", "", true}));
    default:
        c.emit(f.out, std::string("\\item[{") + label(b.list) + "}]");
        return finish(c, f, p, a.list, 0);
    }
}

// .Ta and a tab in a column list's row: the next cell.
char* mdoc_ta(Converter& c, Frame& f, char* p, Args& a) {
    auto& blocks = c.mdoc.blocks;
    if (!blocks.empty() && blocks.back().list == MdocList::column && blocks.back().kind == MdocBlockKind::list &&
        blocks.back().cell + 1 < blocks.back().columns) {
        ++blocks.back().cell;
        c.emit(f.out, " & ");
        c.mdoc.line_start = true;
    }
    return finish(c, f, p, a.list, 0);
}

char* mdoc_xo(Converter& c, Frame& f, char* p, Args& a) {
    ++c.mdoc.xo_depth;
    return finish(c, f, p, a.list, 0);
}

// .Xc: the end of an .Xo; the outermost ends the tag it holds.
char* mdoc_xc(Converter& c, Frame& f, char* p, Args& a) {
    if (c.mdoc.xo_depth > 0 && --c.mdoc.xo_depth == 0) {
        auto& blocks = c.mdoc.blocks;
        if (!blocks.empty() && blocks.back().tag_open) {
            c.emit(f.out, "}]");
            blocks.back().tag_open = false;
            c.mdoc.line_start = true;
        }
    }
    return finish(c, f, p, a.list, 0);
}

}  // namespace quorvex
