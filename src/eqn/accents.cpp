// Accents. In eqn an accent follows the item it marks (x bar), so placing
// one rewrites the end of the output already written: the item is found by
// scanning back and is written again after the TeX accent.
#include "engine/chars.h"
#include "eqn/steps.h"

#include <vector>

namespace quorvex {

namespace {

// Where the item that ends at `end` begins. Scanning back: an unmatched "{"
// ends it just after; before any "}" is met a blank or "$" ends it just
// after; after a "}" only the "{" that balances every "}" met ends it, at
// that "{". The scan stops at `floor`, the start of this call's output.
size_t item_begin(std::string_view out, size_t floor, size_t end) {
    floor = scan_floor(floor, end);
    long opens = 0, closes = 0;
    for (size_t j = end; j > floor; --j) {
        const char ch = out[j - 1];
        if (ch == '}') {
            ++closes;
        } else if (ch == '{') {
            ++opens;
            if (opens > closes) return j;
            if (opens == closes) return j - 1;
        } else if (closes == 0 && (is_space(ch) || ch == '$')) {
            return j;
        }
    }
    return floor;
}

// The operators TeX writes as \mathop with \limits or \nolimits after it:
// under an accent they must stand in braces.
constexpr std::string_view operator_names[] = {
    "\\cos", "\\cosh", "\\cot", "\\coth", "\\exp", "\\int", "\\lim",
    "\\log", "\\sin", "\\sinh", "\\tan", "\\tanh",
};

bool is_operator_name(std::string_view w) {
    for (const std::string_view name : operator_names)
        if (name == w) return true;
    return false;
}

// What the accent takes: the item's first piece (a backslash and the token
// after it, a brace group, or a token) when the item is no more than that;
// otherwise the whole item in braces, so nothing of it is lost. A token of
// more than one character is one item too (10 bar: \bar {10}), and so is
// an operator name.
std::string item_text(const std::string& item) {
    std::string first;
    if (!item.empty() && item[0] == '\\') {
        get_token(item.c_str() + 1, first);
        first.insert(first.begin(), '\\');
        if (first == item && is_operator_name(item)) return "{" + item + "}";
    } else if (!item.empty() && item[0] == '{') {
        copy_group(item.c_str(), first);
    } else {
        get_token(item.c_str(), first);
        if (first.size() > 1) first.clear();
    }
    return first == item ? first : "{" + item + "}";
}

struct Item {
    std::string text;
    bool in_braces;  // the item is the argument of "^", "_" or \sqrt: the accented item goes in braces
};

// Takes the item off the end of the output (trailing blanks included). A
// \right takes its \left along, a group the quoted text or pile it belongs to.
Item take_item(Frame& f, bool all_white_space) {
    const size_t floor = equation_floor(f);
    size_t end = f.out.size();
    while (end > f.out.floor() &&
           (all_white_space ? is_space(f.out[end - 1]) : is_blank_or_newline(f.out[end - 1])))
        --end;
    size_t begin = item_begin(f.out, floor, end);
    if (begin < end) begin = construct_begin(f.out, floor, begin, false);
    std::string text = item_text(f.out.substr(begin, end - begin));
    // No item before the accent (it follows a "$" or an open "{"): the
    // token found there is the first of the blanks that follow.
    if (begin == end) get_token(f.out.c_str() + begin, text);
    const bool script = begin > f.out.floor() && (f.out[begin - 1] == '^' || f.out[begin - 1] == '_');
    Item item{text, script || after_root(f.out, f.out.floor(), begin)};
    f.out.truncate(begin);
    return item;
}

void write_accented(Converter& c, Frame& f, const Item& item, const std::string& text) {
    if (item.in_braces) c.emit(f.out, "{" + text + "}");
    else c.emit(f.out, text);
}

}  // namespace

void apply_accent(Converter& c, Frame& f, std::string_view accent) {
    const Item item = take_item(f, true);
    std::string text(1, '\\');
    text.append(accent).append(1, ' ').append(item.text);
    write_accented(c, f, item, text);
}

// Accents in a row mark the item one over the other, the first nearest:
// x dot hat is \hat{\dot x}. The item is rewritten once for the whole row.
void apply_accents(Converter& c, Frame& f, const std::vector<std::string_view>& accents) {
    const Item item = take_item(f, false);
    std::string text;
    for (size_t k = accents.size() - 1; k > 0; --k) text.append(1, '\\').append(accents[k]).append(1, '{');
    text.append(1, '\\').append(accents[0]).append(1, ' ').append(item.text);
    text.append(accents.size() - 1, '}');
    write_accented(c, f, item, text);
}

// An accent word: the prefix form at the start of a text, otherwise the
// item before it is rewritten, together with the accents right after it.
char* accent_word(Converter& c, Frame& f, char* p) {
    if (f.at_text_start) {
        c.emit(f.out, "\\" + f.token);
        return p;
    }
    std::vector<std::string_view> accents{f.token};
    for (;;) {
        std::string_view next;
        const size_t b = peek_keyword(c, p, next);
        if (!is_eqn_word(next, WordKind::Accent)) break;
        accents.push_back(next);
        p += b + next.size();
    }
    if (accents.size() == 1) apply_accent(c, f, f.token);
    else apply_accents(c, f, accents);
    return p;
}

}  // namespace quorvex
