// Backslash escapes and apostrophes at line start.
//
// Every escape handler gets the position of the character after the
// backslash and returns how many characters it consumed from there; none
// reads past the end of the text.
#include "engine/text.h"
#include "requests/roff_requests.h"

#include <cstring>
#include <iterator>

namespace quorvex {

namespace {

using EscapeHandler = size_t (*)(Converter&, Frame&, const char* at);

// Consumes up to `most` characters at `at`, stopping at the end of the text.
size_t available(const char* at, size_t most) {
    size_t n = 0;
    while (n < most && at[n] != '\0') ++n;
    return n;
}

size_t same_character(Converter& c, Frame& f, const char* at) {
    const char text[3] = {'\\', at[0], '\0'};
    c.emit(f.out, text);
    return 1;
}

// A troff comment: the rest of the line behind "%", however long; the line
// end stays.
size_t comment_escape(Converter& c, Frame& f, const char* at) {
    const size_t n = std::strcspn(at + 1, "\n");
    c.emit(f.out, "%");
    emit_comment_text(c, f.out, std::string_view(at + 1, n));
    return 1 + n;
}

struct SpecialCharacter {
    const char* name;
    const char* latex;
};

static constexpr SpecialCharacter special_characters[] = {
    {"em", "---"},
    {"de", "$^\\circ$"},
};

size_t special_escape(Converter& c, Frame& f, const char* at) {
    const size_t n = available(at, 3);
    const std::string name(at + 1, n - 1);
    if (n == 3) {
        for (const SpecialCharacter& s : special_characters) {
            if (name != s.name) continue;
            c.emit(f.out, s.latex);
            return n;
        }
    }
    c.diag("I am not prepared to handle \\(%s\n", name.c_str());
    return n;
}

struct Accent {
    char name;
    const char* latex;
};

static constexpr Accent accents[] = {
    {':', "\\\""},
    {',', "\\c"},
    {'C', "\\v"},
};

// The accented character inside the braces; a character TeX reads as
// markup is escaped so the braces stay balanced and nothing is swallowed.
std::string accented_text(char ch) {
    if (ch != '\0' && std::strchr("#$%&_{}", ch) != nullptr) return std::string{'\\', ch};
    if (ch == '^') return "\\^{}";
    if (ch == '\\') return "\\bs ";
    return std::string(1, ch);
}

size_t string_escape(Converter& c, Frame& f, const char* at) {
    if (const size_t n = string_interpolation(c, f, at)) return n;
    const char name = at[1];
    if (name == '(') {
        c.diag("I am not prepared to handle \\*( cases\n");
        return available(at, 4);
    }
    // Cut short by the end of the text: there is nothing to accent.
    if (name == '\0' || at[2] == '\0') return available(at, 3);
    std::string command{'\\', name};
    for (const Accent& a : accents)
        if (a.name == name) command = a.latex;
    c.emit(f.out, command);
    c.emit(f.out, "{");
    c.emit(f.out, accented_text(at[2]));
    c.emit(f.out, "}");
    return 3;
}

constexpr int FONT_PREVIOUS = 0;

// For each character, one more than the index of the first row of `table`
// whose `chars` field names it; 0 for a character no row names.
struct RowIndex {
    unsigned char v[256];
};
template <typename Row, size_t N>
constexpr RowIndex row_index(const Row (&table)[N], const char* const Row::*chars) {
    RowIndex t{};
    for (size_t r = N; r-- > 0;)
        for (const char* ch = table[r].*chars; *ch != '\0'; ++ch)
            t.v[static_cast<unsigned char>(*ch)] = static_cast<unsigned char>(r + 1);
    return t;
}

struct FontLetter {
    const char* letters;
    int font;
    const char* blanks;  // a blank after the letter is moved in front
    const char* latex;
};

static constexpr FontLetter font_letters[] = {
    {"1R", FONT_ROMAN, " \t\n\v\f\r", "%\n\\rm "},
    {"2I", FONT_ITALIC, " \t\n\v\f\r", "%\n\\it "},
    {"3B", FONT_BOLD, " \t\n\f", "%\n\\bf "},
    {"P", FONT_PREVIOUS, " \t\n\v\f\r", nullptr},
};

constexpr auto font_letter_index = row_index(font_letters, &FontLetter::letters);

const FontLetter* find_font_letter(char letter) {
    const unsigned char r = font_letter_index.v[static_cast<unsigned char>(letter)];
    return r == 0 ? nullptr : &font_letters[r - 1];
}

// \fP returns to the previous font, which it leaves as it is.
void previous_font(Converter& c, Frame& f) {
    const int back = f.previous_font;
    f.current_font = (back == FONT_ITALIC || back == FONT_BOLD) ? back : FONT_ROMAN;
    c.emit(f.out, f.current_font == FONT_ITALIC ? "\\it%\n" : f.current_font == FONT_BOLD ? "\\bf%\n" : "\\rm%\n");
}

size_t font_escape(Converter& c, Frame& f, const char* at) {
    const FontLetter* row = find_font_letter(at[1]);
    if (row == nullptr) {
        if (at[1] == '\0') c.diag("I do not understand \\f yet\n");
        else c.diag("I do not understand \\f%c yet\n", at[1]);
        return available(at, 2);
    }
    size_t n = 2;
    if (at[2] != '\0' && std::strchr(row->blanks, at[2]) != nullptr) {
        c.emit(f.out, " ");
        n = 3;
    }
    if (row->font == FONT_PREVIOUS) {
        previous_font(c, f);
        return n;
    }
    f.previous_font = f.current_font;
    f.current_font = row->font;
    c.emit(f.out, row->latex);
    return n;
}

// Point-size changes are dropped with the two characters that follow.
size_t size_escape(Converter&, Frame&, const char* at) { return available(at, 3); }

// "\\$" inside a .de body refers to an argument.
size_t backslash_escape(Converter& c, Frame& f, const char* at) {
    if (at[1] == '$' && c.body != nullptr) {
        c.emit(f.out, "#");
        return 2;
    }
    c.emit(f.out, "\\bs ");
    return 1;
}

struct EscapeRow {
    const char* chars;      // the characters after the backslash
    const char* latex;      // written when there is no handler
    size_t consumed;        // when there is no handler (a handler returns its own)
    EscapeHandler handler;  // or nullptr
};

static constexpr EscapeRow escape_table[] = {
    {"'`", "", 0, nullptr},
    {" \t\n", nullptr, 0, same_character},
    {"\"", nullptr, 0, comment_escape},
    {"&", "", 1, nullptr},
    {"(", nullptr, 0, special_escape},
    {"*", nullptr, 0, string_escape},
    {"$", nullptr, 0, argument_interpolation},
    {"-", "--", 1, nullptr},
    {"0", "\\ ", 1, nullptr},
    {"\\", nullptr, 0, backslash_escape},
    {"^~", "\\/", 1, nullptr},
    {"e", "\\bs ", 1, nullptr},
    {"f", nullptr, 0, font_escape},
    {"n", nullptr, 0, register_interpolation},
    {"{}", "", 1, nullptr},
    {"s", nullptr, 0, size_escape},
    {"|", "\\,", 1, nullptr},
};

constexpr auto escape_index = row_index(escape_table, &EscapeRow::chars);

const EscapeRow* find_escape(char ch) {
    const unsigned char r = escape_index.v[static_cast<unsigned char>(ch)];
    return r == 0 ? nullptr : &escape_table[r - 1];
}

}  // namespace

char* apostrophe_rule(Converter& c, Frame& f, char* p) {
    if (p[0] == '\'' && p[1] == '\'') {
        // The rest of the line is translated behind the comment sign.
        c.emit(f.out, "%");
        return p + 2;
    }
    if (p[0] == '\'') {
        c.emit(f.out, "''");
        return p + 1;
    }
    c.emit(f.out, "'");
    return p;
}

char* translate_escape(Converter& c, Frame& f, char* p) {
    if (*p == '\0') return p;
    const EscapeRow* row = find_escape(*p);
    if (row == nullptr) {
        c.diag("I am not prepared to handle \\%c\n", *p);
        return p + 1;
    }
    if (row->handler != nullptr) return p + row->handler(c, f, p);
    c.emit(f.out, row->latex);
    return p + row->consumed;
}

void emit_comment_text(Converter& c, std::string& out, std::string_view raw) {
    std::string text(raw);
    for (char& ch : text)
        if (ch == '\r') ch = ' ';
    c.emit(out, text);
}

}  // namespace quorvex
