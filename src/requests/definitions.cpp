// .de macros and .ds strings. A macro whose name can be the document's own
// control word becomes a "\def" written where it is defined; any other macro
// keeps its translated body, which each invocation writes in place.
#include "requests/definition_table.h"
#include "engine/escape_out.h"
#include "engine/text.h"
#include "requests/handlers.h"
#include "ms/ms.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace quorvex {

namespace {

// The header and footer strings of ms and what each becomes.
// The first three, named alone, take their value from the next line, and
// mean the same in a manual page; the others are ms's only, and empty when
// named alone, as troff leaves them.
struct StringRow {
    std::string_view name;
    const char* format;
    bool value_on_next_line;
    bool ms_only;
};
constexpr StringRow string_rows[] = {
    {"LH", "\\lefthead{%s}", true, false},
    {"RH", "\\righthead{%s}", true, false},
    {"CF", "\\footer{%s}", true, false},
    // ms: the other fields of the running head and foot.
    {"CH", "\\centrehead{%s}", false, true},
    {"LF", "\\leftfooter{%s}", false, true},
    {"RF", "\\rightfooter{%s}", false, true},
};

const StringRow* find_string_row(std::string_view name, bool manual) {
    for (const StringRow& row : string_rows)
        if (row.name == name) return row.ms_only && manual ? nullptr : &row;
    return nullptr;
}

// ---- Parameter signs in a translated body --------------------------------
// An argument reference became "#"; the digit after it names the argument.
// A backslash takes the character after it ("\#" is a typeset hash sign).

// The argument number of the sign at body[i], or 0 when body[i] is no "#"
// followed by a digit 1 to 9 (troff numbers its arguments with one digit).
int parameter_at(const std::string& body, size_t i) {
    if (body[i] != '#' || i + 1 >= body.size()) return 0;
    const char d = body[i + 1];
    return d >= '1' && d <= '9' ? d - '0' : 0;
}

int highest_parameter(const std::string& body) {
    int high = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\') ++i;
        else high = std::max(high, parameter_at(body, i));
    }
    return high;
}

// A "#" that names no argument would stop TeX; it stood for a dollar sign
// (or a reference such as "\\$*"), so it is written as one.
std::string settle_stray_signs(const std::string& body) {
    std::string r;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\\' && i + 1 < body.size()) r.append(body, i++, 2);
        else if (body[i] == '#' && parameter_at(body, i) == 0) r += "\\$";
        else r += body[i];
    }
    return r;
}

// Takes the references to the arguments out of a replaced macro's body
// into e.references, the rest into e.replacement.
void cut_replacement(MacroDef& e, const std::string& body) {
    e.replacement.clear();
    for (std::vector<ArgumentReference>& refs : e.references) refs.clear();
    size_t order = 0;
    for (size_t i = 0; i < body.size(); ++i) {
        const int n = parameter_at(body, i);
        if (body[i] == '\\' && i + 1 < body.size()) {
            e.replacement.append(body, i++, 2);
        } else if (n == 0) {
            e.replacement += body[i];
        } else {
            e.references[size_t(n) - 1].push_back({e.replacement.size(), order++});
            ++i;  // the digit
        }
    }
}

// The replacement with each reference taken by its argument, empty when the
// invocation has fewer. The references to empty arguments are not visited,
// so a call costs what it writes.
std::string substitute_parameters(const MacroDef& e, const std::vector<std::string>& args) {
    std::array<size_t, 9> next{};
    std::string r;
    size_t at = 0;
    for (;;) {
        size_t best = args.size();
        for (size_t k = 0; k < args.size(); ++k) {
            if (args[k].empty() || next[k] == e.references[k].size()) continue;
            if (best == args.size() || e.references[k][next[k]].order < e.references[best][next[best]].order) best = k;
        }
        if (best == args.size()) break;
        const ArgumentReference& ref = e.references[best][next[best]++];
        r.append(e.replacement, at, ref.at - at);
        r += args[best];
        at = ref.at;
    }
    r.append(e.replacement, at);
    return r;
}

// ---- Gathering a body ------------------------------------------------------

// A translation whose last line ends inside a "%" comment (a troff comment
// escape) gets a line end, so that the comment cannot swallow the brace or
// the text written after it.
void end_comment(std::string& text) {
    const size_t nl = text.rfind('\n');
    for (size_t i = nl == std::string::npos ? 0 : nl + 1; i < text.size(); ++i) {
        if (text[i] == '\\') {
            ++i;
        } else if (text[i] == '%') {
            text += '\n';
            return;
        }
    }
}

// Whether the n characters at `in` hold a troff comment escape, which runs
// to the line end.
bool opens_comment(const char* in, size_t n) {
    for (size_t i = 0; i + 1 < n; ++i) {
        if (in[i] != '\\') continue;
        if (in[i + 1] == '"') return true;
        ++i;
    }
    return false;
}

