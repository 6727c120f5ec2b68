// The list comes from tex/defined-commands.txt, one name a line, as the
// generator in tests/tex writes it: sorted bytewise, so a look-up is a
// binary search.
#include "tex_names/tex_names.h"

#include <algorithm>

namespace quorvex {

namespace {

constexpr std::string_view defined_commands[] = {
#include "tex_names/defined_commands.inc"
};

}  // namespace

bool tex_defines(std::string_view name) {
    return std::binary_search(std::begin(defined_commands), std::end(defined_commands), name);
}

std::span<const std::string_view> tex_defined_names() {
    return defined_commands;
}

}  // namespace quorvex
