#!/usr/bin/env python3
"""Prints figures about how readable the game's code is, measured the same way
every time, so that a clean-up can be judged by its before and after numbers.

Usage: scripts/code-figures.sh [--list] [source tree] [build folder]
  --list        also name what each figure counts
  source tree   default: the repository this script lives in
  build folder  default: <source tree>/build when it holds the game's object
                files; without one, figure 2 is left out with a note

What is measured, and how:
  1. Up-call headers. A header in a game folder that declares a function (a
     free function or a class's method) which is defined only in a folder after
     its own in the folder order (the order of scripts/check-layers.sh). Source
     level: universal-ctags lists every header's declarations and every game
     source's definitions; a declaration and a definition match by name and
     scope (class or namespace). Definitions in an anonymous namespace or marked
     static do not count. Each header is listed with the number of such
     functions and the folders that define them; after them, the same for the
     objects a header declares extern and a later folder defines.
  2. Upward link symbols. Link level, from the object files of the build folder
     (CMakeFiles/gv_game.dir/<folder>/...): a symbol an object file of a game
     folder leaves undefined and only objects of later game folders define
     (one `nm -A` over the objects). Given twice: each symbol once, and each
     symbol once per lower folder that uses it (a symbol two folders use counts
     two); the folders it goes into are counted the second way.
  3. Game sources (.cpp in the game folders) that include
     engine/game_interface.h themselves, out of all game sources; the game
     headers that include it are given beside them.
  4. Function names carrying a design number: the distinct names of functions
     the game folders define (a definition ctags finds in a source) or declare in
     their headers (which catches the functions a macro defines), where the name
     ends in digits after a letter (FireWeapon63, SetUpBoss27, Update48).
     Lambdas and other unnamed functions are left out, and so are names whose
     digits are a width, a dimension or a unit range rather than a design
     number: ...Int8/16/32/64, ...Vec2/3/4, Atan2, Normalize2/3, Utf8/16,
     ...01 (Clamp01, Random01), Crc32, Md5, Sha1.
  5. Play*Sound(<number>) calls: calls of a function whose name starts with
     Play and ends with Sound, whose first argument holds an integer literal
     (PlaySound(146, ...), PlaySound(up ? 213 : 123, m), PlaySound(66 + r, a)).
     A literal inside parentheses within the argument (a random draw's mask,
     a count less one) or beside a comparison (the condition of a choice) is
     not a sound number. Comments and strings are ignored; declarations and
     definitions are not calls.
  6. Literal car-model comparisons: the count of scripts/count-model-literals.py
     (its rules are written there).
  7. The ten longest functions in the game folders: a definition's lines from
     its first line to its closing brace, as ctags gives them.
  8. Pairs of repeated code in the product code (platform/, engine/, tuning/ and
     the game folders, copied to a temporary folder so that only they are read):
     the pair count of `duplicates --min-lines 6`. Left out with a note when the
     `duplicates` command is not installed.
"""
import glob
import importlib.util
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

FOLDERS = ["trip", "actors", "effects", "cars", "economy", "road_objects", "enemies",
           "road", "driving", "stops", "screens"]
RANK = {f: i for i, f in enumerate(FOLDERS)}
PRODUCT = ["platform", "engine", "tuning"] + FOLDERS
HERE = os.path.dirname(os.path.abspath(__file__))

# Names whose trailing digits are not a design number.
NOT_DESIGN = re.compile(
    r"(?:[Ii]nt(?:8|16|32|64)|[Vv]ec[234]|Atan2|Normalize[23]|[Uu]tf(?:8|16)|01|Crc32|Md5|Sha1)$")
NUMBERED = re.compile(r"[A-Za-z][0-9]+$")


def folder_of(rel):
    top = rel.split(os.sep, 1)[0]
    return top if top in RANK else None


def game_files(root, exts):
    out = []
    for folder in FOLDERS:
        for dirpath, _, files in sorted(os.walk(os.path.join(root, folder))):
            for f in sorted(files):
                if f.endswith(exts):
                    out.append(os.path.relpath(os.path.join(dirpath, f), root))
    return out


def load_model_counter():
    spec = importlib.util.spec_from_file_location("count_model_literals",
                                                  os.path.join(HERE, "count-model-literals.py"))
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def ctags(root, files):
    """The functions and variables the given files define or declare, as ctags gives them."""
    if not files:
        return []
    version = subprocess.run(["ctags", "--version"], capture_output=True, text=True).stdout \
        if shutil.which("ctags") else ""
    if "Universal Ctags" not in version:
        sys.exit("code-figures: universal-ctags (the ctags command) is needed")
    # The start-up objects' definitions begin with their construction step, a
    # macro that ctags would otherwise read as a call.
    cmd = ["ctags", "--output-format=json", "--language-force=C++", "--kinds-C++=fpxv",
           "--fields=+neKSZ", "--fields-C++=+{properties}", "-D", "GV_START_UP(step)=",
           "-o", "-", "-L", "-"]
    res = subprocess.run(cmd, cwd=root, input="\n".join(files), capture_output=True, text=True,
                         check=True)
    tags = []
    for line in res.stdout.splitlines():
        t = json.loads(line)
        if t.get("_type") == "tag":
            tags.append(t)
    return tags


