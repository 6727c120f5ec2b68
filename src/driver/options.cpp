// The command line: option words, their messages, and the usage text.
#include "driver/driver.h"

#include <cerrno>

namespace quorvex {

const char* const VERSION_TEXT = "quorvex, revision 2.2 of 2026/12/22";

namespace {

constexpr const char* usage_lines[] = {
    "quorvex - troff to LaTeX converter, $Revision: 2.2 $",
    "SYNTAX:  quorvex [-m] [-mdoc] [-t] [-<n>] [-s <style>] [-o <outfile>] [<file>...]",
    "options: -m            for manual",
    "         -mdoc         for manual in mdoc (without it, -m reads a page",
    "                       whose first macro is .Dd as mdoc)",
    "         -t            twoside page style",
    "         -<n>          a number n gives the font size (default is 12pt",
    "                       for man, 11pt otherwise)",
    "         -s <style>    use documentstyle <style> (default is article)",
    "         -o <outfile>  send output to <outfile> (default is stdout)",
    "         -do           debug output",
    "         -dv           verbose informations",
};

}  // namespace

// Does not return: the Fatal passes through parse_options to run, which hands back its status, 0
// for -help and 1 for an unknown option.
void Driver::print_usage(int status) {
    std_out << "quorvex: translates troff, ms, man, mdoc, eqn and tbl into LaTeX\n";
    std_out << "Version " << VERSION_TEXT << "\n";
    for (const char* line : usage_lines) std_out << line << "\n";
    std_out.flush();
    throw Fatal{status};
}

// Reads the option words, removing them (and the words -o and -s take)
// from the list; the file names stay in their order.
void Driver::parse_options(int& count, std::vector<std::string>& words) {
    // Never returns, since print_usage throws; the checks below rely on this to keep the lines
    // after them from reading past the words.
    auto error = [&](const std::string& message, int status) {
        std_err << opt.prog_name << ": " << message << "\n";
        std_err.flush();
        print_usage(status);
    };
    // Lowers count with the list so that the two stay equal. The next word slides into the gap,
    // which is why i does not advance after a removal.
    auto remove = [&](int at, int n) {
        words.erase(words.begin() + at, words.begin() + at + n);
        count -= n;
    };
    int i = 1;
    while (i < count) {
        const std::string w = words[size_t(i)];
        // A lone "-" stays in the list, where run takes it as standard input.
        if (w.empty() || w[0] != '-' || w == "-") { ++i; continue; }
        if (w == "-help") print_usage(0);
        // Compared whole before the letters are read: one by one, -mdoc would set manual mode,
        // take "do" as debug output and stop at c as unknown.
        if (w == "-mdoc") {
            opt.manual_mode = opt.mdoc_mode = true;
            remove(i, 1);
            continue;
        }
        bool took_next = false;
        // Letters can share a word, so -mt sets both modes; one that takes the next word ends the
        // loop.
        for (size_t k = 1; k < w.size() && !took_next; ++k) {
            const char ch = w[k];
            // -12 gives 10 + 2 = 12, its second digit consumed by ++k; -1 alone falls through to
            // the unknown option.
            if (ch == 'm') opt.manual_mode = true;
            else if (ch == 't') opt.twoside_mode = true;
            else if (ch == '9') opt.font_size = 9;
            else if (ch == '1' && k + 1 < w.size() && is_digit(w[k + 1])) opt.font_size = 10 + unsigned(w[++k] - '0');
            else if (ch == '?') print_usage(0);
            else if (ch == 'd') {
                if (k + 1 >= w.size()) error("missing debug option", 1);
                const char d = w[++k];
                if (d == 'o') opt.debug_output = true;
                else if (d == 'v') opt.verbose = true;
                else error(std::string("unknown debug option ") + d, 1);
            } else if (ch == 'o') {
                if (i + 1 >= count) error("Missing output file name", 1);
                const std::string& name = words[size_t(i) + 1];
                // Cleared so that an older failure's number is not returned as this one's.
                errno = 0;
                auto file = std::make_unique<std::ofstream>(name, std::ios::binary | std::ios::trunc);
                if (!*file) error("can't open " + name, errno != 0 ? errno : 1);
                // output_file owns the stream and output_stream only points at it, so both change
                // together when a second -o replaces the first.
                output_file = std::move(file);
                output_stream = output_file.get();
                output_name = name;
                took_next = true;
            } else if (ch == 's') {
                if (i + 1 >= count) error("Missing style name", 1);
                opt.document_style = words[size_t(i) + 1];
                took_next = true;
            } else {
                error(std::string("Unknown option ") + ch, 1);
            }
        }
        remove(i, took_next ? 2 : 1);
    }
}

}  // namespace quorvex
