// Requests: lines that begin with the control character ".".
#pragma once

#include "engine/converter.h"

#include <string>
#include <vector>

namespace quorvex {

// A request line: f.token holds the name, p is just past it; writes at
// f.out and returns the new reading position.
char* dispatch_request(Converter& c, Frame& f, char* p);
// Whether a request of that name (".xx") has a row or is a user macro; an
// unknown one is written as a comment.
bool known_request(const Converter& c, const std::string& name);

// Gatherers of multi-line arguments: they take the lines that follow a
// request line, translated, and return the characters consumed minus one.
// Of the known request lines, only those that write in-line text (font
// changes, .br) are taken as lines of the argument.
long get_lines_until_request(Converter& c, char* in, std::string& out);
long get_lines(Converter& c, char* in, std::string& out, int count);
long get_reference_lines(Converter& c, char* in, std::string& out);
// Cuts the arguments of a request line out of the text in place.
size_t get_arg_list(Converter& c, char* in, std::vector<std::string>& list, int translate_flag);

}  // namespace quorvex
