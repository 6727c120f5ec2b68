// The escaping routines of the output, one per context into which input
// text is written: a comment, a name shown in a comment line, and the name
// of a TeX control word. Input text reaches a comment or a name only
// through these, so that no character of a document can end the comment or
// become a TeX command.
#pragma once

#include <string>
#include <string_view>

namespace quorvex {

class Converter;

// Comment text: `raw` appended behind a "%". A line end or a carriage
// return (TeX Live ends an input line at either) starts a new comment line,
// "%" again, so the rest of the text stays commented. A carriage return
// that ends the text or a line is written as a blank: the line ends there
// anyway.
void emit_comment_text(Converter& c, std::string& out, std::string_view raw);

// A name shown inside one comment line, such as an input file's name in the
// banners: control characters are dropped, line ends and carriage returns
// with them; the others have no place in a name shown to the reader.
// Everything else, the TeX specials too, is inert up to the line end and
// stays as it is.
std::string comment_text(std::string_view text);

// Whether `name` can stand in a comment as a name: it holds no blank and no
// control character. A name that does is refused with a message.
bool plain_name(std::string_view name);

// Whether `name` can be written as a TeX control word of the document's
// own: letters only, and no name that TeX, LaTeX or the style files define
// (tex_defines). Any other name takes the replacement path.
bool control_word_name(std::string_view name);

}  // namespace quorvex
