#!/usr/bin/env bash
# Converts the example documents and a list of real manual pages, then
# compiles each with pdflatex and the shipped style files; fails on any
# LaTeX error.
# usage: compile.sh QUORVEX SOURCE_DIR WORK_DIR
set -euo pipefail
quorvex=$1 src=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
export TEXINPUTS="$src/tex:"

"$quorvex" -o "$work/paper.tex" "$src/examples/paper.ms" 2>"$work/paper.err"
"$quorvex" -m -o "$work/quorvex.1.tex" "$src/doc/quorvex.1" 2>"$work/quorvex.1.err"
"$quorvex" -o "$work/equations.tex" "$src/tests/e2e/equations.ms" 2>"$work/equations.err"
# The equations of the papers, each paper's cut out into a document.
for f in "$src"/tests/e2e/eqn/*.ms; do
  "$quorvex" -o "$work/eqn-$(basename "$f" .ms).tex" "$f" 2>"$work/eqn-$(basename "$f" .ms).err"
done

skipped=0
while read -r name section; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  page=""
  for f in /usr/share/man/man"$section"/"$name"."$section"{,.gz}; do [ -f "$f" ] && page=$f && break; done
  if [ -z "$page" ]; then skipped=$((skipped + 1)); continue; fi
  zcat -f "$page" > "$work/man-$name.$section"
  "$quorvex" -m -o "$work/man-$name.$section.tex" "$work/man-$name.$section" 2>"$work/man-$name.$section.err"
done < "$src/tests/e2e/manpages.txt"

compile() {
  local tex=$1 dir
  dir=$(dirname "$tex")
  if ! (cd "$dir" && pdflatex -interaction=nonstopmode -halt-on-error "$(basename "$tex")" >/dev/null 2>&1); then
    echo "FAILED: $tex"
    grep -m1 -A3 '^!' "${tex%.tex}.log" || true
    return 1
  fi
}
export -f compile
total=$(ls "$work"/*.tex | wc -l)
if ls "$work"/*.tex | xargs -P "$(nproc 2>/dev/null || echo 2)" -I{} bash -c 'compile "$@"' _ {}; then
  echo "$total documents compiled ($skipped listed pages not installed)"
else
  echo "some documents did not compile" >&2
  exit 1
fi
