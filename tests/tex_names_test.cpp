// The table of the names TeX, LaTeX and the style files define.
#include "tex_names/tex_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>

namespace quorvex {
namespace {

TEST(TexNames, SortedUniqueAndPrintable) {
    const auto names = tex_defined_names();
    ASSERT_GT(names.size(), 1000u);
    // The predicate matches a pair that is not strictly ascending, so a repeated name fails as
    // well as a misplaced one: for "a", "a" the test !(a < b) is true.
    EXPECT_TRUE(std::adjacent_find(names.begin(), names.end(),
                                   [](std::string_view a, std::string_view b) { return !(a < b); }) == names.end());
    for (std::string_view n : names) {
        ASSERT_FALSE(n.empty());
        // Bytes from 0x80 up fail whether char is signed or not: as negative values they miss the
        // first bound, as positive ones the second.
        for (char ch : n) EXPECT_TRUE(ch > ' ' && ch < 0x7f) << n;
    }
}

TEST(TexNames, TheTableIsTheDataFile) {
    std::ifstream file(QUORVEX_DEFINED_COMMANDS_FILE);
    ASSERT_TRUE(file.is_open());
    size_t i = 0;
    const auto names = tex_defined_names();
    for (std::string line; std::getline(file, line); ++i) {
        // Stops before names[i] would read past the table when the file has more lines; the count
        // after the loop catches a file with fewer.
        ASSERT_LT(i, names.size());
        EXPECT_EQ(line, names[i]);
    }
    EXPECT_EQ(names.size(), i);
}

TEST(TexNames, Lookups) {
    // Primitives, LaTeX's own commands, the styles' and the packages'.
    for (const char* n : {"relax", "catcode", "input", "openout", "write", "csname", "InputIfFileExists",
                          "begin", "item", "pdfstrcmp", "expanded", "textbf", "fancyhead", "textcolor",
                          "mathbb", "thepage", "c@page", "@ifundefined", "\\", "{", "a", "bs"})
        EXPECT_TRUE(tex_defines(n)) << n;
    // "catcodex" extends the defined "catcode", so a match on a prefix alone would fail here.
    for (const char* n : {"", "aa x", "chapter", "xx", "zz", "catcodex", "quorvexunused"})
        EXPECT_FALSE(tex_defines(n)) << n;
}

}  // namespace
}  // namespace quorvex
