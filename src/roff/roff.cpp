// The troff state together: interpolation of \n \* \$ \g, the requests that
// set registers, strings and macros, macro frames and the expansion bounds.
#include "roff/roff.h"

namespace quorvex::roff {

namespace {

// Runs requests and expands escapes against one shared state of registers, strings, macro frames
// and budget. A Reader calls back into interpolate, which hands the escape to argument,
// string_call or the registers; string_call may push a frame and start another Reader through
// interpolate_line, so expansion recurses. The top frame decides what \$ yields, and its argument
// count is mirrored in regs.args_count, so a successful push_call must be matched by pop_call. The
// budget bounds growth, and problems are left in notes for the caller.
bool blank(char c) { return c == ' ' || c == '\t'; }

std::string_view skip_blanks(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && blank(s[i])) ++i;
    return s.substr(i);
}

// The first word of `s`; `s` is left after it and the blanks that follow.
std::string_view word(std::string_view& s) {
    // The result and the remainder are views into the caller's text. A newline ends the word and
    // is not passed, so at a line end the word is empty.
    s = skip_blanks(s);
    size_t i = 0;
    while (i < s.size() && !blank(s[i]) && s[i] != '\n') ++i;
    std::string_view w = s.substr(0, i);
    s = skip_blanks(s.substr(i));
    return w;
}

// The definition requests: appending, names taken from strings, .de1.
struct DefineKind {
    std::string_view request;
    bool append;
    bool indirect;
    bool compat_off;
    bool discard;
};
// The flags follow the field order: "ami1" appends, takes its names from strings and turns
// compatibility off, while "ig" just discards.
constexpr DefineKind DEFINE_KINDS[] = {
    {"de", false, false, false, false}, {"de1", false, false, true, false},
    {"dei", false, true, false, false}, {"dei1", false, true, true, false},
    {"am", true, false, false, false},  {"am1", true, false, true, false},
    {"ami", true, true, false, false},  {"ami1", true, true, true, false},
    {"ig", false, false, false, true},
};

// Is `line` the terminator `end` of a definition: `.`, blanks, the name, and
// then a blank or the line's end? Sets `tail` to what follows the name.
bool terminates(std::string_view line, std::string_view end, std::string_view& tail) {
    if (line.empty() || line[0] != '.') return false;
    std::string_view s = skip_blanks(line.substr(1));
    if (s.substr(0, end.size()) != end) return false;
    s = s.substr(end.size());
    // A matching prefix is not enough: for the name xx, ".xxy" is body text, while ". xx foo" ends
    // the definition with " foo" as tail. For the name ".", the line ".." matches.
    if (!s.empty() && !blank(s[0])) return false;
    tail = s;
    return true;
}

}  // namespace

// ---- budget ------------------------------------------------------------

bool Budget::enter(size_t bytes) {
    // The document itself takes the first level, so a limit of 1000 lets depth_ reach 999. Depth
    // is tested before charge, so a call refused for nesting spends nothing.
    if (depth_ + 1 >= depth_limit_ || !charge(bytes + CALL_COST)) return false;
    ++depth_;
    return true;
}

bool Budget::charge(size_t bytes) {
    // Exhaustion is permanent: after one refusal, smaller expansions that would still fit are
    // refused too. The refused bytes are not added to spent_.
    if (exhausted_ || spent_ + bytes > total_limit_) {
        exhausted_ = true;
        return false;
    }
    spent_ += bytes;
    return true;
}

bool Budget::report() {
    if (!exhausted_ || reported_) return false;
    reported_ = true;
    return true;
}

// ---- interpolation -----------------------------------------------------

Roff::Roff() = default;

