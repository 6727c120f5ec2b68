// mdoc, the semantic manual language: its state on the converter and the
// handlers of its rows in the request table (requests/dispatch.cpp).
//
// A macro line is read into words as mdoc reads them (blanks separate,
// "..." groups, "" is an empty word). The words of a parsed macro that name
// a callable macro call it in turn, with the rest of the line: each handler
// takes the words it is given to their end, itself or through the macros
// they call.
#pragma once

#include "mdoc/state.h"
#include "requests/handlers.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// Whether the document is read as mdoc (with -m, its first macro is .Dd, or
// mdoc is named), before its translation; the open blocks are closed at its end.
void mdoc_begin(Converter& c, std::string_view document);
void mdoc_end(Converter& c, Output& out);

// ---- Words and in-line text (mdoc/words.cpp) -------------------------------

// A word as written ("..." kept, so that a quoted word is never a macro or
// a delimiter) and as meant.
bool mdoc_quoted(const std::string& raw);
std::string mdoc_unquoted(const std::string& raw);
// Reads the words of a macro line into `words`; returns the position after
// its line end. A tab is a word of its own inside a column list.
char* mdoc_read_line(Converter& c, char* p, std::vector<std::string>& words);
// The row the dispatcher takes for a name in this document (requests/dispatch.cpp).
const Request* mdoc_row(const Converter& c, const std::string& name);
// The callable row a word names, or nullptr.
const Request* mdoc_callable(const Converter& c, const std::string& raw);

// How a run of words is written: the font around each word and a text
// before it (Fl's "-").
struct MdocStyle {
    const char* font = "";    // "\\bf{}", "\\it{}", "\\tt{}" or ""
    const char* prefix = "";  // written before each word, in the font
    bool parsed = true;       // words may call macros
    bool unbroken = false;    // no line break inside a word (Fl's "-" would allow one)
};

// Writes words[from...] in the style: delimiters stay outside the font and
// the spacing rules hold; a callable macro among them is called with the
// rest. Returns the position the line reading ends at (p).
char* mdoc_words(Converter& c, Frame& f, char* p, std::vector<std::string>& w, size_t from,
                 const MdocStyle& s);
// Calls the row with words[from...], which it takes from `w`.
char* mdoc_call(Converter& c, Frame& f, char* p, const Request& row, std::vector<std::string>& w,
                size_t from);
// A text of the converter's (a standard's name, a quote), translated; with
// the blank before it where one is due.
void mdoc_text(Converter& c, Frame& f, std::string_view text, const char* font = "");
// A word translated as text, in the font; `unbroken`, in one box.
void mdoc_word(Converter& c, Frame& f, const std::string& raw, const char* font, const char* prefix = "",
               bool unbroken = false);
// The blank before the next word, unless a rule joins them.
void mdoc_space(Converter& c, Frame& f);
// The end of a macro line: a line end (a joining one after .Ns or with .Sm off).
char* mdoc_line_end(Converter& c, Frame& f, char* p);
// Where the trailing closing delimiters of words[from...] begin.
size_t mdoc_trailing(const std::vector<std::string>& w, size_t from);
// Whether a word is a delimiter of the kind: '(' opening, ')' closing, '|' middle.
char mdoc_delimiter(const std::string& raw);
// The words translated into a string (for headings and references).
std::string mdoc_render(Converter& c, Frame& f, char* p, std::vector<std::string>& w, size_t from);

// ---- Handlers ---------------------------------------------------------------
// Rows read nothing themselves (Reader::none): each handler reads its line
// with mdoc_read_line when called from a line, or takes the words a calling
// macro hands it in Args::list (Args::absent marks a nested call).

// The prologue and sections (mdoc/blocks.cpp).
char* mdoc_dd(Converter& c, Frame& f, char* p, Args& a);   // .Dd
char* mdoc_dt(Converter& c, Frame& f, char* p, Args& a);   // .Dt
char* mdoc_os(Converter& c, Frame& f, char* p, Args& a);   // .Os
char* mdoc_sh(Converter& c, Frame& f, char* p, Args& a);   // .Sh .Ss
char* mdoc_pp(Converter& c, Frame& f, char* p, Args& a);   // .Pp .Lp
char* mdoc_bd(Converter& c, Frame& f, char* p, Args& a);   // .Bd
char* mdoc_ed(Converter& c, Frame& f, char* p, Args& a);   // .Ed .El .Ef .Ek
char* mdoc_d1(Converter& c, Frame& f, char* p, Args& a);   // .D1 .Dl
char* mdoc_bf(Converter& c, Frame& f, char* p, Args& a);   // .Bf
char* mdoc_bk(Converter& c, Frame& f, char* p, Args& a);   // .Bk
char* mdoc_ignored(Converter& c, Frame& f, char* p, Args& a);  // .Db .Tg .Hf ...

