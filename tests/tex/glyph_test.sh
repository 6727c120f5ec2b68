#!/bin/bash
# glyph_test.sh GLYPH_DOCUMENT: compile every row of the special-character
# tables (every text form in running text, every math form in math) with
# the style files of tex/, and fail on any LaTeX error, missing character
# or placeholder warning.  Where groff, pdftotext and python3 are there,
# the PDF text is compared with groff -Tutf8's rendering of the same
# names, and fewer names reading as groff's than before is a failure.
#
# Exit status 0 when everything passes, 1 on a failure, 77 when pdflatex
# is not installed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
texdir=$(cd "$here/../../tex" && pwd)
document=$1
# Names whose text reads as groff's: the others are Greek capitals that
# look like Latin ones, bracket pieces set whole, rules (box drawing),
# and symbols whose PDF text is another code point (the integral's "R").
min_names=277

if ! command -v pdflatex >/dev/null 2>&1; then
  echo "glyph_test: pdflatex not found, skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TEXINPUTS="$texdir:"

"$document" tex >"$work/glyphs.tex" || { echo "FAIL: glyph_document tex"; exit 1; }
if ! (cd "$work" && pdflatex -interaction=nonstopmode -halt-on-error glyphs.tex \
        >glyphs.out 2>&1) || [ ! -s "$work/glyphs.pdf" ]; then
  echo "FAIL: the glyph table does not compile"
  grep -A6 '^!' "$work/glyphs.log" | head -20
  exit 1
fi
# (Log lines are cut at 79 characters: join them first.)
tr -d '\n' <"$work/glyphs.log" |
  grep -o 'Missing character: [^!]*!\|kelp Warning: [^,]*\|LaTeX Font Warning: [^(]*' \
  >"$work/warnings"
if [ -s "$work/warnings" ]; then
  echo "FAIL: the glyph table compiles with warnings:"
  sort "$work/warnings" | uniq -c | head -20
  exit 1
fi
echo "ok: $(grep -c '^[NCK]' "$work/glyphs.tex") text forms and as many math forms compile"

if ! command -v groff >/dev/null || ! command -v pdftotext >/dev/null ||
   ! command -v python3 >/dev/null; then
  echo "glyph_test: groff, pdftotext or python3 not found, no comparison"
  exit 0
fi
"$document" groff >"$work/glyphs.tr"
groff -Tutf8 -P-cbou "$work/glyphs.tr" >"$work/glyphs.groff" 2>/dev/null
pdftotext "$work/glyphs.pdf" "$work/glyphs.txt"
python3 "$here/glyph_compare.py" "$work/glyphs.txt" "$work/glyphs.groff" \
  "$min_names" "$work/glyphs.tr" || exit 1
echo "glyph_test: all passed"
