// Text outside math mode: apostrophes at line start and backslash escapes.
#pragma once

#include "engine/converter.h"
#include "engine/escape_out.h"

#include <string_view>

namespace quorvex {

// An apostrophe token at the start of a line; p is just past it.
char* apostrophe_rule(Converter& c, Frame& f, char* p);
// A backslash token; p is just past it.
char* translate_escape(Converter& c, Frame& f, char* p);

}  // namespace quorvex
