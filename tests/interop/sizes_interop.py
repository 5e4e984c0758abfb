#!/usr/bin/env python3
"""Icons of several sizes written by glyphcrafter-cli, read by programs we did
not write: icotool lists every size and depth, Pillow decodes each size to the
expected pixels, gdk-pixbuf loads the file, and Windows' own loader (a probe run
with wine) picks the image of each requested size and draws it as written.

Usage: sizes_interop.py icotool|pillow|gdkpixbuf CLI WORKDIR
       sizes_interop.py wine CLI WORKDIR WINE_RUN PREFIX PROBE

The expected pixels are worked out here from the source picture on their own:
whole pixels for sizes from 32 up, and for smaller sizes the area rule (32 bits:
alpha the opaque share of the pixel times 255, colour the weighted average of
the opaque cells, both rounded half up; other depths: transparent when at least
half is transparent). Exit 77 (skipped) when the peer is missing.
"""
import os
import shutil
import subprocess
import sys
from fractions import Fraction

from source_picture import STANDARD16, colour, stored, transparent, write_source

SKIP = 77
FAILURES = []
SIZES = [16, 20, 24, 32, 40, 48, 64, 96, 128, 256]
WINE_SIZES = [16, 24, 32, 48, 256]


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def half_up(value):
    return int(value * 2 + 1) // 2


def expected(side, depth):
    """Rows of (r, g, b, a) for the source picture at side; at depths below 32
    alpha is 0 or 255 and the colour is the unreduced average."""
    rows = []
    for y in range(side):
        row = []
        for x in range(side):
            if side >= 32:
                cx, cy = x * 32 // side, y * 32 // side
                row.append((0, 0, 0, 0) if transparent(cx, cy) else (*colour(cx, cy), 255))
                continue
            weights = []
            for cy in range(32):
                wy = min((y + 1) * 32, (cy + 1) * side) - max(y * 32, cy * side)
                if wy <= 0:
                    continue
                for cx in range(32):
                    wx = min((x + 1) * 32, (cx + 1) * side) - max(x * 32, cx * side)
                    if wx > 0:
                        weights.append((wx * wy, cx, cy))
            total = sum(w for w, _, _ in weights)
            opaque = [(w, colour(cx, cy)) for w, cx, cy in weights if not transparent(cx, cy)]
            share = Fraction(sum(w for w, _ in opaque), total)
            alpha = half_up(share * 255) if depth == 32 else (0 if share <= Fraction(1, 2) else 255)
            if alpha == 0:
                row.append((0, 0, 0, 0))
                continue
            weight = sum(w for w, _ in opaque)
            rgb = tuple(half_up(Fraction(sum(w * c[i] for w, c in opaque), weight))
                        for i in range(3))
            row.append((*rgb, alpha))
        rows.append(row)
    return rows


def make_icon(cli, work, depth, sizes=SIZES):
    source = os.path.join(work, 'source.ico')
    write_source(source)
    out = os.path.join(work, f'sizes{depth}.ico')
    result = subprocess.run([cli, 'convert', source, out, '--sizes', ','.join(map(str, sizes)),
                             '--depth', str(depth)], capture_output=True, text=True)
    check(result.returncode == 0, f'convert --depth {depth}: {result.stderr.strip()}')
    return out


def close(a, b, slack):
    return all(abs(p - q) <= slack for p, q in zip(a, b))


def run_icotool(cli, work):
    if shutil.which('icotool') is None:
        print('SKIP: icotool (icoutils) is not installed')
        return SKIP
    for depth in (1, 4, 8, 24, 32):
        listing = subprocess.run(['icotool', '-l', make_icon(cli, work, depth)],
                                 capture_output=True, text=True).stdout.splitlines()
        # icotool lists the images in the order of their bytes, which puts the
        # PNG images (128 and 256) first.
        check(len(listing) == len(SIZES), f'icotool -l at {depth}: {listing}')
        for side in SIZES:
            bits = 32 if side >= 128 else depth
            want = f'--width={side} --height={side} --bit-depth={bits}'
            check(any(want in line for line in listing), f'icotool -l at {depth}: no {want}')
    return 0


def run_pillow(cli, work):
    try:
        from PIL import Image
    except ImportError:
        print('SKIP: Pillow is not installed')
        return SKIP
    tables = {1: {(0, 0, 0), (255, 255, 255)}, 4: set(STANDARD16)}
    for depth in (1, 4, 8, 24, 32):
        icon = Image.open(make_icon(cli, work, depth))
        check(set(icon.ico.sizes()) == {(s, s) for s in SIZES}, f'Pillow sizes {icon.ico.sizes()}')
        for side in SIZES:
            image = icon.ico.getimage((side, side)).convert('RGBA')
            check(image.size == (side, side), f'Pillow {depth}/{side}: size {image.size}')
            want = expected(side, 32 if side >= 128 else depth)
            wrong = 0
            for y in range(side):
                for x in range(side):
                    got, exp = image.getpixel((x, y)), want[y][x]
                    if exp[3] == 0:
                        ok = got[3] == 0
                    elif side >= 128 or depth >= 24 or (side >= 32 and depth != 1):
                        ok = got == exp  # the 4 and 8-bit tables hold the sixteen colours
                    elif side >= 32:
                        ok = got == (*stored(1, exp[:3]), 255)
                    else:
                        ok = got[3] == 255 and (depth not in tables or got[:3] in tables[depth])
                    if not ok:
                        wrong += 1
                        if wrong <= 3:
                            FAILURES.append(f'Pillow {depth}/{side}: {x},{y} is {got}, not {exp}')
            check(wrong == 0, f'Pillow {depth}/{side}: {wrong} pixels differ')
    return 0


