// The characters that give troff's input its structure (the escape
// character, the two control characters) and the output translations of
// .tr.
//
// Every scanner of the converter reads the canonical characters: "\" the
// escape, "." and "'" the control characters. Where a document changes one
// (.ec .eo .cc .c2), the input that follows the request is rewritten into
// the canonical characters (rewrite_input), so that every scanner honours
// the change at once: after `.ec !` a "!" is written "\" and a "\" the
// printable backslash "\(rs"; after `.eo` every "\" is "\(rs"; after `.cc |` a
// line that starts with "|" starts with "." and one that starts with "."
// with "\&.". The rewriting is a substitution character by character (one
// character of look-ahead after the escape character), so it is linear;
// each translate level keeps the text it was given (LevelInput), so that a
// later change rewrites from that text again and never rewrites a rewritten
// text; and a document may rewrite at most REWRITE_BUDGET bytes in all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace quorvex::roff {

struct InputChars {
    char escape = '\\';
    bool escapes_on = true;    // false after .eo
    char control = '.';
    char nobreak = '\'';
    bool canonical() const { return escape == '\\' && escapes_on && control == '.' && nobreak == '\''; }
};

// Rewrites `text`, read with the characters `chars`, into the canonical
// characters, appending to `out` (when not null). `line_start` says the
// text begins a line. Stops before the original character whose rewriting
// would take the written length past `stop`; returns the count of original
// bytes rewritten.
size_t rewrite_input(std::string_view text, const InputChars& chars, bool line_start, std::string* out,
                     size_t stop = std::string::npos);

// The input of one translate call once the characters have changed in it:
// the part of the given text from the first change on, kept as it was
// given, and its rewriting under the characters now in effect.
class LevelInput {
public:
    // The reading is at p (in the level's given text, or in the text this
    // object handed out last), `before` the character before p. Rewrites
    // what follows p under `now` and returns where the reading goes on.
    // `spent` counts the bytes rewritten.
    char* change(char* p, char before, const InputChars& now, size_t& spent);

private:
    std::string original_;   // the given text from the first change on
    size_t origin_ = 0;      // where in original_ text_ begins
    std::string text_;       // the character before, then original_ from origin_ rewritten
    InputChars chars_;       // the characters text_ was rewritten under
    bool active_ = false;
};

// The state of the characters for a document: the characters in effect,
// a count that changes with them, and .tr.
struct CharState {
    static constexpr size_t REWRITE_BUDGET = size_t(16) << 20;
    InputChars now;
    unsigned generation = 0;      // changes with `now`
    size_t rewritten = 0;         // bytes rewritten so far
    bool refused = false;         // the budget ran out: later changes are refused
    bool raw_next = false;        // the next translated text is a file's (not yet rewritten)
    // The token loop looks at the characters: they have changed, or .tr is on.
    bool attention = false;
    char saved_escape = '\\';     // .ecs

    // .tr: output translations by the character's spelling ("a", "\(*W"),
    // as the troff text that replaces it.
    bool tr_on = false;
    uint32_t tr_id = 0;           // a new number for every change of the table
    uint32_t tr_key = 0;          // tr_id while tr_on, else 0
    bool byte_mapped[256] = {};   // the byte, or for "\" a special character, is mapped
    std::unordered_map<std::string, std::string> tr;
    // The special characters of `tr` by name, without the backslash: a
    // document maps a few, looked up without a key made.
    std::vector<std::pair<std::string, std::string>> specials;
};

// .tr's argument: the characters after the request name as troff reads
// them (one byte, a UTF-8 character, \(xx, \[name], or an escape and its
// character), paired; a last character alone maps to an unbreakable space.
void set_translations(CharState& s, std::string_view args);

}  // namespace quorvex::roff
