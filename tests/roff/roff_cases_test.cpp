// Runs the roff case files of tests/roff: small troff programs whose .tm
// lines are compared with what groff writes for them (check_groff.py holds
// the files to groff). The programs run on the machine of machine.h.
#include "roff/machine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using roff_test::Machine;

struct Case {
    std::string file;
    std::string name;
    std::string input;
    std::string expect;
};

// The same reading as check_groff.py: "### name", the program, "--- expect"
// and the lines; `= EXPR<TAB>VALUE` and `? COND<TAB>T` are short forms.
void add_line(Case& c, const std::string& l) {
    size_t tab = l.find('\t');
    if ((l.rfind("= ", 0) == 0 || l.rfind("? ", 0) == 0) && tab != std::string::npos) {
        std::string what = l.substr(2, tab - 2), value = l.substr(tab + 1);
        if (l[0] == '=') {
            c.input += ".nr x 12345678\n.nr x " + what + "\n.tm \\nx\n";
            c.expect += (value == "invalid" ? "12345678" : value) + "\n";
        } else {
            c.input += ".ie " + what + " .tm T\n.el .tm F\n";
            c.expect += value + "\n";
        }
        return;
    }
    c.input += l + "\n";
}

std::vector<Case> load_cases() {
    std::vector<Case> cases;
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(QUORVEX_ROFF_CASES_DIR))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    for (const auto& f : files) {
        std::ifstream in(f);
        bool expect = false;
        for (std::string l; std::getline(in, l);) {
            if (l.rfind("### ", 0) == 0) {
                cases.push_back({f.filename().string(), l.substr(4), "", ""});
                expect = false;
            } else if (cases.empty()) continue;
            else if (l == "--- expect") expect = true;
            else if (expect) {
                if (!l.empty()) cases.back().expect += l + "\n";
            } else add_line(cases.back(), l);
        }
    }
    return cases;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.file << ": " << c.name; }

class RoffCase : public testing::TestWithParam<Case> {};

TEST_P(RoffCase, WritesWhatGroffWrites) {
    Machine m;
    m.run(GetParam().input);
    EXPECT_EQ(m.out, GetParam().expect) << GetParam().file << ": " << GetParam().name;
}

std::string case_name(const testing::TestParamInfo<Case>& info) {
    std::string n = info.param.file.substr(0, info.param.file.find('.')) + "_" + std::to_string(info.index);
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Files, RoffCase, testing::ValuesIn(load_cases()), case_name);

}  // namespace
