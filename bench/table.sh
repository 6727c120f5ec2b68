#!/usr/bin/env bash
# Runs the translator benchmark and prints, for every input, the throughput
# at 100 KB and at 1 MB (MB = 10^6 bytes) and the cost ratio of the two runs
# (time at 1 MB over time at 100 KB; linear cost gives about 10).
#
#   bench/table.sh [build-dir] [extra benchmark flags...]
#
# On a busy machine take the fastest of several runs: PASSES=3 runs the whole
# benchmark three times, and with --benchmark_repetitions=N each pass repeats
# every benchmark N times; the fastest run of each stands for it:
#   PASSES=3 bench/table.sh build --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
set -euo pipefail
build=${1:-build}
shift || true
bin=$build/bench/quorvex_bench
[ -x "$bin" ] || { echo "no $bin: configure with -DQUORVEX_BENCH=ON and build" >&2; exit 1; }
for _ in $(seq "${PASSES:-1}"); do "$bin" --benchmark_format=csv "$@" 2>/dev/null; done | awk -F, '
  /^"/ {
    gsub(/"/, "", $1); split($1, part, "/"); name = part[1]; size = part[2]
    # The aggregates of repetitions: only the fastest run counts.
    if (size ~ /_(mean|median|stddev|cv)$/) next
    sub(/_min$/, "", size)
    if (!(name in seen)) { seen[name] = 1; order[++n] = name }
    if ($9 == "true") { skipped[name, size] = 1; next }
    # CPU time in ms and the input size in bytes.
    if (!((name, size) in t) || $4 < t[name, size]) { t[name, size] = $4; bytes[name, size] = $11 }
  }
  function rate(k, s) {
    if ((k, s) in t) return sprintf("%.1f", bytes[k, s] / (t[k, s] * 1000))
    return ((k, s) in skipped) ? "skipped" : "-"
  }
  END {
    printf "%-20s %12s %12s %8s\n", "input", "MB/s 100K", "MB/s 1M", "1M/100K"
    for (i = 1; i <= n; i++) {
      k = order[i]
      r = (t[k, "100K"] > 0 && t[k, "1M"] > 0) ? sprintf("%.1f", t[k, "1M"] / t[k, "100K"]) : "-"
      printf "%-20s %12s %12s %8s\n", k, rate(k, "100K"), rate(k, "1M"), r
    }
  }'
