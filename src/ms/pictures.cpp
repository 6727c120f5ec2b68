// Pictures of the preprocessors: pic (.PS ... .PE), grap (.G1 ... .G2),
// ideal (.IS ... .IE), and pic's own output (troff drawing escapes between
// .PS and .PE). Nothing here draws: a framed box of the picture's size
// stands in for it, holding the picture's labels in order (the words a
// reader of the drawn page sees), and the source follows as a comment.
#include "engine/escape_out.h"
#include "eqn/eqn.h"
#include "ms/block_lines.h"
#include "ms/ms_collect.h"
#include "ms/picture_labels.h"
#include "roff/roff.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

namespace {

struct PictureKind {
    std::string_view open, close, also_close, what;
};
constexpr PictureKind picture_kinds[] = {
    {".PS", "PE", "PF", "pic picture"},
    {".G1", "G2", "G2", "grap graph"},
    {".IS", "IE", "IF", "ideal picture"},
};

const PictureKind& kind_of(const Request& row) {
    for (const PictureKind& k : picture_kinds)
        if (k.open == row.name) return k;
    return picture_kinds[0];
}

// A length in inches, troff's unit for pictures when none is given.
double inches(const std::string& arg, double fallback) {
    const roff::Num n = roff::eval_num(arg, 'i');
    if (!n.ok || n.value <= 0) return fallback;
    return std::clamp(double(n.value) / roff::UNITS_PER_INCH, 0.25, 20.0);
}

// The size the request line gives: width and height for pic, grap and
// ideal; pic's output gives the height first.
void picture_size(const std::vector<std::string>& args, bool drawn, double& w, double& h) {
    const std::string none;
    const std::string& first = args.empty() ? none : args[0];
    const std::string& second = args.size() < 2 ? none : args[1];
    w = inches(drawn ? second : first, 3.0);
    h = inches(drawn ? first : second, std::min(w / 2, 3.0));
}

// The block's lines behind "%": every line of the source a comment line,
// a long one cut into several so that no line outgrows TeX's buffer.
void write_source(Converter& c, Output& out, std::string_view source) {
    constexpr size_t piece = 2000;
    std::string cut;
    size_t column = 0;
    for (const char ch : source) {
        if (ch == '\n') column = 0;
        else if (++column > piece) {
            cut += '\n';
            column = 1;
        }
        cut += ch;
    }
    while (!cut.empty() && cut.back() == '\n') cut.pop_back();
    c.emit(out, "%");
    emit_comment_text(c, out, cut);
    c.emit(out, "\n");
}

void write_placeholder(Converter& c, Output& out, double w, double h, const std::vector<std::string>& labels) {
    c.emitf(out, "\\kelppicture{%.2fin}{%.2fin}{", w, h);
    for (size_t i = 0; i < labels.size(); ++i) {
        std::string text;
        const bool math_before = c.math_mode != 0;
        c.translate_text(labels[i], text, true, true);
        // An in-line equation the label opens ends with it.
        if (!math_before && c.math_mode != 0) text += close_open_equation(c);
        if (i > 0) c.emit(out, "\\kelplabelsep ");
        c.emit(out, text);
    }
    c.emit(out, "}\n");
}

}  // namespace

// .PS [w [h]] ... .PE and its kin: the placeholder, one message, the source.
char* picture_request(Converter& c, Frame& f, char* p, Args& a) {
    const PictureKind& k = kind_of(*a.row);
    const std::string_view line = arguments_at(p);
    const std::vector<std::string> args = roff::parse_args(line);
    char* q = skip_line(p);
    // ".PS <file": pic reads the picture from the file, which is not read here.
    const bool from_file = k.open == ".PS" && !line.empty() && line[0] == '<';
    const std::string_view body = from_file ? std::string_view() : lines_until(q, {k.close, k.also_close});
    const bool ended = from_file || *q != '\0';
    const bool drawn = k.open == ".PS" && drawn_picture(body);
    double w = 0, h = 0;
    picture_size(args, drawn, w, h);
    write_placeholder(c, f.out, w, h, drawn ? drawn_labels(body) : picture_labels(body));
    std::string source = std::string(k.open) + (line.empty() ? "" : " ") + std::string(line) + "\n";
    source += body;
    if (ended && !from_file) source += std::string(q, std::strcspn(q, "\n"));
    write_source(c, f.out, source);
    const char* prefix = drawn ? "troff drawing of a " : from_file ? "file (not read) of a " : "";
    c.diag("%s%s not drawn: a framed placeholder with its labels stands in, the source is kept as a comment\n",
           prefix, std::string(k.what).c_str());
    if (!ended) c.diag("%s without .%s: the picture ends at the end of its text\n", a.row->name, k.close.data());
    return ended && !from_file ? skip_line(q) : q;
}

char* stray_picture_end(Converter&, Frame&, char* p, Args&) { return skip_line(p); }

}  // namespace quorvex
