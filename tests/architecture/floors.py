#!/usr/bin/env python3
"""Keeps the floors of the code (ARCHITECTURE.md) from the #include lines.

    floors.py [ROOT] [--pending FILE]

Reads every source file under ROOT/engine and ROOT/game, resolves each
#include to a file of the tree (next to the including file first, then from
game/ and engine/src/, as the build's include paths do; a name that is not in
the tree is a system or library header and is left alone) and checks:

  - the engine includes nothing from game/;
  - game/framework/ includes nothing from game/battle/, game/frontend/ or
    game/devtools/ (the developer tools come in through framework/DevTools.h,
    which they fill in);
  - the game's folders (framework, battle, frontend, audio, devtools, ... and
    the program's own files in game/ itself) include each other without a
    cycle.

An include the second rule forbids is reported once, as itself, and left out
of the cycle search. So are the folder edges a pending file lists, for a
cycle that must stay open for a while during a move: one `from -> to` a line
(folders under game/, `#` starts a comment). The test suite runs the check
without one: the code has no known cycle. A pending edge no include makes
any more is reported too, so such a list only shrinks.

Prints every problem with the file and line that causes it and ends with
status 1; with none, one line of counts and status 0.
"""

import argparse
import os
import re
import sys

SOURCE_SUFFIXES = (".h", ".hpp", ".c", ".cc", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
# Include roots after the including file's own folder.
INCLUDE_ROOTS = ("game", os.path.join("engine", "src"))
# What game/framework/ must not include.
ABOVE_FRAMEWORK = ("game/battle", "game/frontend", "game/devtools")


class Include:
    def __init__(self, source, line, name, target):
        self.source = source  # path from ROOT, with /
        self.line = line
        self.name = name      # as written
        self.target = target  # path from ROOT, with /

    def where(self):
        return "%s:%d: #include \"%s\"" % (self.source, self.line, self.name)


def folder_of(path):
    """engine, game (the program's own files) or game/NAME."""
    parts = path.split("/")
    if parts[0] == "engine":
        return "engine"
    if len(parts) == 2:
        return "game"
    return "game/" + parts[1]


def source_files(root):
    for top in ("engine", "game"):
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith(SOURCE_SUFFIXES):
                    yield os.path.relpath(os.path.join(folder, name), root).replace(os.sep, "/")


def resolve(root, source, name):
    here = os.path.dirname(os.path.join(root, source))
    for base in (here,) + tuple(os.path.join(root, r) for r in INCLUDE_ROOTS):
        candidate = os.path.normpath(os.path.join(base, name))
        if os.path.isfile(candidate):
            rel = os.path.relpath(candidate, root).replace(os.sep, "/")
            if rel.startswith(("engine/", "game/")):
                return rel
    return None


def read_includes(root):
    includes = []
    files = 0
    for source in source_files(root):
        files += 1
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as f:
            for number, text in enumerate(f, 1):
                m = INCLUDE.match(text)
                if not m:
                    continue
                target = resolve(root, source, m.group(1))
                if target:
                    includes.append(Include(source, number, m.group(1), target))
    return files, includes


def floor_breach(inc):
    """Why this include breaks a floor, or None."""
    src, dst = folder_of(inc.source), folder_of(inc.target)
    if src == "engine" and dst != "engine":
        return "the engine includes nothing from game/"
    if src == "game/framework" and dst in ABOVE_FRAMEWORK:
        return "game/framework/ includes nothing from %s/" % dst
    return None


def read_pending(path):
    """{(from, to): line number} of the pending file; problems as text."""
    pending, problems = {}, []
    if not path:
        return pending, problems
    with open(path, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            text = text.split("#", 1)[0].strip()
            if not text:
                continue
            m = re.fullmatch(r"(\S+)\s*->\s*(\S+)", text)
            if not m:
                problems.append("%s:%d: not 'from -> to': %s" % (path, number, text))
                continue
            pending[("game/" + m.group(1).strip("/"), "game/" + m.group(2).strip("/"))] = number
    return pending, problems


def strongly_connected(nodes, edges):
    """Tarjan's components of the graph, in a fixed order."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(v):
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        for w in sorted(edges.get(v, ())):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            components.append(sorted(component))

    for v in sorted(nodes):
        if v not in index:
            visit(v)
    return components


def shortest_cycle(start, members, edges):
    """The shortest path start -> ... -> start inside one component."""
    previous = {}
    queue = [start]
    while queue:
        v = queue.pop(0)
        for w in sorted(edges.get(v, ())):
            if w not in members:
                continue
            if w == start:
                path = [v]
                while path[-1] != start:
                    path.append(previous[path[-1]])
                return list(reversed(path)) + [start]
            if w not in previous:
                previous[w] = v
                queue.append(w)
    return [start, start]


def check(root, pending_path):
    files, includes = read_includes(root)
    pending, problems = read_pending(pending_path)

    graph_edges = {}  # (from, to) -> [Include]
    for inc in includes:
        why = floor_breach(inc)
        if why:
            problems.append("%s: %s" % (inc.where(), why))
            continue
        src, dst = folder_of(inc.source), folder_of(inc.target)
        if src != dst and src != "engine":
            graph_edges.setdefault((src, dst), []).append(inc)

    for edge, number in sorted(pending.items(), key=lambda item: item[1]):
        if edge not in graph_edges:
            problems.append("%s:%d: pending edge %s -> %s: no include makes it any more; "
                            "take the line out" % (pending_path, number, edge[0], edge[1]))

    edges = {}
    for (src, dst) in graph_edges:
        if (src, dst) not in pending:
            edges.setdefault(src, set()).add(dst)
    nodes = set(edges) | {d for targets in edges.values() for d in targets}
    for component in strongly_connected(nodes, edges):
        if len(component) < 2:
            continue
        # The shortest cycle through each folder of the component, each once.
        cycles = []
        for start in component:
            path = shortest_cycle(start, set(component), edges)[:-1]
            turn = path.index(min(path))
            path = path[turn:] + path[:turn]
            if path not in cycles:
                cycles.append(path)
        for path in cycles:
            path = path + path[:1]
            lines = ["include cycle between folders: " + " -> ".join(path)]
            for src, dst in zip(path, path[1:]):
                for inc in graph_edges[(src, dst)]:
                    lines.append("  %s  (%s -> %s)" % (inc.where(), src, dst))
            problems.append("\n".join(lines))

    return files, len(includes), problems


def main(argv):
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description="Checks the floors of the code's includes.")
    parser.add_argument("root", nargs="?", default=os.path.normpath(os.path.join(here, "..", "..")))
    parser.add_argument("--pending", help="folder edges of known cycles still to be opened")
    args = parser.parse_args(argv)
    if not os.path.isdir(os.path.join(args.root, "game")):
        print("floors: %s has no game/ folder" % args.root, file=sys.stderr)
        return 2
    files, count, problems = check(args.root, args.pending)
    for problem in problems:
        print(problem)
    if problems:
        print("floors: %d problem(s) in %d files (%d includes of the tree); see ARCHITECTURE.md"
              % (len(problems), files, count))
        return 1
    print("floors: %d files, %d includes of the tree, no floor broken, no cycle" % (files, count))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
