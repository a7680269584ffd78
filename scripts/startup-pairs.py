#!/usr/bin/env python3
"""Whole-process start-up of the desktop program, paired against a pack whose interface sheet is
empty: each run starts the optimised program headless on a fresh data folder, draws the first
frame (--draw-frames) and writes a dump right after it; the dump file's time less the time just
before the start is the run's time to its first frame. The two packs run in turn, so that the
ratio of each pair holds when the machine's speed drifts.

    scripts/startup-pairs.py [--build build-rel] [--cpus 0] [--pairs 20]

--cpus is the taskset list (0 one core, 0,1 two). Prints min and median of each figure: the
first frame of each pack, their ratio pair by pair, and the whole run to its exit."""

import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib
import struct

EMPTY_SHEET_PLIST = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>frames</key>'
                     '<dict/><key>metadata</key><dict><key>textureFileName</key><string>UI_UISheet.png</string>'
                     '</dict></dict></plist>\n')


def one_pixel_png():
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))
    header = struct.pack('>IIBBBBB', 1, 1, 8, 6, 0, 0, 0)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(b'\0\0\0\0\0')) +
            chunk(b'IEND', b''))


def empty_sheet_pack(pack, into):
    """The pack seen through links, with a one-pixel interface sheet of no frames."""
    os.makedirs(into)
    for name in os.listdir(pack):
        if name not in ('UI_UISheet.png', 'UI_UISheet.plist'):
            os.symlink(os.path.join(pack, name), os.path.join(into, name))
    with open(os.path.join(into, 'UI_UISheet.png'), 'wb') as out:
        out.write(one_pixel_png())
    with open(os.path.join(into, 'UI_UISheet.plist'), 'w') as out:
        out.write(EMPTY_SHEET_PLIST)


def run(program, pack, cpus, work):
    data = tempfile.mkdtemp(dir=work)
    dump = os.path.join(work, 'first.json')
    script = os.path.join(work, 'first.txt')
    with open(script, 'w') as out:
        out.write('frames 1\ndump %s\n' % dump)
    if os.path.exists(dump):
        os.remove(dump)
    command = ['taskset', '-c', cpus, program, '--headless', '--draw-frames', '--script', script, '--data', data,
               '--seed', '1', '--clock', '2027-01-01T10:00:00', '--resources', pack, '--set', 'OpeningFlgKey=1']
    start = time.time_ns()
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    end = time.time_ns()
    shutil.rmtree(data)
    if result.returncode != 0 or not os.path.exists(dump):
        sys.exit('startup-pairs: the run failed: ' + ' '.join(command))
    return (os.stat(dump).st_mtime_ns - start) / 1e6, (end - start) / 1e6


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('--build', default='build-rel')
    parser.add_argument('--cpus', default='0')
    parser.add_argument('--pairs', type=int, default=20)
    args = parser.parse_args()
    program = os.path.abspath(os.path.join(args.build, 'proj.desktop', 'namako'))
    pack = os.path.abspath(os.path.join(args.build, 'Resources'))
    work = tempfile.mkdtemp(prefix='startup-pairs-')
    try:
        empty = os.path.join(work, 'empty-pack')
        empty_sheet_pack(pack, empty)
        run(program, pack, args.cpus, work)  # warm-up: files in the page cache
        run(program, empty, args.cpus, work)
        game, bare, ratio, game_exit, bare_exit = [], [], [], [], []
        for _ in range(args.pairs):
            g, ge = run(program, pack, args.cpus, work)
            b, be = run(program, empty, args.cpus, work)
            game.append(g), bare.append(b), ratio.append(g / b), game_exit.append(ge), bare_exit.append(be)
    finally:
        shutil.rmtree(work)

    def row(name, values, unit):
        print('%-32s min %8.3f  median %8.3f %s' % (name, min(values), statistics.median(values), unit))
    print('cpus %s, %d pairs' % (args.cpus, args.pairs))
    row('first frame, game', game, 'ms')
    row('first frame, empty sheet', bare, 'ms')
    row('first frame, game / empty sheet', ratio, '')
    row('to exit, game', game_exit, 'ms')
    row('to exit, empty sheet', bare_exit, 'ms')


if __name__ == '__main__':
    main()
