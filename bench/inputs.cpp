// The benchmark documents. Each generator repeats units of troff until the
// text reaches the size asked for, with a fixed pseudo-random sequence, so
// that the same size always gives the same bytes.
#include "inputs.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <vector>

namespace quorvex::bench {

namespace {

// Drawn by index, so adding, removing or reordering an entry changes the bytes of the documents
// that call word(). No entry holds a colon, which the tables use as their column separator.
constexpr std::string_view words[] = {
    "the", "of", "and", "a", "to", "in", "is", "that", "for", "it", "as", "with", "was", "on",
    "be", "by", "this", "are", "from", "or", "which", "an", "not", "but", "all", "at", "can",
    "text", "input", "output", "file", "line", "word", "table", "macro", "request", "font",
    "equation", "paragraph", "section", "translation", "document", "character", "program",
    "value", "number", "result", "format", "option", "command", "system", "function", "data",
    "page", "manual", "list", "item", "escape", "display", "figure", "reference", "author",
    "converter", "processing", "typesetting", "mathematics", "structure", "experiment",
    "measurement", "throughput", "performance", "linear", "quadratic", "buffer", "memory",
    "while", "where", "when", "each", "every", "some", "many", "other", "first", "last",
    "only", "also", "then", "than", "into", "over", "under", "between", "through", "without",
};
constexpr size_t word_count = sizeof words / sizeof words[0];

constexpr std::string_view math_atoms[] = {
    "x", "y", "z", "alpha", "beta", "gamma", "pi", "theta", "omega", "n", "i", "k", "2", "10",
    "{a + b}", "{x - 1}", "(x + y)", "sin x", "log n", "sqrt {x sup 2 + 1}", "GAMMA", "inf",
};
constexpr size_t math_atom_count = sizeof math_atoms / sizeof math_atoms[0];

// Collects a document and supplies its pseudo-random choices. Every draw advances the same state,
// so one extra or missing next() shifts all the choices after it.
class Writer {
public:
    // The slack beyond size is there because callers test room() before a unit and then write it
    // whole, so the text can end past the target.
    Writer(size_t size, uint64_t seed) : target(size), state(seed) { text.reserve(size + 8192); }

    // Whether a unit of about `tail` more bytes still fits.
    bool room(size_t tail = 0) const { return text.size() + tail < target; }
    // Gives a value from 0 to n - 1; n must not be 0, as it is the divisor.
    unsigned next(unsigned n) {
        // A linear congruential step modulo 2^64: the unsigned product wraps by definition, so the
        // sequence is the same on each platform with a 64-bit uint64_t.
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        // The low bits of such a generator repeat after short periods, so the upper 31 bits are
        // used.
        return unsigned((state >> 33) % n);
    }
    Writer& put(std::string_view s) {
        text += s;
        return *this;
    }
    Writer& num(unsigned n) { return put(std::to_string(n)); }
    std::string_view word() { return words[next(word_count)]; }
    std::string_view atom() { return math_atoms[next(math_atom_count)]; }

