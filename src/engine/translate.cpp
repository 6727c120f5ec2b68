// The token loop: reads troff one token at a time and offers each token to
// the branches in a fixed order; nested texts are translated by calling it again.
#include "engine/converter.h"
#include "engine/text.h"
#include "eqn/eqn.h"
#include "mdoc/mdoc.h"
#include "ms/ms_collect.h"
#include "requests/char_requests.h"
#include "requests/requests.h"
#include "requests/roff_requests.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace quorvex {

Converter::Converter(std::ostream& e, std::ostream* d)
    : err(&e), dbg(d), macro_table(MAXDEF), define_table(), scratch_texts(MAX_DEPTH + 1) {
    define_table.reserve(MAXDEF);
}

namespace {

// What the loop does with a token that starts with this character when
// nothing else claims it: 0 copy, 1 look closer.
constexpr auto special_table = [] {
    struct T { unsigned char v[256]; } t{};
    for (const char c : std::string_view("$.'#&{}%_~^><|\\")) t.v[static_cast<unsigned char>(c)] = 1;
    return t;
}();

// True when the last output line, from `from` on, ends inside a TeX
// comment: a "%" that no backslash escapes and no line end follows.
bool ends_in_comment(std::string_view out, size_t from) {
    if (from >= out.size()) return false;
    const char* const begin = out.data() + from;
    const void* const line_end = memrchr(begin, '\n', out.size() - from);
    size_t i = line_end == nullptr ? from : size_t(static_cast<const char*>(line_end) - out.data()) + 1;
    // Most lines hold no "%" at all.
    if (std::memchr(out.data() + i, '%', out.size() - i) == nullptr) return false;
    for (; i < out.size(); ++i) {
        if (out[i] == '\\') ++i;  // a control symbol such as "\%" or "\\"
        else if (out[i] == '%') return true;
    }
    return false;
}

}  // namespace

// Characters that no branch claims when they start a token outside math
// mode: a run of them is copied as it stands (1), except "." and "'" that
// need a look at the character before them (2) and "-" that a hyphen before
// it would join into a dash (3); all others stop the run (0). A run starts
// at the odd values.
constexpr unsigned char PLAIN = 1, LOOK_BEFORE = 2, HYPHEN = 3;
constexpr auto plain_table = [] {
    struct T { unsigned char v[256]; } t{};
    for (int c = 1; c < 256; ++c) t.v[c] = special_table.v[c] ? 0 : PLAIN;
    t.v[static_cast<unsigned char>('.')] = LOOK_BEFORE;
    t.v[static_cast<unsigned char>('\'')] = LOOK_BEFORE;
    t.v[static_cast<unsigned char>('-')] = HYPHEN;
    return t;
}();

constexpr bool starts_run(unsigned char v) { return (v & 1) != 0; }

// troff prints "--" as two hyphens, where TeX would join them into an en
// dash (and "---" into an em dash): an empty group between keeps them two.
// A hyphen that follows the output's last one needs it too (-\&-).
bool joins_hyphen(const Output& out) { return !out.empty() && out.back() == '-'; }

bool copied_as_written(const Converter& c, std::string_view text) {
    if (c.math_mode || c.inline_delim_on || c.chars.attention) return false;
    for (const char ch : text)
        if (plain_table.v[static_cast<unsigned char>(ch)] != PLAIN || is_space(ch)) return false;
    return true;
}

struct RunTable {
    unsigned char v[256];
};

// plain_table with the in-line delimiter, when it is on, and the
// characters .tr translates made stops: one table, kept for the last
// delimiter and translation table asked for (one key for both).
const RunTable& run_table(char delim, const roff::CharState& chars) {
    thread_local RunTable table = [] {
        RunTable t{};
        for (int c = 0; c < 256; ++c) t.v[c] = plain_table.v[c];
        return t;
    }();
    thread_local std::uint64_t table_key = 0;
    const std::uint64_t key = static_cast<unsigned char>(delim) | std::uint64_t(chars.tr_key) << 8;
    if (key != table_key) {
        for (int c = 0; c < 256; ++c) table.v[c] = chars.tr_on && chars.byte_mapped[c] ? 0 : plain_table.v[c];
        table.v[static_cast<unsigned char>(delim)] = 0;
        table_key = key;
    }
    return table;
}

