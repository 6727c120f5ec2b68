// Numeric (n) entries aligned as tbl aligns them, on a decimal point or
// the last digit, and alphabetic (a) entries set as a subcolumn.
//
// A numeric entry is divided at its alignment point; the part before it is
// set flush right in a box as wide as the widest such part of its column,
// the rest flush left in one as wide as the widest rest (\tblnum). Every
// number of the column is then one width, its point at one place, and the
// column, centred, centres the numbers under a wider heading as tbl does.
// An alphabetic entry is indented by an en and set flush left in a box as
// wide as the widest of its column (\tblalpha), which the centred column
// centres. The widths are measured before the table (\tblwidest) from the
// few entries that the troff widths say are the widest.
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

// The troff text of the two parts of a numeric entry; a font or size
// change before the point is made again at the start of the second.
struct NumberParts {
    std::string left, right;
};
NumberParts number_parts(std::string_view text, NumberSplit at);

// A part of an entry whose width is measured before the table: `part` is
// 'l' or 'r' (a number's left or right part) or 'a' (an alphabetic entry).
struct Measure {
    size_t column = 0;
    char part = 'l';
    std::string text;          // troff text
    const Entry* entry = nullptr;  // its format entry, for the font
};

struct AlignedColumns {
    std::vector<bool> numbers;     // for each column: its numeric entries are set in boxes
    std::vector<bool> alphabetic;  // ... its alphabetic entries
    std::vector<Measure> measures;
    // Whether the entries of `key` in column `i` are set in boxes.
    bool boxed(size_t i, char key) const {
        return i < numbers.size() && ((key == 'n' && numbers[i]) || (key == 'a' && alphabetic[i]));
    }
};

// Whether the entry in column `i` of `row` is one that a box may take: a
// numeric or alphabetic entry of text, alone in its column (no span, no
// cells past the last column gathered into it).
bool boxable(const Table& t, const Item& row, size_t i);

// The columns among those `may_align` allows whose numeric or alphabetic
// entries (alone in their column) are set in boxes, and what to measure:
// a column whose widest parts cannot be measured (their text calls
// strings, registers or other escapes that might not read the same twice)
// is set as before, numbers flush right.
AlignedColumns aligned_columns(const Table& t, const std::vector<bool>& may_align);

// The measuring of the widths before the table; `translate` sets a
// measure's text as its cell sets it.
std::string measure_widths(const AlignedColumns& a, const std::function<std::string(const Measure&)>& translate);

// A numeric entry of column `column` from the LaTeX of its two parts.
std::string number_entry(size_t column, const std::string& left, const std::string& right);

// An alphabetic entry of column `column`: in its box, or indented by an en
// where the column sets none.
std::string alphabetic_entry(size_t column, bool boxed, const std::string& content);

}  // namespace quorvex::tbl