std::optional<std::string> Roff::interpolate(std::string_view text, size_t& len) {
    // The text must hold at least the character after the escape character. An unknown kind ends
    // in nullopt with `len` untouched.
    char kind = text[0];
    std::string_view rest = text.substr(1);
    size_t n = 0;
    if (kind == '$') {
        // An argument may hold \$ escapes of its own: what they interpolate
        // is charged to the budget, so that no argument doubles itself
        // without end.
        std::optional<std::string> arg = argument(rest, len);
        // argument has already set `len`, so a refused argument expands to nothing while its
        // escape is still consumed.
        if (arg && !arg->empty() && !budget.charge(arg->size())) {
            if (budget.report()) notes.add("macro arguments interpolated over the bound: the rest are dropped");
            arg->clear();
        }
        return arg;
    }
    if (kind == '*') return string_call(rest, len);
    if (kind == 'n') {
        char sign = 0;
        if (!rest.empty() && (rest[0] == '+' || rest[0] == '-')) {
            sign = rest[0];
            rest = rest.substr(1);
        }
        std::string_view name = escape_name(rest, n);
        // Counts the kind letter, the optional sign and the name as spelled: "n+(xx" is 1 + 1 + 3
        // = 5.
        len = 1 + (sign ? 1 : 0) + n;
        bool undefined = false;
        std::string v = name.empty() ? "0" : regs.interpolate(name, sign, undefined);
        if (undefined) notes.add("register '" + std::string(name) + "' not defined");
        return v;
    }
    if (kind == 'g') {
        std::string_view name = escape_name(rest, n);
        len = 1 + n;
        return regs.format_of(name);
    }
    return std::nullopt;
}

std::optional<std::string> Roff::argument(std::string_view text, size_t& len) {
    const Frame* f = frame();
    // Covers the $ alone, for an escape cut off by the end of the text.
    len = 1;
    if (text.empty()) return std::string();
    std::string_view digits;
    if (text[0] == '*' || text[0] == '@') {
        std::string r;
        // Outside a macro call there is no frame, and the loop leaves the result empty.
        for (size_t i = 0; f && i < f->args.size(); ++i) {
            if (i) r += ' ';
            r += text[0] == '@' ? '"' + f->args[i] + '"' : f->args[i];
        }
        len = 2;
        return r;
    }
    size_t n = 0;
    digits = escape_name(text, n);
    len = 1 + n;
    if (digits == "0") return f ? f->name : std::string();
    size_t k = 0;
    for (char c : digits) {
        // Testing k before the multiplication keeps it small whatever the number of digits. A name
        // that isn't a number gives an empty argument.
        if (c < '0' || c > '9' || k > 100000) return std::string();
        k = k * 10 + size_t(c - '0');
    }
    // Arguments count from 1, and one past the last is empty rather than an error.
    if (!f || k == 0 || k > f->args.size()) return std::string();
    return f->args[k - 1];
}

