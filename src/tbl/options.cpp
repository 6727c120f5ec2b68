// The options line of a table: words separated by blanks or commas, some
// with an argument in parentheses, the line ending in ";". Case does not
// matter.
#include "engine/chars.h"
#include "tbl/table.h"

#include <cctype>
#include <string>

namespace quorvex::tbl {

namespace {

// Turns one line of text into settings in an Options, or declines it when it does not end in a
// semicolon. The reading loop cuts out a word and its argument, looks the word up in the table,
// and hands the resulting Opt to apply, the switch that sets the fields. Words not in the table
// gather in o.unknown for the caller's message. The caller reads the line once for the tab
// character, which it needs to find the table's end, and again for the table itself.
enum class Opt : char { tab, center, expand, box, allbox, doublebox, nospaces, delim, decimal_point, ignored };

struct OptionWord {
    std::string_view name;
    Opt opt;
};

// The options tbl knows; those without an effect here are read and dropped.
static constexpr OptionWord option_words[] = {
    {"tab", Opt::tab},          {"center", Opt::center},       {"centre", Opt::center},
    {"expand", Opt::expand},    {"box", Opt::box},             {"frame", Opt::box},
    {"allbox", Opt::allbox},    {"doublebox", Opt::doublebox}, {"doubleframe", Opt::doublebox},
    {"nospaces", Opt::nospaces}, {"delim", Opt::delim},        {"linesize", Opt::ignored},
    {"nokeep", Opt::ignored},   {"decimalpoint", Opt::decimal_point}, {"nowarn", Opt::ignored},
    {"experimental", Opt::ignored},
};

// The match is exact, so the word must already be in lower case.
const OptionWord* find_option(std::string_view word) {
    for (const OptionWord& w : option_words)
        if (w.name == word) return &w;
    return nullptr;
}

void apply(Opt opt, std::string_view arg, Options& o) {
    switch (opt) {
    case Opt::tab: if (!arg.empty()) o.tab = arg[0]; break;
    case Opt::center: o.center = true; break;
    case Opt::expand: o.expand = true; break;
    case Opt::box: o.box = true; break;
    case Opt::allbox: o.allbox = true; break;
    case Opt::doublebox: o.doublebox = true; break;
    case Opt::nospaces: o.nospaces = true; break;
    case Opt::delim:
        // "delim($$)" and "delim($)" both open and close with "$"; without an argument both fields
        // become '\0', and translate_table then keeps the converter's own delimiters.
        o.delim = arg.empty() ? '\0' : arg[0];
        o.delim_close = arg.size() > 1 ? arg[1] : o.delim;
        break;
    case Opt::decimal_point: if (!arg.empty()) o.decimal_point = arg[0]; break;
    case Opt::ignored: break;
    }
}

bool separates(char ch) { return is_blank(ch) || ch == ','; }

// "tab" without a parenthesis: the character after the next one is taken,
// as in "tab:x" (a line "tab;" names none).
size_t bare_tab(std::string_view line, size_t i, Options& o) {
    if (i + 1 < line.size()) o.tab = line[i + 1];
    return i + 2 <= line.size() ? i + 2 : line.size();
}

}  // namespace

bool read_options(std::string_view line, Options& o) {
    while (!line.empty() && is_blank(line.back())) line.remove_suffix(1);
    // Returns before `o` is touched, so the caller can read the same line as the format.
    if (line.empty() || line.back() != ';') return false;
    line.remove_suffix(1);
    size_t i = 0;
    while (i < line.size()) {
        if (separates(line[i])) { ++i; continue; }
        const size_t start = i;
        while (i < line.size() && std::isalpha(static_cast<unsigned char>(line[i]))) ++i;
        std::string word(line.substr(start, i - start));
        for (char& ch : word) ch = char(std::tolower(static_cast<unsigned char>(ch)));
        // `j` looks past blanks for a parenthesis, so "tab (x)" works, while `i` stays at the
        // word's end.
        size_t j = i;
        while (j < line.size() && is_blank(line[j])) ++j;
        std::string_view arg;
        if (j < line.size() && line[j] == '(') {
            // Starting at j + 2 lets ")" itself be the argument, as in "tab())"; with no closing
            // one the argument runs to the line's end.
            const size_t close = line.find(')', j + 2);
            arg = line.substr(j + 1, (close == std::string_view::npos ? line.size() : close) - j - 1);
            i = close == std::string_view::npos ? line.size() : close + 1;
        } else if (word == "tab") {
            i = bare_tab(line, i, o);
            continue;
        }
        if (const OptionWord* w = find_option(word)) apply(w->opt, arg, o);
        else {
            // A character that is no letter gives an empty word; without this step the loop would
            // never advance.
            if (i == start) ++i;
            if (!o.unknown.empty()) o.unknown += ' ';
            o.unknown.append(line.substr(start, i - start));
        }
    }
    return true;
}

}  // namespace quorvex::tbl
