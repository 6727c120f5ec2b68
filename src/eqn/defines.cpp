// eqn define: names for pieces of equation text. A name that can be the
// document's own control word becomes a "\def" line written in front of the
// equation that holds the define; any other name is replaced by the
// translated body wherever it is used. A define keeps the rules of the
// definition tables (definition_table.h) as a .de does.
#include "eqn/eqn.h"
#include "eqn/steps.h"
#include "requests/definition_table.h"
#include "requests/requests.h"

#include <utility>
#include "engine/chars.h"

namespace quorvex {

namespace {

// Where the "\def" line of a define goes.
enum class Place {
    display,  // in front of the "$$" that opened the display
    inline_,  // in front of the "$" that opened the in-line equation
    here,     // this call wrote no opening: at the current position
};

// The position of the "$$" that opened the display in this call's output,
// or npos: where .EQ wrote it, else the nearest "$" and the one before it.
size_t display_opening(const Frame& f) {
    const size_t d = f.display_start;
    if (d != std::string::npos && d >= f.out.floor() && f.out.compare(d, 2, "$$") == 0) return d;
    const size_t q = f.out.view().rfind('$');
    if (q == std::string::npos || q < f.out.floor() + 1 || f.out[q - 1] != '$') return std::string::npos;
    return q - 1;
}

// The position of the "$" that opened the in-line equation in this call's
// output, or npos when a caller opened it.
size_t inline_opening(const Frame& f) {
    const size_t d = f.inline_start;
    return d != std::string::npos && d >= f.out.floor() && d < f.out.size() && f.out[d] == '$' ? d : std::string::npos;
}

// The opening of the equation in this call's output, taken off the output
// with everything after it, which is returned in `aside`.
Place take_opening(const Converter& c, Frame& f, std::string& aside) {
    if (c.inline_eqn_open) {
        const size_t q = inline_opening(f);
        if (q == std::string::npos) return Place::here;  // opened by a caller
        aside = f.out.cut(q + 1);
        f.out.truncate(q);
        return Place::inline_;
    }
    const size_t d = display_opening(f);
    if (d == std::string::npos) return Place::here;  // this call opened no display
    aside = f.out.cut(d + 2);
    f.out.truncate(d);
    return Place::display;
}

// Writes the opening back, then what followed it.
void restore_opening(Converter& c, Frame& f, Place place, const std::string& aside) {
    if (place == Place::here) return;
    (place == Place::display ? f.display_start : f.inline_start) = f.out.size();
    c.emit(f.out, place == Place::display ? "$$" : "$");
    c.emit(f.out, aside);
}

void store_define(Converter& c, Frame& f, Place place, const std::string& name, int replaced,
                  const std::string& body, const CallCounts& calls) {
    if (!definition_is_live(c, "define", name)) return;
    DefineEntry e;
    e.name = name;
    e.substitute = replaced;
    if (replaced != 0) {
        report_illegal_name(c, name);
        e.replacement = body;
        e.calls = calls;
    } else if (!admit_definition(c, "define", name, calls, body)) {
        e.silent = true;
    } else {
        // Written in place the definition may stand inside a group: it must
        // outlive it.
        const char* command = place == Place::here ? "\\gdef" : definition_command(c, f);
        c.emitf(f.out, "%s\\%s{%s}\n", command, name.c_str(), body.c_str());
    }
    c.define_table.push_back(std::move(e));
    ++c.define_count;
}

void write_use(Converter& c, Frame& f, int index) {
    const DefineEntry& e = c.define_table[size_t(index)];
    if (e.silent) return;
    if (e.substitute != 0) {
        note_calls(c, e.calls);
        c.emit(f.out, e.replacement);
    } else if (note_call(c, e.name)) {
        c.emit(f.out, "\\");
        c.emit(f.out, e.name);
    }
}

}  // namespace

namespace {

// The body's last word is a keyword that takes the item after it (or its
// word, after font, size and the moves): the operand comes at each use.
bool awaits_operand(std::string_view body) {
    std::string_view words[2];
    size_t k = body.size();
    for (std::string_view& w : words) {
        while (k > 0 && is_blank_or_newline(body[k - 1])) --k;
        const size_t end = k;
        while (k > 0 && !is_blank_or_newline(body[k - 1])) --k;
        w = body.substr(k, end - k);
    }
    const auto script = [](std::string_view w) { return w == "sup" || w == "sub" || w == "from" || w == "to"; };
    const auto takes_word = [](std::string_view w) {
        return w == "font" || w == "size" || w == "up" || w == "down" || w == "fwd" || w == "back";
    };
    return !words[0].empty() && (is_item_prefix(words[0]) || script(words[0]) || takes_word(words[1]));
}

void store_operand_define(Converter& c, const std::string& name, std::string_view raw) {
    if (!definition_is_live(c, "define", name)) return;
    DefineEntry e;
    e.name = name;
    e.substitute = 1;
    e.operand_body = raw;
    c.define_table.push_back(std::move(e));
    ++c.define_count;
}

// The use of a define at p: a body that awaits its operand takes the item
// after the name along.
char* write_use_at(Converter& c, Frame& f, int index, char* p) {
    const DefineEntry& e = c.define_table[size_t(index)];
    if (e.operand_body.empty()) {
        write_use(c, f, index);
        return p;
    }
    const size_t b = skip_blanks(p);
    size_t n = operand_follows(c, p) ? item_length(c, p + b) : 0;
    if (n > ITEM_MAX) n = first_piece_length(c, p + b);
    std::string text = e.operand_body, buf;
    text.append(1, ' ').append(p + b, n);
    translate_piece(c, text, buf);
    c.emit(f.out, buf);
    return n == 0 ? p : p + b + n;
}

}  // namespace

int find_define(const Converter& c, std::string_view name) {
    const int index = c.define_index.find(c.define_table, c.define_count, name);
    return index >= 0 && c.define_table[size_t(index)].undefined ? -1 : index;
}

size_t read_define_body(Converter& c, const char* in, std::string& out, CallCounts& calls) {
    out.clear();
    if (in[0] == '\0') {
        c.diag("WARNING: missing right delimiter in define, define=%s\n", "");
        return 0;
    }
    const char delim = in[0];
    size_t n = 0;
    while (n < size_t(TOKEN_MAX) && in[1 + n] != delim && in[1 + n] != '\0' &&
           !(in[1 + n] == '\n' && at_equation_end(c, in + 2 + n)))
        ++n;
    // A delimiter right after the longest body still closes it.
    const bool closed = in[1 + n] == delim;
    const std::string body(in + 1, n);
    if (!closed) c.diag("WARNING: missing right delimiter in define, define=%s\n", body.c_str());
    CallCounts* const outer = std::exchange(c.calls, &calls);
    struct Restore {
        Converter& c;
        CallCounts* outer;
        ~Restore() { c.calls = outer; }
    } restore{c, outer};
    translate_piece(c, body, out);
    return 1 + n + (closed ? 1 : 0);
}

namespace {

// The name after a keyword (blanks before it skipped); returns the input
// characters taken.
size_t read_name(Converter& c, const char* p, std::string& name) {
    if (!operand_follows(c, p)) return 0;
    int replaced = 0;
    const size_t b = skip_blanks(p);
    return b + get_macro_name(p + b, name, replaced);
}

// The text between a delimiter character and its next occurrence (or the
// end of the equation), after blanks; returns the input characters taken.
size_t read_delimited(Converter& c, const char* p, std::string_view& text) {
    if (!operand_follows(c, p)) return 0;
    const size_t b = skip_blanks(p);
    const char delim = p[b];
    size_t n = 0;
    while (p[b + 1 + n] != delim && p[b + 1 + n] != '\0' && !(p[b + 1 + n] == '\n' && at_equation_end(c, p + b + 2 + n)))
        ++n;
    text = std::string_view(p + b + 1, n);
    return b + 1 + n + (p[b + 1 + n] == delim ? 1 : 0);
}

}  // namespace

char* eqn_define(Converter& c, Frame& f, char* p) {
    check_room(c, c.define_count, "Too many defines. MAXDEF=%d\n");
    if (!operand_follows(c, p)) {
        missing_operand(c, "define");
        return p + skip_blanks(p);
    }
    std::string aside, name, body;
    CallCounts calls;
    const Place place = take_opening(c, f, aside);
    int replaced = 0;
    p += skip_blanks(p);
    p += get_macro_name(p, name, replaced);
    // A name with no body before the end of the equation: an empty body.
    std::string_view raw;
    const size_t n = read_delimited(c, p, raw);
    if (awaits_operand(raw)) {
        // Translated at each use, with its operand.
        p += n;
        store_operand_define(c, name, raw);
    } else {
        if (operand_follows(c, p)) p += skip_blanks(p), p += read_define_body(c, p, body, calls);
        else read_define_body(c, "", body, calls);
        store_define(c, f, place, name, replaced, body, calls);
    }
    p += skip_blanks(p);
    restore_opening(c, f, place, aside);
    return p;
}

char* eqn_define_lookup(Converter& c, Frame& f, char* p, const std::string& rest) {
    if (c.define_count == 0) return nullptr;
    if (!rest.empty()) {
        const int index = find_define(c, f.token + rest);
        if (index >= 0) return write_use_at(c, f, index, p + rest.size());
    }
    const int index = find_define(c, f.token);
    if (index < 0) return nullptr;
    return write_use_at(c, f, index, p);
}


// ndefine: a definition for a typewriter device, which this output is not.
char* eqn_ndefine(Converter& c, Frame&, char* p) {
    std::string name;
    std::string_view body;
    p += read_name(c, p, name);
    p += read_delimited(c, p, body);
    return p + skip_blanks(p);
}

// undef: the name is defined no longer.
char* eqn_undef(Converter& c, Frame&, char* p) {
    std::string name;
    p += read_name(c, p, name);
    if (find_define(c, name) < 0) return p;
    check_room(c, c.define_count, "Too many defines. MAXDEF=%d\n");
    DefineEntry e;
    e.name = name;
    e.undefined = true;
    c.define_table.push_back(std::move(e));
    ++c.define_count;
    return p;
}

// ifdef name X text X: the text, where the name is defined.
char* eqn_ifdef(Converter& c, Frame& f, char* p) {
    std::string name;
    std::string_view text;
    p += read_name(c, p, name);
    p += read_delimited(c, p, text);
    if (text.empty() || find_define(c, name) < 0) return p;
    std::string buf;
    c.translate_text(text, buf, false, true);
    c.emit(f.out, buf);
    return p;
}

}  // namespace quorvex
