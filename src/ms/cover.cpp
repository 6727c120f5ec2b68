// The released-paper cover sheet (.RP), the date (.ND .DA) and the first
// page number (.pn). With .RP the title block, the abstract and the date
// stand on a sheet of their own, and the title block is set again at the
// head of page 1; the sheet ends where ms prints it: at the first
// paragraph or heading request after the title block, or at .AE.
#include "ms/ms.h"
#include "roff/roff.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

namespace quorvex {

namespace {

// The requests that end the title block and print the cover sheet (the
// ones ms points at its cover printer until .AB or the sheet is printed).
constexpr std::string_view cover_enders[] = {
    ".LP", ".PP", ".IP", ".XP", ".QP", ".RS", ".NH", ".SH", ".MC", ".2C", ".1C", ".RT", ".XS",
};

bool ends_cover(std::string_view name) {
    for (const std::string_view n : cover_enders)
        if (n == name) return true;
    return false;
}

// The date as ms prints it: the DY string translated, or \msdate (today's,
// set by TeX) while DY holds its first value.
std::string date_text(Converter& c) {
    const roff::Macro* dy = c.roff.strings.find("DY");
    if (dy == nullptr) return std::string();
    if (dy->body == ms_default_date) return "\\msdate{}";
    std::string out;
    c.translate_text(dy->body, out, true, true);
    return out;
}

std::vector<std::string> line_arguments(const char* p) {
    return roff::parse_args(std::string_view(p, std::strcspn(p, "\n")));
}

void end_cover(Converter& c, Frame& f) {
    MsFront& front = c.ms.front;
    front.cover_open = false;
    c.emitf(f.out, "\\endcover{%d}{%s}\n", front.repeat_title ? 1 : 0, date_text(c).c_str());
}

// The register name when text is one interpolation of a register and
// nothing else (\n%, \nx, \n(xx, \n[name]); empty otherwise.
std::string_view lone_register(std::string_view text) {
    if (text.size() < 3 || text[0] != '\\' || text[1] != 'n') return {};
    text.remove_prefix(2);
    if (text[0] == '(') return text.size() == 3 ? text.substr(1) : std::string_view();
    if (text[0] == '[') return text.back() == ']' ? text.substr(1, text.size() - 2) : std::string_view();
    return text.size() == 1 ? text : std::string_view();
}

bool signed_number(std::string_view text) {
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) text.remove_prefix(1);
    return !text.empty() && text.size() < 9 && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// .nr % value: the number of this page, a number, a change of it or a
// copy kept before.
bool set_page_number(Converter& c, Frame& f, std::string_view value) {
    const std::vector<std::string>& copies = c.ms.front.page_copies;
    if (signed_number(value)) {
        const bool relative = value[0] == '+' || value[0] == '-';
        c.emitf(f.out, relative ? "\\addtocounter{page}{%.*s}" : "\\setcounter{page}{%.*s}",
                int(value.size()), value.data());
        return true;
    }
    const std::string_view name = lone_register(value);
    for (size_t i = 0; i < copies.size(); ++i)
        if (!name.empty() && copies[i] == name) {
            c.emitf(f.out, "\\restorepagenumber{%zu}", i);
            return true;
        }
    return false;
}

}  // namespace

bool page_number_register(Converter& c, Frame& f, std::string_view line) {
    std::vector<std::string> words = line_arguments(std::string(line).c_str());
    if (words.size() != 2) return false;
    if (words[0] == "%") return set_page_number(c, f, words[1]);
    std::vector<std::string>& copies = c.ms.front.page_copies;
    auto copy = std::find(copies.begin(), copies.end(), words[0]);
    if (lone_register(words[1]) != "%") {
        if (copy != copies.end()) copy->clear();  // it holds another number now
        return false;
    }
    if (copy == copies.end()) copy = copies.insert(copies.end(), words[0]);
    c.emitf(f.out, "\\savepagenumber{%zu}", size_t(copy - copies.begin()));
    return true;
}

// .RP [no]: the title block that follows goes on a cover sheet; "no"
// leaves it off page 1.
char* rp_request(Converter& c, Frame&, char* p, Args& a) {
    p = read_ms_arguments(c, p, a.list);
    c.ms.front.released = true;
    c.ms.front.repeat_title = a.list.empty() || a.list[0] != "no";
    return skip_line(p);
}

void open_cover(Converter& c, Frame& f) {
    MsFront& front = c.ms.front;
    if (!front.released || c.body != nullptr) return;
    front.released = false;
    front.cover_open = true;
    c.emit(f.out, "\\releasedpaper\n");
}

// .ND [date] sets the date the cover sheet prints; .DA [date] puts it in
// the centre of every page's foot as well.
char* date_request(Converter& c, Frame& f, char* p, Args& a) {
    // The arguments joined by blanks, as ms's \$* gives them.
    const std::vector<std::string> words = line_arguments(p);
    if (!words.empty()) {
        std::string date;
        for (const std::string& w : words) date += (date.empty() ? "" : " ") + w;
        c.roff.ds("DY \"" + date, false);
    }
    if (std::string_view(a.row->latex) != "foot") return skip_line(p);
    c.emitf(f.out, "\\footer{%s}", date_text(c).c_str());
    return p + std::strcspn(p, "\n");
}

void cover_before_request(Converter& c, Frame& f, std::string_view name) {
    MsFront& front = c.ms.front;
    if (c.body != nullptr) return;
    if (name == ".AB") front.in_abstract = true;
    else if (!front.in_abstract && ends_cover(name)) end_cover(c, f);
}

void cover_after_request(Converter& c, Frame& f, std::string_view name) {
    if (c.body == nullptr && c.ms.front.cover_open && name == ".AE") end_cover(c, f);
}

// .pn N: the number of the next page (of the first, before any text).
char* ms_pn_request(Converter& c, Frame& f, char* p, Args&) {
    const std::vector<std::string> words = line_arguments(p);
    const std::string_view n = words.empty() ? std::string_view() : std::string_view(words[0]);
    const bool relative = !n.empty() && (n[0] == '+' || n[0] == '-');
    std::string_view digits = relative ? n.substr(1) : n;
    const bool number = !digits.empty() && digits.size() < 9 &&
                        digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!number) return unknown_request(c, f, p);
    c.emitf(f.out, "\\pagenumber{%s%s}", relative ? "\\value{page}" : "", words[0].c_str());
    return p + std::strcspn(p, "\n");
}

}  // namespace quorvex
