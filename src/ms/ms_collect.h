// The requests of the ms papers that collect text for later (contents,
// references) or stand in for a preprocessor's picture: the handlers of
// their rows in the request table, and what the end of a paper writes.
#pragma once

#include "requests/handlers.h"

namespace quorvex {

// Contents (contents.cpp).
char* xs_request(Converter& c, Frame& f, char* p, Args& a);               // .XS
char* stray_entry_request(Converter& c, Frame& f, char* p, Args& a);      // .XA .XE alone
char* px_request(Converter& c, Frame& f, char* p, Args& a);               // .PX .TC

// refer (refer.cpp). A line of "." followed by "[" or "]": p is on the
// bracket; nullptr when the line is none of refer's.
char* refer_line(Converter& c, Frame& f, char* p);
char* refer_options_request(Converter& c, Frame& f, char* p, Args& a);    // .R1 ... .R2
// The references cited and not yet listed, as a list at f.out; nothing
// when there are none. The end of a paper writes them.
void write_references(Converter& c, Output& out);

// Pictures of the preprocessors (pictures.cpp): the row's text names the
// request that ends the block.
char* picture_request(Converter& c, Frame& f, char* p, Args& a);          // .PS .G1 .IS
// A closing request met alone (.PE .G2 .IE .R2): nothing.
char* stray_end_request(Converter& c, Frame& f, char* p, Args& a);

}  // namespace quorvex
