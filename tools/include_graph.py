#!/usr/bin/python3
"""Prints which rooms of the checkout include which: one line a room.

Usage: tools/include_graph.py [--root DIR] [--tests] [--files] [--check]

A room is a folder with one job (the engine core, a backend, platform/, app/,
the level kit in scenes/framework/, each level, the menus, each host), and
"game", the entry hook (app/EntryHook.*) that puts the game together. Every
#include of every source and header is resolved the way the compiler finds
it (beside the including file, then the checkout's top and each room's
include/ folder) and counted against the room of the file it names; SDL's
and JNI's own headers count as the rooms "SDL" and "JNI". A level is the
header scenes/levels/<Class>.h with every file whose name starts with
<Class> (Level2_Juice.cpp is level Level2's), the grouping the build uses.

--tests adds tests/ and bench/; --files names, after each included room, the
files that include it (to find an include that runs the wrong way). --check
prints only the includes that run the wrong way (a game room naming a room
above it or a level naming another level, the engine core naming a backend,
SDL or JNI, one host naming the desktop's or the page's folder) and exits 1
if there is one: the build refuses those it can see; this finds the rest
(an include by a relative path).
"""
import argparse
import os
import re
import sys
from collections import defaultdict

SOURCE_ENDINGS = (".h", ".hpp", ".cpp", ".cc")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')

# Folders that are rooms of their own, longest first wins.
ROOMS = [
    ("engine/backends/headless", "engine/headless"),
    ("engine/backends/sdl_assets", "engine/sdl_assets"),
    ("engine/backends/asset_files", "engine/asset_files"),
    ("engine/backends/settings", "engine/settings"),
    ("engine/backends/sdl", "engine/sdl"),
    ("engine/jni/jvm", "engine/jni_jvm"),
    ("engine/jni", "engine/jni"),
    ("engine", "engine"),
    ("platform", "platform"),
    # The entry hook puts the game together: the top room, in app/.
    ("app/EntryHook.", "game"),
    ("app", "app"),
    ("scenes/framework", "kit"),
    ("scenes/levels", "levels"),
    ("scenes/menus", "menus"),
    ("host/gate/sdl", "host/gate_sdl"),
    ("host/gate", "host/gate"),
    ("host/common", "host/common"),
    ("host/launch", "host/launch"),
    ("host/ads", "host/ads"),
    ("host/desktop", "host/desktop"),
    ("host/web", "host/web"),
    ("host/android", "host/android"),
    ("tests", "tests"),
    ("bench", "bench"),
]
LEVELS_DIR = "scenes/levels"


def level_stems(root):
    """Class names of the levels: headers that no shorter header name starts."""
    folder = os.path.join(root, LEVELS_DIR)
    if not os.path.isdir(folder):
        return []
    stems = sorted(f[:-2] for f in os.listdir(folder) if f.endswith(".h"))
    return [s for s in stems if not any(o != s and s.startswith(o) for o in stems)]


def room_of(rel, stems):
    for prefix, name in ROOMS:
        if rel == prefix or rel.startswith(prefix if prefix.endswith(".") else prefix + "/"):
            if name == "levels":
                base = os.path.basename(rel)
                owners = [s for s in stems if base.startswith(s)]
                return "levels/" + max(owners, key=len) if owners else "levels"
            if name == "tests" or name == "bench":
                parts = rel.split("/")
                return "/".join(parts[:2]) if len(parts) > 2 else name
            return name
    return None


def source_files(root, with_tests):
    skip = {"build", ".git", "node_modules", "assets", "tools"}
    if not with_tests:
        skip |= {"tests", "bench"}
    for dirpath, dirnames, filenames in os.walk(root):
        rel_dir = os.path.relpath(dirpath, root)
        top = rel_dir.split(os.sep)[0]
        if top in skip or top.startswith("build"):
            dirnames[:] = []
            continue
        for f in sorted(filenames):
            if f.endswith(SOURCE_ENDINGS):
                yield os.path.normpath(os.path.join(rel_dir, f))


