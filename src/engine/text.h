// Text outside math mode: apostrophes at line start and backslash escapes.
#pragma once

#include "engine/converter.h"
#include "engine/escape_out.h"

#include <string_view>

namespace quorvex {

// An apostrophe token at the start of a line; p is just past it.
char* apostrophe_rule(Converter& c, Frame& f, char* p);
// Whether translating `text` as nested text would copy it as it stands: it
// holds no character that a branch of the token loop claims and no blank.
bool copied_as_written(const Converter& c, std::string_view text);
// A backslash token; p is just past it.
char* translate_escape(Converter& c, Frame& f, char* p);

}  // namespace quorvex
