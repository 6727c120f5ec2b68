// The arguments of an ms macro line as troff reads them: words split at
// blanks, a quoted argument running to its closing quote or the line end
// ("" standing for a quote in it), an escaped blank part of a word, an
// in-line equation one piece, a comment ending the line.
#include "ms/ms.h"

namespace quorvex {

namespace {

// An in-line equation at p, which eqn would have set before troff read
// the line: its length up to and with its closing delimiter, 0 when none
// opens at p.
size_t equation_length(const Converter& c, const char* p) {
    if (!c.inline_delim_on || c.inline_delim.empty() || *p != c.inline_delim.front()) return 0;
    size_t n = 1;
    while (p[n] != '\n' && p[n] != '\0' && p[n] != c.eqn.close_delim) ++n;
    return p[n] == c.eqn.close_delim ? n + 1 : 0;
}

// One argument from p; returns where it ends.
const char* one_argument(const Converter& c, const char* p, std::string& raw) {
    const bool quoted = *p == '"';
    if (quoted) ++p;
    while (*p != '\n' && *p != '\0') {
        if (*p == '\\' && p[1] == '"') break;  // a comment
        if (const size_t n = equation_length(c, p)) {
            raw.append(p, n);
            p += n;
            continue;
        }
        if (quoted && *p == '"') {
            if (p[1] != '"') return p + 1;
            ++p;  // "" is a quote
        } else if (!quoted && is_blank(*p)) {
            break;
        } else if (*p == '\\' && p[1] != '\n' && p[1] != '\0') {
            raw += *p++;
        }
        raw += *p++;
    }
    return p;
}

}  // namespace

char* read_ms_arguments(Converter& c, char* p, std::vector<std::string>& list) {
    const char* q = p;
    for (;;) {
        while (is_blank(*q)) ++q;
        if (*q == '\n' || *q == '\0' || (q[0] == '\\' && q[1] == '"')) break;
        std::string raw;
        q = one_argument(c, q, raw);
        std::string text;
        c.translate_text(raw, text, true, true);
        list.push_back(text);
    }
    while (*q != '\n' && *q != '\0') ++q;  // the comment
    return p + (q - p);
}

}  // namespace quorvex
