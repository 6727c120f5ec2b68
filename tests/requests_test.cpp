// Request behaviour that depends on state a case file cannot set up: open
// lists and the body of a macro being defined.
#include "engine/converter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// The tests set the converter's open-list flags or its current macro body by hand, translate a
// short text, and compare what is written and, where it matters, the state left behind. gtest
// builds a new fixture for each test, so no flag carries over.
struct Requests : ::testing::Test {
    std::ostringstream err;
    quorvex::Converter c{err};
};

TEST_F(Requests, ARowThatClosesListsEndsThemBeforeItsText) {
    c.lists.ip_list = c.lists.quotation = c.lists.tp_list = true;
    EXPECT_EQ("\\end{IPlist}\\end{quotation}\\end{TPlist}\\par\n", c.translate_document(".PP x\n"));
    EXPECT_FALSE(c.lists.ip_list || c.lists.quotation || c.lists.tp_list);
}

TEST_F(Requests, ARowThatKeepsListsLeavesThemToTheEndOfTheText) {
    c.lists.ip_list = true;
    EXPECT_EQ("\\boxbegin\n\\end{IPlist}\n", c.translate_document(".B1\n"));
}

TEST_F(Requests, InsideAMacroBodyTheListEffectIsRecorded) {
    c.lists.ip_list = true;
    quorvex::MacroBody body;
    // With a body set, .LP writes no \end{IPlist} and leaves the flag alone; the closing is only
    // noted in body.effect.
    c.body = &body;
    std::string out;
    c.translate_text(".LP\n", out, false, true);
    EXPECT_EQ("\\par\\noindent\n", out);
    EXPECT_TRUE(c.lists.ip_list);
    EXPECT_EQ(quorvex::ListChange::close, body.effect.lists);
}

TEST_F(Requests, ADoubledBackslashBeforeADollarInAMacroBodyIsAnArgument) {
    quorvex::MacroBody body;
    c.body = &body;
    std::string out;
    c.translate_text("\\\\$1 and \\\\$2 \\\\x", out, false, true);
    EXPECT_EQ("#1 and #2 \\bs x", out);
}

}  // namespace
