#!/usr/bin/env python3
"""Runs the roff case files through groff and compares what its .tm lines
write with the expected lines of each case.

    check_groff.py FILE...            compare; exit 1 where groff differs
    check_groff.py --write FILE...    rewrite the expected lines from groff

A case is "### name", troff lines, "--- expect" and the lines .tm writes.
Two short forms stand for programs (the C++ runner reads them the same way):
    = EXPR<TAB>VALUE   .nr x EXPR and the value \\nx; "invalid" where groff
                       leaves the register as it was
    ? COND<TAB>T       .ie COND .tm T / .el .tm F
groff runs as a typesetter (-Tps) without output (-z); its own warnings and
errors ("troff: ...") are not part of what is compared.
"""
import subprocess
import sys

SENTINEL = "12345678"


def expand(line):
    """The program lines of one input line, and its expected line if short."""
    if line.startswith("= "):
        expr, value = line[2:].split("\t")
        prog = [".nr x " + SENTINEL, ".nr x " + expr, ".tm \\nx"]
        return prog, SENTINEL if value == "invalid" else value
    if line.startswith("? "):
        cond, value = line[2:].split("\t")
        return [".ie " + cond + " .tm T", ".el .tm F"], value
    return [line], None


def parse(path):
    cases, cur, section = [], None, None
    for raw in open(path, encoding="utf-8").read().split("\n"):
        if raw.startswith("### "):
            cur = {"name": raw[4:], "input": [], "expect": [], "short": False}
            cases.append(cur)
            section = "input"
        elif raw == "--- expect" and cur:
            section = "expect"
        elif cur is None or (raw == "" and section == "expect"):
            continue
        elif section == "input":
            prog, value = expand(raw)
            cur["input"] += prog
            if value is not None:
                cur["expect"].append(value)
                cur["short"] = True
        else:
            cur["expect"].append(raw)
    return cases


def groff(lines):
    p = subprocess.run(["groff", "-Tps", "-z"], input="\n".join(lines) + "\n",
                       capture_output=True, text=True)
    return [l for l in p.stderr.split("\n") if l and not l.startswith("troff:")]


def main(argv):
    write = argv[:1] == ["--write"]
    files = argv[1:] if write else argv
    bad = 0
    for path in files:
        cases = parse(path)
        for c in cases:
            got = groff(c["input"])
            if got != c["expect"] and not write:
                bad += 1
                print(f"{path}: {c['name']}\n  groff: {got}\n  case:  {c['expect']}")
            c["got"] = got
        if write:
            rewrite(path, cases)
    return 1 if bad else 0


def rewrite(path, cases):
    """Writes groff's lines as the expected lines of the full-form cases."""
    out, lines, i = [], open(path, encoding="utf-8").read().split("\n"), 0
    by_name = {c["name"]: c for c in cases}
    while i < len(lines):
        l = lines[i]
        out.append(l)
        i += 1
        if l.startswith("### ") and not by_name[l[4:]]["short"]:
            while i < len(lines) and not lines[i].startswith("--- expect") and not lines[i].startswith("### "):
                out.append(lines[i])
                i += 1
            while i < len(lines) and not lines[i].startswith("### "):
                i += 1
            out += ["--- expect"] + by_name[l[4:]]["got"] + [""]
    open(path, "w", encoding="utf-8").write("\n".join(out).rstrip("\n") + "\n")


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
