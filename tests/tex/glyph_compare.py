#!/usr/bin/env python3
"""glyph_compare.py PDFTEXT GROFFTEXT [MIN_NAMES [GROFFINPUT]]: which rows read the same.

Both files hold lines "KEY:characters:" (see glyph_document.cpp): the text
of the compiled table and groff -Tutf8's rendering of the same names.  A
row matches when both give the same characters after NFKC normalisation
(ligatures, compatibility forms), without blanks.  Prints the counts for
names, code points and composites, in text and in math, and the names
that differ (by name, read from GROFFINPUT); exits 1 when fewer than MIN_NAMES names match in text.
"""
import re
import sys
import unicodedata

LINE = re.compile(r"^([NnCcKk])([0-9A-F]+):(.*):\s*$")


def read(path):
    rows = {}
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = LINE.match(line.rstrip("\n").lstrip("\f"))
            if m:
                rows[(m.group(1), m.group(2))] = m.group(3)
    return rows


def norm(s):
    # pdftotext puts a negation slash before the character it crosses.
    s = re.sub("\u0338(.)", "\\1\u0338", s)
    s = unicodedata.normalize("NFKC", s)
    return "".join(s.split())


def main():
    pdf, groff = read(sys.argv[1]), read(sys.argv[2])
    names = {}
    if len(sys.argv) > 4:
        with open(sys.argv[4], encoding="utf-8") as f:
            for line in f:
                m = re.match(r"N(\d+):\\\[(.*)\]:$", line.rstrip("\n"))
                if m:
                    names[m.group(1)] = m.group(2)
    floor = int(sys.argv[3]) if len(sys.argv) > 3 else 0
    counts = {}
    differ = []
    for (kind, key), want in groff.items():
        for k in (kind, kind.lower()):
            got = pdf.get((k, key))
            same = got is not None and norm(got) == norm(want)
            total, good = counts.get(k, (0, 0))
            counts[k] = (total + 1, good + same)
            if k == "N" and not same:
                differ.append("%s: groff %r, PDF %r" % (names.get(key, key), want, got))
    labels = {"N": "names in text", "n": "names in math", "C": "code points in text",
              "c": "code points in math", "K": "composites in text", "k": "composites in math"}
    for k in "NnCcKk":
        if k in counts:
            total, good = counts[k]
            print("%s: %d of %d read as groff's" % (labels[k], good, total))
    for line in differ:
        print("  differs, name " + line)
    good = counts.get("N", (0, 0))[1]
    if good < floor:
        print("FAIL: %d names read as groff's, fewer than %d" % (good, floor))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
