#!/usr/bin/env python3
"""Writes the tables of troff's special characters in LaTeX.

    python3 tools/glyphs/make_glyph_table.py [groff_char.7[.gz] [outdir]]

writes glyph_names.inc, glyph_codes.inc, glyph_composites.inc and
glyph_marks.inc to outdir (src/chars), each a table sorted for binary
search:
  named_glyphs   every glyph name of groff_char(7) (its "Input" column):
                 the name, its Unicode form as groff writes it (u00E9,
                 u0066_0069), its LaTeX text form and its math form
  code_glyphs    code point -> text and math form: ASCII specials,
                 Latin-1, Latin Extended-A, Greek, punctuation, currency,
                 letterlike symbols, arrows, mathematical operators, box
                 drawing, block elements and geometric shapes
  composites     a base character and combining marks -> forms, for the
                 \\[u0065_0301] names (the canonical decompositions of the
                 characters above, and groff's own composite names)
  combining_marks  each combining accent with its text accent command
and math accent command, for sequences no row lists.

Text forms use the LaTeX kernel, fontenc T1, textcomp, amssymb and the
commands of tex/kelpcommon.sty; a character that kelpcommon.sty declares
itself (box drawing, spaces, ...) is written as the UTF-8 character, which
that style typesets in text and in math.  Math forms of text-only
characters are boxed with \\mbox.
"""
import gzip
import re
import sys
import unicodedata
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
STYLE = ROOT / "tex" / "kelpcommon.sty"

