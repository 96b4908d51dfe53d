#!/usr/bin/env python3
"""Prints the includes between the game's folders that break the layer order.

The order is read from docs/architecture.md, section "Layers of the game": the first fenced
block there lists the folders of game/, top layer first, one layer a line. A file may include
its own folder and any folder below its own; an include of a folder above is printed with
file:line. The exceptions that section names are printed as such: a bullet that starts with what
includes (`folder/` or `game/folder/file.cpp`), an arrow, and what it may include (`folder/` or
`game/folder/file.hpp`, one or more), then why. A folder of game/ that the order does not name
is reported too.

It informs, it is not a test: the exit status is 0 whatever it finds.
Usage: scripts/check_layers.py [ROOT]   (ROOT: the checkout, by default the one holding this file)
"""
import os
import re
import sys
from collections import Counter

INCLUDE = re.compile(r'^\s*#\s*include\s+"(game/([A-Za-z0-9_]+)/[^"]+)"')
EXCEPTION = re.compile(r"^\s*[-*]\s+`([^`]+)`\s*(?:→|->)\s*((?:`[^`]+`(?:\s*(?:,|and)?\s*))+)")


def read_order(doc_path):
    """The folders by layer (index 0 = bottom) and the named exceptions {(includer, included)}."""
    text = open(doc_path, encoding="utf-8").read()
    start = text.find("## Layers of the game")
    if start < 0:
        return None, set()
    section = text[start:]
    following = re.search(r"\n## ", section[3:])
    if following:
        section = section[: following.start() + 3]
    block = re.search(r"```[^\n]*\n(.*?)```", section, re.S)
    if not block:
        return None, set()
    layers = []
    for line in block.group(1).splitlines():
        folders = re.findall(r"(?<![\w/])([a-z_]+)/", line.split("—")[0])
        if folders:
            layers.append(folders)
    layers.reverse()  # written top first
    exceptions = set()
    for line in section.splitlines():
        m = EXCEPTION.match(line)
        if m:
            for target in re.findall(r"`([^`]+)`", m.group(2)):
                exceptions.add((m.group(1), target))
    return layers, exceptions


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.dirname(here)
    layers, exceptions = read_order(os.path.join(root, "docs", "architecture.md"))
    if not layers:
        print("docs/architecture.md has no layer order (section \"Layers of the game\")")
        return 0
    rank = {folder: i for i, names in enumerate(layers) for folder in names}
    game = os.path.join(root, "game")
    unknown = sorted(d for d in os.listdir(game)
                     if os.path.isdir(os.path.join(game, d)) and d not in rank)
    breaks, named = [], []
    for dirpath, _, files in sorted(os.walk(game)):
        for name in sorted(files):
            if not name.endswith((".hpp", ".cpp", ".h", ".inl")):
                continue
            path = os.path.join(dirpath, name)
            rel = os.path.relpath(path, root)
            folder = rel.split(os.sep)[1]
            if folder not in rank:
                continue
            for n, line in enumerate(open(path, encoding="utf-8", errors="replace"), 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                header, target = m.group(1), m.group(2)
                if target not in rank or rank[target] <= rank[folder]:
                    continue
                entry = (rel, n, folder, target, line.strip())
                excused = any((a, b) in exceptions for a in (rel, folder + "/")
                              for b in (header, target + "/"))
                (named if excused else breaks).append(entry)

    for rel, n, folder, target, include in breaks:
        print(f"{rel}:{n}: {folder}/ includes {target}/ above it: {include}")
    for rel, n, folder, target, include in named:
        print(f"{rel}:{n}: {folder}/ includes {target}/ above it (a named exception): {include}")
    for d in unknown:
        print(f"game/{d}/: a folder the layer order does not name")
    missing = [f + "/" for f in rank if not os.path.isdir(os.path.join(game, f))]
    if missing:
        print("folders the order names that game/ has not (yet): " + " ".join(missing))
    pairs = Counter((f, t) for _, _, f, t, _ in breaks)
    print(f"{len(breaks)} includes break the layer order, {len(named)} are named exceptions"
          + (f", {len(unknown)} folders unplaced" if unknown else ""))
    for (f, t), count in sorted(pairs.items(), key=lambda kv: (-kv[1], kv[0])):
        print(f"  {f}/ -> {t}/: {count}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
