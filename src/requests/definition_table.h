// The two definition tables, the .de macros (macro_table) and the eqn
// defines (define_table): each holds MAXDEF entries filled in order and never
// emptied, a look-up finds the first entry of a name (through the table's
// NameIndex), a name that TeX cannot take as a control word is served by its
// translated text instead.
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
// TeX cannot take it as a control word (not all letters, or a TeX primitive).
size_t get_macro_name(const char* in, std::string& name, int& replaced);

// eqn defines.
int find_define(const Converter& c, std::string_view name);
size_t read_define_body(Converter& c, const char* in, std::string& out);

}  // namespace quorvex
