#!/usr/bin/env bash
# Writes the seed corpus of the fuzzer into DIR: every input section of the
# case files, the examples, and (with -n N) every k-th of the installed
# manual pages up to N of them. Each seed starts with the setting byte of
# fuzz_one.h: "p" plain, "q" manual mode, "y" mdoc. With -L it adds documents that
# fill the macro and the define table to one entry short of their limit,
# from where the fuzzer reaches the code that runs when a table is full.
#   usage: make_seeds.sh DIR [-n N] [-L]
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
dir=${1:?usage: make_seeds.sh DIR [-n N] [-L]}
shift
pages=0 limits=0
while getopts "n:L" o; do
  case $o in
    n) pages=$OPTARG ;; L) limits=1 ;;
    *) sed -n '7p' "$0" >&2; exit 2 ;;
  esac
done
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
      print $o ($manual == 2 ? "y" : $manual ? "q" : "p"), $body; close $o;
    };
    while (my $l = <$in>) {
      if ($l =~ /^### /) { $flush->(1); ($sec, $manual) = ("", 0); }
      elsif ($l =~ /^--- (\S*)(.*)/) { $flush->(0); ($sec, $flags, $body) = ($1, $2, ""); }
      elsif ($sec ne "") { $body .= $l; }
      elsif ($l =~ /^(args|program):.*(^|\s)-mdoc\b/) { $manual = 2; }
      elsif ($l =~ /^(args|program):.*(^|\s)-\w*m/) { $manual = 1; }
    }
    $flush->(1);
  }
' "$dir" "$top"/tests/cases/*.txt

for f in "$top"/examples/*.ms; do { printf p; cat "$f"; } >"$dir/example_$(basename "$f")"; done
for f in "$top"/doc/*.[1-9]; do { printf q; cat "$f"; } >"$dir/example_$(basename "$f")"; done
for f in "$top"/tests/documents/*.mdoc; do { printf q; cat "$f"; } >"$dir/example_$(basename "$f")"; done

# Installed manual pages: a fixed sample, every k-th of the sorted list.
if [ "$pages" -gt 0 ]; then
  mapfile -t all < <(bash "$top/tests/corpus/list_pages.sh")
  step=$(( ${#all[@]} / pages )); [ "$step" -ge 1 ] || step=1
  for ((i = 0; i < ${#all[@]}; i += step)); do
    f=${all[i]}
    { printf q; case "$f" in *.gz) gzip -dc "$f" ;; *) cat "$f" ;; esac; } >"$dir/man_$i" 2>/dev/null || true
  done
fi
# One entry short of the limits (MAXDEF in converter.h).
if [ "$limits" -eq 1 ]; then
  max=$(sed -n 's/^constexpr int MAXDEF = \([0-9]*\);.*/\1/p' "$top/src/engine/converter.h")
  perl -e '
    my ($dir, $max) = @ARGV;
    my @names = map { "M" . chr(97 + int($_ / 26) % 26) . chr(97 + $_ % 26) } 0 .. $max - 2;
    my $de = join("", map { ".de $_\nx \\\\\$1\n..\n" } @names);
    my $uses = join("", map { ".$_ a\n" } @names[0 .. 9]);
    my $defines = ".EQ\n" . join("", map { "define d$_ \x27x\x27\n" } 0 .. $max - 2) . "d1 d2\n.EN\n";
    for (["limit_de_p", "p$de$uses"], ["limit_de_q", "q$de$uses"], ["limit_define", "p$defines"]) {
      open(my $o, ">:raw", "$dir/$_->[0]") or die; print $o $_->[1]; close $o;
    }
  ' "$dir" "${max:?MAXDEF not found}"
fi
echo "$(ls "$dir" | wc -l) seeds in $dir"
