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

// One block as the document gives it.
struct Picture {
    const PictureKind* kind;
    std::string_view line;      // the arguments of the opening request
    std::string_view body;      // the lines up to the closing request
    std::string_view end_line;  // the closing request's line, empty when there is none
    bool from_file = false;     // ".PS <file": pic reads it, nothing here does
    bool drawn = false;         // pic's output rather than its language
};

// Reads the block from p (just past the opening request's name); returns
// the position after it.
char* read_picture(const Request& row, char* p, Picture& pic) {
    pic.kind = &kind_of(row);
    pic.line = arguments_at(p);
    char* q = skip_line(p);
    pic.from_file = pic.kind->open == ".PS" && pic.line.starts_with('<');
    if (pic.from_file) return q;
    pic.body = lines_until(q, {pic.kind->close, pic.kind->also_close});
    pic.drawn = pic.kind->open == ".PS" && drawn_picture(pic.body);
    if (*q == '\0') return q;
    pic.end_line = std::string_view(q, std::strcspn(q, "\n"));
    return skip_line(q);
}

std::string picture_source(const Picture& pic) {
    std::string source(pic.kind->open);
    if (!pic.line.empty()) source.append(" ").append(pic.line);
    return source.append("\n").append(pic.body).append(pic.end_line);
}

void report_picture(Converter& c, const Picture& pic) {
    const char* prefix = pic.drawn ? "troff drawing of a " : pic.from_file ? "file (not read) of a " : "";
    c.diag("%s%s not drawn: a framed placeholder with its labels stands in, the source is kept as a comment\n",
           prefix, std::string(pic.kind->what).c_str());
    if (!pic.from_file && pic.end_line.empty())
        c.diag("%s without .%s: the picture ends at the end of its text\n", std::string(pic.kind->open).c_str(),
               std::string(pic.kind->close).c_str());
}

}  // namespace

// .PS [w [h]] ... .PE and its kin: the placeholder, one message, the source.
char* picture_request(Converter& c, Frame& f, char* p, Args& a) {
    Picture pic;
    p = read_picture(*a.row, p, pic);
    double w = 0, h = 0;
    picture_size(roff::parse_args(pic.line), pic.drawn, w, h);
    write_placeholder(c, f.out, w, h, pic.drawn ? drawn_labels(pic.body) : picture_labels(pic.body));
    write_source(c, f.out, picture_source(pic));
    report_picture(c, pic);
    return p;
}

char* stray_end_request(Converter&, Frame&, char* p, Args&) { return skip_line(p); }

}  // namespace quorvex
