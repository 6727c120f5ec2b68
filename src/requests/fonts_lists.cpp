// Font requests, boxes, abstracts, lists, quotations, indents, figures, references.
#include "requests/requests.h"

namespace quorvex {

char* abstract_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* font_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* alternate_fonts_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* box_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* ip_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* keep_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* qp_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* rs_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* reference_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

char* tp_request(Converter& c, Frame& f, char* p) {
    c.emit(f.out, f.token);
    return p;
}

}  // namespace quorvex
