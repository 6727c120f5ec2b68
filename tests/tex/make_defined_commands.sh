#!/bin/bash
# make_defined_commands.sh [TEXDIR]: writes to standard output, one name a
# line and sorted bytewise, every control sequence that is defined at
# \begin{document} in a pdflatex run of a preamble the converter writes
# (kelpdoc and kelppage, each in its font sizes and with twoside).
#
# pdfTeX cannot list its hash table, so the names are found as candidates
# and each is tested with \ifcsname (which adds nothing to the table):
#   - every run of letters and @ in the pdftex program (its primitives'
#     names stand there as C strings, some sharing their tails) with all
#     its tails;
#   - every run of letters and @ in the files the format was made of
#     (latex.ltx and what it reads) and in every file the preambles load
#     (as \listfiles lists them), with the names LaTeX makes from such a
#     word: its parts between @, \end<env>, \the<counter>, \c@, \p@, \cl@,
#     \sym<font>, \l@<language>, \<language>hyphenmins, and \<x>true,
#     \<x>false of an \if<x>;
#   - the 256 one-character names.
# Only names of printable ASCII without blanks are kept (names holding a
# blank, like those of robust commands, cannot be a troff name).
#
# Exit status 0 on success, 1 when a run fails, 77 without pdflatex.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
texdir=$(cd "${1:-$here/../../tex}" && pwd)

if ! command -v pdflatex >/dev/null 2>&1; then
  echo "make_defined_commands: pdflatex not found" >&2
  exit 77
fi
work=$(mktemp -d)
[ -n "${KEEP_WORK:-}" ] && echo "work: $work" >&2 || trap 'rm -rf "$work"' EXIT
export TEXINPUTS="$texdir:"
export LC_ALL=C

# The preambles: style and \documentclass options, as the converter writes
# them (9pt stands for every size article has no file for).
variants=(
  "kelpdoc 11pt" "kelpdoc 10pt" "kelpdoc 12pt" "kelpdoc 9pt" "kelpdoc 11pt,twoside"
  "kelppage " "kelppage 10pt" "kelppage 11pt" "kelppage 12pt" "kelppage 9pt" "kelppage ,twoside"
)

run_tex() {  # run_tex NAME: compiles $work/NAME.tex in $work
  if ! (cd "$work" && pdflatex -interaction=batchmode "$1.tex" </dev/null >/dev/null 2>&1); then
    echo "make_defined_commands: $1.tex failed:" >&2
    grep -A4 '^!' "$work/$1.log" | head -20 >&2
    exit 1
  fi
}

# The files the format was made of and those the preambles load.
: >"$work/files"
fmt=$(kpsewhich -engine=pdftex -progname=pdflatex pdflatex.fmt || true)
if [ -n "$fmt" ] && [ -f "${fmt%.fmt}.log" ]; then
  # (log lines are cut at 79 characters: join them first)
  awk '{ if (length($0) == 79) printf "%s", $0; else print }' "${fmt%.fmt}.log" |
    grep -o '([^ ()]*' | sed 's/^(//' >>"$work/files"
fi
for f in latex.ltx fonttext.ltx fontmath.ltx preload.ltx expl3-code.tex language.dat language.def; do
  kpsewhich "$f" >>"$work/files" || true
done
i=0
for v in "${variants[@]}"; do
  i=$((i + 1))
  printf '\\listfiles\\documentclass[%s]{article}\\usepackage{%s}\n\\begin{document}\n\\end{document}\n' \
    "${v#* }" "${v%% *}" >"$work/list$i.tex"
  run_tex "list$i"
  sed -n '/^ \*File List\*$/,/^ \*\*\*\*\*/p' "$work/list$i.log" | sed '1d;$d' |
    awk '{print $1}' | sort -u | while read -r name; do
      kpsewhich "$name" || true
    done >>"$work/files"
done
sort -u "$work/files" | while read -r f; do if [ -f "$f" ]; then echo "$f"; fi; done >"$work/files.found"

# The candidates.
words() { tr -c 'A-Za-z@' '\n' | grep -v '^$' | sort -u; }
words <"$(command -v pdftex)" | awk '{ for (i = 1; i <= length($0); i++) print substr($0, i) }' \
  >"$work/cand"
xargs cat <"$work/files.found" | words | awk '{
    print; print "end" $0; print "the" $0; print "c@" $0; print "p@" $0; print "cl@" $0
    print "sym" $0; print "l@" $0; print $0 "hyphenmins"
    n = split($0, part, "@"); for (i = 1; i <= n; i++) if (part[i] != "") print part[i]
    if (substr($0, 1, 2) == "if" && length($0) > 2) { print substr($0, 3) "true"; print substr($0, 3) "false" }
  }' >>"$work/cand"
sort -u "$work/cand" -o "$work/cand"

# The test, after \begin{document}: the helpers' names hold a colon, which
# no candidate does.
{
  echo '\expandafter\newwrite\csname qq:o\endcsname'
  echo '\immediate\openout\csname qq:o\endcsname=\jobname.names'
  echo '\catcode`\:=11'
  echo '\def\qq:t#1{\ifcsname#1\endcsname\immediate\write\qq:o{#1}\fi}'
  echo '\def\qq:s#1{\begingroup\lccode`\?=#1\relax\lowercase{\endgroup\ifcsname ?\endcsname}\immediate\write\qq:o{char #1}\fi}'
  sed 's/.*/\\qq:t{&}/' "$work/cand"
  seq 0 255 | sed 's/.*/\\qq:s{&}/'
  echo '\immediate\write\qq:o{qq: done}\immediate\closeout\qq:o'
} >"$work/body.tex"
: >"$work/all"
i=0
for v in "${variants[@]}"; do
  i=$((i + 1))
  printf '\\documentclass[%s]{article}\\usepackage{%s}\n\\begin{document}\n\\input{body}\n\\end{document}\n' \
    "${v#* }" "${v%% *}" >"$work/check$i.tex"
  run_tex "check$i"
  if [ "$(tail -1 "$work/check$i.names")" != "qq: done" ]; then
    echo "make_defined_commands: check$i.tex stopped early" >&2
    exit 1
  fi
  cat "$work/check$i.names" >>"$work/all"
done

grep -v '^qq: done$' "$work/all" | awk '
  /^char [0-9]+$/ { c = $2 + 0; if (c > 32 && c < 127) printf "%c\n", c; next }
  { print }' | grep -x '[!-~]*' | sort -u
