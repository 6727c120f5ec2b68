#!/bin/bash
# make_charset.sh STYLE [TEXDIR] > charset.tex
#
# Writes a LaTeX document, with the preamble quorvex writes for STYLE
# (kelpdoc or kelppage), that holds every C0 control character, every
# Unicode character the style files declare (read from kelpcommon.sty,
# so that the list follows the file), a few characters nobody declares,
# and bytes that are not UTF-8.  Each declared character is set in text
# and in math.  compile_test.sh checks that it compiles and that exactly
# the undeclared characters give a placeholder warning.
set -eu
style=$1
texdir=${2:-$(cd "$(dirname "$0")/../../tex" && pwd)}

# Code points without a definition anywhere, one per line of the log.
UNDECLARED="4E2D 1F642 0416 2603 0301"

# utf8 HEX: the UTF-8 bytes of a code point.
utf8() {
  local c=$((16#$1)) oct
  if ((c < 0x80)); then
    oct=$(printf '\\%03o' "$c")
  elif ((c < 0x800)); then
    oct=$(printf '\\%03o\\%03o' $((0xC0 | c >> 6)) $((0x80 | c & 0x3F)))
  elif ((c < 0x10000)); then
    oct=$(printf '\\%03o\\%03o\\%03o' $((0xE0 | c >> 12)) \
      $((0x80 | (c >> 6) & 0x3F)) $((0x80 | c & 0x3F)))
  else
    oct=$(printf '\\%03o\\%03o\\%03o\\%03o' $((0xF0 | c >> 18)) \
      $((0x80 | (c >> 12) & 0x3F)) $((0x80 | (c >> 6) & 0x3F)) \
      $((0x80 | c & 0x3F)))
  fi
  printf "$oct"
}

# The declared code points: the \kelp@dc and \kelp@dm lines, the box
# drawing table, and the two ranges declared in loops (the C1 controls
# and the subscript digits).
declared() {
  grep -o '\\kelp@d[cm]{[0-9A-F]\{4\}}' "$texdir/kelpcommon.sty" |
    sed 's/.*{\(....\)}/\1/'
  grep -o '\<25[0-7][0-9A-F][0-3][0-3][0-3][0-3]\>' "$texdir/kelpcommon.sty" |
    cut -c1-4
  for c in $(seq $((0x80)) $((0x9F))) $(seq $((0x2080)) $((0x2089))); do
    printf '%04X\n' "$c"
  done
}

case $style in
  kelpdoc)  class='\documentclass[11pt]{article}' ;;
  kelppage) class='\documentclass[]{article}' ;;
  *) echo "usage: $0 kelpdoc|kelppage [texdir]" >&2; exit 2 ;;
esac

printf '%% -*-LaTeX-*-\n%% Converted automatically from troff to LaTeX\n\n'
printf '%s\n\n\\usepackage{%s}\n\n\\begin{document}\n' "$class" "$style"
# A character without a glyph in its font is an error here, not a note
# in the log.
printf '\\tracinglostchars=3\n'

printf '\\shead{Control characters}\n'
printf 'C0:'
for c in $(seq 1 31) 127; do
  case $c in 9|10|12|13) continue ;; esac
  printf ' %d[' "$c"; printf "$(printf '\\%03o' "$c")"; printf ']'
done
printf '\ntab[\t] form feed[\f] after it\r\n\n'

printf '\\shead{Declared characters}\n'
n=0
for h in $(declared | sort -u); do
  printf '%s:' "$h"; utf8 "$h"; printf ' $'; utf8 "$h"; printf '$ '
  n=$((n + 1))
  if ((n % 6 == 0)); then printf '\n'; fi
done
printf '\n\\par\nIn constant width: {\\tt{}'
for h in 250C 2500 252C 2500 2510; do utf8 "$h"; done
printf '\\nwl\n'
for h in 251C 2500 253C 2500 2524; do utf8 "$h"; done
printf '\\nwl\n'
for h in 2514 2500 2534 2500 2518; do utf8 "$h"; done
printf '}\n'

printf '\\shead{Undeclared characters}\n'
for h in $UNDECLARED; do
  printf '%s: ' "$h"; utf8 "$h"; printf ' (twice: '; utf8 "$h"; printf ')\n'
done
printf 'in math: $'; utf8 4E2D; printf '$\n'

# A string named by a non-ASCII character: "\\*" and the first byte, the
# next byte in braces, as the converter writes \\*x followed by c.
printf '\\shead{Split characters}\n'
printf 'alpha \\\316{\261}, less or equal \\\342{\211}\244.\n'

printf '\\shead{Not UTF-8}\n'
# Latin-1 bytes: before a brace, before a blank, at a line end, a lone
# continuation byte (Windows 0x80, the euro), 0xFF.
printf '{\\it caf\351} na\357ve \351\n\200 \377 end.\n'

printf '\\end{document}\n'