namespace {

// The position of the bracket that closes the one text begins with, the
// brackets between counted; npos when none does.
size_t closing_bracket(std::string_view text) {
    size_t depth = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // In "[MONTH\n[mo]]" the first ] at 11 brings the depth from 2 to 1 and the one at 12
        // brings it to 0, so 12 is returned. The text must begin with [, or the unsigned depth
        // could wrap.
        if (text[i] == '[') ++depth;
        else if (text[i] == ']' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

}  // namespace

// \*x \*(xx \*[name args]: a string, or a macro read as one.
std::optional<std::string> Roff::string_call(std::string_view text, size_t& len) {
    size_t n = 0;
    std::string_view name = escape_name(text, n);
    // A bracketed name holding escapes (\*[MONTH\n[mo]]) runs to the
    // bracket that closes it and is interpolated before it is looked up.
    std::string built;
    if (!text.empty() && text[0] == '[' && name.find(esc) != std::string_view::npos) {
        const size_t close = closing_bracket(text);
        if (close != std::string_view::npos) {
            // `name` becomes a view of `built`, which is why `built` is declared outside this
            // block. The span is counted from the text as spelled, not from its expansion.
            built = interpolate_line(text.substr(1, close - 1));
            name = built;
            n = close + 1;
        }
    }
    len = 1 + n;
    std::vector<std::string> args;
    if (!text.empty() && text[0] == '[') {
        size_t sp = name.find(' ');
        if (sp != std::string_view::npos) {
            // Arguments are taken before `name` is cut down to its first word, since they lie
            // behind the blank in the same view.
            args = parse_args(name.substr(sp + 1), esc);
            name = name.substr(0, sp);
        }
    }
    const Macro* m = strings.find(name);
    if (!m) {
        if (!name.empty()) notes.add("string '" + std::string(name) + "' not defined");
        return std::string();
    }
    // Charged before the body is copied. The fixed cost makes even an empty string use up budget,
    // so strings that call themselves come to an end.
    if (!budget.charge(m->body.size() + Budget::CALL_COST)) return std::string();
    if (args.empty()) return m->body;
    // A string with arguments: its \$ are those arguments.
    push_call(std::string(name), std::move(args));
    // The pushed frame makes \$1 mean the string's own argument and is popped straight after. `m`
    // stays valid meanwhile, because interpolate reads the string table without changing it.
    std::string r = interpolate_line(m->body);
    pop_call();
    return r;
}

std::string Roff::interpolate_line(std::string_view line) {
    std::string out;
    Reader in(line, this, esc);
    for (int c = in.peek(); c >= 0; c = in.peek()) {
        in.next();
        out += char(c);
        if (c == static_cast<unsigned char>(esc)) {   // the escape's next character stays
            // Taken raw so that the second backslash of \\n[x] isn't seen as the start of an \n
            // escape; the pair reaches the output unchanged.
            int d = in.take_raw();
            if (d >= 0) out += char(d);
        }
    }
    return out;
}

// ---- requests ----------------------------------------------------------

bool Roff::nr(std::string_view rest) {
    std::string_view name = word(rest);
    if (name.empty() || rest.empty()) {
        notes.add(name.empty() ? "missing register name" : "missing number");
        return false;
    }
    Reader in(rest, this, esc);
    // A leading sign makes the change relative and is consumed before the expression is read: with
    // the register at 12, "-5" leaves 7 rather than -5.
    char rel = (in.peek() == '+' || in.peek() == '-') ? char(in.peek()) : 0;
    if (rel) in.next();
    Num v = eval_num(in, 'u');
    if (!v.ok) {
        notes.add(describe(v.error));
        return false;
    }
    int64_t old = regs.get(name).value_or(0);
    // Worked out in 64 bits so the range test below sees the true result. When it fails, the
    // register keeps its old value.
    int64_t value = rel == '+' ? old + v.value : rel == '-' ? old - v.value : v.value;
    if (value > INT32_MAX || value < -INT32_MAX) {
        notes.add(describe(NumError::overflow));
        return false;
    }
    if (!regs.set(name, int32_t(value))) {
        notes.add("cannot write read-only register '" + std::string(name) + "'");
        return false;
    }
    std::string tail = in.rest();
    // `inc` is a view into `tail`, so `tail` has to outlive it. In ".nr x 0 1" this is the "1"; if
    // it can't be read, the value already set stands and the request still succeeds.
    std::string_view inc = skip_blanks(tail);
    if (inc.empty()) return true;
    Num i = eval_num(inc, 'u');
    if (i.ok) regs.set_increment(name, i.value);
    else notes.add(describe(i.error));
    return true;
}

void Roff::ds(std::string_view rest, bool append) {
    std::string_view name = word(rest);
    if (name.empty()) {
        notes.add("missing string name");
        return;
    }
    // word has skipped the blanks before the value, so a leading quote is the way to keep some: `"
    // a` stores two blanks and an a. The quote itself is dropped.
    if (!rest.empty() && rest[0] == '"') rest = rest.substr(1);
    Reader in(rest, this, esc);
    bool joins = false;
    std::string value = copy_mode(in, joins);
    if (append) strings.append(name, value, false);
    else strings.define(name, value, false);
}

void Roff::af(std::string_view rest) {
    std::string_view name = word(rest);
    std::string_view format = word(rest);
    // A missing format comes out of word as empty and is refused like a malformed one; a read-only
    // register gets the same note.
    if (!regs.set_format(name, format)) notes.add("bad register format '" + std::string(format) + "'");
}

// .de and its kin read their body lines in copy mode up to the terminator;
// .ig reads them without interpolating anything and keeps nothing.
Definition Roff::define(std::string_view request, std::string_view rest, const LineSource& next_line) {
    const DefineKind* kind = nullptr;
    for (const DefineKind& k : DEFINE_KINDS)
        if (k.request == request) kind = &k;
    Definition d;
    // An unknown request returns before any line is taken from the source.
    if (!kind) return d;
    // .ig has no macro name, so its first word is already the terminator.
    std::string_view first = kind->discard ? std::string_view() : word(rest);
    std::string_view end = word(rest);
    std::string name_s(first), end_s(end.empty() ? "." : std::string(end));
    // The words name strings that hold the real names. An undefined string leaves the macro name
    // empty, so the body is read but not stored; for the terminator it falls back to ".".
    if (kind->indirect) {
        const Macro* a = strings.find(name_s);
        name_s = a ? a->body : "";
        const Macro* b = end.empty() ? nullptr : strings.find(end_s);
        if (!end.empty()) end_s = b ? b->body : ".";
    }
    d.name = name_s;
    d.end = end_s;
    std::string body;
    bool joined = false;
    while (std::optional<std::string> line = next_line()) {
        ++d.lines;
        std::string_view tail;
        // A line joined to the one before is a continuation of it and can't end the definition,
        // even if it looks like the terminator.
        if (!joined && terminates(*line, end_s, tail)) {
            d.terminated = true;
            // A named terminator may itself be a macro, so its line is handed back; a plain ".."
            // leaves nothing to call.
            if (end_s != ".") d.end_call = *line;
            break;
        }
        // Skipped before a Reader exists, so an \n+ in ignored text steps no register and nothing
        // is charged.
        if (kind->discard) continue;
        Reader in(*line, this, esc);
        body += copy_mode(in, joined);
        // The line end is held back after a join, so the next line continues on the same one.
        if (!joined) body += '\n';
    }
    // Tested after the loop, so the body lines are consumed even when there is no name to store
    // them under.
    if (kind->discard || name_s.empty()) return d;
    if (kind->append) strings.append(name_s, body, true);
    else strings.define(name_s, std::move(body), true);
    strings.set_compat_off(name_s, kind->compat_off);
    return d;
}

// ---- macro frames ------------------------------------------------------

bool Roff::push_call(std::string_view name, std::string_view rest) {
    const Macro* m = strings.find(name);
    // Entered before anything is parsed or pushed: on false there is no frame, and the caller must
    // not call pop_call. An unknown name still costs a level and CALL_COST.
    if (!budget.enter(m ? m->body.size() : 0)) return false;
    Reader in(rest, this, esc);
    // The arguments are parsed while the caller's frame is still on top, so a \$1 in the call's
    // text means the caller's argument. The `true` records that this frame holds a budget level.
    frames_.push_back({std::string(name), parse_args(in, eqn_span), true});
    regs.args_count = int32_t(frames_.back().args.size());
    return true;
}

void Roff::push_call(std::string name, std::vector<std::string> args) {
    // `counted` stays false: this frame takes no budget level, so pop_call gives none back.
    frames_.push_back({std::move(name), std::move(args)});
    regs.args_count = int32_t(frames_.back().args.size());
}

void Roff::pop_call() {
    if (frames_.empty()) return;
    // Gives back a level just for frames that took one; otherwise popping a string's frame would
    // let macros nest deeper than the limit.
    if (frames_.back().counted) budget.leave();
    frames_.pop_back();
    // .$ returns to the count of the frame now on top, or 0 outside all calls.
    regs.args_count = frames_.empty() ? 0 : int32_t(frames_.back().args.size());
}

void Roff::shift(int n) {
    if (frames_.empty() || n <= 0) return;
    std::vector<std::string>& a = frames_.back().args;
    // The count is capped at the arguments left, so shifting 5 with 2 present empties the list.
    // The frame's name, and so \$0, is unaffected.
    a.erase(a.begin(), a.begin() + std::min<size_t>(size_t(n), a.size()));
    regs.args_count = int32_t(a.size());
}

}  // namespace quorvex::roff
