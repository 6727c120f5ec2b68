// Numeric expressions as troff evaluates them: terms joined by operators
// strictly left to right, parentheses, scale indicators, a default scale,
// `|` for an absolute position. Out of range is an error, as in groff, and
// the value saturates.
#include "roff/roff.h"
#include "roff/width.h"

#include <climits>

namespace quorvex::roff {

namespace {

// Wide enough for the exact sum or product of two 32-bit values, so clamp() sees the true result
// before it is cut.
__extension__ typedef __int128 wide;

enum class Op : uint8_t { add, sub, mul, div, mod, lt, gt, le, ge, eq, and_, or_, min, max };

struct OpSpelling {
    std::string_view text;
    Op op;
};
// Two-character spellings first, so that `<=` is not read as `<`.
constexpr OpSpelling OPERATORS[] = {
    {"<=", Op::le}, {">=", Op::ge}, {"==", Op::eq}, {"<?", Op::min}, {">?", Op::max},
    {"+", Op::add}, {"-", Op::sub}, {"*", Op::mul}, {"/", Op::div},  {"%", Op::mod},
    {"<", Op::lt},  {">", Op::gt},  {"=", Op::eq},  {"&", Op::and_}, {":", Op::or_},
};

// One evaluation over a shared reader. The methods descend from expr() to term() and from there to
// number(), width() or paren(), which calls expr() again; `scale` is passed down by value, so a
// change in parentheses ends with them.
struct Eval {
    Reader& in;
    NumError error = NumError::none;
    // Kept apart from `error`: a missing ")" leaves the result ok.
    bool missing_paren = false;

