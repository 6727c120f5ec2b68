// The requests of the man and ms packages that set the point size back to
// the base size, as groff's an.tmac and s.tmac do: a .ps or an unclosed
// \s holds up to the next of them, not to the end of the document.
#include "requests/size_resets.h"

#include "engine/fonts.h"

#include <cstdint>
#include <cstring>
#include <iterator>

namespace quorvex {

namespace {

struct ResetRow {
    const char* name;
    SizeReset man;  // with -m
    SizeReset ms;   // otherwise
};

// A request name of one or two letters after its dot as one number; 0 for
// any longer name (no row has one).
constexpr std::uint16_t name_key(const char* name) {
    if (name[0] == '\0' || name[1] == '\0') return 0;
    if (name[2] == '\0') return static_cast<unsigned char>(name[1]);
    if (name[3] != '\0') return 0;
    return std::uint16_t(static_cast<unsigned char>(name[1]) | static_cast<unsigned char>(name[2]) << 8);
}

constexpr SizeReset none = SizeReset::none, before = SizeReset::before, after = SizeReset::after,
                    opens = SizeReset::opens, restate = SizeReset::restate;

// man: paragraphs, headings and tagged paragraphs, and the input trap of
// .B and .I; ms: every paragraph, heading, display, quotation and indent
// macro.  Keeps, boxes and footnotes leave the size alone, but the LaTeX
// group they close ends a size declared inside: it is declared again.
static constexpr ResetRow size_resets[] = {
    {".PP", before, before}, {".LP", before, before}, {".P", before, none},   {".IP", before, before},
    {".TP", before, none},   {".HP", before, none},   {".SH", before, before}, {".SS", before, none},
    {".TH", before, none},   {".B", after, none},     {".I", after, none},    {".QP", none, before},
    {".XP", none, before},   {".NH", none, before},   {".RS", none, before},  {".RE", none, before},
    {".TL", none, before},   {".AU", none, before},   {".AI", none, before},  {".AB", none, before},
    {".DS", none, before},   {".DE", none, before},   {".QS", none, before},  {".QE", none, before},
    {".1C", none, before},   {".2C", none, before},   {".KS", opens, opens},  {".KF", opens, opens},
    {".B1", opens, opens},   {".FS", opens, opens},   {".KE", restate, restate}, {".B2", restate, restate},
    {".FE", restate, restate},
};

struct ResetKeys {
    std::uint16_t key[std::size(size_resets)];
};
constexpr ResetKeys reset_keys = [] {
    ResetKeys k{};
    for (size_t i = 0; i < std::size(size_resets); ++i) k.key[i] = name_key(size_resets[i].name);
    return k;
}();

// The request lines an input trap's window may hold before the size change
// (the an-no-space-flag and an-break-flag registers, a break).
constexpr int TRAP_WINDOW = 8;

bool control_line_start(char ch) { return ch == '.' || ch == '\''; }

}  // namespace

SizeReset size_reset_of(const Converter& c, const char* name) {
    const std::uint16_t key = name_key(name);
    if (key == 0) return SizeReset::none;
    for (size_t i = 0; i < std::size(size_resets); ++i)
        if (reset_keys.key[i] == key) return c.opt.manual_mode ? size_resets[i].man : size_resets[i].ms;
    return SizeReset::none;
}

void note_input_trap(Converter& c, std::string_view args, const char* next) {
    size_t i = 0;
    while (i < args.size() && (is_digit(args[i]) || args[i] == '+')) ++i;
    while (i < args.size() && is_blank(args[i])) ++i;
    const std::string_view name = args.substr(i, args.find_first_of(" \t", i) - i);
    c.type.trap_line = nullptr;
    if (!c.opt.manual_mode || name != "an-trap") return;
    // The .ps among the request lines that follow: the line after it is
    // the trap's.
    const char* at = next;
    for (int n = 0; n < TRAP_WINDOW && control_line_start(*at); ++n, at = skip_line(at)) {
        if (std::strncmp(at + 1, "ps", 2) == 0 && (is_blank(at[3]) || at[3] == '\n')) {
            c.type.trap_line = skip_line(at);
            return;
        }
    }
}

char* size_for_trap_line(Converter& c, Frame& f, char* next) {
    if (c.type.trap_line == nullptr || c.type.trap_line != next) return next;
    c.type.trap_line = nullptr;
    if (*next == '\0' || control_line_start(*next)) return next;
    const size_t length = std::strcspn(next, "\n");
    c.translate_text(std::string_view(next, length), f.out, false, true);
    reset_size(c, f, false);
    return next + length;
}

}  // namespace quorvex
