#!/usr/bin/env bash
# Builds the fuzz target (clang) and fuzzes the translator.
#   usage: run_fuzz.sh [-s] [-t SECONDS] [-w WORKERS] [-l MAX_LEN] [-n PAGES] [-- FUZZER-FLAGS]
#     -s  stop at the first finding (crash, leak, time-out, memory) and fail,
#         findings in build-fuzz/strict; without -s the run goes on past
#         findings and collects them
#     -t  total time (default 600), -w  parallel processes (default 4),
#     -l  largest input (default 4096), -n  manual pages among the seeds (default 200);
#     flags after -- go to the fuzzer as they are (-only_ascii=1, ...)
# The corpus grows in build-fuzz/corpus (seeded from the case files, the
# examples, the manual pages and documents at the table limits; with -s in
# build-fuzz/strict-corpus); crashing, slow and oversized inputs land
# in build-fuzz/artifacts. Keep each finding in tests/fuzz/regress once fixed.
# JOBS bounds the parallel compile jobs (default: the number of processors).
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
secs=600 workers=4 maxlen=4096 pages=200 ignore=1
while getopts "st:w:l:n:" o; do
  case $o in
    s) ignore=0 ;;
    t) secs=$OPTARG ;; w) workers=$OPTARG ;; l) maxlen=$OPTARG ;; n) pages=$OPTARG ;;
    *) sed -n '3,10p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
b=$top/build-fuzz
cmake -S "$top" -B "$b" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEX_FUZZ=ON -DQUORVEX_TESTS=OFF >/dev/null
cmake --build "$b" -j"${JOBS:-$(nproc 2>/dev/null || echo 2)}" --target quorvex_fuzz >/dev/null
# Both runs are seeded with documents at the table limits too; a stopping run
# keeps a corpus of its own.
corpus=corpus seeds=(-n "$pages" -L)
[ "$ignore" -eq 1 ] || corpus=strict-corpus
mkdir -p "$b/$corpus" "$b/artifacts"
[ -n "$(ls -A "$b/$corpus")" ] || bash "$top/tests/fuzz/make_seeds.sh" "$b/$corpus" "${seeds[@]}"
cd "$b"
flags=(-dict="$top/tests/fuzz/quorvex.dict" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048
  -max_total_time="$secs" -print_final_stats=1)
export ASAN_OPTIONS=detect_leaks=1
if [ "$ignore" -eq 1 ]; then
  exec ./tests/fuzz/quorvex_fuzz "$corpus" "$top/tests/fuzz/regress" "${flags[@]}" -fork="$workers" \
    -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix=artifacts/ "$@"
fi
# Stopping at the first finding: a fork-mode run does not fail on a seed
# that crashes, so each worker is a process of its own, which ends with a
# non-zero status at its first finding; they share the corpus.
rm -rf strict && mkdir -p strict
pids=()
for ((w = 0; w < workers; ++w)); do
  ./tests/fuzz/quorvex_fuzz "$corpus" "$top/tests/fuzz/regress" "${flags[@]}" \
    -artifact_prefix="strict/" "$@" >"strict/worker$w.log" 2>&1 &
  pids+=($!)
done
failed=0
for ((w = 0; w < workers; ++w)); do
  wait "${pids[w]}" || {
    failed=1
    echo "--- worker $w"
    grep -E -A8 '^==[0-9]+==ERROR|^ALARM|out-of-memory' "strict/worker$w.log" | head -12
    grep -E '^SUMMARY|Test unit written' "strict/worker$w.log"
  }
done
for ((w = 0; w < workers; ++w)); do grep -h -E '^stat::number_of_executed_units' "strict/worker$w.log" || true; done
found=$(ls strict | grep -v '^worker' || true)
[ -z "$found" ] || { failed=1; echo "findings in $b/strict: $found"; }
exit $failed
