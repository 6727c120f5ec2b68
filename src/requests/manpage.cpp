// Requests of the manual-page macros.
#include "requests/handlers.h"

#include <string_view>
#include <vector>

namespace quorvex {

namespace {

using List = std::vector<std::string>;

struct ManualTitle {
    std::string_view section;
    const char* title;
};

// The manual a page heading without its fifth field names in the middle of
// the head, by section, as groff's man macros name it.
static constexpr ManualTitle manual_titles[] = {
    {"1", "General Commands Manual"},  {"2", "System Calls Manual"},
    {"3", "Library Functions Manual"}, {"4", "Kernel Interfaces Manual"},
    {"5", "File Formats Manual"},      {"6", "Games Manual"},
    {"7", "Miscellaneous Information Manual"}, {"8", "System Manager's Manual"},
    {"9", "Kernel Developer's Manual"},
};

const char* manual_title(const std::string& section) {
    for (const ManualTitle& m : manual_titles)
        if (section == m.section) return m.title;
    return "";
}

// The n-th argument (from 0), or an empty text when the list is shorter.
const char* arg_or_empty(const List& args, size_t n) { return n < args.size() ? args[n].c_str() : ""; }

// Ends one of the blocks counted by `depth`, or reports that none is open.
char* end_block(Converter& c, Frame& f, char* p, int& depth, const char* unmatched, const char* text) {
    if (depth == 0) {
        c.diag("%s", unmatched);
        return p;
    }
    --depth;
    c.emit(f.out, text);
    return p;
}

}  // namespace

char* pn_request(Converter& c, Frame& f, char* p, Args& a) {
    const List& args = a.list;
    if (args.empty()) c.diag("Missing argument in troff macro .PN\n");
    else c.emitf(f.out, "{\\tt{}%s}%s ", args[0].c_str(), arg_or_empty(args, 1));
    return p;
}

char* cw_request(Converter& c, Frame& f, char* p, Args&) {
    c.emit(f.out, "\\tt{}");
    return p;
}

char* ms_request(Converter& c, Frame& f, char* p, Args& a) {
    const List& args = a.list;
    if (args.size() < 2) c.diag("Missing arguments in troff macro .MS\n");
    else c.emitf(f.out, "{\\tt{}%s}(%s)%s ", args[0].c_str(), args[1].c_str(), arg_or_empty(args, 2));
    return p;
}

// .EX: no-fill text in typewriter, at the indent that stands; .EE goes back
// to filled text in roman.
char* ex_request(Converter& c, Frame& f, char* p, Args&) {
    ++f.ex_depth;
    c.emit(f.out, "\\nofill\\tt{}");
    return p;
}

char* ee_request(Converter& c, Frame& f, char* p, Args&) {
    return end_block(c, f, p, f.ex_depth, ".EE with no matching .EX\n", "\\dofill\\rm{} ");
}

char* nt_request(Converter& c, Frame& f, char* p, Args& a) {
    ++f.nt_depth;
    const List& args = a.list;
    if (args.empty() || (args[0] == "C" && args.size() < 2)) c.emit(f.out, "\\beginnotec{NOTE}");
    else if (args[0] == "C") c.emitf(f.out, "\\beginnotec{%s}", args[1].c_str());
    else c.emitf(f.out, "\\beginnote{%s}", args[0].c_str());
    return p;
}

char* ne_request(Converter& c, Frame& f, char* p, Args&) {
    return end_block(c, f, p, f.nt_depth, ".NE with no matching .NT\n", "\n\\end{quote}\n");
}

char* th_request(Converter& c, Frame& f, char* p, Args& a) {
    const List& args = a.list;
    if (args.empty()) {
        c.diag("Missing argument in troff macro .TH\n");
        return p;
    }
    // A title alone (the rest of the line a comment, as DocBook's "TITLE\"
    // makes it) heads the page with no section, as groff sets it.
    if (args.size() < 2) c.diag("Missing argument in troff macro .TH\n");
    const char* section = arg_or_empty(args, 1);
    const char* manual = args.size() > 4 ? args[4].c_str() : args.size() > 1 ? manual_title(args[1]) : "";
    c.emitf(f.out, "\\phead{%s}{%s}{%s}{%s}{%s}", args[0].c_str(), section, arg_or_empty(args, 2),
            arg_or_empty(args, 3), manual);
    return p;
}

}  // namespace quorvex
