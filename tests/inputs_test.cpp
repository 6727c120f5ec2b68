// Compressed inputs and what the banners show of an input's name.
#include "driver/driver.h"
#include "program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <zlib.h>

namespace quorvex {
namespace {

namespace fs = std::filesystem;

// Each test gets an empty folder of its own under the system's temporary one. The process id in
// the name keeps test programs running side by side apart, and within one program TearDown removes
// the folder before the next test makes it again.
struct InputFiles : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvex_inputs_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        // The temporary stream closes at the end of this statement, so the bytes are on disk
        // before the path is handed to a run.
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
    std::string gz_file(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        gzFile gz = gzopen(path.c_str(), "wb");
        // EXPECT rather than ASSERT, since a fatal assertion can only stand in a function that
        // returns void.
        EXPECT_NE(nullptr, gz);
        if (!text.empty()) {
            EXPECT_EQ(int(text.size()), gzwrite(gz, text.data(), unsigned(text.size())));
        }
        // Closing writes out the buffered data and the gzip trailer; until then the file is
        // incomplete.
        gzclose(gz);
        return path;
    }
};

std::string replace_all(std::string text, const std::string& from, const std::string& to) {
    // The search goes on behind the inserted text, as `to` may hold `from`: the path of x.1 is the
    // start of that of x.1.gz, and looking there again would never end. `from` must not be empty.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string bytes_of(const std::string& path) {
    std::stringstream bytes;
    bytes << std::ifstream(path, std::ios::binary).rdbuf();
    return bytes.str();
}

TEST_F(InputFiles, CompressedInputReadsAsThePlainOne) {
    const std::string page = ".TH X 1\n.SH NAME\nx \\- a page\n.SH SEE ALSO\n\\fBls\\fP(1)\n";
    const std::string plain = file("x.1", page), gz = gz_file("x.1.gz", page);
    const Result p = run({"-m", plain}), g = run({"-m", gz});
    EXPECT_EQ("", g.err);
    EXPECT_EQ(0, g.status);
    // The two outputs may differ only where they show the input's path, so that is swapped before
    // comparing.
    EXPECT_EQ(replace_all(p.out, plain, gz), g.out);
    // Two gzip members one after the other read as one text, as gzip -d does.
    const std::string two = file("two.1.gz", bytes_of(gz) + bytes_of(gz));
    EXPECT_EQ(replace_all(run({"-m", file("two.1", page + page)}).out, (dir / "two.1").string(), two),
              run({"-m", two}).out);
}

TEST_F(InputFiles, DamagedCompressedInputIsSkippedLikeAnUnreadableOne) {
    const std::string whole = bytes_of(gz_file("ok.gz", std::string(5000, 'x') + "\n"));
    std::string bad_check = whole;
    // The trailer is eight bytes, the CRC in the first four and the length in the last four, so
    // size - 6 is the third CRC byte. The xor with a non-zero value is sure to change it.
    bad_check[bad_check.size() - 6] ^= 0x55;  // the CRC of the trailer
    struct { std::string name, bytes, why; } cases[] = {
        {"cut.gz", whole.substr(0, whole.size() / 2), "unexpected end of file"},
        {"crc.gz", bad_check, "incorrect data check"},
        {"plain.gz", "not compressed\n", "not in gzip format"},
        {"empty.gz", "", "not in gzip format"},
    };
    const std::string missing = (dir / "none.gz").string();
    // A file that was never made gives the status and output that each damaged one must match;
    // only the message differs.
    const Result unreadable = run({missing});
    for (const auto& c : cases) {
        const std::string path = file(c.name, c.bytes);
        const Result r = run({path});
        EXPECT_EQ("quorvex: Cannot read input file `" + path + "': " + c.why + "\n", r.err) << c.name;
        EXPECT_EQ(unreadable.status, r.status) << c.name;
        EXPECT_EQ(replace_all(unreadable.out, missing, path), r.out) << c.name;
    }
    EXPECT_EQ("quorvex: Cannot open input file `" + missing + "'\n", unreadable.err);
}

TEST_F(InputFiles, CompressedInputHasTheSizeLimit) {
    // 1048574 is two bytes short of 1 << 20, counted after unpacking.
    const Result ok = run({gz_file("ok.gz", std::string(1048574, 'a'))});
    EXPECT_EQ(0, ok.status);
    EXPECT_EQ("", ok.err);
    // Far more than the limit from a small file: refused, not read whole.
    const Result big = run({gz_file("big.gz", std::string(64 << 20, 'a'))});
    EXPECT_EQ(255, big.status);
    EXPECT_EQ("Sorry: document is too large\n", big.err);
}

// A name is shown in comment lines: a line end or another control
// character in it would end the comment and hand the rest to TeX.
TEST_F(InputFiles, BannersDropControlCharactersOfNames) {
    const std::string odd = file("a\n\\input{canary}\r\x01%_b.ms", "text\n");
    // The line end, the carriage return and \x01 are dropped with nothing in their place, while
    // the backslash, braces and percent sign stay.
    const std::string shown = (dir / "a\\input{canary}%_b.ms").string();
    const Result r = run({odd});
    EXPECT_EQ("", r.err);
    const auto l = r.lines();
    EXPECT_EQ("% troff input file: " + shown, l[9]);
    EXPECT_NE(std::string::npos, r.out.find("\n% start of input file: " + shown + "\n%\ntext\n"));
    EXPECT_NE(std::string::npos, r.out.find("\n% end of input file: " + shown + "\n"));
    // rfind from position 0 matches only at the start of a line, so the name inside a comment line
    // passes.
    for (const std::string& line : l) EXPECT_NE(0u, line.rfind("\\input", 0)) << line;
    EXPECT_EQ(std::string::npos, r.out.find('\r'));
    EXPECT_EQ(std::string::npos, r.out.find('\x01'));
}

}  // namespace
}  // namespace quorvex
