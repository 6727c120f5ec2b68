// The open list environments (IPlist, quotation, TPlist): which are open,
// and in which order they were opened, so that they are always ended from
// the innermost out and the LaTeX environments nest.
#include "engine/converter.h"

#include <algorithm>

namespace quorvex {

namespace {

struct ListEnd {
    int kind;
    const char* text;
};

// The lists and their closing texts, in the order they are ended when
// nothing says otherwise.
static constexpr ListEnd list_ends[] = {
    {LIST_IP, "\\end{IPlist}"},
    {LIST_QUOTE, "\\end{quotation}"},
    {LIST_TP, "\\end{TPlist}"},
};

bool* list_flag(Converter& c, int kind) {
    if (kind == LIST_IP) return &c.ip_list_open;
    if (kind == LIST_QUOTE) return &c.quotation_open;
    if (kind == LIST_TP) return &c.tp_list_open;
    return nullptr;
}

void end_list(Converter& c, const ListEnd& e, std::string& out, const char* after) {
    bool* flag = list_flag(c, e.kind);
    if (!*flag) return;
    c.emit(out, e.text);
    c.emit(out, after);
    *flag = false;
}

const ListEnd& list_end(int kind) {
    return *std::find_if(std::begin(list_ends), std::end(list_ends), [&](const ListEnd& e) { return e.kind == kind; });
}

// Ends the lists opened after the first `keep` entries of the order, the
// innermost first.
void end_lists_after(Converter& c, size_t keep, std::string& out, const char* after) {
    while (c.list_order.size() > keep) {
        const int kind = c.list_order.back();
        c.list_order.pop_back();
        end_list(c, list_end(kind), out, after);
    }
}

// Ends every open list, each followed by `after`.
void end_all_lists(Converter& c, std::string& out, const char* after) {
    end_lists_after(c, 0, out, after);
    // A flag set without open_list has no place in the order: end it in the
    // fixed order.
    for (const ListEnd& e : list_ends) end_list(c, e, out, after);
}

}  // namespace

void Converter::close_lists(std::string& out) { end_all_lists(*this, out, ""); }

void Converter::open_list(int kind) { set_list_open(kind); }

void Converter::set_list_open(int kind) {
    bool* flag = list_flag(*this, kind);
    if (flag == nullptr || *flag) return;
    *flag = true;
    list_order.push_back(kind);
}

void Converter::close_lists_inside_tp(std::string& out) {
    if (!tp_list_open) return;
    const auto tp = std::find(list_order.rbegin(), list_order.rend(), LIST_TP);
    end_lists_after(*this, size_t(list_order.rend() - tp), out, "%\n");
}

void Converter::close_environments(std::string& out) {
    end_all_lists(*this, out, "\n");
    if (qs_quotation_open) emit(out, "\\end{quotation}\n");
    qs_quotation_open = false;
}

bool Converter::environments_open() const {
    return ip_list_open || quotation_open || tp_list_open || qs_quotation_open;
}

void Converter::record_list_kind(int kind) { macro_table[size_t(macro_count)].list_kind = kind; }

}  // namespace quorvex
