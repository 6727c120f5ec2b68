// Readers of multi-line request arguments and of argument lists.
#include "requests/requests.h"

namespace quorvex {

long get_lines_until_request(Converter&, char*, std::string& out) {
    out.clear();
    return -1;
}

long get_lines(Converter&, char*, std::string& out, int) {
    out.clear();
    return -1;
}

long get_reference_lines(Converter&, char*, std::string& out) {
    out.clear();
    return -1;
}

size_t get_arg_list(Converter&, char*, std::vector<std::string>& list, int) {
    list.clear();
    return 0;
}

}  // namespace quorvex
