// Files read into the document: where a name resolves, which names and
// files are refused, and the requests and eqn words that read them.
#include "requests/include.h"

#include "driver/input_file.h"
#include "engine/chars.h"
#include "engine/escape_out.h"
#include "requests/handlers.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>

namespace quorvex {

namespace {

// The folder of a path: "." for a bare name.
std::string folder_of(std::string_view path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return ".";
    return slash == 0 ? "/" : std::string(path.substr(0, slash));
}

// The last component of the folder as the file system names it ("." and
// symbolic links resolved where it can).
std::string folder_name(const std::string& folder) {
    char* real = realpath(folder.c_str(), nullptr);
    std::string path = real != nullptr ? real : folder;
    std::free(real);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path.substr(path.rfind('/') + 1);
}

// A section folder of a manual: man or sman, a digit or n or l, letters
// and digits (man1, man3p, sman8, mann).
bool is_section_folder(std::string_view name) {
    if (name.starts_with("sman")) name.remove_prefix(4);
    else if (name.starts_with("man")) name.remove_prefix(3);
    else return false;
    if (name.empty() || !(is_digit(name[0]) || name[0] == 'n' || name[0] == 'l')) return false;
    for (const char ch : name)
        if (!is_letter(ch) && !is_digit(ch)) return false;
    return true;
}

// Where the names of the file being translated resolve: its folder; with
// -m, the manual's root when that folder is a section folder, as man reads
// `.so man7/x.7`.
std::string base_folder(const Converter& c) {
    const std::string& folder = c.open_files.back().folder;
    if (!c.opt.manual_mode || !is_section_folder(folder_name(folder))) return folder;
    return folder == "." ? std::string("..") : folder + "/..";
}

std::string join(const std::string& folder, std::string_view name) {
    if (folder == ".") return std::string(name);
    return folder + (folder.back() == '/' ? "" : "/") + std::string(name);
}

// Why a name may not be read, or nullptr: only names inside the folder are.
const char* name_refusal(std::string_view name) {
    if (name.starts_with('/')) return "an absolute path";
    for (size_t at = 0; at <= name.size();) {
        const size_t end = std::min(name.find('/', at), name.size());
        if (name.substr(at, end - at) == "..") return "a path with ..";
        at = end + 1;
    }
    return nullptr;
}

// Reads the file at `path`, or at path.gz when no file has that name, into
// `text`; at most `room` bytes are taken. Returns why it failed, or "".
std::string read_named(const std::string& path, size_t room, std::string& text) {
    std::string at = path;
    struct stat st{};
    if (stat(at.c_str(), &st) != 0) {
        const int e = errno;
        if (e != ENOENT || stat((path + ".gz").c_str(), &st) != 0) return std::strerror(e);
        at = path + ".gz";
    }
    // A device or a pipe could be read for ever.
    if (!S_ISREG(st.st_mode)) return "not a regular file";
    std::string error;
    if (!read_file_maybe_gz(at, text, error, room + 1)) return error;
    if (text.size() > room) return "the document would pass its size limit";
    return {};
}

// The bytes the document may still take in: the driver refuses a document
// of DOCUMENT_MAX - 1 bytes or more.
size_t room_left(const Converter& c) {
    constexpr size_t most = DOCUMENT_MAX - 2;
    return c.input_bytes >= most ? 0 : most - c.input_bytes;
}

void refuse(Converter& c, Frame& f, std::string_view request, std::string_view name, std::string_view why) {
    const std::string shown = comment_text(name);
    c.diag("Warning: %.*s %s not read: %.*s\n", int(request.size()), request.data(), shown.c_str(),
           int(why.size()), why.data());
    if (!f.out.empty() && f.out.back() != '\n') c.emit(f.out, "\n");
    c.emit(f.out, "%");
    c.emit(f.out, request);
    c.emit(f.out, " ");
    c.emit(f.out, shown);
    c.emit(f.out, " (not read: ");
    c.emit(f.out, why);
    c.emit(f.out, ")\n");
}

// An included text as the token loop reads a document: no NUL bytes, and a
// last line that ends.
void prepare_text(Converter& c, std::string& text) {
    if (text.find('\0') != std::string::npos) {
        std::erase(text, '\0');
        c.diag("Warning: NUL characters in input ignored\n");
    }
    if (!text.empty() && text.back() != '\n') text += '\n';
}

}  // namespace

void begin_input_file(Converter& c, std::string_view path) {
    c.open_files.assign(1, OpenFile{path.empty() ? std::string(".") : folder_of(path), 1});
}

char* read_file_name(char* p, std::string& name) {
    while (is_blank(*p)) ++p;
    const bool quoted = *p == '"';
    if (quoted) ++p;
    char* const start = p;
    if (quoted) {
        while (*p != '\0' && *p != '"' && *p != '\n') ++p;
    } else {
        while (*p != '\0' && !is_space(*p)) ++p;
    }
    name.assign(start, size_t(p - start));
    return quoted && *p == '"' ? p + 1 : p;
}

bool include_file(Converter& c, Frame& f, std::string_view name, std::string_view request) {
    if (c.open_files.empty()) begin_input_file(c, "");
    std::string why, path, text;
    if (const char* r = name_refusal(name)) why = r;
    else if (c.open_files.size() > INCLUDE_DEPTH_MAX)
        why = "files nested deeper than " + std::to_string(INCLUDE_DEPTH_MAX);
    else why = read_named(path = join(base_folder(c), name), room_left(c), text);
    if (!why.empty()) {
        refuse(c, f, request, name, why);
        return false;
    }
    c.input_bytes += text.size();
    prepare_text(c, text);
    c.open_files.push_back(OpenFile{folder_of(path), c.depth + 1});
    struct Close {
        Converter& c;
        ~Close() { c.open_files.pop_back(); }
    } close{c};
    c.chars.raw_next = true;   // the file's text is read with the characters in effect
    c.translate_text(text, f.out, false, true);
    return true;
}

bool at_file_level(const Converter& c) {
    return c.depth == (c.open_files.empty() ? 1 : c.open_files.back().depth);
}

// .nx: the named file takes the place of the rest of the file being read;
// without a name the rest is skipped. A macro body or an argument has no
// rest of a file to replace: there it is refused.
char* nx_request(Converter& c, Frame& f, char* p, Args&) {
    std::string name;
    char* const after = skip_line(read_file_name(p, name));
    if (!at_file_level(c)) {
        refuse(c, f, ".nx", name, "only a file's own lines can end it");
        return after;
    }
    if (!name.empty() && !include_file(c, f, name, ".nx")) return after;
    return after + std::strlen(after);
}

// eqn include and copy: the file's text is read as equation text. Its
// name is delimited as a define's body is ("file", or {file}).
char* eqn_include_word(Converter& c, Frame& f, char* p) {
    const std::string word = f.token;
    while (is_blank(*p)) ++p;
    if (*p == '\0' || *p == '\n') {
        c.diag("Warning: %s without a file name\n", word.c_str());
        return p;
    }
    const char close = *p == '{' ? '}' : *p;
    char* const start = ++p;
    while (*p != '\0' && *p != close && *p != '\n') ++p;
    const std::string name(start, size_t(p - start));
    if (*p == close) ++p;
    // The comment of a refusal ends its line: the line end after the name
    // would make an empty line, which ends a display.
    if (!include_file(c, f, name, word) && *p == '\n') ++p;
    return p;
}

}  // namespace quorvex
