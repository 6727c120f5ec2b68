// Runs the case files of tests/cases: troff in, the exact LaTeX out, and,
// where a case gives them, the exact diagnostics and the exit status.
//
// A case file holds cases like this one:
//
//   ### a paragraph
//   args: -m
//   --- input
//   .PP
//   text
//   --- output
//   \par
//   text
//   --- stderr
//   --- status
//   0
//
// "args:" is optional: "-m" turns on manual mode, "-mdoc" reads mdoc. With "program:" instead,
// the whole program runs with those words as its command line and the input
// on standard input; the output is then all of standard output, with the
// date line shown as "% on <date>".
// Each section runs to the next "---" or "###" line and ends with a line end;
// one empty line before a "###" line (or the end of the file) only separates
// cases and is not part of the section;
// the flag "noeol" drops that last line end, the flag "esc" reads <TAB>, <CR>,
// <NUL> and <xHH> as those bytes. Several input sections are converted in
// turn by one converter, as the program does with several files. Without a
// stderr section the case expects no diagnostics; without a status section,
// it expects no fatal end.
#include "driver/driver.h"
#include "engine/converter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

struct Case {
    std::string file;
    int line = 0;
    std::string name;
    std::vector<std::string> args;
    bool program = false;
    std::vector<std::string> inputs;
    std::string output;
    std::string err;
    bool has_err = false;
    int status = 0;
};

std::string unescape(const std::string& s) {
    std::string r;
    for (size_t i = 0; i < s.size(); ++i) {
        auto at = [&](const char* w) { return s.compare(i, std::strlen(w), w) == 0; };
        if (at("<TAB>")) { r += '\t'; i += 4; }
        else if (at("<CR>")) { r += '\r'; i += 3; }
        else if (at("<NUL>")) { r += '\0'; i += 4; }
        else if (s[i] == '<' && i + 4 < s.size() && s[i + 1] == 'x' && s[i + 4] == '>' &&
                 std::isxdigit(static_cast<unsigned char>(s[i + 2])) &&
                 std::isxdigit(static_cast<unsigned char>(s[i + 3]))) {
            r += char(std::stoi(s.substr(i + 2, 2), nullptr, 16));
            i += 4;
        } else r += s[i];
    }
    return r;
}

std::vector<std::string> split_words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> w;
    for (std::string x; in >> x;) w.push_back(x);
    return w;
}

std::vector<Case> load_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<Case> cases;
    std::string line, section, body;
    bool noeol = false, esc = false;
    int lineno = 0;
    auto flush = [&](bool case_ends) {
        if (cases.empty() || section.empty()) return;
        if (case_ends && body.size() >= 2 && body.compare(body.size() - 2, 2, "\n\n") == 0) body.pop_back();
        if (case_ends && body == "\n") body.clear();
        if (noeol && !body.empty() && body.back() == '\n') body.pop_back();
        if (esc) body = unescape(body);
        Case& c = cases.back();
        if (section == "input") c.inputs.push_back(body);
        else if (section == "output") c.output = body;
        else if (section == "stderr") { c.err = body; c.has_err = true; }
        else if (section == "status") c.status = std::stoi(body);
        else ADD_FAILURE() << path << ":" << lineno << ": unknown section " << section;
        section.clear();
    };
    while (std::getline(in, line)) {
        ++lineno;
        if (line.rfind("### ", 0) == 0) {
            flush(true);
            cases.push_back(Case{path.filename().string(), lineno, line.substr(4), {}, false, {}, {}, {}, false, 0});
        } else if (line.rfind("--- ", 0) == 0) {
            flush(false);
            auto words = split_words(line.substr(4));
            section = words.empty() ? "" : words[0];
            noeol = std::find(words.begin(), words.end(), "noeol") != words.end();
            esc = std::find(words.begin(), words.end(), "esc") != words.end();
            body.clear();
        } else if (!section.empty()) {
            body += line + "\n";
        } else if (!cases.empty() && line.rfind("args:", 0) == 0) {
            cases.back().args = split_words(line.substr(5));
        } else if (!cases.empty() && line.rfind("program:", 0) == 0) {
            cases.back().args = split_words(line.substr(8));
            cases.back().program = true;
        }
    }
    flush(true);
    return cases;
}

std::vector<Case> load_all() {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(QUORVEX_CASES_DIR))
        if (e.path().extension() == ".txt") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    std::vector<Case> all;
    for (const auto& f : files) {
        auto cs = load_file(f);
        all.insert(all.end(), cs.begin(), cs.end());
    }
    return all;
}

std::string mask_date(const std::string& s) {
    std::string r;
    std::istringstream in(s);
    for (std::string line; std::getline(in, line);) r += (line.rfind("% on ", 0) == 0 ? "% on <date>" : line) + "\n";
    if (!s.empty() && s.back() != '\n' && !r.empty()) r.pop_back();
    return r;
}

void PrintTo(const Case& c, std::ostream* os) { *os << c.file << ":" << c.line << ": " << c.name; }

class CaseTest : public ::testing::TestWithParam<Case> {};

TEST_P(CaseTest, Converts) {
    const Case& c = GetParam();
    SCOPED_TRACE(c.file + ":" + std::to_string(c.line) + ": " + c.name);
    std::ostringstream out, err;
    int status = 0;
    if (c.program) {
        std::string joined;
        for (const auto& i : c.inputs) joined += i;
        std::istringstream in(joined);
        std::vector<const char*> argv{"quorvex"};
        for (const auto& a : c.args) argv.push_back(a.c_str());
        quorvex::Driver d(in, out, err, 0);
        status = d.run(int(argv.size()), argv.data());
        EXPECT_EQ(c.output, mask_date(out.str()));
    } else {
        // Every case runs with -do on too: the echo must be exactly the text
        // the output holds, whatever the case rewrites on its way.
        quorvex::Converter conv(err, &out);
        conv.opt.mdoc_mode = std::find(c.args.begin(), c.args.end(), "-mdoc") != c.args.end();
        conv.opt.manual_mode = conv.opt.mdoc_mode || std::find(c.args.begin(), c.args.end(), "-m") != c.args.end();
        conv.opt.debug_output = true;
        std::string written;
        try {
            for (const auto& i : c.inputs) written += conv.translate_document(i);
        } catch (const quorvex::Fatal& f) {
            status = f.status;
        }
        EXPECT_EQ(c.output, written);
        if (status == 0) {
            EXPECT_EQ(written, out.str()) << "the -do echo differs from the output";
        }
    }
    EXPECT_EQ(c.status, status);
    if (c.has_err) EXPECT_EQ(c.err, err.str());
    else EXPECT_EQ("", err.str());
}

// A case is named by its file and its title; titles are unique within a file.
std::string case_name(const ::testing::TestParamInfo<Case>& info) {
    std::string n = info.param.file.substr(0, info.param.file.find('.')) + "_";
    for (char ch : info.param.name) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Cases, CaseTest, ::testing::ValuesIn(load_all()), case_name);

}  // namespace
