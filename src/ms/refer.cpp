// refer's citations in an ms paper. A block from ".[" to ".]" names a
// reference: by keys to look up in a bibliography, or by its fields
// ("%A author", "%T title", ...). No bibliography is read here: a block of
// keys is listed with its keys as written, a block of fields as refer's ms
// style prints them. The text gets the reference's number in brackets
// and the list of the references cited follows at the end of the paper,
// or where a "$LIST$" block stands. ".R1" to ".R2" (refer's options) are
// read over.
#include "ms/block_lines.h"
#include "ms/ms_collect.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace quorvex {

namespace {

// How refer's ms style writes one field: the separator from the field
// before, the space after it, the text around the value and the text that
// follows the next separator (a closing quote or font).
struct FieldFormat {
    char name;
    std::string_view sep, space, before, after, closing;
};
constexpr FieldFormat field_formats[] = {
    {'A', ",", " ", "", "", ""},
    {'B', "", " ", "in \\fI", "", "\\fP"},
    {'D', "", " ", "(", ")", ""},
    {'E', ",", " ", "ed. ", "", ""},
    {'G', "", " ", "(", ")", ""},
    {'J', ",", " ", "\\fI", "", "\\fP"},
    {'N', "", "(", "", ")", ""},
    {'O', ".", " ", "", "", ""},
    {'P', ",", " ", "p.\\~", "", ""},
    {'T', ",", " ", "\\(lq", "", "\\(rq"},
    {'V', "", " ", "\\fB", "\\fR", ""},
};
constexpr FieldFormat default_format{'\0', ",", " ", "", "", ""};
constexpr FieldFormat italic_title{'T', ",", " ", "\\fI", "", "\\fP"};
constexpr FieldFormat page_range{'P', ",", " ", "pp.\\~", "", ""};

// The fields of each kind of reference, in their order: other, journal
// article, book, article in a book, report.
constexpr std::string_view field_orders[] = {
    "QATSVNPICDO", "QATJSVNPICDO", "QATSVPICDO", "QATBESVPICDO", "QATRGPICDO",
};

// One citation block as written.
struct Citation {
    std::string keys;                    // the lines before the first field
    std::array<std::string, 128> field;  // by field letter (authors joined)
    std::vector<std::string> authors;
    bool has_fields = false;
    std::string source;                  // the block's lines, for the number
    std::string_view opening, closing;   // the text on the .[ and .] lines
};

int reference_kind(const Citation& r) {
    const auto has = [&r](char f) { return !r.field[size_t(f)].empty(); };
    if (has('J')) return 1;
    if (has('B')) return 3;
    if (has('R') || has('G')) return 4;
    if (has('I')) return 2;
    return 0;
}

const FieldFormat& format_of(char name, int kind, const std::string& value) {
    if (name == 'T' && (kind == 0 || kind == 2)) return italic_title;
    if (name == 'P' && value.find('-') != std::string::npos) return page_range;
    for (const FieldFormat& f : field_formats)
        if (f.name == name) return f;
    return default_format;
}

std::string joined_authors(const std::vector<std::string>& a) {
    if (a.size() < 2) return a.empty() ? "" : a[0];
    std::string s = a[0];
    for (size_t i = 1; i < a.size(); ++i)
        s.append(a.size() > 2 ? ", " : " ").append(i + 1 == a.size() ? "and " : "").append(a[i]);
    return s;
}

bool ends_sentence(const std::string& v) { return !v.empty() && std::strchr(".?!", v.back()) != nullptr; }

// The reference in troff, as refer's ms style builds it from the fields.
std::string reference_troff(const Citation& r) {
    const int kind = reference_kind(r);
    std::string s;
    std::string_view closing;
    bool no_period = true;
    for (const char name : field_orders[kind]) {
        const std::string& value = r.field[size_t(name)];
        if (value.empty()) continue;
        const FieldFormat& f = format_of(name, kind, value);
        if (!s.empty()) {
            if (closing.empty() || !no_period) s += f.sep;
            s += closing;
            s += f.space;
        }
        s.append(f.before).append(value).append(f.after);
        closing = f.closing;
        no_period = std::strchr("ATO", name) != nullptr && ends_sentence(value);
    }
    if (!s.empty() && !no_period) s += ".";
    return s.append(closing);
}

// Takes the line at p into the citation: a field line, a line that goes
// on with the field before it, or a line of keys.
void take_citation_line(Citation& r, std::string_view line, char& last) {
    if (line.size() >= 2 && line[0] == '%' && line[1] != '\0' && static_cast<unsigned char>(line[1]) < 128) {
        last = line[1];
        r.has_fields = true;
        std::string_view v = line.substr(2);
        while (!v.empty() && is_blank(v[0])) v.remove_prefix(1);
        if (last == 'A') r.authors.emplace_back(v);
        else r.field[size_t(last)] = std::string(v);
        return;
    }
    if (last == '\0') {
        r.keys += r.keys.empty() ? "" : " ";
        r.keys += line;
    } else {
        std::string& to = last == 'A' && !r.authors.empty() ? r.authors.back() : r.field[size_t(last)];
        to.append(" ").append(line);
    }
}

// The lines after the .[ line up to the .] line; returns the position after
// that line (the end of the text when there is none).
char* read_citation(Converter& c, char* p, Citation& r) {
    char last = '\0';
    while (*p != '\0' && !(request_name_at(p).substr(0, 1) == "]")) {
        const size_t n = std::strcspn(p, "\n");
        std::string_view line(p, n);
        r.source += line;
        r.source += '\n';
        if (line.find_first_not_of(" \t") != std::string_view::npos) take_citation_line(r, line, last);
        p += n + (p[n] == '\n' ? 1 : 0);
    }
    r.field['A'] = joined_authors(r.authors);
    if (*p == '\0') {
        c.diag(".[ without .]: the citation ends at the end of its text\n");
        return p;
    }
    r.closing = arguments_at(std::strchr(p, ']') + 1);  // the text right after the bracket
    return skip_line(p);
}

// The citation's number: that of a citation of the same keys before (the
// same entry of a bibliography), or the next. A reference given by its
// fields is a new one each time, as refer has it.
size_t reference_number(Converter& c, const Citation& r) {
    MsCollected& m = c.ms_collected;
    if (!r.has_fields) {
        const auto known = m.number_of_keys.find(r.source);
        if (known != m.number_of_keys.end()) return known->second;
        m.number_of_keys.emplace(r.source, m.references.size() + 1);
    }
    std::string text;
    c.translate_text(r.has_fields ? reference_troff(r) : r.keys, text, true, true);
    m.references.push_back(std::move(text));
    return m.references.size();
}

bool is_list_place(const Citation& r) { return r.keys == "$LIST$" && !r.has_fields; }

char* citation(Converter& c, Frame& f, char* p) {
    Citation r;
    r.opening = arguments_at(p + 1);
    p = read_citation(c, skip_line(p), r);
    if (is_list_place(r)) {
        write_references(c, f.out);
        return p;
    }
    const size_t number = reference_number(c, r);
    std::string opening, closing;
    if (!r.opening.empty()) c.translate_text(r.opening, opening, true, true);
    if (!r.closing.empty()) c.translate_text(r.closing, closing, true, true);
    c.emit(f.out, "\\kelpcite{");
    c.emit(f.out, opening);
    c.emitf(f.out, "}{%zu}", number);
    c.emit(f.out, closing);
    c.emit(f.out, "\n");
    return p;
}

// Whether the document defines a macro of the name on this line, which
// then takes the line's place.
bool user_macro(const Converter& c, const char* p) {
    const std::string name(p, std::strcspn(p, " \t\n"));
    return c.roff.strings.find(name) != nullptr || (c.macro_count > 0 && find_macro(c, "." + name) >= 0);
}

}  // namespace

char* refer_line(Converter& c, Frame& f, char* p) {
    if (user_macro(c, p)) return nullptr;
    if (p[0] == '[' && p[1] != ']') return citation(c, f, p);
    if (p[0] == ']' && std::strchr("<>-[", p[1]) == nullptr) return skip_line(p);  // a .] alone
    return nullptr;
}

char* refer_options_request(Converter&, Frame&, char* p, Args&) {
    p = skip_line(p);
    lines_until(p, {"R2"});
    return skip_line(p);
}

void write_references(Converter& c, Output& out) {
    MsCollected& m = c.ms_collected;
    if (m.references_printed == m.references.size()) return;
    c.emit(out, "\\kelpreferences\n");
    for (; m.references_printed < m.references.size(); ++m.references_printed) {
        c.emitf(out, "\\kelpreference{%zu}{", m.references_printed + 1);
        c.emit(out, m.references[m.references_printed]);
        c.emit(out, "}\n");
    }
    c.emit(out, "\\kelpreferencesend\n");
}

}  // namespace quorvex
