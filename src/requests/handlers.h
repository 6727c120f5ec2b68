// The rows of the request table and their handlers. dispatch_request
// (dispatch.cpp) finds a request's row, reads its arguments as the row's
// reader says and hands them to the row's handler ready; the handler writes
// at f.out and returns the new reading position.
#pragma once

#include "requests/requests.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// How a row's arguments are read, starting just past the request name.
enum class Reader : std::uint8_t {
    none,              // nothing
    word,              // one argument (get_arg) into Args::word
    words,             // arguments into Args::list, up to the first empty one
    line_words,        // arguments into Args::list, up to the line end, which is skipped
    quoted_line,       // the rest of the line after blanks, "..." taken off (get_quoted_line)
    lines_to_request,  // the lines after the request line, up to one that starts with "."
                       // and an upper-case letter or another known request that writes
                       // no in-line text, joined into Args::word
    counted_lines,     // as many lines after the request line as its first argument says,
                       // up to a known request that writes no in-line text
    reference_lines,   // the lines of a .Re reference (get_reference_lines)
    tag_line,          // the line after the request line, unless it is .TP or .HP itself
    arg_list,          // the arguments of the line (get_arg_list) into Args::list
    string_def,        // a name as written into Args::word, then the line as written into Args::rest
    body,              // a macro name into Args::word, the body up to ".." into Args::rest
    mdoc_line,         // mdoc: the words of the line as written into Args::list; the line end is read
};

// Row flags.
enum : std::uint16_t {
    only_man = 1,          // a row only with -m; without it the name is looked up further
    macro_first = 2,       // a user macro of the same name takes the row's place
    closes_lists = 4,      // the open lists end before the arguments are read
    ends_tp_lists = 8,     // end_lists_for_tp before the arguments are read (.TP, .HP)
    raw = 16,              // word: the argument as written, not translated
    skips_line = 32,       // after the arguments the rest of the request line is skipped
    opens_qs = 64,         // mapped rows: the text as the .QS quotation allows (.QS)
    ends_qs = 128,         // ... (.QE)
    ends_abstract = 256,   // ... as the abstract allows (.AE)
    opens_group = 512,     // mapped rows: the text opens a TeX group (.KS "{", .DS, .B1, .FS, .Is)
    closes_group = 1024,   // ... and closes one (.DE, .B2, .FE, .Ie)
    only_mdoc = 2048,      // a row only in a document read as mdoc, taken before other rows of the name
    callable = 4096,       // mdoc: a word of a macro line that names the row calls it
    parsed = 8192,         // mdoc: the row's words may call macros
};

struct Request;

// What the reader of a row hands its handler.
struct Args {
    const Request* row = nullptr;
    std::string word;               // the argument, line or lines read; a macro or string name
    std::string rest;               // .ds: the value as written; .de: the translated body
    std::vector<std::string> list;  // the arguments of words, line_words and arg_list
    bool absent = false;            // tag_line: the next line is a .TP or .HP line
    int replaced = 0;               // body: the name is not a TeX control word
    MacroBody body;                 // body: what gathering it recorded
    CallCounts calls;               // body: the TeX names its lines call
};

using Handler = char* (*)(Converter& c, Frame& f, char* p, Args& a);

// One request: {name, reader, handler, LaTeX text, flags}.
struct Request {
    const char* name;    // with its dot
    Reader reader;
    Handler handler;
    const char* latex;   // the text the handler writes, where it has one
    std::uint16_t flags;
};

// The rows sharing one handler: the simple requests (simple_requests.cpp).
char* mapped_request(Converter& c, Frame& f, char* p, Args& a);
char* comment_request(Converter& c, Frame& f, char* p, Args& a);  // the name "."
char* unknown_request(Converter& c, Frame& f, char* p);

// Fonts and lists (fonts_lists.cpp).
char* abstract_request(Converter& c, Frame& f, char* p, Args& a);        // .AB
char* font_request(Converter& c, Frame& f, char* p, Args& a);            // .B .bf .I .it .R .rm
char* previous_font_request(Converter& c, Frame& f, char* p, Args& a);   // .P
char* ft_request(Converter& c, Frame& f, char* p, Args& a);              // .ft
char* fam_request(Converter& c, Frame& f, char* p, Args& a);             // .fam
char* fp_request(Converter& c, Frame& f, char* p, Args& a);              // .fp
char* ps_request(Converter& c, Frame& f, char* p, Args& a);              // .ps
char* alternate_fonts_request(Converter& c, Frame& f, char* p, Args& a); // .BR .BI .IR .IB .RI .RB
char* box_request(Converter& c, Frame& f, char* p, Args& a);             // .BX
char* ip_request(Converter& c, Frame& f, char* p, Args& a);              // .IP
char* ke_request(Converter& c, Frame& f, char* p, Args& a);              // .KE
char* kf_request(Converter& c, Frame& f, char* p, Args& a);              // .KF
char* qp_request(Converter& c, Frame& f, char* p, Args& a);              // .QP
char* re_request(Converter& c, Frame& f, char* p, Args& a);              // .RE
char* rs_request(Converter& c, Frame& f, char* p, Args& a);              // .RS
char* reference_request(Converter& c, Frame& f, char* p, Args& a);       // .Re
char* tp_request(Converter& c, Frame& f, char* p, Args& a);              // .TP .HP