# ---------------------------------------------------------------------
# Code point -> (text, math).  math None: \mbox{text}.  text None:
# \ensuremath{math}.
# ---------------------------------------------------------------------
EXPLICIT = {
    # ASCII characters that TeX reads as markup or sets differently.
    0x20: (r"\ ", r"\ "), 0x22: (r"\textquotedbl", None), 0x23: (r"\#", r"\#"), 0x24: (r"\$", r"\$"),
    0x25: (r"\%", r"\%"), 0x26: (r"\&", r"\&"), 0x27: (r"\textquotesingle", None),
    0x2B: ("+", "+"), 0x2D: ("{-}", "-"), 0x2F: ("/", "/"), 0x3C: (r"\textless", "<"),
    0x3D: ("=", "="), 0x3E: (r"\textgreater", ">"), 0x40: ("@", "@"), 0x5B: ("[", "["),
    0x5C: (r"\textbackslash", r"\backslash"), 0x5D: ("]", "]"),
    0x5E: (r"\textasciicircum", None), 0x5F: (r"\textunderscore", r"\_"),
    0x60: (r"\textasciigrave", None), 0x7B: (r"\textbraceleft", r"\{"),
    0x7C: (r"\textbar", "|"), 0x7D: (r"\textbraceright", r"\}"),
    0x7E: (r"\textasciitilde", None),
    # Latin-1 symbols.
    0xA0: ("~", "~"), 0xA1: (r"\textexclamdown", None), 0xA2: (r"\textcent", None),
    0xA3: (r"\textsterling", None), 0xA4: (r"\textcurrency", None),
    0xA5: (r"\textyen", None), 0xA6: (r"\textbrokenbar", None), 0xA7: (r"\S", r"\S"),
    0xA8: (r"\textasciidieresis", None), 0xA9: (r"\textcopyright", None),
    0xAA: (r"\textordfeminine", None), 0xAB: (r"\guillemotleft", None),
    0xAC: (r"\textlnot", r"\neg"), 0xAD: (r"\-", ""), 0xAE: (r"\textregistered", None),
    0xAF: (r"\textasciimacron", None), 0xB0: (r"\textdegree", r"{}^{\circ}"),
    0xB1: (r"\textpm", r"\pm"), 0xB2: (r"\texttwosuperior", r"{}^{2}"),
    0xB3: (r"\textthreesuperior", r"{}^{3}"), 0xB4: (r"\textasciiacute", None),
    0xB5: (r"\textmu", r"\mu"), 0xB6: (r"\textparagraph", r"\P"),
    0xB7: (r"\textperiodcentered", r"\cdot"), 0xB8: (r"\c{}", None),
    0xB9: (r"\textonesuperior", r"{}^{1}"), 0xBA: (r"\textordmasculine", None),
    0xBB: (r"\guillemotright", None), 0xBC: (r"\textonequarter", r"\frac{1}{4}"),
    0xBD: (r"\textonehalf", r"\frac{1}{2}"), 0xBE: (r"\textthreequarters", r"\frac{3}{4}"),
    0xBF: (r"\textquestiondown", None),
    0xC6: (r"\AE", None), 0xD0: (r"\DH", None), 0xD7: (r"\texttimes", r"\times"),
    0xD8: (r"\O", None), 0xDE: (r"\TH", None), 0xDF: (r"\ss", None),
    0xE6: (r"\ae", None), 0xF0: (r"\dh", None), 0xF7: (r"\textdiv", r"\div"),
    0xF8: (r"\o", None), 0xFE: (r"\th", None),
    # Latin Extended-A letters without a canonical decomposition.
    0x110: (r"\DJ", None), 0x111: (r"\dj", None), 0x131: (r"\i", r"\imath"),
    0x132: (r"\IJ", None), 0x133: (r"\ij", None), 0x13F: (r"L\textperiodcentered", None),
    0x140: (r"l\textperiodcentered", None), 0x141: (r"\L", None), 0x142: (r"\l", None),
    0x149: (r"\textquoteright n", None), 0x14A: (r"\NG", None), 0x14B: (r"\ng", None),
    0x152: (r"\OE", None), 0x153: (r"\oe", None), 0x17F: ("s", None),
    0x192: (r"\textflorin", None), 0x237: (r"\j", r"\jmath"),
    # Spacing accents.
    0x2C6: (r"\textasciicircum", None), 0x2C7: (r"\textasciicaron", None),
    0x2D8: (r"\textasciibreve", None), 0x2D9: (r"\.{}", None), 0x2DA: (r"\r{}", None),
    0x2DB: (r"\k{}", None), 0x2DC: (r"\textasciitilde", None),
    0x2DD: (r"\textacutedbl", None),
    # Punctuation.
    0x2010: ("{-}", None), 0x2011: (r"\mbox{-}", None), 0x2013: (r"\textendash", None),
    0x2014: (r"\textemdash", None), 0x2016: (r"\textbardbl", r"\|"),
    0x2018: (r"\textquoteleft", None), 0x2019: (r"\textquoteright", None),
    0x201A: (r"\quotesinglbase", None), 0x201C: (r"\textquotedblleft", None),
    0x201D: (r"\textquotedblright", None), 0x201E: (r"\quotedblbase", None),
    0x2020: (r"\textdagger", r"\dagger"), 0x2021: (r"\textdaggerdbl", r"\ddagger"),
    0x2022: (r"\textbullet", r"\bullet"), 0x2026: (r"\textellipsis", r"\ldots"),
    0x2030: (r"\textperthousand", None), 0x2031: (r"\textpertenthousand", None),
    0x2039: (r"\guilsinglleft", None), 0x203A: (r"\guilsinglright", None),
    0x203B: (r"\textreferencemark", None), 0x203D: (r"\textinterrobang", None),
    0x203E: (r"\textasciimacron", None), 0x2044: (r"\textfractionsolidus", "/"),
    0x2045: (r"\textlquill", None), 0x2046: (r"\textrquill", None),
    0x2052: (r"\textdiscount", None),
    0x2080: (r"\textsubscript{0}", r"{}_{0}"), 0x2081: (r"\textsubscript{1}", r"{}_{1}"),
    0x2082: (r"\textsubscript{2}", r"{}_{2}"), 0x2083: (r"\textsubscript{3}", r"{}_{3}"),
    0x2084: (r"\textsubscript{4}", r"{}_{4}"), 0x2085: (r"\textsubscript{5}", r"{}_{5}"),
    0x2086: (r"\textsubscript{6}", r"{}_{6}"), 0x2087: (r"\textsubscript{7}", r"{}_{7}"),
    0x2088: (r"\textsubscript{8}", r"{}_{8}"), 0x2089: (r"\textsubscript{9}", r"{}_{9}"),
    # Currency.
    0x20A1: (r"\textcolonmonetary", None), 0x20A4: (r"\textlira", None),
    0x20A6: (r"\textnaira", None), 0x20A9: (r"\textwon", None),
    0x20AB: (r"\textdong", None), 0x20AC: (r"\texteuro", None),
    0x20B1: (r"\textpeso", None), 0x20B2: (r"\textguarani", None),
    0x0E3F: (r"\textbaht", None),
    # Letterlike symbols.
    0x2116: (r"\textnumero", None), 0x2117: (r"\textcircledP", None),
    0x2122: (r"\texttrademark", None), 0x2126: (r"\textohm", r"\Omega"),
    0x2127: (r"\textmho", r"\mho"), 0x212E: (r"\textestimated", None),
    # Arrows textcomp has in text.
    0x2190: (r"\textleftarrow", r"\leftarrow"), 0x2191: (r"\textuparrow", r"\uparrow"),
    0x2192: (r"\textrightarrow", r"\rightarrow"), 0x2193: (r"\textdownarrow", r"\downarrow"),
    0x2212: (r"\textminus", "-"), 0x2422: (r"\textblank", None),
    0x2329: (r"\textlangle", r"\langle"), 0x232A: (r"\textrangle", r"\rangle"),
    0x27E8: (r"\textlangle", r"\langle"), 0x27E9: (r"\textrangle", r"\rangle"),
    0x3008: (r"\textlangle", r"\langle"), 0x3009: (r"\textrangle", r"\rangle"),
    # Bracket pieces (eqn's building blocks), as the whole bracket.
    0x239B: ("(", "("), 0x239C: ("(", "("), 0x239D: ("(", "("),
    0x239E: (")", ")"), 0x239F: (")", ")"), 0x23A0: (")", ")"),
    0x23A1: ("[", "["), 0x23A2: ("[", "["), 0x23A3: ("[", "["),
    0x23A4: ("]", "]"), 0x23A5: ("]", "]"), 0x23A6: ("]", "]"),
    0x23A7: (r"\textbraceleft", r"\{"), 0x23A8: (r"\textbraceleft", r"\{"),
    0x23A9: (r"\textbraceleft", r"\{"), 0x23AA: (r"\textbar", "|"),
    0x23AB: (r"\textbraceright", r"\}"), 0x23AC: (r"\textbraceright", r"\}"),
    0x23AD: (r"\textbraceright", r"\}"),
    0x23AF: (None, r"\relbar"),
    # Shapes and signs.
    0x25E6: (r"\textopenbullet", r"\circ"),
    0x266A: (r"\textmusicalnote", None),
    0x261C: (None, r"\Leftarrow"), 0x261E: (None, r"\Rightarrow"),
    0x2261: (None, r"\equiv"), 0x2262: (None, r"\not\equiv"),
    0x22A5: (None, r"\perp"),
    # Operators from amssymb, and negations built with \not.
    0x2238: (None, r"\dot{-}"), 0x2242: (None, r"\eqsim"), 0x2246: (None, r"\not\cong"),
    0x224C: (None, r"\cong"), 0x2259: (None, r"\hat{=}"),
    0x225F: (None, r"\stackrel{?}{=}"), 0x226D: (None, r"\not\asymp"),
    0x2274: (None, r"\not\lesssim"), 0x2275: (None, r"\not\gtrsim"),
    0x2278: (None, r"\not\lessgtr"), 0x2279: (None, r"\not\gtrless"),
    0x22A6: (None, r"\vdash"), 0x22AE: (None, r"\nVdash"), 0x22AF: (None, r"\nVDash"),
    0x22C7: (None, r"\divideontimes"), 0x22CB: (None, r"\leftthreetimes"),
    0x22CC: (None, r"\rightthreetimes"), 0x22CD: (None, r"\backsimeq"),
    0x22D0: (None, r"\Subset"), 0x22D1: (None, r"\Supset"), 0x22D2: (None, r"\Cap"),
    0x22D3: (None, r"\Cup"), 0x22D4: (None, r"\pitchfork"), 0x22D6: (None, r"\lessdot"),
    0x22D7: (None, r"\gtrdot"), 0x22DA: (None, r"\lesseqgtr"), 0x22DB: (None, r"\gtreqless"),
    0x22DE: (None, r"\curlyeqprec"), 0x22DF: (None, r"\curlyeqsucc"),
    0x22E0: (None, r"\npreceq"), 0x22E1: (None, r"\nsucceq"),
    0x22E2: (None, r"\not\sqsubseteq"), 0x22E3: (None, r"\not\sqsupseteq"),
    0x22E6: (None, r"\lnsim"), 0x22E7: (None, r"\gnsim"), 0x22E8: (None, r"\precnsim"),
    0x22E9: (None, r"\succnsim"), 0x22EA: (None, r"\ntriangleleft"),
    0x22EB: (None, r"\ntriangleright"), 0x22EC: (None, r"\ntrianglelefteq"),
    0x22ED: (None, r"\ntrianglerighteq"), 0x2263: (None, r"\equiv"),
    0x222F: (None, r"\oint\!\!\oint"), 0x2223: (None, r"\mid"),
    0x21A4: (None, r"\mathrel{\leftarrow\mkern-4mu\mid}"), 0x21C5: (None, r"\uparrow\!\downarrow"),
    0x21F5: (None, r"\downarrow\!\uparrow"),
    # Invisible direction marks.
    0x202A: ("", ""), 0x202B: ("", ""), 0x202C: ("", ""), 0x202D: ("", ""), 0x202E: ("", ""),
    0x2036: (None, r"{}^{\backprime\backprime}"),
    0x2037: (None, r"{}^{\backprime\backprime\backprime}"),
    0x2038: (r"\textasciicircum", None), 0x2040: (None, r"\frown"),
    0x203F: (None, r"\smile"), 0x2041: (r"\textasciicircum", None),
    0x204E: (r"\textasteriskcentered", r"\ast"), 0x2051: (r"\textasteriskcentered", None),
}

