#!/bin/bash
# fixture_test.sh QUORVEX: converts and compiles each fixture of
# tests/tex/fixtures (special characters, fonts and sizes, escapes with
# arguments, numeric table columns) and compares the PDF's text with
# groff -Tutf8's rendering of the same fixture (fixture_compare.py).
#
# Exit status 0 when all pass, 1 on a failure, 77 without pdflatex, groff,
# pdftotext or python3.
set -u
here=$(cd "$(dirname "$0")" && pwd)
texdir=$(cd "$here/../../tex" && pwd)
quorvex=$1
for tool in pdflatex groff pdftotext python3; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "fixture_test: $tool not found, skipped"
    exit 77
  fi
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TEXINPUTS="$texdir:"
status=0
for fixture in "$here"/fixtures/*.tr; do
  name=$(basename "$fixture" .tr)
  "$quorvex" -o "$work/$name.tex" "$fixture" 2>"$work/$name.err"
  if ! (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$name.tex" \
          >"$name.out" 2>&1) || [ ! -s "$work/$name.pdf" ]; then
    echo "FAIL: $name does not compile"
    grep -A6 '^!' "$work/$name.log" | head -20
    status=1
    continue
  fi
  # A table's rows are read across, as groff prints them.
  layout=(); grep -q '^\.TS' "$fixture" && layout=(-layout)
  pdftotext "${layout[@]}" "$work/$name.pdf" "$work/$name.txt"
  groff -t -Tutf8 -P-cbou -e "$fixture" >"$work/$name.groff" 2>/dev/null
  if python3 "$here/fixture_compare.py" "$work/$name.txt" "$work/$name.groff" "$fixture"; then
    echo "ok: $name"
  else
    echo "FAIL: $name reads otherwise than groff's"
    status=1
  fi
done
exit $status
