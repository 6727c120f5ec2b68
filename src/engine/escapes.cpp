// Backslash escapes and apostrophes at line start.
#include "engine/text.h"

namespace quorvex {

char* apostrophe_rule(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* translate_escape(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

}  // namespace quorvex
