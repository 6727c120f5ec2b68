// Math mode and the eqn vocabulary.
#include "eqn/eqn.h"

namespace quorvex {

char* math_step(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* open_inline_equation(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* eqn_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

}  // namespace quorvex
