// The handler of the simple requests and the requests that are written as comments.
#include "engine/text.h"
#include "requests/handlers.h"

#include <cstdint>
#include <cstring>
#include <string_view>

namespace quorvex {

namespace {

// The text of a simple row: .QS, .QE and .AE write theirs only as the open
// quotation or abstract allows (a quotation or an abstract is ended only when
// one is open, and a second .QS starts a new paragraph in the quotation
// already open). While a macro body is gathered they write their texts as
// they stand and record in the body what they do, for its calls.
std::string_view row_text(Converter& c, const Request& row) {
    if ((row.flags & opens_qs) != 0) return change_qs_quotation(c, OpenChange::opened) ? "\\par" : row.latex;
    if ((row.flags & ends_qs) != 0) return change_qs_quotation(c, OpenChange::ended) ? row.latex : "";
    if ((row.flags & ends_abstract) != 0) return change_abstract(c, OpenChange::ended) ? row.latex : "";
    return row.latex;
}

// Writes the request line from `from` on behind a "%", however long it is;
// a line end follows when the text ends there.
char* comment_out(Converter& c, Frame& f, const char* prefix, char* from) {
    const size_t n = std::strcspn(from, "\n");
    c.emit(f.out, prefix);
    emit_comment_text(c, f.out, std::string_view(from, n));
    if (from[n] == '\0') c.emit(f.out, "\n");
    return from + n;
}

// The groups the simple rows open and close, for the definitions written
// inside them. A row in a macro body opens nothing yet.
void count_group(Converter& c, std::uint16_t flags) {
    if (c.body != nullptr) return;
    if ((flags & opens_group) != 0) ++c.open_groups;
    if ((flags & closes_group) != 0 && c.open_groups > 0) --c.open_groups;
}

}  // namespace

// A row with no argument writes its text and a line end (nothing for an
// empty text); any other, its text and the argument in braces.
char* mapped_request(Converter& c, Frame& f, char* p, Args& a) {
    const std::string_view text = row_text(c, *a.row);
    count_group(c, a.row->flags);
    c.emit(f.out, text);
    if (a.row->reader == Reader::none) {
        if (!text.empty()) c.emit(f.out, "\n");
        return p;
    }
    c.emit(f.out, "{");
    c.emit(f.out, a.word);
    c.emit(f.out, "}");
    return p;
}

char* comment_request(Converter& c, Frame& f, char* p, Args&) {
    if (p[0] == '\\' && p[1] == '"') {
        // A troff comment line, however long: its line end stays in the input.
        const size_t n = std::strcspn(p + 2, "\n");
        c.emit(f.out, "%");
        emit_comment_text(c, f.out, std::string_view(p + 2, n));
        return p + 2 + n;
    }
    if (p[0] == '\0') c.diag("I cannot translate troff macro .\n");
    else if (p[1] == '\0') c.diag("I cannot translate troff macro .%c\n", p[0]);
    else c.diag("I cannot translate troff macro .%c%c\n", p[0], p[1]);
    return comment_out(c, f, "%.", p);
}

// In the body of a macro expanded at its calls the request is reported
// once: the report is about the body, which every call reads again.
char* unknown_request(Converter& c, Frame& f, char* p) {
    if (c.roff.frame() == nullptr || c.roff_reported.insert("unknown request " + f.token).second)
        c.diag("I cannot translate troff macro %s\n", f.token.c_str());
    return comment_out(c, f, ("%" + f.token).c_str(), p);
}

}  // namespace quorvex
