// Spacing requests and troff units.
#include "requests/requests.h"

namespace quorvex {

char* spacing_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

}  // namespace quorvex
