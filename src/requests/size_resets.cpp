// The requests of the man and ms packages that set the point size back to
// the base size, as groff's an.tmac and s.tmac do: a .ps or an unclosed
// \s holds up to the next of them, not to the end of the document.
#include "requests/size_resets.h"

namespace quorvex {

namespace {

struct ResetRow {
    std::string_view name;
    SizeReset man;  // with -m
    SizeReset ms;   // otherwise
};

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

}  // namespace

SizeReset size_reset_of(const Converter& c, std::string_view name) {
    for (const ResetRow& r : size_resets)
        if (r.name == name) return c.opt.manual_mode ? r.man : r.ms;
    return SizeReset::none;
}

}  // namespace quorvex