    std::string text;

private:
    // A mark that room() compares against, not a hard limit: put() appends whatever its length.
    size_t target;
    uint64_t state;
};

// One word of running text, now and then with a font change, an escape or
// a character that LaTeX treats specially.
void text_word(Writer& w, bool dollars) {
    // Drawn before the switch, so the cases that do not print it, such as "x<y", use up a draw as
    // well.
    const std::string_view v = w.word();
    // 18 of the 48 values pick a special form; the other 30 give the bare word.
    switch (w.next(48)) {
    case 0: w.put("\\fB").put(v).put("\\fR"); break;
    case 1: w.put("\\fI").put(v).put("\\fP"); break;
    case 2: w.put(v).put("\\(em"); break;
    case 3: w.put("\\-").put(v); break;
    case 4: w.put(v).put(" & ").put(w.word()); break;
    case 5: w.num(w.next(100)).put("%"); break;
    case 6: w.put(v).put("_").put(w.word()); break;
    case 7: w.put("\"").put(v).put("\""); break;
    case 8: w.put("\\e").put(v); break;
    case 9: w.put("x<y"); break;
    case 10: w.put("{").put(v).put("}"); break;
    case 11: w.put("caf\\*'e"); break;
    case 12: w.put(v).put("\\&"); break;
    case 13: w.put(v).put(","); break;
    case 14: w.put(v).put("."); break;
    // Callers pass false where $ delimits in-line equations: a lone $5 would open one and swallow
    // the text after it.
    case 15: w.put(dollars ? "$5" : "5"); break;
    case 16: w.put("\\fB").put(v).put("\\fP"); break;
    case 17: w.put("don't"); break;
    default: w.put(v); break;
    }
}

// Writes 8 to 13 units and a closing period. None of the forms of text_word starts with a period
// or an apostrophe, so the line cannot be taken for a troff request.
void text_line(Writer& w, bool dollars = true) {
    const unsigned n = 8 + w.next(6);
    for (unsigned i = 0; i < n; ++i) {
        if (i > 0) w.put(" ");
        text_word(w, dollars);
    }
    w.put(".\n");
}

void text_lines(Writer& w, unsigned n, bool dollars = true) {
    for (unsigned i = 0; i < n; ++i) text_line(w, dollars);
}

// Writes one line of eqn input and leaves .EQ and .EN to the caller, so that calls can be strung
// together in one display. Chained put() calls evaluate their arguments from left to right since
// C++17, which keeps the order of the atom() draws fixed.
void equation_line(Writer& w) {
    switch (w.next(6)) {
    case 0: w.put("x sub i = ").put(w.atom()).put(" over ").put(w.atom()); break;
    case 1: w.put("sum from i=0 to inf ").put(w.atom()).put(" sup i"); break;
    case 2: w.put("int from a to b f(x) dx = F(b) - F(a)"); break;
    case 3: w.put(w.atom()).put(" sup 2 + ").put(w.atom()).put(" sub {n+1} <= ").put(w.atom()); break;
    case 4: w.put("left ( ").put(w.atom()).put(" over 2 right ) bar + y hat"); break;
    default: w.put("lim from {n -> inf} ").put(w.atom()).put(" sup {1 over n} = 1"); break;
    }
    w.put("\n");
}

std::string plain_text(size_t size) {
    Writer w(size, 1);
    // The size is tested between paragraphs, so the last one, of 4 to 11 lines, is always
    // complete. Size 0 gives an empty text.
    while (w.room()) {
        w.put(".PP\n");
        text_lines(w, 4 + w.next(8));
    }
    return w.text;
}

// The front matter of an ms paper: title, author, abstract, the in-line
// delimiter and two macros.
void ms_front(Writer& w) {
    w.put(".TL\nOn the Linear Translation of Typeset Documents\n.AU\nA. N. Author\n");
    w.put(".AI\nDepartment of Text Processing\nSome University\n.AB\n");
    text_lines(w, 4, false);
    w.put(".AE\n.EQ\ndelim $$\n.EN\n");
    // The C++ literal leaves \\$1 in the document; troff reads that as \$1 while storing the body,
    // so the argument is filled in at each call and not at the definition.
    w.put(".de Qx\n\\fB\\\\$1\\fR and \\fI\\\\$2\\fP\n..\n");
    w.put(".de Np\n.PP\n..\n.ds LH Linear Translation\n.ds CF %\n");
}

// Puts an equation between two stretches of text on the same input line. Both stretches are
// written without dollars, so the two $ here stay a pair.
void ms_inline_line(Writer& w) {
    const unsigned n = 5 + w.next(5);
    for (unsigned i = 0; i < n; ++i) {
        text_word(w, false);
        w.put(" ");
    }
    w.put("$").put(w.atom()).put(" sup 2$ ");
    text_line(w, false);
}

void ms_table(Writer& w) {
    w.put(".TS\ntab(:);\nl c r.\nName:Value:Unit\n_\n");
    const unsigned rows = 3 + w.next(6);
    // Rows of a word, a number from 0 to 999 and a bold unit, matching the three columns of "l c
    // r".
    for (unsigned r = 0; r < rows; ++r) w.put(w.word()).put(":").num(w.next(1000)).put(":\\fBm\\fR\n");
    w.put(".TE\n");
}

void ms_lists(Writer& w) {
    for (unsigned i = 1; i <= 3; ++i) {
        w.put(".IP ").num(i).put(".\n");
        text_lines(w, 1 + w.next(2), false);
    }
    w.put(".RS\n.IP \"(a)\"\n");
    text_line(w, false);
    w.put(".RE\n.LP\n");
}

// One section of the paper; the kinds of block follow each other in a
// fixed rotation so that every size holds all of them.
void ms_section(Writer& w, unsigned n) {
    // The heading level runs 1, 2, 3, 1 and so on. Together with the block kinds (n % 6) and the
    // notes (n % 4) the layout repeats every 12 sections.
    w.put(".NH ").num(1 + n % 3).put("\n").put(w.word()).put(" ").put(w.word()).put("\n.PP\n");
    text_lines(w, 2 + w.next(3), false);
    ms_inline_line(w);
    switch (n % 6) {
    case 0: ms_lists(w); break;
    case 1: w.put(".EQ (").num(n).put(")\n"); equation_line(w); equation_line(w); w.put(".EN\n"); break;
    case 2: ms_table(w); break;
    case 3: w.put(".QP\n"); text_lines(w, 2, false); w.put(".Np\n"); break;
    // .Np here and .Qx in the next case are defined by ms_front, which therefore has to run before
    // any section.
    case 4: w.put(".Qx ").put(w.word()).put(" \"two words\"\n.FS\n"); text_line(w, false); w.put(".FE\n"); break;
    default: w.put(".KS\n.B \"Bold words\" here\n.I ").put(w.word()).put("\n.sp 0.5v\n.KE\n.ce 2\n"); break;
    }
    text_lines(w, 1 + w.next(3), false);
    // Holds for n = 3, 7, 11 and so on, which puts the notes after block kinds 3, 1 and 5 in turn.
    if (n % 4 == 3) w.put(".SH\nNotes\n.DS\nline one\nline two\n.DE\n.br\n");
}

std::string ms_paper(size_t size) {
    Writer w(size, 2);
    ms_front(w);
    // The front matter is already written when the size is first tested, so even a tiny size gives
    // a title and an abstract.
    for (unsigned n = 0; w.room(); ++n) ms_section(w, n);
    return w.text;
}

void man_options(Writer& w, std::string_view name) {
    w.put(".SH OPTIONS\n");
    const unsigned count = 4 + w.next(6);
    for (unsigned i = 0; i < count; ++i) {
        // The terminating zero lets the single letter pass to put() as a C string.
        const char letter[2] = {char('a' + w.next(26)), '\0'};
        if (w.next(2) == 0) w.put(".TP\n.B \\-").put(letter).put("\n");
        else w.put(".TP\n.BR \\-").put(letter).put(" \", \" \\-\\-").put(w.word()).put("\n");
        text_lines(w, 1 + w.next(3));
    }
    w.put(".PP\nThe\n.B ").put(name).put("\nprogram reads\n.IR file (5).\n");
}

void man_page(Writer& w, unsigned n) {
    // The words hold no digits, so the page number makes each name different, for instance "file0"
    // and "file1".
    const std::string name = std::string(w.word()) + std::to_string(n);
    w.put(".TH ").put(name).put(" 1 \"January 2026\" \"").put(name).put(" 1.0\" \"User Commands\"\n");
    w.put(".SH NAME\n").put(name).put(" \\- ").put(w.word()).put(" the ").put(w.word()).put("\n");
    w.put(".SH SYNOPSIS\n.B ").put(name).put("\n[\\fB\\-v\\fR] [\\fB\\-o\\fR \\fIfile\\fR] \\fIfile\\fR ...\n");
    w.put(".SH DESCRIPTION\n.B ").put(name).put("\n");
    text_lines(w, 3 + w.next(6));
    w.put(".PP\n");
    text_lines(w, 2 + w.next(4));
    man_options(w, name);
    w.put(".SH EXAMPLES\n.RS\n.nf\n").put(name).put(" \\-v input.txt\n.fi\n.RE\n.EX\n");
    w.put(name).put(" \\-o out < in\n.EE\n.IP \\(bu 2\n");
    text_line(w);
    w.put(".SH \"SEE ALSO\"\n.BR cat (1),\n.BR wc (1)\n");
}

std::string man_pages(size_t size) {
    Writer w(size, 3);
    for (unsigned n = 0; w.room(); ++n) man_page(w, n);
    return w.text;
}

// Returns what the command prints. A command that cannot be started and one that prints nothing
// both give an empty text, which usable_page turns down.
std::string read_command(const std::string& command) {
    std::string text;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    char chunk[65536];
    size_t n;
    while ((n = fread(chunk, 1, sizeof chunk, pipe)) > 0) text.append(chunk, n);
    // Waits for the command to end and releases the stream.
    pclose(pipe);
    return text;
}

// A page that quorvex can take in a run with many others: no macro
// definitions (a run holds at most 200) and not a mere link to another page.
bool usable_page(const std::string& page) {
    // ".so " is tested twice because a request on the first line has no line feed in front of it.
    return page.size() > 200 && page.find("\n.de ") == std::string::npos &&
           page.compare(0, 4, ".so ") != 0 && page.find("\n.so ") == std::string::npos;
}

// Real manual pages of this machine, in name order, up to the size asked
// for; empty when the machine has none.
std::string real_man_pages(size_t size) {
    namespace fs = std::filesystem;
    const fs::path dir = "/usr/share/man/man1";
    std::error_code ec;
    // With an error code, a missing directory leads to the empty result instead of an exception.
    if (!fs::is_directory(dir, ec)) return {};
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (e.path().extension() == ".gz") files.push_back(e.path());
    // A directory is listed in no particular order; sorting makes the choice of pages repeatable
    // on one machine.
    std::sort(files.begin(), files.end());
    std::string text;
    for (const fs::path& f : files) {
        const std::string page = read_command("gzip -dc '" + f.string() + "' 2>/dev/null");
        // A page that would pass the size is skipped, not cut, and the search goes on, since a
        // smaller page may still fit. The result is thus never longer than size.
        if (!usable_page(page) || text.size() + page.size() > size) continue;
        text += page;
        // Each further page costs a gzip process, so the search ends once less than 2048 bytes are
        // free: for 102400, when the text is longer than 100352.
        if (text.size() + 2048 > size) break;
    }
    return text;
}

// Inputs that would cost more than linear time if a step rescanned or
// rebuilt what it has already read or written.

std::string long_paragraph(size_t size) {
    Writer w(size, 4);
    w.put(".PP\n");
    while (w.room()) text_line(w);
    return w.text;
}

// The line feed comes only at the very end, so the whole document is a single input line.
std::string long_line(size_t size) {
    Writer w(size, 5);
    while (w.room()) {
        text_word(w, true);
        w.put(" ");
    }
    w.put("\n");
    return w.text;
}

// The title runs on until .PP, so all the text lines have to be gathered first. The 8 in room() is
// the length of the closing ".PP\nend\n".
std::string gathered_title(size_t size) {
    Writer w(size, 6);
    w.put(".TL\n");
    while (w.room(8)) text_line(w);
    w.put(".PP\nend\n");
    return w.text;
}

std::string gathered_reference(size_t size) {
    Writer w(size, 7);
    w.put(".Re\n");
    while (w.room(8)) text_line(w);
    w.put("\n.PP\nend\n");
    return w.text;
}

// One definition fills nearly the whole document and is called once at the end. No text line
// starts with a period, so nothing closes the body before the "..".
std::string long_macro_body(size_t size) {
    Writer w(size, 8);
    w.put(".de Xy\n");
    while (w.room(8)) text_line(w);
    w.put("..\n.Xy\n");
    return w.text;
}

std::string many_equations(size_t size) {
    Writer w(size, 9);
    w.put(".EQ\n");
    while (w.room(5)) equation_line(w);
    w.put(".EN\n");
    return w.text;
}

// Builds one expression, such as "x0 over x1 over y2 over x3". Line feeds after every eighth link
// are mere blanks to eqn and do not break the chain. Nothing is drawn at random, so the seed has
// no effect on the text.
std::string chain(size_t size, uint64_t seed, std::string_view keyword) {
    Writer w(size, seed);
    w.put(".EQ\nx0");
    for (unsigned n = 1; w.room(5); ++n) {
        w.put(" ").put(keyword).put(" ").put(n % 2 != 0 ? "x" : "y").num(n % 10);
        if (n % 8 == 0) w.put("\n");
    }
    w.put("\n.EN\n");
    return w.text;
}

// eqn groups over to the left and sup to the right, so the two chains nest in opposite directions.
std::string over_chain(size_t size) { return chain(size, 10, "over"); }
std::string sup_chain(size_t size) { return chain(size, 11, "sup"); }

// A script with a braced operand and then over, again and again: the
// numerator runs back over the script each time.
std::string script_over_chain(size_t size) {
    Writer w(size, 12);
    w.put(".EQ\nx");
    for (unsigned n = 1; w.room(5); ++n) {
        // Gives "x sup {a1} over y sup {a2} over y": each y is a denominator and also the base of
        // the next script.
        w.put(" sup {a").num(n % 10).put("} over y");
        if (n % 4 == 0) w.put("\n");
    }
    w.put("\n.EN\n");
    return w.text;
}

// Groups nested 100 deep, with an accent after each closing brace.
std::string deep_nesting(size_t size) {
    Writer w(size, 13);
    w.put(".EQ\n");
    // Reserves space for a whole group, so braces are never left open at the end. A size of 1204
    // or less gives an empty display.
    while (w.room(1200)) {
        for (unsigned d = 0; d < 100; ++d) w.put("{ ").put(w.atom()).put(" ");
        // Closes as many braces as were opened; 34 of the 100 are followed by an accent.
        for (unsigned d = 0; d < 100; ++d) w.put(d % 3 == 0 ? "} bar " : "} ");
        w.put("\n");
    }
    w.put(".EN\n");
    return w.text;
}

// Arguments inside arguments: font words in equations, macro arguments
// and request arguments that hold escapes.
std::string nested_arguments(size_t size) {
    Writer w(size, 14);
    w.put(".de Qx\n\\fB\\\\$1\\fR (\\\\$2)\n..\n");
    // One round takes 290 bytes, so the reserve of 400 keeps the text below the target.
    while (w.room(400)) {
        w.put(".EQ\n");
        for (unsigned d = 0; d < 30; ++d) w.put(d % 2 == 0 ? "bold {" : "roman {");
        w.put("x");
        for (unsigned d = 0; d < 30; ++d) w.put("}");
        w.put("\n.EN\n.Qx \"\\fIa b\\fP c\" {\\fBd\\fR}\n.B \"\\fIone two\\fP\" \"three\"\n");
    }
    return w.text;
}

// 200 macros (150 TeX macros, 50 replaced names), then invocations
// cycling through all of them.
std::string many_macros(size_t size) {
    Writer w(size, 15);
    std::vector<std::string> names;
    for (unsigned i = 0; i < 200; ++i) {
        std::string name = "X";
        // The two letters count in base 26, which keeps the names distinct: i = 0 gives Xaa, i =
        // 27 gives Xbb1 and i = 199 gives Xhr1.
        name += char('a' + i / 26);
        name += char('a' + i % 26);
        // A TeX control word consists of letters, so a name with a digit cannot serve as one
        // unchanged.
        if (i % 4 == 3) name += "1";
        names.push_back(name);
        w.put(".de ").put(name).put("\n").put(w.word()).put(" \\fB\\\\$1\\fR\n..\n");
    }
    for (unsigned n = 0; w.room(); ++n) {
        w.put(".").put(names[n % 200]).put(" ").put(w.word()).put("\n");
        if (n % 16 == 15) text_line(w);
    }
    return w.text;
}

std::string big_table(size_t size) {
    Writer w(size, 16);
    w.put(".TS\ntab(:);\nl c r.\n");
    for (unsigned n = 0; w.room(5); ++n) w.put(w.word()).put(":").num(n % 1000).put(":\\fB").put(w.word()).put("\\fR\n");
    w.put(".TE\n");
    return w.text;
}

// 150 defines, then equations that use them: every token of the display
// is looked up among the defined names.
std::string eqn_defines(size_t size) {
    Writer w(size, 17);
    w.put(".EQ\n");
    for (unsigned i = 0; i < 150; ++i) {
        // Names are built as in many_macros, here with a digit on every fifth: i = 1 gives dab,
        // standing for "x sup 1", and i = 149 gives dft1.
        w.put("define d").put(std::string(1, char('a' + i / 26))).put(std::string(1, char('a' + i % 26)));
        w.put(i % 5 == 4 ? "1" : "").put(" 'x sup ").num(i).put("'\n");
    }
    // The definitions end with their own display, so the next one works only if they are
    // remembered from display to display.
    w.put(".EN\n.EQ\n");
    for (unsigned n = 0; w.room(5); ++n) {
        w.put("dab + ").put(w.atom()).put(" over dcd1 + dzz ");
        equation_line(w);
    }
    w.put(".EN\n");
    return w.text;
}

// One long display with 150 defines spread through it: each define places
// its definition in front of the display, behind all that came before.
std::string defines_in_display(size_t size) {
    Writer w(size, 18);
    w.put(".EQ\n");
    // 150 steps of a 160th leave the last sixteenth of the text without defines. For 102400 bytes
    // the step is 640 and the last define is due at 96000.
    const size_t step = size / 160;
    unsigned defines = 0;
    // The header has no increment: `next` moves on only when a define has been written, while the
    // equations continue every round.
    for (size_t next = step; w.room(5);) {
        equation_line(w);
        if (defines == 150 || w.text.size() < next) continue;
        w.put("define d").put(std::string(1, char('a' + defines / 26))).put(std::string(1, char('a' + defines % 26)));
        // The counter goes up here, after the statement above has built both letters of the name
        // from it.
        w.put(" 'x sub ").num(defines++).put("'\n");
        next += step;
    }
    w.put(".EN\n");
    return w.text;
}

}  // namespace

// The generators have internal linkage, so other sources reach them through this table. The
// declaration in inputs.h gives the const array external linkage, which it would not have by
// default.
const InputKind input_kinds[] = {
    {"plain_text", false, plain_text},
    {"ms_paper", false, ms_paper},
    {"man_pages", true, man_pages},
    {"real_man_pages", true, real_man_pages},
    {"long_paragraph", false, long_paragraph},
    {"long_line", false, long_line},
    {"gathered_title", false, gathered_title},
    {"gathered_reference", false, gathered_reference},
    {"long_macro_body", false, long_macro_body},
    {"many_equations", false, many_equations},
    {"over_chain", false, over_chain},
    {"sup_chain", false, sup_chain},
    {"script_over_chain", false, script_over_chain},
    {"deep_nesting", false, deep_nesting},
    {"nested_arguments", false, nested_arguments},
    {"many_macros", false, many_macros},
    {"big_table", false, big_table},
    {"eqn_defines", false, eqn_defines},
    {"defines_in_display", false, defines_in_display},
};
// Computed here because inputs.h declares the array without a bound, so sizeof does not work on it
// elsewhere.
const size_t input_kind_count = sizeof input_kinds / sizeof input_kinds[0];

// Matches the full name exactly, case included. The result points into the static table, so it
// stays valid and is not to be freed; nullptr means no such input.
const InputKind* find_input_kind(const std::string& name) {
    for (size_t i = 0; i < input_kind_count; ++i)
        if (name == input_kinds[i].name) return &input_kinds[i];
    return nullptr;
}

}  // namespace quorvex::bench
