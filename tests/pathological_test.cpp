// Pathological inputs: documents built to make a careless algorithm slow
// (quadratic scans, repeated re-reading, deep nesting), each made at 100 KB
// and at the 1 MB the program takes. Every case must end within a generous
// time and with a sane status: 0 and a whole document, or, where the case
// allows it, the fatal status 255 of a full table or a runaway translation.
//
// Each run is made in a child process, so that a run that takes too long is
// killed at its bound instead of holding up the suite, and a crash is
// reported as the case's failure.
//
// The bound at 1 MB is QUORVEX_PATHOLOGICAL_SECONDS (default 4, times 5 in a
// sanitizer build); the 100 KB run gets a quarter of it. The cases of
// `known_faults` are skipped until their fault is mended; with
// QUORVEX_PATHOLOGICAL_ALL=1 they run too.
#include "driver/driver.h"
#include "engine/converter.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace quorvex {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr double sanitizer_scale = 5;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double sanitizer_scale = 5;
#else
constexpr double sanitizer_scale = 1;
#endif
#else
constexpr double sanitizer_scale = 1;
#endif

constexpr size_t small_size = 100 * 1024;
constexpr size_t large_size = DOCUMENT_MAX - 2;  // the largest document the program takes

// ---- Generators -------------------------------------------------------------
// Each returns a document of at most n bytes.

// head, then `pattern` as often as fits before `tail`.
std::string fill(std::string_view head, std::string_view pattern, std::string_view tail, size_t n) {
    std::string s(head);
    const size_t room = n - std::min(n, head.size() + tail.size());
    s.reserve(n);
    for (size_t k = room / pattern.size(); k > 0; --k) s += pattern;
    s += tail;
    return s;
}

// Two repeated parts, each taking half of the room: a definition and its uses.
std::string halves(std::string_view head, std::string_view first, std::string_view mid, std::string_view second,
                   size_t n) {
    std::string s = fill(head, first, mid, n / 2);
    return s + fill("", second, "", n - s.size());
}

// Nested pattern: `open` as often as fits with as many `close`, `core` between.
std::string nested(std::string_view head, std::string_view open, std::string_view core, std::string_view close,
                   size_t n) {
    const size_t k = (n - std::min(n, head.size() + core.size())) / (open.size() + close.size());
    std::string s(head);
    s.reserve(n);
    for (size_t i = 0; i < k; ++i) s += open;
    s += core;
    for (size_t i = 0; i < k; ++i) s += close;
    return s;
}

// `count` macros (at most the table's room) with long bodies, then calls of each in turn.
std::string many_macros(size_t n, int count) {
    std::string defs, calls;
    const size_t body = n / 2 / size_t(count);
    for (int i = 0; i < count; ++i) {
        const std::string name = format("M%c%c", 'a' + i / 26 % 26, 'a' + i % 26);
        defs += ".de " + name + "\n" + fill("", "word \\fBbold\\fP ", "\n..\n", body);
    }
    for (int i = 0; calls.size() + defs.size() + 8 < n; i = (i + 1) % count)
        calls += format(".M%c%c x\n", 'a' + i / 26 % 26, 'a' + i % 26);
    return defs + calls;
}

std::string many_defines(size_t n) {
    std::string s = ".EQ\n";
    for (int i = 0; i < MAXDEF - 1; ++i) s += format("define d%d 'x sub %d'\n", i, i);
    for (int i = 0; s.size() + 20 < n; i = (i + 1) % (MAXDEF - 1)) s += format("d%d ", i);
    return s + "\n.EN\n";
}

// Three .de on one line once the macro table has one entry left.
std::string nested_de_at_table_limit(size_t n) {
    std::string s;
    for (int i = 0; i < MAXDEF - 1; ++i) s += format(".de M%c%c\nx\n..\n", 'a' + i / 26, 'a' + i % 26);
    s += ".de A .de B .de C\nx\n..\n";
    return fill(s, "text\n", "", n);
}

// Citations each of keys of its own.
std::string many_citations(size_t n) {
    std::string s;
    for (size_t i = 0; s.size() + 30 < n; ++i) s += format(".[\nkey%zu\n.]\n", i);
    return s;
}

