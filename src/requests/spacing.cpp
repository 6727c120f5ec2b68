// Spacing requests and troff units.
#include "requests/requests.h"

#include <cmath>
#include <cstdlib>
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

constexpr float max_length = 16383.0f;

const Unit* find_unit(int letter) {
    for (const Unit& u : units)
        if (u.letter == letter) return &u;
    return nullptr;
}

}  // namespace

// A troff length: an optional sign, a decimal number, an optional unit
// letter. A number with no digits ("+", "i", ".") has the magnitude 0.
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

void set_length(Converter& c, const std::string& arg, LengthSetting& s) {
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
    // A number too large for a float would be written as "inf" or "nan":
    // keep it a number, at the largest length TeX knows (16383.99998pt).
    if (!(std::fabs(s.value) <= max_length)) s.value = std::copysign(max_length, s.value);
}

namespace {

struct Spacing {
    const char* name;
    LengthSetting Converter::*setting;
    const char* format;
};

// The spacing requests, their settings and what they write.
static constexpr Spacing spacings[] = {
    {".sp", &Converter::sp_length, "\\par\\vspace{%3.1f%s}"},
    {".in", &Converter::in_length, "\\ind{%3.1f%s}"},
    {".ls", &Converter::ls_length, "\\baselineskip=%3.1f%s"},
    {".ti", &Converter::ti_length, "\\tmpind{%3.1f%s}"},
    {".vs", &Converter::vs_length, "\\par\\vspace{%3.1f%s}"},
};

const Spacing* find_spacing(std::string_view name) {
    for (const Spacing& s : spacings)
        if (name == s.name) return &s;
    return nullptr;
}

}  // namespace

char* spacing_request(Converter& c, Frame& f, char* p) {
    std::string arg;
    p += c.get_arg(p, arg, 0);
    const Spacing* s = find_spacing(f.token);
    if (s == nullptr) {
        // .so: LaTeX reads the file. Without a name \input would take the
        // next word of the text as one, so nothing is written then.
        if (!arg.empty()) c.emitf(f.out, "\\input %s", arg.c_str());
        return p;
    }
    LengthSetting& setting = c.*(s->setting);
    if (f.token == ".ti") {
        // A relative temporary indent is relative to the current indent.
        setting.value = c.in_length.value;
        setting.unit = c.in_length.unit;
    }
    set_length(c, arg, setting);
    c.emitf(f.out, s->format, double(setting.value), setting.unit.c_str());
    return p;
}

}  // namespace quorvex
