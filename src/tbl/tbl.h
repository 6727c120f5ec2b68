// tbl tables into tabular.
#pragma once

#include "engine/converter.h"

namespace quorvex {

// The .TS and .TE requests (f.token holds the name); p is just past the name.
char* table_request(Converter& c, Frame& f, char* p);

// Translates one table body starting at `in` (the first line after .TS),
// appending to `out`; returns the number of input characters it used.
size_t translate_table(Converter& c, std::string& out, char* in);

// Copies `text` into `buffer` up to `delim` or the end of the text (the
// delimiter is not copied, line ends are not special); returns the count.
size_t read_until(const char* text, std::string& buffer, char delim);

}  // namespace quorvex
