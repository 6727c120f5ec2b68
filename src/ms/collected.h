// What an ms paper collects for later pages: the entries of its table of
// contents (.XS/.XA/.XE, printed by .PX and .TC) and the references its
// citations name (.[ ... .], printed at $LIST$ or at the end of the paper).
// One member of the converter holds it for the whole run.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

namespace quorvex {

// One entry of the table of contents, translated.
struct ContentsEntry {
    std::string text;    // the entry's lines, as LaTeX
    std::string page;    // the page as the paper gives it, as LaTeX; empty for none
    bool page_mark;      // no page given: the page where the entry was made (its mark)
    int mark;            // the number of that mark
    std::string indent;  // a LaTeX length
};

struct MsCollected {
    std::vector<ContentsEntry> contents;
    std::vector<std::string> references;  // as LaTeX; a reference's number is its place + 1
    std::unordered_map<std::string, size_t> number_of_keys;  // the lines of a citation by keys: its number
    size_t references_printed = 0;  // the references before this one are in a list already
};

}  // namespace quorvex