// One body line, translated; a line longer than the line reader takes is
// read in pieces whose translations follow each other. A comment ends only
// at the line end: the rest of the line after the piece that opens one is
// comment text. Returns the line's length.
size_t read_body_line(Converter& c, const char* in, std::string& line) {
    line.clear();
    size_t n = 0;
    while (in[n] != '\n' && in[n] != '\0') {
        std::string piece;
        const size_t k = c.get_line(in + n, piece, 1);
        line += piece;
        if (opens_comment(in + n, k)) {
            // The piece's translation closed its comment with a line end:
            // the rest goes in front of it.
            const size_t rest = std::strcspn(in + n + k, "\n");
            const bool closed = rest > 0 && !line.empty() && line.back() == '\n';
            if (closed) line.pop_back();
            emit_comment_text(c, line, std::string_view(in + n + k, rest));
            if (closed) line += '\n';
            return n + k + rest;
        }
        n += k;
    }
    return n;
}

// ---- .de -------------------------------------------------------------------

// The lines of a .de body up to its ".." line, translated and joined into
// `body`; returns how far the reading position moves (onto the second dot).
size_t get_macro_body(Converter& c, char* in, std::string& body) {
    body.clear();
    char* p = in;
    bool first = true, last_ends_line = false;
    while (*p != '\0' && !(p[0] == '.' && p[1] == '.')) {
        std::string line;
        p += read_body_line(c, p, line);
        if (!first && !last_ends_line) body += '\n';
        body += line;
        first = false;
        last_ends_line = !line.empty() && line.back() == '\n';
        if (*p == '\n') ++p;
    }
    end_comment(body);
    return size_t(p - in) + (*p == '.' ? 1 : 0);
}


void write_tex_macro(Converter& c, Frame& f, const std::string& name, int arg_counter, const std::string& body) {
    c.emitf(f.out, "%s\\%s", definition_command(c, f), name.c_str());
    for (int i = 1; i < arg_counter; ++i) c.emitf(f.out, "#%d", i);
    c.emit(f.out, "{");
    c.emit(f.out, body);
    c.emit(f.out, "}\n");
}

// Stores the macro gathered into the next entry of the table and writes its
// "\def" when TeX can take its name; a macro in text that TeX does not read
// is not stored. The room is checked here, where the entry is taken: the
// .de's nested in the body have taken theirs meanwhile.
void store_macro(Converter& c, Frame& f, const Args& a) {
    check_room(c, c.macro_count, "Too many .de's. MAXDEF=%d\n");
    const std::string& name = a.word;
    const int replaced = a.replaced;
    if (!definition_is_live(c, ".de", name)) return;
    MacroDef& e = c.macro_table[size_t(c.macro_count)];
    const std::string body = settle_stray_signs(a.rest);
    // The parameters run up to the highest argument the body refers to
    // (nine at most, as troff and TeX both number them with one digit); a
    // call reads that many arguments.
    e.arg_counter = highest_parameter(body) + 1;
    e.effect = a.body.effect;
    e.replaced = replaced;
    e.has_replacement = replaced != 0;
    cut_replacement(e, replaced != 0 ? body : std::string());
    e.calls = replaced != 0 ? a.calls : CallCounts{};
    e.silent = false;
    e.too_large = false;
    if (replaced != 0) report_illegal_name(c, name);
    else if (admit_definition(c, ".de", name, a.calls, body, &e.too_large))
        write_tex_macro(c, f, name, e.arg_counter, body);
    else e.silent = true;
    e.name = "." + name;
    ++c.macro_count;
}

// A TeX macro is called with its arguments in braces; a replaced macro's
// body is written with the arguments where it refers to them.
void write_call(Converter& c, Frame& f, const MacroDef& e, const std::vector<std::string>& args) {
    if (e.replaced != 0) {
        note_calls(c, e.calls);
        c.emit(f.out, substitute_parameters(e, args));
        return;
    }
    const std::string name = e.name.substr(1);
    // Written by a macro expanded in place: what TeX makes of the call counts
    // against the expansion budget as well.
    if (c.calls == nullptr && c.roff.frame() != nullptr && !c.roff.budget.charge(c.tex_calls.expansion(name))) {
        if (c.roff.budget.report())
            c.diag("troff: macro expansions over their bound (nesting or total size): the calls beyond it are dropped\n");
        return;
    }
    if (!note_call(c, name)) return;
    c.emit(f.out, "\\");
    c.emit(f.out, name);
    for (const std::string& arg : args) c.emitf(f.out, "{%s}", arg.c_str());
}