// pic macros each using the one before twice, then the text filled with
// uses of the last: labels without end but for the bounds.
std::string picture_macros_doubling(size_t n) {
    std::string s = ".PS\ndefine m0 { \"x\" }\n";
    for (int i = 1; i < 40; ++i) s += format("define m%d { m%d m%d }\n", i, i - 1, i - 1);
    return fill(s, "m39\n", ".PE\n", n);
}

// ---- Checks of the output -----------------------------------------------------

using Check = std::function<std::string(const std::string& out)>;

// TeX takes nine parameters at most.
std::string at_most_nine_parameters(const std::string& out) {
    return out.find("#10") == std::string::npos ? "" : "a \\def with more than nine parameters";
}

// The output without its TeX comments (each "%" that no backslash escapes, to its line end).
std::string without_comments(std::string_view out) {
    std::string live;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\\' && i + 1 < out.size()) {
            live.append(out.substr(i++, 2));
        } else if (out[i] == '%') {
            while (i + 1 < out.size() && out[i + 1] != '\n') ++i;
        } else {
            live += out[i];
        }
    }
    return live;
}

// A troff comment, however long its line, writes nothing live.
std::string comment_stays_comment(const std::string& out) {
    const std::string live = without_comments(out);
    for (const char* mark : {"\\bf", "\\$", "$", "z"})
        if (live.find(mark, live.find("\\begin{document}")) != std::string::npos)
            return std::string("comment text written live: ") + mark;
    return "";
}

// ---- The table ------------------------------------------------------------------

