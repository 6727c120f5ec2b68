// What the man macros keep while a page is translated.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace quorvex {

// An indent as the man macros give it, in troff basic units (72000 an
// inch); `standard` stands for the default step of the page style.
constexpr std::int32_t standard_indent = -1;

// What one translate call keeps of the man macros: the indents of the
// open .RS levels, innermost last.
struct ManFrame {
    std::vector<std::int32_t> rs_levels;
    int standard_levels = 0;      // of them, those of the standard step
    std::int64_t level_units = 0;  // the others' indents added up
};

// What the man macros keep across translate calls.
struct ManState {
    std::int32_t list_indent = standard_indent;  // the indent of the open .IP/.TP list
    // .UR or .MT waiting for its .UE or .ME: the address as written, where
    // the link text begins in the output, and in which output.
    std::string link_address;
    bool link_mail = false;
    bool link_open = false;
    size_t link_start = 0;
    const void* link_output = nullptr;
};

}  // namespace quorvex
