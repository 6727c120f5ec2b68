// The order in which a request name is tested: built-in requests first,
// then the user's macros, then the table of simple requests, then comments.
#include "eqn/eqn.h"
#include "requests/requests.h"
#include "tbl/tbl.h"

#include <cstdint>
#include <iterator>
#include <string_view>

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

// A request name of at most three characters packed into one number (0
// for a longer name, which no built-in request has).
constexpr uint32_t name_key(std::string_view name) {
    if (name.size() > 3) return 0;
    uint32_t key = uint32_t(name.size());
    for (const char ch : name) key = key << 8 | static_cast<unsigned char>(ch);
    return key;
}

struct NameKey {
    uint32_t key;
    int row;  // index in built_ins
};

// Every name of built_ins with its row, in table order.
constexpr auto built_in_keys = [] {
    struct T { NameKey v[64]; size_t n; } t{};
    for (size_t r = 0; r < std::size(built_ins); ++r) {
        const std::string_view names = built_ins[r].names;
        for (size_t pos = 0; pos < names.size();) {
            size_t end = names.find(' ', pos);
            if (end == std::string_view::npos) end = names.size();
            t.v[t.n++] = {name_key(names.substr(pos, end - pos)), int(r)};
            pos = end + 1;
        }
    }
    return t;
}();

constexpr bool keys_unique() {
    for (size_t i = 0; i < built_in_keys.n; ++i)
        for (size_t j = 0; j < i; ++j)
            if (built_in_keys.v[i].key == built_in_keys.v[j].key) return false;
    return true;
}
static_assert(keys_unique(), "a request name stands in two rows of built_ins");

// The row of built_ins that names `name`, or -1.
int find_built_in(const std::string& name) {
    const uint32_t key = name_key(name);
    if (key == 0) return -1;
    for (size_t i = 0; i < built_in_keys.n; ++i)
        if (built_in_keys.v[i].key == key) return built_in_keys.v[i].row;
    return -1;
}

}  // namespace

char* dispatch_request(Converter& c, Frame& f, char* p) {
    const std::string& name = f.token;
    if (name == ".") return comment_request(c, f, p);
    // Each name stands in one row at most, so the row found is the first that names it.
    const int b = find_built_in(name);
    if (b >= 0 && (!built_ins[b].manual_only || c.opt.manual_mode)) return built_ins[b].handler(c, f, p);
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
