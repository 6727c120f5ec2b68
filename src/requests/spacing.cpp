// Spacing requests and troff units.
#include "engine/lengths.h"
#include "requests/handlers.h"
#include "requests/include.h"

#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace quorvex {

namespace {

struct Unit {
    char letter;
    const char* name;
    float factor;
};

// Troff unit letters and the LaTeX units they become.
static constexpr Unit units[] = {
    {'p', "pt", 1.0f}, {'i', "in", 1.0f}, {'c', "cm", 1.0f},
    {'m', "em", 1.0f}, {'n', "em", 0.5f}, {'v', "ex", 1.0f},
};

const Unit* find_unit(int letter) {
    for (const Unit& u : units)
        if (u.letter == letter) return &u;
    return nullptr;
}

// A troff length: an optional sign (+1, -1 or 0 for none), a decimal number,
// an optional unit letter (0 for none). A number with no digits ("+", "i",
// ".") has the magnitude 0.
void parse_length(Converter& c, const std::string& arg, int& sign, int& unit, float& magnitude) {
    size_t i = 0;
    sign = 0;
    if (!arg.empty() && (arg[0] == '-' || arg[0] == '+')) sign = arg[i++] == '-' ? -1 : 1;
    const size_t start = i;
    while (i < arg.size() && (is_digit(arg[i]) || arg[i] == '.')) ++i;
    const std::string run = arg.substr(start, i - start);
    char* end = nullptr;
    magnitude = std::strtof(run.c_str(), &end);
    if (end == run.c_str()) magnitude = 0.0f;
    unit = i < arg.size() ? static_cast<unsigned char>(arg[i]) : 0;
    if (i + 1 < arg.size()) c.diag("Suspect problem in parsing %s, unit used is %c\n", arg.c_str(), unit);
}

// The default scale of a spacing request, in which an expression's value
// is written.
char default_scale(std::string_view request) {
    if (request == ".in" || request == ".ti") return 'm';
    if (request == ".sp") return 'v';
    return request == ".vs" ? 'p' : 'u';
}

// An argument with escapes in it (.in +\w'text'u, .ti -\n(INu) is a troff
// expression: written again as its sign and its value in the request's
// default scale, as the plain lengths are.  One troff cannot read stays.
std::string plain_length(Converter& c, const std::string& arg, char scale) {
    if (arg.find('\\') == std::string::npos) return arg;
    const bool relative = arg[0] == '+' || arg[0] == '-';
    const std::string_view expr = std::string_view(arg).substr(relative ? 1 : 0);
    roff::Reader in(expr, &c.roff, c.roff.esc);
    const size_t notes = c.roff.notes.list.size();
    const roff::Num n = roff::eval_num(in, scale);
    if (!n.ok || n.used != expr.size()) {
        c.roff.notes.list.resize(notes);  // what it said of a text it could not read
        return arg;
    }
    const roff::Unit* u = roff::find_unit(scale);
    const double value = double(n.value) * double(u->den) / double(u->num);
    std::string out = relative ? std::string(1, arg[0]) : std::string();
    out += format("%.4f", value);
    if (scale != 'u') out += scale;
    return out;
}

// Sets a spacing request's length from its argument (empty or not).
void set_length(Converter& c, const std::string& written, LengthSetting& s, char scale) {
    const std::string arg = plain_length(c, written, scale);
    if (arg.empty()) {
        s.value = s.empty_count != 0 ? float(s.empty_count) : s.prev_value;
        s.unit = s.empty_count != 0 ? s.default_unit : s.prev_unit;
        return;
    }
    s.prev_value = s.value;
    s.prev_unit = s.unit;
    int sign = 0, letter = 0;
    float magnitude = 0.0f;
    parse_length(c, arg, sign, letter, magnitude);
    if (const Unit* u = find_unit(letter)) {
        s.unit = u->name;
        magnitude *= u->factor;
    } else if (letter == 0) {
        s.unit = sign != 0 && !s.prev_unit.empty() ? s.prev_unit : s.default_unit;
    } else {
        c.diag("unknown units %c, using default units\n", letter);
        s.unit = s.default_unit;
    }
    s.value = sign == 0 ? magnitude : float(sign) * magnitude + s.prev_value;
    // A length past TeX's largest (or too large for a float, "inf" or
    // "nan") is kept at the largest, measured in the unit it is written in.
    const float most = float(largest_amount(s.unit));
    if (!(std::fabs(s.value) <= most)) s.value = std::copysign(most, s.value);
}

// Sets the length from the argument and writes it in the row's format.
char* write_length(Converter& c, Frame& f, char* p, const Args& a, LengthSetting& setting) {
    set_length(c, a.word, setting, default_scale(a.row->name));
    c.emitf(f.out, a.row->latex, double(setting.value), setting.unit.c_str());
    return p;
}

}  // namespace

char* sp_request(Converter& c, Frame& f, char* p, Args& a) { return write_length(c, f, p, a, c.sp_length); }
char* in_request(Converter& c, Frame& f, char* p, Args& a) { return write_length(c, f, p, a, c.in_length); }
char* ls_request(Converter& c, Frame& f, char* p, Args& a) { return write_length(c, f, p, a, c.ls_length); }
char* vs_request(Converter& c, Frame& f, char* p, Args& a) { return write_length(c, f, p, a, c.vs_length); }

// A relative temporary indent is relative to the current indent.
char* ti_request(Converter& c, Frame& f, char* p, Args& a) {
    c.ti_length.value = c.in_length.value;
    c.ti_length.unit = c.in_length.unit;
    return write_length(c, f, p, a, c.ti_length);
}

// .so: the named file is read and translated in place of the request line.
// Without a name the line is left as it is.
char* so_request(Converter& c, Frame& f, char* p, Args&) {
    std::string name;
    char* const after = read_file_name(p, name);
    if (name.empty()) return after;
    include_file(c, f, name, ".so");
    return skip_line(after);
}

}  // namespace quorvex
