// The man macros of groff_man(7) beyond the page heading: headings, the
// paragraph and list macros with their indents, the font macros that take
// the next input line, links, synopses and the macros that only set layout.
#pragma once

#include "man/man_state.h"
#include "requests/handlers.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvex {

// A man indent argument in basic units (default scale n), or standard_indent
// when it is empty or no number.
std::int32_t man_indent(const std::string& arg);
// The arguments up to the line end, joined by blanks and translated.
char* man_line_text(Converter& c, char* p, std::string& text);
// Writes an indent in basic units as a LaTeX length.
std::string indent_length(std::int32_t units);

// Headings, paragraphs, lists and indents (man_macros.cpp).
char* man_heading_request(Converter& c, Frame& f, char* p, Args& a);     // .SH .SS
char* man_font_request(Converter& c, Frame& f, char* p, Args& a);        // .B .I .SM .SB
char* man_ip_request(Converter& c, Frame& f, char* p, Args& a);          // .IP
char* man_tp_request(Converter& c, Frame& f, char* p, Args& a);          // .TP
char* man_tq_request(Converter& c, Frame& f, char* p, Args& a);          // .TQ
char* man_hp_request(Converter& c, Frame& f, char* p, Args& a);          // .HP
char* man_rs_request(Converter& c, Frame& f, char* p, Args& a);          // .RS
char* man_re_request(Converter& c, Frame& f, char* p, Args& a);          // .RE
char* man_pd_request(Converter& c, Frame& f, char* p, Args& a);          // .PD
char* man_quiet_request(Converter& c, Frame& f, char* p, Args& a);       // .DT .IX .UN
char* man_system_request(Converter& c, Frame& f, char* p, Args& a);      // .AT .UC

// Links and synopses (man_links.cpp).
char* man_link_request(Converter& c, Frame& f, char* p, Args& a);        // .UR .MT
char* man_link_end_request(Converter& c, Frame& f, char* p, Args& a);    // .UE .ME
char* man_mr_request(Converter& c, Frame& f, char* p, Args& a);          // .MR
char* man_sy_request(Converter& c, Frame& f, char* p, Args& a);          // .SY
char* man_op_request(Converter& c, Frame& f, char* p, Args& a);          // .OP

}  // namespace quorvex
