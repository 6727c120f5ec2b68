// What the translator keeps of the diversions: the text each one wrote,
// numbered as roff::Macro::diversion numbers them. A member of the converter.
#pragma once

#include <string>
#include <vector>

namespace quorvex {

struct DiversionState {
    std::vector<std::string> texts;   // diversion n wrote texts[n - 1]
};

}  // namespace quorvex
