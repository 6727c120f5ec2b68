// .de macros and .ds strings.
#include "requests/requests.h"

namespace quorvex {

char* define_macro_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* define_string_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

int find_macro(const Converter&, const std::string&) { return -1; }

char* invoke_macro(Converter&, Frame&, char* p, int) { return p; }

size_t get_macro_name(const char*, std::string& name, int& replaced) {
    name.clear();
    replaced = 0;
    return 0;
}

int find_tex_primitive(const std::string&) { return -1; }

}  // namespace quorvex
