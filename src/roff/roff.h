// The troff language as troff reads it for a typesetter: numeric expressions,
// conditions, number registers, strings and macros, macro arguments, copy
// mode, `\{ \}` blocks and the bounds on expansion. The module keeps no
// output and writes no LaTeX; the translator asks it what troff would do.
//
// API in brief
//   Units       basic unit u = 1/72000 inch (groff -Tps); UNITS is the table
//               of scale indicators (i c p P m n v u M s z f) in u, with the
//               em of 10p and the vertical spacing of 12p.
//   Reader      reads text character by character, interpolating \n \* \$
//               \g where they stand (through an Interpolator), as troff's
//               input stack does; used() is how much of the given text is read.
//   eval_num    an expression with troff's operators, left to right, no
//               precedence, a default scale, \w'text' as an estimate of the
//               text's width (roff/width.h); Num says the value, how much was
//               read and what went wrong (garbage, division by zero, overflow).
//   eval_cond   the condition of .if/.ie/.while: t n o e v ! d r c m F S,
//               'a'b' and numbers; Cond says the value, how much was read and
//               whether the answer is a stated default for something unknown.
//   skip_block  where troff's skipping of a false branch ends (over lines,
//               counting \{ \}); IeStack is the .ie/.el stack.
//   Registers   .nr .rr .rnn .af, \n interpolation with \n+ \n-, formats
//               (1 001 i I a A), the read-only registers at fixed values,
//               presets of the ms and man packages' registers.
//   Strings     one table for strings and macros: .ds .as .rm .rn .als and
//               .de/.de1/.am/.am1/.dei/.ami/.ig bodies read from a LineSource;
//               .di/.da read a diversion's lines for the macro it fills.
//   parse_args  a macro call's arguments the troff way (quotes, "", \ , \~),
//               read in copy mode; copy_mode() reduces a body line.
//   Budget      troff's input stack limit and a total expansion budget.
//   Roff        the state above together; it is the Interpolator for \n \*
//               \$ \g, holds the frames of macro calls (\$1 \$* \$@ \$0 .$,
//               .shift) and runs the requests .nr .ds .de ... from their text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorvex::roff {

// ---- units -------------------------------------------------------------

// A scale indicator and its size in basic units, num/den (the centimetre is
// not a whole number of units).
struct Unit {
    char letter;
    int64_t num;
    int64_t den;
};

inline constexpr int32_t UNITS_PER_INCH = 72000;
inline constexpr Unit UNITS[] = {
    {'i', 72000, 1}, {'c', 3600000, 127}, {'p', 1000, 1}, {'P', 12000, 1},
    {'m', 10000, 1}, {'n', 5000, 1},      {'v', 12000, 1}, {'M', 100, 1},
    {'u', 1, 1},     {'s', 1, 1},         {'z', 1000, 1},  {'f', 65536, 1},
};
const Unit* find_unit(char letter);

// ---- reading with interpolation ----------------------------------------

// Expands the interpolating escapes. `text` starts just after the escape
// character; where it begins \n \* \$ or \g, the interpolator sets `len` to
// the bytes the escape spans after the escape character and returns the text
// it stands for.
class Interpolator {
public:
    virtual ~Interpolator() = default;
    virtual std::optional<std::string> interpolate(std::string_view text, size_t& len) = 0;
};

class Reader {
public:
    explicit Reader(std::string_view text, Interpolator* interp = nullptr, char esc = '\\');
    int peek();              // the next character, -1 at the end
    int peek_second();       // the one after it, as it stands; -1 at the end
    void next();             // passes it
    int take_raw();          // the next character as it is, never interpolated
    size_t used() const { return pos_; }   // bytes of the given text read
    std::string rest();      // what is left, interpolated text first
    char esc() const { return esc_; }
    bool overflowed() const { return overflow_; }  // an interpolation was refused

private:
    struct Level {
        std::string text;
        size_t pos = 0;
    };
    void settle();
    std::string_view base_;
    size_t pos_ = 0;
    std::vector<Level> pushed_;
    Interpolator* interp_;
    char esc_;
    bool overflow_ = false;
};

