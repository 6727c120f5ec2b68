// The request table and the order in which a request name is looked up:
// the row of the name (in a document read as mdoc its mdoc row first; a
// row with macro_first only when no user macro of the name exists), then
// the user's macros, then a macro named by the name and the first word
// after it, then the unknown request.
#include "eqn/eqn.h"
#include "man/man.h"
#include "mdoc/mdoc.h"
#include "ms/ms.h"
#include "ms/ms_collect.h"
#include "requests/handlers.h"
#include "requests/roff_requests.h"
#include "requests/size_resets.h"
#include "engine/fonts.h"

#include <climits>
#include <cstring>
#include <cstdint>
#include <iterator>
#include <string_view>

namespace quorvex {

namespace {

char* eqn_row(Converter& c, Frame& f, char* p, Args&) { return eqn_request(c, f, p); }

constexpr std::uint16_t simple = macro_first;                  // a simple request
constexpr std::uint16_t simple_closing = macro_first | closes_lists;
constexpr std::uint16_t mdoc_block = only_mdoc;                         // an mdoc macro of its own line
constexpr std::uint16_t mdoc_parsed = only_mdoc | parsed;                // ... whose words may call macros
constexpr std::uint16_t mdoc_inline = only_mdoc | callable | parsed;     // a callable mdoc macro
constexpr Reader mdoc_words_ = Reader::mdoc_line;

// Every request, in the manner of a cmds[] table: {name, reader, handler,
// LaTeX text, flags}. Of the rows of one name the first that applies is
// taken, an mdoc row before the others in a document read as mdoc.
constexpr Request requests[] = {
    {".", Reader::none, comment_request, "", 0},
    // Fonts.
    // man: fonts of the words or of the next line.
    {".B", Reader::words, man_font_request, "bf", only_man},
    {".B", Reader::none, font_request, "bf", 0},
    {".bf", Reader::words, font_request, "bf", 0},
    {".I", Reader::words, man_font_request, "it", only_man},
    {".I", Reader::none, font_request, "it", 0},
    {".it", Reader::none, it_request, "it", 0},
    {".R", Reader::none, font_request, "rm", 0},
    {".rm", Reader::none, rm_request, "rm", 0},
    {".P", Reader::none, mapped_request, "\\par", only_man | simple_closing | skips_line},
    {".P", Reader::words, previous_font_request, "", 0},
    {".ft", Reader::word, ft_request, "", raw | skips_line},
    {".fam", Reader::word, fam_request, "", raw | skips_line},
    {".fp", Reader::string_def, fp_request, "", skips_line},
    {".ps", Reader::word, ps_request, "", skips_line},
    {".BR", Reader::line_words, alternate_fonts_request, "", only_man},
    {".BI", Reader::line_words, alternate_fonts_request, "", only_man},
    {".BI", Reader::none, ms_font_request, "\\bf\\itshape", simple},  // ms: text post pre
    {".IR", Reader::line_words, alternate_fonts_request, "", only_man},
    {".IB", Reader::line_words, alternate_fonts_request, "", only_man},
    {".RI", Reader::line_words, alternate_fonts_request, "", only_man},
    {".RB", Reader::line_words, alternate_fonts_request, "", only_man},
    {".BX", Reader::word, box_request, "", 0},
    // Abstract, lists, quotations, indents, keeps, references.
    {".AB", Reader::word, abstract_request, "", raw},
    {".IP", Reader::line_words, man_ip_request, "", 0},  // tag and indent, in man and ms
    {".TP", Reader::none, man_tp_request, "", only_man | ends_tp_lists},
    {".HP", Reader::word, man_hp_request, "", only_man | closes_lists | skips_line},
    {".QP", Reader::none, qp_request, "", 0},
    {".RS", Reader::word, man_rs_request, "", only_man | skips_line},
    {".RS", Reader::word, rs_request, "", skips_line},
    {".RE", Reader::word, man_re_request, "", only_man},
    {".RE", Reader::none, re_request, "", 0},
    {".Re", Reader::reference_lines, reference_request, "", 0},
    // Equations and tables.
    // man: headings, paragraphs, links, synopses, layout.
    {".SS", Reader::none, man_heading_request, "\\sshead", only_man | simple_closing},
    {".TQ", Reader::none, man_tq_request, "", only_man},
    {".PD", Reader::word, man_pd_request, "", only_man | skips_line},
    {".SB", Reader::words, man_font_request, "small\\bf", only_man},
    {".UR", Reader::word, man_link_request, "", only_man | raw | skips_line},
    {".MT", Reader::word, man_link_request, "", only_man | raw | skips_line},
    {".UE", Reader::line_words, man_link_end_request, "", only_man},
    {".ME", Reader::line_words, man_link_end_request, "", only_man},
    {".MR", Reader::line_words, man_mr_request, "", only_man},
    {".SY", Reader::line_words, man_sy_request, "", only_man | closes_lists},
    {".OP", Reader::line_words, man_op_request, "", only_man},
    {".YS", Reader::none, mapped_request, "\\par", only_man | skips_line},
    {".DT", Reader::none, man_quiet_request, "", only_man | simple | skips_line},
    {".AT", Reader::line_words, man_system_request, "", only_man | simple},
    {".IX", Reader::none, man_quiet_request, "", only_man | simple | skips_line},
    {".UN", Reader::none, man_quiet_request, "", only_man | simple | skips_line},
    {".EQ", Reader::none, eqn_row, "", 0},
    {".TS", Reader::word, ts_request, "", raw | skips_line},
    {".TE", Reader::none, te_request, "", 0},
    // Manual pages; without -m .TH is the simple request below.
    {".TH", Reader::arg_list, th_request, "", only_man},
    {".TH", Reader::quoted_line, mapped_request, "\\phead", simple},
    {".PN", Reader::arg_list, pn_request, "", only_man},
    {".CW", Reader::none, cw_request, "", only_man},
    {".CW", Reader::none, ms_font_request, "\\tt", simple},  // ms: text post pre
    {".MS", Reader::arg_list, ms_request, "", only_man},
    {".EX", Reader::word, ex_request, "", only_man | skips_line},
    {".EE", Reader::none, ee_request, "", only_man},
    {".NT", Reader::arg_list, nt_request, "", only_man},
    {".NE", Reader::none, ne_request, "", only_man},
    // Definitions.
    {".de", Reader::none, define_request, "", 0},
    {".ds", Reader::string_def, roff_string_request, "", 0},
    // The troff language: definitions, strings, registers, conditionals.
    {".de1", Reader::none, define_request, "", 0},
    {".dei", Reader::none, define_request, "", 0},
    {".am", Reader::none, define_request, "", 0},
    {".am1", Reader::none, define_request, "", 0},
    {".ami", Reader::none, define_request, "", 0},
    {".ig", Reader::none, define_request, "", 0},
    {".as", Reader::string_def, roff_string_request, "", 0},
    {".rn", Reader::none, rename_request, "", 0},
    {".als", Reader::none, rename_request, "", 0},
    {".shift", Reader::none, shift_request, "", 0},
    {".nr", Reader::none, nr_request, "", 0},
    {".rr", Reader::none, rr_request, "", 0},
    {".af", Reader::none, af_request, "", 0},
    {".if", Reader::none, if_request, "", 0},
    {".ie", Reader::none, ie_request, "", 0},
    {".el", Reader::none, el_request, "", 0},
    {".nop", Reader::none, nop_request, "", 0},
    {".tm", Reader::none, tm_request, "", 0},
    {".tm1", Reader::none, tm_request, "", 0},
    {".tmc", Reader::none, tm_request, "", 0},
    {".ab", Reader::none, ab_request, "", 0},
    // Diversions: their lines are kept for the call of the macro they fill.
    {".di", Reader::none, diversion_request, "", 0},
    {".da", Reader::none, diversion_request, "", 0},
    // Requests that would run a program or use a file.
    {".pso", Reader::none, refused_request, "", 0},
    {".sy", Reader::none, refused_request, "", 0},
    {".open", Reader::none, refused_request, "", 0},
    {".opena", Reader::none, refused_request, "", 0},
    {".write", Reader::none, refused_request, "", 0},
    {".writec", Reader::none, refused_request, "", 0},
    {".writem", Reader::none, refused_request, "", 0},
    {".close", Reader::none, refused_request, "", 0},
    // ms: contents, refer citations, pictures of the preprocessors.
    {".XS", Reader::none, xs_request, "", simple},
    {".XA", Reader::none, stray_entry_request, "", simple},
    {".XE", Reader::none, stray_entry_request, "", simple},
    {".PX", Reader::none, px_request, "", simple_closing},
    {".TC", Reader::none, px_request, "\\clearpage\\pagenumbering{roman}\n", simple_closing},
    {".R1", Reader::none, refer_options_request, "", simple},
    {".R2", Reader::none, stray_end_request, "", simple},
    {".PS", Reader::none, picture_request, "PE", simple},
    {".PE", Reader::none, stray_end_request, "", simple},
    {".PF", Reader::none, stray_end_request, "", simple},
    {".G1", Reader::none, picture_request, "G2", simple},
    {".G2", Reader::none, stray_end_request, "", simple},
    {".IS", Reader::none, picture_request, "IE", simple},
    {".IE", Reader::none, stray_end_request, "", simple},
    // Requests that only set layout, which LaTeX does its own way.
    {".nh", Reader::none, layout_request, "", simple},
    {".hy", Reader::none, layout_request, "", simple},
    {".hw", Reader::none, layout_request, "", simple},
    {".hym", Reader::none, layout_request, "", simple},
    {".hys", Reader::none, layout_request, "", simple},
    {".hla", Reader::none, layout_request, "", simple},
    {".hlm", Reader::none, layout_request, "", simple},
    {".hpf", Reader::none, layout_request, "", simple},
    {".hcode", Reader::none, layout_request, "", simple},
    {".ad", Reader::none, layout_request, "", simple},
    {".ss", Reader::none, layout_request, "", simple},
    {".cs", Reader::none, layout_request, "", simple},
    {".ev", Reader::none, layout_request, "", simple},
    {".lg", Reader::none, layout_request, "", simple},
    {".pc", Reader::none, layout_request, "", simple},
    {".hc", Reader::none, layout_request, "", simple},
    {".mk", Reader::none, layout_request, "", simple},
    {".rt", Reader::none, layout_request, "", simple},
    {".ne", Reader::none, layout_request, "", simple},
    {".ll", Reader::none, layout_request, "", simple},
    {".lt", Reader::none, layout_request, "", simple},
    {".po", Reader::none, layout_request, "", simple},
    {".pl", Reader::none, layout_request, "", simple},
    {".ta", Reader::none, layout_request, "", simple},
    {".tc", Reader::none, layout_request, "", simple},
    {".lc", Reader::none, layout_request, "", simple},
    {".fc", Reader::none, layout_request, "", simple},
    {".wh", Reader::none, layout_request, "", simple},
    {".ch", Reader::none, layout_request, "", simple},
    {".dt", Reader::none, layout_request, "", simple},
    {".em", Reader::none, layout_request, "", simple},
    {".blm", Reader::none, layout_request, "", simple},
    {".lsm", Reader::none, layout_request, "", simple},
    {".warn", Reader::none, layout_request, "", simple},
    {".do", Reader::none, layout_request, "", simple},
    {".cp", Reader::none, layout_request, "", simple},
    {".ptr", Reader::none, layout_request, "", simple},
    {".pm", Reader::none, layout_request, "", simple},
    {".pnr", Reader::none, layout_request, "", simple},
    {".kern", Reader::none, layout_request, "", simple},
    {".lf", Reader::none, layout_request, "", simple},
    {".mc", Reader::none, layout_request, "", simple},
    {".nm", Reader::none, layout_request, "", simple},
    {".nn", Reader::none, layout_request, "", simple},
    {".fl", Reader::none, layout_request, "", simple},
    {".vpt", Reader::none, layout_request, "", simple},
    {".cflags", Reader::none, layout_request, "", simple},
    // The escape and control characters, and the output translations.
    {".ec", Reader::none, ec_request, "", 0},
    {".eo", Reader::none, ec_request, "", 0},
    {".ecs", Reader::none, ec_request, "", 0},
    {".ecr", Reader::none, ec_request, "", 0},
    {".cc", Reader::none, cc_request, "", 0},
    {".c2", Reader::none, cc_request, "", 0},
    {".tr", Reader::none, tr_request, "", 0},
    // Spacing: the text is the format of the length.
    {".sp", Reader::word, sp_request, "\\par\\vspace{%3.1f%s}", raw},
    {".in", Reader::word, in_request, "\\ind{%3.1f%s}", raw},
    {".ls", Reader::word, ls_request, "\\baselineskip=%3.1f%s", raw},
    {".ti", Reader::word, ti_request, "\\tmpind{%3.1f%s}", raw},
    {".vs", Reader::word, vs_request, "\\par\\vspace{%3.1f%s}", raw},
    {".so", Reader::none, so_request, "", 0},
    {".nx", Reader::none, nx_request, "", 0},
    // The simple requests: a text, and the argument in braces after it.
    {".1C", Reader::none, mapped_request, "\\onecolumn", simple_closing | skips_line},
    {".AE", Reader::none, mapped_request, "\\end{abstract}", simple_closing | skips_line | ends_abstract},
    {".AI", Reader::lines_to_request, mapped_request, "\\authoraff", simple_closing},
    {".AU", Reader::lines_to_request, mapped_request, "\\author", simple_closing},
    {".Ac", Reader::none, mapped_request, "\\ACK", simple_closing | skips_line},
    {".FE", Reader::none, mapped_request, "}", simple | skips_line | closes_group},
    {".Ic", Reader::none, mapped_request, "\\caption{", simple_closing | skips_line},
    {".Ie", Reader::none, mapped_request, "}\\end{figure}", simple_closing | skips_line | closes_group},
    {".Is", Reader::none, mapped_request, "\\begin{figure}", simple_closing | skips_line | opens_group},
    {".LP", Reader::none, mapped_request, "\\par\\noindent", simple_closing | skips_line},
    {".MH", Reader::lines_to_request, mapped_request, "\\mhead", simple_closing},
    {".PP", Reader::none, mapped_request, "\\par", simple_closing | skips_line},
    {".QE", Reader::none, mapped_request, "\\end{quotation}", simple_closing | skips_line | ends_qs},
    {".QS", Reader::none, mapped_request, "\\begin{quotation}", simple_closing | skips_line | opens_qs},
    {".UC", Reader::line_words, man_system_request, "", only_man | simple},
    {".UC", Reader::none, mapped_request, "", simple | skips_line},
    {".bp", Reader::none, mapped_request, "\\newpage", simple_closing | skips_line},
    {".br", Reader::none, mapped_request, "\\nwl", simple | skips_line},
    {".ce", Reader::counted_lines, mapped_request, "\\cntr", simple},
    {".cu", Reader::counted_lines, mapped_request, "\\undertext", simple},
    {".fi", Reader::none, mapped_request, "\\dofill", simple | skips_line},
    {".na", Reader::none, mapped_request, "\\raggedright", simple | skips_line},
    {".nf", Reader::none, mapped_request, "\\nofill", simple | skips_line},
    {".ns", Reader::none, mapped_request, "", simple | skips_line},
    {".ul", Reader::counted_lines, mapped_request, "\\undertext", simple},
    // mdoc: the prologue, sections and paragraphs, displays and blocks.
    {".Dd", mdoc_words_, mdoc_dd, "", mdoc_block},
    {".Dt", mdoc_words_, mdoc_dt, "", mdoc_block},
    {".Os", mdoc_words_, mdoc_os, "", mdoc_block},
    {".Sh", mdoc_words_, mdoc_sh, "\\shead", mdoc_parsed},
    {".Ss", mdoc_words_, mdoc_sh, "\\mdocsubhead", mdoc_parsed},
    {".Pp", mdoc_words_, mdoc_pp, "", mdoc_block},
    {".Lp", mdoc_words_, mdoc_pp, "", mdoc_block},
    {".Bd", mdoc_words_, mdoc_bd, "", mdoc_block},
    {".Ed", mdoc_words_, mdoc_ed, "display", mdoc_block},
    {".D1", mdoc_words_, mdoc_d1, "", mdoc_parsed},
    {".Dl", mdoc_words_, mdoc_d1, "\\tt{}", mdoc_parsed},
    {".Bf", mdoc_words_, mdoc_bf, "", mdoc_block},
    {".Ef", mdoc_words_, mdoc_ed, "font", mdoc_block},
    {".Bk", mdoc_words_, mdoc_bk, "", mdoc_block},
    {".Ek", mdoc_words_, mdoc_ed, "keep", mdoc_block},
    {".Db", mdoc_words_, mdoc_ignored, "", mdoc_block},
    {".Tg", mdoc_words_, mdoc_ignored, "", mdoc_block},
    {".Hf", mdoc_words_, mdoc_ignored, "", mdoc_block},
    // mdoc: lists.
    {".Bl", mdoc_words_, mdoc_bl, "", mdoc_block},
    {".It", mdoc_words_, mdoc_it, "", mdoc_parsed},
    {".El", mdoc_words_, mdoc_ed, "list", mdoc_block},
    {".Ta", mdoc_words_, mdoc_ta, "", mdoc_inline},
    {".Xo", mdoc_words_, mdoc_xo, "", mdoc_inline},
    {".Xc", mdoc_words_, mdoc_xc, "", mdoc_inline},
    // mdoc: in-line macros; a font macro's text is its font.
    {".Ad", mdoc_words_, mdoc_font, "\\it{}", mdoc_inline},
    {".Cm", mdoc_words_, mdoc_font, "\\bf{}", mdoc_inline},
    {".Dv", mdoc_words_, mdoc_font, "", mdoc_inline},
    {".Em", mdoc_words_, mdoc_font, "\\it{}", mdoc_inline},
    {".Er", mdoc_words_, mdoc_font, "", mdoc_inline},
    {".Ev", mdoc_words_, mdoc_font, "", mdoc_inline},
    {".Fr", mdoc_words_, mdoc_font, "", mdoc_inline},
    {".Ic", mdoc_words_, mdoc_font, "\\bf{}", mdoc_inline},
    {".Li", mdoc_words_, mdoc_font, "\\tt{}", mdoc_inline},
    {".Ms", mdoc_words_, mdoc_font, "\\bf{}", mdoc_inline},
    {".Mt", mdoc_words_, mdoc_font, "\\it{}", mdoc_inline},
    {".No", mdoc_words_, mdoc_font, "", mdoc_inline},
    {".Pa", mdoc_words_, mdoc_font, "\\it{}\t\\(ti", mdoc_inline},
    {".Sx", mdoc_words_, mdoc_font, "", mdoc_inline},
    {".Sy", mdoc_words_, mdoc_font, "\\bf{}", mdoc_inline},
    {".Tn", mdoc_words_, mdoc_font, "", mdoc_inline},
    {".Va", mdoc_words_, mdoc_font, "\\it{}", mdoc_inline},
    {".Ft", mdoc_words_, mdoc_synopsis_line, "\\it{}\t\\par", mdoc_inline},
    {".Ot", mdoc_words_, mdoc_synopsis_line, "\\it{}\t\\par", mdoc_inline},
    {".Fd", mdoc_words_, mdoc_synopsis_line, "\\bf{}\t\\nwl", mdoc_inline},
    {".Cd", mdoc_words_, mdoc_synopsis_line, "\\bf{}\t\\nwl", mdoc_inline},
    {".Vt", mdoc_words_, mdoc_synopsis_line, "\\it{}\t", mdoc_inline},
    {".Nm", mdoc_words_, mdoc_nm, "\\bf{}", mdoc_inline},
    {".Fl", mdoc_words_, mdoc_fl, "\\bf{}", mdoc_inline},
    {".Ar", mdoc_words_, mdoc_ar, "\\it{}", mdoc_inline},
    {".Nd", mdoc_words_, mdoc_nd, "", mdoc_inline},
    {".Xr", mdoc_words_, mdoc_xr, "", mdoc_inline},
    {".Fn", mdoc_words_, mdoc_fn, "", mdoc_inline},
    {".Fo", mdoc_words_, mdoc_fo, "", mdoc_inline},
    {".Fa", mdoc_words_, mdoc_fa, "\\it{}", mdoc_inline},
    {".Fc", mdoc_words_, mdoc_fc, "", mdoc_inline},
    {".In", mdoc_words_, mdoc_in, "", mdoc_inline},
    {".Lk", mdoc_words_, mdoc_lk, "", mdoc_inline},
    {".An", mdoc_words_, mdoc_an, "", mdoc_inline},
    // mdoc: enclosures, their open and close parts: the texts before and
    // after, and the font inside.
    {".Aq", mdoc_words_, mdoc_enclose, "$\\langle$\t$\\rangle$", mdoc_inline},
    {".Bq", mdoc_words_, mdoc_enclose, "[\t]", mdoc_inline},
    {".Brq", mdoc_words_, mdoc_enclose, "\\{\t\\}", mdoc_inline},
    {".Dq", mdoc_words_, mdoc_enclose, "``\t''", mdoc_inline},
    {".Op", mdoc_words_, mdoc_enclose, "[\t]", mdoc_inline},
    {".Pq", mdoc_words_, mdoc_enclose, "(\t)", mdoc_inline},
    {".Ql", mdoc_words_, mdoc_enclose, "`\t'\t\\tt{}", mdoc_inline},
    {".Qq", mdoc_words_, mdoc_enclose, "\"\t\"", mdoc_inline},
    {".Sq", mdoc_words_, mdoc_enclose, "`\t'", mdoc_inline},
    {".Ao", mdoc_words_, mdoc_open, "$\\langle$", mdoc_inline},
    {".Ac", mdoc_words_, mdoc_close, "$\\rangle$", mdoc_inline},
    {".Bo", mdoc_words_, mdoc_open, "[", mdoc_inline},
    {".Bc", mdoc_words_, mdoc_close, "]", mdoc_inline},
    {".Bro", mdoc_words_, mdoc_open, "\\{", mdoc_inline},
    {".Brc", mdoc_words_, mdoc_close, "\\}", mdoc_inline},
    {".Do", mdoc_words_, mdoc_open, "``", mdoc_inline},
    {".Dc", mdoc_words_, mdoc_close, "''", mdoc_inline},
    {".Oo", mdoc_words_, mdoc_open, "[", mdoc_inline},
    {".Oc", mdoc_words_, mdoc_close, "]", mdoc_inline},
    {".Po", mdoc_words_, mdoc_open, "(", mdoc_inline},
    {".Pc", mdoc_words_, mdoc_close, ")", mdoc_inline},
    {".Qo", mdoc_words_, mdoc_open, "\"", mdoc_inline},
    {".Qc", mdoc_words_, mdoc_close, "\"", mdoc_inline},
    {".So", mdoc_words_, mdoc_open, "`", mdoc_inline},
    {".Sc", mdoc_words_, mdoc_close, "'", mdoc_inline},
    {".Eo", mdoc_words_, mdoc_pf, "", mdoc_inline},
    {".Ec", mdoc_words_, mdoc_ec, "", mdoc_inline},
    {".Es", mdoc_words_, mdoc_es, "", mdoc_inline},
    {".En", mdoc_words_, mdoc_es, "", mdoc_inline},
    // mdoc: spacing.
    {".Ns", mdoc_words_, mdoc_ns, "", mdoc_inline},
    {".Pf", mdoc_words_, mdoc_pf, "", mdoc_inline},
    {".Ap", mdoc_words_, mdoc_ap, "", mdoc_inline},
    {".Sm", mdoc_words_, mdoc_sm, "", mdoc_inline},
    // mdoc: fixed texts, systems and standards.
    {".Ux", mdoc_words_, mdoc_fixed, "UNIX", mdoc_inline},
    {".Ud", mdoc_words_, mdoc_fixed, "currently under development.", mdoc_inline},
    {".Bt", mdoc_words_, mdoc_fixed, "is currently in beta test.", mdoc_inline},
    {".Bsx", mdoc_words_, mdoc_bsd, "BSD/OS", mdoc_inline},
    {".Fx", mdoc_words_, mdoc_bsd, "FreeBSD", mdoc_inline},
    {".Nx", mdoc_words_, mdoc_bsd, "NetBSD", mdoc_inline},
    {".Ox", mdoc_words_, mdoc_bsd, "OpenBSD", mdoc_inline},
    {".Dx", mdoc_words_, mdoc_bsd, "DragonFly", mdoc_inline},
    {".Bx", mdoc_words_, mdoc_bx, "", mdoc_inline},
    {".At", mdoc_words_, mdoc_at, "", mdoc_inline},
    {".St", mdoc_words_, mdoc_st, "", mdoc_inline},
    {".Lb", mdoc_words_, mdoc_lb, "", mdoc_parsed},
    {".Ex", mdoc_words_, mdoc_ex, "", mdoc_parsed},
    {".Rv", mdoc_words_, mdoc_rv, "", mdoc_parsed},
    // mdoc: references.
    {".Rs", mdoc_words_, mdoc_rs, "", mdoc_block},
    {".Re", mdoc_words_, mdoc_re, "", mdoc_block},
    {".%A", mdoc_words_, mdoc_field, "A", mdoc_parsed},
    {".%B", mdoc_words_, mdoc_field, "B", mdoc_parsed},
    {".%C", mdoc_words_, mdoc_field, "C", mdoc_parsed},
    {".%D", mdoc_words_, mdoc_field, "D", mdoc_parsed},
    {".%I", mdoc_words_, mdoc_field, "I", mdoc_parsed},
    {".%J", mdoc_words_, mdoc_field, "J", mdoc_parsed},
    {".%N", mdoc_words_, mdoc_field, "N", mdoc_parsed},
    {".%O", mdoc_words_, mdoc_field, "O", mdoc_parsed},
    {".%P", mdoc_words_, mdoc_field, "P", mdoc_parsed},
    {".%Q", mdoc_words_, mdoc_field, "Q", mdoc_parsed},
    {".%R", mdoc_words_, mdoc_field, "R", mdoc_parsed},
    {".%T", mdoc_words_, mdoc_field, "T", mdoc_parsed},
    {".%U", mdoc_words_, mdoc_field, "U", mdoc_parsed},
    {".%V", mdoc_words_, mdoc_field, "V", mdoc_parsed},

    // ms: headings, the title block, displays and keeps, text macros,
    // footnotes, page furniture (src/ms/). A manual page keeps the rows
    // it had before them.
    {".NH", Reader::quoted_line, mapped_request, "\\section", only_man | simple_closing},
    {".NH", Reader::none, nh_request, "", simple_closing},
    {".SH", Reader::none, man_heading_request, "\\shead", only_man | simple_closing},
    {".SH", Reader::none, sh_request, "", simple_closing},
    {".XN", Reader::none, not_in_manual, "", only_man | simple},
    {".XN", Reader::none, xn_request, "", simple_closing},
    {".XH", Reader::none, not_in_manual, "", only_man | simple},
    {".XH", Reader::none, xn_request, "", simple_closing},
    {".TL", Reader::lines_to_request, mapped_request, "\\title", only_man | simple_closing},
    {".TL", Reader::none, tl_request, "", simple_closing},
    {".RP", Reader::none, not_in_manual, "", only_man | simple},
    {".RP", Reader::none, rp_request, "", simple},
    {".ND", Reader::none, not_in_manual, "", only_man | simple},
    {".ND", Reader::none, date_request, "", simple},
    {".DA", Reader::none, not_in_manual, "", only_man | simple},
    {".DA", Reader::none, date_request, "foot", simple},
    {".TM", Reader::none, not_in_manual, "", only_man | simple},
    {".TM", Reader::none, mapped_request, "", simple | skips_line},
    {".CS", Reader::none, not_in_manual, "", only_man | simple},
    {".CS", Reader::none, mapped_request, "", simple | skips_line},
    {".DS", Reader::none, mapped_request, "\\displaybegin", only_man | simple_closing | skips_line | opens_group},
    {".DS", Reader::none, ds_request, "", simple_closing},
    {".ID", Reader::none, not_in_manual, "", only_man | simple},
    {".ID", Reader::none, ds_request, "I", simple_closing},
    {".LD", Reader::none, not_in_manual, "", only_man | simple},
    {".LD", Reader::none, ds_request, "L", simple_closing},
    {".CD", Reader::none, not_in_manual, "", only_man | simple},
    {".CD", Reader::none, ds_request, "C", simple_closing},
    {".BD", Reader::none, not_in_manual, "", only_man | simple},
    {".BD", Reader::none, ds_request, "B", simple_closing},
    {".DE", Reader::none, mapped_request, "\\displayend", only_man | simple_closing | skips_line | closes_group},
    {".DE", Reader::none, de_request, "", simple_closing | skips_line},
    {".P1", Reader::none, not_in_manual, "", only_man | simple},
    {".P1", Reader::none, p1_request, "", simple_closing},
    {".P2", Reader::none, not_in_manual, "", only_man | simple},
    {".P2", Reader::none, p2_request, "", simple_closing | skips_line},
    // A keep holds its block on one page; a floating keep stays in place.
    {".KS", Reader::none, mapped_request, "{\\nobreak", only_man | simple | skips_line | opens_group},
    {".KS", Reader::none, mapped_request, "\\keepbegin", simple | skips_line},
    {".KF", Reader::none, kf_request, "", only_man},
    {".KF", Reader::none, mapped_request, "\\keepbegin", simple | skips_line},
    {".KE", Reader::none, ke_request, "", only_man},
    {".KE", Reader::none, mapped_request, "\\keepend", simple | skips_line},
    {".UX", Reader::none, not_in_manual, "", only_man | simple},
    {".UX", Reader::none, ux_request, "", simple},
    {".UL", Reader::quoted_line, mapped_request, "\\undertext", only_man | simple},
    {".UL", Reader::none, ul_request, "", simple},
    {".SM", Reader::words, man_font_request, "small", only_man},
    {".SM", Reader::none, size_request, "-", simple | skips_line},
    {".LG", Reader::none, not_in_manual, "", only_man | simple},
    {".LG", Reader::none, size_request, "+", simple | skips_line},
    {".NL", Reader::none, not_in_manual, "", only_man | simple},
    {".NL", Reader::none, size_request, "", simple | skips_line},
    {".XP", Reader::none, not_in_manual, "", only_man | simple},
    {".XP", Reader::none, mapped_request, "\\xpara", simple_closing | skips_line},
    {".FS", Reader::none, mapped_request, "\\footnote{", only_man | simple | skips_line | opens_group},
    {".FS", Reader::none, fs_request, "", simple},
    {".EH", Reader::none, not_in_manual, "", only_man | simple},
    {".EH", Reader::none, page_title_request, "\\evenhead", simple},
    {".OH", Reader::none, not_in_manual, "", only_man | simple},
    {".OH", Reader::none, page_title_request, "\\oddhead", simple},
    {".EF", Reader::none, not_in_manual, "", only_man | simple},
    {".EF", Reader::none, page_title_request, "\\evenfoot", simple},
    {".OF", Reader::none, not_in_manual, "", only_man | simple},
    {".OF", Reader::none, page_title_request, "\\oddfoot", simple},
    {".tl", Reader::none, not_in_manual, "", only_man | simple},
    {".tl", Reader::none, page_title_request, "\\titleline", simple},
    {".2C", Reader::none, mapped_request, "\\twocolumn", simple_closing | skips_line},
    {".MC", Reader::none, not_in_manual, "", only_man | simple},
    {".MC", Reader::none, mapped_request, "\\twocolumn", simple_closing | skips_line},
    {".B1", Reader::none, mapped_request, "\\boxit{", only_man | simple | skips_line | opens_group},
    {".B1", Reader::none, mapped_request, "\\boxbegin", simple | skips_line | opens_group},
    {".B2", Reader::none, mapped_request, "}", only_man | simple | skips_line | closes_group},
    {".B2", Reader::none, mapped_request, "\\boxend", simple | skips_line | closes_group},

    // ms: the cover sheet, the date and the page number (src/ms/cover.cpp).
    {".pn", Reader::none, not_in_manual, "", only_man | simple},
    {".pn", Reader::none, ms_pn_request, "", simple},
};
constexpr size_t row_count = std::size(requests);

// ---- Looking a name up -----------------------------------------------------

// A request name of at most seven characters packed into one number; 0 for
// a longer name, which no row has.
constexpr std::uint64_t name_key(std::string_view name) {
    if (name.size() > 7) return 0;
    std::uint64_t key = std::uint64_t(name.size());
    for (const char ch : name) key = key << 8 | static_cast<unsigned char>(ch);
    return key;
}

constexpr int slot_bits = 11;
constexpr size_t slot_count = size_t(1) << slot_bits;  // well above row_count
constexpr std::uint16_t no_row = 0xffff;
static_assert(row_count < no_row && 3 * row_count < slot_count);

constexpr size_t slot_of(std::uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> (64 - slot_bits)); }

struct Index {
    std::uint64_t key[row_count];
    std::uint16_t next[row_count];  // the next row of the same name, or no_row
    std::uint16_t slot[slot_count];  // the first row of a name, or no_row
};

// The rows' keys, an open-addressing index of the first row of each name,
// and the chain of the rows of one name in table order.
constexpr Index request_index = [] {
    Index t{};
    for (std::uint16_t& s : t.slot) s = no_row;
    for (size_t r = 0; r < row_count; ++r) {
        t.key[r] = name_key(requests[r].name);
        t.next[r] = no_row;
        size_t s = slot_of(t.key[r]);
        while (t.slot[s] != no_row && t.key[t.slot[s]] != t.key[r]) s = (s + 1) & (slot_count - 1);
        if (t.slot[s] == no_row) {
            t.slot[s] = std::uint16_t(r);
            continue;
        }
        size_t last = t.slot[s];
        while (t.next[last] != no_row) last = t.next[last];
        t.next[last] = std::uint16_t(r);
    }
    return t;
}();

constexpr bool rows_well_formed() {
    for (size_t r = 0; r < row_count; ++r)
        if (request_index.key[r] == 0) return false;  // a name too long to pack
    return true;
}
static_assert(rows_well_formed(), "a request name is too long");

// The first row of `name` that applies, or nullptr: an mdoc row first in a
// document read as mdoc, rows of the man macros only with -m.
const Request* find_row(const std::string& name, bool manual, bool mdoc) {
    const std::uint64_t key = name_key(name);
    if (key == 0) return nullptr;
    for (size_t s = slot_of(key); request_index.slot[s] != no_row; s = (s + 1) & (slot_count - 1)) {
        size_t r = request_index.slot[s];
        if (request_index.key[r] != key) continue;
        const Request* found = nullptr;
        for (; r != no_row; r = request_index.next[r]) {
            const std::uint16_t flags = requests[r].flags;
            if ((flags & only_mdoc) != 0 ? !mdoc : (!manual && (flags & only_man) != 0)) continue;
            if (mdoc && (flags & only_mdoc) != 0) return &requests[r];
            if (found == nullptr) found = &requests[r];
        }
        return found;
    }
    return nullptr;
}

// ---- Readers ---------------------------------------------------------------

// The count of counted_lines: the integer the argument begins with (an
// optional sign, then digits), 0 when it begins otherwise, 1 when empty.
int line_count(const std::string& arg) {
    if (arg.empty()) return 1;
    size_t i = (arg[0] == '+' || arg[0] == '-') ? 1 : 0;
    long long n = 0;
    for (; i < arg.size() && is_digit(arg[i]) && n <= INT_MAX; ++i) n = n * 10 + (arg[i] - '0');
    if (n > INT_MAX) n = INT_MAX;
    return arg[0] == '-' ? -int(n) : int(n);
}

}  // namespace

