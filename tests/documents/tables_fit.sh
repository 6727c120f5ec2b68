#!/bin/bash
# tables_fit.sh QUORVEX: converts and compiles the table documents whose
# cells hold long words (tbl-cells.man) and fails where TeX reports a line
# of a cell overfull: a word wider than its column runs into the next
# column there, which a comparison of words cannot see (the PDF's text
# keeps both).  Exit status 0 when it passes, 1 on a failure, 77 without
# pdflatex.
set -u
quorvex=$1
here=$(cd "$(dirname "$0")" && pwd)
texdir=$(cd "$here/../../tex" && pwd)
command -v pdflatex >/dev/null 2>&1 || { echo "tables_fit: pdflatex not found, skipped"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TEXINPUTS="$texdir:"
status=0
for doc in tbl-cells.man; do
  "$quorvex" -m -o "$work/$doc.tex" "$here/$doc" 2>/dev/null
  if ! (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error "$doc.tex" >/dev/null 2>&1); then
    echo "FAIL: $doc does not compile"; status=1; continue
  fi
  # Overfull lines of more than a point (TeX's own slack is less).
  if grep -E '^Overfull \\hbox \(([1-9][0-9]*\.|[0-9]*[1-9]\.)' "$work/$doc.log"; then
    echo "FAIL: $doc has a cell's word wider than its column"; status=1
  else
    echo "ok: $doc"
  fi
done
exit $status
