// mdoc's words: reading a macro line, delimiters, spacing, and writing a
// run of words in a macro's font with the callable macros among them.
#include "mdoc/mdoc.h"

#include "engine/text.h"

namespace quorvex {

bool mdoc_quoted(const std::string& raw) { return !raw.empty() && raw[0] == '"'; }

std::string mdoc_unquoted(const std::string& raw) { return mdoc_quoted(raw) ? raw.substr(1) : raw; }

namespace {

// Callable macros nested deeper on one line than any page nests them are
// text: the calls stay a bounded recursion, each copying the rest of the line.
constexpr int nest_max = 64;

// A backslash and what it escapes are one piece of a word: an escaped
// blank does not end it. Returns the characters taken (0: none).
size_t escape_piece(const char* p, std::string& w) {
    if (p[0] != '\\' || p[1] == '\0' || p[1] == '\n') return 0;
    w += p[0];
    w += p[1];
    return 2;
}

// A quoted word: "" inside stands for one quote; the word is kept with its
// opening quote as its mark.
const char* quoted_word(const char* p, std::string& w) {
    w.assign(1, '"');
    for (++p; *p != '\0' && *p != '\n';) {
        if (*p == '"') {
            if (p[1] != '"') return p + 1;
            w += '"';
            p += 2;
        } else if (const size_t n = escape_piece(p, w)) {
            p += n;
        } else {
            w += *p++;
        }
    }
    return p;
}

const char* plain_word(const char* p, std::string& w) {
    w.clear();
    while (*p != '\0' && *p != '\n' && !is_blank(*p)) {
        if (p[0] == '\\' && (p[1] == '"' || p[1] == '#')) break;  // a comment
        if (p[0] == '\\' && p[1] == '\n') { p += 2; continue; }
        if (const size_t n = escape_piece(p, w)) p += n;
        else w += *p++;
    }
    return p;
}

bool in_column_list(const Converter& c) {
    return !c.mdoc.blocks.empty() && c.mdoc.blocks.back().kind == MdocBlockKind::list &&
           c.mdoc.blocks.back().list == MdocList::column;
}

}  // namespace

char* mdoc_read_line(Converter& c, char* p, std::vector<std::string>& words) {
    const bool column = in_column_list(c);
    std::string w;
    while (*p != '\0' && *p != '\n') {
        if (*p == ' ' || (*p == '\t' && !column)) { ++p; continue; }
        if (*p == '\t') { words.emplace_back("\t"); ++p; continue; }
        if (p[0] == '\\' && p[1] == '\n') { p += 2; continue; }
        if (p[0] == '\\' && (p[1] == '"' || p[1] == '#')) {
            while (*p != '\0' && *p != '\n') ++p;
            break;
        }
        p = const_cast<char*>(*p == '"' ? quoted_word(p, w) : plain_word(p, w));
        words.push_back(w);
    }
    c.mdoc.line_start = true;
    c.mdoc.no_space = false;
    return *p == '\n' ? p + 1 : p;
}

const Request* mdoc_callable(const Converter& c, const std::string& raw) {
    if (raw.empty() || raw.size() > 4 || mdoc_quoted(raw)) return nullptr;
    const Request* row = mdoc_row(c, "." + raw);
    return row != nullptr && (row->flags & callable) != 0 ? row : nullptr;
}

char mdoc_delimiter(const std::string& raw) {
    if (raw.size() != 1) return 0;
    switch (raw[0]) {
    case '(': case '[':
        return '(';
    case '.': case ',': case ';': case ':': case '?': case '!': case ')': case ']':
        return ')';
    case '|':
        return '|';
    default:
        return 0;
    }
}

size_t mdoc_trailing(const std::vector<std::string>& w, size_t from) {
    size_t k = w.size();
    while (k > from && mdoc_delimiter(w[k - 1]) == ')') --k;
    return k;
}

void mdoc_space(Converter& c, Frame& f) {
    MdocState& m = c.mdoc;
    const bool join = m.line_start || m.no_space || !m.spacing;
    m.line_start = false;
    m.no_space = false;
    if (!join) c.emit(f.out, " ");
}

namespace {

// A word as text: through the token loop, unless the loop would copy it as
// it stands anyway.
void translated(Converter& c, Frame& f, const std::string& text) {
    if (copied_as_written(c, text)) c.emit(f.out, text);
    else c.translate_text(text, f.out, true, true);
}

}  // namespace

void mdoc_word(Converter& c, Frame& f, const std::string& raw, const char* font, const char* prefix,
               bool unbroken) {
    const std::string text = prefix + mdoc_unquoted(raw);
    if (*font == '\0' && !unbroken) {
        translated(c, f, text);
        return;
    }
    c.emit(f.out, unbroken ? "\\mbox{" : "{");
    c.emit(f.out, font);
    translated(c, f, text);
    c.emit(f.out, "}");
}

void mdoc_text(Converter& c, Frame& f, std::string_view text, const char* font) {
    mdoc_space(c, f);
    mdoc_word(c, f, std::string(text), font);
}

char* mdoc_call(Converter& c, Frame& f, char* p, const Request& row, std::vector<std::string>& w,
                size_t from) {
    Args a;
    a.row = &row;
    // The caller writes nothing more of its words: the rest move on.
    w.erase(w.begin(), w.begin() + std::ptrdiff_t(std::min(from, w.size())));
    a.list.swap(w);
    ++c.mdoc.nest;
    p = row.handler(c, f, p, a);
    --c.mdoc.nest;
    return p;
}

char* mdoc_words(Converter& c, Frame& f, char* p, std::vector<std::string>& w, size_t from,
                 const MdocStyle& s) {
    for (size_t i = from; i < w.size(); ++i) {
        const std::string& raw = w[i];
        if (raw == "\t") {
            if (const Request* ta = mdoc_row(c, ".Ta")) return mdoc_call(c, f, p, *ta, w, i + 1);
        }
        if (s.parsed && c.mdoc.nest < nest_max)
            if (const Request* row = mdoc_callable(c, raw)) return mdoc_call(c, f, p, *row, w, i + 1);
        if (raw == "\"") continue;  // an empty quoted word
        switch (mdoc_delimiter(raw)) {
        case '(':
            mdoc_space(c, f);
            mdoc_word(c, f, raw, "");
            c.mdoc.no_space = true;
            break;
        case ')':
            c.mdoc.line_start = c.mdoc.no_space = false;
            mdoc_word(c, f, raw, "");
            break;
        case '|':
            mdoc_space(c, f);
            mdoc_word(c, f, raw, "");
            break;
        default:
            mdoc_space(c, f);
            mdoc_word(c, f, raw, s.font, s.prefix, s.unbroken);
        }
    }
    return p;
}

namespace {

// Whether the macro line at `p` begins with a macro that joins the word
// before it: a closing part (.Oc, .Pc ...), .Ns, .Ap, and inside .Fo the
// arguments and the close, which write their own commas.
bool joins_previous(const Converter& c, const char* p) {
    if (*p != '.') return false;
    size_t n = 1;
    while (p[n] != '\0' && !is_blank_or_newline(p[n]) && n < 5) ++n;
    const Request* row = mdoc_row(c, std::string(p, n));
    if (row == nullptr || (row->flags & only_mdoc) == 0) return false;
    const Handler h = row->handler;
    return h == mdoc_close || h == mdoc_ec || h == mdoc_ns || h == mdoc_ap ||
           (c.mdoc.fo_open && (h == mdoc_fa || h == mdoc_fc));
}

}  // namespace

char* mdoc_line_end(Converter& c, Frame& f, char* p) {
    // A line that wrote nothing (.Sm, an empty .Xo) ends no line either.
    if (c.mdoc.nest > 0 || c.mdoc.line_start) return p;
    c.mdoc.joined_line = c.mdoc.no_space || !c.mdoc.spacing || joins_previous(c, p);
    c.emit(f.out, c.mdoc.joined_line ? "%\n" : "\n");
    c.mdoc.no_space = false;
    return p;
}

std::string mdoc_render(Converter& c, Frame& f, char* p, std::vector<std::string>& w, size_t from) {
    std::string text;
    Output o(text);
    Frame g(o, true, true);
    MdocState& m = c.mdoc;
    const bool start = m.line_start, join = m.no_space;
    m.line_start = true;
    ++m.nest;
    mdoc_words(c, g, p, w, from, MdocStyle{});
    --m.nest;
    m.line_start = start;
    m.no_space = join;
    (void)f;
    return text;
}

}  // namespace quorvex
