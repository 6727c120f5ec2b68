// What the ms requests remember between them: a member of the converter.
#pragma once

#include "ms/front_state.h"

namespace quorvex {

struct MsState {
    int footnote_marks = 0;  // \** marks written whose .FS has not come yet
    MsFront front;           // the cover sheet, the date, .UX (ms/front_state.h)
};

}  // namespace quorvex
