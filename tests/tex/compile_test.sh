#!/bin/bash
# compile_test.sh: compile the style test documents with the style files
# of tex/ and fail on any LaTeX error.
#
#   ms-commands.tex    kelpdoc, the ms and plain troff commands
#   man-commands.tex   kelppage, the manual-page commands
#   lines.tex          kelppage, how many lines no-fill text, line
#                      breaks, centred and underlined lines and wide
#                      list tags take
#   charset (made by make_charset.sh, once per style): control
#                      characters, every declared Unicode character,
#                      undeclared ones and bytes that are not UTF-8
#
# Besides compiling: the command documents must not contain an empty
# line made by a line break (a \nwl or \\ with nothing to end), and the
# charset documents must warn about the undeclared characters, each
# once, and about nothing else.
#
# Exit status 0 when everything passes, 1 on a failure, 77 when
# pdflatex is not installed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
texdir=$(cd "$here/../../tex" && pwd)

if ! command -v pdflatex >/dev/null 2>&1; then
  echo "compile_test: pdflatex not found, skipped"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TEXINPUTS="$texdir:$here:"
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# compile NAME: $work/NAME.tex to $work/NAME.pdf; 0 when it compiled.
# (A run that loops is stopped.)
compile() {
  if ! (cd "$work" && timeout 120 pdflatex -interaction=nonstopmode -halt-on-error \
          "$1.tex" >"$1.out" 2>&1) || [ ! -s "$work/$1.pdf" ]; then
    fail "$1 does not compile"
    grep -A6 '^!' "$work/$1.log" | head -20
    return 1
  fi
  echo "ok: $1 compiles"
}

for doc in ms-commands man-commands; do
  cp "$here/$doc.tex" "$work/"
  compile "$doc" || continue
  if grep -q 'Underfull \\hbox (badness 10000)' "$work/$doc.log"; then
    fail "$doc: a line break leaves an empty line"
    grep -A2 'Underfull \\hbox (badness 10000)' "$work/$doc.log" | head
  fi
done

cp "$here/lines.tex" "$work/"
if compile lines; then
  wanted=$(grep -c '^\\expect' "$here/lines.tex")
  checked=$(grep -c '^LINES [0-9]* [0-9]*$' "$work/lines.log")
  [ "$checked" -eq "$wanted" ] ||
    fail "lines: $checked of $wanted line counts in the log"
  grep '^LINES [0-9]* [0-9]*$' "$work/lines.log" |
    while read -r _ want got; do
      [ "$want" = "$got" ] || echo "count $want $got"
    done >"$work/lines.bad"
  if [ -s "$work/lines.bad" ]; then
    fail "lines: wrong line counts (expected, got):"
    sed 's/^count/ /' "$work/lines.bad"
  fi
fi

expected=$(grep '^UNDECLARED=' "$here/make_charset.sh" |
  sed 's/.*="\(.*\)"/\1/' | tr ' ' '\n' | sed 's/^/U+/' | sort)
for style in kelpdoc kelppage; do
  doc=charset-$style
  "$here/make_charset.sh" "$style" "$texdir" >"$work/$doc.tex" ||
    { fail "$doc: make_charset.sh failed"; continue; }
  compile "$doc" || continue
  # (Log lines are cut at 79 characters: join them first.)
  got=$(tr -d '\n' <"$work/$doc.log" |
    grep -o 'kelp Warning: U+[0-9A-F]* undefined' |
    sed 's/.*\(U+[0-9A-F]*\).*/\1/' | sort)
  if [ "$got" != "$expected" ]; then
    fail "$doc: placeholder warnings differ"
    echo "  expected:" $expected
    echo "  got:     " $got
  fi
  if ! grep -q 'kelp Warning: input not UTF-8' "$work/$doc.log"; then
    fail "$doc: no warning for the Latin-1 bytes"
  fi
done

# The text of the manual page, where pdftotext is there to read it:
# no-fill text keeps its lines, filled text is filled again after it.
if command -v pdftotext >/dev/null 2>&1 && [ -s "$work/man-commands.pdf" ]; then
  pdftotext "$work/man-commands.pdf" "$work/man-commands.txt"
  for line in '$ ls -l /etc/passwd' 'filled off by .nf' \
              'back to filled text that runs on.' 'a centred line'; do
    grep -qxF "$line" "$work/man-commands.txt" ||
      fail "man-commands: no line \"$line\" in the PDF text"
  done
fi

if [ "$failures" -ne 0 ]; then
  echo "compile_test: $failures failure(s)"
  exit 1
fi
echo "compile_test: all passed"
