// Runs the whole program in the test process, with its streams in strings.
#pragma once

#include "driver/driver.h"

#include <sstream>
#include <string>
#include <vector>

namespace quorvex {

// run() hands a command line and an input text to a Driver and returns all it wrote, with lines()
// cutting the output into lines without their ends.
struct Result {
    std::string out, err;
    int status;
    std::vector<std::string> lines() const {
        std::vector<std::string> v;
        std::istringstream in(out);
        for (std::string l; std::getline(in, l);) v.push_back(l);
        return v;
    }
};

inline Result run(std::vector<std::string> args, const std::string& input = "") {
    std::istringstream in(input);
    std::ostringstream out, err;
    std::vector<const char*> argv{"quorvex"};
    // These pointers borrow from args, a by-value copy that outlives d.run. No null closes argv,
    // so the count must bound it.
    for (const auto& a : args) argv.push_back(a.c_str());
    Driver d(in, out, err, 0);
    const int status = d.run(int(argv.size()), argv.data());
    return {out.str(), err.str(), status};
}

}  // namespace quorvex
