// The width of a text for \w: a table of character widths and the escapes
// that print a character, a space or nothing.
#include "roff/width.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace quorvex::roff {

namespace {

// Times Roman's widths of the characters from the space to the tilde, in
// thousandths of an em, as groff -Tps sets them (the circumflex and tilde
// are its ASCII accents).
constexpr int16_t ASCII_WIDTHS[] = {
    250, 333, 408, 500, 500, 833, 778, 333, 333, 333, 500, 564, 250, 333, 250, 278,  //   ! " # $ % & ' ( ) * + , - . /
    500, 500, 500, 500, 500, 500, 500, 500, 500, 500, 278, 278, 564, 564, 564, 444,  // 0 .. 9 : ; < = > ?
    921, 722, 667, 667, 722, 611, 556, 722, 722, 333, 389, 722, 611, 889, 722, 722,  // @ A .. O
    556, 722, 667, 556, 611, 722, 722, 944, 722, 722, 611, 333, 278, 333, 333, 500,  // P .. Z [ \ ] ^ _
    333, 444, 500, 444, 500, 444, 333, 500, 500, 278, 278, 500, 278, 778, 500, 500,  // ` a .. o
    500, 500, 333, 389, 278, 500, 500, 722, 500, 500, 444, 480, 200, 480, 333,       // p .. z { | } ~
};
static_assert(std::size(ASCII_WIDTHS) == 127 - ' ');

constexpr int32_t UNITS_PER_EM = 10000;  // the em of 10 points
constexpr int16_t EN = 500;

// Special characters whose width is far from an en.
struct NamedWidth {
    std::string_view name;
    int16_t width;
};
constexpr NamedWidth NAMED_WIDTHS[] = {
    {"em", 1000}, {"bu", 350}, {"hy", 333}, {"mi", 564}, {"pl", 564}, {"mu", 564}, {"aq", 180},
    {"cq", 333},  {"oq", 333}, {"lq", 444}, {"rq", 444}, {"co", 760}, {"rg", 760}, {"de", 400},
};

// Escapes that print a character of their own, and its width.
struct EscapeWidth {
    char letter;
    int16_t width;
};
constexpr EscapeWidth ESCAPE_WIDTHS[] = {
    {' ', 250}, {'~', 250}, {'0', 500}, {'|', 167}, {'^', 83}, {'-', 564},
    {'e', 278}, {'\\', 278}, {'\'', 333}, {'`', 333}, {'.', 250}, {'_', 500},
};

// Escapes followed by a name (x, (xy, [name]) and by a delimited text.
constexpr std::string_view NAME_ESCAPES = "fFmMkgYVn*$";
constexpr std::string_view DELIMITED_ESCAPES = "hvoZXbCNDlLxSRHABw";

int16_t glyph_width(std::string_view name) {
    for (const NamedWidth& n : NAMED_WIDTHS)
        if (n.name == name) return n.width;
    return EN;
}

// The name at `i` (x, (xy or [name]); `i` is left after it.
std::string_view read_name(std::string_view t, size_t& i) {
    if (i >= t.size()) return {};
    if (t[i] == '(') {
        const std::string_view n = t.substr(i + 1, 2);
        i = std::min(t.size(), i + 3);
        return n;
    }
    if (t[i] == '[') {
        const size_t close = t.find(']', i);
        const size_t end = close == std::string_view::npos ? t.size() : close;
        const std::string_view n = t.substr(i + 1, end - i - 1);
        i = std::min(t.size(), end + 1);
        return n;
    }
    return t.substr(i++, 1);
}

// Passes a delimited text at `i` ('text'), escapes in it whole.
void skip_delimited(std::string_view t, size_t& i, char esc) {
    if (i >= t.size()) return;
    const char delim = t[i++];
    while (i < t.size() && t[i] != delim) i += t[i] == esc && i + 1 < t.size() ? 2 : 1;
    if (i < t.size()) ++i;
}

// Passes the argument of \s: N, NN, +N, -N, (NN, [N], 'N' with a sign.
void skip_size(std::string_view t, size_t& i, char esc) {
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    if (i >= t.size()) return;
    if (t[i] == '(') i = std::min(t.size(), i + 3);
    else if (t[i] == '[') read_name(t, i);
    else if (t[i] == '\'') skip_delimited(t, i, esc);
    else if (t[i] >= '1' && t[i] <= '3' && i + 1 < t.size() && t[i + 1] >= '0' && t[i + 1] <= '9') i += 2;
    else ++i;
}

// The width of the escape whose letter is at `i`, in thousandths of an em;
// `i` is left after it.  One dispatch over the escapes' forms.
int32_t escape_width(std::string_view t, size_t& i, char esc) {
    const char letter = t[i++];
    if (letter == '(' || letter == '[') {
        --i;
        return glyph_width(read_name(t, i));
    }
    if (letter == 's') {
        skip_size(t, i, esc);
        return 0;
    }
    if (NAME_ESCAPES.find(letter) != std::string_view::npos) {
        read_name(t, i);
        return 0;
    }
    if (DELIMITED_ESCAPES.find(letter) != std::string_view::npos) {
        skip_delimited(t, i, esc);
        return letter == 'C' || letter == 'N' || letter == 'o' ? EN : 0;
    }
    for (const EscapeWidth& e : ESCAPE_WIDTHS)
        if (e.letter == letter) return e.width;
    // \& \) \% \: \c \/ \, \d \u \r \z \{ \} and the like print nothing;
    // any other letter is printed as itself.
    if (std::string_view("&)%:c/,durz{}ptEa!?#\"").find(letter) != std::string_view::npos) return 0;
    const unsigned char ch = static_cast<unsigned char>(letter);
    return ch > ' ' && ch < 127 ? ASCII_WIDTHS[ch - ' '] : EN;
}

}  // namespace

int32_t text_width(std::string_view text, char esc) {
    int64_t width = 0;
    for (size_t i = 0; i < text.size();) {
        const unsigned char ch = static_cast<unsigned char>(text[i]);
        if (ch == static_cast<unsigned char>(esc) && i + 1 < text.size()) {
            ++i;
            width += escape_width(text, i, esc);
            continue;
        }
        ++i;
        if (ch >= ' ' && ch < 127) width += ASCII_WIDTHS[ch - ' '];
        else if (ch >= 0xC0) width += EN;  // the first byte of a UTF-8 character
    }
    const int64_t units = width * UNITS_PER_EM / 1000;
    return units > INT32_MAX ? INT32_MAX : int32_t(units);
}

}  // namespace quorvex::roff
