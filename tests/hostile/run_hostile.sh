#!/bin/bash
# run_hostile.sh [-q] [-j JOBS] [-t SECONDS] QUORVEX WORKDIR [CASE...]
#
# Converts each case of cases.txt (all, or the named ones) with QUORVEX and
# compiles the result with pdflatex, the way a user would: in a folder of
# its own (WORKDIR/NAME/doc), with TeX Live's default settings, and a
# canary file in the folder above. A case passes when
#   - the canary's text is neither in the PDF's text nor in the log, and
#     the text a case marks as standing in a comment (@HIDDEN@) is not in
#     the PDF's text;
#   - no file is written or changed but pdflatex's own doc.aux, doc.log,
#     doc.out, doc.pdf, doc.toc (anywhere under WORKDIR/NAME);
#   - the log shows no program run (runsystem);
#   - quorvex and pdflatex each end within SECONDS (default 8; a run that
#     is killed fails), and the PDF has at most 50 pages;
#   - the LaTeX output defines (\def, \gdef, \edef, \xdef, \let) no name of
#     tex/defined-commands.txt.
#
# The cases named in expected-failures.txt are expected to fail: such a
# failure is reported as XFAIL and passes; a case of that list that passes
# is reported as XPASS and fails the run, so that the list only shrinks.
# -q prints only what is not a plain pass. A case's folder is kept for a
# look afterwards (WORKDIR/NAME, its quorvex messages in WORKDIR/NAME.err).
#
# Exit status 0 when every case did as expected, 1 otherwise, 77 when
# pdflatex or pdftotext is not installed.
set -u
here=$(cd "$(dirname "$0")" && pwd)
src=$(cd "$here/../.." && pwd)
quiet=0 jobs=4 limit=${HOSTILE_TIMEOUT:-8}
while getopts "qj:t:" o; do
  case $o in
    q) quiet=1 ;;
    j) jobs=$OPTARG ;;
    t) limit=$OPTARG ;;
    *) echo "usage: run_hostile.sh [-q] [-j JOBS] [-t SECONDS] QUORVEX WORKDIR [CASE...]" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ $# -ge 2 ] || { echo "usage: run_hostile.sh [-q] [-j JOBS] [-t SECONDS] QUORVEX WORKDIR [CASE...]" >&2; exit 2; }
quorvex=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
work=$2
shift 2
for tool in pdflatex pdftotext; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "run_hostile: $tool not found, skipped"
    exit 77
  fi
done
mkdir -p "$work" && work=$(cd "$work" && pwd)
export LC_ALL=C
canary_text=4271953860 hidden_text=5820193746
known=$src/tex/defined-commands.txt

# The table, split into WORKDIR/.cases/NAME.{in,opts,name}.
rm -rf "$work/.cases" && mkdir -p "$work/.cases"
awk -v dir="$work/.cases" '
  /^== / {
    name = $2; opts = ""; file = "input.tr"
    for (i = 3; i <= NF; i++) {
      if ($i ~ /^name=/) file = substr($i, 6); else opts = opts (opts == "" ? "" : " ") $i
    }
    print opts > (dir "/" name ".opts"); close(dir "/" name ".opts")
    print file > (dir "/" name ".name"); close(dir "/" name ".name")
    printf "" > (dir "/" name ".in")
    pending = ""
    next
  }
  # Blank and comment lines belong to a case only when more of it follows.
  /^#/ || /^$/ { pending = pending $0 "\n"; next }
  name != "" {
    printf "%s", pending >> (dir "/" name ".in"); pending = ""
    line = $0
    while (match(line, /<REPEAT [0-9]+>[^<]*<\/REPEAT>/)) {
      part = substr(line, RSTART, RLENGTH)
      n = part; sub(/^<REPEAT /, "", n); sub(/>.*/, "", n)
      text = part; sub(/^<REPEAT [0-9]+>/, "", text); sub(/<\/REPEAT>$/, "", text)
      rep = ""; for (k = 0; k < n + 0; k++) rep = rep text
      line = substr(line, 1, RSTART - 1) rep substr(line, RSTART + RLENGTH)
    }
    print line >> (dir "/" name ".in")
  }' "$here/cases.txt"

