// .di and .da: troff formats a diversion's lines into the macro it names
// and prints them where the macro is called. So here: the lines (read by
// roff::Roff::divert) are translated where they stand, their requests
// taking effect there (contents entries, registers, definitions), and what
// they write is kept for the calls of the macro instead of being written.
#include "requests/handlers.h"

#include <cstring>
#include <utility>

namespace quorvex {

namespace {

// The text of the line that starts at p, without its line end.
std::string_view line_at(const char* p) { return std::string_view(p, std::strcspn(p, "\n")); }

// Hands roff::Roff::divert the lines from p on; `p` follows them.
roff::LineSource lines_from(const char*& p) {
    return [&p]() -> std::optional<std::string> {
        if (*p == '\0') return std::nullopt;
        const std::string_view line = line_at(p);
        p += line.size() + (p[line.size()] == '\n' ? 1 : 0);
        return std::string(line);
    };
}

void report(Converter& c, const std::string& note) {
    if (c.roff_reported.insert(note).second) c.diag("%s\n", note.c_str());
}

// Translates a diversion's lines into the text it keeps. The lists open
// around it end before it, and the ones it opens end in it, so that the
// text it keeps, written anywhere or nowhere, leaves every environment as
// it found it.
std::string divert_text(Converter& c, Frame& f, const std::string& lines) {
    close_environments(c, f.out);
    std::string text;
    ++c.diversions.depth;
    c.translate_text(lines, text, false, true);
    if (--c.diversions.depth == 0) c.emit(f.out, std::exchange(c.diversions.held, std::string()));
    Output out(text);
    close_environments(c, out);
    return text;
}

}  // namespace

// A .di that ends no diversion is harmless. A diversion whose end is not in
// its text is read where it stands, and so is every later one of that text:
// the rest of a text is read once for its diversions, never once for each.
// In an equation, in a body gathered for a TeX definition, or nested too
// deep, the request is only passed over.
char* diversion_request(Converter& c, Frame& f, char* p, Args& a) {
    const char* q = skip_line(p);
    if (c.body != nullptr || c.math_mode != 0 || f.diversion_unended ||
        c.diversions.depth >= DiversionState::NESTING_MAX)
        return const_cast<char*>(q);
    const roff::Diverted d = c.roff.divert(std::string(a.row->name).substr(1), line_at(p), lines_from(q));
    if (!d.terminated) {
        if (d.lines > 0) {
            f.diversion_unended = true;
            report(c, "troff: a diversion without its ending .di: its text is read where it stands");
        }
        return skip_line(p);
    }
    std::string text = divert_text(c, f, d.body);
    roff::Macro& m = c.roff.strings.diversion(d.name, d.append);
    std::vector<std::string>& texts = c.diversions.texts;
    if (m.diversion == 0) {
        texts.push_back(std::move(text));
        m.diversion = uint32_t(texts.size());
    } else {
        texts[m.diversion - 1] += text;
    }
    c.roff_expanded.insert(d.name);
    return const_cast<char*>(q);
}

void write_page_mark(Converter& c, Frame& f, std::string_view text) {
    if (c.diversions.depth > 0) c.diversions.held += text;
    else c.emit(f.out, text);
}

void write_diverted(Converter& c, Frame& f, uint32_t number) {
    if (number == 0 || number > c.diversions.texts.size()) return;
    const std::string& text = c.diversions.texts[number - 1];
    if (!c.roff.budget.charge(text.size())) {
        if (c.roff.budget.report())
            report(c, "troff: macro expansions over their bound (nesting or total size): the calls beyond it are dropped");
        return;
    }
    c.emit(f.out, text);
}

}  // namespace quorvex
