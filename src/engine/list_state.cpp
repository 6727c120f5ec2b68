// The open list environments (IPlist, quotation, TPlist), the .QS quotation
// and the abstract: which are open, and the texts that end them. The lists
// are ended in the fixed order IPlist, quotation, TPlist; where that order
// ends an environment that another, opened inside it, still holds, the style
// files close the inner one first and open it again after the end, so the
// LaTeX still nests. While a macro body is gathered the requests record
// their effect in it (MacroBody) instead, and each call of the macro applies it.
#include "engine/converter.h"

namespace quorvex {

namespace {

struct ListEnd {
    bool OpenLists::*open;
    const char* text;
};

// The lists and their closing texts, in the order they are ended.
static constexpr ListEnd list_ends[] = {
    {&OpenLists::ip_list, "\\end{IPlist}"},
    {&OpenLists::quotation, "\\end{quotation}"},
    {&OpenLists::tp_list, "\\end{TPlist}"},
};

void end_list(Converter& c, const ListEnd& e, Output& out, const char* after) {
    bool& open = c.lists.*(e.open);
    if (!open) return;
    c.emit(out, e.text);
    c.emit(out, after);
    open = false;
}

// Ends every open list, each followed by `after`.
void end_all_lists(Converter& c, Output& out, const char* after) {
    for (const ListEnd& e : list_ends) end_list(c, e, out, after);
}

bool change(Converter& c, bool& open, OpenChange to, OpenChange ListEffect::*field) {
    if (c.body != nullptr) {
        c.body->effect.*field = to;
        return to == OpenChange::ended;
    }
    const bool was_open = open;
    open = to == OpenChange::opened;
    return was_open;
}

}  // namespace

void close_lists(Converter& c, Output& out) {
    if (c.body != nullptr) c.body->effect.lists = ListChange::close;
    else end_all_lists(c, out, "");
}

void end_lists_for_tp(Converter& c, Output& out) {
    if (!c.lists.tp_list) return;
    end_list(c, list_ends[0], out, "%\n");
    end_list(c, list_ends[1], out, "%\n");
}

void open_list(Converter& c, ListChange list) {
    if (c.body != nullptr) {
        c.body->effect.lists = list;
        return;
    }
    if (list == ListChange::ip_list) c.lists.ip_list = true;
    if (list == ListChange::tp_list) c.lists.tp_list = true;
    if (list == ListChange::quotation) c.lists.quotation = true;
}

void before_macro_call(Converter& c, Output& out, const ListEffect& e) {
    if (e.lists == ListChange::none) return;
    if (c.body != nullptr) {
        c.body->effect.lists = e.lists;
        return;
    }
    end_all_lists(c, out, "");
    c.emit(out, "\n");
}

void after_macro_call(Converter& c, const ListEffect& e) {
    if (c.body == nullptr && e.lists != ListChange::close) open_list(c, e.lists);
    if (e.abstract != OpenChange::unchanged) change_abstract(c, e.abstract);
    if (e.qs_quotation != OpenChange::unchanged) change_qs_quotation(c, e.qs_quotation);
}

bool change_abstract(Converter& c, OpenChange to) {
    return change(c, c.lists.abstract, to, &ListEffect::abstract);
}

bool change_qs_quotation(Converter& c, OpenChange to) {
    return change(c, c.lists.qs_quotation, to, &ListEffect::qs_quotation);
}

void close_environments(Converter& c, Output& out) {
    end_all_lists(c, out, "\n");
    if (c.lists.qs_quotation) c.emit(out, "\\end{quotation}\n");
    c.lists.qs_quotation = false;
}

bool environments_open(const Converter& c) {
    const OpenLists& l = c.lists;
    return l.ip_list || l.quotation || l.tp_list || l.qs_quotation;
}

KeepOpenLists::KeepOpenLists(Converter& c) : c_(c), saved_(c.lists) {}
KeepOpenLists::~KeepOpenLists() { c_.lists = saved_; }

}  // namespace quorvex
