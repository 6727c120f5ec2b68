// Reading the lines of a block that a request opens and another closes
// (.XS ... .XE, .[ ... .], .PS ... .PE): the lines are taken as written,
// for the block's handler to read as its language reads them.
#pragma once

#include <initializer_list>
#include <string_view>

namespace quorvex {

// The name of the request on the line at p (".XE 3" gives "XE", ". PE"
// gives "PE"), empty when the line is no request line.
std::string_view request_name_at(const char* p);

// The lines from p up to the first request line named by one of `ends`;
// p moves to that line, or to the end of the text when none comes.
std::string_view lines_until(char*& p, std::initializer_list<std::string_view> ends);

// The text of the line at p after its request name and the blanks behind
// it, without the line end.
std::string_view request_rest(const char* p);
// The rest of the line from p on after blanks, without the line end (the
// arguments of a request whose name ends at p).
std::string_view arguments_at(const char* p);

}  // namespace quorvex
