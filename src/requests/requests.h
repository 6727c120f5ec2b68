// Requests: lines that begin with the control character ".".
// Every handler takes the request name in f.token and the reading position
// just past the name, writes at f.out and returns the new reading position.
#pragma once

#include "engine/converter.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

char* dispatch_request(Converter& c, Frame& f, char* p);

// The table of simple requests.
struct RequestRow {
    const char* name;
    const char* latex;
    int arg_kind;
    int closes_lists;
};
int find_request(const std::string& name, std::string& text, int& arg_kind, int& closes_lists);
char* comment_request(Converter& c, Frame& f, char* p);   // the name "."
char* mapped_request(Converter& c, Frame& f, char* p, int row);
char* unknown_request(Converter& c, Frame& f, char* p);

// Gatherers of multi-line arguments: they return the characters consumed minus one.
long get_lines_until_request(Converter& c, char* in, std::string& out);
long get_lines(Converter& c, char* in, std::string& out, int count);
long get_reference_lines(Converter& c, char* in, std::string& out);
// Cuts the arguments of a request line out of the text in place.
size_t get_arg_list(Converter& c, char* in, std::vector<std::string>& list, int translate_flag);

// Fonts and lists.
char* abstract_request(Converter& c, Frame& f, char* p);        // .AB
char* font_request(Converter& c, Frame& f, char* p);            // .B .bf .I .it .R .rm .P
char* alternate_fonts_request(Converter& c, Frame& f, char* p); // .BR .BI .IR .IB .RI .RB
char* box_request(Converter& c, Frame& f, char* p);             // .BX
char* ip_request(Converter& c, Frame& f, char* p);              // .IP
char* keep_request(Converter& c, Frame& f, char* p);            // .KE .KF
char* qp_request(Converter& c, Frame& f, char* p);              // .QP
char* rs_request(Converter& c, Frame& f, char* p);              // .RE .RS
char* reference_request(Converter& c, Frame& f, char* p);       // .Re
char* tp_request(Converter& c, Frame& f, char* p);              // .TP .HP
// The text a ".QS", ".QE" or ".AE" row writes, given the quotation or
// abstract open; any other row's text is returned as it is.
std::string_view environment_row_text(Converter& c, std::string_view name, std::string_view text);
// After the call of a macro: the abstract and .QS quotation are open or
// ended as its body leaves them (recorded in the macro being defined while
// a body is gathered).
void macro_environments(Converter& c, const MacroDef& e);

// Manual pages.
char* th_request(Converter& c, Frame& f, char* p);              // .TH
char* manpage_request(Converter& c, Frame& f, char* p);         // .PN .CW .MS .EX .EE .NT .NE

// Definitions.
char* define_macro_request(Converter& c, Frame& f, char* p);    // .de
char* define_string_request(Converter& c, Frame& f, char* p);   // .ds
int find_macro(const Converter& c, const std::string& name);
char* invoke_macro(Converter& c, Frame& f, char* p, int index);
size_t get_macro_name(const char* in, std::string& name, int& replaced);
int find_tex_primitive(const std::string& name);

// Spacing.
char* spacing_request(Converter& c, Frame& f, char* p);         // .sp .in .ls .so .ti .vs
// A troff length: sign +1, -1 or 0, the unit letter (0 for none), the magnitude.
void parse_length(Converter& c, const std::string& arg, int& sign, int& unit, float& magnitude);
// Sets a spacing request's length from its argument (empty or not).
void set_length(Converter& c, const std::string& arg, LengthSetting& s);

}  // namespace quorvex
