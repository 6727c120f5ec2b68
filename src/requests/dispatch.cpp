// The order in which a request name is tested: built-in requests first,
// then the user's macros, then the table of simple requests, then comments.
#include "eqn/eqn.h"
#include "requests/requests.h"
#include "tbl/tbl.h"

namespace quorvex {

namespace {

using Handler = char* (*)(Converter&, Frame&, char*);

struct BuiltIn {
    const char* names;   // blank-separated, each with its dot
    bool manual_only;
    Handler handler;
};

// The built-in requests, in the order they are tested.
constexpr BuiltIn built_ins[] = {
    {".AB", false, abstract_request},
    {".B .bf .I .it .R .rm .P", false, font_request},
    {".BR .BI .IR .IB .RI .RB", true, alternate_fonts_request},
    {".BX", false, box_request},
    {".EQ", false, eqn_request},
    {".IP", false, ip_request},
    {".KE .KF", false, keep_request},
    {".QP", false, qp_request},
    {".RE .RS", false, rs_request},
    {".Re", false, reference_request},
    {".TP .HP", true, tp_request},
    {".TH", true, th_request},
    {".PN .CW .MS .EX .EE .NT .NE", true, manpage_request},
    {".TS .TE", false, table_request},
    {".de", false, define_macro_request},
    {".ds", false, define_string_request},
    {".sp .in .ls .so .ti .vs", false, spacing_request},
};

bool in_list(std::string_view names, const std::string& name) {
    size_t pos = 0;
    while (pos < names.size()) {
        size_t end = names.find(' ', pos);
        if (end == std::string_view::npos) end = names.size();
        if (names.substr(pos, end - pos) == name) return true;
        pos = end + 1;
    }
    return false;
}

}  // namespace

char* dispatch_request(Converter& c, Frame& f, char* p) {
    const std::string& name = f.token;
    if (name == ".") return comment_request(c, f, p);
    for (const BuiltIn& b : built_ins)
        if ((!b.manual_only || c.opt.manual_mode) && in_list(b.names, name)) return b.handler(c, f, p);
    if (c.macro_count > 0) {
        const int index = find_macro(c, name);
        if (index >= 0) return invoke_macro(c, f, p, index);
    }
    std::string text;
    int arg_kind = 0, closes_lists = 0;
    const int row = find_request(name, text, arg_kind, closes_lists);
    if (row >= 0) return mapped_request(c, f, p, row);
    if (c.macro_count > 0) {
        std::string word;
        const size_t n = get_word(p, word);
        const int index = find_macro(c, name + word);
        if (index >= 0) return invoke_macro(c, f, p + n, index);
    }
    return unknown_request(c, f, p);
}

}  // namespace quorvex
