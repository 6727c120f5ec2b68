#!/bin/bash
# defined_commands_test.sh: regenerates the list of commands a pdflatex run
# with the style files defines and fails on any difference from the list
# kept in tex/defined-commands.txt (the converter's look-up table is made
# from it): a package the styles come to load, a style file's new command or
# another TeX Live shows here. `make_defined_commands.sh >
# tex/defined-commands.txt` takes a change over.
#
# Exit status 0 when the lists agree, 1 when they differ, 77 without
# pdflatex.
set -u
here=$(cd "$(dirname "$0")" && pwd)
kept=$here/../../tex/defined-commands.txt
got=$(mktemp)
trap 'rm -f "$got"' EXIT
bash "$here/make_defined_commands.sh" >"$got"
status=$?
[ "$status" -eq 77 ] && exit 77
if [ "$status" -ne 0 ]; then
  echo "defined_commands_test: the generator failed"
  exit 1
fi
if ! diff -u --label kept --label generated "$kept" "$got"; then
  echo "defined_commands_test: tex/defined-commands.txt differs from what pdflatex defines"
  exit 1
fi
echo "defined_commands_test: $(wc -l <"$got") names agree"
