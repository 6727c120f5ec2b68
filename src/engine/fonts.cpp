// Fonts and point sizes: troff's names resolved to font codes, the LaTeX
// declarations of the codes, and the LaTeX size nearest to a point size.
#include "engine/fonts.h"

#include <cmath>
#include <iterator>
#include <optional>
#include <string>

#include "roff/roff.h"

namespace quorvex {

namespace {

// The declarations by family, then style (roman, italic, bold, bold italic).
static constexpr std::string_view declarations[3][FONT_STYLES] = {
    {"\\rm", "\\it", "\\bf", "\\bf\\itshape"},
    {"\\tt", "\\tt\\itshape", "\\tt\\bfseries", "\\tt\\bfseries\\itshape"},
    {"\\sf", "\\sf\\itshape", "\\sf\\bfseries", "\\sf\\bfseries\\itshape"},
};

// A declaration as a font change writes it ("%", a line end, the
// declaration, a blank) and as a return to the previous font writes it
// (the declaration, "%", a line end): made from `declarations` once.
struct FontText {
    char text[32] = {};
    size_t size = 0;
    constexpr void add(std::string_view s) {
        for (const char ch : s) text[size++] = ch;
    }
    constexpr std::string_view view() const { return {text, size}; }
};

struct FontTexts {
    FontText change[3][FONT_STYLES];
    FontText back[3][FONT_STYLES];
};

constexpr FontTexts font_texts = [] {
    FontTexts t{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < FONT_STYLES; ++j) {
            t.change[i][j].add("%\n");
            t.change[i][j].add(declarations[i][j]);
            t.change[i][j].add(" ");
            t.back[i][j].add(declarations[i][j]);
            t.back[i][j].add("%\n");
        }
    return t;
}();

// The entry of a font code in a family-by-style table; roman for a code
// out of range.
template <class T>
const T& font_entry(const T (&table)[3][FONT_STYLES], int font) {
    if (font < 1 || font > 3 * FONT_STYLES) return table[0][0];
    return table[(font - 1) / FONT_STYLES][(font - 1) % FONT_STYLES];
}

struct NamedStyle {
    std::string_view name;
    int style;
};
static constexpr NamedStyle styles[] = {{"R", 1}, {"I", 2}, {"B", 3}, {"BI", 4}};

struct NamedFamily {
    std::string_view name;
    int family;
};
// groff's families: Times, Courier, Helvetica (and Narrow), Avant Garde,
// New Century Schoolbook, Palatino, Bookman, Zapf Chancery.
static constexpr NamedFamily families[] = {
    {"T", FAMILY_ROMAN}, {"C", FAMILY_TYPEWRITER}, {"H", FAMILY_SANS}, {"HN", FAMILY_SANS},
    {"A", FAMILY_SANS},  {"N", FAMILY_ROMAN},      {"P", FAMILY_ROMAN}, {"BM", FAMILY_ROMAN},
    {"ZCM", FAMILY_ROMAN},
};

struct FontAlias {
    std::string_view name;
    int font;
};
// Whole names that are no family and style: the constant-width names of
// the Bell Labs tradition, Helvetica's obliques, the special font.
static constexpr FontAlias aliases[] = {
    {"C", font_code(FAMILY_TYPEWRITER, 1)},  {"CW", font_code(FAMILY_TYPEWRITER, 1)},
    {"TT", font_code(FAMILY_TYPEWRITER, 1)}, {"CO", font_code(FAMILY_TYPEWRITER, 2)},
    {"CX", font_code(FAMILY_TYPEWRITER, 4)}, {"H", font_code(FAMILY_SANS, 1)},
    {"HO", font_code(FAMILY_SANS, 2)},       {"HX", font_code(FAMILY_SANS, 4)},
    {"S", FONT_ROMAN},
};

int style_of(std::string_view name) {
    for (const NamedStyle& s : styles)
        if (s.name == name) return s.style;
    return 0;
}

int family_and_style(std::string_view name) {
    for (const NamedFamily& fam : families) {
        if (!name.starts_with(fam.name)) continue;
        if (const int style = style_of(name.substr(fam.name.size())); style != 0) return font_code(fam.family, style);
    }
    return FONT_UNKNOWN;
}

// The font at a position: what .fp mounted there, else the four styles of
// the family in force at 1 to 4 and, as Bell Labs mounted it, the
// constant-width font at 5.
int position_font(const Converter& c, const Frame& f, int position) {
    if (c.mounted_fonts[position] != 0) return c.mounted_fonts[position];
    if (position == 5) return font_code(FAMILY_TYPEWRITER, 1);
    if (position >= 1 && position <= FONT_STYLES) return font_code(f.font_family, position);
    return FONT_UNKNOWN;
}

void write_font(Converter& c, Frame& f, int font) {
    f.previous_font = f.current_font;
    f.current_font = font;
    c.emit(f.out, font_entry(font_texts.change, font).view());
}

// troff's sizes against its base size and the LaTeX sizes against theirs.
struct LatexSize {
    double ratio;
    std::string_view command;
};
static constexpr LatexSize latex_sizes[] = {
    {0.5, "\\tiny"},  {0.7, "\\scriptsize"}, {0.8, "\\footnotesize"}, {0.9, "\\small"},
    {1.0, "\\normalsize"}, {1.2, "\\large"}, {1.44, "\\Large"}, {1.728, "\\LARGE"},
    {2.074, "\\huge"}, {2.488, "\\Huge"},
};
static_assert(latex_sizes[LATEX_NORMAL_SIZE].ratio == 1.0);

// The LaTeX size nearest to a point size against the base size, by ratio.
int latex_size(int points, int base) {
    const double r = std::log(double(points) / base);
    int best = 0;
    for (int i = 0; i < int(std::size(latex_sizes)); ++i)
        if (std::fabs(std::log(latex_sizes[i].ratio) - r) < std::fabs(std::log(latex_sizes[best].ratio) - r)) best = i;
    return best;
}

// Writes the declaration of a LaTeX size where it is not the one in force;
// an equation takes its sizes from eqn, not from \s.
void write_latex_size(Converter& c, Frame& f, int size) {
    if (size == c.type.latex_size || c.math_mode) return;
    c.type.latex_size = size;
    c.emit(f.out, latex_sizes[size].command);
    c.emit(f.out, "{}");
}

}  // namespace

std::string_view font_declaration(int font) {
    return font_entry(declarations, font);
}

int resolve_font(const Converter& c, const Frame& f, std::string_view name) {
    if (name.size() == 1) {  // the letters of most font changes, without a search
        switch (name[0]) {
        case 'P': return FONT_PREVIOUS;
        case 'R': return font_code(f.font_family, 1);
        case 'I': return font_code(f.font_family, 2);
        case 'B': return font_code(f.font_family, 3);
        default: break;
        }
    }
    if (name.empty()) return FONT_PREVIOUS;
    if (name.size() == 1 && is_digit(name[0])) return position_font(c, f, name[0] - '0');
    if (const int style = style_of(name); style != 0) return font_code(f.font_family, style);
    for (const FontAlias& a : aliases)
        if (a.name == name) return a.font;
    return family_and_style(name);
}

int resolve_family(std::string_view name) {
    for (const NamedFamily& fam : families)
        if (fam.name == name) return fam.family;
    return -1;
}

void change_font(Converter& c, Frame& f, std::string_view name) {
    int font = resolve_font(c, f, name);
    if (font == FONT_PREVIOUS) {
        std::swap(f.current_font, f.previous_font);
        c.emit(f.out, font_entry(font_texts.back, f.current_font).view());
        return;
    }
    if (font == FONT_UNKNOWN) {
        c.diag("I do not know the font %s, roman is used\n", std::string(name).c_str());
        font = FONT_ROMAN;
    }
    write_font(c, f, font);
}

void change_family(Converter& c, Frame& f, std::string_view name) {
    int family = name.empty() ? FAMILY_ROMAN : resolve_family(name);
    if (family < 0) {
        c.diag("I do not know the font family %s, roman is used\n", std::string(name).c_str());
        family = FAMILY_ROMAN;
    }
    f.font_family = family;
    const int style = (f.current_font - 1) % FONT_STYLES + 1;
    write_font(c, f, font_code(family, style));
}

int base_point_size(const Converter& c) {
    const std::optional<int32_t> ps = c.roff.regs.get("PS");
    if (!ps || *ps <= 0) return BASE_POINT_SIZE;
    const int32_t points = *ps >= 1000 ? (*ps + 500) / 1000 : *ps;  // scaled points or points
    return points > 0 && points < 1000 ? int(points) : BASE_POINT_SIZE;
}

void change_size(Converter& c, Frame& f, char sign, int points) {
    TypeState& t = c.type;
    t.sized = true;
    const int base = base_point_size(c);
    const int now = t.points != 0 ? t.points : base;
    int size = sign == '+' ? now + points : sign == '-' ? now - points : points;
    if (sign == '\0' && points == 0) size = t.previous_points != 0 ? t.previous_points : base;
    if (size <= 0) return;  // troff keeps the size it has
    t.previous_points = now;
    t.points = size == base ? 0 : size;
    write_latex_size(c, f, latex_size(size, base));
}

void reset_size(Converter& c, Frame& f, bool paragraph) {
    TypeState& t = c.type;
    if (t.points != 0) t.previous_points = t.points;
    t.points = 0;
    if (t.latex_size == LATEX_NORMAL_SIZE || c.math_mode) return;
    if (paragraph) c.emit(f.out, "\\par");
    write_latex_size(c, f, LATEX_NORMAL_SIZE);
}

void open_size_group(Converter& c) {
    TypeState& t = c.type;
    if (t.groups < TypeState::GROUPS_KEPT) t.group_sizes[t.groups] = static_cast<signed char>(t.latex_size);
    ++t.groups;
}

void close_size_group(Converter& c, Frame& f) {
    TypeState& t = c.type;
    // A group opened before the document's first size change began at the
    // base size; beyond the groups kept the size is not known, and is
    // written again.
    if (t.groups == 0) t.latex_size = LATEX_NORMAL_SIZE;
    else if (--t.groups < TypeState::GROUPS_KEPT) t.latex_size = t.group_sizes[t.groups];
    else t.latex_size = -1;
    const int base = base_point_size(c);
    write_latex_size(c, f, latex_size(t.points != 0 ? t.points : base, base));
}

bool parse_size(std::string_view text, char& sign, int& points) {
    sign = '\0';
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0];
        text.remove_prefix(1);
    }
    if (!text.empty() && (text[0] == '(' || text[0] == '[' || text[0] == '\'')) {
        const bool bracketed = text[0] != '(';
        text.remove_prefix(1);
        if (bracketed && !text.empty() && (text.back() == ']' || text.back() == '\'')) text.remove_suffix(1);
    }
    if (sign == '\0' && !text.empty() && (text[0] == '+' || text[0] == '-')) {
        sign = text[0];
        text.remove_prefix(1);
    }
    if (text.empty()) return false;
    const roff::Num n = roff::eval_num(text, 'z');
    if (!n.ok || n.used != text.size() || n.value < 0) return false;
    points = int(std::lround(n.value / 1000.0));
    return true;
}

}  // namespace quorvex
