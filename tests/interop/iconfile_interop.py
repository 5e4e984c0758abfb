#!/usr/bin/env python3
"""Icons and cursors written by glyphcrafter-cli, read by programs we did not write.

Usage: iconfile_interop.py icotool|pillow CLI WORKDIR

The source picture holds the sixteen standard colours in 8 by 8 blocks with a
diagonal pattern of transparent pixels; it is written here as a standard 24-bit
icon and converted by the CLI at every depth and with each 8-bit palette. Exit 77 (skipped) when the peer
program is not installed.
"""
import os
import shutil
import subprocess
import sys

from source_picture import (colour, nearest_in, sampled_palette, stored, transparent,
                            write_source)

SKIP = 77
FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def compare(name, image, depth, masked, palette='none'):
    """image: a 32x32 RGBA Pillow image. masked: the reader applies the AND mask."""
    sampled = sampled_palette() if palette == 'extreme' else None
    check(image.size == (32, 32), f'{name}: size {image.size}')
    wrong = 0
    for y in range(32):
        for x in range(32):
            r, g, b, a = image.getpixel((x, y))
            if transparent(x, y):
                ok = a == 0 if masked else (r, g, b) == (0, 0, 0)
            else:
                want = nearest_in(sampled, colour(x, y)) if sampled else stored(depth, colour(x, y))
                ok = a == 255 and (r, g, b) == want
            if not ok:
                wrong += 1
                if wrong <= 3:
                    FAILURES.append(f'{name}: pixel {x},{y} is {(r, g, b, a)}')
    check(wrong == 0, f'{name}: {wrong} pixels differ')


def convert(cli, source, out, *options):
    result = subprocess.run([cli, 'convert', source, out, *options], capture_output=True, text=True)
    check(result.returncode == 0, f'convert {out}: {result.stderr.strip()}')


CASES = [(1, 'none'), (4, 'none'), (8, 'none'), (8, 'high'), (8, 'extreme'), (24, 'none')]


def depth_options(depth, palette):
    return ['--depth', str(depth)] + (['--palette', palette] if depth == 8 else [])


def run_icotool(cli, work):
    if shutil.which('icotool') is None:
        print('SKIP: icotool (icoutils) is not installed')
        return SKIP
    try:
        from PIL import Image
    except ImportError:
        print('SKIP: Pillow is needed to look at the PNG files icotool extracts')
        return SKIP
    source = os.path.join(work, 'source.ico')
    write_source(source)
    for depth, palette in CASES:
        out = os.path.join(work, f'icon{depth}{palette}.ico')
        convert(cli, source, out, *depth_options(depth, palette))
        listing = subprocess.run(['icotool', '-l', out], capture_output=True, text=True)
        check(f'--bit-depth={depth}' in listing.stdout, f'icotool -l {out}: {listing.stdout}')
        folder = os.path.join(work, f'x{depth}{palette}')
        os.makedirs(folder, exist_ok=True)
        extracted = subprocess.run(['icotool', '-x', '-o', folder, out], capture_output=True,
                                   text=True)
        check(extracted.returncode == 0, f'icotool -x {out}: {extracted.stderr}')
        pngs = [f for f in os.listdir(folder) if f.endswith('.png')]
        check(len(pngs) == 1, f'icotool -x {out} gave {pngs}')
        if pngs:
            image = Image.open(os.path.join(folder, pngs[0])).convert('RGBA')
            compare(f'icotool -x {depth} bits {palette}', image, depth, masked=True, palette=palette)
    for depth, x, y in [(4, 7, 12), (24, 5, 7)]:
        cursor = os.path.join(work, f'pointer{depth}.cur')
        convert(cli, source, cursor, '--depth', str(depth), '--hotspot', f'{x},{y}')
        listing = subprocess.run(['icotool', '-l', cursor], capture_output=True, text=True).stdout
        check(listing.startswith('--cursor') and f'--hotspot-x={x}' in listing and
              f'--hotspot-y={y}' in listing and '--width=32' in listing and
              f'--bit-depth={depth}' in listing, f'icotool -l {cursor}: {listing}')
    return 0


def run_pillow(cli, work):
    try:
        from PIL import Image
    except ImportError:
        print('SKIP: Pillow (python3-pil) is not installed')
        return SKIP
    source = os.path.join(work, 'source.ico')
    write_source(source)
    # At 24 bits Pillow skips no colour-table entry, so it misreads this layout.
    for depth, palette in [c for c in CASES if c[0] != 24]:
        out = os.path.join(work, f'pil{depth}{palette}.ico')
        convert(cli, source, out, *depth_options(depth, palette))
        image = Image.open(out)
        check(image.format == 'ICO', f'{out}: format {image.format}')
        compare(f'Pillow {depth} bits {palette}', image.convert('RGBA'), depth, masked=True,
                palette=palette)
    # Pillow's cursor reader shows the colour bits without the mask; at 24 bits
    # only the format and size are checked (see above).
    for depth in (1, 4, 8, 24):
        cursor = os.path.join(work, f'pil{depth}.cur')
        convert(cli, source, cursor, '--depth', str(depth), '--hotspot', '31,0')
        image = Image.open(cursor)
        check(image.format == 'CUR' and image.size == (32, 32),
              f'{cursor}: {image.format} {image.size}')
        if depth != 24:
            compare(f'Pillow cursor {depth} bits', image.convert('RGBA'), depth, masked=False)
    return 0


def main():
    if len(sys.argv) != 4 or sys.argv[1] not in ('icotool', 'pillow'):
        print(__doc__)
        return 2
    peer, cli, work = sys.argv[1:]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    status = run_icotool(cli, work) if peer == 'icotool' else run_pillow(cli, work)
    if status == SKIP:
        return SKIP
    for failure in FAILURES:
        print('FAIL:', failure)
    if not FAILURES:
        print(f'{peer}: every file read as expected')
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
