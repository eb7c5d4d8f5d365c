#!/usr/bin/env python3
"""Checks every include of src/ against the parts of the build.

Usage: check_parts.py PARTS_FILE SRC_DIR

PARTS_FILE (parts.txt, written by configure) has a line a part:
    <name> <folder> files=<file,…> uses=<part,…>
A file of src/ belongs to the part of the deepest folder that holds it (the
part that names it among its files, else the one that names none).  A file
may include, with "folder/…", only its own part and the parts its part uses,
directly or through others; an include of a file that no part holds is an
error too.  Exits 1 with a line per fault, 0 when there is none.
"""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)
SOURCE_ENDINGS = (".cpp", ".h", ".inc")


def read_parts(path):
    parts = {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            fields = line.split()
            if not fields:
                continue
            name, folder, files, uses = fields
            parts[name] = {
                "folder": "" if folder == "." else folder,
                "files": [x for x in files[len("files="):].split(",") if x],
                "uses": [x for x in uses[len("uses="):].split(",") if x],
            }
    return parts


def owner(parts, path):
    """The part that holds src/<path>, or None."""
    folder, name = os.path.split(path)
    while True:
        here = [p for p, v in parts.items() if v["folder"] == folder]
        named = [p for p in here if name in parts[p]["files"]]
        if named:
            return named[0]
        whole = [p for p in here if not parts[p]["files"]]
        if whole and path.startswith(folder):
            return whole[0]
        if not folder:
            return None
        # A file of a folder whose part names its files is nobody's.
        if here:
            return None
        folder = os.path.dirname(folder)


def reach(parts, name, seen=None):
    seen = set() if seen is None else seen
    for used in parts[name]["uses"]:
        if used not in seen:
            seen.add(used)
            if used in parts:
                reach(parts, used, seen)
    return seen


def check(parts, src):
    faults = []
    for name, part in parts.items():
        for used in part["uses"]:
            if used not in parts:
                faults.append(f"part {name} uses {used}, which is no part")
    for root, dirs, files in os.walk(src):
        dirs.sort()
        for file in sorted(files):
            if not file.endswith(SOURCE_ENDINGS):
                continue
            path = os.path.relpath(os.path.join(root, file), src)
            mine = owner(parts, path)
            if mine is None:
                faults.append(f"src/{path} belongs to no part: name it in its folder's CMakeLists.txt")
                continue
            allowed = reach(parts, mine) | {mine}
            with open(os.path.join(root, file), encoding="utf-8", errors="replace") as f:
                text = f.read()
            for included in INCLUDE.findall(text):
                if "/" not in included:
                    continue  # a file beside it or a generated one
                theirs = owner(parts, included)
                if theirs is None:
                    faults.append(f"src/{path} includes {included}, which no part holds")
                elif theirs not in allowed:
                    faults.append(f"src/{path} ({mine}) includes {included}: {theirs} is not a part {mine} uses")
    return faults


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    faults = check(read_parts(sys.argv[1]), sys.argv[2])
    if faults:
        print("Each part includes only itself and the parts it uses; these includes break that:")
        for fault in faults:
            print("  " + fault)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