// Copies the run of plain text that starts at p, a character that is plain
// by itself, and returns where the run stops: at a character that some
// branch may claim, or at a "." or "'" that stands at the start of a line
// (or of the text), which the token loop reads as usual. The run ends only
// where a token ends, so the tokens after it are those the loop would read.
// `delim` is the in-line delimiter when it is on (not a letter, digit or
// "."), else NUL.
static char* copy_plain_run(Converter& c, Frame& f, char* p, char delim, bool& seen_nonblank) {
    const RunTable& t = run_table(delim, c.chars);
    char* q = p;
    if (f.at_text_start) {
        // Blanks at the start of the text: a "." or "'" after them still
        // starts a line.
        while (t.v[static_cast<unsigned char>(*q)] == PLAIN && is_space(*q)) ++q;
        if (!starts_run(t.v[static_cast<unsigned char>(*q)])) {
            c.emit(f.out, std::string_view(p, size_t(q - p)));
            return q;
        }
        seen_nonblank = true;
    }
    for (;;) {
        while (t.v[static_cast<unsigned char>(*q)] == PLAIN) ++q;
        const unsigned char v = t.v[static_cast<unsigned char>(*q)];
        if (v == HYPHEN) {
            if (q > p ? q[-1] == '-' : joins_hyphen(f.out)) {
                c.emit(f.out, std::string_view(p, size_t(q - p)));
                c.emit(f.out, "{}");
                p = q;
            }
            ++q;
            continue;
        }
        if (v != LOOK_BEFORE || q[-1] == '\n') break;
        ++q;
    }
    c.emit(f.out, std::string_view(p, size_t(q - p)));
    return q;
}

// The single characters that the loop treats specially, after the "$"
// and delimiter tests. One dispatch switch over the character.
static char* special_character(Converter& c, Frame& f, char* p, bool line_start) {
    const char ch = f.token[0];
    switch (ch) {
    case '$':
        c.emit(f.out, "\\$");
        return p;
    case '\'':
        if (!line_start) break;
        if (char* r = apostrophe_control(c, f, p)) return r;
        return apostrophe_rule(c, f, p);
        break;
    case '#': case '&': case '{': case '}': case '%': case '_': {
        const char s[2] = {'\\', ch};
        c.emit(f.out, std::string_view(s, 2));
        return p;
    }
    case '~': case '^': {
        const char s[4] = {'\\', ch, '{', '}'};
        c.emit(f.out, std::string_view(s, 4));
        return p;
    }
    case '>': case '<': case '|': {
        const char s[3] = {'$', ch, '$'};
        c.emit(f.out, std::string_view(s, 3));
        return p;
    }
    case '\\':
        return translate_escape(c, f, p);
    default:
        break;
    }
    c.emit(f.out, f.token);
    return p;
}

// Offers one token to the branches; returns the new input position.
// One dispatch chain, in the order the loop defines.
static char* dispatch_token(Converter& c, Frame& f, char* p) {
    const std::string& tok = f.token;
    if (c.math_mode) return math_step(c, f, p);
    const bool delim = c.inline_delim_on && tok == c.inline_delim;
    if (!special_table.v[static_cast<unsigned char>(tok[0])] && !delim) {
        if (tok[0] == '-' && joins_hyphen(f.out)) c.emit(f.out, "{}");
        c.emit(f.out, tok);
        return p;
    }
    if (tok.size() == 1 && tok[0] == '$' && c.body != nullptr) {
        c.emit(f.out, "#");
        return p;
    }
    if (delim) return open_inline_equation(c, f, p);
    const bool line_start = !f.no_requests && (f.prev_char == '\n' || f.prev_char == '\0');
    if (tok[0] == '.') {
        if (line_start) return dispatch_request(c, f, p);
        c.emit(f.out, tok);
        return p;
    }
    // Every other special character is a token of its own.
    return special_character(c, f, p, line_start);
}

namespace {

// A scratch text is set in a group of its caller's (an argument in braces,
// a table cell): a size or colour declared in it ends with the group, while
// troff's size goes on, so that its next change is measured from it.
class GroupDeclarations {
public:
    explicit GroupDeclarations(TypeState& t)
        : t_(t), latex_size_(t.latex_size), colour_(t.colour), previous_colour_(t.previous_colour) {}
    ~GroupDeclarations() {
        t_.latex_size = latex_size_;
        t_.colour = colour_;
        t_.previous_colour = previous_colour_;
    }
    GroupDeclarations(const GroupDeclarations&) = delete;
    GroupDeclarations& operator=(const GroupDeclarations&) = delete;

private:
    TypeState& t_;
    const int latex_size_, colour_, previous_colour_;
};

}  // namespace

void Converter::translate(char* input, std::string& out, bool no_requests, bool nested) {
    const GroupDeclarations kept(type);
    Output o(out);
    translate(input, o, no_requests, nested);
}

