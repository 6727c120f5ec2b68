// \m[name]: the colour of the text, as a declaration of xcolor's colour of
// that name.  troff's colour holds from line to line as its size does; \m[]
// returns to the colour before, \m[default] to the text's own.
#include "engine/escape_handlers.h"

#include <iterator>
#include <string_view>

namespace quorvex {

namespace {

// xcolor's base colours, which name groff's predefined ones too.
static constexpr std::string_view colours[] = {
    "black", "blue",   "brown", "cyan",   "darkgray", "gray", "green", "lightgray", "lime",   "magenta",
    "olive", "orange", "pink",  "purple", "red",      "teal", "violet", "white",    "yellow",
};
constexpr int TEXT_COLOUR = -1;
constexpr int UNKNOWN_COLOUR = -2;

int find_colour(std::string_view name) {
    if (name == "default") return TEXT_COLOUR;
    for (size_t i = 0; i < std::size(colours); ++i)
        if (colours[i] == name) return int(i);
    return UNKNOWN_COLOUR;
}

}  // namespace

size_t colour_escape(Converter& c, Frame& f, const Escape& e) {
    if (c.math_mode || e.length == 1 || !e.closed) return e.length;
    // A name made by an interpolation (\m[\*[name]]) is the string's value.
    const bool made = e.arg.find('\\') != std::string_view::npos;
    const std::string name = made ? c.roff.interpolate_line(e.arg) : std::string(e.arg);
    const int colour = e.arg.empty() ? c.type.previous_colour : find_colour(name);
    if (colour == UNKNOWN_COLOUR) {
        // A name that is still an escape is not known here: no report.
        if (name.find('\\') != std::string::npos || (made && name.empty())) return e.length;
        c.diag("I do not know the colour %s, it is not used\n", name.c_str());
        return e.length;
    }
    const int before = c.type.colour;
    c.type.previous_colour = before;
    c.type.colour = colour;
    if (colour == before) return e.length;
    if (colour == TEXT_COLOUR) c.emit(f.out, "\\normalcolor{}");
    else {
        c.emit(f.out, "\\color{");
        c.emit(f.out, colours[colour]);
        c.emit(f.out, "}");
    }
    return e.length;
}

}  // namespace quorvex