// words: the arguments up to the first empty one (a line end, or "").
char* read_words(Converter& c, char* p, std::vector<std::string>& list) {
    std::string arg;
    for (;;) {
        p += c.get_arg(p, arg, 1);
        if (arg.empty()) return p;
        list.push_back(arg);
    }
}

namespace {

// line_words: every argument up to the line end. A quoted argument may run
// over line ends: the reading goes on after the last line an argument took,
// so that no line is translated twice.
char* read_line_words(Converter& c, char* p, std::vector<std::string>& list) {
    std::string arg;
    while (*p != '\n' && *p != '\0') {
        const size_t n = c.get_arg(p, arg, 1);
        if (n == 0) break;  // a carriage return or other white space ends the line here
        p += n;
        list.push_back(arg);
        while (is_blank(*p)) ++p;
    }
    return skip_line(p);
}

// arg_list: troff interpolates the strings and registers of the line
// before it splits the line into arguments (rpcgen's .TH \*(x}).
char* read_arg_list(Converter& c, char* p, Args& a) {
    const size_t n = std::strcspn(p, "\n");
    const std::string_view line(p, n);
    if (line.find("\\*") == std::string_view::npos && line.find("\\n") == std::string_view::npos)
        return p + get_arg_list(c, p, a.list, 1);
    std::string text = c.roff.interpolate_line(line);
    text += '\n';
    get_arg_list(c, text.data(), a.list, 1);
    return p + n + (p[n] == '\n' ? 1 : 0);
}

// tag_line: a tagged paragraph directly followed by another has no tag line
// of its own, the next request takes the tag.
// A tag line ending in \c takes the next line into the tag, as troff joins them.
constexpr int TAG_LINES_MAX = 8;

char* read_tag_line(Converter& c, char* p, Args& a) {
    p = skip_line(p);
    get_token(p, a.word);
    a.absent = a.word == ".TP" || a.word == ".HP";
    if (a.absent) return p;
    char* const line_end = p + std::strcspn(p, "\n");
    char* end = line_end;
    for (int n = 1; n < TAG_LINES_MAX && *end == '\n' && end[1] != '\0' && end > p && joins_next_line(end); ++n)
        end += 1 + std::strcspn(end + 1, "\n");
    if (end == line_end) return p + c.get_line(p, a.word, 1);
    a.word.clear();
    c.translate_text(std::string_view(p, size_t(end - p)), a.word, false, true);
    return end;
}

// Reads the row's arguments into `a`; returns the position after them. One
// dispatch switch over the readers.
char* read_arguments(Converter& c, char* p, const Request& row, Args& a) {
    const int translate = (row.flags & raw) != 0 ? 0 : 1;
    switch (row.reader) {
    case Reader::none:
        return p;
    case Reader::word:
        return p + c.get_arg(p, a.word, translate);
    case Reader::words:
        return read_words(c, p, a.list);
    case Reader::line_words:
        return read_line_words(c, p, a.list);
    case Reader::quoted_line:
        p += skip_blanks(p);
        return p + c.get_quoted_line(p, a.word, 1);
    case Reader::lines_to_request:
        p = skip_line(p);
        return p + get_lines_until_request(c, p, a.word);
    case Reader::counted_lines: {
        std::string count;
        p = skip_line(p + c.get_arg(p, count, 0));
        return p + get_lines(c, p, a.word, line_count(count));
    }
    case Reader::reference_lines:
        p = skip_line(p);
        return p + get_reference_lines(c, p, a.word);
    case Reader::tag_line:
        return read_tag_line(c, p, a);
    case Reader::arg_list:
        return read_arg_list(c, p, a);
    case Reader::string_def:
        // A page string named alone takes its value from the next line
        // (a text line: before a request it is empty); any other string
        // so named is empty, as troff reads it.
        p += c.get_arg(p, a.word, 0);
        if (ds_value_on_next_line(a.word)) {
            const size_t n = skip_blanks(p);
            if (p[n] != '.' && p[n] != '\'') p += n;
        }
        while (is_blank(*p)) ++p;
        return p + c.get_line(p, a.rest, 0);
    case Reader::body:
        return p + read_macro_definition(c, p, a);
    case Reader::mdoc_line:
        return mdoc_read_line(c, p, a.list);
    }
    return p;
}

char* run_row(Converter& c, Frame& f, char* p, const Request& row) {
    // A size left in force ends where the package sets the base size again.
    const SizeReset reset = c.type.sized ? size_reset_of(c, row.name) : SizeReset::none;
    if (reset == SizeReset::before) reset_size(c, f, true);
    if (reset == SizeReset::opens) open_size_group(c);
    if ((row.flags & closes_lists) != 0) close_lists(c, f.out);
    if ((row.flags & ends_tp_lists) != 0) end_lists_for_tp(c, f.out);
    if (c.ms.front.cover_open) cover_before_request(c, f, row.name);
    Args a;
    a.row = &row;
    p = read_arguments(c, p, row, a);
    if ((row.flags & skips_line) != 0) p = skip_line(p);
    p = row.handler(c, f, p, a);
    if (c.ms.front.cover_open) cover_after_request(c, f, row.name);
    if (reset == SizeReset::after) reset_size(c, f, false);
    if (reset == SizeReset::restate) close_size_group(c, f);
    return p;
}

}  // namespace

