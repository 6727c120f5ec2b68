// tbl tables.
#include "tbl/tbl.h"

namespace quorvex {

char* table_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

}  // namespace quorvex
