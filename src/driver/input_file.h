// Reading an input file whole: plain, or gzip-compressed when its name ends
// in ".gz" (Debian compresses its manual pages).
#pragma once

#include "engine/converter.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex {

// True when `path` names a compressed file: it ends in ".gz".
bool is_gz_name(std::string_view path);

// Reads the file at `path` into `out`, decompressed when is_gz_name(path).
// At most `limit` bytes are kept, so that a small compressed file cannot
// fill the memory; a caller that must refuse larger files asks for one byte
// more than it accepts. On failure `out` is empty and `error` says why
// ("cannot open", "not in gzip format", "unexpected end of file", ...).
bool read_file_maybe_gz(const std::string& path, std::string& out, std::string& error,
                        size_t limit = DOCUMENT_MAX);

}  // namespace quorvex