const Request* mdoc_row(const Converter& c, const std::string& name) {
    return find_row(name, c.opt.manual_mode, c.mdoc.on);
}

bool known_request(const Converter& c, const std::string& name) {
    return find_row(name, c.opt.manual_mode, c.mdoc.on) != nullptr || (c.macro_count > 0 && find_macro(c, name) >= 0);
}

char* dispatch_request(Converter& c, Frame& f, char* p) {
    // mdoc's reference fields (.%A ...): "%" ends no name there.
    if (c.mdoc.on && f.token == "." && p[0] == '%' && p[1] >= 'A' && p[1] <= 'Z') {
        f.token += std::string_view(p, 2);
        p += 2;
    }
    const std::string& name = f.token;
    if (name.size() == 1)
        if (char* r = control_line(c, f, p)) return r;
    // An expanded macro's name runs to the blank, as troff reads it
    // (".man-ref"), whatever request its first characters name.
    if (!c.roff_expanded.empty() && !is_blank_or_newline(*p) && *p != '\0') {
        std::string word;
        const size_t n = get_word(p, word);
        if (is_expanded_macro(c, name + word)) {
            f.token = name + word;
            return expand_macro(c, f, p + n);
        }
    }
    // refer's ".[" and ".]": a name of no letters.
    if (name.size() == 1 && (*p == '[' || *p == ']'))
        if (char* r = refer_line(c, f, p)) return r;
    const Request* row = find_row(name, c.opt.manual_mode, c.mdoc.on);
    if (row != nullptr && (row->flags & macro_first) == 0) return run_row(c, f, p, *row);
    if (is_expanded_macro(c, name)) return expand_macro(c, f, p);
    if (c.macro_count > 0) {
        const int index = find_macro(c, name);
        if (index >= 0) return invoke_macro(c, f, p, index);
    }
    if (row != nullptr) return run_row(c, f, p, *row);
    if (c.macro_count > 0) {
        std::string word;
        const size_t n = get_word(p, word);
        const int index = find_macro(c, name + word);
        if (index >= 0) return invoke_macro(c, f, p + n, index);
    }
    return unknown_request(c, f, p);
}

}  // namespace quorvex
