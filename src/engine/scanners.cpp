// The scanners every branch reads its input with: tokens, words, arguments
// and lines, each with fixed stop rules and limits, returning how far they read.
#include "engine/converter.h"

#include <charconv>
#include <cstdarg>
#include <cstdio>

namespace quorvex {

size_t get_token(const char* in, std::string& token) {
    size_t n = 0;
    while (n < size_t(TOKEN_MAX) && is_token_char(in[n])) ++n;
    if (n == 0 && in[0] != '\0') n = 1;
    token.assign(in, n);
    return n;
}

size_t get_word(const char* in, std::string& word) {
    size_t n = 0;
    while (n < size_t(TOKEN_MAX)) {
        if (in[n] == '\0' || is_blank_or_newline(in[n])) break;
        ++n;
    }
    word.assign(in, n);
    return n;
}

size_t skip_blanks(const char* in) {
    size_t n = 0;
    while (is_blank_or_newline(in[n])) ++n;
    return n;
}

const char* skip_line(const char* in) {
    while (*in != '\0' && *in != '\n') ++in;
    return *in == '\n' ? in + 1 : in;
}

char* skip_line(char* in) { return const_cast<char*>(skip_line(static_cast<const char*>(in))); }

void copy_group(const char* in, std::string& out) {
    long open = 0, close = 0;
    const char* p = in;
    for (; *p != '\0'; ++p) {
        if (*p == '{') ++open;
        if (*p == '}') ++close;
        if (open == close) {
            ++p;
            break;
        }
    }
    out.assign(in, size_t(p - in));
}

size_t Converter::get_arg(const char* in, std::string& out, int translate_flag) {
    size_t i = 0;
    while (is_blank(in[i])) ++i;
    std::string text;
    char c = in[i];
    if (c == '{' || c == '"') {
        const char close = c == '{' ? '}' : '"';
        const bool dq = c == '"';
        ++i;
        for (;;) {
            c = in[i];
            if (c == close) { ++i; break; }
            if (c == '\0') break;
            // At the limit the argument ends; the character there stays in
            // the input and is read as the text that follows.
            if (text.size() > size_t(TOKEN_MAX) - 1) break;
            if (dq && c == ' ') text += "\\ ";
            else text.push_back(c);
            ++i;
        }
    } else {
        const char delim = inline_eqn_open ? eqn.close_delim : '\0';
        size_t n = 0;
        while (n < size_t(TOKEN_MAX)) {
            c = in[i + n];
            if (c == '\0' || is_space(c)) break;
            if (math_mode && (c == '~' || (delim != '\0' && c == delim))) break;
            // An escape is read whole, so that `\ ` (an unpaddable space)
            // stays inside the word, as troff reads it.
            if (c == '\\' && in[i + n + 1] != '\0' && in[i + n + 1] != '\n') ++n;
            ++n;
        }
        // A word is translated (or kept) from the input itself.
        out.clear();
        if (translate_flag == 1) translate_text(std::string_view(in + i, n), out, true, true);
        else out.assign(in + i, n);
        return i + n;
    }
    out.clear();
    if (translate_flag == 1) translate_text(text, out, true, true);
    else out = text;
    return i;
}

size_t Converter::get_line(const char* in, std::string& out, int translate_flag) {
    size_t n = 0;
    while (n < size_t(LINE_READ_MAX) && in[n] != '\n' && in[n] != '\0') ++n;
    out.clear();
    if (translate_flag == 1) translate_text(std::string_view(in, n), out, false, true);
    else out.assign(in, n);
    return n;
}

size_t Converter::get_quoted_line(const char* in, std::string& out, int translate_flag) {
    if (in[0] != '"') return get_line(in, out, translate_flag);
    size_t n = 0;
    const char* text = in + 1;
    while (n < size_t(LINE_READ_MAX) && text[n] != '"' && text[n] != '\n' && text[n] != '\0') ++n;
    size_t end = 1 + n;
    if (text[n] == '"') end = size_t(skip_line(in + end) - in);
    // A quoted text cut at the limit keeps its rest in the input.
    if (end > 0 && in[end - 1] == '\n') --end;
    out.clear();
    if (translate_flag == 1) translate_text(std::string_view(text, n), out, false, true);
    else out.assign(text, n);
    return end;
}

void Converter::output_too_large() {
    diag("Sorry: translation is too large\n");
    err->flush();
    throw Fatal{255};
}

namespace {

// Appends a format filled in, as vsnprintf would write it, while it holds
// no conversion but %s, %c, %d and %%; at any other it takes back what it
// appended and returns false, and the format goes through vsnprintf.
bool append_simple(std::string& out, const char* fmt, va_list ap) {
    const size_t start = out.size();
    for (const char* p = fmt; *p != '\0'; ++p) {
        if (*p != '%') {
            const char* q = p;
            while (q[1] != '\0' && q[1] != '%') ++q;
            out.append(p, size_t(q - p + 1));
            p = q;
            continue;
        }
        switch (*++p) {
        case 's': {
            const char* text = va_arg(ap, const char*);
            out.append(text != nullptr ? text : "(null)");
            break;
        }
        case 'c':
            out.push_back(static_cast<char>(va_arg(ap, int)));
            break;
        case 'd': {
            char digits[16];
            const auto end = std::to_chars(digits, digits + sizeof digits, va_arg(ap, int)).ptr;
            out.append(digits, size_t(end - digits));
            break;
        }
        case '%':
            out.push_back('%');
            break;
        default:
            out.resize(start);
            return false;
        }
    }
    return true;
}

std::string vformat_printf(const char* fmt, va_list ap) {
    va_list copy;
    va_copy(copy, ap);
    char small[256];
    int n = std::vsnprintf(small, sizeof small, fmt, copy);
    va_end(copy);
    if (n < 0) return std::string();
    if (size_t(n) < sizeof small) return std::string(small, size_t(n));
    std::string big(size_t(n) + 1, '\0');
    std::vsnprintf(big.data(), big.size(), fmt, ap);
    big.resize(size_t(n));
    return big;
}

std::string vformat(const char* fmt, va_list ap) {
    std::string s;
    va_list copy;
    va_copy(copy, ap);
    const bool simple = append_simple(s, fmt, copy);
    va_end(copy);
    return simple ? s : vformat_printf(fmt, ap);
}

}  // namespace

std::string format(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::string s = vformat(fmt, ap);
    va_end(ap);
    return s;
}

void Converter::emitf(Output& out, const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    bool simple = false;
    // Straight onto the output, with no text in between.
    out.append_by([&](std::string& text) { simple = append_simple(text, fmt, ap); });
    va_end(ap);
    if (simple) {
        if (out.size() > output_limit) [[unlikely]] output_too_large();
        return;
    }
    va_start(ap, fmt);
    std::string s = vformat_printf(fmt, ap);
    va_end(ap);
    emit(out, s);
}

void Converter::diag(const char* fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    if (diag_batch) {
        diag_pending += vformat(fmt, ap);
        va_end(ap);
        return;
    }
    std::string s = vformat(fmt, ap);
    va_end(ap);
    err->write(s.data(), std::streamsize(s.size()));
}

void Converter::flush_diags() {
    if (!diag_pending.empty()) err->write(diag_pending.data(), std::streamsize(diag_pending.size()));
    diag_pending.clear();
}

}  // namespace quorvex