// Manual pages (manpage.cpp).
char* th_request(Converter& c, Frame& f, char* p, Args& a);              // .TH
char* pn_request(Converter& c, Frame& f, char* p, Args& a);              // .PN
char* cw_request(Converter& c, Frame& f, char* p, Args& a);              // .CW
char* ms_request(Converter& c, Frame& f, char* p, Args& a);              // .MS
char* ex_request(Converter& c, Frame& f, char* p, Args& a);              // .EX
char* ee_request(Converter& c, Frame& f, char* p, Args& a);              // .EE
char* nt_request(Converter& c, Frame& f, char* p, Args& a);              // .NT
char* ne_request(Converter& c, Frame& f, char* p, Args& a);              // .NE

// Definitions (definitions.cpp).
char* define_macro_request(Converter& c, Frame& f, char* p, Args& a);    // .de
char* define_string_request(Converter& c, Frame& f, char* p, Args& a);   // .ds
int find_macro(const Converter& c, const std::string& name);
char* invoke_macro(Converter& c, Frame& f, char* p, int index);
// The reader of .de: the name, then the body gathered as a macro body.
size_t read_macro_definition(Converter& c, char* in, Args& a);

// True when the .ds of this name has a meaning of its own (the ms head
// and foot strings LH CH RH LF CF RF).
bool ds_has_meaning(const Converter& c, const std::string& name);
// Whether that string, named alone, takes the next line for its value.
bool ds_value_on_next_line(const std::string& name);
// The reader of the words rows, for handlers that read like them.
char* read_words(Converter& c, char* p, std::vector<std::string>& list);

// The troff language (roff_requests.cpp).
char* if_request(Converter& c, Frame& f, char* p, Args& a);              // .if
char* ie_request(Converter& c, Frame& f, char* p, Args& a);              // .ie
char* el_request(Converter& c, Frame& f, char* p, Args& a);              // .el
char* nr_request(Converter& c, Frame& f, char* p, Args& a);              // .nr
char* rr_request(Converter& c, Frame& f, char* p, Args& a);              // .rr
char* af_request(Converter& c, Frame& f, char* p, Args& a);              // .af
char* roff_string_request(Converter& c, Frame& f, char* p, Args& a);     // .ds .as
char* rename_request(Converter& c, Frame& f, char* p, Args& a);          // .rn .als
char* rm_request(Converter& c, Frame& f, char* p, Args& a);              // .rm
char* define_request(Converter& c, Frame& f, char* p, Args& a);          // .de .de1 .am .ig ...
char* shift_request(Converter& c, Frame& f, char* p, Args& a);           // .shift
char* layout_request(Converter& c, Frame& f, char* p, Args& a);          // .nh .ad .ll ...
char* tm_request(Converter& c, Frame& f, char* p, Args& a);              // .tm
char* ab_request(Converter& c, Frame& f, char* p, Args& a);              // .ab
char* refused_request(Converter& c, Frame& f, char* p, Args& a);         // .sy .pso .open ...
char* it_request(Converter& c, Frame& f, char* p, Args& a);              // .it
char* nop_request(Converter& c, Frame& f, char* p, Args& a);             // .nop

// Diversions (diversions.cpp).
char* diversion_request(Converter& c, Frame& f, char* p, Args& a);       // .di .da
// Writes what diversion `number` (roff::Macro::diversion) wrote, at a call
// of its macro.
void write_diverted(Converter& c, Frame& f, uint32_t number);
// Writes text that marks the page where it is read (a contents entry's
// mark); inside a diversion it is written where the diversion stands, the
// page troff reads the diversion's lines on.
void write_page_mark(Converter& c, Frame& f, std::string_view text);

// The characters troff reads and writes (char_requests.cpp).
char* ec_request(Converter& c, Frame& f, char* p, Args& a);              // .ec .eo .ecs .ecr
char* cc_request(Converter& c, Frame& f, char* p, Args& a);              // .cc .c2
char* tr_request(Converter& c, Frame& f, char* p, Args& a);              // .tr

// Spacing (spacing.cpp).
char* sp_request(Converter& c, Frame& f, char* p, Args& a);              // .sp
char* in_request(Converter& c, Frame& f, char* p, Args& a);              // .in
char* ls_request(Converter& c, Frame& f, char* p, Args& a);              // .ls
char* vs_request(Converter& c, Frame& f, char* p, Args& a);              // .vs
char* ti_request(Converter& c, Frame& f, char* p, Args& a);              // .ti
char* so_request(Converter& c, Frame& f, char* p, Args& a);              // .so

// Files read into the document (include.cpp).
char* nx_request(Converter& c, Frame& f, char* p, Args& a);              // .nx

// Tables (tbl/table.cpp).
char* ts_request(Converter& c, Frame& f, char* p, Args& a);              // .TS
char* te_request(Converter& c, Frame& f, char* p, Args& a);              // .TE

// Lines ending in \c (fonts_lists.cpp): whether the line that ends at `end`
// (its line end or NUL; a request line, never the first of a text) ends in
// \c, so that what it writes runs on into the next line without a blank.
bool joins_next_line(const char* end);

}  // namespace quorvex
