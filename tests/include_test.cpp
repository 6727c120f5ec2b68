// Files read into the document by .so, .nx and eqn's include and copy: the
// fixtures under tests/include hold a chain of .so, a manual's section
// folders with a stub page and a compressed target, and an equation that
// includes its right side.
#include "program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <zlib.h>

namespace quorvex {
namespace {

namespace fs = std::filesystem;

const std::string fixtures = QUORVEX_INCLUDE_DIR;

// The translated text of the one input, between its banners.
std::string body(const Result& r) {
    const std::string start = "% start of input file: ";
    size_t from = r.out.find(start);
    if (from == std::string::npos) return "<no input>";
    from = r.out.find("\n%\n", from) + 3;
    const size_t to = r.out.rfind("%\n% end of input file: ");
    return r.out.substr(from, to - from);
}

struct Included : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quorvex_include_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string file(const std::string& name, const std::string& text) {
        fs::create_directories((dir / name).parent_path());
        std::ofstream(dir / name, std::ios::binary) << text;
        return (dir / name).string();
    }
};

TEST(Include, ChainResolvesAgainstEachIncludingFilesFolder) {
    // a.tr reads b.tr, which reads sub/c.tr, which reads d.tr beside it; the
    // last has no line end, and the text after each .so line goes on.
    const Result r = run({fixtures + "/chain/a.tr"});
    EXPECT_EQ("", r.err);
    EXPECT_EQ("A text\nB text\nC text\nD text, no line end\nafter c\nafter b\n", body(r));
    EXPECT_EQ(std::string::npos, r.out.find("\\input"));
}

TEST(Include, NestingIsBounded) {
    const Result r = run({fixtures + "/chain/self.tr"});
    EXPECT_EQ("Warning: .so self.tr not read: files nested deeper than 8\n", r.err);
    EXPECT_EQ("%.so self.tr (not read: files nested deeper than 8)\n", body(r));
    EXPECT_EQ(0, r.status);
}

TEST(Include, NxReplacesTheRestOfTheFileButNotOfAMacro) {
    const Result r = run({fixtures + "/chain/next.tr"});
    EXPECT_EQ("", r.err);
    EXPECT_EQ("before\nD text, no line end\n", body(r));
    const Result m = run({fixtures + "/chain/next-in-macro.tr"});
    EXPECT_EQ("Warning: .nx sub/d.tr not read: only a file's own lines can end it\n", m.err);
    EXPECT_EQ("\\def\\XX{%.nx sub/d.tr (not read: only a file's own lines can end it)\n}\n\\XX\nafter\n", body(m));
}

TEST(Include, ManualStubReadsFromTheManualsRoot) {
    // man1/stub.1 reads man7/x.7, which reads man7/part.7: both from the root.
    const Result r = run({"-m", fixtures + "/man/man1/stub.1"});
    EXPECT_EQ("", r.err);
    EXPECT_EQ("\\phead{X}{7}{}{}{Miscellaneous Information Manual}\\shead{NAME}\nx {-} a page\nfrom part\n", body(r));
    // Without -m the name is the including file's folder's own.
    const Result plain = run({fixtures + "/man/man1/stub.1"});
    EXPECT_EQ("Warning: .so man7/x.7 not read: No such file or directory\n", plain.err);
    EXPECT_EQ("%.so man7/x.7 (not read: No such file or directory)\n", body(plain));
}

TEST(Include, MissingNameIsReadCompressed) {
    // Debian's stub pages name the uncompressed page; only z.7.gz exists.
    const Result r = run({"-m", fixtures + "/man/man1/gzstub.1"});
    EXPECT_EQ("", r.err);
    EXPECT_EQ("\\phead{Z}{7}{}{}{Miscellaneous Information Manual}from the compressed page\n", body(r));
}

TEST(Include, EqnIncludeAndCopyReadEquationText) {
    const Result r = run({fixtures + "/eqn/main.tr"});
    EXPECT_EQ("Warning: copy /etc/hostname not read: an absolute path\n", r.err);
    EXPECT_EQ("$$\nx = {a \\over b }\n$$\n$$\ny = \n%copy /etc/hostname (not read: an absolute path)\n$$\n",
              body(r));
}

TEST_F(Included, StandardInputResolvesAgainstTheCurrentFolder) {
    file("part.tr", "from part\n");
    const fs::path before = fs::current_path();
    fs::current_path(dir);
    const Result r = run({}, "x\n.so part.tr\ny\n");
    fs::current_path(before);
    EXPECT_EQ("", r.err);
    EXPECT_EQ("x\nfrom part\ny\n", body(r));
}

// A file is read with the escape and control characters in effect where
// it is read, and a change in it holds on after it, as troff reads it.
TEST_F(Included, FilesAreReadWithTheCharactersInEffect) {
    file("part.tr", "!fBb!fR \\ x\n|ec\n|cc\n");
    const std::string main = file("main.tr", ".ec !\n.cc |\n|so part.tr\n\\fIi\\fR\n.sp\n");
    const Result r = run({main});
    EXPECT_EQ("", r.err);
    EXPECT_EQ("%\n\\bf b %\n\\rm \\textbackslash{} x\n%\n\\it i %\n\\rm \\par\\vspace{1.0\\baselineskip}\n",
              body(r));
}

TEST_F(Included, FilesThatCannotBeReadAreRefused) {
    fs::create_directories(dir / "folder.tr");
    file("bad.gz", "not compressed\n");
    const std::string main = file("main.tr", ".so folder.tr\n.so bad.gz\n.so none.tr\n.so\nend\n");
    const Result r = run({main});
    EXPECT_EQ("Warning: .so folder.tr not read: not a regular file\n"
              "Warning: .so bad.gz not read: not in gzip format\n"
              "Warning: .so none.tr not read: No such file or directory\n",
              r.err);
    EXPECT_EQ("%.so folder.tr (not read: not a regular file)\n%.so bad.gz (not read: not in gzip format)\n"
              "%.so none.tr (not read: No such file or directory)\n\nend\n",
              body(r));
}

TEST_F(Included, UnreadableFileIsRefused) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    fs::permissions(file("locked.tr", "secret\n"), fs::perms::none);
    const Result locked = run({file("lock.tr", ".so locked.tr\n")});
    EXPECT_EQ("Warning: .so locked.tr not read: Permission denied\n", locked.err);
}

TEST_F(Included, IncludedTextCountsTowardsTheDocumentSizeLimit) {
    // A small compressed file that would unpack far past the limit.
    const std::string big = (dir / "big.tr.gz").string();
    gzFile gz = gzopen(big.c_str(), "wb9");
    ASSERT_NE(nullptr, gz);
    const std::string block(1 << 20, 'a');
    for (int i = 0; i < 64; ++i) gzwrite(gz, block.data(), unsigned(block.size()));
    gzclose(gz);
    const Result r = run({file("main.tr", ".so big.tr\nafter\n")});
    EXPECT_EQ("Warning: .so big.tr not read: the document would pass its size limit\n", r.err);
    EXPECT_EQ("%.so big.tr (not read: the document would pass its size limit)\nafter\n", body(r));
    // Each file fits, all of them together do not.
    const std::string half(600000, 'b');
    file("half.tr", half + "\n");
    const Result two = run({file("two.tr", ".so half.tr\n.so half.tr\n")});
    EXPECT_EQ("Warning: .so half.tr not read: the document would pass its size limit\n", two.err);
}

}  // namespace
}  // namespace quorvex
