// eqn define: names for pieces of equation text.
#include "eqn/eqn.h"

namespace quorvex {

char* eqn_define(Converter&, Frame&, char* p) { return p; }

char* eqn_define_lookup(Converter&, Frame&, char*, const std::string&) { return nullptr; }

}  // namespace quorvex
