#!/usr/bin/env bash
# Builds quorvex, converts the example documents to LaTeX in build/examples,
# and compiles them to PDF where pdflatex is installed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cmake -S "$top" -B "$top/build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$top/build" -j"$(nproc 2>/dev/null || echo 2)" >/dev/null
out="$top/build/examples"
mkdir -p "$out"
"$top/build/quorvex" -o "$out/paper.tex" "$top/examples/paper.ms"
"$top/build/quorvex" -m -o "$out/quorvex.1.tex" "$top/doc/quorvex.1"
echo "LaTeX written to $out/paper.tex and $out/quorvex.1.tex"
if command -v pdflatex >/dev/null; then
  for doc in paper quorvex.1; do
    (cd "$out" && TEXINPUTS="$top/tex:" pdflatex -interaction=nonstopmode -halt-on-error "$doc.tex" >/dev/null) ||
      { echo "pdflatex failed on $doc.tex: see $out/$doc.log" >&2; exit 1; }
  done
  echo "PDF written to $out/paper.pdf and $out/quorvex.1.pdf"
fi
