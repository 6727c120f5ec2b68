// Character classes, plain ASCII (bytes above 127 belong to none): every
// scanner asks these, so that a blank or a name character means one thing
// throughout.
#pragma once

namespace quorvex {

constexpr bool is_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
constexpr bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
constexpr bool is_digit(char c) { return c >= '0' && c <= '9'; }
// A blank inside a line: the separator of arguments.
constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
// A blank or a line end: what skip_blanks steps over and what ends a word.
constexpr bool is_blank_or_newline(char c) { return is_blank(c) || c == '\n'; }
// Any white space, as C's isspace in the C locale.
constexpr bool is_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Letters, digits and ".", the characters a token (and a request name) runs
// over: one look-up.
inline constexpr auto token_char_table = [] {
    struct T { bool v[256]; } t{};
    for (int c = 0; c < 256; ++c) t.v[c] = is_letter(char(c)) || is_digit(char(c)) || c == '.';
    return t;
}();
inline bool is_token_char(char c) { return token_char_table.v[static_cast<unsigned char>(c)]; }

}  // namespace quorvex
