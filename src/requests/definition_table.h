// The two definition tables, the .de macros (macro_table) and the eqn
// defines (define_table): each holds MAXDEF entries filled in order and never
// emptied, a look-up finds the latest entry of a name (through the table's
// NameIndex), a name that TeX cannot take as a control word, or that TeX
// already defines, is served by its translated text instead.
//
// The rules both tables keep (definition_rules.cpp): a definition is taken
// only where TeX reads it; it is written to hold for the rest of the
// document; one that would call itself, directly or through others, or
// expand too far, is refused and its calls write nothing.
#pragma once

#include "engine/converter.h"

#include <string>
#include <string_view>

namespace quorvex {

// Ends the run when a table already holds MAXDEF entries: `message` is the
// printf format of the table's diagnostic, filled in with MAXDEF.
void check_room(Converter& c, int count, const char* message);
// The diagnostic for a name that TeX cannot take as a control word.
void report_illegal_name(Converter& c, const std::string& name);

// A macro or define name: up to a blank or line end; `replaced` is 1 when
// it cannot be the document's own control word (control_word_name).
size_t get_macro_name(const char* in, std::string& name, int& replaced);

// Whether a definition standing here is read by TeX; when it is not (in a
// .ds value, in a table line written as a comment), reports it: it is not
// taken. `kind` is ".de" or "define".
bool definition_is_live(Converter& c, const char* kind, const std::string& name);
// "\gdef" where the definition stands in a group (a nested text, a macro
// body, an open environment, list, keep, display, box, footnote or
// figure), so that it outlives it; "\def" elsewhere.
const char* definition_command(const Converter& c, const Frame& f);
// Takes the TeX definition of `name` whose body is `body` and calls `calls`
// into the call graph, or reports why it is refused (it calls itself, or
// expands too far): a refused definition is not written.
bool admit_definition(Converter& c, const char* kind, const std::string& name, const CallCounts& calls,
                      const std::string& body, bool* too_large = nullptr);
// A call of the TeX definition `name` about to be written: recorded in the
// definition being gathered, else its expansion is counted against the
// output limit. False when that limit would be passed: the call is dropped
// with a message and nothing is written.
bool note_call(Converter& c, const std::string& name);
// The same for the calls that a replaced definition's text writes.
void note_calls(Converter& c, const CallCounts& calls);

// eqn defines. read_define_body records the calls of the body in `calls`.
int find_define(const Converter& c, std::string_view name);
size_t read_define_body(Converter& c, const char* in, std::string& out, CallCounts& calls);

}  // namespace quorvex
