#!/usr/bin/env python3
"""8-bit icons whose palette is made from the picture ("high", "extreme"),
drawn by Windows' own loader (a probe run with wine): a picture of 1024
distinct bright colours with a transparent block, where neither method finds a
black entry for the transparent pixels by itself. Drawn onto white and onto
black, every transparent pixel shows the background and every other pixel is
the same on both.

Usage: palette_wine.py CLI WORKDIR WINE_RUN PREFIX PROBE
Exit 77 (skipped) when wine, the prefix or the probe is missing.
"""
import os
import shutil
import struct
import subprocess
import sys

SKIP = 77


def hole(x, y):
    return 20 <= x <= 27 and 18 <= y <= 27


def write_source(path):
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 24, 0, 0, 0, 0, 0, 0)
    rows = b''
    for y in range(31, -1, -1):
        for x in range(32):
            # Blue, green, red: all distinct, none black; the key under the hole.
            rows += bytes((200, 128 + 4 * y, 128 + 4 * x)) if not hole(x, y) else b'\0\0\0'
    mask = b''
    for y in range(31, -1, -1):
        bits = sum(1 << (31 - x) for x in range(32) if hole(x, y))
        mask += struct.pack('>I', bits)
    image = header + rows + mask
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHHBBBBHHII', 0, 1, 1, 32, 32, 0, 0, 1, 24, len(image), 22) + image)


def main():
    cli, work, wine_run, prefix, probe = sys.argv[1:6]
    if not os.path.exists(probe):
        print('SKIP: the probe was not built (mingw-w64 is missing)')
        return SKIP
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    source = os.path.join(work, 'source.ico')
    write_source(source)
    failures = []
    for method in ('high', 'extreme'):
        out = os.path.join(work, method + '.ico')
        made = subprocess.run([cli, 'convert', source, out, '--depth', '8', '--palette', method],
                              capture_output=True, text=True)
        if made.returncode != 0:
            failures.append(f'{method}: convert failed: {made.stderr}')
            continue
        result = subprocess.run([wine_run, prefix, probe, out, '32'], capture_output=True,
                                text=True, timeout=150)
        if result.returncode == SKIP:
            print(result.stderr.strip())
            return SKIP
        lines = result.stdout.split()
        if result.returncode != 0 or lines[:4] != ['size', '32', '32', '32']:
            failures.append(f'{method}: probe gave {result.returncode} {result.stdout[:80]!r}')
            continue
        white = lines[5:37]
        black = lines[38:70]
        wrong = 0
        for y in range(32):
            for x in range(32):
                on_white, on_black = white[y][6 * x:6 * x + 6], black[y][6 * x:6 * x + 6]
                good = ((on_white, on_black) == ('ffffff', '000000') if hole(x, y)
                        else on_white == on_black)
                if not good:
                    wrong += 1
                    if wrong <= 3:
                        failures.append(f'{method}: {x},{y} drawn {on_white} on white, '
                                        f'{on_black} on black')
        if wrong:
            failures.append(f'{method}: {wrong} pixels wrong')
    for failure in failures:
        print('FAIL:', failure)
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
