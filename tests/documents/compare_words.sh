#!/bin/bash
# compare_words.sh QUORVEX: converts each document of this folder, compiles
# it with pdflatex and the style files of tex/, and compares the words of
# its PDF text with the words of groff's rendering of the same document.
# Words are runs of three or more letters and digits, lower-cased and
# without accents, counted with their repeats.  A document fails when its
# recall (groff's words found) or its precision (its words that groff has)
# is below the least figure given for it below; a word broken at a line
# end (by TeX or by groff) is joined first where the other text has it whole.
#
# The documents are cut down from the preambles of the generators of
# manual pages (pod2man, rst2man, DocBook, help2man, ronn, asciidoctor),
# a page that uses every macro of the man package (macros.man), and a
# paper's program display pair and the ms macros a paper is made of: their conditionals, strings, registers and
# macros are what decides which words a reader sees. The tbl-* documents are
# tables: the ATTRIBUTES table of the Linux manual pages (allbox, T{ blocks),
# a table as DocBook writes it (.T&, spans down), a paper's table with spans
# and a header, a table of two thousand rows, one wider than the line and one
# whose cells hold words wider than their share of it and a text block taller
# than a page (its header rows repeat on each page); every word of their tables
# stays (what the figures leave out is the page heads and feet: groff and
# LaTeX repeat them on different numbers of pages). characters.man changes
# the characters troff reads and prints (.tr .ec .eo .cc .c2) and runs
# requests in blocks that read on past the block's end. Three mdoc pages, one
# of each kind (a command, a library function, a file format), use the mdoc
# macros between them, whose fixed texts and punctuation groff prints.
# cover.ms is a released paper: its cover sheet (title block, abstract,
# date), the title block again on page 1, and on pages short enough to
# be as many in both renderings the heads and feet of odd and even pages.
# diversions.ms diverts paragraphs for later places, appends to a
# diversion, nests one in another, and diverts a heading and its contents
# entry into a macro never called: only the entry may print.
#
# Exit status 0 when everything passes, 1 on a failure, 77 when pdflatex,
# pdftotext, groff or python3 is not installed.
set -u
quorvex=$1
here=$(cd "$(dirname "$0")" && pwd)
texdir=$(cd "$here/../../tex" && pwd)
for t in pdflatex pdftotext groff python3; do
  command -v "$t" >/dev/null 2>&1 || { echo "compare_words: $t not found, skipped"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export TEXINPUTS="$texdir:" LC_ALL=C.UTF-8

# document, macro package, least recall, least precision (per cent),
# and the options of groff's preprocessors the document needs, if any.
# What the figures leave out: the header lines groff repeats on the pages
# of a paper, the head and foot a manual page's PDF repeats after its first
# page (groff prints them once), and \(aq (pod2man's and rst2man's apostrophe).
documents="
pod2man.man man 98 99
rst2man.man man 98 99
docbook.man man 98 99
help2man.man man 98 99
ronn.man man 98 99
asciidoctor.man man 98 99
macros.man man 99 99
p1p2.ms ms 99 99
characters.man man 98 99
tbl-attributes.man man 98 99
tbl-docbook.man man 97 99
tbl-paper.ms ms 100 99
tbl-long.man man 99 94
tbl-wide.ms ms 100 99
tbl-cells.man man 99 90
frobnicate.1.mdoc mdoc 99 95
frob_open.3.mdoc mdoc 99 94
frob.conf.5.mdoc mdoc 99 99
contents.ms ms 99 97
refer.ms ms 99 99 -R
pictures.ms ms 99 99 -p
ms_macros.ms ms 99 99
diversions.ms ms 99 99
cover.ms ms 100 100
"
# A table of two thousand rows, made here: it breaks across pages.
{
  printf '.TH LONG 5 2024 "Test pages"\n.SH DESCRIPTION\nA list of two thousand entries.\n'
  printf '.TS\ntab(:) box;\nlb lb r\nl l n.\nName:Kind:Size\n_\n'
  for i in $(seq 1 2000); do echo "entry$i:kind$((i % 7)):$((i * 13 % 1000)).$((i % 10))"; done
  printf '.TE\nThe list ends here.\n'
} >"$work/tbl-long.man"
failures=0
while read -r doc package recall precision preprocessors; do
  [ -n "$doc" ] || continue
  option=""; [ "$package" = man ] && option=-m; [ "$package" = mdoc ] && option=-mdoc
  source="$here/$doc"; [ -f "$source" ] || source="$work/$doc"
  if ! "$quorvex" $option -o "$work/$doc.tex" "$source" 2>"$work/$doc.err"; then
    echo "FAIL: $doc: quorvex failed"; cat "$work/$doc.err"; failures=$((failures + 1)); continue
  fi
  if ! (cd "$work" && timeout 120 pdflatex -interaction=nonstopmode -halt-on-error "$doc.tex" \
          >"$doc.out" 2>&1) || [ ! -s "$work/$doc.pdf" ]; then
    echo "FAIL: $doc does not compile"; grep -A6 '^!' "$work/$doc.log" | head -12
    failures=$((failures + 1)); continue
  fi
  pdftotext "$work/$doc.pdf" "$work/$doc.txt"
  groff -k -t $preprocessors -"$package" -Tutf8 -P-cbou "$source" >"$work/$doc.groff" 2>/dev/null
  python3 - "$work/$doc.groff" "$work/$doc.txt" "$doc" "$recall" "$precision" "$package" <<'PY' ||
import collections, re, sys, unicodedata
def normal(text):
    text = unicodedata.normalize('NFKD', text)
    return ''.join(c for c in text if not unicodedata.combining(c)).lower()
def words(text):
    return collections.Counter(w for w in re.findall(r'[a-z0-9]+', normal(text)) if len(w) >= 3)
BREAK = re.compile(r'([A-Za-z0-9]+)[-\u2010\u2011\u00ad][ \t]*\n\s*([A-Za-z0-9]+)')
def joined(text, other):
    # A word broken at a line end is joined where the other text has it whole.
    vocab = set(words(other))
    return BREAK.sub(lambda m: m.group(1) + m.group(2) if normal(m.group(1) + m.group(2)) in vocab
                     else m.group(0), text)
ref_text = open(sys.argv[1], encoding='utf-8', errors='replace').read()
cand_text = open(sys.argv[2], encoding='utf-8', errors='replace').read()
def head_and_foot_once(text):
    # groff sets a manual page in text as one long page, its head and foot
    # once; the PDF repeats them on each page. They are counted once: on the
    # later pages, the leading lines the first page begins with and the
    # trailing lines it ends with (the page number aside) are left out.
    pages = [[l for l in page.split('\n') if l.strip()] for page in text.split('\f')]
    if len(pages) < 2 or not pages[0]:
        return text
    first = pages[0]
    kept = [first]
    for page in pages[1:]:
        top = 0
        while top < min(len(page), len(first)) and page[top] == first[top]:
            top += 1
        end = len(page)
        while end > top and (page[end - 1].strip().isdigit() or
                             (len(page) - end < len(first) and page[end - 1] == first[len(first) - (len(page) - end) - 1])):
            end -= 1
        kept.append(page[top:end])
    return '\n\f'.join('\n'.join(page) for page in kept)
if sys.argv[6] in ('man', 'mdoc'):
    cand_text = head_and_foot_once(cand_text)
ref_text, cand_text = joined(ref_text, cand_text), joined(cand_text, ref_text)
ref = words(ref_text)
cand = words(cand_text)
matched = sum(min(n, cand[w]) for w, n in ref.items())
recall = 100.0 * matched / max(1, sum(ref.values()))
precision = 100.0 * matched / max(1, sum(cand.values()))
name, least_recall, least_precision = sys.argv[3], float(sys.argv[4]), float(sys.argv[5])
print(f'{name}: recall {recall:.1f}%, precision {precision:.1f}%')
missing = sorted((ref - cand).elements())
extra = sorted((cand - ref).elements())
ok = recall >= least_recall and precision >= least_precision
if not ok or missing or extra:
    print('  groff only:', ' '.join(missing[:40]))
    print('  quorvex only:', ' '.join(extra[:40]))
sys.exit(0 if ok else 1)
PY
  { echo "FAIL: $doc: words below the least figures"; failures=$((failures + 1)); }
done <<<"$documents"
[ "$failures" -eq 0 ] && echo "compare_words: all passed" && exit 0
exit 1
