// What the translator keeps of the diversions: the text each one wrote,
// numbered as roff::Macro::diversion numbers them. A member of the converter.
#pragma once

#include <string>
#include <vector>

namespace quorvex {

struct DiversionState {
    // Diversions in diversions are translated this deep; a .di or .da
    // deeper still is passed over, its lines read as lines of the one
    // around it (each level reads its text once more).
    static constexpr int NESTING_MAX = 8;
    std::vector<std::string> texts;   // diversion n wrote texts[n - 1]
    int depth = 0;                    // diversions being translated, one in another
    // What marks the page it is read on (a contents entry's mark), written
    // by a diversion's lines: it goes where the outermost diversion stands.
    std::string held;
};

}  // namespace quorvex
