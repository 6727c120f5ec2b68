#!/usr/bin/env bash
# Builds quorvex and runs every test: the normal build, the same suite under
# AddressSanitizer and UndefinedBehaviorSanitizer (build-asan, the buffers
# that ship; build-asan-exact, every text in a heap block of its exact length,
# so that a read past its end is seen too), and a fixed sample of the manual
# pages installed on this machine through the sanitizer build. Where clang++
# links its fuzzer runtime, the fuzz target is built too, run once over the
# inputs it has crashed on, and then fuzzes for a minute: any finding fails.
# JOBS bounds the parallel jobs (default: the number of processors);
# FUZZ_SECONDS the fuzz run (default 60, 0 skips it).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DQUORVEX_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
ctest --test-dir build --output-on-failure -j"$jobs" | tee build/ctest.log

cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_WERROR=ON -DQUORVEX_SANITIZE=ON >/dev/null
cmake --build build-asan -j"$jobs"
# The documents are compiled by the normal build already.
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j"$jobs" -E '^compile_'
bash tests/corpus/run_corpus.sh -b build-asan/quorvex -n 300 -j "$jobs"

cmake -S . -B build-asan-exact -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVEX_WERROR=ON -DQUORVEX_SANITIZE=ON \
  -DQUORVEX_EXACT_BUFFERS=ON >/dev/null
cmake --build build-asan-exact -j"$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan-exact --output-on-failure -j"$jobs" -E '^compile_'

# The fuzz target needs clang++ with its fuzzer runtime (tests/setup.sh
# installs both); without them the replay and the fuzz run are skipped.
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
  fuzz_secs=${FUZZ_SECONDS:-60}
  if [ "$fuzz_secs" -gt 0 ]; then
    workers=$(( jobs / 2 )); [ "$workers" -ge 1 ] || workers=1; [ "$workers" -le 4 ] || workers=4
    JOBS=$jobs bash tests/fuzz/run_fuzz.sh -s -t "$fuzz_secs" -w "$workers" -n 50 >build-fuzz/fuzz.log 2>&1 || {
      cat build-fuzz/fuzz.log
      echo "the fuzz run found a fault (logs and inputs in build-fuzz/strict)"
      exit 1
    }
    runs=$(awk '/^stat::number_of_executed_units:/ { n += $2 } END { print n + 0 }' build-fuzz/fuzz.log)
    echo "fuzz run: ${fuzz_secs} s, $workers processes, $runs inputs, no finding"
  fi
else
  echo "clang++ with its fuzzer runtime not found: the fuzz replay and the fuzz run are skipped"
fi

count=$(sed -n 's/.* tests failed out of \([0-9]*\).*/\1/p' build/ctest.log | tail -1)
skipped=$(grep -c '(Skipped)$' build/ctest.log || true)
echo "tests: $(( ${count:-0} - skipped )) passed, 0 failed, $skipped skipped"
