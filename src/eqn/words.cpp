// The eqn words: every word and symbol the equation step knows, each a row
// that says what kind of word it is and what it writes, and the index that
// finds a token's row.
#include "eqn/eqn.h"
#include "eqn/steps.h"
#include "requests/include.h"

#include <cstdint>

namespace quorvex {

namespace {

using K = WordKind;

// In the order the step used to test them: delim, the symbols, .EN, the
// keywords, the capital Greek letters, the accents, the replacement words
// and the math words. No word is in two rows (checked below), so the order
// does not decide a lookup.
constexpr EqnWord eqn_words[] = {
    {"delim", K::Setting, delim_keyword},
    // Symbols: TeX's specials with a backslash, the operators joined with
    // the character after them, and quoted text.
    {"#", K::Symbol}, {"$", K::Symbol}, {"&", K::Symbol}, {"%", K::Symbol}, {"_", K::Symbol},
    {"=", K::Keyword, operator_symbol}, {"<", K::Keyword, operator_symbol},
    {">", K::Keyword, operator_symbol}, {"-", K::Keyword, operator_symbol},
    {"+", K::Keyword, operator_symbol}, {"\"", K::Keyword, quoted_text},
    {".EN", K::Keyword, end_equation},
    // Keywords. A font word's text is the group it opens; a move's text is
    // its command and `unit` the unit of its amount.
    {"bold", K::Keyword, font_word, "{\\bf "},
    {"roman", K::Keyword, font_word, "{\\rm "},
    {"italic", K::Keyword, font_word, "{\\it "},
    {"define", K::Keyword, eqn_define}, {"tdefine", K::Keyword, eqn_define},
    {"ndefine", K::Keyword, eqn_ndefine}, {"undef", K::Keyword, eqn_undef}, {"ifdef", K::Keyword, eqn_ifdef},
    {"set", K::Keyword, setting_word}, {"chartype", K::Keyword, setting_word},
    {"space", K::Keyword, setting_word}, {"grfont", K::Keyword, global_word}, {"gbfont", K::Keyword, global_word},
    {"font", K::Keyword, font_word}, {"fat", K::Keyword, fat_word}, {"sqrt", K::Keyword, sqrt_word},
    {"union", K::Keyword, big_operator_word, "\\cup"}, {"inter", K::Keyword, big_operator_word, "\\cap"},
    {"!", K::Keyword, operator_symbol},
    {"include", K::Keyword, eqn_include_word}, {"copy", K::Keyword, eqn_include_word},
    {"gsize", K::Keyword, global_word}, {"gfont", K::Keyword, global_word},
    {"left", K::Keyword, bracket_word}, {"right", K::Keyword, bracket_word},
    {"over", K::Keyword, over_word}, {"smallover", K::Keyword, over_word},
    {"size", K::Keyword, size_word},
    {"sup", K::Keyword, script_word}, {"to", K::Keyword, script_word},
    {"sub", K::Keyword, script_word}, {"from", K::Keyword, script_word},
    {"up", K::Keyword, move_word, "\\raise", "ex"},
    {"down", K::Keyword, move_word, "\\lower", "ex"},
    {"fwd", K::Keyword, move_word, "\\kern", "em"},
    {"back", K::Keyword, move_word, "\\kern-", "em"},
    // Capital Greek letters, written as TeX names (\Gamma for GAMMA).
    {"ALPHA", K::Greek, nullptr, "\\Alpha"}, {"BETA", K::Greek, nullptr, "\\Beta"},
    {"CHI", K::Greek, nullptr, "\\Chi"}, {"DELTA", K::Greek, nullptr, "\\Delta"},
    {"EPSILON", K::Greek, nullptr, "\\Epsilon"}, {"ETA", K::Greek, nullptr, "\\Eta"},
    {"GAMMA", K::Greek, nullptr, "\\Gamma"}, {"IOTA", K::Greek, nullptr, "\\Iota"},
    {"KAPPA", K::Greek, nullptr, "\\Kappa"}, {"LAMBDA", K::Greek, nullptr, "\\Lambda"},
    {"OMICRON", K::Greek, nullptr, "\\Omicron"}, {"UPSILON", K::Greek, nullptr, "\\Upsilon"},
    {"LAMDA", K::Greek, nullptr, "\\Lamda"}, {"MU", K::Greek, nullptr, "\\Mu"},
    {"NU", K::Greek, nullptr, "\\Nu"}, {"OMEGA", K::Greek, nullptr, "\\Omega"},
    {"PHI", K::Greek, nullptr, "\\Phi"}, {"PI", K::Greek, nullptr, "\\Pi"},
    {"PSI", K::Greek, nullptr, "\\Psi"}, {"RHO", K::Greek, nullptr, "\\Rho"},
    {"SIGMA", K::Greek, nullptr, "\\Sigma"}, {"TAU", K::Greek, nullptr, "\\Tau"},
    {"THETA", K::Greek, nullptr, "\\Theta"}, {"XI", K::Greek, nullptr, "\\Xi"},
    {"ZETA", K::Greek, nullptr, "\\Zeta"},
    // Accents, each written as a backslash followed by the word.
    {"bar", K::Accent}, {"dot", K::Accent}, {"dotdot", K::Accent}, {"hat", K::Accent},
    {"tilde", K::Accent}, {"under", K::Accent}, {"vec", K::Accent},
    // Words replaced by a fixed text (an empty text: the word vanishes).
    {"~", K::Replacement, nullptr, "\\ "}, {"^", K::Replacement, nullptr, "\\,"},
    {"above", K::Replacement, nullptr, "\\cr"}, {"ccol", K::Keyword, pile_word},
    {"cpile", K::Keyword, pile_word},
    {"grad", K::Replacement, nullptr, "\\nabla"}, {"half", K::Replacement, nullptr, "{1\\over 2}"},
    {"inf", K::Replacement, nullptr, "\\infty"},
    {"lcol", K::Keyword, pile_word}, {"col", K::Keyword, pile_word}, {"lineup", K::Keyword, mark_word},
    {"lpile", K::Keyword, pile_word}, {"mark", K::Keyword, mark_word},
    {"nothing", K::Replacement}, {"pile", K::Keyword, pile_word},
    {"rcol", K::Keyword, pile_word}, {"rpile", K::Keyword, pile_word},
    {"...", K::Replacement, nullptr, "\\ldots "}, {"del", K::Replacement, nullptr, "\\nabla"},
    {"prime", K::Replacement, nullptr, "{}^\\prime "}, {"dollar", K::Replacement, nullptr, "\\$"},
    {"Re", K::Replacement, nullptr, "{\\rm Re}"}, {"Im", K::Replacement, nullptr, "{\\rm Im}"},
    {"arc", K::Replacement, nullptr, "{\\rm arc}"}, {"and", K::Replacement, nullptr, "{\\rm and}"},
    {"for", K::Replacement, nullptr, "{\\rm for}"}, {"if", K::Replacement, nullptr, "{\\rm if}"},
    // The mixed-case Greek capitals eqn defines besides the capital ones.
    {"Alpha", K::Replacement, nullptr, "\\Alpha"}, {"Beta", K::Replacement, nullptr, "\\Beta"},
    {"Gamma", K::Replacement, nullptr, "\\Gamma"}, {"Delta", K::Replacement, nullptr, "\\Delta"},
    {"Epsilon", K::Replacement, nullptr, "\\Epsilon"}, {"Zeta", K::Replacement, nullptr, "\\Zeta"},
    {"Eta", K::Replacement, nullptr, "\\Eta"}, {"Theta", K::Replacement, nullptr, "\\Theta"},
    {"Iota", K::Replacement, nullptr, "\\Iota"}, {"Kappa", K::Replacement, nullptr, "\\Kappa"},
    {"Lambda", K::Replacement, nullptr, "\\Lambda"}, {"Mu", K::Replacement, nullptr, "\\Mu"},
    {"Nu", K::Replacement, nullptr, "\\Nu"}, {"Xi", K::Replacement, nullptr, "\\Xi"},
    {"Omicron", K::Replacement, nullptr, "\\Omicron"}, {"Pi", K::Replacement, nullptr, "\\Pi"},
    {"Rho", K::Replacement, nullptr, "\\Rho"}, {"Sigma", K::Replacement, nullptr, "\\Sigma"},
    {"Tau", K::Replacement, nullptr, "\\Tau"}, {"Upsilon", K::Replacement, nullptr, "\\Upsilon"},
    {"Phi", K::Replacement, nullptr, "\\Phi"}, {"Chi", K::Replacement, nullptr, "\\Chi"},
    {"Psi", K::Replacement, nullptr, "\\Psi"}, {"Omega", K::Replacement, nullptr, "\\Omega"},
    // Math words, written as a backslash followed by the word.
    {"alpha", K::MathWord}, {"approx", K::MathWord}, {"beta", K::MathWord}, {"cdot", K::MathWord},
    {"chi", K::MathWord}, {"cos", K::MathWord}, {"cosh", K::MathWord}, {"cot", K::MathWord},
    {"coth", K::MathWord}, {"delta", K::MathWord}, {"epsilon", K::MathWord}, {"eta", K::MathWord},
    {"exp", K::MathWord}, {"gamma", K::MathWord}, {"int", K::MathWord}, {"kappa", K::MathWord},
    {"lambda", K::MathWord}, {"lim", K::Keyword, big_operator_word, "\\lim"}, {"log", K::MathWord}, {"matrix", K::Keyword, matrix_word},
    {"mu", K::MathWord}, {"nu", K::MathWord}, {"omega", K::MathWord}, {"partial", K::MathWord},
    {"phi", K::MathWord}, {"pi", K::MathWord}, {"prod", K::Keyword, big_operator_word, "\\prod"},
    {"psi", K::MathWord}, {"rho", K::MathWord}, {"sigma", K::MathWord}, {"sin", K::MathWord},
    {"iota", K::MathWord}, {"omicron", K::MathWord}, {"upsilon", K::MathWord}, {"cdots", K::MathWord},
    {"ldots", K::MathWord}, {"max", K::MathWord}, {"min", K::MathWord}, {"det", K::MathWord},
    {"ln", K::MathWord}, {"arg", K::MathWord}, {"sec", K::MathWord}, {"csc", K::MathWord},
    {"sinh", K::MathWord}, {"sum", K::Keyword, big_operator_word, "\\sum"}, {"tan", K::MathWord},
    {"tanh", K::MathWord}, {"tau", K::MathWord}, {"theta", K::MathWord}, {"times", K::MathWord},
    {"xi", K::MathWord}, {"zeta", K::MathWord},
};
constexpr size_t word_count = sizeof eqn_words / sizeof eqn_words[0];

// The index: an open-addressed hash of the first two characters, the last
// one and the length, 1024 slots holding row number + 1 (0: empty), probed
// in sequence. A token in no row mostly meets an empty slot at once.
constexpr size_t SLOTS = 1024;
static_assert(word_count < 255 && word_count * 3 < SLOTS);

constexpr uint32_t slot_of(std::string_view w) {
    const auto at = [&w](size_t i) { return uint32_t(static_cast<unsigned char>(w[i])); };
    const uint32_t key = at(0) | at(w.size() > 1 ? 1 : 0) << 8 | at(w.size() - 1) << 16 | uint32_t(w.size()) << 24;
    return (key * 0x9E3779B1u) >> 22;  // the top 10 bits: 0 .. 1023
}

struct Index {
    uint8_t slot[SLOTS];
    size_t longest_probe;
};

constexpr Index word_index = [] {
    Index t{};
    for (size_t i = 0; i < word_count; ++i) {
        size_t probe = 1;
        uint32_t s = slot_of(eqn_words[i].word);
        for (; t.slot[s] != 0; s = (s + 1) % SLOTS, ++probe)
            if (eqn_words[t.slot[s] - 1].word == eqn_words[i].word) throw "an eqn word is in two rows";
        t.slot[s] = uint8_t(i + 1);
        if (probe > t.longest_probe) t.longest_probe = probe;
    }
    return t;
}();
static_assert(word_index.longest_probe <= 3);

// A capital Greek letter's row writes "\" and the word with every letter but
// the first in lower case.
constexpr bool greek_text_ok(const EqnWord& w) {
    if (w.kind != K::Greek) return true;
    if (w.text.size() != w.word.size() + 1 || w.text[0] != '\\' || w.text[1] != w.word[0]) return false;
    for (size_t i = 1; i < w.word.size(); ++i)
        if (w.text[i + 1] != char(w.word[i] - 'A' + 'a')) return false;
    return true;
}
constexpr bool rows_ok = [] {
    for (const EqnWord& w : eqn_words)
        if (w.word.empty() || !greek_text_ok(w)) return false;
    return true;
}();
static_assert(rows_ok);

}  // namespace

const EqnWord* find_eqn_word(std::string_view token) {
    if (token.empty()) return nullptr;
    for (uint32_t s = slot_of(token);; s = (s + 1) % SLOTS) {
        const uint8_t row = word_index.slot[s];
        if (row == 0) return nullptr;
        if (eqn_words[row - 1].word == token) return &eqn_words[row - 1];
    }
}

}  // namespace quorvex
