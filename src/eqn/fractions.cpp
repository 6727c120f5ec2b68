// over: the numerator is already written, so it is found at the end of the
// output and given its opening brace there; the denominator is read ahead.
#include "eqn/steps.h"

#include <cstring>

namespace quorvex {

namespace {

// Start of the run that ends at `end` and holds no blank and no "$".
size_t run_begin(const std::string& out, size_t floor, size_t end) {
    floor = scan_floor(floor, end);
    size_t j = end;
    while (j > floor && !is_space(out[j - 1]) && out[j - 1] != '$') --j;
    return j;
}

// Start of a scripted item (base, script signs and their operands) that ends
// at `end`: brace groups are passed whole; a blank or "$" outside them, or an
// unmatched "{", ends it.
size_t scripted_begin(const std::string& out, size_t floor, size_t end) {
    floor = scan_floor(floor, end);
    long depth = 0;
    for (size_t j = end; j > floor; --j) {
        const char ch = out[j - 1];
        if (ch == '}') {
            ++depth;
        } else if (ch == '{') {
            if (depth == 0) return j;
            --depth;
        } else if (depth == 0 && (is_space(ch) || ch == '$')) {
            return j;
        }
    }
    return floor;
}

// The last `ch` in out[floor, end), or npos.
size_t last_of(const std::string& out, size_t floor, size_t end, char ch) {
    if (end == std::string::npos || end <= floor) return std::string::npos;
    const void* at = memrchr(out.data() + floor, ch, end - floor);
    return at == nullptr ? std::string::npos : size_t(static_cast<const char*>(at) - out.data());
}

// The "{" that the "}" at `close` closes, or npos. The scan jumps from
// brace to brace: in a long chain of fractions the text between is long.
size_t matching_open(const std::string& out, size_t floor, size_t close) {
    floor = scan_floor(floor, close);
    long depth = 0;
    size_t open = last_of(out, floor, close + 1, '{');
    size_t shut = last_of(out, floor, close + 1, '}');
    while (open != std::string::npos || shut != std::string::npos) {
        if (shut != std::string::npos && (open == std::string::npos || shut > open)) {
            ++depth;
            shut = last_of(out, floor, shut, '}');
        } else {
            if (--depth == 0) return open;
            open = last_of(out, floor, open, '{');
        }
    }
    return std::string::npos;
}

bool is_script_group(const std::string& out, size_t floor, size_t open) {
    return open != std::string::npos && open > floor && (out[open - 1] == '^' || out[open - 1] == '_');
}

// Opens the numerator. A final group is the numerator and its "{" holds the
// fraction, its "}" becoming a blank; but a group that is the operand of a
// script, like a run just scripted, makes the whole scripted item the
// numerator, which gets a "{" in front.
void mark_numerator(Frame& f) {
    std::string& out = f.out;
    size_t end = out.size();
    while (end > f.start && is_space(out[end - 1])) --end;
    const std::string blanks = out.substr(end);
    out.resize(end);
    const size_t floor = equation_floor(f);
    const bool final_group = end > floor && out[end - 1] == '}' && !f.pending_script_over;
    if (final_group && !is_script_group(out, floor, matching_open(out, floor, end - 1))) {
        out[end - 1] = ' ';
    } else {
        const bool scripted = final_group || f.pending_script_over;
        out.insert(scripted ? scripted_begin(out, floor, end) : run_begin(out, floor, end), 1, '{');
        f.pending_script_over = false;
    }
    out += blanks;
}

}  // namespace

char* read_denominator(Converter& c, char* p, std::string& buf) {
    std::string token, keyword;
    p += get_operand_token(c, p, token);
    p += skip_blanks(p);
    std::string text = token + " ";
    for (;;) {
        get_token(p, keyword);
        if (keyword != "sub" && keyword != "sup") break;
        p += keyword.size();
        p += skip_blanks(p);
        p += get_operand_token(c, p, token);
        p += skip_blanks(p);
        text += keyword + " " + token + " ";
    }
    buf.clear();
    c.translate_text(text, buf, false, true);
    return p;
}

// over. As the first token of a text there is no numerator to open, and no
// closing brace is written for it.
char* over_word(Converter& c, Frame& f, char* p) {
    const bool marked = !f.at_text_start;
    if (marked) mark_numerator(f);
    c.emit(f.out, "\\over");
    p += skip_blanks(p);
    c.emit(f.out, " ");
    // A braced denominator: its own "}" closes the fraction.
    if (*p == '{') return marked ? p + 1 : p;
    std::string denominator;
    p = read_denominator(c, p, denominator);
    c.emit(f.out, denominator);
    if (marked) c.emit(f.out, "}");
    return p;
}

}  // namespace quorvex