def local(tag):
    """A definition no other file can call: static, or in an unnamed namespace."""
    return "__anon" in tag.get("scope", "") or "static" in tag.get("properties", "").split(",")


def unnamed(name):
    return name.startswith("__anon") or "lambda" in name


def scope_key(tag):
    return (tag.get("scope", ""), tag["name"])


# ---- 1. Up-call headers ----
def up_call_headers(tags, declared="prototype", definition="function"):
    """Headers declaring what only later folders define: functions by default,
    or with ("externvar", "variable") the objects declared extern."""
    defined = {}
    for t in tags:
        if t["kind"] == definition and not local(t):
            defined.setdefault(scope_key(t), set()).add(folder_of(t["path"]))
    rows = []
    for header in sorted({t["path"] for t in tags if t["path"].endswith(".h")}):
        own = RANK[folder_of(header)]
        names, into = set(), set()
        for t in tags:
            if t["path"] != header or t["kind"] != declared:
                continue
            where = defined.get(scope_key(t), set())
            if where and all(RANK[f] > own for f in where):
                names.add(scope_key(t))
                into |= where
        if names:
            rows.append((header, sorted(names), sorted(into, key=RANK.get)))
    return rows


# ---- 2. Upward link symbols ----
def upward_symbols(build):
    base = os.path.join(build, "CMakeFiles", "gv_game.dir")
    objs = sorted(o for o in glob.glob(os.path.join(base, "**", "*.o"), recursive=True)
                  if folder_of(os.path.relpath(o, base)))
    if not objs:
        return None
    # One nm over every object file: "<file>: [address] <type> <symbol>".
    res = subprocess.run(["nm", "-A", *objs], capture_output=True, text=True, check=True)
    definers, needs = {}, []
    for line in res.stdout.splitlines():
        cut = line.find(".o:")
        if cut < 0:
            continue
        path, parts = line[:cut + 2], line[cut + 3:].split()
        if len(parts) < 2:
            continue
        kind, sym = parts[-2], parts[-1]
        f = folder_of(os.path.relpath(path, base))
        if kind == "U":
            needs.append((f, sym))
        elif kind in "TWVDBRGSiu":
            definers.setdefault(sym, set()).add(f)
    # symbol -> (the folders that define it, the lower folders that use it)
    up = {}
    for f, sym in needs:
        where = definers.get(sym)
        if where and all(RANK[d] > RANK[f] for d in where):
            up.setdefault(sym, (where, set()))[1].add(f)
    return up


def demangle(symbols):
    if not symbols or not shutil.which("c++filt"):
        return list(symbols)
    res = subprocess.run(["c++filt"], input="\n".join(symbols), capture_output=True, text=True)
    return res.stdout.splitlines()


# ---- 3. Sources including the engine's game interface ----
INTERFACE = re.compile(r'^\s*#\s*include\s*"engine/game_interface\.h"', re.M)


def interface_includes(root):
    srcs = game_files(root, (".cpp",))
    heads = game_files(root, (".h",))
    def including(files):
        return [p for p in files if INTERFACE.search(open(os.path.join(root, p), encoding="utf-8").read())]
    return including(srcs), srcs, including(heads)


# ---- 4. Numbered names ----
def numbered_names(tags):
    names = set()
    for t in tags:
        name = t["name"]
        if t["kind"] not in ("function", "prototype"):
            continue
        if t["kind"] == "prototype" and not t["path"].endswith(".h"):
            continue
        if unnamed(name) or not NUMBERED.search(name) or NOT_DESIGN.search(name):
            continue
        names.add(name)
    return sorted(names)


# ---- 5. Play*Sound(<number>) calls ----
SOUND_CALL = re.compile(r"(?<![\w.>:])(?:[\w]+(?:\.|->|::))?(Play\w*Sound)\s*\(")
DECLARATION = re.compile(r"(?:\b(?:void|bool|int|int32_t|float|auto)\s+|::)(?:\w+::)*Play\w*Sound\s*\($")
INT = re.compile(r"(?<![\w.])\d+(?![\w.])")


def first_argument(text, i):
    depth, start = 0, i
    while i < len(text):
        c = text[i]
        if c in "([{":
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return text[start:i]
            depth -= 1
        elif c == "," and depth == 0:
            return text[start:i]
        i += 1
    return text[start:]


def sound_operands(arg):
    """The argument without what cannot be a sound number itself: the inside of
    parentheses (a random draw's mask, a count less one) and the operands of a
    comparison (the condition of a choice between two sounds)."""
    while True:
        shorter = re.sub(r"\([^()]*\)", " _ ", arg)
        if shorter == arg:
            break
        arg = shorter
    return re.sub(r"\w*\s*(?:==|!=|<=|>=|<|(?<!-)>)\s*\w*", " ", arg)


