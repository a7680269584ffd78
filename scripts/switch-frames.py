#!/usr/bin/env python3
"""Worst frames of each screen switch in frame-time logs of headless runs (--frame-times FILE).

A switch runs from the frame before the scene stack changes to the 30th frame after it has
settled (no transition running), or to the next change if that comes first: the frame of the
input that starts it, the fade, and the first frames of the new screen. Prints each switch with
its worst frame (real time, and the main thread's processor time in it) and how often it came,
the worst first.

    scripts/switch-frames.py FILE...
"""
import sys

AFTER_SETTLED = 30


def frames(path):
    with open(path, encoding="utf-8") as log:
        for line in log:
            if line.startswith("#"):
                continue
            number, update_ms, cpu_ms, screens = line.rstrip("\n").split("\t", 3)
            yield int(number), float(update_ms), screens, float(cpu_ms)


def switches(path):
    """(name, worst ms, frame of the worst) for each switch in the log."""
    rows = list(frames(path))
    found = []
    settled = rows[0][2] if rows else ""
    i = 1
    while i < len(rows):
        if rows[i][2] == settled:
            i += 1
            continue
        start = i - 1
        j = i
        while j < len(rows) and " | " in rows[j][2]:
            j += 1
        target = rows[j][2] if j < len(rows) else rows[-1][2]
        end = j + 1
        while end < min(len(rows), j + AFTER_SETTLED) and rows[end][2] == target:
            end += 1
        worst = max(rows[start:end], key=lambda row: row[1])
        found.append((f"{settled or 'launch'} -> {target}", worst[1], worst[3], worst[0]))
        settled = target
        i = j + 1
    return found


def main(paths):
    worst = {}
    for path in paths:
        for name, ms, cpu, frame in switches(path):
            seen = worst.get(name)
            count = seen[4] + 1 if seen else 1
            if not seen or ms > seen[0]:
                worst[name] = (ms, cpu, path, frame, count)
            else:
                worst[name] = seen[:4] + (count,)
    print("  worst ms    cpu ms  times  switch   (log, frame)")
    for name, (ms, cpu, path, frame, count) in sorted(worst.items(), key=lambda item: -item[1][0]):
        print(f"{ms:10.3f} {cpu:9.3f}  x{count:<4} {name}   ({path}, frame {frame})")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