# Greek: the math letters, in text through \kelpgreek.
GREEK = {
    0x391: r"\Alpha", 0x392: r"\Beta", 0x393: r"\Gamma", 0x394: r"\Delta",
    0x395: r"\Epsilon", 0x396: r"\Zeta", 0x397: r"\Eta", 0x398: r"\Theta",
    0x399: r"\Iota", 0x39A: r"\Kappa", 0x39B: r"\Lambda", 0x39C: r"\Mu",
    0x39D: r"\Nu", 0x39E: r"\Xi", 0x39F: r"\Omicron", 0x3A0: r"\Pi",
    0x3A1: r"\Rho", 0x3A3: r"\Sigma", 0x3A4: r"\Tau", 0x3A5: r"\Upsilon",
    0x3A6: r"\Phi", 0x3A7: r"\Chi", 0x3A8: r"\Psi", 0x3A9: r"\Omega",
    0x3B1: r"\alpha", 0x3B2: r"\beta", 0x3B3: r"\gamma", 0x3B4: r"\delta",
    0x3B5: r"\varepsilon", 0x3B6: r"\zeta", 0x3B7: r"\eta", 0x3B8: r"\theta",
    0x3B9: r"\iota", 0x3BA: r"\kappa", 0x3BB: r"\lambda", 0x3BC: r"\mu",
    0x3BD: r"\nu", 0x3BE: r"\xi", 0x3BF: "o", 0x3C0: r"\pi", 0x3C1: r"\rho",
    0x3C2: r"\varsigma", 0x3C3: r"\sigma", 0x3C4: r"\tau", 0x3C5: r"\upsilon",
    0x3C6: r"\varphi", 0x3C7: r"\chi", 0x3C8: r"\psi", 0x3C9: r"\omega",
    0x3D1: r"\vartheta", 0x3D5: r"\phi", 0x3D6: r"\varpi", 0x3DD: r"\digamma",
    0x3F0: r"\varkappa", 0x3F1: r"\varrho", 0x3F5: r"\epsilon",
}