// ---- numeric expressions -----------------------------------------------

enum class NumError : uint8_t { none, expected, div_zero, overflow, bad_scale };

struct Num {
    bool ok = false;          // a value was read (troff sets the register)
    int32_t value = 0;        // saturated where the expression overflowed
    size_t used = 0;          // bytes of input read
    NumError error = NumError::none;
    bool missing_paren = false;   // a ( without ) : troff warns, keeps the value
};

Num eval_num(Reader& in, char scale = 'u');
Num eval_num(std::string_view text, char scale = 'u');
const char* describe(NumError e);

// ---- conditions --------------------------------------------------------

// What the condition letters ask of the rest of the converter. A missing
// callback makes that test unknown: the stated default (false) is taken and
// Cond::unknown is set, so the caller reports it once.
struct CondEnv {
    std::function<bool(std::string_view)> char_known;   // c X  (X as spelled)
    std::function<bool(std::string_view)> font_known;   // F name
    std::function<bool(std::string_view)> color_known;  // m name
    std::function<bool(std::string_view)> style_known;  // S name
    int page = 1;                                        // o and e
};

struct Cond {
    bool value = false;
    size_t used = 0;          // bytes read; the branch starts after them
    bool unknown = false;     // a default was taken (see note)
    const char* note = nullptr;
};

class Roff;
Cond eval_cond(Reader& in, const Roff& roff, const CondEnv& env);
Cond eval_cond(std::string_view text, Roff& roff, const CondEnv& env);

// ---- blocks and .ie/.el ------------------------------------------------

// Skips a false branch starting at `text` (just after the condition), as
// troff does: up to the end of the line where the count of \{ minus \} is
// zero or less; \" hides the rest of its line, \<newline> joins lines.
// Returns the offset just after that line's end (or text.size()).
size_t skip_block(std::string_view text, char esc = '\\');

// A branch body: the text after the condition with blanks and an opening
// \{ (and \<newline> after it) taken away. `opened` tells whether there was one.
std::string_view branch_body(std::string_view text, bool& opened, char esc = '\\');

class IeStack {
public:
    void push_ie(bool taken) { stack_.push_back(!taken); }
    // What .el does: true to take its branch. An .el without .ie is not
    // taken and sets `unbalanced`.
    bool pop_el(bool& unbalanced);
    size_t depth() const { return stack_.size(); }
    void clear() { stack_.clear(); }

private:
    std::vector<bool> stack_;
};

// ---- registers ---------------------------------------------------------

struct Register {
    int32_t value = 0;
    int32_t increment = 0;
    std::string format;       // "" arabic; "001" width 3; i I a A
};

std::string format_number(int32_t v, std::string_view format);
bool valid_format(std::string_view format);

struct ReadOnly {
    std::string_view name;
    int32_t value;
};
// The read-only registers a document tests, at the values of groff -Tps at
// the top of page 1 without a macro package: .l 6.5i, .s 10p, .v 12p, .t
// the page length. .$ comes from the macro frame, .z (a name) is empty.
inline constexpr ReadOnly READ_ONLY[] = {
    {".g", 1},      {".T", 1},     {".t", 792000}, {".i", 0},      {".l", 468000},
    {".s", 10},     {".v", 12000}, {".H", 1},      {".V", 1},      {".x", 1},
    {".y", 22},     {".Y", 4},     {".u", 1},      {".f", 1},      {".o", 72000},
    {".p", 792000}, {".L", 1},     {".j", 1},      {".A", 0},      {".P", 0},
    {".C", 0},      {".b", 0},     {".k", 0},      {".n", 0},      {".d", 0},
    {".h", 0},      {".a", 0},     {".ss", 12},    {".sss", 12},   {".w", 0},
};

struct Preset {
    std::string_view name;
    int32_t value;
};
// The registers the ms package sets (groff -ms -Tps) and the man package.
inline constexpr Preset MS_REGISTERS[] = {
    {"PS", 10},     {"VS", 12},      {"LL", 432000}, {"LT", 432000}, {"PO", 72000},
    {"PI", 25000},  {"PD", 3600},    {"QI", 25000},  {"FI", 10000},  {"FL", 360000},
    {"HM", 72000},  {"FM", 72000},   {"DD", 6000},   {"HY", 6},      {"FF", 0},
};
inline constexpr Preset MAN_REGISTERS[] = {
    {"IN", 36000}, {"PD", 4800}, {"LL", 468000}, {"LT", 468000},
    {"PS", 10000}, {"SN", 15000}, {"HY", 6},
};

