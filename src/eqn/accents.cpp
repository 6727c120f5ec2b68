// Accents. In eqn an accent follows the item it marks (x bar), so placing
// one rewrites the end of the output already written: the item is found by
// scanning back and is written again after the TeX accent.
#include "engine/chars.h"
#include "eqn/steps.h"

namespace quorvex {

namespace {

// Where the item that ends at `end` begins. Scanning back: an unmatched "{"
// ends it just after; before any "}" is met a blank or "$" ends it just
// after; after a "}" only the "{" that balances every "}" met ends it, at
// that "{". The scan stops at `floor`, the start of this call's output.
size_t item_begin(const std::string& out, size_t floor, size_t end) {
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

// What the accent takes: the item's first piece (a backslash and the token
// after it, a brace group, or a token) when the item is no more than that;
// otherwise the whole item in braces, so nothing of it is lost.
std::string item_text(const std::string& item) {
    std::string first;
    if (!item.empty() && item[0] == '\\') {
        get_token(item.c_str() + 1, first);
        first.insert(first.begin(), '\\');
    } else if (!item.empty() && item[0] == '{') {
        copy_group(item.c_str(), first);
    } else {
        get_token(item.c_str(), first);
    }
    return first == item ? first : "{" + item + "}";
}

struct Item {
    std::string text;
    bool after_script;  // the item is the braced operand of "^" or "_"
};

// Takes the item off the end of the output (trailing blanks included).
Item take_item(Frame& f, bool all_white_space) {
    size_t end = f.out.size();
    while (end > f.start &&
           (all_white_space ? is_space(f.out[end - 1]) : is_blank_or_newline(f.out[end - 1])))
        --end;
    const size_t begin = item_begin(f.out, equation_floor(f), end);
    std::string text = item_text(f.out.substr(begin, end - begin));
    // No item before the accent (it follows a "$" or an open "{"): the
    // token found there is the first of the blanks that follow.
    if (begin == end) get_token(f.out.c_str() + begin, text);
    Item item{text, begin > f.start && (f.out[begin - 1] == '^' || f.out[begin - 1] == '_')};
    f.out.resize(begin);
    return item;
}

// A script sign takes one math field: an accented operand goes in braces.
void write_accented(Converter& c, Frame& f, const Item& item, const std::string& text) {
    if (item.after_script) c.emit(f.out, "{" + text + "}");
    else c.emit(f.out, text);
}

}  // namespace

void apply_accent(Converter& c, Frame& f, std::string_view accent) {
    const Item item = take_item(f, true);
    std::string text(1, '\\');
    text.append(accent).append(1, ' ').append(item.text);
    write_accented(c, f, item, text);
}

void apply_double_accent(Converter& c, Frame& f, std::string_view first, std::string_view second) {
    const Item item = take_item(f, false);
    std::string text(1, '\\');
    text.append(first).append("{\\").append(second).append(1, ' ').append(item.text).append(1, '}');
    write_accented(c, f, item, text);
}

// An accent word: the prefix form at the start of a text, otherwise the
// item before it is rewritten; a second accent right after joins the first.
char* accent_word(Converter& c, Frame& f, char* p) {
    if (f.at_text_start) {
        c.emit(f.out, "\\" + f.token);
        return p;
    }
    const size_t blanks = skip_blanks(p);
    std::string next;
    const size_t n = get_token(p + blanks, next);
    if (is_eqn_word(next, WordKind::Accent)) {
        apply_double_accent(c, f, f.token, next);
        return p + blanks + n;
    }
    apply_accent(c, f, f.token);
    return p;
}

}  // namespace quorvex
