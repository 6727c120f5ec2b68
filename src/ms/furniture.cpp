// Footnotes (\** numbered marks, .FS with a mark of its own) and the
// running heads and feet of even and odd pages (.EH .OH .EF .OF).
#include "ms/ms.h"

#include <cstring>
#include <string_view>

namespace quorvex {

std::string title_part(Converter& c, std::string_view raw) {
    std::string out;
    for (;;) {
        const size_t percent = raw.find('%');
        std::string piece;
        c.translate_text(raw.substr(0, percent), piece, true, true);
        out += piece;
        if (percent == std::string_view::npos) return out;
        out += "\\thepage{}";
        raw.remove_prefix(percent + 1);
    }
}

size_t footnote_mark(Converter& c, Frame& f, size_t length) {
    c.emit(f.out, "\\footnotemark{}");
    if (c.body == nullptr) ++c.ms.footnote_marks;
    return length;
}

// .FS [mark]: the text of the footnote that the last \** numbered, or one
// with the mark given, or one with no mark at all; .FE closes its brace.
char* fs_request(Converter& c, Frame& f, char* p, Args& a) {
    p = skip_line(read_ms_arguments(c, p, a.list));
    if (c.body == nullptr) ++c.open_groups;
    if (a.list.empty() && c.ms.footnote_marks > 0) {
        --c.ms.footnote_marks;
        c.emit(f.out, "\\footnotetext{\n");
        return p;
    }
    c.emitf(f.out, "\\markedfootnote{%s}{\n", a.list.empty() ? "" : a.list[0].c_str());
    return p;
}

// .OH 'left'centre'right' and the others: the delimiter is the first
// character; missing parts are empty. The row's text is the command.
char* page_title_request(Converter& c, Frame& f, char* p, Args& a) {
    while (is_blank(*p)) ++p;
    const size_t n = std::strcspn(p, "\n");
    std::string_view line(p, n);
    std::string parts[3];
    if (!line.empty()) {
        const char delimiter = line[0];
        line.remove_prefix(1);
        for (std::string& part : parts) {
            const size_t end = line.find(delimiter);
            part = title_part(c, line.substr(0, end));
            line.remove_prefix(end == std::string_view::npos ? line.size() : end + 1);
        }
    }
    c.emitf(f.out, "%s{%s}{%s}{%s}", a.row->latex,
            parts[0].c_str(), parts[1].c_str(), parts[2].c_str());
    return p + n;
}

}  // namespace quorvex