class Registers {
public:
    Registers();
    bool defined(std::string_view name) const;
    std::optional<int32_t> get(std::string_view name) const;
    static bool read_only(std::string_view name);
    // Sets a value; false (and nothing changes) for a read-only register.
    bool set(std::string_view name, int32_t value);
    void set_increment(std::string_view name, int32_t inc);
    bool remove(std::string_view name);
    bool rename(std::string_view from, std::string_view to);
    bool set_format(std::string_view name, std::string_view format);
    std::string format_of(std::string_view name) const;   // \g
    // \n, \n+ (sign '+'), \n- (sign '-'): the increment first, then the
    // formatted value; an undefined register is 0 and sets `undefined`.
    std::string interpolate(std::string_view name, char sign, bool& undefined);
    void preset(const Preset* table, size_t n);
    int32_t args_count = 0;   // .$, kept by the macro frames

private:
    std::unordered_map<std::string, Register> regs_;
};

// ---- strings and macros ------------------------------------------------

struct Macro {
    std::string body;          // after copy mode; lines end in \n
    bool macro = false;        // defined by .de and its kin, not .ds
    bool appended = false;     // .am or .as added to it
    bool renamed = false;      // reached through .rn or .als
    bool compat_off = false;   // .de1 / .am1
    uint32_t diversion = 0;    // the diversion it holds, numbered by the translator; 0: none
};

// Hands the definition readers their lines, without the line end; nullopt
// at the end of the input.
using LineSource = std::function<std::optional<std::string>()>;

class Strings {
public:
    const Macro* find(std::string_view name) const;
    bool defined(std::string_view name) const { return find(name) != nullptr; }
    Macro& define(std::string_view name, std::string body, bool macro);
    void append(std::string_view name, std::string_view text, bool macro);
    bool remove(std::string_view name);
    bool rename(std::string_view from, std::string_view to);
    bool alias(std::string_view new_name, std::string_view old_name);
    void set_compat_off(std::string_view name, bool v);
    // The macro a diversion fills: a new one for .di, for .da the one of
    // that name (its body and diversion kept; new where there is none).
    Macro& diversion(std::string_view name, bool append);

private:
    // Looked up by string_view without making a string of the name.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, std::shared_ptr<Macro>, NameHash, std::equal_to<>> map_;
};

// ---- arguments and copy mode -------------------------------------------

// Reads the rest of a macro call or of a \*[name args] in copy mode: blanks
// separate, "..." quotes ("" is a quote inside), \<blank> and \~ stay in
// their argument, \" ends the line. An in-line equation (from `open` to
// `close`, when `open` is not NUL) stays whole in its argument: eqn has
// turned it into one piece of troff before troff reads the call.
struct EqnSpan {
    char open = '\0';
    char close = '\0';
};
std::vector<std::string> parse_args(Reader& in, EqnSpan eqn = {});
std::vector<std::string> parse_args(std::string_view text, char esc = '\\');

// Copy mode on one line: \\ to \, \. to ., \t to a tab, \E to the escape
// character, \" drops the rest, \# and \<newline> drop the line end,
// \n \* \$ \g interpolated through the reader. `joins` says the line end is
// gone (\<newline> or \#) and the next line continues this one.
std::string copy_mode(Reader& in, bool& joins);

// The argument references of a body: the highest \$N, and \$* \$@ \n(.$.
struct ArgUse {
    int highest = 0;
    bool all = false;          // \$* or \$@ or .$ or \$[ \$( forms
    bool shift = false;        // .shift in the body
};
ArgUse arguments_used(std::string_view body, char esc = '\\');

// ---- bounds ------------------------------------------------------------

