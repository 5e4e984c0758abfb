#!/usr/bin/env python3
"""Icon writing and reading: bench_iconfile beside Pillow on the same picture.

Usage: pillow_compare.py [BENCH_ICONFILE] [CLI]
  BENCH_ICONFILE defaults to build/bench/bench_iconfile, CLI to
  build/src/cli/glyphcrafter-cli (used to write the files Pillow opens).

Both sides work in memory, in-process: ours builds the file bytes from the
Canvas and decodes them back; Pillow saves the same picture as an ICO into a
BytesIO (bitmap_format="bmp", one 32x32 image) and opens and loads our file
from a BytesIO. Pillow writes no 4-bit icons; its 4-bit column saves the
16-colour picture as an 8-bit one.
"""
import io
import json
import os
import subprocess
import sys
import tempfile
import timeit

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def picture(Image):
    im = Image.new('RGBA', (32, 32))
    for y in range(32):
        for x in range(32):
            im.putpixel((x, y), (0, 0, 0, 0) if (x + 2 * y) % 7 == 0 else
                        (x * 8, y * 8, (x * y) & 0xFF, 255))
    return im


def per_call_us(fn, budget=0.5):
    number = 50
    while True:
        t = timeit.timeit(fn, number=number)
        if t > budget / 5:
            break
        number *= 4
    best = min(timeit.repeat(fn, number=number, repeat=5))
    return best / number * 1e6


def ours(bench):
    out = subprocess.run([bench, '--benchmark_format=json', '--benchmark_repetitions=5',
                          '--benchmark_report_aggregates_only=true',
                          '--benchmark_filter=WriteIcon|ReadIcon'],
                         capture_output=True, text=True, check=True)
    figures = {}
    for b in json.loads(out.stdout)['benchmarks']:
        if b.get('aggregate_name') != 'median':
            continue
        name = b['run_name']
        scale = {'ns': 1e-3, 'us': 1.0, 'ms': 1e3}[b['time_unit']]
        figures[name] = b['real_time'] * scale
    return figures


def pillow(cli, work, Image):
    source = picture(Image)
    src_path = os.path.join(work, 'source.ico')
    source.save(src_path, format='ICO', sizes=[(32, 32)], bitmap_format='bmp')
    modes = {1: source.convert('1'), 4: source.convert('RGB').quantize(16),
             8: source.convert('RGB').quantize(256), 24: source.convert('RGB')}
    figures = {}
    for depth, image in modes.items():
        def save():
            image.save(io.BytesIO(), format='ICO', sizes=[(32, 32)], bitmap_format='bmp')
        ico = os.path.join(work, f'd{depth}.ico')
        subprocess.run([cli, 'convert', src_path, ico, '--depth', str(depth)], check=True)
        data = open(ico, 'rb').read()

        def load():
            Image.open(io.BytesIO(data)).load()
        figures[depth] = (per_call_us(save), per_call_us(load))
    return figures


def main():
    bench = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, 'build/bench/bench_iconfile')
    cli = sys.argv[2] if len(sys.argv) > 2 else os.path.join(ROOT, 'build/src/cli/glyphcrafter-cli')
    try:
        from PIL import Image
    except ImportError:
        print('Pillow is not installed (python3-pil); run with /usr/bin/python3')
        return 1
    ourfig = ours(bench)
    with tempfile.TemporaryDirectory() as work:
        pil = pillow(cli, work, Image)
    print(f'{"depth":>5} | {"write ours":>10} {"Pillow":>9} {"ratio":>6} | '
          f'{"read ours":>9} {"Pillow":>9} {"ratio":>6}   (microseconds per icon)')
    for depth in (1, 4, 8, 24):
        w = ourfig[f'BM_WriteIcon/{depth}']
        r = ourfig[f'BM_ReadIcon/{depth}']
        pw, pr = pil[depth]
        print(f'{depth:>5} | {w:10.2f} {pw:9.2f} {pw / w:5.1f}x | {r:9.2f} {pr:9.2f} {pr / r:5.1f}x')
    for method, name in ((1, 'High'), (2, 'Extreme')):
        print(f'8-bit {name}: write {ourfig[f"BM_WriteIcon8/{method}"]:.2f} us')
    return 0


if __name__ == '__main__':
    sys.exit(main())
