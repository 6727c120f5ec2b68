// Deterministic benchmark documents: each generator writes troff of about
// the size asked for, always the same bytes for the same size.
#pragma once

#include <cstddef>
#include <string>

namespace quorvex::bench {

struct InputKind {
    const char* name;
    bool manual;                       // translated with -m
    std::string (*make)(size_t size);  // empty when the input is not available here
};

// Every benchmark input, in the order the benchmarks list them.
extern const InputKind input_kinds[];
extern const size_t input_kind_count;

const InputKind* find_input_kind(const std::string& name);

}  // namespace quorvex::bench
