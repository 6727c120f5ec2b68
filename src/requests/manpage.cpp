// Requests of the manual-page macros.
#include "requests/requests.h"

namespace quorvex {

char* th_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* manpage_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

}  // namespace quorvex
