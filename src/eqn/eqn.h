// Equations: display equations between .EQ and .EN, in-line equations
// between the delim character, and the eqn vocabulary.
#pragma once

#include "engine/converter.h"

#include <string>

namespace quorvex {

// One token read while math mode is on (f.token, p just past it).
char* math_step(Converter& c, Frame& f, char* p);
// The in-line delimiter met in text: opens an in-line equation.
char* open_inline_equation(Converter& c, Frame& f, char* p);
// The .EQ request; p is just past the name.
char* eqn_request(Converter& c, Frame& f, char* p);
// The end of the run (an equation goes on from one input into the next): an
// equation still open, an .EQ without its .EN or an in-line equation without
// its closing delimiter, is closed with a message. Returns the text that
// closes it, empty when none is open.
std::string close_open_equation(Converter& c);

// eqn define: the keyword define (p just past it). Where it writes the
// display's "$$" again after its "\def" line, it moves f.display_start
// there, so that .EN still knows an empty display.
char* eqn_define(Converter& c, Frame& f, char* p);
// ndefine (dropped), undef and ifdef (p just past the keyword).
char* eqn_ndefine(Converter& c, Frame& f, char* p);
char* eqn_undef(Converter& c, Frame& f, char* p);
char* eqn_ifdef(Converter& c, Frame& f, char* p);
// A defined name in an equation: writes its use and returns the new
// position, or returns nullptr when neither the token followed by the rest
// of its word (`rest`) nor the token alone is defined.
char* eqn_define_lookup(Converter& c, Frame& f, char* p, const std::string& rest);

}  // namespace quorvex