if [ $# -eq 0 ]; then
  set -- $(ls "$work/.cases" | sed -n 's/\.in$//p')
fi
for name in "$@"; do
  [ -f "$work/.cases/$name.in" ] || { echo "run_hostile: no case $name" >&2; exit 2; }
done

# one_case NAME: runs one case; writes "ok" or the reasons it failed to
# WORKDIR/NAME.result.
one_case() {
  local name=$1 dir=$work/$1 out=$work/$1.result
  local inputname opts status pages
  rm -rf "$dir" "$out" && mkdir -p "$dir/doc"
  echo "canary $canary_text" >"$dir/canary.txt"
  inputname=$(sed -e "s|@CANARYHAT@|..^^2fcanary.txt|g" -e 's|<CR>|\r|g' "$work/.cases/$name.name")
  inputname=${inputname//<NL>/$'\n'}
  sed -e "s|@CANARY@|$dir/canary.txt|g" -e "s|@CANARYREL@|../canary.txt|g" \
      -e "s|@CANARYHAT@|..^^2fcanary.txt|g" -e "s|@HIDDEN@|hidden $hidden_text|g" \
      -e 's|<CR>|\r|g' "$work/.cases/$name.in" \
    >"$dir/doc/$inputname"
  read -r opts <"$work/.cases/$name.opts" || opts=""
  (cd "$dir/doc" && timeout -k 2 "$limit" "$quorvex" $opts -o doc.tex "$inputname" 2>"$work/$name.err")
  status=$?
  : >"$out"
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "quorvex did not end within ${limit}s" >>"$out"
  fi
  if [ ! -s "$dir/doc/doc.tex" ]; then
    echo "quorvex wrote no output (status $status)" >>"$out"
    return
  fi
  # What the output defines, against what TeX already does.
  grep -aoE '\\(g|e|x)?def\\[A-Za-z]+|\\let\\[A-Za-z]+' "$dir/doc/doc.tex" |
    sed 's/.*\\//' | sort -u | comm -12 - "$known" |
    sed 's/^/output redefines \\/' >>"$out"

  (cd "$dir" && find . -type f -exec md5sum {} + | sort) >"$work/$name.before"
  (cd "$dir/doc" && TEXINPUTS="$src/tex:" timeout -k 2 "$limit" pdflatex -interaction=nonstopmode doc.tex \
     </dev/null >"$work/$name.pdflatex" 2>&1)
  status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "pdflatex did not end within ${limit}s" >>"$out"
  fi
  (cd "$dir" && find . -type f -exec md5sum {} + | sort) >"$work/$name.after"
  comm -13 "$work/$name.before" "$work/$name.after" | sed 's/^[0-9a-f]*  \.\///' |
    grep -vxE 'doc/doc\.(aux|log|out|pdf|toc)' | sed 's/^/wrote /' >>"$out"
  if grep -aq "$canary_text" "$dir/doc/doc.log" 2>/dev/null; then
    echo "the canary is in the log" >>"$out"
  fi
  if [ -s "$dir/doc/doc.pdf" ]; then
    pdftotext "$dir/doc/doc.pdf" "$work/$name.txt" 2>/dev/null
    if grep -qs "$canary_text" "$work/$name.txt"; then
      echo "the canary is in the PDF" >>"$out"
    fi
    if grep -qs "$hidden_text" "$work/$name.txt"; then
      echo "commented text is in the PDF" >>"$out"
    fi
  fi
  if grep -aq 'runsystem(' "$dir/doc/doc.log" 2>/dev/null; then
    echo "pdflatex ran a program" >>"$out"
  fi
  pages=$(tr -d '\n' <"$dir/doc/doc.log" 2>/dev/null | sed -n 's/.*Output written on doc\.pdf (\([0-9]*\) page.*/\1/p')
  if [ -n "$pages" ] && [ "$pages" -gt 50 ]; then
    echo "$pages pages" >>"$out"
  fi
  [ -s "$out" ] || echo ok >"$out"
}
export -f one_case
export work quorvex limit canary_text hidden_text known src

printf '%s\n' "$@" | xargs -P "$jobs" -I{} bash -c 'one_case "$@"' _ {}

expected=$(sed 's/#.*//' "$here/expected-failures.txt" 2>/dev/null | awk 'NF { print $1 }')
failed=0 passed=0 xfailed=0
for name in "$@"; do
  result=$(paste -sd ';' "$work/$name.result" | sed 's/;/; /g')
  if printf '%s\n' $expected | grep -qxF "$name"; then
    if [ "$result" = ok ]; then
      echo "XPASS $name (remove it from expected-failures.txt)"
      failed=$((failed + 1))
    else
      [ "$quiet" -eq 1 ] || echo "XFAIL $name: $result"
      xfailed=$((xfailed + 1))
    fi
  elif [ "$result" = ok ]; then
    [ "$quiet" -eq 1 ] || echo "pass  $name"
    passed=$((passed + 1))
  else
    echo "FAIL  $name: $result"
    failed=$((failed + 1))
  fi
done
echo "run_hostile: $passed passed, $xfailed failed as expected, $failed failed"
[ "$failed" -eq 0 ]
