// Text outside math mode: apostrophes at line start and backslash escapes.
#pragma once

#include "engine/converter.h"

#include <string_view>

namespace quorvex {

// An apostrophe token at the start of a line; p is just past it.
char* apostrophe_rule(Converter& c, Frame& f, char* p);
// A backslash token; p is just past it.
char* translate_escape(Converter& c, Frame& f, char* p);
// Appends text copied raw behind a "%": a carriage return, which TeX takes
// for a line end, is written as a blank so the comment runs to the real one.
void emit_comment_text(Converter& c, Output& out, std::string_view raw);
// The same into a scratch text.
inline void emit_comment_text(Converter& c, std::string& text, std::string_view raw) {
    Output out(text);
    emit_comment_text(c, out, raw);
}

}  // namespace quorvex
