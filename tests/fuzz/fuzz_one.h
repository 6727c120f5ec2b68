// One run of the translator on fuzz input: the whole document path.
//
// The first byte chooses the setting, the rest is the document:
//   bit 0  manual mode (-m)
//   bit 1  the document is converted as two input files, split in the middle,
//          by one converter (state carries over from the first to the second)
//   bit 2  debug output (-do)
//   bit 3  every document is read as mdoc (-mdoc, with bit 0)
// A fatal end (a full definition table, runaway output) is a normal end of a
// run. The run is made twice, by two converters: the two must write the same,
// or the translation depends on something besides its input (memory never
// written, state left behind by an earlier converter).
// Shared by the libFuzzer target and the regression test of its findings.
#pragma once

#include "engine/converter.h"
#include "requests/include.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace quorvex {

inline std::string fuzz_run(unsigned mode, const std::string& text) {
    std::ostringstream err, dbg;
    Converter conv(err, &dbg);
    conv.opt.manual_mode = (mode & 1) != 0;
    conv.opt.debug_output = (mode & 4) != 0;
    conv.opt.mdoc_mode = (mode & 9) == 9;
    // Fuzz inputs are small: a translation this long means runaway output,
    // found sooner than at the full limit.
    conv.output_limit = 1 << 20;
    // Files named by .so resolve in a folder that does not exist: the run
    // reads its input only, whatever files stand where it runs.
    begin_input_file(conv, "/nonexistent-quorvex-fuzz/input");
    std::string out;
    try {
        if (mode & 2) {
            const size_t half = text.size() / 2;
            out = conv.translate_document(text.substr(0, half));
            out += conv.translate_document(text.substr(half));
        } else {
            out = conv.translate_document(text);
        }
    } catch (const Fatal& f) {
        out += "\nfatal " + std::to_string(f.status);
    }
    if (conv.depth != 0) std::abort();
    return out + "\n--- stderr\n" + err.str() + "\n--- debug\n" + dbg.str();
}

inline void fuzz_one(const uint8_t* data, size_t size) {
    if (size == 0) return;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    if (fuzz_run(data[0], text) != fuzz_run(data[0], text)) std::abort();
}

}  // namespace quorvex