def include_roots(root):
    """The checkout's top and every include/ folder below it."""
    roots = [root]
    for dirpath, dirnames, _ in os.walk(root):
        rel = os.path.relpath(dirpath, root)
        if rel.split(os.sep)[0].startswith("build") or ".git" in rel.split(os.sep):
            dirnames[:] = []
            continue
        if "include" in dirnames:
            roots.append(os.path.join(dirpath, "include"))
    return roots


def resolve(root, including, name, roots, all_files):
    candidates = [os.path.join(root, os.path.dirname(including), name)]
    candidates += [os.path.join(r, name) for r in roots]
    for c in candidates:
        if os.path.isfile(c):
            return os.path.relpath(os.path.realpath(c), os.path.realpath(root))
    # A private include folder a build file adds (engine/src): the one file
    # of the checkout whose path ends so.
    matches = [f for f in all_files if f == name or f.endswith("/" + name)]
    return matches[0] if len(matches) == 1 else None


def private(rel):
    """Whether a file is a room's inside: under src/ of a room with include/."""
    parts = rel.split("/")
    return "src" in parts[:-1]


def external_room(name):
    if name.startswith("SDL") or name.startswith("SDL2/"):
        return "SDL"
    if name == "jni.h":
        return "JNI"
    return None


def graph(root, with_tests):
    stems = level_stems(root)
    roots = include_roots(root)
    edges = defaultdict(lambda: defaultdict(set))
    rooms = set()
    all_files = list(source_files(root, True))
    for rel in source_files(root, with_tests):
        src_room = room_of(rel, stems)
        if src_room is None:
            continue
        rooms.add(src_room)
        with open(os.path.join(root, rel), encoding="utf-8", errors="replace") as f:
            for line in f:
                m = INCLUDE.match(line)
                if not m:
                    continue
                name = m.group(2)
                target = external_room(name)
                if target is None:
                    found = resolve(root, rel, name, roots, all_files)
                    target = room_of(found, stems) if found else None
                    if target and target != src_room and private(found):
                        target += " (inside: " + os.path.basename(found) + ")"
                if target and target != src_room:
                    edges[src_room][target].add(rel)
    return rooms, edges


# What each game room may include, besides itself; the levels each their own.
GAME_ORDER = ["engine", "platform", "app", "kit", "levels", "menus", "game"]


def allowed(src, target):
    """Whether room `src` may include room `target` (None: not checked)."""
    target = target.split(" (inside")[0]
    base = lambda r: "levels" if r.startswith("levels/") else r
    if src == "engine":
        return target == "engine"
    if base(src) in GAME_ORDER:
        if target.startswith("levels/") and src.startswith("levels/"):
            return False  # another level
        t = base(target)
        if t not in GAME_ORDER:
            return False  # a backend, a host, SDL, JNI
        return GAME_ORDER.index(t) < GAME_ORDER.index(base(src))
    if src in ("host/desktop", "host/web"):
        return target not in ("host/desktop", "host/web")
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(__file__), ".."))
    parser.add_argument("--tests", action="store_true", help="also tests/ and bench/")
    parser.add_argument("--files", action="store_true", help="name the including files")
    parser.add_argument("--check", action="store_true", help="only the includes that run the wrong way")
    args = parser.parse_args()
    root = os.path.abspath(args.root)
    rooms, edges = graph(root, args.tests)
    if args.check:
        wrong = [(r, t, f) for r in sorted(rooms) for t in sorted(edges[r]) if allowed(r, t) is False
                 for f in sorted(edges[r][t])]
        for room, target, f in wrong:
            print(f"{f}: room {room} includes {target}")
        print(f"{len(wrong)} includes run the wrong way" if wrong else "every include runs the right way")
        return 1 if wrong else 0
    width = max(len(r) for r in rooms) if rooms else 0
    for room in sorted(rooms):
        targets = sorted(edges[room])
        if args.files:
            parts = [f"{t} ({', '.join(sorted(edges[room][t]))})" for t in targets]
        else:
            parts = targets
        print(f"{room:<{width}} -> {', '.join(parts) if parts else '(nothing)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
