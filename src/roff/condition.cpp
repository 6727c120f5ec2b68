// Conditions of .if, .ie and .while, as groff reads them for a typesetter on
// page 1; and the skipping of a branch that is not taken.
#include "roff/roff.h"

namespace quorvex::roff {

namespace {

// What a condition letter asks. Several letters may share one answer: n and v both give no.
enum class Test : uint8_t { yes, no, odd, even, string_def, reg_def, char_known, color, font, style };

struct Letter {
    char letter;
    Test test;
};
// simple() looks here before it tries a number or a string comparison, so none of these letters
// can serve as a string delimiter.
constexpr Letter LETTERS[] = {
    {'t', Test::yes},        {'n', Test::no},      {'o', Test::odd},
    {'e', Test::even},       {'v', Test::no},      {'d', Test::string_def},
    {'r', Test::reg_def},    {'c', Test::char_known}, {'m', Test::color},
    {'F', Test::font},       {'S', Test::style},
};

// Characters that begin or continue a numeric expression: never a string
// delimiter.
constexpr std::string_view NUMERIC_START = "0123456789+-/*%<>=&:().";

// Takes an int because Reader::peek() gives -1 at the end of input, which must not count as blank.
bool blank(int c) { return c == ' ' || c == '\t'; }

void skip_blanks(Reader& in) {
    while (blank(in.peek())) in.next();
}

// One input character as spelled: a character, or an escape with its name.
std::string read_token(Reader& in) {
    int c = in.peek();
    if (c < 0) return {};
    in.next();
    std::string t(1, char(c));
    // peek() gives the byte as 0 to 255, so the escape character, a plain char, is cast before the
    // two are compared.
    if (c != static_cast<unsigned char>(in.esc())) return t;
    // Taken raw, since peek() settles first and could expand a second escape character as the
    // start of an interpolation.
    int d = in.take_raw();
    if (d < 0) return t;
    t += char(d);
    if (d == '(') {
        // If the input ends inside the two-character name, the token is simply shorter.
        for (int i = 0; i < 2 && in.peek() >= 0; ++i) t += char(in.take_raw());
    } else if (d == '[') {
        for (int e = in.take_raw(); e >= 0; e = in.take_raw()) {
            t += char(e);
            if (e == ']') break;
        }
    }
    return t;
}

// Leaves the blank or newline that ends the name unread, and gives an empty name if the line ends
// first. Because it goes token by token, a blank within \[a b] does not end the name.
std::string read_name(Reader& in) {
    skip_blanks(in);
    std::string name;
    for (int c = in.peek(); c >= 0 && !blank(c) && c != '\n'; c = in.peek()) name += read_token(in);
    return name;
}

// A callback that the environment leaves empty yields false, with `unknown` set so that the caller
// can tell it from a real "no".
Cond asked(const std::function<bool(std::string_view)>& f, std::string_view what, const char* note) {
    Cond c;
    if (f) c.value = f(what);
    else {
        c.unknown = true;
        c.note = note;
    }
    return c;
}

// The letter itself is already consumed. The tests without an argument read nothing further, so
// the text behind the letter is left as the branch.
Cond letter_test(Test t, Reader& in, const Roff& roff, const CondEnv& env) {
    Cond c;
    switch (t) {   // one case per condition letter
    case Test::yes: c.value = true; break;
    case Test::no: break;
    case Test::odd: c.value = env.page % 2 != 0; break;
    case Test::even: c.value = env.page % 2 == 0; break;
    case Test::string_def: c.value = roff.strings.defined(read_name(in)); break;
    case Test::reg_def: c.value = roff.regs.defined(read_name(in)); break;
    case Test::char_known:
        skip_blanks(in);
        // One token, not a name: in "c \(buX" the test takes \(bu, and X already belongs to the
        // branch.
        return asked(env.char_known, read_token(in), "condition 'c': character table not known; taken as false");
    case Test::color: return asked(env.color_known, read_name(in), "condition 'm': colours not known; taken as false");
    case Test::font: return asked(env.font_known, read_name(in), "condition 'F': fonts not known; taken as false");
    case Test::style: return asked(env.style_known, read_name(in), "condition 'S': styles not known; taken as false");
    }
    return c;
}

// 'a'b': both sides after interpolation, compared as spelled.
Cond compare(Reader& in) {
    Cond c;
    // The delimiter is a whole token, so an escape such as \(bu can delimit too and is matched by
    // its spelling.
    std::string delim = read_token(in);
    std::string side[2];
    // The middle delimiter closes the first side and opens the second, so three are needed in all.
    for (std::string& s : side) {
        for (;;) {
            // The newline stays unread and the value stays false, so an unclosed comparison cannot
            // run into the next line.
            if (in.peek() < 0 || in.peek() == '\n') {
                c.note = "missing closing delimiter in a string comparison";
                return c;
            }
            std::string t = read_token(in);
            if (t == delim) break;
            s += t;
        }
    }
    c.value = side[0] == side[1];
    return c;
}

// Picks the kind of test from its first character without consuming it: a condition letter, then a
// numeric start or \w, and otherwise a string comparison whose delimiter is that character.
Cond simple(Reader& in, const Roff& roff, const CondEnv& env) {
    int c = in.peek();
    if (c < 0 || c == '\n') {
        Cond r;
        r.note = "missing condition";
        return r;
    }
    for (const Letter& l : LETTERS)
        if (c == l.letter) {
            in.next();
            return letter_test(l.test, in, roff, env);
        }
    const bool width = c == static_cast<unsigned char>(in.esc()) && in.peek_second() == 'w';  // \w'text'
    if (NUMERIC_START.find(char(c)) == std::string_view::npos && !width) return compare(in);
    // Only a value above zero is true: 3-2 gives 1 and holds, while 3-3 gives 0 and 2-3 gives -1,
    // and both fail.
    Num n = eval_num(in, 'u');
    Cond r;
    r.value = n.ok && n.value > 0;
    if (!n.ok) r.note = describe(n.error);
    return r;
}

}  // namespace

Cond eval_cond(Reader& in, const Roff& roff, const CondEnv& env) {
    // Taken before the blanks and the "!" signs, so `used` covers them and the caller can cut the
    // whole condition off the text.
    size_t start = in.used();
    skip_blanks(in);
    bool negate = false;
    // Each "!" flips the sense, so "!!t" is the same as "t".
    for (; in.peek() == '!'; in.next()) negate = !negate;
    Cond c;
    // "! " tests nothing: troff takes the empty test as false.
    if (!negate || !blank(in.peek())) c = simple(in, roff, env);
    // Applies to unanswered tests as well: "!c x" without a character table comes out true, with
    // `unknown` still set.
    if (negate) c.value = !c.value;
    c.used = in.used() - start;
    return c;
}

// Passes roff as the interpolator, so escapes in the text are expanded while the condition is
// read.
Cond eval_cond(std::string_view text, Roff& roff, const CondEnv& env) {
    Reader in(text, &roff, roff.esc);
    return eval_cond(in, roff, env);
}

// ---- blocks ------------------------------------------------------------

size_t skip_block(std::string_view text, char esc) {
    // Depth of open \{. For "\{a", newline, "b\}", newline, it is 1 at the first newline, which is
    // passed over, and 0 at the second, so the result is 8, the offset just after it.
    int level = 0;
    size_t i = 0;
    while (i < text.size()) {
        char c = text[i++];
        if (c == esc && i < text.size()) {
            // The character after an escape goes with it: in "\\{" the brace is plain text, and an
            // escaped newline does not end the line.
            char d = text[i++];
            if (d == '{') ++level;
            else if (d == '}') --level;
            else if (d == '"') {
                while (i < text.size() && text[i] != '\n') ++i;
                // The comment's newline is consumed here, so the end of line must be tested at
                // once; braces inside the comment are not counted.
                if (i < text.size()) ++i;
                if (level <= 0) return i;
            }
            continue;
        }
        if (c == '\n' && level <= 0) return i;
    }
    // A block that is never closed takes the whole text.
    return i;
}

// The result is a view into `text`, which must outlive it.
std::string_view branch_body(std::string_view text, bool& opened, char esc) {
    size_t i = 0;
    while (i < text.size() && blank(text[i])) ++i;
    opened = i + 1 < text.size() && text[i] == esc && text[i + 1] == '{';
    if (opened) {
        i += 2;
        // An escaped newline right after \{ is dropped, so the body starts on the next line
        // without an empty one before it.
        if (i + 1 < text.size() && text[i] == esc && text[i + 1] == '\n') i += 2;
    }
    return text.substr(i);
}

// Answers with the value pushed last, so the innermost .ie is matched first. With nothing pushed
// it reports the imbalance and the branch is not taken.
bool IeStack::pop_el(bool& unbalanced) {
    unbalanced = stack_.empty();
    if (unbalanced) return false;
    bool take = stack_.back();
    stack_.pop_back();
    return take;
}

}  // namespace quorvex::roff