    void fail(NumError e) {
        // The first error wins, as later ones may merely follow from it.
        if (error == NumError::none) error = e;
    }
    int32_t clamp(wide v) {
        if (v > INT_MAX) { fail(NumError::overflow); return INT_MAX; }
        // The lower bound is -INT_MAX, not INT_MIN, so that term() can negate a value and apply()
        // can divide it by -1 without overflow.
        if (v < -wide(INT_MAX)) { fail(NumError::overflow); return -INT_MAX; }
        return int32_t(v);
    }
    // Outside parentheses a blank ends the expression, so "1 + 2" reads as 1 while "(1 + 2)" reads
    // as 3.
    void skip_blanks(bool inside) {
        while (inside && in.peek() == ' ') in.next();
    }
    std::optional<Op> read_op();
    int32_t apply(Op op, int32_t a, int32_t b);
    int32_t expr(char scale, bool inside);
    int32_t term(char scale, bool inside);
    int32_t number(char scale);
    int32_t scaled(wide mant, wide div, char scale);
    int32_t width(char scale);
    int32_t paren(char scale);
};

std::optional<Op> Eval::read_op() {
    int c = in.peek();
    // Each character listed here also has a one-character spelling in OPERATORS, so past this test
    // an operator is found.
    if (c <= 0 || std::string_view("+-*/%<>=&:").find(char(c)) == std::string_view::npos)
        return std::nullopt;
    in.next();
    int second = in.peek();
    for (const OpSpelling& s : OPERATORS) {
        if (s.text[0] != char(c)) continue;
        if (s.text.size() == 1) return s.op;
        if (s.text[1] == char(second)) {
            in.next();
            return s.op;
        }
    }
    return std::nullopt;
}

int32_t Eval::apply(Op op, int32_t a, int32_t b) {
    switch (op) {   // one case per operator
    case Op::add: return clamp(wide(a) + b);
    case Op::sub: return clamp(wide(a) - b);
    case Op::mul: return clamp(wide(a) * b);
    case Op::div:
        // The left operand stands as the value, and the error recorded stops the loop in expr().
        if (b == 0) { fail(NumError::div_zero); return a; }
        return a / b;
    case Op::mod:
        if (b == 0) { fail(NumError::div_zero); return a; }
        return a % b;
    case Op::lt: return a < b;
    case Op::gt: return a > b;
    case Op::le: return a <= b;
    case Op::ge: return a >= b;
    case Op::eq: return a == b;
    // As in a condition, an operand counts as true only when it is above zero.
    case Op::and_: return a > 0 && b > 0;
    case Op::or_: return a > 0 || b > 0;
    case Op::min: return a < b ? a : b;
    case Op::max: return a > b ? a : b;
    }
    return 0;
}

// No precedence: each operator is applied to the value so far, so 1+2*3 gives 9. The first
// character that is no operator is left unread for the caller.
int32_t Eval::expr(char scale, bool inside) {
    skip_blanks(inside);
    int32_t v = term(scale, inside);
    while (error == NumError::none) {
        skip_blanks(inside);
        std::optional<Op> op = read_op();
        if (!op) break;
        skip_blanks(inside);
        v = apply(*op, v, term(scale, inside));
    }
    return v;
}

int32_t Eval::term(char scale, bool inside) {
    int c = in.peek();
    if (c == '-' || c == '+') {
        in.next();
        skip_blanks(inside);
        // The sign binds to the next term alone, so -2+3 gives 1; signs may be stacked, and --5
        // gives 5.
        int32_t v = term(scale, inside);
        return c == '-' ? -v : v;
    }
    if (c == '|') {   // the distance from the current position, taken as 0
        in.next();
        return term(scale, inside);
    }
    if (c == '(') {
        in.next();
        return paren(scale);
    }
    if ((c >= '0' && c <= '9') || c == '.') return number(scale);
    // Both characters are still unread, and width() steps over them itself.
    if (c == static_cast<unsigned char>(in.esc()) && in.peek_second() == 'w') return width(scale);
    fail(NumError::expected);
    return 0;
}

// The "(" is already consumed.
int32_t Eval::paren(char scale) {
    int c = in.peek();
    if (c > 0 && find_unit(char(c))) {   // (i;expr): a default scale inside
        in.next();
        // No term starts with a letter, so a unit letter here can only be the scale prefix and
        // needs its ";".
        if (in.peek() != ';') { fail(NumError::bad_scale); return 0; }
        in.next();
        scale = char(c);
    }
    int32_t v = expr(scale, true);
    if (error != NumError::none) return v;
    if (in.peek() == ')') in.next();
    else missing_paren = true;
    return v;
}

int32_t Eval::number(char scale) {
    wide mant = 0, div = 1;
    for (int c = in.peek(); c >= '0' && c <= '9'; c = in.peek()) {
        in.next();
        mant = mant * 10 + (c - '0');
        // Held at the limit while the remaining digits are consumed, so they are not left behind
        // as text and `mant` cannot grow further.
        if (mant > INT_MAX) { fail(NumError::overflow); mant = INT_MAX; }
    }
    if (in.peek() == '.') {
        in.next();
        for (int c = in.peek(); c >= '0' && c <= '9'; c = in.peek()) {
            in.next();
            // Keeps nine decimals at most; further digits are read but have no effect. 1.5 becomes
            // mant 15 and div 10.
            if (div < wide(1000000000)) { mant = mant * 10 + (c - '0'); div *= 10; }
        }
    }
    return scaled(mant, div, scale);
}

// A number read (mant / div) and the scale indicator after it, if any.
int32_t Eval::scaled(wide mant, wide div, char scale) {
    int c = in.peek();
    const Unit* u = c > 0 ? find_unit(char(c)) : nullptr;
    if (u) in.next();
    else u = find_unit(scale);
    // An indicator in the text comes before the default scale, and an unknown default falls back
    // to 'u'. UNITS must hold 'u', since the pointer is used without a further check.
    if (!u) u = find_unit('u');
    // Multiplies before the one division, which truncates toward zero: 1.5 in a unit of num 3 and
    // den 2 is 15*3/(10*2) = 45/20, giving 2.
    return clamp(mant * u->num / (div * u->den));
}

// \w'text': the text's estimated width in basic units, a number that a
// scale indicator may follow (\w'abc'u).  The text ends at the delimiter
// that no escape takes; registers and strings in it are interpolated.
int32_t Eval::width(char scale) {
    const int esc = static_cast<unsigned char>(in.esc());
    in.next();
    in.next();
    const int delim = in.peek();
    if (delim < 0 || delim == '\n') { fail(NumError::expected); return 0; }
    in.next();
    std::string text;
    // peek() expands interpolations, so a delimiter that comes out of a string or register ends
    // the text as well.
    for (int c = in.peek(); c != delim; c = in.peek()) {
        if (c < 0 || c == '\n') { fail(NumError::expected); return 0; }
        in.next();
        text += char(c);
        if (c != esc || in.peek() < 0) continue;
        // Taken raw and added at once, so a delimiter right after an escape is not seen by the
        // loop test.
        const int letter = in.take_raw();
        text += char(letter);
        if (letter == '(')
            for (int i = 0; i < 2 && in.peek() >= 0; ++i) text += char(in.take_raw());
        if (letter == '[') {
            for (int e = in.take_raw(); e >= 0; e = in.take_raw()) {
                text += char(e);
                if (e == ']') break;
            }
        }
    }
    in.next();
    // The width passes through scaled() like a number read from the text, so without an indicator
    // of its own it takes the default scale.
    return scaled(text_width(text, in.esc()), 1, scale);
}

}  // namespace

// Points into UNITS; null means that the letter is no scale indicator, which callers use as a
// test.
const Unit* find_unit(char letter) {
    for (const Unit& u : UNITS)
        if (u.letter == letter) return &u;
    return nullptr;
}

// Evaluates the longest expression at the reader's position and leaves the reader behind it;
// `used` tells how far it got. On an error `value` still holds what was reached, saturated on
// overflow.
Num eval_num(Reader& in, char scale) {
    Eval e{in};
    size_t start = in.used();
    Num n;
    n.value = e.expr(scale, false);
    n.used = in.used() - start;
    n.error = e.error;
    n.ok = e.error == NumError::none;
    n.missing_paren = e.missing_paren;
    return n;
}

Num eval_num(std::string_view text, char scale) {
    Reader in(text);
    return eval_num(in, scale);
}

// Returns string literals, so the caller may keep the pointer and must not free it.
const char* describe(NumError e) {
    switch (e) {
    case NumError::none: return "";
    case NumError::expected: return "numeric expression expected";
    case NumError::div_zero: return "division by zero";
    case NumError::overflow: return "numeric overflow";
    case NumError::bad_scale: return "expected ';' after scale indicator";
    }
    return "";
}

}  // namespace quorvex::roff