def sound_calls(root, strip):
    hits = []
    for p in game_files(root, (".cpp", ".h")):
        text = strip(open(os.path.join(root, p), encoding="utf-8").read())
        for m in SOUND_CALL.finditer(text):
            head = text[max(0, m.start() - 40):m.end()]
            if DECLARATION.search(head):
                continue
            arg = first_argument(text, m.end())
            if INT.search(sound_operands(arg)):
                line = text.count("\n", 0, m.start()) + 1
                hits.append("%s:%d: %s(%s" % (p, line, m.group(1), " ".join(arg.split())))
    return hits


# ---- 7. Longest functions ----
def longest_functions(tags, n=10):
    rows = []
    for t in tags:
        if t["kind"] != "function" or "end" not in t or unnamed(t["name"]):
            continue
        scope = t.get("scope", "")
        named_scope = "::".join(s for s in scope.split("::") if not s.startswith("__anon"))
        name = (named_scope + "::" if named_scope else "") + t["name"]
        rows.append((t["end"] - t["line"] + 1, name, t["path"], t["line"]))
    rows.sort(key=lambda r: (-r[0], r[2], r[3]))
    return rows[:n]


# ---- 8. Repeated code ----
def duplicate_pairs(root):
    if not shutil.which("duplicates"):
        return None, "the duplicates command is not installed"
    with tempfile.TemporaryDirectory() as tmp:
        for folder in PRODUCT:
            if os.path.isdir(os.path.join(root, folder)):
                shutil.copytree(os.path.join(root, folder), os.path.join(tmp, folder))
        res = subprocess.run(["duplicates", "--repo", tmp, "--min-lines", "6", "--most", "1",
                              "--seconds", "300"], capture_output=True, text=True)
    out = res.stdout.splitlines()
    first = out[0] if out else ""
    note = "; ".join(l for l in out if l.startswith("incomplete:"))
    m = re.match(r"(\d+) pairs? of places", first)
    if m:
        return int(m.group(1)), note
    if first.startswith("no duplicates"):
        return 0, note
    return None, "duplicates said: " + (first or res.stderr.strip())


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    root = os.path.abspath(args[0] if args else os.path.join(HERE, ".."))
    build = args[1] if len(args) > 1 else os.path.join(root, "build")
    listing = "--list" in sys.argv
    model = load_model_counter()

    tags = ctags(root, game_files(root, (".cpp", ".h")))

    rows = up_call_headers(tags)
    print("1. up-call headers: %d declaring %d functions defined in a later folder"
          % (len(rows), sum(len(r[1]) for r in rows)))
    for header, names, into in rows:
        print("   %-40s %3d  -> %s" % (header, len(names), ", ".join(f + "/" for f in into)))
        if listing:
            print("      " + " ".join((s + "::" if s else "") + n for s, n in names))
    rows = up_call_headers(tags, "externvar", "variable")
    print("   and %d declaring %d objects (extern) defined in a later folder"
          % (len(rows), sum(len(r[1]) for r in rows)))
    for header, names, into in rows:
        print("   %-40s %3d  -> %s" % (header, len(names), ", ".join(f + "/" for f in into)))
        if listing:
            print("      " + " ".join(n for _, n in names))

    up = upward_symbols(build) if os.path.isdir(build) else None
    if up is None:
        print("2. upward link symbols: left out (no game object files under %s)" % build)
    else:
        into, uses = {}, 0
        for where, users in up.values():
            uses += len(users)
            for f in where:
                into[f] = into.get(f, 0) + len(users)
        print("2. upward link symbols: %d, counted once per folder using one: %d (into %s)" % (
            len(up), uses, ", ".join("%s/ %d" % (f, into[f]) for f in sorted(into, key=RANK.get))))
        if listing:
            syms = sorted(up)
            for sym, shown in sorted(zip(syms, demangle(syms)), key=lambda r: r[1]):
                where, users = up[sym]
                print("   %-50s %s -> %s" % (shown, ", ".join(sorted(users, key=RANK.get)),
                                             ", ".join(sorted(where, key=RANK.get))))

    inc, srcs, heads = interface_includes(root)
    print("3. game sources including engine/game_interface.h: %d of %d (and %d game headers)"
          % (len(inc), len(srcs), len(heads)))

    names = numbered_names(tags)
    print("4. function names carrying a design number: %d" % len(names))
    if listing:
        print("   " + " ".join(names))

    calls = sound_calls(root, model.strip)
    print("5. Play*Sound(<number>) calls: %d" % len(calls))
    if listing:
        for c in calls:
            print("   " + c)

    literals = sum(len(model.count_file(os.path.join(root, p))) for p in game_files(root, (".cpp", ".h")))
    print("6. literal car-model comparisons: %d" % literals)

    print("7. longest functions:")
    for lines, name, path, line in longest_functions(tags):
        print("   %4d  %-40s %s:%d" % (lines, name, path, line))

    pairs, note = duplicate_pairs(root)
    if pairs is None:
        print("8. duplicates pairs on product code: left out (%s)" % note)
    else:
        print("8. duplicates pairs on product code: %d%s" % (pairs, " (" + note + ")" if note else ""))


if __name__ == "__main__":
    main()
