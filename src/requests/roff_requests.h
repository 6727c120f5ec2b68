// The requests of the troff language (roff_requests.cpp): control lines,
// conditionals, registers, strings, expanded macros and the layout-only
// requests. The handlers' declarations for the request table are in
// handlers.h; this header holds what the token loop and the escapes ask.
#pragma once

#include "engine/converter.h"

#include <string>

namespace quorvex {

// The most text the expansions of one document may read (macro bodies and
// strings, and a share for each call): a chain of macros that each call the
// previous one twice stops here rather than at the output limit.
constexpr size_t EXPANSION_BUDGET = size_t(4) << 20;

// Sets up the troff state for a document: the package's registers and
// predefined strings. Runs once.
void roff_start(Converter& c);

// A "." line whose name does not follow the dot at once (blanks, \" , \});
// nullptr when it is no such line. p is just past the dot.
char* control_line(Converter& c, Frame& f, char* p);
// A "'" at the start of a line that begins a control line; nullptr when
// the apostrophe is text. p is just past the apostrophe.
char* apostrophe_control(Converter& c, Frame& f, char* p);

// Macros expanded at their calls: f.token is the name with its dot.
bool is_expanded_macro(const Converter& c, const std::string& name);
char* expand_macro(Converter& c, Frame& f, char* p);

// \*x \*(xx \*[name args] and \nx \n(xx \n[name] \n+x \n-x, `at` on the
// "*" or "n": the count of characters taken, 0 to leave \*x to the accent
// reading.
size_t string_interpolation(Converter& c, Frame& f, const char* at);
size_t register_interpolation(Converter& c, Frame& f, const char* at);
// \$1 \$* \$@ \$0 in the body of an expanded macro (`at` on the "$").
size_t argument_interpolation(Converter& c, Frame& f, const char* at);

}  // namespace quorvex
