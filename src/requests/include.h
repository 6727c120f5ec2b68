// Files read into the document: .so and .nx, and eqn's include and copy.
// The converter reads the named file and translates its text where the
// request stands, as troff reads it; TeX is never asked to read a file.
#pragma once

#include "engine/converter.h"

#include <string>
#include <string_view>

namespace quorvex {

// How deep files may be read into one another: the input file reads one,
// which reads one, ... up to this many.
constexpr size_t INCLUDE_DEPTH_MAX = 8;

// Before an input is translated: its path, or "" for standard input, whose
// names resolve against the current folder.
void begin_input_file(Converter& c, std::string_view path);

// Reads the name of a .so or .nx request line at p: the first word, or a
// quoted name without its quotes on the same line. Returns the position
// after it.
char* read_file_name(char* p, std::string& name);

// Reads the file `name` of the request `request` (".so", "include", ...),
// relative to the folder of the file being translated (with -m, a folder
// named man<N> or sman<N> stands for its parent, the manual's root), and
// translates its text at f.out as if it stood there. A missing file is read
// from the same name with ".gz" where that exists. An absolute name, a name
// with "..", a file that cannot be read, files nested deeper than
// INCLUDE_DEPTH_MAX and a file that would take the document past its size
// limit are refused with a message and a comment. Returns whether it read.
bool include_file(Converter& c, Frame& f, std::string_view name, std::string_view request);

// True when the text being translated is a file's own (not a macro body, an
// argument or a gathered line in it): .nx may replace the rest of it.
bool at_file_level(const Converter& c);

// The eqn words include and copy (f.token), p just past the word.
char* eqn_include_word(Converter& c, Frame& f, char* p);

}  // namespace quorvex
