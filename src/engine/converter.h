// The converter: one object holding every piece of state that the levels of
// the translation share (options, math mode, open lists, definition tables,
// length settings), and the per-call frame that each `translate` call keeps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/call_graph.h"
#include "engine/chars.h"
#include "engine/lists.h"
#include "engine/output.h"
#include "engine/type_state.h"
#include "eqn/state.h"
#include "man/man_state.h"
#include "mdoc/state.h"
#include "ms/collected.h"
#include "ms/ms_state.h"
#include "requests/diversion_state.h"
#include "roff/input_chars.h"
#include "roff/roff.h"

namespace quorvex {

constexpr int TOKEN_MAX = 250;         // tokens, words and arguments
constexpr int LINE_READ_MAX = 500;    // lines read by the line readers
constexpr int MAXDEF = 200;            // macro table and eqn define table
constexpr size_t DOCUMENT_MAX = 1048576;
// The most text one translation may write. Definitions whose bodies call
// earlier ones twice double at each step, so a page of them would fill any
// memory; a real document writes a few times its own size.
constexpr size_t OUTPUT_LIMIT = 16 * DOCUMENT_MAX;
constexpr int MAX_DEPTH = 200;         // nesting of translate calls

constexpr int FONT_ROMAN = 1;
constexpr int FONT_ITALIC = 2;
constexpr int FONT_BOLD = 3;
// The base point size of troff's documents: \s and .ps are measured from it.
constexpr int BASE_POINT_SIZE = 10;

// Thrown where the program must end at once (a full table, an input too
// large, a failed allocation, usage); main writes what is written and exits.
struct Fatal {
    int status;
};

struct Options {
    bool manual_mode = false;
    bool mdoc_mode = false;  // -mdoc: every document is read as mdoc
    bool twoside_mode = false;
    unsigned font_size = 0;
    std::string document_style = "article";
    bool debug_output = false;
    bool verbose = false;
    std::string prog_name = "quorvex";
};

// Where an argument goes in a replaced macro's replacement: the position in
// its text and the reference's place among all the references.
struct ArgumentReference {
    size_t at;
    size_t order;
};

// One .de definition.
struct MacroDef {
    std::string name;         // ".XX"
    // The translated body of a replaced macro with its references to the
    // arguments taken out, and where each argument goes (by argument, in
    // order): a call visits only the references to the arguments it gives.
    std::string replacement;
    std::array<std::vector<ArgumentReference>, 9> references;
    bool has_replacement = false;
    int replaced = 0;
    int arg_counter = 0;
    ListEffect effect;        // what a call does to the open lists
    CallCounts calls;         // the TeX names its body calls
    bool silent = false;      // refused (it calls itself, or expands too far): a call writes nothing
    bool too_large = false;   // refused because its expansion would be too large
};

// One eqn define.
struct DefineEntry {
    std::string name;
    std::string replacement;
    int substitute = 0;
    CallCounts calls;         // the TeX names its body calls
    bool silent = false;      // refused: a use writes nothing
    bool undefined = false;   // eqn undef: the name is defined no longer
    // eqn: a body that ends in a keyword still waiting for its operand; each
    // use translates it together with the item that follows the name.
    std::string operand_body;
};

// Current and previous length of one spacing request.
struct LengthSetting {
    std::string prev_unit;
    float prev_value;
    std::string unit;
    float value;
    std::string default_unit;
    int empty_count;
};

// The latest entry of each name among the entries in use of a definition
// table, so that a look-up does not compare every name: a name defined again
// means its new definition from there on, in troff and in TeX alike. A table
// only grows at its end and an entry in use keeps its name, so the index only
// has to take in the entries added since the last look-up.
class NameIndex {
public:
    template <class Entry>
    int find(const std::vector<Entry>& table, int count, std::string_view name) {
        if (count < indexed_) {  // the table was emptied: start again
            latest_.clear();
            indexed_ = 0;
        }
        for (; indexed_ < count; ++indexed_) latest_.insert_or_assign(table[size_t(indexed_)].name, indexed_);
        const auto it = latest_.find(name);
        return it == latest_.end() ? -1 : it->second;
    }

private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, int, Hash, std::equal_to<>> latest_;
    int indexed_ = 0;
};

// A file being translated: the document's input file, or one that .so,
// .nx or eqn's include reads into it.
struct OpenFile {
    std::string folder;  // the folder its relative names resolve against (before the manual rule)
    int depth;           // the nesting of the translate call that reads its text
};

// Per-call state of one `translate` call.
struct Frame {
    Frame(Output& o, bool nr, bool ne) : out(o), outer_mark(o.enter()), no_requests(nr), nested(ne) {}
    ~Frame() { out.leave(outer_mark); }
    Frame(const Frame&) = delete;
    Frame& operator=(const Frame&) = delete;
    Output& out;             // where this call writes; its mark is where this call began
    size_t outer_mark;       // the caller's mark, put back when the call ends
    bool no_requests;
    bool nested;

