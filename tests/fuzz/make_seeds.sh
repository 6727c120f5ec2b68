#!/usr/bin/env bash
# Writes the seed corpus of the fuzzer into DIR: every input section of the
# case files, the examples, and (with -n N) every k-th of the installed
# manual pages up to N of them. Each seed starts with the setting byte of
# fuzz_one.h: "p" plain, "q" manual mode.
#   usage: make_seeds.sh DIR [-n N]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:?usage: make_seeds.sh DIR [-n N]}
pages=0
[ "${2:-}" = "-n" ] && pages=${3:?missing count}
mkdir -p "$dir"

# Case files: the input sections, with the noeol and esc flags applied.
perl -e '
  my ($dir, @files) = @ARGV; my $n = 0;
  sub unesc { my $s = shift; $s =~ s/<TAB>/\t/g; $s =~ s/<CR>/\r/g; $s =~ s/<NUL>/\0/g;
              $s =~ s/<x([0-9A-Fa-f]{2})>/chr(hex($1))/ge; return $s; }
  for my $f (@files) {
    open(my $in, "<:raw", $f) or die "$f: $!";
    my ($sec, $body, $flags, $manual) = ("", "", "", 0);
    my $flush = sub {
      my $ends = shift;
      return unless $sec eq "input";
      $body =~ s/\n\n\z/\n/ if $ends; $body = "" if $ends && $body eq "\n";
      $body =~ s/\n\z// if $flags =~ /\bnoeol\b/;
      $body = unesc($body) if $flags =~ /\besc\b/;
      open(my $o, ">:raw", sprintf("%s/case_%04d", $dir, $n++)) or die;
      print $o ($manual ? "q" : "p"), $body; close $o;
    };
    while (my $l = <$in>) {
      if ($l =~ /^### /) { $flush->(1); ($sec, $manual) = ("", 0); }
      elsif ($l =~ /^--- (\S*)(.*)/) { $flush->(0); ($sec, $flags, $body) = ($1, $2, ""); }
      elsif ($sec ne "") { $body .= $l; }
      elsif ($l =~ /^(args|program):.*(^|\s)-\w*m/) { $manual = 1; }
    }
    $flush->(1);
  }
' "$dir" "$top"/tests/cases/*.txt

for f in "$top"/examples/*.ms; do { printf p; cat "$f"; } >"$dir/example_$(basename "$f")"; done
for f in "$top"/doc/*.[1-9]; do { printf q; cat "$f"; } >"$dir/example_$(basename "$f")"; done

# Installed manual pages: a fixed sample, every k-th of the sorted list.
if [ "$pages" -gt 0 ]; then
  mapfile -t all < <(bash "$top/tests/corpus/list_pages.sh")
  step=$(( ${#all[@]} / pages )); [ "$step" -ge 1 ] || step=1
  for ((i = 0; i < ${#all[@]}; i += step)); do
    f=${all[i]}
    { printf q; case "$f" in *.gz) gzip -dc "$f" ;; *) cat "$f" ;; esac; } >"$dir/man_$i" 2>/dev/null || true
  done
fi
echo "$(ls "$dir" | wc -l) seeds in $dir"
