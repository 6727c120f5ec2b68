// The list environments and quotations of the output: which are open, and
// what a macro body does to them when the macro is called.
#pragma once

#include <cstdint>
#include <string>

namespace quorvex {

class Converter;

// The environments that the list and quotation requests open. The three
// lists end, in this order, where a request that closes lists stands; the
// .QS quotation ends at .QE and the abstract at .AE.
struct OpenLists {
    bool ip_list = false;       // IPlist, opened by .IP
    bool quotation = false;     // quotation, opened by .QP
    bool tp_list = false;       // TPlist, opened by .TP and .HP
    bool qs_quotation = false;  // quotation, opened by .QS
    bool abstract = false;      // abstract, opened by .AB
};

// The last list request of a macro body: what a call of the macro does to
// the lists (it ends them before its text, and opens one after it).
enum class ListChange : std::uint8_t { none, close, ip_list, tp_list, quotation };
// What a macro body leaves of the .QS quotation or of the abstract.
enum class OpenChange : std::uint8_t { unchanged, ended, opened };

// The effect of a macro body on OpenLists, recorded while it is gathered.
struct ListEffect {
    ListChange lists = ListChange::none;
    OpenChange qs_quotation = OpenChange::unchanged;
    OpenChange abstract = OpenChange::unchanged;
};

// A .de body being gathered: its list effect. While one is gathered
// (Converter::body) the list requests record what they do in it instead of
// changing OpenLists.
struct MacroBody {
    ListEffect effect;
};

// A request that closes lists: ends them (or records the close in the body).
void close_lists(Converter& c, std::string& out);
// .TP and .HP while a TPlist is open: end an open IPlist and .QP quotation,
// each followed by "%\n".
void end_lists_for_tp(Converter& c, std::string& out);
// A list request: marks the list open (or records it in the body).
void open_list(Converter& c, ListChange list);
// Around the call of a macro: the lists end before it and one opens after
// it, the .QS quotation and the abstract are as its body leaves them.
void before_macro_call(Converter& c, std::string& out, const ListEffect& e);
void after_macro_call(Converter& c, const ListEffect& e);
// .AB, .QS, .QE, .AE: what the environment is left as (recorded in the body,
// or set); each returns whether it was open before.
bool change_abstract(Converter& c, OpenChange change);
bool change_qs_quotation(Converter& c, OpenChange change);
// The end of a top-level text: ends every list and quotation still open.
void close_environments(Converter& c, std::string& out);
// Whether the end of a top-level text has an environment to end.
bool environments_open(const Converter& c);

// Keeps the open lists of a scope as they were at its start: a text
// translated inside it (a table line written as a comment) opens nothing.
class KeepOpenLists {
public:
    explicit KeepOpenLists(Converter& c);
    ~KeepOpenLists();
    KeepOpenLists(const KeepOpenLists&) = delete;
    KeepOpenLists& operator=(const KeepOpenLists&) = delete;

private:
    Converter& c_;
    OpenLists saved_;
};

}  // namespace quorvex
