// Requests: lines that begin with the control character ".".
#pragma once

#include "engine/converter.h"

#include <string>
#include <vector>

namespace quorvex {

// A request line: f.token holds the name, p is just past it; writes at
// f.out and returns the new reading position.
char* dispatch_request(Converter& c, Frame& f, char* p);

// Gatherers of multi-line arguments: they take the lines that follow a
// request line, translated, and return the characters consumed minus one.
long get_lines_until_request(Converter& c, char* in, std::string& out);
long get_lines(Converter& c, char* in, std::string& out, int count);
long get_reference_lines(Converter& c, char* in, std::string& out);
// Cuts the arguments of a request line out of the text in place.
size_t get_arg_list(Converter& c, char* in, std::vector<std::string>& list, int translate_flag);

}  // namespace quorvex
