// The control sequences that TeX, LaTeX and the style files define: a
// document's own definitions must never take one of these names.
#pragma once

#include <span>
#include <string_view>

namespace quorvex {

// True when a pdflatex run with the kelpdoc or the kelppage preamble has
// `name` defined at \begin{document} (a primitive, a LaTeX command, one of
// the packages' or the style files', or a name left \relax by a test).
// `name` is the name without its backslash.
bool tex_defines(std::string_view name);

// The whole list, sorted bytewise: for the tests.
std::span<const std::string_view> tex_defined_names();

}  // namespace quorvex
