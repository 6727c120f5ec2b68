// The state of a document read as mdoc, one member of the converter.
#pragma once

#include <string>
#include <vector>

namespace quorvex {

// The kinds of .Bl list and the blocks the block macros open.
enum class MdocList : unsigned char { tag, hang, ohang, inset, diag, item, bullet, dash, hyphen, enumerated, column };
enum class MdocBlockKind : unsigned char { list, display, font, keep };

// One open block: a list, a display, a .Bf font or a .Bk keep.
struct MdocBlock {
    explicit MdocBlock(MdocBlockKind k) : kind(k) {}
    MdocBlockKind kind;
    MdocList list = MdocList::tag;
    bool nofill = false;      // display: \nofill was written
    int items = 0;            // list: the items so far
    int columns = 0;          // column list: the columns
    int cell = 0;             // column list: the cell being written in the open row
    bool tag_open = false;    // list: the tag of the item is being written (up to .Xc)
    std::string row_head;     // column list: what begins a row (a tabular of its own)
};

// The state of a document read as mdoc.
struct MdocState {
    bool on = false;                   // the document is read as mdoc
    std::string name;                  // the first .Nm name, as written
    std::string date, title, section;  // .Dd and .Dt
    std::string heading;               // the current .Sh heading, as written
    bool synopsis = false;             // in the SYNOPSIS section
    int nest = 0;                      // callable macros running inside one line
    bool line_start = true;            // nothing written yet from the macro line
    bool no_space = false;             // the next word joins the one before
    bool spacing = true;               // .Sm: words are separated by blanks
    bool joined_line = false;          // the last macro line ended without a blank
    int xo_depth = 0;                  // .Xo blocks open
    bool fo_open = false;              // .Fo: the arguments so far
    int fo_args = 0;
    bool in_reference = false;         // between .Rs and .Re
    std::vector<std::string> reference[2];  // .Rs: authors, and the other fields in order
    std::string es_open, es_close;     // .Es: the delimiters of .En
    std::vector<MdocBlock> blocks;     // open blocks, innermost last
};

}  // namespace quorvex
