// The requests that change the characters troff reads and writes (.ec .eo
// .ecs .ecr .cc .c2 .tr, char_requests.cpp) and what the token loop asks of
// them. The rewriting itself is roff::LevelInput (src/roff/input_chars.h).
#pragma once

#include "engine/converter.h"

#include <memory>

namespace quorvex {

// After a change of the characters (c.chars.generation differs from
// `seen`): rewrites the rest of this level's input, from p on, under the
// characters now in effect; `seen` becomes the generation now. Returns
// where the reading goes on.
char* follow_input_chars(Converter& c, Frame& f, std::unique_ptr<roff::LevelInput>& level, char* input, char* p,
                         unsigned& seen);

// At the start of a file's text (c.chars.raw_next): the text is rewritten
// when the characters in effect are not the canonical ones.
char* begin_file_input(Converter& c, Frame& f, std::unique_ptr<roff::LevelInput>& level, char* input,
                       unsigned& seen);

// A character that .tr translates, at p where the token loop reads text:
// writes its translation and returns the position after it (the text has
// begun); nullptr for anything else.
char* translate_mapped(Converter& c, Frame& f, char* p);

}  // namespace quorvex
