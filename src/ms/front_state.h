// What the cover sheet, the date and the running furniture of ms remember
// between requests: a member of MsState.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvex {

// The date ms prints when no .ND or .DA gives one: today's, as groff's
// DY string is defined.
inline constexpr std::string_view ms_default_date = "\\n[dy] \\*[MO] \\n[year]";

struct MsFront {
    bool released = false;     // .RP: the title block on a cover sheet of its own
    bool repeat_title = true;  // and again on the first page (not with .RP no)
    bool cover_open = false;   // the cover sheet is begun and not yet ended
    bool in_abstract = false;  // an .AB on the cover: only .AE ends the sheet
    bool unix_marked = false;  // .UX has printed its registered sign
    // The registers a document has copied the page number into (.nr R \n%),
    // by the number TeX keeps each copy under.
    std::vector<std::string> page_copies;
};

}  // namespace quorvex