# Combining marks: text accent, math accent (None: the text form boxed).
MARKS = {
    0x300: (r"\`", r"\grave"), 0x301: (r"\'", r"\acute"), 0x302: (r"\^", r"\hat"),
    0x303: (r"\~", r"\tilde"), 0x304: (r"\=", r"\bar"), 0x306: (r"\u", r"\breve"),
    0x307: (r"\.", r"\dot"), 0x308: (r"\"", r"\ddot"), 0x30A: (r"\r", r"\mathring"),
    0x30B: (r"\H", None), 0x30C: (r"\v", r"\check"), 0x323: (r"\d", None),
    0x327: (r"\c", None), 0x328: (r"\k", None), 0x331: (r"\b", None),
    0x332: (r"\b", r"\underline"),
}

# Ranges whose every assigned character the table should cover.
COVERED = [(0x20, 0x7E), (0xA0, 0x17F), (0x384, 0x3CE), (0x2010, 0x205E),
           (0x2190, 0x21FF), (0x2200, 0x22FF), (0x2500, 0x259F)]

# Names whose meaning in troff is not their Unicode character's default.
NAME_FORMS = {
    "ru": (r"\textunderscore", None),     # baseline rule
    "bs": (r"\kelpnoglyph{bs}", None),    # the Bell System logo: no such glyph
    "radicalex": (r"\textasciimacron", None),
    "sqrtex": (r"\textasciimacron", None),
    "hy": ("{-}", None),
    "ff": ("ff", r"\mathrm{ff}"), "fi": ("fi", r"\mathrm{fi}"), "fl": ("fl", r"\mathrm{fl}"),
    "Fi": ("ffi", r"\mathrm{ffi}"), "Fl": ("ffl", r"\mathrm{ffl}"),
}


