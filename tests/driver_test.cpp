// The command line, the document frame and the inputs of one run.
#include "driver/driver.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace quorvex {
namespace {

namespace fs = std::filesystem;

// The error tests compare against this text rather than a copy of it, so they check that the usage
// is printed, while Options.Usage alone pins its wording.
std::string usage() {
    return run({"-?"}).out;
}

// A folder for one test, with the process id in its name so that test processes running side by
// side do not remove each other's files. It is made before and removed after each test, so nothing
// passes from one to the next.
struct Files : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvex_driver_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Writes the text byte for byte, so that SizeLimit can count on the exact length. The stream
    // is a temporary that closes at the end of its statement, so the file is complete before its
    // path goes to the program.
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

// The class line is at index 11 and the package line at 13, so a line added to or taken from the
// header shifts every index here and in the Frame tests. With -m and no size the option list
// starts empty, yet -t still adds its comma, which gives "[,twoside]".
TEST(Options, ClassLine) {
    EXPECT_EQ("\\documentclass[11pt]{article}", run({}).lines()[11]);
    EXPECT_EQ("\\documentclass[]{article}", run({"-m"}).lines()[11]);
    EXPECT_EQ("\\usepackage{kelppage}", run({"-m"}).lines()[13]);
    EXPECT_EQ("\\usepackage{kelpdoc}", run({}).lines()[13]);
    EXPECT_EQ("\\documentclass[,twoside]{article}", run({"-m", "-t"}).lines()[11]);
    EXPECT_EQ("\\documentclass[,twoside]{article}", run({"-mt"}).lines()[11]);
    EXPECT_EQ("\\documentclass[12pt,twoside]{report}", run({"-t", "-12", "-s", "report"}).lines()[11]);
    EXPECT_EQ("\\documentclass[9pt]{article}", run({"-9"}).lines()[11]);
    EXPECT_EQ("\\documentclass[10pt]{article}", run({"-10"}).lines()[11]);
    EXPECT_EQ("\\documentclass[19pt]{article}", run({"-19"}).lines()[11]);
    EXPECT_EQ("\\documentclass[9pt]{article}", run({"-m9"}).lines()[11]);
}

// Letters and digits of one word are read in turn, and the message names the one where reading
// stopped. In -123 the 12 is taken as the size and 3 is the unknown option; in -1x the 1 makes no
// size and is itself reported. In -dov, o completes the debug option, so v is read as an option of
// its own.
TEST(Options, Errors) {
    struct { std::vector<std::string> args; std::string err; } cases[] = {
        {{"-1x"}, "quorvex: Unknown option 1\n"},
        {{"-5"}, "quorvex: Unknown option 5\n"},
        {{"-123"}, "quorvex: Unknown option 3\n"},
        {{"-0"}, "quorvex: Unknown option 0\n"},
        {{"-d"}, "quorvex: missing debug option\n"},
        {{"-dx"}, "quorvex: unknown debug option x\n"},
        {{"-dov"}, "quorvex: Unknown option v\n"},
        {{"-o"}, "quorvex: Missing output file name\n"},
    };
    for (const auto& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(1, r.status) << c.args[0];
        EXPECT_EQ(c.err, r.err) << c.args[0];
        // The usage goes to standard output even on an error; the error stream holds the one
        // message only.
        EXPECT_EQ(usage(), r.out) << c.args[0];
    }
}

// The -m in front changes nothing: the output equals that of -help, and both end with status 0.
// The revision text stands here and in WholeDocumentOfEmptyInput, so both tests change with it.
TEST(Options, Usage) {
    const Result r = run({"-m", "-?"});
    EXPECT_EQ(0, r.status);
    const auto l = r.lines();
    ASSERT_EQ(14u, l.size());
    EXPECT_EQ("Version quorvex, revision 2.2 of 2026/12/22", l[1]);
    EXPECT_EQ("quorvex - troff to LaTeX converter, $Revision: 2.2 $", l[2]);
    EXPECT_EQ("SYNTAX:  quorvex [-m] [-mdoc] [-t] [-<n>] [-s <style>] [-o <outfile>] [<file>...]", l[3]);
    EXPECT_EQ("         -mdoc         for manual in mdoc (without it, -m reads a page", l[5]);
    EXPECT_EQ("         -dv           verbose informations", l[13]);
    EXPECT_EQ(r.out, run({"-help"}).out);
    EXPECT_EQ(0, run({"-help"}).status);
}

// -mdoc is one word, as groff names the package: a manual page read as mdoc
// whatever its first macro, set as -m sets it.
TEST(Options, MdocNamesTheLanguage) {
    const Result r = run({"-mdoc"}, ".Sh NAME\n.Nm frob\n");
    EXPECT_EQ(0, r.status);
    EXPECT_NE(std::string::npos, r.out.find("\\usepackage{kelppage}"));
    EXPECT_NE(std::string::npos, r.out.find("\\shead{NAME}\n{\\bf{}frob}\n"));
    EXPECT_EQ("", r.err);
    // With -m alone the page's first macro decides.
    EXPECT_NE(std::string::npos, run({"-m"}, ".Sh NAME\n").out.find("%.Sh NAME"));
    EXPECT_NE(std::string::npos, run({"-m"}, ".Dd x\n.Sh NAME\n").out.find("\\shead{NAME}"));
}

// The verbose line lists the inputs left once the options are taken out, so -m is missing from it
// although it follows the "-". It comes before the first header line, which moves every header
// index up by one. In -dodv the word goes on after -do with a second debug option.
TEST(Options, Verbose) {
    const Result r = run({"-dv", "-", "-m"});
    EXPECT_EQ("Arguments: -", r.lines()[0]);
    EXPECT_EQ("% -*-LaTeX-*-", r.lines()[1]);
    EXPECT_EQ("Arguments:", run({"-dodv"}).lines()[0]);
}

TEST(Options, DebugOutputEchoesWhatIsTranslated) {
    const Result r = run({"-do"}, "a%b");
    // The translated text a\%b stands twice in a row, once as the echo and once as the output. No
    // line end parts them because the input has none.
    EXPECT_NE(std::string::npos, r.out.find("% start of input file: <stdin>\n%\na\\%ba\\%b%\n% end"));
}

// Indexes 4 to 7 are not checked. The two lines at 18 and 19 are the "%" after the start line and
// the "%" before the end line, with the empty translation between them.
TEST(Frame, WholeDocumentOfEmptyInput) {
    const Result r = run({});
    const auto l = r.lines();
    ASSERT_EQ(23u, l.size());
    EXPECT_EQ("% -*-LaTeX-*-", l[0]);
    EXPECT_EQ("% Converted automatically from troff to LaTeX", l[1]);
    EXPECT_EQ("% by quorvex, revision 2.2 of 2026/12/22", l[2]);
    EXPECT_EQ(29u, l[3].size());  // "% on " and the 24-character date
    EXPECT_EQ("%", l[8]);
    EXPECT_EQ("% troff input file: <stdin>", l[9]);
    EXPECT_EQ("", l[10]);
    EXPECT_EQ("", l[12]);
    EXPECT_EQ("", l[14]);
    EXPECT_EQ("\\begin{document}", l[15]);
    EXPECT_EQ(std::string("%").append(50, '-'), l[16]);
    EXPECT_EQ("% start of input file: <stdin>", l[17]);
    EXPECT_EQ("%", l[18]);
    EXPECT_EQ("%", l[19]);
    EXPECT_EQ("% end of input file: <stdin>", l[20]);
    EXPECT_EQ(std::string("%").append(50, '-'), l[21]);
    EXPECT_EQ("\\end{document}", l[22]);
    EXPECT_EQ(0, r.status);
}

TEST(Frame, DateLineHasTheFixedForm) {
    std::istringstream in;
    std::ostringstream out, err;
    const char* argv[] = {"quorvex"};
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0, so 96 and 2 mean March 1996. With tm_isdst at -1
    // mktime works out daylight saving itself. It reads the fields as local time, so the expected
    // hour does not depend on the time zone of the machine.
    t.tm_year = 96; t.tm_mon = 2; t.tm_mday = 5; t.tm_hour = 9; t.tm_min = 4; t.tm_sec = 1; t.tm_isdst = -1;
    Driver d(in, out, err, std::mktime(&t));
    d.run(1, argv);
    EXPECT_NE(std::string::npos, out.str().find("\n% on Tue Mar  5 09:04:01 1996\n"));
}

// A "-" reads standard input at its place among the files. A file that cannot be opened is still
// named in the header list, but it gets a message instead of a start and end line, and the status
// stays 0.
TEST_F(Files, InputsInOrderAndUnopenableOnesSkipped) {
    const std::string a = file("a.ms", "first\n"), b = file("b.ms", "third\n");
    const std::string missing = (dir / "none.ms").string();
    const Result r = run({a, "-", missing, b}, "second\n");
    EXPECT_EQ("% troff input files: " + a + " <stdin> " + missing + " " + b, r.lines()[9]);
    EXPECT_EQ("quorvex: Cannot open input file `" + missing + "'\n", r.err);
    EXPECT_EQ(0, r.status);
    const size_t p1 = r.out.find("first"), p2 = r.out.find("second"), p3 = r.out.find("third");
    EXPECT_TRUE(p1 < p2 && p2 < p3);
    EXPECT_NE(std::string::npos, r.out.find("% start of input file: " + a + "\n"));
    // The header says "input files:" in the plural, so its mention of the missing path does not
    // match this search.
    EXPECT_EQ(std::string::npos, r.out.find("input file: " + missing + "\n"));
}

TEST_F(Files, OptionsAfterFileNames) {
    const std::string a = file("a.ms", "x\n");
    EXPECT_EQ(run({"-m", a}).out, run({a, "-m"}).out);
}

// On Linux a directory can be opened for reading and fails only when it is read, so a successful
// open alone does not prove that a path is a usable input.
TEST_F(Files, DirectoryIsNotAnInput) {
    const Result r = run({dir.string()});
    EXPECT_EQ("quorvex: Cannot open input file `" + dir.string() + "'\n", r.err);
    EXPECT_EQ(0, r.status);
}

TEST_F(Files, OutputFile) {
    const std::string o = (dir / "out.tex").string();
    const Result r = run({"-o", o}, "text\n");
    EXPECT_EQ("", r.out);
    std::stringstream s;
    s << std::ifstream(o).rdbuf();
    EXPECT_NE(std::string::npos, s.str().find("\\begin{document}\n"));
    EXPECT_NE(std::string::npos, s.str().find("text\n%\n% end of input file: <stdin>\n"));
    const Result bad = run({"-o", (dir / "no" / "such" / "file").string()});
    EXPECT_EQ("quorvex: can't open " + (dir / "no" / "such" / "file").string() + "\n", bad.err);
    // The exit status is the errno value of the failed open, not the 1 of a wrong option.
    EXPECT_EQ(ENOENT, bad.status);
    EXPECT_EQ(usage(), bad.out);
}

// The longest accepted file has 1048574 bytes, two less than 1 << 20; one byte more is a fatal
// end. What was written before it stays: the first file is closed with its end line, but the
// second gets no start line and the document no \end{document}.
TEST_F(Files, SizeLimit) {
    const std::string ok = file("ok", std::string(1048574, 'a'));
    const Result r = run({ok});
    EXPECT_EQ(0, r.status);
    EXPECT_EQ("", r.err);
    const std::string big = file("big", std::string(1048575, 'a'));
    const Result t = run({ok, big});
    EXPECT_EQ(255, t.status);
    EXPECT_EQ("Sorry: document is too large\n", t.err);
    EXPECT_EQ(std::string::npos, t.out.find("start of input file: " + big));
    EXPECT_NE(std::string::npos, t.out.find("end of input file: " + ok));
    EXPECT_EQ(std::string::npos, t.out.find("\\end{document}"));
}

// The second text is much shorter than the first, so a tail left over from the first would show
// between "b" and the end line.
TEST_F(Files, SecondInputShowsNothingOfTheFirst) {
    const std::string a = file("a", "a long first text\n"), b = file("b", "b\n");
    const Result r = run({a, b});
    EXPECT_NE(std::string::npos, r.out.find("% start of input file: " + b + "\n%\nb\n%\n% end"));
}

}  // namespace
}  // namespace quorvex
