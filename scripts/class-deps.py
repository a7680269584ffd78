#!/usr/bin/env python3
"""The game's dependency picture: which classes of Classes/ include which, and the knots in it.

    scripts/class-deps.py [REPOSITORY]          a summary: classes, includes, the largest knot
    scripts/class-deps.py --dot [REPOSITORY]    the include graph in Graphviz form

A knot is a set of classes that all reach one another through includes (a strongly connected
component): none of them can be built, read or tested without all the others.
"""
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^#include "([^"]+)"', re.M)


def classes_of(root):
    """Each class (header name without .h) with its folder and the files of its pair."""
    found = {}
    for folder, _, files in os.walk(os.path.join(root, "Classes")):
        for name in files:
            if name.endswith((".h", ".cpp")):
                cls = name.rsplit(".", 1)[0]
                entry = found.setdefault(cls, {"folder": os.path.relpath(folder, os.path.join(root, "Classes")), "files": []})
                entry["files"].append(os.path.join(folder, name))
    return found


def include_graph(classes):
    graph = defaultdict(set)
    for cls, entry in classes.items():
        for path in entry["files"]:
            with open(path, encoding="utf-8") as source:
                for header in INCLUDE.findall(source.read()):
                    target = os.path.basename(header).rsplit(".", 1)[0]
                    if target in classes and target != cls:
                        graph[cls].add(target)
    return graph


def knots(nodes, graph):
    """Tarjan's strongly connected components, iteratively."""
    index, low, on_stack, stack, result, counter = {}, {}, set(), [], [], [0]
    for start in nodes:
        if start in index:
            continue
        work = [(start, iter(sorted(graph[start])))]
        index[start] = low[start] = counter[0]
        counter[0] += 1
        stack.append(start)
        on_stack.add(start)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    component = []
                    while True:
                        member = stack.pop()
                        on_stack.discard(member)
                        component.append(member)
                        if member == node:
                            break
                    result.append(sorted(component))
            elif child not in index:
                index[child] = low[child] = counter[0]
                counter[0] += 1
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph[child]))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])
    return result


def main(argv):
    dot = "--dot" in argv
    paths = [a for a in argv if not a.startswith("--")]
    root = paths[0] if paths else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    classes = classes_of(root)
    graph = include_graph(classes)
    if dot:
        print("digraph classes {")
        for cls in sorted(classes):
            for target in sorted(graph[cls]):
                print(f'  "{classes[cls]["folder"]}/{cls}" -> "{classes[target]["folder"]}/{target}";')
        print("}")
        return 0
    components = sorted(knots(sorted(classes), graph), key=len, reverse=True)
    largest = components[0] if components else []
    edges = sum(len(targets) for targets in graph.values())
    print(f"{len(classes)} classes, {edges} includes between them")
    print(f"largest knot: {len(largest)} of {len(classes)} classes")
    if len(largest) > 1:
        by_folder = defaultdict(list)
        for cls in largest:
            by_folder[classes[cls]["folder"]].append(cls)
        for folder in sorted(by_folder):
            print(f"  {folder}: {' '.join(by_folder[folder])}")
    core_to_screens = [(cls, target) for cls in sorted(classes) if classes[cls]["folder"] == "core"
                       for target in sorted(graph[cls]) if classes[target]["folder"] != "core"]
    print(f"core classes including classes of other folders: {len(core_to_screens)}")
    for cls, target in core_to_screens:
        print(f"  {cls} -> {classes[target]['folder']}/{target}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