// Lists (mdoc/lists.cpp).
char* mdoc_bl(Converter& c, Frame& f, char* p, Args& a);   // .Bl
char* mdoc_it(Converter& c, Frame& f, char* p, Args& a);   // .It
char* mdoc_ta(Converter& c, Frame& f, char* p, Args& a);   // .Ta
char* mdoc_xo(Converter& c, Frame& f, char* p, Args& a);   // .Xo
char* mdoc_xc(Converter& c, Frame& f, char* p, Args& a);   // .Xc
// A length of -offset or -width as TeX writes it; a text is as wide as its
// characters and `text_em` more.
std::string mdoc_length(const std::string& raw, double text_em);
// Ends the tag of the innermost list's item if it is still being written
// (an .Xo without its .Xc): a block cannot begin inside a tag.
void mdoc_end_tag(Converter& c, Output& out);
// Closes the open blocks from the innermost down to (and with) block `to`.
void mdoc_close_blocks(Converter& c, Output& out, size_t to);

// In-line macros (mdoc/inline.cpp).
char* mdoc_font(Converter& c, Frame& f, char* p, Args& a);      // .Ar .Cm .Em ... (the row's text is the font)
char* mdoc_nm(Converter& c, Frame& f, char* p, Args& a);        // .Nm
char* mdoc_fl(Converter& c, Frame& f, char* p, Args& a);        // .Fl
char* mdoc_ar(Converter& c, Frame& f, char* p, Args& a);        // .Ar
char* mdoc_nd(Converter& c, Frame& f, char* p, Args& a);        // .Nd
char* mdoc_enclose(Converter& c, Frame& f, char* p, Args& a);   // .Dq .Op .Pq ... (the row's text: open, close)
char* mdoc_open(Converter& c, Frame& f, char* p, Args& a);      // .Do .Oo ... (the row's text)
char* mdoc_close(Converter& c, Frame& f, char* p, Args& a);     // .Dc .Oc ...
char* mdoc_ec(Converter& c, Frame& f, char* p, Args& a);        // .Ec
char* mdoc_es(Converter& c, Frame& f, char* p, Args& a);        // .Es .En
char* mdoc_ns(Converter& c, Frame& f, char* p, Args& a);        // .Ns
char* mdoc_pf(Converter& c, Frame& f, char* p, Args& a);        // .Pf .Eo
char* mdoc_ap(Converter& c, Frame& f, char* p, Args& a);        // .Ap
char* mdoc_sm(Converter& c, Frame& f, char* p, Args& a);        // .Sm
char* mdoc_xr(Converter& c, Frame& f, char* p, Args& a);        // .Xr
char* mdoc_fn(Converter& c, Frame& f, char* p, Args& a);        // .Fn
char* mdoc_fo(Converter& c, Frame& f, char* p, Args& a);        // .Fo
char* mdoc_fa(Converter& c, Frame& f, char* p, Args& a);        // .Fa
char* mdoc_fc(Converter& c, Frame& f, char* p, Args& a);        // .Fc
char* mdoc_synopsis_line(Converter& c, Frame& f, char* p, Args& a);  // .Ft .Fd .Cd .Vt: own line in SYNOPSIS
char* mdoc_in(Converter& c, Frame& f, char* p, Args& a);        // .In
char* mdoc_lk(Converter& c, Frame& f, char* p, Args& a);        // .Lk
char* mdoc_an(Converter& c, Frame& f, char* p, Args& a);        // .An

// Fixed texts (mdoc/texts.cpp).
char* mdoc_fixed(Converter& c, Frame& f, char* p, Args& a);     // .Ux .Ud .Bt (the row's text)
char* mdoc_bsd(Converter& c, Frame& f, char* p, Args& a);       // .Bsx .Fx .Nx .Ox .Dx (the row's text)
char* mdoc_bx(Converter& c, Frame& f, char* p, Args& a);        // .Bx
char* mdoc_at(Converter& c, Frame& f, char* p, Args& a);        // .At
char* mdoc_st(Converter& c, Frame& f, char* p, Args& a);        // .St
char* mdoc_lb(Converter& c, Frame& f, char* p, Args& a);        // .Lb
char* mdoc_ex(Converter& c, Frame& f, char* p, Args& a);        // .Ex
char* mdoc_rv(Converter& c, Frame& f, char* p, Args& a);        // .Rv
char* mdoc_rs(Converter& c, Frame& f, char* p, Args& a);        // .Rs
char* mdoc_re(Converter& c, Frame& f, char* p, Args& a);        // .Re
char* mdoc_field(Converter& c, Frame& f, char* p, Args& a);     // .%A ... .%V

}  // namespace quorvex
