// Piles and matrices: pile, lpile, cpile, rpile take a group whose rows the
// word above divides; matrix takes a group of columns, each a col, lcol,
// ccol or rcol word with such a group. Both are written as TeX's \matrix,
// whose cells are centred: a left-aligned cell gets \hfill after its text,
// a right-aligned one before it.
#include "engine/chars.h"
#include "eqn/steps.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

namespace {

enum class Align : unsigned char { centre, left, right };

struct PileWord {
    std::string_view word;
    Align align;
};

constexpr PileWord pile_words[] = {
    {"pile", Align::centre}, {"cpile", Align::centre}, {"lpile", Align::left}, {"rpile", Align::right},
    {"col", Align::centre},  {"ccol", Align::centre},  {"lcol", Align::left},  {"rcol", Align::right},
};

const PileWord* find_pile_word(std::string_view w) {
    for (const PileWord& p : pile_words)
        if (p.word == w) return &p;
    return nullptr;
}

bool word_at(std::string_view text, size_t k, std::string_view word) {
    return text.substr(k, word.size()) == word && (k == 0 || !is_token_char(text[k - 1])) &&
           (k + word.size() == text.size() || !is_token_char(text[k + word.size()]));
}

// The rows of a pile's text: the pieces between the words above that stand
// outside every group and quoted text in it.
std::vector<std::string_view> split_rows(std::string_view text) {
    std::vector<std::string_view> rows;
    long depth = 0;
    size_t start = 0;
    for (size_t k = 0; k < text.size(); ++k) {
        const char ch = text[k];
        if (ch == '"') {
            size_t close = k + 1;
            while (close < text.size() && text[close] != '"')
                close += std::max<size_t>(1, quoted_pair_length(text.data() + close, text.size() - close));
            if (close >= text.size()) break;
            k = close;
        } else if (ch == '\\' && k + 1 < text.size()) {
            ++k;
        } else if (ch == '{') {
            ++depth;
        } else if (ch == '}') {
            --depth;
        } else if (depth == 0 && word_at(text, k, "above")) {
            rows.push_back(text.substr(start, k - start));
            k += 4;
            start = k + 1;
        }
    }
    rows.push_back(text.substr(start));
    return rows;
}

// The optional spacing number and the group after a pile or column word
// at `in`: returns the input characters taken (0: no group) and the text
// inside the group's braces (or the item itself) in `body`.
size_t read_pile_operand(const Converter& c, const char* in, std::string_view& body) {
    size_t i = skip_blanks(in);
    if (is_digit(in[i])) {
        while (is_digit(in[i])) ++i;
        i += skip_blanks(in + i);
    }
    const size_t n = at_equation_end(c, in + i) ? 0 : base_item_length(c, in + i);
    if (n == 0 || n > ITEM_MAX) return 0;
    body = std::string_view(in + i, n);
    if (body.size() >= 2 && body.front() == '{' && body.back() == '}') body = body.substr(1, body.size() - 2);
    return i + n;
}

// One cell, translated, with the glue that aligns it.
std::string cell(Converter& c, std::string_view text, Align align) {
    std::string buf;
    translate_piece(c, text, buf);
    while (!buf.empty() && is_space(buf.back())) buf.pop_back();
    if (align == Align::left) buf += "\\hfill ";
    if (align == Align::right) buf.insert(0, "\\hfill ");
    return buf;
}

struct Column {
    Align align;
    std::vector<std::string> cells;
};

void write_matrix(Converter& c, Frame& f, const std::vector<Column>& columns) {
    size_t rows = 0;
    for (const Column& col : columns) rows = std::max(rows, col.cells.size());
    c.emit(f.out, "\\matrix{");
    for (size_t r = 0; r < rows; ++r) {
        if (r > 0) c.emit(f.out, "\\cr ");
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k > 0) c.emit(f.out, "&");
            if (r < columns[k].cells.size()) c.emit(f.out, columns[k].cells[r]);
        }
    }
    c.emit(f.out, "}");
}

Column read_column(Converter& c, std::string_view body, Align align) {
    Column col{align, {}};
    for (const std::string_view row : split_rows(body)) col.cells.push_back(cell(c, row, align));
    return col;
}

// No group to take whole: TeX's \matrix reads the braces that follow.
char* without_group(Converter& c, Frame& f, char* p) {
    if (!operand_follows(c, p)) missing_operand(c, f.token);
    else c.emit(f.out, "\\matrix");
    return p;
}

}  // namespace

// pile, lpile, cpile, rpile, and a column word outside a matrix: one column.
char* pile_word(Converter& c, Frame& f, char* p) {
    std::string_view body;
    const size_t n = read_pile_operand(c, p, body);
    if (n == 0) return without_group(c, f, p);
    const std::vector<Column> columns{read_column(c, body, find_pile_word(f.token)->align)};
    write_matrix(c, f, columns);
    return p + n;
}

// matrix: the columns in its group, side by side.
char* matrix_word(Converter& c, Frame& f, char* p) {
    std::string_view body;
    const size_t n = read_pile_operand(c, p, body);
    if (n == 0) return without_group(c, f, p);
    std::vector<Column> columns;
    const char* at = body.data();
    const char* const end = body.data() + body.size();
    for (;;) {
        at += skip_blanks(at);
        if (at >= end) break;
        std::string word;
        const size_t t = std::min(get_token(at, word), size_t(end - at));
        const PileWord* w = find_pile_word(word);
        std::string_view column;
        const size_t k = w != nullptr ? read_pile_operand(c, at + t, column) : 0;
        if (k == 0 || at + t + k > end) {
            // Not a column: the rest of the group is one centred column.
            columns.push_back(read_column(c, std::string_view(at, size_t(end - at)), Align::centre));
            break;
        }
        columns.push_back(read_column(c, column, w->align));
        at += t + k;
    }
    write_matrix(c, f, columns);
    return p + n;
}

}  // namespace quorvex