    bool at_text_start = true;
    char prev_char = '\n';
    std::string token;       // the current token

    int current_font = FONT_ROMAN;
    int previous_font = FONT_ROMAN;
    int font_family = 0;                    // engine/fonts.h: roman, typewriter or sans
    int reference_count = 0;
    bool figure_open = false;
    int rs_depth = 0;
    int ex_depth = 0;
    int nt_depth = 0;
    ManFrame man;            // the man macros' indents
    bool pending_script_over = false;
    std::string eqn_number;
    size_t display_start = std::string::npos;  // where .EQ wrote its "$$"
    size_t inline_start = std::string::npos;   // where the delimiter wrote its "$"
    bool diversion_unended = false;  // a .di of this text found no end: the later ones are read in place
};

class Converter {
public:
    explicit Converter(std::ostream& err, std::ostream* dbg = nullptr);

    Options opt;
    std::ostream* err;   // diagnostics
    std::ostream* dbg;   // echo of the document's output with -do

    // Math mode and in-line equations.
    int math_mode = 0;
    int inline_eqn_open = 0;  // the open equation was opened by the in-line delimiter
    std::string inline_delim = "$";
    int inline_delim_on = 0;
    EqnState eqn;  // the closing delimiter, display placement and lineups

    // .fp: the font mounted at each position, 0 where the default stands
    // (engine/fonts.h).
    int mounted_fonts[10] = {};
    // The point size and colour in force (engine/fonts.h).
    TypeState type;

    // Open list environments and quotations.
    OpenLists lists;
    ManState man;  // the man macros
    // The ms macros' own state (ms/ms_state.h).
    MsState ms;
    DiversionState diversions;   // the text each diversion wrote (requests/diversions.cpp)

    // A document read as mdoc.
    MdocState mdoc;

    // .de macros; `body` is the body being gathered, if any (innermost first).
    MacroBody* body = nullptr;
    std::vector<MacroDef> macro_table;
    int macro_count = 0;

    // The troff state: registers, strings and macros, conditionals. The
    // macros in `roff_expanded` are expanded at their calls; a diagnostic
    // of the troff language is written once (`roff_reported`).
    roff::Roff roff;
    bool roff_started = false;
    std::unordered_set<std::string> roff_expanded;
    std::unordered_set<std::string> roff_reported;
    // The escape and control characters in effect and the translations of
    // .tr (roff/input_chars.h, requests/char_requests.h).
    roff::CharState chars;

    // eqn defines.
    std::vector<DefineEntry> define_table;
    int define_count = 0;

    // Spacing requests.
    LengthSetting sp_length{"\\baselineskip", 1.0f, "\\baselineskip", 1.0f, "\\baselineskip", 1};
    LengthSetting in_length{"em", 0.0f, "em", 0.0f, "em", 0};
    LengthSetting ls_length{"\\normalbaselineskip", 1.0f, "\\normalbaselineskip", 1.0f, "\\normalbaselineskip", 0};
    LengthSetting ti_length{"em", 0.0f, "em", 0.0f, "em", 0};
    LengthSetting vs_length{"pt", 1.0f, "pt", 1.0f, "pt", 1};

