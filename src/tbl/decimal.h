// Numeric (n) entries aligned as tbl aligns them, on a decimal point or
// the last digit, and alphabetic (a) entries set as a subcolumn.
//
// A column whose numeric entries have text after their alignment point is
// set as two LaTeX columns, r@{}l: the text before the point right-aligned,
// the point and what follows left-aligned, with no space between them.
// Every other cell of such a column spans both. A column of whole numbers
// stays one right-aligned column, where they line up as well.
#pragma once

#include "tbl/table.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::tbl {

// Where a numeric entry divides: the text before `at` stands left of the
// alignment point, the text from `at + skip` on at and right of it. `at`
// is npos for an entry that holds no number, which tbl centres.
struct NumberSplit {
    size_t at = std::string_view::npos;
    size_t skip = 0;  // 2 for a \& marking the point, which is dropped
    bool found() const { return at != std::string_view::npos; }
};

// The alignment point of an entry's text: the leftmost \&, else the
// rightmost decimal point next to a digit, else just after the rightmost
// digit. Escapes are passed over whole, and so is text between the table's
// equation delimiters.
NumberSplit split_number(std::string_view text, const Options& o);

// The LaTeX columns of a table: which of its columns are set as two.
struct DecimalColumns {
    std::vector<bool> split;    // for each column of the table
    std::vector<size_t> start;  // each column's first LaTeX column (0-based), then their count
    // The LaTeX columns that `span` table columns from `first` on take.
    size_t count(size_t first, size_t span) const { return start[first + span] - start[first]; }
};

// Splits the columns that `may_split` allows where some numeric entry of
// the column, alone in it, has text after its alignment point.
DecimalColumns decimal_columns(const Table& t, const std::vector<bool>& may_split);

// The column letters of a split column.
inline constexpr std::string_view split_letters = "r@{}l";

// A numeric entry of a split column as its two cells, "left & right".
// `translate` sets a part of the entry's text in the entry's font; a font
// or size change before the point is made again after it. `width` (a
// w() of the column, or empty) is shared out as the least width of the two
// halves, so that the point stands at the middle of it. `around`, where
// not empty, is a command that takes each half as its last argument (a
// span down, which moves both alike).
std::string split_entry(std::string_view text, NumberSplit at, const std::string& width, const std::string& around,
                        const std::function<std::string(const std::string&)>& translate);

// An alphabetic entry: indented by an en, as tbl indents the a subcolumn
// from the left-aligned entries of its column.
std::string alphabetic_entry(const std::string& content);

}  // namespace quorvex::tbl
