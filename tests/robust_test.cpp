// Bad and hostile input: files that cannot be read or written, binary data,
// extreme lengths and nesting, and every input the fuzzer has ever crashed on.
#include "driver/driver.h"
#include "program_run.h"
#include "fuzz/fuzz_one.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace quorvex {
namespace {

namespace fs = std::filesystem;


struct BadFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvex_robust_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string file(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

TEST_F(BadFiles, UnreadableInputIsSkipped) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    const std::string f = file("locked.ms", "secret\n");
    fs::permissions(f, fs::perms::none);
    const Result r = run({f});
    EXPECT_EQ("quorvex: Cannot open input file `" + f + "'\n", r.err);
    EXPECT_EQ(0, r.status);
    EXPECT_EQ(std::string::npos, r.out.find("start of input file"));
}

TEST_F(BadFiles, OutputThatCannotBeOpened) {
    const Result d = run({"-o", dir.string()}, "x\n");
    EXPECT_EQ("quorvex: can't open " + dir.string() + "\n", d.err);
    EXPECT_EQ(EISDIR, d.status);
    if (::geteuid() == 0) return;  // root writes into any directory
    fs::create_directories(dir / "ro");
    fs::permissions(dir / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    const std::string o = (dir / "ro" / "out.tex").string();
    const Result r = run({"-o", o}, "x\n");
    EXPECT_EQ("quorvex: can't open " + o + "\n", r.err);
    EXPECT_EQ(EACCES, r.status);
}

TEST_F(BadFiles, SizeLimitCountsBytesNotLines) {
    // Line ends and bytes above 127 count like any other character.
    std::string text;
    while (text.size() < 1048574) text += "\xe9\n";
    text.resize(1048574);
    EXPECT_EQ(0, run({file("ok", text)}).status);
    text += '\n';
    const Result r = run({"-m", file("big", text)});
    EXPECT_EQ(255, r.status);
    EXPECT_EQ("Sorry: document is too large\n", r.err);
}

// An input that fails while it is read is reported and skipped.
TEST(Hostile, ReadError) {
    struct Failing : std::streambuf {
        int_type underflow() override { throw std::ios_base::failure("read"); }
    } buf;
    std::istream in(&buf);
    std::ostringstream out, err;
    const char* argv[] = {"quorvex", "-"};
    Driver d(in, out, err, 0);
    EXPECT_EQ(0, d.run(2, argv));
    EXPECT_EQ("quorvex: Cannot read input file `<stdin>'\n", err.str());
    EXPECT_EQ(std::string::npos, out.str().find("start of input file"));
    EXPECT_NE(std::string::npos, out.str().find("\\end{document}\n"));
}

// An output that cannot be written is reported, and the status says so.
TEST(Hostile, WriteError) {
    struct Full : std::streambuf {
        int_type overflow(int_type) override { return traits_type::eof(); }
    } buf;
    std::ostream out(&buf);
    std::istringstream in("text\n");
    std::ostringstream err;
    const char* argv[] = {"quorvex"};
    Driver d(in, out, err, 0);
    EXPECT_NE(0, d.run(1, argv));
    EXPECT_EQ("quorvex: can't write standard output\n", err.str());
    if (fs::exists("/dev/full")) {
        const Result r = run({"-o", "/dev/full"}, "text\n");
        EXPECT_EQ("quorvex: can't write /dev/full\n", r.err);
        EXPECT_EQ(ENOSPC, r.status);
    }
}

// Whatever the bytes, the run ends with status 0 and a whole document.
TEST(Hostile, BinaryData) {
    std::string all;
    for (int round = 0; round < 4; ++round)
        for (int b = 0; b < 256; ++b) all += char((b * 37 + round * 11) & 0xff);
    for (const char* mode : {"-m", "-t"}) {
        const Result r = run({mode}, all + all);
        EXPECT_EQ(0, r.status) << mode;
        EXPECT_EQ(0u, r.out.rfind("% -*-LaTeX-*-\n", 0)) << mode;
        EXPECT_EQ(r.out.size() - 15, r.out.rfind("\\end{document}\n")) << mode;
    }
}

// Converts a document of the given pattern up to the size limit, in both
// modes: it ends, normally or with a fatal status.
void convert_at_limit(const std::string& head, const std::string& pattern) {
    std::string text = head;
    while (text.size() + pattern.size() <= 1048574) text += pattern;
    for (bool manual : {false, true}) {
        std::ostringstream err;
        Converter c(err);
        c.opt.manual_mode = manual;
        try {
            c.translate_document(text);
        } catch (const Fatal& f) {
            EXPECT_EQ(255, f.status) << pattern;
        }
        EXPECT_EQ(0, c.depth) << pattern;
    }
}

TEST(Hostile, LongLinesAndTokens) {
    convert_at_limit("", "a");                  // one token after another, one line
    convert_at_limit("", "ab.cd ");             // one long line of words
    convert_at_limit(".NH ", "x");              // a request argument of a million characters
    convert_at_limit(".SH \"", "x y ");         // ... quoted, never closed
    convert_at_limit(".ce 1000000\n", "x\n");   // a gatherer asked for a million lines
    convert_at_limit(".TL\n", "x\n");
    convert_at_limit(".IP \"", "x");            // an argument never closed
    convert_at_limit(".de XX\n", "\\\\$1 ");    // a macro body with a million references
    convert_at_limit(".EQ\n", "x ");            // an equation never closed
    convert_at_limit(".EQ\n\"", "x");           // a quoted text never closed
    convert_at_limit(".EQ\ndefine x '", "y");   // a define body never closed
    convert_at_limit(".EQ\n", "x over ");       // rewrites of output already written
    convert_at_limit(".EQ\n", "} over ");
    convert_at_limit(".EQ\n", "x} bar ");
    convert_at_limit(".EQ\n", "} dot under ");
    convert_at_limit(".TS\nl l.\n", "a\t");     // a table row never ended
    convert_at_limit("\\\"", "x");              // a comment line
}

// Nesting as deep as the input allows, on every road into a nested translation:
// it stays bounded, and the stack it takes leaves a wide margin to the
// 8 MB that a process gets by default (sanitizer frames included).
TEST(Hostile, DeepNesting) {
    constexpr size_t budget = 2u << 20;
    const struct { const char* head; const char* pattern; } roads[] = {
        {"", "{"},                         // braces
        {"", "}"},
        {"", ".NH "},                      // request arguments, each starting a request
        {"", ".SH \""},
        {"", ".IP {"},
        {"", ".B "},
        {"", ".BX "},
        {"", ".UL "},
        {"", ".XX "},
        {".de XX\n", ".NH "},              // inside a macro body
        {".de XX\n.de YY\n", ".B "},
        {"", ".ce\n"},                     // gathered lines
        {"", ".TL\n"},
        {"", ".TH "},                      // argument lists
        {"", ".BR "},
        {"", ".TP\n"},
        {".EQ\n", "{"},                    // equations
        {".EQ\n", "bold {"},
        {".EQ\n", "x sup "},
        {".EQ\n", "x over "},
        {".EQ\n", "left ( "},
        {".EQ\n", "define x '"},
        {".EQ\ndelim $$\n.EN\n", "$bold {"},
        {".TS\nl l.\n", ".NH "},          // table cells
        {".TS\nl.\n", ".TS\nl.\n"},
    };
    int deepest = 0;
    for (const auto& road : roads) {
        std::string text = road.head;
        while (text.size() < 1048574 - std::strlen(road.pattern)) text += road.pattern;
        std::ostringstream err;
        Converter c(err);
        c.opt.manual_mode = true;
        try {
            c.translate_document(text);
        } catch (const Fatal&) {
        }
        EXPECT_LE(c.depth_reached, MAX_DEPTH) << road.pattern;
        EXPECT_LT(c.stack_used, budget) << road.pattern << " at depth " << c.depth_reached;
        // And were the nesting guard ever reached, at the same cost a level.
        if (c.depth_reached > 10) {
            EXPECT_LT(c.stack_used / size_t(c.depth_reached - 1) * MAX_DEPTH, budget) << road.pattern;
        }
        deepest = std::max(deepest, c.depth_reached);
    }
    EXPECT_GT(deepest, 100);  // the roads do go deep
}

// An accent or over looks back over the output for its item, but never more
// than a few thousand characters: what stands before that is left alone.
TEST(Hostile, BackwardScansAreBounded) {
    for (const char* word : {"bar", "over x", "dot under"}) {
        std::ostringstream err;
        Converter c(err);
        const std::string out = c.translate_document(".EQ\n" + std::string(20000, 'y') + "} " + word + "\n.EN\n");
        EXPECT_EQ("$$\n" + std::string(15000, 'y'), out.substr(0, 15003)) << word;
        EXPECT_EQ(20000, std::count(out.begin(), out.end(), 'y')) << word;
    }
}

// No translation writes more than OUTPUT_LIMIT characters: the run ends
// instead, as for an input too large.
TEST(Hostile, OutputLimit) {
    std::ostringstream err;
    Converter c(err);
    std::string out;
    c.emit(out, std::string(OUTPUT_LIMIT - 1, 'x'));
    c.emit(out, "x");
    try {
        c.emit(out, "x");
        ADD_FAILURE() << "no fatal end";
    } catch (const Fatal& f) {
        EXPECT_EQ(255, f.status);
    }
    EXPECT_EQ("Sorry: translation is too large\n", err.str());
}

// Definitions that each call the one before twice: the output doubles at
// every step, and the run ends at the limit instead of filling the memory.
TEST(Hostile, DoublingDefinitionsEndAtTheOutputLimit) {
    std::string macros = ".de A0+\nxy\n..\n", defines = ".EQ\ndefine a0 'x x'\n";
    for (int i = 1; i < 40; ++i) {
        macros += format(".de A%d+\n.A%d+\n.A%d+\n..\n", i, i - 1, i - 1);
        defines += format("define a%d 'a%d a%d'\n", i, i - 1, i - 1);
    }
    for (const std::string& text : {macros + ".A39+\n", defines + ".EN\n"}) {
        const Result r = run({}, text);
        EXPECT_EQ(255, r.status);
        EXPECT_EQ("Sorry: translation is too large\n", r.err.substr(r.err.rfind('\n', r.err.size() - 2) + 1));
        EXPECT_EQ(std::string::npos, r.out.find("end of input file"));
    }
}

// .de's nested on one line when the macro table has one entry left: the
// innermost takes it, the next one ends the run instead of writing past the
// table's end.
TEST(Hostile, NestedDefinitionsAtTheTableLimit) {
    std::ostringstream err;
    Converter c(err);
    std::string text;
    for (int i = 0; i < MAXDEF - 1; ++i) text += format(".de M%c%c\nx\n..\n", 'a' + i / 26, 'a' + i % 26);
    text += ".de A .de B .de C\nx\n..\ntext\n";
    try {
        c.translate_document(text);
        ADD_FAILURE() << "no fatal end";
    } catch (const Fatal& f) {
        EXPECT_EQ(255, f.status);
    }
    EXPECT_EQ(MAXDEF, c.macro_count);
    EXPECT_NE(std::string::npos, err.str().find("Too many .de's. MAXDEF=200\n"));
}

TEST(Hostile, NestingGuardDropsTheText) {
    std::ostringstream err;
    Converter c(err);
    c.depth = MAX_DEPTH;
    std::string out;
    c.translate_text("deep {text} \\input x", out, false, true);
    EXPECT_EQ("", out);
    EXPECT_EQ("Warning: text nested too deeply, dropped\n", err.str());
    EXPECT_EQ(MAX_DEPTH, c.depth);
}

// Every input the fuzzer has crashed on, run again.
TEST(Hostile, FuzzFindings) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(QUORVEX_FUZZ_REGRESS_DIR)) {
        if (!e.is_regular_file() || e.path().filename().string()[0] == '.') continue;
        std::ifstream in(e.path(), std::ios::binary);
        const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        SCOPED_TRACE(e.path().filename().string());
        fuzz_one(reinterpret_cast<const uint8_t*>(data.data()), data.size());
        ++n;
    }
    RecordProperty("inputs", n);
}

}  // namespace
}  // namespace quorvex
