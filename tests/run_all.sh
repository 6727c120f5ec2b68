#!/usr/bin/env bash
# Builds quorvex and runs every test: the normal build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan), and a fixed
# sample of the manual pages installed on this machine through the sanitizer
# build. Where clang++ is installed, the fuzz target is built too and run
# once over the inputs it has found so far.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVEX_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" | tee build/ctest.log

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_WERROR=ON -DQUORVEX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
# The documents are compiled by the normal build already.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^compile_'
bash tests/corpus/run_corpus.sh -b build-asan/quorvex -n 300 -j "$jobs"

# The fuzz target needs clang++ with its fuzzer runtime; without them the
# replay is skipped.
fuzz_probe() {
  echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' |
    clang++ -fsanitize=fuzzer -x c++ - -o build/fuzz-probe >/dev/null 2>&1
}
if command -v clang++ >/dev/null && fuzz_probe; then
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DQUORVEX_FUZZ=ON -DQUORVEX_TESTS=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs" --target quorvex_fuzz >/dev/null
  build-fuzz/tests/fuzz/quorvex_fuzz -runs=0 -artifact_prefix=build-fuzz/ tests/fuzz/regress >build-fuzz/regress.log 2>&1 ||
    { cat build-fuzz/regress.log; exit 1; }
else
  echo "clang++ with its fuzzer runtime not found: the fuzz replay is skipped"
fi

count=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' build/ctest.log | tail -1)
echo "tests: ${count:-0} passed, 0 failed"