def brace_arg(s, i):
    """The balanced {...} group starting at s[i]: (content, index after)."""
    assert s[i] == "{"
    depth = 0
    for j in range(i, len(s)):
        if s[j] == "{" and s[j - 1] != "\\":
            depth += 1
        elif s[j] == "}" and s[j - 1] != "\\":
            depth -= 1
            if depth == 0:
                return s[i + 1:j], j + 1
    raise ValueError("unbalanced group")


def style_declarations():
    """Code points kelpcommon.sty declares: {cp: math form or None}."""
    src = STYLE.read_text(encoding="utf-8")
    src = "\n".join(line.split("%")[0] if not line.startswith("%") else ""
                    for line in src.splitlines())
    found = {}
    for m in re.finditer(r"\\kelp@d([cm])\{([0-9A-F]{4})\}", src):
        body, _ = brace_arg(src, m.end())
        found[int(m.group(2), 16)] = " ".join(body.split()) if m.group(1) == "m" else None
    table = re.search(r"\\kelp@bxtable\s+((?:[0-9A-F]{8}\s+)+)", src)
    for entry in table.group(1).split():
        found[int(entry[:4], 16)] = None
    return found


def utf8_literal(cp):
    return "".join("\\x%02x" % b for b in chr(cp).encode("utf-8"))


