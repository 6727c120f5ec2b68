// Number registers: values, increments, output formats, the read-only
// registers at fixed values, and the presets of the macro packages.
#include "roff/roff.h"

#include <algorithm>

namespace quorvex::roff {

namespace {

// Keeps number registers in a map keyed by name and turns their values into text. Lookups through
// get try args_count and the fixed READ_ONLY table before the map, and the ordinary setters refuse
// those names, so fixed values can't be shadowed that way. An \n escape goes through interpolate,
// which steps the stored value first and then hands it to format_number. That function chooses
// between padded decimal, roman and alphabetic output.
struct Roman {
    int32_t value;
    std::string_view lower;
};
// groff's roman numerals go past m with w (5000) and z (10000), to 39999.
constexpr Roman ROMAN[] = {
    {10000, "z"}, {9000, "mz"}, {5000, "w"}, {4000, "mw"}, {1000, "m"}, {900, "cm"},
    {500, "d"},   {400, "cd"},  {100, "c"},  {90, "xc"},   {50, "l"},   {40, "xl"},
    {10, "x"},    {9, "ix"},    {5, "v"},    {4, "iv"},    {1, "i"},
};
constexpr int32_t ROMAN_MAX = 39999;

// Greedy: the table runs downwards and holds the subtractive pairs as entries of their own, so
// 1994 takes m, cm, xc, iv and gives "mcmxciv". Zero would give an empty string; format_number
// deals with it before calling.
std::string roman(int32_t n, bool upper) {
    std::string r;
    for (const Roman& x : ROMAN)
        for (; n >= x.value; n -= x.value) r += x.lower;
    if (upper)
        for (char& c : r) c = char(c - 'a' + 'A');
    return r;
}

// Counts in base 26 without a zero digit, hence the n - 1: 26 is "z", and 28 gives 'b' from 27 %
// 26, then 'a' from 27 / 26, so "ab".
std::string alphabetic(int32_t n, bool upper) {
    std::string r;
    for (; n > 0; n = (n - 1) / 26) r.insert(r.begin(), char((upper ? 'A' : 'a') + (n - 1) % 26));
    return r;
}

std::string padded(int32_t n, size_t width) {
    std::string r = std::to_string(n);
    if (r.size() < width) r.insert(0, width - r.size(), '0');
    return r;
}

}  // namespace

bool valid_format(std::string_view f) {
    if (f.empty()) return false;
    if (f[0] >= '0' && f[0] <= '9') return true;
    return f.size() == 1 && std::string_view("iIaA").find(f[0]) != std::string_view::npos;
}

std::string format_number(int32_t v, std::string_view f) {
    // Widened before negating, since -INT32_MIN does not fit in 32 bits.
    int64_t mag = v < 0 ? -int64_t(v) : v;
    std::string sign = v < 0 ? "-" : "";
    if (f.empty() || (f[0] >= '0' && f[0] <= '9')) {
        // The width is the count of leading digits in the format: with "001", 7 becomes "007" and
        // -7 becomes "-007", the sign standing outside the width.
        size_t width = 0;
        while (width < f.size() && f[width] >= '0' && f[width] <= '9') ++width;
        return sign + padded(int32_t(std::min<int64_t>(mag, INT32_MAX)), width);
    }
    // Neither roman nor alphabetic notation can write zero.
    if (mag == 0) return "0";
    if ((f[0] == 'i' || f[0] == 'I') && mag <= ROMAN_MAX) return sign + roman(int32_t(mag), f[0] == 'I');
    if (f[0] == 'a' || f[0] == 'A') return sign + alphabetic(int32_t(mag), f[0] == 'A');
    return std::to_string(v);   // too big for roman: arabic, as groff writes it
}

Registers::Registers() {
    regs_["%"].value = 1;   // page 1
}

bool Registers::read_only(std::string_view name) {
    // These two have no fixed value in the table, so they are named here.
    if (name == ".$" || name == ".z") return true;
    return std::any_of(std::begin(READ_ONLY), std::end(READ_ONLY),
                       [&](const ReadOnly& r) { return r.name == name; });
}

std::optional<int32_t> Registers::get(std::string_view name) const {
    if (name == ".$") return args_count;
    for (const ReadOnly& r : READ_ONLY)
        if (r.name == name) return r.value;
    auto it = regs_.find(std::string(name));
    if (it == regs_.end()) return std::nullopt;
    return it->second.value;
}

bool Registers::defined(std::string_view name) const {
    return name == ".z" || get(name).has_value();
}

bool Registers::set(std::string_view name, int32_t value) {
    if (read_only(name)) return false;
    // Creates the register if needed; an existing one keeps its increment and format.
    regs_[std::string(name)].value = value;
    return true;
}

void Registers::set_increment(std::string_view name, int32_t inc) {
    if (!read_only(name)) regs_[std::string(name)].increment = inc;
}

bool Registers::remove(std::string_view name) {
    return regs_.erase(std::string(name)) > 0;
}

bool Registers::rename(std::string_view from, std::string_view to) {
    auto it = regs_.find(std::string(from));
    if (it == regs_.end() || read_only(to)) return false;
    // Copied out first, because the erase invalidates the iterator. Erasing before storing also
    // lets a register be renamed to itself without being lost.
    Register r = it->second;
    regs_.erase(it);
    regs_[std::string(to)] = r;
    return true;
}

bool Registers::set_format(std::string_view name, std::string_view format) {
    if (!valid_format(format) || read_only(name)) return false;
    // Giving a format to an unknown name creates it with value 0, so it counts as defined from
    // then on.
    regs_[std::string(name)].format = std::string(format);
    return true;
}

std::string Registers::format_of(std::string_view name) const {
    auto it = regs_.find(std::string(name));
    if (it == regs_.end()) return "";
    return it->second.format.empty() ? "0" : it->second.format;
}

std::string Registers::interpolate(std::string_view name, char sign, bool& undefined) {
    undefined = false;
    if (name == ".z") return "";
    auto it = regs_.find(std::string(name));
    if (it == regs_.end()) {
        // Names outside the map are read-only or undefined; a sign has no effect on them.
        std::optional<int32_t> v = get(name);
        undefined = !v;
        return std::to_string(v.value_or(0));
    }
    Register& r = it->second;
    // The sum is taken in 64 bits and held to plus or minus INT32_MAX, so repeated stepping sticks
    // at the bound instead of wrapping.
    if (sign == '+') r.value = int32_t(std::clamp<int64_t>(int64_t(r.value) + r.increment, -INT32_MAX, INT32_MAX));
    if (sign == '-') r.value = int32_t(std::clamp<int64_t>(int64_t(r.value) - r.increment, -INT32_MAX, INT32_MAX));
    return format_number(r.value, r.format);
}

void Registers::preset(const Preset* table, size_t n) {
    for (size_t i = 0; i < n; ++i) regs_[std::string(table[i].name)].value = table[i].value;
}

}  // namespace quorvex::roff
