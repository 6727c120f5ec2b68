// Throughput of Converter::translate_document alone (no process start, no
// I/O) on every benchmark input at about 100 KB and 1 MB.
//
//   quorvex_bench                          run every benchmark
//   quorvex_bench --benchmark_filter=ms_   the usual Google Benchmark flags
//   quorvex_bench --benchmark_repetitions=5  adds mean, median, spread and the
//                                          fastest run ("min", the steadiest on
//                                          a busy machine)
//   quorvex_bench --list-inputs            the input names
//   quorvex_bench --write-input=NAME:SIZE  write that input to standard output
//                                          (SIZE in bytes, or 100K / 1M)
#include "inputs.h"

#include "engine/converter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <cstring>
#include <map>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

namespace {

using quorvex::bench::InputKind;

constexpr size_t size_100k = 100 * 1024;
constexpr size_t size_1m = 1000 * 1024;  // stays below the program's input limit

// Diagnostics are counted as written but kept nowhere.
class NullBuffer : public std::streambuf {
protected:
    int overflow(int c) override { return c; }
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
};

const std::string& cached_input(const InputKind& kind, size_t size) {
    static std::map<std::pair<std::string, size_t>, std::string> cache;
    auto key = std::make_pair(std::string(kind.name), size);
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, kind.make(size)).first;
    return it->second;
}

void translate_input(benchmark::State& state, const InputKind* kind, size_t size) {
    const std::string& input = cached_input(*kind, size);
    if (input.empty()) {
        state.SkipWithError("input not available on this machine");
        return;
    }
    NullBuffer null_buffer;
    std::ostream null_stream(&null_buffer);
    size_t out_size = 0;
    for (auto _ : state) {
        quorvex::Converter c(null_stream);
        c.opt.manual_mode = kind->manual;
        try {
            const std::string out = c.translate_document(input);
            out_size = out.size();
            benchmark::DoNotOptimize(out.data());
        } catch (const quorvex::Fatal& f) {
            state.SkipWithError(("fatal end, status " + std::to_string(f.status)).c_str());
            return;
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(input.size()));
    state.counters["in_bytes"] = double(input.size());
    state.counters["out_bytes"] = double(out_size);
}

size_t parse_size(const std::string& s) {
    if (s == "100K") return size_100k;
    if (s == "1M") return size_1m;
    return size_t(std::stoul(s));
}

// --write-input=NAME:SIZE and --list-inputs; false when the argument is neither.
bool input_command(const char* arg, int& status) {
    if (std::strcmp(arg, "--list-inputs") == 0) {
        for (size_t i = 0; i < quorvex::bench::input_kind_count; ++i)
            std::printf("%s%s\n", quorvex::bench::input_kinds[i].name,
                        quorvex::bench::input_kinds[i].manual ? " -m" : "");
        status = 0;
        return true;
    }
    constexpr std::string_view prefix = "--write-input=";
    const std::string a = arg;
    if (a.compare(0, prefix.size(), prefix) != 0) return false;
    const size_t colon = a.find(':', prefix.size());
    const InputKind* kind = quorvex::bench::find_input_kind(a.substr(prefix.size(), colon - prefix.size()));
    if (kind == nullptr || colon == std::string::npos) {
        std::fprintf(stderr, "usage: --write-input=NAME:SIZE (see --list-inputs)\n");
        status = 1;
        return true;
    }
    const std::string text = kind->make(parse_size(a.substr(colon + 1)));
    std::fwrite(text.data(), 1, text.size(), stdout);
    status = text.empty() ? 1 : 0;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    // Freed memory stays in the process: every run then reuses the buffers
    // of the run before, for a large input as for a small one, instead of
    // having the kernel map and clear fresh pages for each run of a large
    // input (compare.sh times the program with those page faults included).
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    int status = 0;
    if (argc == 2 && input_command(argv[1], status)) return status;
    for (size_t i = 0; i < quorvex::bench::input_kind_count; ++i) {
        const InputKind* kind = &quorvex::bench::input_kinds[i];
        for (const auto& [label, size] : {std::pair{"100K", size_100k}, std::pair{"1M", size_1m}})
            benchmark::RegisterBenchmark((std::string(kind->name) + "/" + label).c_str(), translate_input, kind, size)
                ->Unit(benchmark::kMillisecond)
                ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