struct Case {
    const char* name;
    std::function<std::string(size_t)> make;
    bool manual = false;
    bool may_end_fatal = false;  // a full table or a runaway translation ends the run with 255
    Check check = nullptr;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Cases that fail today, each for a fault not yet mended: its mend enables it.
constexpr std::array<std::string_view, 0> known_faults{};

const Case cases[] = {
    // Macros and their arguments.
    // A body of many references to an argument the calls do not give: each
    // call writes nothing of them, however many there are.
    {"MacroArgumentsUnnamedMacro", [](size_t n) { return halves(".de X1\n", "\\\\$9", "\n..\n", ".X1 a b c\n", n); }},
    {"MacroArgumentsTexMacro", [](size_t n) { return halves(".de XX\n", "\\\\$9", "\n..\n", ".XX a b c\n", n); },
     false, false, at_most_nine_parameters},
    {"MacroCallsShortBody", [](size_t n) { return fill(".de XX\n\\\\$1 and \\\\$2\n..\n", ".XX a b\n", "", n); }},
    {"MacroCallManyArguments", [](size_t n) { return fill(".de XX\n\\\\$1 \\\\$2\n..\n.XX", " a", "\n", n); }},
    // An argument that holds \$2 twice, interpolated as the second argument:
    // every reading of it doubles.
    {"MacroArgumentDoublesItself",
     [](size_t n) { return fill(".de XX\n.ds LH \\\\$2\\\\$2\n..\n", ".XX a \\\\$2\\\\$2\n", "", n); }},
    {"RequestManyArguments", [](size_t n) { return fill(".BR", " a b", "\n", n); }, true},
    // mdoc: callable macros nested on one line, many macros on one line,
    // blocks left open, a long quoted word, tags built over lines.
    {"MdocNestedEnclosures", [](size_t n) { return fill(".Dd x\n.Op", " Op", "\n", n); }, true},
    {"MdocManyMacrosOnALine", [](size_t n) { return fill(".Dd x\n.Fl a", " Ns Ar b", "\n", n); }, true},
    {"MdocManyOpenLists", [](size_t n) { return fill(".Dd x\n", ".Bl -tag\n.It x\n", "", n); }, true},
    {"MdocLongQuotedWord", [](size_t n) { return fill(".Dd x\n.Ar \"", "word ", "\"\n", n); }, true},
    {"MdocManyXoTags", [](size_t n) { return fill(".Dd x\n.Bl -tag\n", ".It Xo\n.Fl a\n", "", n); }, true},
    {"MdocManyColumnRows", [](size_t n) { return fill(".Dd x\n.Bl -column a b\n", ".It a Ta b Ta c\n", "", n); }, true},
    {"ManyShortMacroCallsManual", [](size_t n) { return fill(".de XX\n.B \\\\$1\n..\n", ".XX word\n", "", n); }, true},
    {"ManyMacrosAtTableLimit", [](size_t n) { return many_macros(n, MAXDEF - 1); }},
    {"MacroTableFull", [](size_t n) { return fill("", ".de AB\nx\n..\n", "", n); }, false, true},
    {"NestedDeAtTableLimit", nested_de_at_table_limit, false, true},
    // Each .de on a body line defines its macro: the table fills.
    {"DeNesting", [](size_t n) { return nested("", ".de A\n", "x\n", "..\n", n); }, false, true},
    {"LongMacroBody", [](size_t n) { return fill(".de XX\n", "line \\\\$1 of the body\n", "..\n.XX a\n.XX b\n", n); }},
    {"ManyStrings", [](size_t n) { return fill("", ".ds xy some value\n\\*(xy\n", "", n); }},

    // Tables.
    // A row short of separators: its last cell must not read past the table's end.
    {"TableRowsShortOfSeparators", [](size_t n) { return fill(".TS\nl l l.\n", "a\n", ".TE\n", n); }},
    {"SmallTablesShortRows", [](size_t n) { return fill("", ".TS\nl l.\na\n.TE\n", "", n); }},
    {"SmallTablesRowOneCellShort", [](size_t n) { return fill("", ".TS\nl l l.\na\tb\n.TE\n", "", n); }},
    {"ManySmallTables", [](size_t n) { return fill("", ".TS\nl l.\na\tb\n.TE\n", "", n); }},
    {"OneLongTable", [](size_t n) { return fill(".TS\nl l c.\n", "a\tb\tc\n", ".TE\n", n); }},
    {"TableManyColumns",
     [](size_t n) { return ".TS\n" + fill("", "l ", ".\n", n / 2 - 4) + fill("", "a\t", "\n.TE\n", n / 2); }},
    {"TablesWithoutFormat", [](size_t n) { return fill("", ".TS\na\tb\n.TE\n", "", n); }},
    {"TableNeverEnded", [](size_t n) { return fill(".TS\nl l.\n", "a\tb\n", "", n); }},
    {"TableRuleLines", [](size_t n) { return fill(".TS\nallbox;\nl l.\n", "_\n", "a\tb\n.TE\n", n); }},
    {"TableSpanDown", [](size_t n) { return fill(".TS\nallbox;\nl l.\nx\ty\n", "\\^\t\\^\n", ".TE\n", n); }},
    {"TableNumbersSpanDown", [](size_t n) { return fill(".TS\nn n.\nx\t1.5\n", "2.25\t\\^\n", ".TE\n", n); }},
    {"TableSpanRight", [](size_t n) { return fill(".TS\nl", " s", ".\na\n.TE\n", n); }},
    {"TableTextBlocks", [](size_t n) { return fill(".TS\nl l.\n", "T{\nt\nT}\tT{\nu\nT}\n", ".TE\n", n); }},
    {"TableFormatRows", [](size_t n) { return fill(".TS\n", "l l\n", "l l.\na\tb\n.TE\n", n); }},
    {"TableNewFormats", [](size_t n) { return fill(".TS\nl l.\n", "a\tb\n.T&\nc c.\n", ".TE\n", n); }},

    // Equations: chains.
    {"EqnOverChain", [](size_t n) { return fill(".EQ\n", "a over ", "b\n.EN\n", n); }},
    {"EqnSubChain", [](size_t n) { return fill(".EQ\nx", " sub i", "\n.EN\n", n); }},
    {"EqnSupChain", [](size_t n) { return fill(".EQ\nx", " sup i", "\n.EN\n", n); }},
    {"EqnAccentChain", [](size_t n) { return fill(".EQ\nx", " bar", "\n.EN\n", n); }},
    {"EqnGroupOverChain", [](size_t n) { return fill(".EQ\n", "{a} over ", "b\n.EN\n", n); }},
    {"EqnNestedBraces", [](size_t n) { return nested(".EQ\n", "{ ", "x", " }", n - 5) + "\n.EN\n"; }},
    {"EqnNestedLeftRight", [](size_t n) { return nested(".EQ\n", "left ( ", "x", " right )", n - 5) + "\n.EN\n"; }},
    {"EqnNestedSqrt", [](size_t n) { return nested(".EQ\n", "sqrt { ", "x", " }", n - 5) + "\n.EN\n"; }},
    // Operands read ahead: each is translated in a call of its own, so items
    // nested in items must not make each level read the rest again.
    {"EqnNestedScriptGroups", [](size_t n) { return nested(".EQ\n", "x sup { ", "x", " }", n - 5) + "\n.EN\n"; }},
    {"EqnNestedScriptBrackets",
     [](size_t n) { return nested(".EQ\n", "x sup left ( ", "x", " right )", n - 5) + "\n.EN\n"; }},
    {"EqnNestedOverGroups", [](size_t n) { return nested(".EQ\n", "a over { ", "x", " }", n - 5) + "\n.EN\n"; }},
    {"EqnMoveChain", [](size_t n) { return fill(".EQ\n", "up 1 ", "x\n.EN\n", n); }},
    {"EqnMixedScriptChain", [](size_t n) { return fill(".EQ\nx", " sub i sup j", "\n.EN\n", n); }},
    {"EqnCloseBraceAccentChain", [](size_t n) { return fill(".EQ\n{x", "} bar", "\n.EN\n", n); }},
    {"ManyEquations", [](size_t n) { return fill("", ".EQ\nx sup 2 over y\n.EN\n", "", n); }},
    {"ManyInlineEquations",
     [](size_t n) { return fill(".EQ\ndelim $$\n.EN\n", "$x sub i$ and ", "\n", n); }},
    {"EqnManyDefines", many_defines},
    {"EqnDefineTableFull", [](size_t n) { return fill(".EQ\n", "define xy 'z'\n", ".EN\n", n); }, false, true},
    {"EqnLongQuotedText", [](size_t n) { return fill(".EQ\n\"", "text ", "\"\n.EN\n", n); }},

    // Nesting in running text.
    {"FontChanges", [](size_t n) { return fill("", "\\fBa\\fIb", "\n", n); }},
    {"FontChangesPrevious", [](size_t n) { return fill("", "\\fBa\\fPb\\fIc\\fR ", "\n", n); }},
    {"NestedBraces", [](size_t n) { return nested("", "{", "x", "}", n); }},
    {"RelativeIndents", [](size_t n) { return nested("", ".RS\n", "text\n", ".RE\n", n); }, true},
    {"RelativeIndentsNeverClosed", [](size_t n) { return fill("", ".RS\n.IP x\ntext\n", "", n); }, true},
    {"ManyListItems", [](size_t n) { return fill("", ".IP \\(bu\nitem\n.TP\ntag\ntext\n", "", n); }, true},

    // Long lines and many lines.
    {"LongLineOfWords", [](size_t n) { return fill("", "word ", "\n", n); }},
    {"LongToken", [](size_t n) { return fill("", "a", "\n", n); }},
    {"CommentLineLong", [](size_t n) { return fill(".\\\" ", "x \\fBy\\fP $z ", "\n", n); }, false, false,
     comment_stays_comment},
    {"ManyCommentLines", [](size_t n) { return fill("", ".\\\" a comment \\fB $x\n", "", n); }, false, false,
     comment_stays_comment},
    {"CommentEscapeLong", [](size_t n) { return fill("text \\\" ", "x \\fBy\\fP $z ", "\n", n); }, false, false,
     comment_stays_comment},
    {"ManyEmptyLines", [](size_t n) { return fill("", "\n", "", n); }},
    {"TitleManyLines", [](size_t n) { return fill(".TL\n", "title line\n", ".AU\nname\n.PP\ntext\n", n); }},
    {"CenteredLines", [](size_t n) { return fill(".ce 100000\n", "a line\n", "", n); }},
    {"ManySpacingRequests", [](size_t n) { return fill("", ".sp 2\n.in +1i\n.ti -1i\nx\n", "", n); }},
    {"ManyEscapes", [](size_t n) { return fill("", "\\(em\\s+2x\\s0\\h'1i'\\e\\& ", "\n", n); }},
    // Escapes that look ahead on the line for their counterpart, and
    // delimited arguments nested in one another.
    {"HalfLineMotionsUnpaired", [](size_t n) { return fill("", "\\u", "\n", n); }},
    {"HalfLineMotionsSpaced", [](size_t n) { return fill("", "\\ux ", "\n", n); }},
    {"HalfLineMotionsPaired", [](size_t n) { return fill("", "\\u2\\d", "\n", n); }},
    {"NestedDelimitedArguments", [](size_t n) { return fill("", "\\h'\\w'", "\n", n); }},
    {"OverstrikesNested", [](size_t n) { return nested("", "\\o'\\Z'", "x", "''", n); }},
    {"ManyGlyphNames", [](size_t n) { return fill("", "\\[bu]\\(*a\\[u00E9]\\[e aa]\\(xx", "\n", n); }},
    // The escape and control characters changed again and again: each change
    // rewrites the rest of the input, within the document's budget.
    {"EscapeCharacterToggles", [](size_t n) { return fill("", ".ec !\n!fBx!fR \\ y\n.ec\n\\fBz\\fR\n", "", n); }},
    {"ControlCharacterToggles", [](size_t n) { return fill("", ".cc |\n|sp\n.x\n|cc\n", "", n); }},
    {"EscapesOffAndOn", [](size_t n) { return fill("", ".eo\n\\fB\\\\\n.ec\n", "", n); }},
    {"EscapeChangesInMacroCalls",
     [](size_t n) { return fill(".de XX\n.ec !\n!fBx!fR\n.ec\n..\n", ".XX\n", "", n); }},
    {"TranslationsChanging", [](size_t n) { return fill("", ".tr ab~\nabc~\n.tr aa\n", "", n); }},
    {"TranslatedTextLong", [](size_t n) { return fill(".tr ~ aA\\(*aB\n", "a~b\\(*a ", "\n", n); }},

    // Diversions: each is read once for its end, however they nest or
    // never end, and a call writes its text within the document's budget.
    {"DiversionsNeverEnded", [](size_t n) { return fill("", ".di X\nsome text\n", "", n); }},
    {"DiversionsNested", [](size_t n) { return nested("", ".di A\n", "core\n", ".di\n", n - 3) + ".A\n"; }},
    {"DiversionCalledOften", [](size_t n) { return fill(".di X\nA line of diverted text.\n.di\n", ".X\n", "", n); }},
    {"DiversionCallingItself", [](size_t n) { return fill(".di A\nx\n.di\n", ".da A\n.A\n.A\n.di\n", ".A\n", n); }},
    {"DiversionUnendedInMacro", [](size_t n) { return fill(".de M\n.di X\nt \\$1\n..\n", ".M a\n", "", n); }},

    // ms: citations, contents entries and pictures.
    {"ManyCitationsOfOtherKeys", many_citations},
    {"ManyCitationsByFields", [](size_t n) { return fill("", ".[\n%A An Author\n%T A Title\n.]\n", "", n); }},
    {"CitationNeverClosed", [](size_t n) { return fill(".[\n", "key words\n", "", n); }},
    {"ManyContentsEntries", [](size_t n) { return fill("", ".XS\nAn entry\n.XA 3 2\nAnother\n.XE\n", ".TC\n", n); }},
    {"ManyPictures", [](size_t n) { return fill("", ".PS 1i 1i\nbox \"label\"\n.PE\n", "", n); }},
    {"OnePictureManyLabels", [](size_t n) { return fill(".PS\n", "box \"a label\" ; line from 1,2 to 3,4\n", ".PE\n", n); }},
    {"PictureMacrosDoubling", picture_macros_doubling},
    {"PictureNeverEnded", [](size_t n) { return fill(".PS\n", "box \"x\" # \"y\"\n", "", n); }},
    {"DrawnPictureNestedMotions", [](size_t n) { return nested(".PS 1i 1i\n", "\\h'", "x", "'", n - 6) + "\n.PE\n"; }},
};

// ---- Running one case --------------------------------------------------------------

// 4 s: the slowest linear case takes about 1 s at 1 MB on a quiet machine
// and must pass on a loaded one; a quadratic cost at 1 MB takes minutes.
double bound_seconds(size_t size) {
    double b = 4;
    if (const char* e = std::getenv("QUORVEX_PATHOLOGICAL_SECONDS"); e != nullptr && std::atof(e) > 0)
        b = std::atof(e);
    b *= sanitizer_scale;
    return size >= large_size ? b : b / 4;
}

bool known_fault(std::string_view name) {
    const char* all = std::getenv("QUORVEX_PATHOLOGICAL_ALL");
    if (all != nullptr && std::strcmp(all, "1") == 0) return false;
    return std::find(std::begin(known_faults), std::end(known_faults), name) != std::end(known_faults);
}

// The verdict of a run: empty when it ended well.
std::string verdict(const Case& c, const Result& r) {
    if (r.status == 255 && c.may_end_fatal) return "";
    if (r.status != 0) return "status " + std::to_string(r.status) + ": " + r.err.substr(0, 300);
    if (r.out.size() < 15 || r.out.compare(r.out.size() - 15, 15, "\\end{document}\n") != 0)
        return "the document is not whole";
    return c.check ? c.check(r.out) : "";
}

// Runs the case on `input` in a child process; fails the test on a crash,
// a bad verdict or a run longer than `bound`.
void run_bounded(const Case& c, const std::string& input, double bound) {
    int fds[2];
    ASSERT_EQ(0, ::pipe(fds));
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    ASSERT_NE(-1, pid);
    if (pid == 0) {
        ::close(fds[0]);
        const Result r = run(c.manual ? std::vector<std::string>{"-m"} : std::vector<std::string>{}, input);
        const std::string v = verdict(c, r);
        if (!v.empty()) (void)!::write(fds[1], v.data(), v.size());
        ::_exit(v.empty() ? 0 : 1);
    }
    ::close(fds[1]);
    int status = 0;
    double secs = 0;
    bool killed = false;
    for (;;) {
        const pid_t w = ::waitpid(pid, &status, WNOHANG);
        secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (w == pid) break;
        if (secs > bound && !killed) {
            ::kill(pid, SIGKILL);
            killed = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::string message;
    char buf[512];
    for (ssize_t k; (k = ::read(fds[0], buf, sizeof buf)) > 0;) message.append(buf, size_t(k));
    ::close(fds[0]);
    const std::string what = format("%s at %zu bytes", c.name, input.size());
    if (killed) {
        ADD_FAILURE() << what << ": still running after " << bound << " s, killed";
    } else if (WIFSIGNALED(status)) {
        ADD_FAILURE() << what << ": ended by signal " << WTERMSIG(status);
    } else if (WEXITSTATUS(status) != 0) {
        ADD_FAILURE() << what << ": " << (message.empty() ? "ended with status " + std::to_string(WEXITSTATUS(status)) : message);
    }
    ::testing::Test::RecordProperty(format("seconds_%zu", input.size()), format("%.3f", secs));
}

struct Pathological : ::testing::TestWithParam<Case> {};

TEST_P(Pathological, EndsInTime) {
    const Case& c = GetParam();
    if (known_fault(c.name)) GTEST_SKIP() << "known fault, not yet mended (QUORVEX_PATHOLOGICAL_ALL=1 runs it)";
    for (const size_t size : {small_size, large_size}) {
        const std::string input = c.make(size);
        ASSERT_LE(input.size(), size) << c.name;
        ASSERT_GT(input.size(), size * 9 / 10) << c.name;
        run_bounded(c, input, bound_seconds(size));
        if (HasFailure()) return;  // the larger run would only take longer
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, Pathological, ::testing::ValuesIn(cases),
                         [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

// Every known fault names a case of the table.
TEST(PathologicalTable, KnownFaultsAreCases) {
    for (const std::string_view name : known_faults)
        EXPECT_TRUE(std::any_of(std::begin(cases), std::end(cases), [&](const Case& c) { return c.name == name; }))
            << name;
}

}  // namespace
}  // namespace quorvex