    // The TeX definitions written so far, macros and defines alike, by name;
    // where the text being gathered into one records the names it calls (or
    // nullptr outside any); how many bytes the calls written outside any
    // definition expand to in TeX, which the output limit bounds as well.
    CallGraph tex_calls;
    CallCounts* calls = nullptr;
    size_t call_expansion = 0;
    // Text being translated where TeX does not read it (a .ds value, a
    // table line written as a comment): a definition in it is not taken.
    int not_typeset = 0;
    // Groups the simple requests opened and did not close (.KS, .DS, .B1,
    // .FS, .Is): a definition inside one must outlive it.
    int open_groups = 0;

    // The contents entries and references an ms paper collects for later.
    MsCollected ms_collected;

    // Look-ups of macro and define names (find_macro, find_define).
    mutable NameIndex macro_index;
    mutable NameIndex define_index;

    int depth = 0;  // nesting of translate calls
    // The files being translated, the input file first (see requests/include.h),
    // and the bytes of the document and of every file read into it so far,
    // which the document's size limit bounds together.
    std::vector<OpenFile> open_files;
    size_t input_bytes = 0;
    size_t output_limit = OUTPUT_LIMIT;  // the fuzzer lowers it
    // The input copies of nested calls, one per level (translate_text); never
    // resized, so that a level's text stays where it is while deeper ones run.
    std::vector<std::string> scratch_texts;
    // Deepest nesting reached and the stack it took, from the outermost call
    // of translate down to the deepest one (bytes); tests bound both.
    int depth_reached = 0;
    size_t stack_used = 0;
    std::uintptr_t stack_base = 0;

    // The token loop: appends the translation of `input` to `out`.
    void translate(char* input, Output& out, bool no_requests, bool nested);
    // The same into a scratch text, which is an Output while the call runs.
    void translate(char* input, std::string& out, bool no_requests, bool nested);
    // Translates a text that may not be written to (copies it first).
    void translate_text(std::string_view text, Output& out, bool no_requests, bool nested);
    void translate_text(std::string_view text, std::string& out, bool no_requests, bool nested);
    // Top-level translation of one document: NUL bytes are dropped with a warning.
    std::string translate_document(std::string document);

    // Scanners that may translate what they read.
    size_t get_arg(const char* in, std::string& out, int translate_flag);
    size_t get_line(const char* in, std::string& out, int translate_flag);
    size_t get_quoted_line(const char* in, std::string& out, int translate_flag);

    // Output.
    void emit(Output& out, std::string_view text);
    // Writes the pieces one after another, with no text made of them.
    template <class... Pieces>
    void emit_pieces(Output& out, const Pieces&... pieces) {
        (emit(out, std::string_view(pieces)), ...);
    }
    [[noreturn]] void output_too_large();
    void emitf(Output& out, const char* fmt, ...) __attribute__((format(printf, 3, 4)));
    void diag(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    // While a document is translated its diagnostics are gathered and written
    // in one piece at its end (an unbuffered standard error would otherwise
    // take one system call each); nothing else is written meanwhile, so they
    // still come before the document's output.
    bool diag_batch = false;
    std::string diag_pending;
    void flush_diags();
};

// Marks a scope whose translation TeX never reads (NotTypeset commented(c);).
class NotTypeset {
public:
    explicit NotTypeset(Converter& c) : c_(c) { ++c_.not_typeset; }
    ~NotTypeset() { --c_.not_typeset; }
    NotTypeset(const NotTypeset&) = delete;
    NotTypeset& operator=(const NotTypeset&) = delete;

private:
    Converter& c_;
};

// Appends to the output (with -do the document's output echoes its text
// once it is settled, Output::settle).
inline void Converter::emit(Output& out, std::string_view text) {
    out.append(text);
    if (out.size() > output_limit) [[unlikely]] output_too_large();
}

// Scanners that only read.
size_t get_token(const char* in, std::string& token);
size_t get_word(const char* in, std::string& word);
size_t skip_blanks(const char* in);
const char* skip_line(const char* in);
char* skip_line(char* in);
void copy_group(const char* in, std::string& out);

std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

}  // namespace quorvex
