// Display placement: .EQ C, L and I, and mark and lineup. A display that
// holds a mark is written as an alignment (\kelpmarked, kelpcommon.sty)
// whose columns are the text before the mark, the text after it and the
// equation number; an adjacent display (nothing but its .EQ line after the
// .EN) that holds a lineup becomes the next row of the same alignment.
#include "eqn/steps.h"
#include "engine/chars.h"

#include <algorithm>
#include <cstring>

namespace quorvex {

namespace {

bool is_line(const char* in, const char* request) {
    return in[0] == '.' && std::strncmp(in + 1, request, 2) == 0 && !is_token_char(in[3]);
}

// The display that starts at `in` (text after its .EQ) holds the word `word`
// as a token of its own before its .EN.
bool display_holds(const char* in, std::string_view word) {
    for (const char* at = in; *at != '\0'; ++at) {
        if (at[0] == '\n' && is_line(at + 1, "EN")) return false;
        if (std::strncmp(at, word.data(), word.size()) == 0 && (at == in || !is_token_char(at[-1])) &&
            !is_token_char(at[word.size()]))
            return true;
    }
    return false;
}

// After .EN at `in`: the rest of its line is blank and the next line is
// an .EQ whose display holds a lineup.
bool lined_up_display_follows(const char* in) {
    while (is_blank(*in)) ++in;
    if (*in != '\n' || !is_line(in + 1, "EQ")) return false;
    return display_holds(in + 4, "lineup");
}

// The braces written since the row began balance: an alignment tab
// written here stands in the row itself.
bool at_row_level(const Converter& c, const Frame& f) {
    if (c.eqn.row_out != &f.out) return false;
    long depth = 0;
    for (size_t k = c.eqn.row_start; k < f.out.size(); ++k) {
        if (f.out[k] == '\\' && k + 1 < f.out.size()) ++k;
        else if (f.out[k] == '{') ++depth;
        else if (f.out[k] == '}' && --depth < 0) return false;
    }
    return depth == 0;
}

}  // namespace

void open_display(Converter& c, Frame& f, const char* p) {
    EqnState& e = c.eqn;
    e.mark_written = false;
    e.row_out = &f.out;
    if (e.marked) {  // the next row of an alignment
        e.row_start = f.out.size();
        return;
    }
    e.marked = display_holds(p, "mark");
    if (e.marked) e.opening = "\\kelpmarked{";
    else if (e.place == DisplayPlace::left) e.opening = "\\kelpleftdisplay{";
    else if (e.place == DisplayPlace::indent) e.opening = "\\kelpindentdisplay{";
    else e.opening.clear();
    c.emit(f.out, e.opening);
    e.row_start = f.out.size();
}

// The equation number and the end of the display, or the end of its row
// when the next display lines up with it.
void close_display(Converter& c, Frame& f, const char* p) {
    EqnState& e = c.eqn;
    if (e.marked) {
        if (!f.eqn_number.empty()) c.emit(f.out, e.mark_written ? "&" : "&&");
        c.emit(f.out, f.eqn_number);
        e.continues = p != nullptr && lined_up_display_follows(p);
        c.emit(f.out, e.continues ? "\\cr" : "}");
        if (!e.continues) e.marked = false;
    } else if (!e.opening.empty()) {
        c.emitf(f.out, "}{%s}", f.eqn_number.c_str());
    } else if (!f.eqn_number.empty()) {
        // A number with letters is set upright, as troff sets it.
        const bool letters = std::any_of(f.eqn_number.begin(), f.eqn_number.end(), is_letter);
        c.emit(f.out, letters ? "\\eqno{\\rm " : "\\eqno ");
        c.emit(f.out, f.eqn_number);
        if (letters) c.emit(f.out, "}");
    }
    f.eqn_number.clear();
}

// mark, lineup: the alignment tab of a row of a marked display, once per
// row; elsewhere the word writes nothing, and a lineup with no marked
// display to line up with is reported.
char* mark_word(Converter& c, Frame& f, char* p) {
    EqnState& e = c.eqn;
    if (c.inline_eqn_open) return p;
    if (!e.marked) {
        if (f.token == "lineup")
            c.diag("lineup without a marked display just before it: the display is set apart\n");
        return p;
    }
    if (e.mark_written) return p;
    if (!at_row_level(c, f) || e.open_lefts != 0) {
        c.diag("%s inside a group is not lined up\n", f.token.c_str());
        return p;
    }
    c.emit(f.out, "&");
    e.mark_written = true;
    return p;
}

}  // namespace quorvex
