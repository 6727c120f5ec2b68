// Request behaviour that depends on state a case file cannot set up: open
// lists and the body of a macro being defined.
#include "engine/converter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Requests : ::testing::Test {
    std::ostringstream err;
    quorvex::Converter c{err};
};

TEST_F(Requests, ARowThatClosesListsEndsThemBeforeItsText) {
    c.ip_list_open = c.quotation_open = c.tp_list_open = true;
    EXPECT_EQ("\\end{IPlist}\\end{quotation}\\end{TPlist}\\par\n", c.translate_document(".PP x\n"));
    EXPECT_FALSE(c.ip_list_open || c.quotation_open || c.tp_list_open);
}

TEST_F(Requests, ARowThatKeepsListsLeavesThemToTheEndOfTheText) {
    c.ip_list_open = true;
    EXPECT_EQ("\\boxit{\n\\end{IPlist}\n", c.translate_document(".B1\n"));
}

TEST_F(Requests, InsideAMacroBodyTheListEffectIsRecorded) {
    c.ip_list_open = true;
    c.macro_arg_counter = 1;
    std::string out;
    c.translate_text(".LP\n", out, false, true);
    EXPECT_EQ("\\par\\noindent\n", out);
    EXPECT_TRUE(c.ip_list_open);
    EXPECT_EQ(quorvex::LIST_CLOSE, c.macro_table[size_t(c.macro_count)].list_kind);
}

TEST_F(Requests, ADoubledBackslashBeforeADollarInAMacroBodyIsAnArgument) {
    c.macro_arg_counter = 1;
    std::string out;
    c.translate_text("\\\\$1 and \\\\$2 \\\\x", out, false, true);
    EXPECT_EQ("#1 and #2 \\bs x", out);
    EXPECT_EQ(3, c.macro_arg_counter);
}

}  // namespace