void Converter::translate(char* input, Output& out, bool no_requests, bool nested) {
    Frame f(out, no_requests, nested);
    if (depth >= MAX_DEPTH) {
        // Deeper nesting than any real document has: the text is dropped,
        // never copied as it stands (it could hold any TeX).
        diag("Warning: text nested too deeply, dropped\n");
        return;
    }
    const auto frame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    if (depth == 0) stack_base = frame;
    else if (stack_base > frame) stack_used = std::max(stack_used, size_t(stack_base - frame));
    ++depth;
    depth_reached = std::max(depth_reached, depth);
    struct Leave { int& d; ~Leave() { --d; } } leave{depth};
    char* p = input;
    bool seen_nonblank = false;
    // The input rewritten where the escape or control characters change
    // (requests/char_requests.h); a file's text read in under changed
    // characters is rewritten before it is read.
    std::unique_ptr<roff::LevelInput> level;
    unsigned chars_seen = chars.generation;
    if (chars.raw_next) [[unlikely]] p = begin_file_input(*this, f, level, p, chars_seen);
    while (*p != '\0') {
        // One test while the document has changed no characters.
        if (chars.attention) [[unlikely]] {
            if (chars.generation != chars_seen) {
                p = follow_input_chars(*this, f, level, input, p, chars_seen);
                continue;
            }
            if (chars.tr_on && chars.byte_mapped[static_cast<unsigned char>(*p)])
                if (char* r = translate_mapped(*this, f, p)) {
                    p = r;
                    continue;
                }
        }
        // The in-line delimiter ends a plain run; a delimiter that is a
        // letter, digit or "." could end a token anywhere, so it turns the
        // fast copy off.
        if (!math_mode && starts_run(plain_table.v[static_cast<unsigned char>(*p)])) {
            const char delim = inline_delim_on ? inline_delim[0] : '\0';
            if (!is_token_char(delim) && *p != delim) {
                p = copy_plain_run(*this, f, p, delim, seen_nonblank);
                if (seen_nonblank) f.at_text_start = false;
                continue;
            }
        }
        const size_t n = get_token(p, f.token);
        f.prev_char = f.at_text_start ? '\n' : p[-1];
        if (!is_space(f.token[0])) seen_nonblank = true;
        // Before a line of the document that starts outside an equation, no
        // rewrite can reach what is written: it is final.
        if (f.prev_char == '\n' && !nested && !math_mode) out.settle();
        p = dispatch_token(*this, f, p + n);
        if (seen_nonblank) f.at_text_start = false;
    }
    // A comment that ends a nested text is closed here, so that what the
    // caller writes behind the text (a closing brace, more text) stays live.
    // At the end of the top-level text the same holds for the ends of the
    // environments still open.
    if ((nested || environments_open(*this)) && ends_in_comment(out, out.mark())) emit(out, "\n");
    if (!nested) close_environments(*this, out);
}

#ifdef QUORVEX_EXACT_BUFFERS
// Sanitizer builds translate every text from a heap block of exactly its
// length and NUL: a std::string has room past its end that AddressSanitizer
// cannot see, so a read past the NUL would go unnoticed there.
template <class Out>
static void translate_exact(Converter& c, std::string_view text, Out& out, bool no_requests, bool nested) {
    const std::unique_ptr<char[]> exact(new char[text.size() + 1]);
    if (!text.empty()) std::memcpy(exact.get(), text.data(), text.size());  // an empty view may hold no pointer
    exact[text.size()] = '\0';
    c.translate(exact.get(), out, no_requests, nested);
}
#endif

void Converter::translate_text(std::string_view text, Output& out, bool no_requests, bool nested) {
#ifdef QUORVEX_EXACT_BUFFERS
    return translate_exact(*this, text, out, no_requests, nested);
#endif
    // The copy is the nested call's input, which it may cut in place: one
    // text per nesting level, reused from call to call.
    std::string& copy = scratch_texts[size_t(std::min(depth, MAX_DEPTH))];
    copy.assign(text.data(), text.size());
    translate(copy.data(), out, no_requests, nested);
}

void Converter::translate_text(std::string_view text, std::string& out, bool no_requests, bool nested) {
    const GroupDeclarations kept(type);
    Output o(out);
    translate_text(text, o, no_requests, nested);
}

std::string Converter::translate_document(std::string document) {
    // With -do the echo on standard output is written as the text is, so the
    // diagnostics go out as they come too.
    struct Batch {
        Converter& c;
        explicit Batch(Converter& conv) : c(conv) { c.diag_batch = !c.opt.debug_output; }
        ~Batch() {
            c.diag_batch = false;
            c.flush_diags();
        }
    } batch{*this};
    const size_t nul = document.find('\0');
    if (nul != std::string::npos) {
        size_t w = nul;
        for (size_t r = nul; r < document.size(); ++r)
            if (document[r] != '\0') document[w++] = document[r];
        document.resize(w);
        diag("Warning: NUL characters in input ignored\n");
    }
    roff_start(*this);
    chars.raw_next = true;   // a document after one that changed the characters
    mdoc_begin(*this, document);
    input_bytes = document.size();
    Output out;
    out.reserve(document.size() + document.size() / 4 + 64);
    out.echo_to(opt.debug_output ? dbg : nullptr);
#ifdef QUORVEX_EXACT_BUFFERS
    translate_exact(*this, document, out, false, false);
#else
    translate(document.data(), out, false, false);
#endif
    mdoc_end(*this, out);
    write_references(*this, out);
    // The document's output is whole: an equation still open goes on in
    // the next input, which has an output of its own.
    out.settle();
    return out.release();
}

}  // namespace quorvex
