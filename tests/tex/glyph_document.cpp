// glyph_document: writes every row of the special-character tables as a
// LaTeX document, or the same rows as troff input for groff.
//
//   glyph_document tex     every text form in running text and every math
//                          form in math, one per line: "N12:text:" and
//                          "n12:\\(math\\):" for name 12, "C00E9:" and "c00E9:"
//                          for a code point, "K3:" and "k3:" for composite 3
//   glyph_document groff   "N12:\[name]:", "C00E9:\[u00E9]:", "K3:\[u0065_0301]:"
//
// tests/tex/glyph_test.sh compiles the one and compares its PDF text with
// groff's rendering of the other.
#include "chars/glyphs.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::string hex(char32_t code) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04X", static_cast<unsigned>(code));
    return buf;
}

std::string composite_form(const quorvex::CompositeGlyph& g) {
    std::string form;
    for (char32_t c : g.sequence) {
        if (c == 0) break;
        form += form.empty() ? 'u' : '_';
        form += hex(c);
    }
    return form;
}

// The two lines of one row: key "N12" for the text form, "n12" for math.
void row(char kind, const std::string& id, std::string_view text, std::string_view math) {
    std::printf("%c%s:%.*s:\\par\n", kind, id.c_str(), static_cast<int>(text.size()), text.data());
    std::printf("%c%s:\\(%.*s\\):\\par\n", kind - 'A' + 'a', id.c_str(), static_cast<int>(math.size()),
                math.data());
}

void tex(const quorvex::GlyphTables& t) {
    std::printf("\\documentclass{article}\n\\usepackage{kelpdoc}\n\\tracinglostchars=2\n"
                "\\begin{document}\n\\pagestyle{empty}\\raggedright\\parindent=0pt\\parskip=0pt\n");
    for (size_t i = 0; i < t.name_count; ++i)
        row('N', std::to_string(i), t.names[i].text, t.names[i].math);
    for (size_t i = 0; i < t.code_count; ++i) row('C', hex(t.codes[i].code), t.codes[i].text, t.codes[i].math);
    for (size_t i = 0; i < t.composite_count; ++i)
        row('K', std::to_string(i), t.composites[i].text, t.composites[i].math);
    std::printf("\\end{document}\n");
}

void groff(const quorvex::GlyphTables& t) {
    std::printf(".nf\n");
    for (size_t i = 0; i < t.name_count; ++i) {
        const std::string_view n = t.names[i].name;
        std::printf("N%zu:\\[%.*s]:\n", i, static_cast<int>(n.size()), n.data());
    }
    // groff knows ASCII by itself, not as \[u0041].
    for (size_t i = 0; i < t.code_count; ++i) {
        const char32_t c = t.codes[i].code;
        const std::string id = hex(c);
        if (c == '\\') std::printf("C%s:\\e:\n", id.c_str());
        else if (c < 0x7F) std::printf("C%s:%c:\n", id.c_str(), static_cast<char>(c));
        else std::printf("C%s:\\[u%s]:\n", id.c_str(), id.c_str());
    }
    for (size_t i = 0; i < t.composite_count; ++i)
        std::printf("K%zu:\\[%s]:\n", i, composite_form(t.composites[i]).c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const quorvex::GlyphTables t = quorvex::glyph_tables();
    if (argc == 2 && std::strcmp(argv[1], "tex") == 0) tex(t);
    else if (argc == 2 && std::strcmp(argv[1], "groff") == 0) groff(t);
    else {
        std::fprintf(stderr, "usage: glyph_document tex|groff\n");
        return 2;
    }
    return 0;
}
