// The open list environments (IPlist, quotation, TPlist): which are open,
// and the texts that end them. They are ended in the fixed order IPlist,
// quotation, TPlist; where that order ends an environment that another,
// opened inside it, still holds, the style files close the inner one first
// and open it again after the end, so the LaTeX still nests.
#include "engine/converter.h"

namespace quorvex {

namespace {

struct ListEnd {
    int kind;
    const char* text;
};

// The lists and their closing texts, in the order they are ended.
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

// Ends every open list, each followed by `after`.
void end_all_lists(Converter& c, std::string& out, const char* after) {
    for (const ListEnd& e : list_ends) end_list(c, e, out, after);
}

}  // namespace

void Converter::close_lists(std::string& out) { end_all_lists(*this, out, ""); }

void Converter::open_list(int kind) { set_list_open(kind); }

void Converter::set_list_open(int kind) {
    if (bool* flag = list_flag(*this, kind)) *flag = true;
}

void Converter::end_lists_for_tp(std::string& out) {
    if (!tp_list_open) return;
    end_list(*this, list_ends[0], out, "%\n");
    end_list(*this, list_ends[1], out, "%\n");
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
