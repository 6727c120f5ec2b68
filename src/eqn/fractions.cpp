// over: the numerator is already written, so it is found at the end of the
// output and given its opening brace there; the denominator is read ahead.
#include "eqn/steps.h"

#include <cstring>

namespace quorvex {

namespace {

// Start of the run that ends at `end` and holds no blank and no "$".
size_t run_begin(std::string_view out, size_t floor, size_t end) {
    floor = scan_floor(floor, end);
    size_t j = end;
    while (j > floor && !is_space(out[j - 1]) && out[j - 1] != '$') --j;
    return j;
}

// Start of a scripted item (base, script signs and their operands) that ends
// at `end`: brace groups are passed whole; a blank or "$" outside them, or an
// unmatched "{", ends it.
size_t scripted_begin(std::string_view out, size_t floor, size_t end) {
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
size_t last_of(std::string_view out, size_t floor, size_t end, char ch) {
    if (end == std::string::npos || end <= floor) return std::string::npos;
    const void* at = memrchr(out.data() + floor, ch, end - floor);
    return at == nullptr ? std::string::npos : size_t(static_cast<const char*>(at) - out.data());
}

// The "{" that the "}" at `close` closes, or npos. The scan jumps from
// brace to brace: in a long chain of fractions the text between is long.
size_t matching_open(std::string_view out, size_t floor, size_t close) {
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

bool is_script_group(std::string_view out, size_t floor, size_t open) {
    return open != std::string::npos && open > floor && (out[open - 1] == '^' || out[open - 1] == '_');
}

// Our own forms that take the group after them: quoted text, a pile.
constexpr std::string_view construct_prefixes[] = {"\\ \\it\\hbox", "\\matrix ", "\\matrix"};

// The length of a move's command before the "\hbox" that `before` ends
// with (\raise0.20ex\hbox), or 0.
size_t raise_length(std::string_view before) {
    if (!before.ends_with("\\hbox")) return 0;
    size_t at = std::string_view::npos;
    for (const std::string_view move : {"\\raise", "\\lower"}) {
        const size_t k = before.rfind(move);
        if (k != std::string_view::npos && (at == std::string_view::npos || k > at)) at = k;
    }
    return at != std::string_view::npos && before.size() - at <= 40 ? before.size() - at : 0;
}

// The \left that the \right at `right` closes (bounded as the other scans);
// the \right itself when none is found.
size_t matching_left(std::string_view out, size_t floor, size_t right) {
    floor = scan_floor(floor, right);
    long depth = 0;
    for (size_t j = right + 1; j > floor;) {
        const size_t k = out.rfind('\\', j - 1);
        if (k == std::string_view::npos || k < floor) break;
        if (out.substr(k, 6) == "\\right") ++depth;
        else if (out.substr(k, 5) == "\\left" && --depth == 0) return k;
        j = k;
    }
    return right;
}

// Opens the numerator, with `extra` more braces for the fractions of a chain
// that take this one as their numerator. A final group is the numerator and
// its "{" holds the fraction, its "}" becoming a blank; but a group that is
// the operand of a script, like a run just scripted, makes the whole
// scripted item the numerator, and a group that is the argument of a
// construct (quoted text, pile, root) makes the construct the numerator:
// these get a "{" in front.
void mark_numerator(Frame& f, size_t extra) {
    Output& out = f.out;
    size_t end = out.size();
    while (end > out.floor() && is_space(out[end - 1])) --end;
    const std::string blanks = out.cut(end);
    const size_t floor = equation_floor(f);
    const bool final_group = end > floor && out[end - 1] == '}' && !f.pending_script_over;
    const size_t open = final_group ? matching_open(out, floor, end - 1) : std::string::npos;
    const size_t whole =
        open == std::string::npos || is_script_group(out, floor, open) ? open : construct_begin(out, floor, open, true);
    if (final_group && !is_script_group(out, floor, open) && whole == open) {
        out.put(end - 1, ' ');
        out.insert(open == std::string::npos ? floor : open, std::string(extra, '{'));
    } else if (final_group && !is_script_group(out, floor, open)) {
        out.insert(whole, std::string(1 + extra, '{'));
    } else {
        const bool scripted = final_group || f.pending_script_over;
        const size_t begin = scripted ? scripted_begin(out, floor, end) : run_begin(out, floor, end);
        out.insert(construct_begin(out, floor, begin, true), std::string(1 + extra, '{'));
        f.pending_script_over = false;
    }
    out.append(blanks);
}

// The number of fractions that follow the denominator at `p` in a chain
// (a over b over c: one), which eqn nests to the left: ((a over b) over c).
size_t chained_overs(const Converter& c, const char* p) {
    size_t count = 0;
    for (;;) {
        const size_t n = script_length(c, p);
        if (n > ITEM_MAX) return count;
        p += n;
        std::string_view next;
        p += peek_keyword(c, p, next);
        if (next != "over") return count;
        p += next.size();
        if (at_equation_end(c, p + skip_blanks(p))) return count;
        p += skip_blanks(p);
        ++count;
    }
}

}  // namespace

// A denominator is a script: an item and the scripts after it. The blanks
// after it are consumed.
char* read_denominator(Converter& c, char* p, std::string& buf) {
    size_t n = script_length(c, p);
    if (n > ITEM_MAX) n = first_piece_length(c, p);
    std::string text(p, n);
    text += ' ';
    p += n;
    p += skip_blanks(p);
    translate_piece(c, text, buf);
    return p;
}

size_t construct_begin(std::string_view out, size_t floor, size_t begin, bool roots) {
    if (out.substr(begin, 6) == "\\right") begin = matching_left(out, floor, begin);
    for (;;) {
        const std::string_view before = out.substr(floor, begin - floor);
        size_t prefix = 0;
        for (const std::string_view p : construct_prefixes)
            if (before.ends_with(p)) prefix = p.size();
        if (prefix == 0 && roots && before.ends_with("\\sqrt ")) prefix = 6;
        if (prefix == 0) prefix = raise_length(before);
        if (prefix == 0) return begin;
        begin -= prefix;
    }
}

bool after_root(std::string_view out, size_t floor, size_t pos) {
    const std::string_view before = out.substr(floor, pos - floor);
    return before.ends_with("\\sqrt ") || before.ends_with("\\sqrt");
}

// over. As the first token of a text there is no numerator to open, and no
// closing brace is written for it. A chain of fractions is written here
// whole, each fraction the numerator of the next.
char* over_word(Converter& c, Frame& f, char* p) {
    const bool marked = !f.at_text_start;
    const size_t b = skip_blanks(p);
    const size_t chain = marked ? chained_overs(c, p + b) : 0;
    if (marked) mark_numerator(f, chain);
    c.emit(f.out, "\\over");
    if (!operand_follows(c, p)) {
        missing_operand(c, "over");
        c.emit(f.out, " {}");
        if (marked) c.emit(f.out, "}");
        return p;
    }
    p += b;
    c.emit(f.out, " ");
    std::string denominator;
    for (size_t k = 0;; ++k) {
        // The last denominator, when braced: its own "}" closes the fraction.
        if (k == chain && *p == '{') return marked ? p + 1 : p;
        p = read_denominator(c, p, denominator);
        c.emit(f.out, denominator);
        if (marked) c.emit(f.out, "}");
        if (k == chain) return p;
        std::string_view next;
        p += peek_keyword(c, p, next) + next.size();  // the next over of the chain
        p += skip_blanks(p);
        c.emit(f.out, "\\over ");
    }
}

}  // namespace quorvex