class Forms:
    def __init__(self):
        self.style = style_declarations()

    def boxed(self, text):
        return r"\mbox{%s}" % text

    def single(self, cp):
        """(text, math) for one code point, or None."""
        if cp in EXPLICIT:
            text, math = EXPLICIT[cp]
            if text is None:
                text = r"\ensuremath{%s}" % math
            return text, math if math is not None else self.boxed(text)
        if cp in GREEK:
            return r"\kelpgreek{%s}" % GREEK[cp], GREEK[cp]
        if cp in self.style:
            math = self.style[cp]
            if math is None or "@" in math:  # the style's own definition, in both modes
                return utf8_literal(cp), utf8_literal(cp)
            return r"\ensuremath{%s}" % math, math
        if 0x21 <= cp <= 0x7E:
            return chr(cp), chr(cp)
        seq = self.decompose(cp)
        if len(seq) > 1:
            return self.sequence(seq)
        return None

    def decompose(self, cp):
        d = unicodedata.decomposition(chr(cp))
        if not d or d.startswith("<"):
            return [cp]
        out = []
        for part in d.split():
            out += self.decompose(int(part, 16))
        return out

    def sequence(self, seq):
        """(text, math) for a base and combining marks, or None."""
        base = self.single(seq[0]) if seq[0] not in (0x69, 0x6A) else None
        if seq[0] in (0x69, 0x6A):   # accents go on the dotless letters
            base = ((r"\i", r"\imath") if seq[0] == 0x69 else (r"\j", r"\jmath"))
        if base is None or any(m not in MARKS for m in seq[1:]):
            return None
        text, math = base
        text_ok = not text.startswith(r"\ensuremath") and not text.startswith(r"\kelpgreek")
        math_ok = all(MARKS[m][1] for m in seq[1:])
        if not text_ok and not math_ok:
            return None
        for m in seq[1:]:
            if text_ok:
                text = "%s{%s}" % (MARKS[m][0], text)
            if math_ok:
                math = "%s{%s}" % (MARKS[m][1], math)
        if not text_ok:
            text = r"\ensuremath{%s}" % math
        if not math_ok:
            math = self.boxed(text)
        elif seq[0] < 0x370:
            # Latin letters stay upright, as troff sets them in equations.
            math = self.boxed(text)
        return text, math


def parse_groff_char(path):
    opener = gzip.open if str(path).endswith(".gz") else open
    with opener(path, "rt", encoding="utf-8", errors="replace") as f:
        rows = []
        for line in f:
            cols = line.rstrip("\n").split("\t")
            if len(cols) >= 4 and cols[1].startswith("\\e[") and cols[1].endswith("]"):
                name = cols[1][3:-1].replace("\\e", "\\")
                uni = cols[3].split()[0]
                spacing = re.search(r"\((u[0-9A-F]+)\)", cols[3])
                rows.append((name, uni if uni.startswith("u") else "",
                             spacing.group(1) if spacing else None))
        return rows


def codes(uform):
    return [int(x, 16) for x in uform[1:].split("_")] if uform else []


def cxx_string(s):
    out = []
    i = 0
    while i < len(s):
        if s.startswith("\\x", i) and re.match(r"\\x[0-9a-f]{2}", s[i:i + 4]):
            out.append(s[i:i + 4])
            i += 4
            # A hex escape ends at the next non-hex digit: split the literal.
            if i < len(s) and re.match(r"[0-9a-fA-F]", s[i]) and not s.startswith("\\x", i):
                out.append('""')
            continue
        ch = s[i]
        out.append({"\\": "\\\\", '"': '\\"'}.get(ch, ch))
        i += 1
    return '"' + "".join(out) + '"'


