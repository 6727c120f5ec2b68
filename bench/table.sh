#!/usr/bin/env bash
# Runs the translator benchmark and prints, for every input, the throughput
# at 100 KB and at 1 MB and the cost ratio of the two runs (time at 1 MB over
# time at 100 KB; linear cost gives about 10). On a busy machine, repeat
# (the fastest of the runs is then taken):
#   bench/table.sh build --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#   bench/table.sh [build-dir] [extra benchmark flags...]
set -euo pipefail
build=${1:-build}
shift || true
bin=$build/bench/quorvex_bench
[ -x "$bin" ] || { echo "no $bin: configure with -DQUORVEX_BENCH=ON and build" >&2; exit 1; }
"$bin" --benchmark_format=csv "$@" 2>/dev/null | awk -F, '
  /^"/ {
    gsub(/"/, "", $1); split($1, part, "/"); name = part[1]; size = part[2]
    # With --benchmark_repetitions the fastest run stands for the size.
    if (size ~ /_(mean|median|stddev|cv)$/) next
    sub(/_min$/, "", size)
    if (!(name in seen)) { seen[name] = 1; order[++n] = name }
    if ($9 == "true") { mbs[name, size] = "skipped"; next }
    # MB/s from the input size and the CPU time (ms), which stay consistent
    # for the fastest run too.
    mbs[name, size] = sprintf("%.1f", $11 / ($4 * 1000)); t[name, size] = $4
  }
  END {
    printf "%-20s %12s %12s %8s\n", "input", "MB/s 100K", "MB/s 1M", "1M/100K"
    for (i = 1; i <= n; i++) {
      k = order[i]; r = (t[k, "100K"] > 0 && t[k, "1M"] > 0) ? sprintf("%.1f", t[k, "1M"] / t[k, "100K"]) : "-"
      printf "%-20s %12s %12s %8s\n", k, mbs[k, "100K"], mbs[k, "1M"], r
    }
  }'
