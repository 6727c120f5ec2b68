// The program around the translator: options, the document frame, inputs.
#pragma once

#include "engine/converter.h"

#include <ctime>
#include <fstream>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace quorvex {

extern const char* const VERSION_TEXT;

// One run of the program, with its streams given so that tests can drive it.
class Driver {
public:
    Driver(std::istream& in, std::ostream& out, std::ostream& err, std::time_t now);

    // Runs the whole program on the command line; returns the exit status.
    int run(int argc, const char* const* argv);

    void parse_options(int& count, std::vector<std::string>& words);
    [[noreturn]] void print_usage(int status);
    void write_preamble(const std::vector<std::string>& inputs);
    void convert_file(std::istream& stream, const std::string& name);
    void convert_gz_file(const std::string& name);
    void convert_document(std::string document, const std::string& name);
    std::string load_document(std::istream& stream);
    void refuse_if_too_large(size_t size);
    [[noreturn]] void fatal_error(int number);
    char* strsave(const char* text);
    int write_error();

    Options opt;

private:
    std::istream& std_in;
    std::ostream& std_out;
    std::ostream& std_err;
    std::ostream* output_stream;
    std::unique_ptr<std::ofstream> output_file;
    std::string output_name = "standard output";  // for the message of a failed write
    std::time_t now;
    std::unique_ptr<Converter> conv;
};

}  // namespace quorvex
