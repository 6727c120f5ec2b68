// What an ms paper collects for later pages: the entries of its table of
// contents (.XS/.XA/.XE, printed by .PX and .TC) and the references its
// citations name (.[ ... .], printed at $LIST$ or at the end of the paper).
// One member of the converter holds it for the whole run.
#pragma once

#include <string>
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

// One reference a citation names, translated; its number is its place + 1.
struct CollectedReference {
    std::string source;  // the citation's lines as written: equal keys share a number
    std::string text;    // the reference as LaTeX
};

struct MsCollected {
    std::vector<ContentsEntry> contents;
    std::vector<CollectedReference> references;
    size_t references_printed = 0;  // the references before this one are in a list already
};

}  // namespace quorvex
