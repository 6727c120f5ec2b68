// One run: preamble, each input in turn between its banners, the trailer.
#include "driver/driver.h"

#include "driver/input_file.h"
#include "engine/escape_out.h"
#include "eqn/eqn.h"
#include "requests/include.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <sys/stat.h>

namespace quorvex {

namespace {

const std::string banner_rule(50, '-');

}  // namespace

// Output goes to the caller's stream until -o makes parse_options point output_stream at a file.
Driver::Driver(std::istream& in, std::ostream& out, std::ostream& err, std::time_t t)
    : std_in(in), std_out(out), std_err(err), output_stream(&out), now(t) {}

void Driver::write_preamble(const std::vector<std::string>& inputs) {
    char date[64];
    std::tm local{};
    localtime_r(&now, &local);
    std::strftime(date, sizeof date, "%a %b %e %H:%M:%S %Y", &local);
    std::ostream& o = *output_stream;
    o << "% -*-LaTeX-*-\n"
      << "% Converted automatically from troff to LaTeX\n"
      << "% by " << VERSION_TEXT << "\n"
      << "% on " << date << "\n"
      << "% quorvex was written by its developers as a filter from troff\n"
      << "% (plain requests, ms and man macros, eqn and tbl) to LaTeX;\n"
      << "% what it could not translate it reported on standard error\n"
      << "% and, where it could, left in the text as comments.\n"
      << "%\n"
      << "% troff input file" << (inputs.size() >= 2 ? "s" : "") << ":";
    if (inputs.empty()) o << " <stdin>";
    for (const std::string& w : inputs) o << " " << (w == "-" ? "<stdin>" : comment_text(w));
    o << "\n\n\\documentclass[";
    // A font_size of 0 means none was given: 11pt without -m, and no size at all with it, so -m -t
    // writes [,twoside].
    if (opt.font_size != 0) o << opt.font_size << "pt";
    else if (!opt.manual_mode) o << "11pt";
    if (opt.twoside_mode) o << ",twoside";
    o << "]{" << opt.document_style << "}\n\n"
      << "\\usepackage{" << (opt.manual_mode ? "kelppage" : "kelpdoc") << "}\n\n"
      << "\\begin{document}\n";
}

void Driver::refuse_if_too_large(size_t size) {
    // One below the default limit of read_file_maybe_gz, so a compressed file cut off at 1,048,576
    // bytes is refused, not translated in part; 1,048,574 bytes still pass.
    constexpr size_t too_large = DOCUMENT_MAX - 1;  // 1,048,575 characters or more
    if (size < too_large) return;
    std_err << "Sorry: document is too large\n";
    std_err.flush();
    // Ends the whole run, not just this input.
    throw Fatal{255};
}

std::string Driver::load_document(std::istream& stream) {
    std::string document;
    size_t used = 0;
    while (stream) {
        // Straight into the document, in chunks that grow with it.
        const size_t chunk = std::max(size_t(16384), used);
        // With full reads used goes 0, 16384, 32768, 65536: doubling keeps the number of
        // reallocations small.
        document.resize(used + chunk);
        stream.read(document.data() + used, std::streamsize(chunk));
        // A short read at the end puts the stream in a failed state, which ends the loop; gcount
        // still tells how many bytes came.
        used += size_t(stream.gcount());
        // Checked after each read, so an endless input is stopped by 1,048,576 bytes.
        refuse_if_too_large(used);
    }
    document.resize(used);
    return document;
}

void Driver::convert_file(std::istream& stream, const std::string& name) {
    std::string document = load_document(stream);
    // The loop in load_document ends alike at the end of the input and on an error; bad() tells
    // them apart.
    if (stream.bad()) {
        // The read failed (a directory on standard input, an I/O error): the
        // input is reported and skipped, like one that cannot be opened.
        std_err << opt.prog_name << ": Cannot read input file `" << name << "'\n";
        return;
    }
    convert_document(std::move(document), name);
}

// A compressed input, decompressed whole before any of it is translated: a
// damaged file is reported and skipped like one that cannot be read.
void Driver::convert_gz_file(const std::string& name) {
    std::string document, error;
    if (!read_file_maybe_gz(name, document, error)) {
        std_err << opt.prog_name << ": Cannot read input file `" << name << "': " << error << "\n";
        return;
    }
    refuse_if_too_large(document.size());
    convert_document(std::move(document), name);
}

// Needs conv, which run creates before the first input. The start banner goes out before the
// translation, so a Fatal thrown inside leaves it without its end banner.
void Driver::convert_document(std::string document, const std::string& name) {
    const std::string shown = comment_text(name);
    std::ostream& o = *output_stream;
    o << "%" << banner_rule << "\n% start of input file: " << shown << "\n%\n";
    // Names that .so and its kind read resolve against the input's folder.
    begin_input_file(*conv, name == "<stdin>" ? std::string_view() : std::string_view(name));
    const std::string output = conv->translate_document(std::move(document));
    o.write(output.data(), std::streamsize(output.size()));
    o << "%\n% end of input file: " << shown << "\n%" << banner_rule << "\n";
}

void Driver::fatal_error(int number) {
    char text[32];
    // Number 12 prints as "Error #012 ", and the same number becomes the exit status.
    std::snprintf(text, sizeof text, "Error #%03d ", number);
    std_err << opt.prog_name << ": " << text;
    std_err.flush();
    throw Fatal{number};
}

// The copy, terminator included, belongs to the caller, who frees it with delete[]; text must not
// be null.
char* Driver::strsave(const char* text) {
    const size_t n = std::strlen(text) + 1;
    // nothrow gives a null pointer to test, and fatal_error throws, so memcpy is not reached
    // without memory.
    char* copy = new (std::nothrow) char[n];
    if (copy == nullptr) {
        std_err << "strsave: Can't allocate " << n << " bytes\n";
        fatal_error(ENOMEM);
    }
    std::memcpy(copy, text, n);
    return copy;
}

// A write that failed (a full disk, a closed pipe): the document is not
// whole, and the message and status say so.
int Driver::write_error() {
    // errno can be 0 after a failed stream write; EIO then keeps the status from reading as
    // success.
    const int number = errno != 0 ? errno : EIO;
    std_err << opt.prog_name << ": can't write " << output_name << "\n";
    return number;
}

int Driver::run(int argc, const char* const* argv) {
    try {
        std::vector<std::string> words(argv, argv + argc);
        // With argc 0 the list would be empty, yet words[0] and begin() + 1 below need an entry.
        if (words.empty()) words.emplace_back("quorvex");
        // Set before parse_options, whose error messages begin with it.
        opt.prog_name = words[0];
        int count = int(words.size());
        parse_options(count, words);
        if (opt.verbose) {
            std_out << "Arguments:";
            for (int i = 1; i < count; ++i) std_out << " " << words[size_t(i)];
            std_out << "\n";
        }
        const std::vector<std::string> inputs(words.begin() + 1, words.end());
        conv = std::make_unique<Converter>(std_err, &std_out);
        // The converter gets its own copy, so the options must be complete by now.
        conv->opt = opt;
        write_preamble(inputs);
        if (inputs.empty()) convert_file(std_in, "<stdin>");
        for (const std::string& w : inputs) {
            // A second "-" finds the stream already at its end and converts an empty document.
            if (w == "-") { convert_file(std_in, "<stdin>"); continue; }
            struct stat st{};
            std::ifstream file;
            // A directory is ruled out first, since opening one can succeed and fail only at the
            // read.
            if (stat(w.c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) file.open(w, std::ios::binary);
            if (!file.is_open()) {
                std_err << opt.prog_name << ": Cannot open input file `" << w << "'\n";
                // A skipped input does not change the status: run can still return 0.
                continue;
            }
            // The open above serves as a test here, so a missing .gz file gets the same message as
            // a plain one.
            if (is_gz_name(w)) { file.close(); convert_gz_file(w); continue; }
            convert_file(file, w);
        }
        *output_stream << close_open_equation(*conv) << "\\end{document}\n";
        // Forces buffered text out, so that a full disk shows in the stream state before 0 is
        // returned.
        output_stream->flush();
        if (!*output_stream) return write_error();
        return 0;
    } catch (const Fatal& f) {
        output_stream->flush();
        std_err.flush();
        return f.status;
    } catch (const std::bad_alloc&) {
        output_stream->flush();
        std_err << "strsave: Can't allocate memory\n";
        // Handlers beside this one do not catch what it throws, so fatal_error needs a try of its
        // own to become a status.
        try { fatal_error(ENOMEM); } catch (const Fatal& f) { return f.status; }
    }
    return 0;
}

}  // namespace quorvex
