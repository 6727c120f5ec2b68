#!/usr/bin/env bash
# Times the whole program, process start and I/O included:
#   1. on one document of about 1 MB of man pages, against `wc -w` on the
#      same file;
#   2. once per page on a batch of a few hundred small man pages, against
#      `cat` once per page;
#   3. its peak resident memory on every benchmark input of about 1 MB,
#      against the bound of 8 times the input plus 16 MB.
# The man pages are real ones from /usr/share/man where the machine has
# them, else generated ones. hyperfine is used when installed (median of
# its runs); otherwise the best of a few timed loops.
#
#   bench/compare.sh [build-dir]     (configured with -DQUORVEX_BENCH=ON)
set -euo pipefail
build=${1:-build}
q=$build/quorvex
b=$build/bench/quorvex_bench
for f in "$q" "$b"; do
    [ -x "$f" ] || { echo "no $f: configure with -DQUORVEX_BENCH=ON and build" >&2; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Median seconds of one command over several runs (a shell command line).
seconds() {
    if command -v hyperfine >/dev/null; then
        hyperfine --style none --warmup 3 --min-runs "$2" --export-csv "$work/h.csv" "$1" >/dev/null 2>&1
        awk -F, 'NR == 2 { print $4 }' "$work/h.csv"
    else
        local best=""
        for _ in $(seq "$2"); do
            local s e
            s=$(date +%s%N); bash -c "$1" >/dev/null 2>&1; e=$(date +%s%N)
            best=$(awk -v t=$(( e - s )) -v b="$best" 'BEGIN { t /= 1e9; print (b == "" || t < b) ? t : b }')
        done
        echo "$best"
    fi
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.2f ms", s * 1000 }'; }

# 1. One document of man pages.
doc=$work/man.1M
"$b" --write-input=real_man_pages:1M >"$doc" 2>/dev/null || "$b" --write-input=man_pages:1M >"$doc"
size=$(wc -c <"$doc")
t_q=$(seconds "$q -m $doc >/dev/null 2>&1" 30)
t_wc=$(seconds "wc -w $doc >/dev/null" 30)
echo "1 MB of man pages ($size bytes):"
echo "  quorvex -m   $(ms "$t_q")"
echo "  wc -w        $(ms "$t_wc")"
echo "  ratio        $(ratio "$t_q" "$t_wc")   (target: at most 3)"

# 2. One process per page.
pages=$work/pages
mkdir "$pages"
if [ -d /usr/share/man/man1 ]; then
    for f in /usr/share/man/man1/*.gz; do
        out=$pages/$(basename "$f" .gz)
        gzip -dc "$f" >"$out" 2>/dev/null || { rm -f "$out"; continue; }
        n=$(wc -c <"$out")
        if [ "$n" -lt 1000 ] || [ "$n" -gt 16000 ] || head -c 4 "$out" | grep -q '^\.so '; then rm -f "$out"; fi
        [ "$(ls "$pages" | wc -l)" -ge 300 ] && break
    done
fi
if [ "$(ls "$pages" | wc -l)" -lt 100 ]; then
    for i in $(seq 300); do "$b" --write-input=man_pages:$(( 2000 + 20 * i )) >"$pages/page$i.1"; done
fi
ls "$pages"/* >"$work/list"
count=$(wc -l <"$work/list")
t_qp=$(seconds "xargs -n 1 $q -m <$work/list >/dev/null 2>&1" 10)
t_cat=$(seconds "xargs -n 1 cat <$work/list >/dev/null 2>&1" 10)
echo "$count small man pages, one process per page:"
echo "  quorvex -m   $(ms "$(awk -v t="$t_qp" -v n="$count" 'BEGIN { print t / n }')") per page"
echo "  cat          $(ms "$(awk -v t="$t_cat" -v n="$count" 'BEGIN { print t / n }')") per page"
echo "  ratio        $(ratio "$t_qp" "$t_cat")   (target: at most 1.2)"

# 3. Peak memory on every 1 MB input.
if [ ! -x /usr/bin/time ]; then
    echo "peak memory: /usr/bin/time is missing (apt-get install time)"
    exit 0
fi
echo "peak resident memory, 1 MB inputs (bound: 8 x input + 16 MB):"
printf "  %-20s %10s %10s %10s\n" input "in KB" "RSS KB" "bound KB"
measure() {  # name file flags
    local in_kb rss bound
    /usr/bin/time -f %M -o "$work/rss" "$q" $3 "$2" >/dev/null 2>&1 || true
    in_kb=$(( $(wc -c <"$2") / 1024 ))
    rss=$(tail -1 "$work/rss")
    bound=$(( 8 * in_kb + 16384 ))
    printf "  %-20s %10d %10d %10d %s\n" "$1" "$in_kb" "$rss" "$bound" "$([ "$rss" -le "$bound" ] && echo ok || echo OVER)"
}
while read -r name flag; do
    "$b" --write-input="$name:1M" >"$work/in" 2>/dev/null || continue
    measure "$name" "$work/in" "${flag:-}"
done < <("$b" --list-inputs)
