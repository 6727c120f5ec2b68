// What the ms requests remember between them: a member of the converter.
#pragma once

namespace quorvex {

struct MsState {
    int footnote_marks = 0;  // \** marks written whose .FS has not come yet
};

}  // namespace quorvex
