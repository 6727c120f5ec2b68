// The largest length TeX takes, in each unit the converter writes.
#pragma once

#include <cmath>
#include <string_view>

namespace quorvex {

// TeX stops with "Dimension too large" past 16383.99998pt.
constexpr double max_points = 16383.0;

// The points one unit may take at most where the length is read: the font
// and baseline units at the largest size LaTeX's classes set (\Huge of
// 12pt, 24.88pt on a 30pt baseline).
struct UnitSize {
    std::string_view unit;
    double points;
};
static constexpr UnitSize unit_sizes[] = {
    {"pt", 1.0},        {"in", 72.27}, {"cm", 72.27 / 2.54},          {"em", 25.0},
    {"ex", 11.0},       {"\\baselineskip", 30.0}, {"\\normalbaselineskip", 30.0},
};

// The largest amount of `unit` whose length stays within TeX's, in tenths,
// so that writing it with one or two decimals does not round it past.
inline double largest_amount(std::string_view unit) {
    double points = 1.0;
    for (const UnitSize& u : unit_sizes)
        if (u.unit == unit) points = u.points;
    return std::floor(max_points / points * 10.0) / 10.0;
}

}  // namespace quorvex
