// The requests of the troff language itself: control lines as troff reads
// them, conditionals, registers, strings, definitions that are expanded at
// their calls, and the requests that only set layout. The troff state lives
// in roff::Roff (src/roff/); these handlers ask it what troff would do and
// translate what troff would read.
#include "requests/roff_requests.h"
#include "requests/size_resets.h"

#include "chars/glyphs.h"
#include "engine/text.h"
#include "requests/handlers.h"
#include "ms/ms.h"

#include <algorithm>
#include <cstring>
#include <ctime>

namespace quorvex {

namespace {

// The end of the line that starts at p (its '\n' or the NUL).
const char* line_end(const char* p) {
    const char* e = std::strchr(p, '\n');
    return e != nullptr ? e : p + std::strlen(p);
}

// The text from p up to the end of its line, and past the line end.
std::string_view rest_of_line(const char* p) { return std::string_view(p, size_t(line_end(p) - p)); }

char* after_line(char* p) { return skip_line(p); }

// Reports the diagnostics the troff state left, each text once.
void report_notes(Converter& c) {
    for (const std::string& n : c.roff.notes.list)
        if (c.roff_reported.insert(n).second) c.diag("troff: %s\n", n.c_str());
    c.roff.notes.list.clear();
}

void report_once(Converter& c, const std::string& text) {
    if (c.roff_reported.insert(text).second) c.diag("%s\n", text.c_str());
}

// The text from p on, as far as `need` says: a window of the input that
// grows until the block that starts at p ends inside it (the input is not
// measured whole for every conditional).
size_t block_length(const char* p) {
    for (size_t window = 4096;; window *= 4) {
        const size_t n = strnlen(p, window);
        const size_t end = roff::skip_block(std::string_view(p, n));
        if (end < n || n < window) return end;
    }
}

// The chosen branch that starts at p (just after the condition) is read
// where it stands, as troff reads it: its text is just the input that
// follows, so a request in it that gathers lines reads on past the block's
// end, and the \} that ends the block is nothing (brace_escape). The body
// starts a line. A refused branch is skipped to the end of its block.
char* take_branch(Converter&, Frame&, char* p, bool taken) {
    if (!taken) return p + block_length(p);
    bool opened = false;
    const std::string_view body = roff::branch_body(std::string_view(p, size_t(after_line(p) - p)), opened);
    char* start = p + (body.data() - p);
    // Blanks after "\{" are skipped, on the next line too where "\{\" joins
    // it ("\{ .ti" is a request line).
    while (is_blank(*start)) ++start;
    start[-1] = '\n';   // already read: only the loop's look back sees it
    return start;
}

// What the condition letters ask of the converter's own tables.
const roff::CondEnv& condition_env() {
    static const roff::CondEnv env = [] {
        roff::CondEnv e;
        e.char_known = [](std::string_view name) {
            if (name.size() == 1) return true;
            if (name.size() > 2 && name[0] == '\\' && (name[1] == '(' || name[1] == '[')) {
                name.remove_prefix(2);
                if (!name.empty() && name.back() == ']') name.remove_suffix(1);
            }
            return find_glyph(name) != nullptr;
        };
        return e;
    }();
    return env;
}

// Evaluates the condition at p; sets `taken` and returns the position after it.
char* condition(Converter& c, char* p, bool& taken) {
    while (is_blank(*p)) ++p;
    const std::string_view line = rest_of_line(p);
    const roff::Cond cond = roff::eval_cond(line, c.roff, condition_env());
    report_notes(c);
    if (cond.unknown)
        report_once(c, std::string("troff: condition ") + std::string(line.substr(0, cond.used)) +
                           " cannot be known here, taken as false" + (cond.note ? std::string(" (") + cond.note + ")" : ""));
    taken = cond.value;
    return p + cond.used;
}

// The predefined strings of the man and ms packages.
struct Predefined {
    std::string_view name;
    std::string_view value;
};
constexpr Predefined PREDEFINED_STRINGS[] = {
    {"R", "\\(rg"}, {"Tm", "\\(tm"}, {"lq", "\\(lq"}, {"rq", "\\(rq"},
    {"Q", "\\(lq"}, {"U", "\\(rq"},  {"-", "\\(em"},
};

constexpr const char* MONTHS[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

}  // namespace

void roff_start(Converter& c) {
    if (c.roff_started) return;
    c.roff_started = true;
    c.roff.budget = roff::Budget(roff::Budget::DEPTH_LIMIT, EXPANSION_BUDGET);
    if (c.opt.manual_mode) c.roff.regs.preset(roff::MAN_REGISTERS, std::size(roff::MAN_REGISTERS));
    else c.roff.regs.preset(roff::MS_REGISTERS, std::size(roff::MS_REGISTERS));
    for (const Predefined& s : PREDEFINED_STRINGS) c.roff.strings.define(s.name, std::string(s.value), false);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    c.roff.strings.define("MO", MONTHS[tm.tm_mon], false);
    // ms names the months MONTH1 to MONTH12.
    if (!c.opt.manual_mode)
        for (size_t m = 0; m < std::size(MONTHS); ++m)
            c.roff.strings.define("MONTH" + std::to_string(m + 1), MONTHS[m], false);
    // ms's date string as groff defines it: "25 December 2026".
    c.roff.strings.define("DY", std::string(ms_default_date), false);
    c.roff.regs.set("dw", tm.tm_wday + 1);
    c.roff.regs.set("dy", tm.tm_mday);
    c.roff.regs.set("mo", tm.tm_mon + 1);
    c.roff.regs.set("year", 1900 + tm.tm_year);
    c.roff.regs.set("yr", tm.tm_year);
}

// ---- Control lines -----------------------------------------------------

// A control line whose name does not follow the control character at once:
// blanks before the name, a comment, a closing brace. p is just past the
// control character. nullptr: the line is not one of these.
char* control_line(Converter& c, Frame& f, char* p) {
    char* q = p;
    while (is_blank(*q)) ++q;
    if (q[0] == '\\' && q[1] == '"') {
        const size_t n = std::strcspn(q + 2, "\n");   // however long the line
        c.emit(f.out, "%");
        emit_comment_text(c, f.out, std::string_view(q + 2, n));
        return q + 2 + n;
    }
    if (q[0] == '\\' && (q[1] == '}' || q[1] == '{')) return after_line(q);
    if (q == p || !is_token_char(*q) || *q == '.') return nullptr;
    std::string name;
    const size_t n = get_token(q, name);
    f.token = "." + name;
    return dispatch_request(c, f, q + n);
}

char* apostrophe_control(Converter& c, Frame& f, char* p) {
    if (p[0] == '\'' ) return nullptr;
    if (is_token_char(p[0]) && p[0] != '.') {
        std::string name;
        const size_t n = get_token(p, name);
        if (name == "br") return after_line(p);   // the break without a break
        f.token = "." + name;
        return dispatch_request(c, f, p + n);
    }
    char* q = p;
    while (is_blank(*q)) ++q;
    if (q[0] == '\\' && (q[1] == '"' || q[1] == '}' || q[1] == '{')) return control_line(c, f, p);
    if (q != p && is_token_char(*q) && *q != '.') return control_line(c, f, p);
    return nullptr;
}

// ---- Conditionals ------------------------------------------------------

char* if_request(Converter& c, Frame& f, char* p, Args&) {
    bool taken = false;
    p = condition(c, p, taken);
    return take_branch(c, f, p, taken);
}

char* ie_request(Converter& c, Frame& f, char* p, Args&) {
    bool taken = false;
    p = condition(c, p, taken);
    c.roff.ie.push_ie(taken);
    return take_branch(c, f, p, taken);
}

char* el_request(Converter& c, Frame& f, char* p, Args&) {
    bool unbalanced = false;
    const bool taken = c.roff.ie.pop_el(unbalanced);
    if (unbalanced) report_once(c, "troff: .el without .ie, skipped");
    return take_branch(c, f, p, taken);
}

// ---- Registers and strings ---------------------------------------------

char* nr_request(Converter& c, Frame& f, char* p, Args&) {
    c.roff.nr(rest_of_line(p));
    report_notes(c);
    // ms: the page number, which TeX keeps.
    if (!c.opt.manual_mode && page_number_register(c, f, rest_of_line(p))) return p + (line_end(p) - p);
    return after_line(p);
}

char* rr_request(Converter& c, Frame&, char* p, Args&) {
    for (const std::string& name : roff::parse_args(rest_of_line(p))) c.roff.regs.remove(name);
    return after_line(p);
}

char* af_request(Converter& c, Frame&, char* p, Args&) {
    c.roff.af(rest_of_line(p));
    report_notes(c);
    return after_line(p);
}

char* roff_string_request(Converter& c, Frame& f, char* p, Args& a) {
    const bool append = std::string_view(a.row->name) == ".as";
    c.roff.ds(a.word + " " + a.rest, append);
    report_notes(c);
    if (!append && ds_has_meaning(c, a.word)) return define_string_request(c, f, p, a);
    return after_line(p);
}

// .rn .als: both names then mean the same; a macro reached so is expanded.
char* rename_request(Converter& c, Frame&, char* p, Args& a) {
    const std::vector<std::string> names = roff::parse_args(rest_of_line(p));
    if (names.size() >= 2) {
        const bool rn = std::string_view(a.row->name) == ".rn";
        const bool ok = rn ? c.roff.strings.rename(names[0], names[1]) : c.roff.strings.alias(names[0], names[1]);
        const roff::Macro* m = c.roff.strings.find(rn ? names[1] : names[0]);
        if (ok && m != nullptr && m->macro) c.roff_expanded.insert(rn ? names[1] : names[0]);
        if (rn) c.roff_expanded.erase(names[0]);
    }
    return after_line(p);
}

// .rm removes strings and macros; with only words that name nothing
// defined, .rm is the font request it has always been here.
char* rm_request(Converter& c, Frame& f, char* p, Args& a) {
    const std::vector<std::string> names = roff::parse_args(rest_of_line(p));
    // In the body of a macro expanded at its call, .rm is troff's.
    bool removes = c.roff.frame() != nullptr;
    for (const std::string& name : names)
        removes = removes || c.roff.strings.defined(name) || !std::all_of(name.begin(), name.end(), is_letter);
    if (!removes) {
        return font_request(c, f, read_words(c, p, a.list), a);
    }
    for (const std::string& name : names) {
        c.roff.strings.remove(name);
        c.roff_expanded.erase(name);
    }
    return after_line(p);
}

// ---- Definitions -------------------------------------------------------

namespace {

// The requests whose presence in a body makes each call mean its own thing.
constexpr std::string_view STATEFUL_REQUESTS[] = {
    "if", "ie", "el", "nr", "rr", "af", "ds", "as", "de1", "am", "am1", "rm", "rn", "als",
    "shift", "TS", "EQ", "while", "ig", "dei", "ami", "so", "tr", "cc", "ec", "eo", "c2",
    "di", "da",
    // ms: what collects contents entries and references.
    "XS", "XA", "XE", "[",
    "ps",  // the size the converter keeps goes on after the call
};

bool stateful_line(const Converter& c, std::string_view line) {
    if (line.empty() || (line[0] != '.' && line[0] != '\'')) return false;
    size_t i = 1;
    while (i < line.size() && is_blank(line[i])) ++i;
    size_t j = i;
    while (j < line.size() && !is_blank(line[j]) && line[j] != '\\' && line[j] != '\n') ++j;
    const std::string_view name = line.substr(i, j - i);
    for (const std::string_view r : STATEFUL_REQUESTS)
        if (r == name) return true;
    // A call of a macro that is expanded is expanded with the body around it.
    return c.roff_expanded.count(std::string(name)) != 0;
}

// Whether a body (after copy mode) depends on its call or changes the
// state: it is then expanded at each call instead of becoming a \def.
bool expands_at_call(const Converter& c, std::string_view body) {
    for (size_t i = 0; i + 1 < body.size(); ++i) {
        if (body[i] != '\\') continue;
        const char d = body[i + 1];
        if (d == 'n' || d == '*' || d == 'g' || d == '{') return true;
        if (d == '$' && i + 2 < body.size() && std::strchr("*@0([", body[i + 2]) != nullptr) return true;
        ++i;
    }
    size_t start = 0;
    while (start < body.size()) {
        size_t end = body.find('\n', start);
        if (end == std::string_view::npos) end = body.size();
        if (stateful_line(c, body.substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

// Whether the body as written holds an escape doubled for copy mode, such as
// "\\s-1" or "\\fB", other than the parameters: troff reads it as the escape
// at each call, where a \def would print the backslash.
bool doubled_escape(std::string_view raw) {
    for (size_t i = 0; i + 2 < raw.size(); ++i) {
        if (raw[i] != '\\') continue;
        if (raw[i + 1] == '\\' && raw[i + 2] != '$' && raw[i + 2] != '\\' && raw[i + 2] != '\n') return true;
        ++i;
    }
    return false;
}

// Whether the reading of a \def body (get_macro_body) ends where troff's
// ended: it stops at the first line that begins "..", troff at the
// terminator alone, so that a line such as "....br" is a line of the body.
// `lines` is what troff read, the terminator last.
bool ends_alike(std::string_view lines, bool terminated) {
    size_t start = 0;
    while (start < lines.size()) {
        size_t end = lines.find('\n', start);
        end = end == std::string_view::npos ? lines.size() : end + 1;
        if (lines.compare(start, 2, "..") == 0) return terminated && end == lines.size();
        start = end;
    }
    return !terminated;
}

// Hands roff::Roff::define the lines from p on; `p` follows them.
roff::LineSource lines_from(const char*& p) {
    return [&p]() -> std::optional<std::string> {
        if (*p == '\0') return std::nullopt;
        const char* e = line_end(p);
        std::string line(p, size_t(e - p));
        p = *e == '\n' ? e + 1 : e;
        return line;
    };
}

// A .de read by the definitions of this converter: a \def where TeX can
// take the name.
char* old_definition(Converter& c, Frame& f, char* p, Args& a) {
    Args b;
    b.row = a.row;
    char* r = p + read_macro_definition(c, p, b);
    return define_macro_request(c, f, r, b);
}

}  // namespace

// .de .de1 .am .am1 .dei .ami .ig: the troff state keeps every body; a .de
// body that means the same at every call becomes the \def it has always
// been, any other is expanded at its calls.
char* define_request(Converter& c, Frame& f, char* p, Args& a) {
    const std::string request = std::string(a.row->name).substr(1);
    // A .de without a name, or with words after it (a body begun on the
    // .de line), is read as it always has been here.
    const std::vector<std::string> words = roff::parse_args(rest_of_line(p));
    if (request == "de" && words.size() != 1) return old_definition(c, f, p, a);
    const char* const first = after_line(p);
    const char* q = first;
    std::string_view rest = rest_of_line(p);
    rest = rest.substr(0, rest.find("\\\""));   // a comment after the names
    const roff::Definition d = c.roff.define(request, rest, lines_from(q));
    report_notes(c);
    if (request == "ig" || d.name.empty()) return const_cast<char*>(q);
    const roff::Macro* m = c.roff.strings.find(d.name);
    const bool expand = request != "de" || m == nullptr || m->appended || expands_at_call(c, m->body) ||
                        doubled_escape(std::string_view(first, size_t(q - first))) ||
                        !ends_alike(std::string_view(first, size_t(q - first)), d.terminated) ||
                        c.roff_expanded.count(d.name) != 0;
    if (expand) {
        c.roff_expanded.insert(d.name);
        return const_cast<char*>(q);
    }
    c.roff_expanded.erase(d.name);
    char* const next = old_definition(c, f, p, a);
    // A definition TeX is not given because it calls itself is expanded at
    // its calls instead, within the expansion budget; one refused because
    // its expansion would be too large stays silent.
    const int index = find_macro(c, "." + d.name);
    if (index >= 0 && c.macro_table[size_t(index)].silent && !c.macro_table[size_t(index)].too_large)
        c.roff_expanded.insert(d.name);
    return next;
}

namespace {

// The call's line with the lines an escaped line end joins to it, as troff
// reads the arguments; `next` is moved past the last of them.
std::string continued_line(const char* p, char*& next) {
    std::string line(rest_of_line(p));
    for (;;) {
        size_t slashes = 0;
        while (slashes < line.size() && line[line.size() - 1 - slashes] == '\\') ++slashes;
        if (slashes % 2 == 0 || next[-1] != '\n' || *next == '\0') return line;
        line.pop_back();
        line += rest_of_line(next);
        next = after_line(next);
    }
}

}  // namespace

bool is_expanded_macro(const Converter& c, const std::string& name) {
    return !c.roff_expanded.empty() && name.size() > 1 && c.roff_expanded.count(name.substr(1)) != 0;
}

// A call of an expanded macro: arguments read the troff way, the body with
// them in place translated where the call stands.
char* expand_macro(Converter& c, Frame& f, char* p) {
    const std::string name = f.token.substr(1);
    const roff::Macro* m = c.roff.strings.find(name);
    char* next = after_line(p);
    if (m == nullptr) return next;
    const std::string line = continued_line(p, next);
    // The translation nests a level or two for each call: the bound of its
    // nesting is the depth bound of the expansions as well.
    if (c.depth + 8 >= MAX_DEPTH || !c.roff.push_call(name, line)) {
        report_once(c, "troff: macro expansions over their bound (nesting or total size): the calls beyond it are dropped");
        return next;
    }
    // The body's \$ escapes read the call's arguments as the translation
    // reaches them, so that .shift moves them as in troff.
    const std::string body = m->body;
    const uint32_t diversion = m->diversion;
    c.translate_text(body, f.out, false, true);
    if (diversion != 0) write_diverted(c, f, diversion);
    c.roff.pop_call();
    return next;
}

char* shift_request(Converter& c, Frame&, char* p, Args&) {
    const roff::Num n = roff::eval_num(rest_of_line(p));
    c.roff.shift(n.ok ? n.value : 1);
    return after_line(p);
}

// ---- Layout and refused requests ---------------------------------------

// .nop: the rest of the line is read as text.
char* nop_request(Converter&, Frame&, char* p, Args&) {
    while (is_blank(*p)) ++p;
    return p;
}

char* layout_request(Converter&, Frame&, char* p, Args&) { return after_line(p); }

char* tm_request(Converter& c, Frame&, char* p, Args&) {
    std::string_view text = rest_of_line(p);
    while (!text.empty() && is_blank(text[0])) text.remove_prefix(1);
    c.diag("%.*s\n", int(text.size()), text.data());
    return after_line(p);
}

char* ab_request(Converter& c, Frame& f, char* p, Args& a) {
    report_once(c, "troff: .ab in the document, the rest is translated all the same");
    return tm_request(c, f, p, a);
}

char* refused_request(Converter& c, Frame&, char* p, Args& a) {
    c.diag("Request %s refused: it would run a program or use a file\n", a.row->name);
    return after_line(p);
}

// .it: troff's input trap when its first argument is a number, else the
// italic font as it has always been here.
char* it_request(Converter& c, Frame& f, char* p, Args& a) {
    const char* q = p;
    while (is_blank(*q)) ++q;
    if (is_digit(*q) || *q == '+') {
        note_input_trap(c, rest_of_line(q), after_line(p));
        return after_line(p);
    }
    return font_request(c, f, read_words(c, p, a.list), a);
}

// ---- Interpolation -----------------------------------------------------

namespace {

// The characters after \* that keep the accent reading where no string of
// that name exists.
constexpr std::string_view ACCENT_NAMES = ":,C'`^~\"=.uvHtcdb";

// An interpolated text is translated with the blank after it, so that a
// font change at its end writes the blank before the change, as it does in
// running text, and TeX does not lose it behind the line end.
size_t translate_interpolated(Converter& c, Frame& f, std::string value, const char* after) {
    const bool blank = *after == ' ';
    if (blank) value.push_back(' ');
    c.translate_text(value, f.out, true, true);
    return blank ? 1 : 0;
}

}  // namespace

namespace {

// pod2man's accent strings (after the ms package's accent marks) mark the
// place, move back over the character before them and draw the accent over
// it (\k:\h'...'); its letter strings draw two characters as one. Where
// the document's definition is such a drawing, the string reads as the
// accent on the character before it, or as the letter.
struct DrawnString {
    std::string_view name;
    const char* latex;    // the accent command, or the letter
    bool accent;          // on the character written before it
};
constexpr DrawnString DRAWN_STRINGS[] = {
    {"'", "\\'", true}, {"`", "\\`", true}, {"^", "\\^", true}, {"~", "\\~", true},
    {",", "\\c", true}, {":", "\\\"", true}, {"o", "\\r", true}, {"/", "", true},
    {"8", "\\ss{}", false}, {"ae", "\\ae{}", false}, {"Ae", "\\AE{}", false},
    {"th", "\\th{}", false}, {"Th", "\\TH{}", false}, {"d-", "\\dh{}", false},
    {"D-", "\\DH{}", false},
};

const DrawnString* drawn_string(std::string_view name, const std::string& value) {
    if (value.find("\\h") == std::string::npos) return nullptr;
    for (const DrawnString& d : DRAWN_STRINGS)
        if (d.name == name) return &d;
    return nullptr;
}

// The accent over the letter the output ends with (the slash of \*/ makes
// o and O the Scandinavian letters); nothing else takes one.
void accent_previous(Converter& c, Output& out, const DrawnString& d) {
    if (out.size() <= out.floor() || !is_letter(out.back())) return;
    const char letter = out.back();
    out.truncate(out.size() - 1);
    if (*d.latex == '\0') {
        c.emit(out, letter == 'o' ? "{\\o}" : letter == 'O' ? "{\\O}" : std::string(1, letter));
        return;
    }
    c.emit(out, std::string("{") + d.latex + "{" + letter + "}}");
}

}  // namespace

size_t string_interpolation(Converter& c, Frame& f, const char* at) {
    // \*x with an accent character that no string names: the accent reading,
    // without reading the rest of the line.
    if (at[1] != '\0' && at[1] != '(' && at[1] != '[' && ACCENT_NAMES.find(at[1]) != std::string_view::npos &&
        !c.roff.strings.defined(std::string_view(at + 1, 1)))
        return 0;
    const std::string_view text = rest_of_line(at);
    size_t len = 0;
    std::string_view name = roff::escape_name(text.substr(1), len);
    if (text.size() > 1 && text[1] == '[') name = name.substr(0, name.find(' '));
    if (name.empty()) return 0;
    // A name made by escapes (\*[MONTH\n[mo]]) is known once interpolated.
    const bool built = text[1] == '[' && name.find(c.roff.esc) != std::string_view::npos;
    if (!built && !c.roff.strings.defined(name)) {
        if (text[1] != '(' && text[1] != '[' && ACCENT_NAMES.find(text[1]) != std::string_view::npos) return 0;
        report_once(c, "troff: string '" + std::string(name) + "' not defined");
        return 1 + len;
    }
    if (const roff::Macro* m = c.roff.strings.find(name); m != nullptr && text[1] != '[')
        if (const DrawnString* d = drawn_string(name, m->body)) {
            if (d->accent) accent_previous(c, f.out, *d);
            else c.emit(f.out, d->latex);
            return 1 + len;
        }
    size_t used = 0;
    const std::optional<std::string> value = c.roff.interpolate(text, used);
    report_notes(c);
    if (value && !value->empty()) used += translate_interpolated(c, f, *value, at + used);
    return used;
}

size_t register_interpolation(Converter& c, Frame& f, const char* at) {
    const std::string_view text = rest_of_line(at);
    size_t used = 0;
    const std::optional<std::string> value = c.roff.interpolate(text, used);
    report_notes(c);
    if (!value) return 1;
    c.translate_text(*value, f.out, true, true);
    return used;
}

size_t argument_interpolation(Converter& c, Frame& f, const char* at) {
    if (c.roff.frame() == nullptr) {
        c.diag("I am not prepared to handle \\$\n");
        return 1;
    }
    size_t used = 0;
    const std::optional<std::string> value = c.roff.interpolate(rest_of_line(at), used);
    if (value && !value->empty()) used += translate_interpolated(c, f, *value, at + used);
    return used;
}

}  // namespace quorvex
