// Diversions: .di name (or .da name) up to the .di that ends it. The lines
// between are read as they stand, a .di or .da with a name among them
// opening a diversion nested in this one, whose own .di ends it.
#include "roff/roff.h"

namespace quorvex::roff {

namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// A control line that calls .di or .da: sets `opens` when it has a name
// (a comment after the request is no name).
bool diversion_line(std::string_view line, bool& opens) {
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) return false;
    size_t i = 1;
    while (i < line.size() && blank(line[i])) ++i;
    if (line.compare(i, 2, "di") != 0 && line.compare(i, 2, "da") != 0) return false;
    i += 2;
    if (i < line.size() && !blank(line[i]) && line.compare(i, 2, "\\\"") != 0) return false;
    while (i < line.size() && blank(line[i])) ++i;
    opens = i < line.size() && line.compare(i, 2, "\\\"") != 0;
    return true;
}

}  // namespace

// One pass over the lines, counting the diversions open.
Diverted Roff::divert(std::string_view request, std::string_view rest, const LineSource& next_line) {
    Diverted d;
    const std::vector<std::string> words = parse_args(rest.substr(0, rest.find("\\\"")), esc);
    if (words.empty()) return d;
    d.name = words.front();
    d.append = request == "da";
    size_t open = 1;
    while (std::optional<std::string> line = next_line()) {
        ++d.lines;
        bool opens = false;
        if (diversion_line(*line, opens) && !opens && --open == 0) {
            d.terminated = true;
            break;
        }
        if (opens) ++open;
        d.body.append(*line).push_back('\n');
    }
    if (d.terminated) {
        regs.set("dn", 0);
        regs.set("dl", 0);
    }
    return d;
}

}  // namespace quorvex::roff
