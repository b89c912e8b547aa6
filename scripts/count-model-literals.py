#!/usr/bin/env python3
"""Counts the places in the game folders that compare a car model with a number.

What counts, once each:
  - `X op N` or `N op X` with op one of == != < <= > >= (integer N),
  - `Between(X, N, N)`, `In(X, N, N)`, `InRange(X, N, N)` (a range written as a call),
  - every `case N:` directly inside a `switch (X)`,
where X is a car-model expression: a name ending in `model`/`Model` (`model`,
`car.model`, `lead->model`, `leadModel`, `GetPlayerCarModel()`), or a local
name the same file fills from one (`const int m = car->model;`), or the `m` of
a function that takes `int m` in a file that does so for models.
Comments and string literals are ignored.  Usage:
  scripts/count-model-literals.py [--list] [root]
"""
import os
import re
import sys

FOLDERS = ["trip", "actors", "effects", "cars", "economy", "road_objects", "enemies",
           "road", "driving", "stops", "screens"]
OPS = r"(?:==|!=|<=|>=|<(?!<)|>(?!>))"
INT = r"(?<![\w.])\d+(?![\w.])"


def strip(text):
    # Blank out comments and string/char literals, keeping line breaks.
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i)); i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j])); i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (j - i - 1) + c); i = j + 1
        else:
            out.append(c); i += 1
    return "".join(out)


def model_expr(text):
    names = set()
    for m in re.finditer(r"\bint(?:32_t)?\s+(\w+)\s*=\s*([^;]*);", text):
        if re.search(r"[mM]odel\b|[mM]odel\(\)", m.group(2)) and not re.search(r"[mM]odel\w", m.group(1)):
            names.add(m.group(1))
    if re.search(r"\w+\((?:int c, )?int m\)", text):
        names.add("m")
    alias = "|".join(sorted(re.escape(n) for n in names))
    core = r"(?:[\w.\[\]]+(?:->|\.))*\w*[mM]odel(?:\(\))?"
    return core if not alias else r"(?:%s|\b(?:%s)\b)" % (core, alias)


def count_file(path):
    text = strip(open(path, encoding="utf-8").read())
    x = model_expr(text)
    hits = []
    lines = text.split("\n")
    comp = re.compile(r"(?<![\w.>])%s\s*%s\s*%s|%s\s*%s\s*(?<![\w.>])%s(?![\w(])" % (x, OPS, INT, INT, OPS, x))
    call = re.compile(r"\b(?:Between|In|InRange)\(\s*%s\s*,\s*\d+\s*,\s*\d+\s*\)" % x)
    for no, line in enumerate(lines, 1):
        for m in comp.finditer(line):
            hits.append((no, m.group(0)))
        for m in call.finditer(line):
            hits.append((no, m.group(0)))
    sw = re.compile(r"\bswitch\s*\(\s*%s\s*\)\s*\{" % x)
    for m in sw.finditer(text):
        depth, i = 1, m.end()
        while i < len(text) and depth:
            ch = text[i]
            if ch == "{": depth += 1
            elif ch == "}": depth -= 1
            elif depth == 1 and text.startswith("case", i) and not re.match(r"\w", text[i - 1]):
                c = re.match(r"case\s+(\d+)\s*:", text[i:])
                if c:
                    hits.append((text.count("\n", 0, i) + 1, c.group(0)))
            i += 1
    return hits


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = args[0] if args else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    listing = "--list" in sys.argv
    total = 0
    for folder in FOLDERS:
        for dirpath, _, files in sorted(os.walk(os.path.join(root, folder))):
            for f in sorted(files):
                if not f.endswith((".cpp", ".h")):
                    continue
                p = os.path.join(dirpath, f)
                hits = count_file(p)
                total += len(hits)
                if listing:
                    for no, h in sorted(hits):
                        print("%s:%d: %s" % (os.path.relpath(p, root), no, h))
    print(total)


if __name__ == "__main__":
    main()