// troff's input stack limit (1000 levels, the document being the first, so
// macro calls nest 999 deep as in groff) and a total budget for one document:
// the bytes of every expansion and CALL_COST for each call. Once spent, every
// further expansion is refused; `report()` is true once, for the one message.
class Budget {
public:
    static constexpr int DEPTH_LIMIT = 1000;
    static constexpr size_t TOTAL_LIMIT = size_t(16) << 20;
    static constexpr size_t CALL_COST = 64;
    explicit Budget(int depth = DEPTH_LIMIT, size_t total = TOTAL_LIMIT)
        : depth_limit_(depth), total_limit_(total) {}
    bool enter(size_t bytes);   // false: refuse this expansion
    void leave() { if (depth_ > 0) --depth_; }
    bool charge(size_t bytes);  // counts bytes without a level
    int depth() const { return depth_; }
    size_t spent() const { return spent_; }
    bool exhausted() const { return exhausted_; }
    bool report();

private:
    int depth_limit_;
    size_t total_limit_;
    int depth_ = 0;
    size_t spent_ = 0;
    bool exhausted_ = false;
    bool reported_ = false;
};

// ---- the state together ------------------------------------------------

struct Frame {
    std::string name;                 // \$0
    std::vector<std::string> args;
    bool counted = false;             // holds a level of the budget
};

// The outcome of reading a definition (.de and its kin, .ig).
struct Definition {
    std::string name;
    std::string end;                  // the terminator's name, "." for ..
    size_t lines = 0;                 // lines read, the terminator included
    bool terminated = false;          // false: the input ended first
    std::string end_call;             // a terminator that is a macro: its line
};

// A diversion's lines, read from its .di or .da to the .di that ends it
// (the diversions nested in it are lines of it). troff formats them into
// the macro; the translator does the same with them, and keeps what they
// write for the calls of the macro (Macro::diversion).
struct Diverted {
    std::string name;
    bool append = false;              // .da
    std::string body;                 // the lines as they stand, each with its line end
    size_t lines = 0;                 // lines read, the ending .di included
    bool terminated = false;          // false: the text ended first
};

// Diagnostics the requests leave for the caller to report.
struct Notes {
    std::vector<std::string> list;
    void add(std::string s) { list.push_back(std::move(s)); }
};

class Roff : public Interpolator {
public:
    Roff();
    Registers regs;
    Strings strings;
    Budget budget;
    IeStack ie;
    Notes notes;
    char esc = '\\';
    EqnSpan eqn_span;  // the in-line equation delimiters in force

    std::optional<std::string> interpolate(std::string_view text, size_t& len) override;
    // Text with \n \* \$ \g interpolated and every other escape left as it
    // is (\\ stays \\): what the translator reads for an ordinary line.
    std::string interpolate_line(std::string_view line);

    // Requests, given the text after the request name.
    bool nr(std::string_view rest);
    void ds(std::string_view rest, bool append);
    void af(std::string_view rest);
    // .de .de1 .dei .am .am1 .ami .ig: `request` is the name without the
    // control character; the body lines come from `next_line`.
    Definition define(std::string_view request, std::string_view rest, const LineSource& next_line);
    // .di and .da with a name (`rest` is the text after the request name):
    // the lines from `next_line` up to the ending .di; nothing without a
    // name. Defines nothing: see Strings::diversion.
    Diverted divert(std::string_view request, std::string_view rest, const LineSource& next_line);

    // Macro calls: arguments read in copy mode from the call's text.
    // false where the budget refuses the call (nothing is pushed).
    bool push_call(std::string_view name, std::string_view rest);
    void push_call(std::string name, std::vector<std::string> args);
    void pop_call();
    void shift(int n);
    const Frame* frame() const { return frames_.empty() ? nullptr : &frames_.back(); }
    size_t depth() const { return frames_.size(); }

private:
    std::optional<std::string> argument(std::string_view text, size_t& len);
    std::optional<std::string> string_call(std::string_view text, size_t& len);
    std::vector<Frame> frames_;
};

// Names as escapes spell them: x, (xx, [name]. Returns the name and sets
// `len`; an incomplete name is empty with `len` what was there.
std::string_view escape_name(std::string_view text, size_t& len);

}  // namespace quorvex::roff
