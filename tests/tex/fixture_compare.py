#!/usr/bin/env python3
"""fixture_compare.py PDFTEXT GROFFTEXT FIXTURE: the fixture's text as groff reads it.

Every line of groff -Tutf8's rendering must stand in the PDF's text, both
taken without blanks and NFKC-normalised (U+2212 and U+2010 read as "-":
the converter writes troff's minus and hyphen as the ASCII hyphen-minus).
The fixture names, in comment lines, the lines where a terminal cannot show
what a page does ('.\\" groff -Tutf8 differs: Label (reason) ...'), which are
not compared, and the texts that must never reach the PDF ('.\\" never
printed: a b c'): escape arguments, font names, glyph names.

A fixture of tables is read from the PDF with its layout (pdftotext
-layout), and may name numbers whose decimal points (the first "." or ","
of each) must stand in one column of that text ('.\\" aligned: 1.5 22.75'):
each is found on the first line that holds it.
"""
import re
import sys
import unicodedata


def norm(s, slash_first=False):
    s = "".join(s.split())
    if slash_first:  # pdftotext may set a negation slash before what it crosses
        s = re.sub("\u0338(.)", "\\1\u0338", s)
    s = unicodedata.normalize("NFKC", s)
    return s.replace("\u2212", "-").replace("\u2010", "-")


def point_column(lines, number):
    point = re.search("[.,]", number).start()
    for line in lines:
        at = line.find(number)
        if at >= 0:
            return at + point
    return None


def misaligned(lines, numbers):
    columns = {number: point_column(lines, number) for number in numbers}
    if None in columns.values() or len(set(columns.values())) > 1:
        print(f"points not in one column: {columns}")
        return 1
    return 0


def main():
    pdf_raw = open(sys.argv[1], encoding="utf-8", errors="replace").read()
    pdf = (norm(pdf_raw), norm(pdf_raw, slash_first=True))
    groff = open(sys.argv[2], encoding="utf-8", errors="replace").read().splitlines()
    skipped, never = [], []
    for line in open(sys.argv[3], encoding="utf-8"):
        m = re.match(r'\.\\" groff -Tutf8 differs: (.*)', line)
        if m:
            skipped += re.findall(r"(\w+) \(", m.group(1))
        m = re.match(r'\.\\" never printed: (.*)', line)
        if m:
            never += m.group(1).split()
    failed = 0
    for line in open(sys.argv[3], encoding="utf-8"):
        m = re.match(r'\.\\" aligned: (.*)', line)
        if m:
            failed += misaligned(pdf_raw.splitlines(), m.group(1).split())
    for line in groff:
        want = norm(line)
        if not want or any(want.startswith(label + ":") for label in skipped):
            continue
        if all(want not in text for text in pdf):
            print(f"missing: {line.strip()!r}")
            failed += 1
    for text in never:
        if text in pdf_raw:
            print(f"printed: {text!r}")
            failed += 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