def main():
    manpage = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/man/man7/groff_char.7.gz"
    forms = Forms()
    named = []
    missing = []
    for name, uni, spacing in parse_groff_char(manpage):
        seq = codes(spacing or uni)
        if name in NAME_FORMS:
            text, math = NAME_FORMS[name]
            pair = (text, math if math is not None else forms.boxed(text))
        elif len(seq) == 1:
            pair = forms.single(seq[0])
        else:
            composed = unicodedata.normalize("NFC", "".join(map(chr, seq)))
            pair = forms.single(ord(composed)) if len(composed) == 1 else forms.sequence(seq)
        if pair is None:
            missing.append(name)
            continue
        named.append((name, uni, pair[0], pair[1]))
    if missing:
        sys.exit("no LaTeX form for: " + " ".join(missing))
    named.sort(key=lambda r: r[0].encode())

    code_rows = {}
    for lo, hi in COVERED:
        for cp in range(lo, hi + 1):
            if unicodedata.category(chr(cp)) in ("Cn", "Mn", "Zl", "Zp"):
                continue
            pair = forms.single(cp)
            if pair is not None:
                code_rows[cp] = pair
    for cp in list(EXPLICIT) + list(GREEK) + list(forms.style):
        if cp not in code_rows and unicodedata.category(chr(cp)) not in ("Mn", "Cc"):
            pair = forms.single(cp)
            if pair is not None:
                code_rows[cp] = pair

    for lo, hi in COVERED:
        gaps = [cp for cp in range(lo, hi + 1) if cp not in code_rows
                and unicodedata.category(chr(cp)) not in ("Cn", "Mn", "Zl", "Zp")]
        if gaps:
            sys.stderr.write("placeholder in %04X-%04X: %s\n"
                             % (lo, hi, " ".join("%04X" % c for c in gaps)))
    composites = {}
    for cp in code_rows:
        seq = forms.decompose(cp)
        composed = unicodedata.normalize("NFC", "".join(map(chr, seq)))
        if 1 < len(seq) <= 4 and composed == chr(cp):
            composites[tuple(seq)] = code_rows[cp]
    for name, uni, text, math in named:
        seq = tuple(codes(uni))
        if len(seq) > 1 and seq not in composites:
            composites[seq] = (text, math)

    outdir = Path(sys.argv[2]) if len(sys.argv) > 2 else ROOT / "src" / "chars"
    head = ("// Generated by tools/glyphs/make_glyph_table.py from groff_char(7) and\n"
            "// tex/kelpcommon.sty; edit the generator, not this file.\n")
    with open(outdir / "glyph_names.inc", "w", encoding="utf-8") as f:
        f.write(head + "// %d names: name, Unicode form, text, math.\n" % len(named))
        for name, uni, text, math in named:
            f.write("{%s, %s, %s, %s},\n" % (cxx_string(name), cxx_string(uni),
                                            cxx_string(text), cxx_string(math)))
    with open(outdir / "glyph_codes.inc", "w", encoding="utf-8") as f:
        f.write(head + "// %d code points: code, text, math.\n" % len(code_rows))
        for cp in sorted(code_rows):
            text, math = code_rows[cp]
            f.write("{0x%04X, %s, %s},\n" % (cp, cxx_string(text), cxx_string(math)))
    with open(outdir / "glyph_composites.inc", "w", encoding="utf-8") as f:
        f.write(head + "// %d base characters with combining marks: sequence, text, math.\n"
                % len(composites))
        for seq in sorted(composites):
            text, math = composites[seq]
            keys = ", ".join("0x%04X" % c for c in seq + (0,) * (4 - len(seq)))
            f.write("{{%s}, %s, %s},\n" % (keys, cxx_string(text), cxx_string(math)))
    with open(outdir / "glyph_marks.inc", "w", encoding="utf-8") as f:
        f.write(head + "// %d combining marks: code, text accent, math accent (\"\": none).\n"
                % len(MARKS))
        for cp in sorted(MARKS):
            text, math = MARKS[cp]
            f.write("{0x%04X, %s, %s},\n" % (cp, cxx_string(text), cxx_string(math or "")))

if __name__ == "__main__":
    main()
