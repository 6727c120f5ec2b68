// The rules that the .de macros and the eqn defines both keep: where a
// definition is taken, how it is written, and which are refused.
#include "requests/definition_table.h"
#include "requests/include.h"

#include <algorithm>

namespace quorvex {

// Decides whether a TeX definition may be written and what its calls cost. store_macro asks first
// whether the place is live, then for admission to c.tex_calls, and only then writes it. While a
// body is gathered, c.calls is set and calls are just tallied for that admission; otherwise their
// expansion goes into c.call_expansion.
bool definition_is_live(Converter& c, const char* kind, const std::string& name) {
    if (c.not_typeset == 0) return true;
    c.diag("Warning: %s %s stands in text that is not typeset, not defined\n", kind, name.c_str());
    return false;
}

const char* definition_command(const Converter& c, const Frame& f) {
    const bool in_group = !at_file_level(c) || c.body != nullptr || environments_open(c) || c.open_groups > 0 ||
                          f.figure_open || f.nt_depth > 0;
    return in_group ? "\\gdef" : "\\def";
}

bool admit_definition(Converter& c, const char* kind, const std::string& name, const CallCounts& calls,
                      const std::string& body, bool* too_large) {
    const CallGraph::Verdict verdict = c.tex_calls.admit(name, calls, body.size());
    // Set on refusal too, so the caller can tell excess size from a self-call.
    if (too_large != nullptr) *too_large = verdict == CallGraph::Verdict::too_large;
    switch (verdict) {
    case CallGraph::Verdict::admitted:
        return true;
    case CallGraph::Verdict::calls_itself:
        c.diag("Warning: %s %s calls itself, not defined\n", kind, name.c_str());
        return false;
    case CallGraph::Verdict::too_large:
        c.diag("Warning: %s %s would expand to more than %zu bytes, not defined\n", kind, name.c_str(),
               EXPANSION_MAX);
        return false;
    }
    return false;
}

bool note_call(Converter& c, const std::string& name) {
    if (c.calls != nullptr) {
        ++(*c.calls)[name];
        return true;
    }
    const size_t grows = c.tex_calls.expansion(name);
    // The min keeps the unsigned subtraction from wrapping once the total is past the limit. With
    // limit 100 and total 90, a call of 10 passes and 11 is dropped.
    if (grows > c.output_limit - std::min(c.output_limit, c.call_expansion)) {
        c.diag("Warning: the call of %s would expand past the output limit, dropped\n", name.c_str());
        return false;
    }
    c.call_expansion += grows;
    return true;
}

void note_calls(Converter& c, const CallCounts& calls) {
    if (c.calls != nullptr) {
        for (const auto& [name, count] : calls) (*c.calls)[name] += count;
        return;
    }
    // No limit is tested here, so the total can pass c.output_limit.
    c.call_expansion += c.tex_calls.expansion(calls);
}

}  // namespace quorvex
