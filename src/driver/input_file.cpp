// Reading an input file whole, through zlib where it is compressed.
#include "driver/input_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <zlib.h>

namespace quorvex {

namespace {

constexpr std::string_view gz_suffix = ".gz";
constexpr size_t read_chunk = 65536;

bool read_plain(const std::string& path, std::string& out, std::string& error, size_t limit) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        error = std::strerror(errno != 0 ? errno : ENOENT);
        return false;
    }
    while (file && out.size() < limit) {
        const size_t used = out.size(), want = std::min(read_chunk, limit - used);
        out.resize(used + want);
        file.read(out.data() + used, std::streamsize(want));
        out.resize(used + size_t(file.gcount()));
    }
    if (file.bad()) {
        error = "read error";
        out.clear();
        return false;
    }
    return true;
}

// zlib's message for the state of `gz` (without the file name it puts in
// front), the system's for an I/O error; empty when all is well.
std::string gz_message(gzFile gz, const std::string& path) {
    int code = Z_OK;
    const char* text = gzerror(gz, &code);
    if (code == Z_OK) return {};
    if (code == Z_ERRNO) return std::strerror(errno != 0 ? errno : EIO);
    std::string_view message = text != nullptr ? text : "";
    if (message.starts_with(path + ": ")) message.remove_prefix(path.size() + 2);
    return message.empty() ? std::string("read error") : std::string(message);
}

bool read_gz(const std::string& path, std::string& out, std::string& error, size_t limit) {
    errno = 0;
    gzFile gz = gzopen(path.c_str(), "rb");
    if (gz == nullptr) {
        error = errno != 0 ? std::strerror(errno) : "cannot open";
        return false;
    }
    // A file that does not start as gzip data is not an input of this kind.
    if (gzdirect(gz) != 0) {
        gzclose(gz);
        error = "not in gzip format";
        return false;
    }
    // A damaged or cut-off stream ends the reading with zlib's error set.
    while (out.size() < limit) {
        const size_t used = out.size(), want = std::min(read_chunk, limit - used);
        out.resize(used + want);
        const int got = gzread(gz, out.data() + used, unsigned(want));
        out.resize(used + size_t(std::max(got, 0)));
        if (got <= 0) break;
    }
    error = gz_message(gz, path);
    gzclose(gz);
    if (!error.empty()) out.clear();
    return error.empty();
}

}  // namespace

bool is_gz_name(std::string_view path) {
    return path.size() > gz_suffix.size() && path.ends_with(gz_suffix);
}

bool read_file_maybe_gz(const std::string& path, std::string& out, std::string& error, size_t limit) {
    out.clear();
    error.clear();
    return is_gz_name(path) ? read_gz(path, out, error, limit) : read_plain(path, out, error, limit);
}

}  // namespace quorvex