// A string .ds does not know, kept as a comment: every line of its value
// stays inside it.
void write_string_comment(Converter& c, Frame& f, const std::string& name, const std::string& value) {
    c.diag("I do not understand .ds %s\n", name.c_str());
    c.emit(f.out, "%.ds ");
    emit_comment_text(c, f.out, name);
    c.emit(f.out, " ");
    emit_comment_text(c, f.out, value);
}

}  // namespace

size_t get_macro_name(const char* in, std::string& name, int& replaced) {
    size_t n = 0;
    while (n < size_t(TOKEN_MAX) && in[n] != '\0' && !is_space(in[n])) ++n;
    name.assign(in, n);
    replaced = control_word_name(name) ? 0 : 1;
    return n;
}

void check_room(Converter& c, int count, const char* message) {
    if (count < MAXDEF) return;
    c.diag(message, MAXDEF);
    throw Fatal{255};
}

void report_illegal_name(Converter& c, const std::string& name) {
    c.diag("illegal TeX macro, %s, replacing it\n", name.c_str());
}

size_t read_macro_definition(Converter& c, char* in, Args& a) {
    // A full table ends the run before the body is read (store_macro checks
    // again once it is).
    check_room(c, c.macro_count, "Too many .de's. MAXDEF=%d\n");
    char* p = in + skip_blanks(in);
    p += get_macro_name(p, a.word, a.replaced);
    p += skip_blanks(p);
    // The body is gathered with a MacroBody of its own: a .de on a line of
    // an outer body leaves the outer one's count and list effect as they are.
    // The calls its lines write are recorded in a.calls.
    struct Gathering {
        Converter& c;
        MacroBody* outer;
        CallCounts* outer_calls;
        ~Gathering() {
            c.body = outer;
            c.calls = outer_calls;
        }
    } gathering{c, std::exchange(c.body, &a.body), std::exchange(c.calls, &a.calls)};
    p += get_macro_body(c, p, a.rest);
    return size_t(p - in);
}

char* define_macro_request(Converter& c, Frame& f, char* p, Args& a) {
    store_macro(c, f, a);
    return skip_line(p);
}

int find_macro(const Converter& c, const std::string& name) {
    return c.macro_index.find(c.macro_table, c.macro_count, name);
}

char* invoke_macro(Converter& c, Frame& f, char* p, int index) {
    const MacroDef& e = c.macro_table[size_t(index)];
    std::vector<std::string> args(size_t(std::max(e.arg_counter - 1, 0)));
    // The arguments are those of the call's line: a quote left open ends
    // there, as troff reads it.
    char* const end = p + std::strcspn(p, "\n");
    // A refused macro: its call, arguments and all, writes nothing.
    if (e.silent) return end;
    before_macro_call(c, f.out, e.effect);
    // The line end is cut for the reading.
    const char kept = std::exchange(*end, '\0');
    for (std::string& arg : args) {
        p += c.get_arg(p, arg, 1);
        end_comment(arg);
    }
    *end = kept;
    // The arguments the body never refers to are dropped, as troff drops them.
    p = end;
    write_call(c, f, e, args);
    after_macro_call(c, e.effect);
    return p;
}

bool ds_has_meaning(const Converter& c, const std::string& name) {
    return find_string_row(name, c.opt.manual_mode) != nullptr;
}

bool ds_value_on_next_line(const std::string& name) {
    const StringRow* row = find_string_row(name, false);
    return row != nullptr && row->value_on_next_line;
}

char* define_string_request(Converter& c, Frame& f, char* p, Args& a) {
    const std::string& name = a.word;
    // troff drops one quote that opens the value.
    const std::string_view written =
        !a.rest.empty() && a.rest[0] == '"' ? std::string_view(a.rest).substr(1) : std::string_view(a.rest);
    if (!plain_name(name)) {
        c.diag("Warning: .ds %s refused: its name holds a blank or a control character\n",
               comment_text(name).c_str());
        return p;
    }
    // troff keeps a string's value as text: what it would define is not
    // defined.
    std::string value;
    {
        const NotTypeset text_only(c);
        c.translate_text(written, value, false, true);
    }
    const StringRow* row = find_string_row(name, c.opt.manual_mode);
    // The page number is troff's "%" in the value as written: the
    // translation of a font escape holds a "%" too.
    if (row != nullptr && row->name == "CF" && written.find('%') != std::string::npos) {
        c.emit(f.out, "\\footer{\\rm\\thepage}");
    } else if (row != nullptr && written.find('%') != std::string_view::npos) {
        // The other fields keep their text around the page number.
        std::string field;
        {
            const NotTypeset text_only(c);
            field = title_part(c, written);
        }
        end_comment(field);
        c.emitf(f.out, row->format, field.c_str());
    } else if (row != nullptr) {
        end_comment(value);
        c.emitf(f.out, row->format, value.c_str());
    } else {
        write_string_comment(c, f, name, value);
    }
    return p;
}

}  // namespace quorvex