def run_gdkpixbuf(cli, work):
    try:
        import gi
        gi.require_version('GdkPixbuf', '2.0')
        from gi.repository import GdkPixbuf, GLib
    except (ImportError, ValueError):
        print('SKIP: gdk-pixbuf for Python (python3-gi, gir1.2-gdkpixbuf-2.0) is not installed')
        return SKIP
    for depth in (4, 8, 24, 32):
        path = make_icon(cli, work, depth)
        try:
            pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
        except GLib.Error as error:
            check(False, f'gdk-pixbuf {path}: {error.message}')
            continue
        # It shows the largest bitmap image (it does not read PNG images).
        check(pixbuf.get_width() == 96 and pixbuf.get_has_alpha(),
              f'gdk-pixbuf {depth}: {pixbuf.get_width()} by {pixbuf.get_height()}')
        data, stride, channels = pixbuf.get_pixels(), pixbuf.get_rowstride(), pixbuf.get_n_channels()
        want = expected(96, depth)
        wrong = sum(1 for y in range(96) for x in range(96)
                    if (want[y][x][3] == 0) != (data[y * stride + x * channels + 3] == 0)
                    or (depth >= 24 and want[y][x][3] and
                        tuple(data[y * stride + x * channels:y * stride + x * channels + 4]) !=
                        want[y][x]))
        check(wrong == 0, f'gdk-pixbuf {depth}: {wrong} pixels differ')
    return 0


def parse_probe(text):
    """{size: (width, height, white rows, black rows)} from the probe's output."""
    found, lines, i = {}, text.splitlines(), 0
    while i < len(lines):
        parts = lines[i].split()
        side = int(parts[1])
        if parts[2] == 'none':
            found[side] = None
            i += 1
            continue
        w, h = int(parts[2]), int(parts[3])
        white = [lines[i + 2 + r] for r in range(side)]
        black = [lines[i + 3 + side + r] for r in range(side)]
        found[side] = (w, h, white, black)
        i += 3 + 2 * side
    return found


def run_wine(cli, work, wine_run, prefix, probe):
    if not os.path.exists(probe):
        print('SKIP: the probe was not built (mingw-w64 is missing)')
        return SKIP
    for depth in (24, 32):
        path = make_icon(cli, work, depth, WINE_SIZES)
        result = subprocess.run([wine_run, prefix, probe, path, *map(str, WINE_SIZES)],
                                capture_output=True, text=True, timeout=150)
        if result.returncode == SKIP:
            print(result.stderr.strip())
            return SKIP
        check(result.returncode == 0, f'probe at {depth}: exit {result.returncode} {result.stderr}')
        drawn = parse_probe(result.stdout)
        for side in WINE_SIZES:
            got = drawn.get(side)
            check(got is not None and got[:2] == (side, side),
                  f'wine {depth}: LoadImage at {side} gave {got[:2] if got else None}')
            if not got:
                continue
            want = expected(side, 32 if side >= 128 else depth)
            wrong = 0
            for name, background, rows in (('white', 255, got[2]), ('black', 0, got[3])):
                for y in range(side):
                    for x in range(side):
                        r, g, b, a = want[y][x]
                        mixed = tuple(half_up(Fraction(c * a + background * (255 - a), 255))
                                      for c in (r, g, b))
                        hexes = rows[y][6 * x:6 * x + 6]
                        pixel = tuple(int(hexes[k:k + 2], 16) for k in (0, 2, 4))
                        if not close(pixel, mixed, 0 if a in (0, 255) else 2):
                            wrong += 1
                            if wrong <= 3:
                                FAILURES.append(f'wine {depth}/{side} on {name}: {x},{y} is '
                                                f'{pixel}, not {mixed}')
            check(wrong == 0, f'wine {depth}/{side}: {wrong} pixels differ')
    return 0


def main():
    peer, cli, work = sys.argv[1:4]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    runners = {'icotool': run_icotool, 'pillow': run_pillow, 'gdkpixbuf': run_gdkpixbuf}
    status = run_wine(cli, work, *sys.argv[4:7]) if peer == 'wine' else runners[peer](cli, work)
    for failure in FAILURES:
        print('FAIL:', failure)
    if FAILURES:
        return 1
    return status


if __name__ == '__main__':
    sys.exit(main())
