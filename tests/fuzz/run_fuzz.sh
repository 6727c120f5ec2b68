#!/usr/bin/env bash
# Builds the fuzz target (clang) and fuzzes the translator.
#   usage: run_fuzz.sh [-t SECONDS] [-w WORKERS] [-l MAX_LEN] [-n PAGES] [-- FUZZER-FLAGS]
#     -t  total time (default 600), -w  parallel processes (default 4),
#     -l  largest input (default 4096), -n  manual pages among the seeds (default 200);
#     flags after -- go to the fuzzer as they are (-only_ascii=1, ...)
# The corpus grows in build-fuzz/corpus (seeded from the case files, the
# examples and the manual pages); crashing, slow and oversized inputs land
# in build-fuzz/artifacts. Keep each finding in tests/fuzz/regress once fixed.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
secs=600 workers=4 maxlen=4096 pages=200
while getopts "t:w:l:n:" o; do
  case $o in
    t) secs=$OPTARG ;; w) workers=$OPTARG ;; l) maxlen=$OPTARG ;; n) pages=$OPTARG ;;
    *) sed -n '3,7p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
b=$top/build-fuzz
cmake -S "$top" -B "$b" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DQUORVEX_FUZZ=ON -DQUORVEX_TESTS=OFF >/dev/null
cmake --build "$b" -j"$(nproc 2>/dev/null || echo 2)" --target quorvex_fuzz >/dev/null
mkdir -p "$b/corpus" "$b/artifacts"
[ -n "$(ls -A "$b/corpus")" ] || bash "$top/tests/fuzz/make_seeds.sh" "$b/corpus" -n "$pages"
cd "$b"
ASAN_OPTIONS=detect_leaks=1 ./tests/fuzz/quorvex_fuzz corpus "$top/tests/fuzz/regress" \
  -dict="$top/tests/fuzz/quorvex.dict" -max_len="$maxlen" -timeout=10 -rss_limit_mb=2048 \
  -max_total_time="$secs" -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 -artifact_prefix=artifacts/ \
  -print_final_stats=1 "$@"
