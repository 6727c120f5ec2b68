// libFuzzer entry over the whole document path (see fuzz_one.h).
#include "fuzz_one.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    quorvex::fuzz_one(data, size);
    return 0;
}
