// The table of simple requests and the requests that are written as comments.
#include "requests/requests.h"

namespace quorvex {

int find_request(const std::string&, std::string&, int&, int&) { return -1; }

char* mapped_request(Converter&, Frame&, char* p, int) { return p; }

char* comment_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* unknown_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

}  // namespace quorvex
