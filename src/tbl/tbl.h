// tbl tables into tabular.
#pragma once

#include "engine/converter.h"

namespace quorvex {

// The .TS and .TE requests (f.token holds the name); p is just past the name.
char* table_request(Converter& c, Frame& f, char* p);

}  // namespace quorvex
