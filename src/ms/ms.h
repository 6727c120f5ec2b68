// The ms macros: headings, the title block, displays, the font and text
// macros, footnote marks and the page furniture. Their rows stand in the
// request table (requests/dispatch.cpp); this header declares their
// handlers and the state the converter keeps for them.
#pragma once
#include "ms/ms_state.h"
#include "requests/handlers.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// An ms macro in a manual page: an unknown request there (ms/headings.cpp).
char* not_in_manual(Converter& c, Frame& f, char* p, Args& a);

// Headings (ms/headings.cpp).
char* nh_request(Converter& c, Frame& f, char* p, Args& a);   // .NH
char* sh_request(Converter& c, Frame& f, char* p, Args& a);   // .SH
char* xn_request(Converter& c, Frame& f, char* p, Args& a);   // .XN .XH (standing alone)
char* tl_request(Converter& c, Frame& f, char* p, Args& a);   // .TL

// Displays and keeps (ms/displays.cpp).
char* ds_request(Converter& c, Frame& f, char* p, Args& a);   // .DS .ID .LD .CD .BD
char* de_request(Converter& c, Frame& f, char* p, Args& a);   // .DE
char* p1_request(Converter& c, Frame& f, char* p, Args& a);   // .P1
char* p2_request(Converter& c, Frame& f, char* p, Args& a);   // .P2

// Font and text macros (ms/text_macros.cpp).
// pre{\font text}post from the arguments text, post and pre (at least one).
void write_ms_font(Converter& c, Frame& f, std::string_view declaration, const Args& a);
char* ms_font_request(Converter& c, Frame& f, char* p, Args& a);  // .B .I .R .BI .CW: text post pre
char* ux_request(Converter& c, Frame& f, char* p, Args& a);       // .UX
char* ul_request(Converter& c, Frame& f, char* p, Args& a);       // .UL
char* size_request(Converter& c, Frame& f, char* p, Args& a);     // .SM .LG .NL

// Footnotes and page furniture (ms/furniture.cpp).
char* fs_request(Converter& c, Frame& f, char* p, Args& a);       // .FS [mark]
char* page_title_request(Converter& c, Frame& f, char* p, Args& a);  // .EH .OH .EF .OF
// One part of a three-part title (or a head or foot string), translated,
// troff's % (the page number) written as \thepage.
std::string title_part(Converter& c, std::string_view raw);

// The cover sheet, the date and the page number (ms/cover.cpp).
char* rp_request(Converter& c, Frame& f, char* p, Args& a);     // .RP [no]
char* date_request(Converter& c, Frame& f, char* p, Args& a);   // .ND .DA [date]
char* ms_pn_request(Converter& c, Frame& f, char* p, Args& a);  // .pn N
// .nr % N, and .nr R \n% and .nr % \n[R], which keep the page number and
// give it back: the page counter set, saved or restored. Returns whether
// the .nr line (its arguments) was one of these and is written.
bool page_number_register(Converter& c, Frame& f, std::string_view line);
// At .TL: a cover sheet begins when .RP came before.
void open_cover(Converter& c, Frame& f);
// Around each request while a cover sheet is open: the request that ends
// the title block prints the sheet first; .AE prints it after itself.
void cover_before_request(Converter& c, Frame& f, std::string_view name);
void cover_after_request(Converter& c, Frame& f, std::string_view name);

// The arguments of the line at p, troff's way (a quote ends at the line
// end), each translated; returns the position of the line end.
char* read_ms_arguments(Converter& c, char* p, std::vector<std::string>& list);

// \**: a numbered footnote mark; the next .FS writes its text. Returns the
// characters of the escape read.
size_t footnote_mark(Converter& c, Frame& f, size_t length);

// The lines after a heading or title request up to the next request line
// (any but the in-line font and break requests), translated and joined
// with line ends, as a filled heading joins them. Returns the characters
// consumed minus one, as the other gatherers do.
long get_heading_lines(Converter& c, char* in, std::string& out);

}  // namespace quorvex
