#!/usr/bin/env bash
# Converts the installed manual pages with `quorvex -m` (gzipped ones
# decompressed first) and reports files, crashes, sanitizer reports,
# time-outs and non-zero exits. Meant for a sanitizer build of quorvex.
#
#   usage: run_corpus.sh [-b BINARY] [-n N] [-t SECONDS] [-j JOBS] [-o DIR]
#     -b  the quorvex to run (default build-asan/quorvex)
#     -n  only a fixed sample of about N pages: every k-th of the sorted list
#     -t  time limit per page (default 20 seconds)
#     -j  pages converted at once (default: the number of processors)
#     -o  where the report and the diagnostics of failing pages go
#         (default build-asan/corpus)
# Ends with status 1 when any page crashed, drew a sanitizer report or ran
# out of time. A non-zero exit alone (an input too large, a full definition
# table) is the documented end of such a page: it is listed, not failed.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
bin=$top/build-asan/quorvex sample=0 limit=20 jobs=$(nproc 2>/dev/null || echo 2) out=""
while getopts "b:n:t:j:o:" o; do
  case $o in
    b) bin=$OPTARG ;; n) sample=$OPTARG ;; t) limit=$OPTARG ;; j) jobs=$OPTARG ;; o) out=$OPTARG ;;
    *) sed -n '5,10p' "$0" >&2; exit 2 ;;
  esac
done
[ -x "$bin" ] || { echo "run_corpus.sh: no quorvex at $bin" >&2; exit 2; }
bin=$(cd "$(dirname "$bin")" && pwd)/$(basename "$bin")
out=${out:-$(dirname "$bin")/corpus}
rm -rf "$out" && mkdir -p "$out/logs"

mapfile -t all < <(bash "$top/tests/corpus/list_pages.sh")
pages=("${all[@]}")
if [ "$sample" -gt 0 ] && [ "${#all[@]}" -gt "$sample" ]; then
  step=$(( ${#all[@]} / sample )) pages=()
  for ((i = 0; i < ${#all[@]}; i += step)); do pages+=("${all[i]}"); done
fi
# A machine without manual pages (a trimmed container) has nothing to check.
[ "${#all[@]}" -gt 0 ] || { echo "corpus: no manual pages on this machine"; exit 0; }

# One page: prints "<class> <milliseconds> <path>", where class is ok,
# exit<N>, crash, sanitizer or timeout; keeps the diagnostics of every page
# not ok.
one() {
  local f=$1 bin=$2 limit=$3 logs=$4 log rc class start
  log=$(mktemp)
  start=$(date +%s%N)
  set +e
  case $f in
    *.gz) gzip -dc -- "$f" | timeout -k 5 "$limit" "$bin" -m -o /dev/null - >/dev/null 2>"$log" ;;
    *) timeout -k 5 "$limit" "$bin" -m -o /dev/null - <"$f" >/dev/null 2>"$log" ;;
  esac
  rc=$?
  set -e
  if grep -qE 'AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|runtime error:' "$log"; then class=sanitizer
  elif [ "$rc" -eq 124 ] || [ "$rc" -eq 137 ]; then class=timeout
  elif [ "$rc" -gt 128 ]; then class=crash
  elif [ "$rc" -ne 0 ]; then class=exit$rc
  else class=ok
  fi
  [ "$class" = ok ] || cp "$log" "$logs/$(printf '%s' "$f" | tr '/' '_').log"
  rm -f "$log"
  printf '%s %d %s\n' "$class" $((($(date +%s%N) - start) / 1000000)) "$f"
}
export -f one

start=$(date +%s)
printf '%s\0' "${pages[@]}" |
  ASAN_OPTIONS=detect_leaks=0:exitcode=99 UBSAN_OPTIONS=print_stacktrace=1 \
  xargs -0 -n 1 -P "$jobs" bash -c 'one "$4" "$1" "$2" "$3"' _ "$bin" "$limit" "$out/logs" >"$out/results"
end=$(date +%s)

count() { grep -c "^$1 " "$out/results" || true; }
files=$(wc -l <"$out/results")
crashes=$(count crash) reports=$(count sanitizer) timeouts=$(count timeout)
nonzero=$(grep -c '^exit' "$out/results" || true)
{
  echo "corpus: $files files in $((end - start))s; crashes $crashes, sanitizer reports $reports," \
       "time-outs $timeouts, non-zero exits $nonzero"
  awk '$2 >= ms { ms = $2; page = $3 } END { print "slowest: " page ", " ms " ms" }' "$out/results"
  grep -v '^ok ' "$out/results" | LC_ALL=C sort || true
} | tee "$out/report"
[ "$files" -eq "${#pages[@]}" ] || { echo "run_corpus.sh: only $files of ${#pages[@]} pages ran" >&2; exit 1; }
[ $((crashes + reports + timeouts)) -eq 0 ] || { echo "diagnostics in $out/logs" >&2; exit 1; }
