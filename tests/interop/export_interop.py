#!/usr/bin/env python3
"""Bitmaps, PCX pictures and animated cursors written by glyphcrafter-cli,
read by programs we did not write.

Usage: export_interop.py netpbm|pillow|imagemagick|gdkpixbuf CLI

The source picture holds the sixteen standard colours in 8 by 8 blocks with a
diagonal pattern of transparent pixels, written here as a 24-bit icon. The
exports have no mask: a transparent pixel is the key colour at 24 bits and the
table entry the key reduces to at 1, 4 and 8 bits. Exit 77 (skipped) when the
peer program is not installed.
"""
import os
import shutil
import subprocess
import sys
import tempfile

from source_picture import colour, stored, transparent, write_source

SKIP = 77
# The key (red 255, green 192, blue 128) at each depth: white, index 8 of the
# 16-colour table, index 183 of the 256-colour table, itself.
KEY = {1: (255, 255, 255), 4: (192, 192, 192), 8: (224, 192, 128), 24: (255, 192, 128)}
DEPTHS = (1, 4, 8, 24)

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def expected(depth, x, y, shift=0):
    return KEY[depth] if transparent(x, y) else stored(depth, colour(x, y, shift))


def compare(name, pixel, depth, shift=0, masked=False):
    """pixel(x, y) gives (r, g, b) or (r, g, b, a)."""
    wrong = 0
    for y in range(32):
        for x in range(32):
            got = tuple(pixel(x, y))
            if masked:
                ok = got[3] == 0 if transparent(x, y) else \
                    got == expected(depth, x, y, shift) + (255,)
            else:
                ok = got[:3] == expected(depth, x, y, shift)
            if not ok:
                wrong += 1
                if wrong <= 3:
                    FAILURES.append(f'{name}: pixel {x},{y} is {got}')
    check(wrong == 0, f'{name}: {wrong} pixels differ')


def run_cli(cli, *args):
    result = subprocess.run([cli, *args], capture_output=True, text=True)
    check(result.returncode == 0, f'{" ".join(args)}: {result.stderr.strip()}')


def exports(cli, work, formats):
    """Writes the source picture at every depth in each format; yields
    (depth, path)."""
    source = os.path.join(work, 'source.ico')
    write_source(source)
    for fmt in formats:
        for depth in DEPTHS:
            out = os.path.join(work, f'picture{depth}.{fmt}')
            run_cli(cli, 'export', source, out, '--depth', str(depth))
            yield depth, out


def read_pnm(data):
    """(width, height, pixel function) of a binary PBM, PGM or PPM."""
    fields = []
    at = 0
    while len(fields) < (3 if data[:2] == b'P4' else 4):
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b'#':
            at = data.index(b'\n', at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    at += 1
    kind, width, height = fields[0], int(fields[1]), int(fields[2])
    body = data[at:]
    if kind == b'P4':
        stride = (width + 7) // 8
        return width, height, lambda x, y: (0, 0, 0) if body[y * stride + x // 8] >> (
            7 - x % 8) & 1 else (255, 255, 255)
    if kind == b'P5':
        return width, height, lambda x, y: (body[y * width + x],) * 3
    return width, height, lambda x, y: tuple(body[3 * (y * width + x):3 * (y * width + x) + 3])


def run_netpbm(cli, work):
    tools = {'bmp': 'bmptopnm', 'pcx': 'pcxtoppm'}
    if any(shutil.which(t) is None for t in tools.values()):
        print('SKIP: netpbm is not installed')
        return SKIP
    for depth, path in exports(cli, work, ('bmp', 'pcx')):
        tool = tools[path[-3:]]
        result = subprocess.run([tool, path], capture_output=True)
        check(result.returncode == 0, f'{tool} {path}: {result.stderr.decode().strip()}')
        if result.returncode != 0:
            continue
        width, height, pixel = read_pnm(result.stdout)
        check((width, height) == (32, 32), f'{tool} {path}: size {width} by {height}')
        compare(f'{tool} {depth} bits', pixel, depth)
    return 0


def run_pillow(cli, work):
    try:
        from PIL import Image
    except ImportError:
        print('SKIP: Pillow (python3-pil) is not installed')
        return SKIP
    for depth, path in exports(cli, work, ('bmp', 'pcx')):
        image = Image.open(path)
        check(image.format == path[-3:].upper(), f'{path}: format {image.format}')
        check(image.size == (32, 32), f'{path}: size {image.size}')
        rgb = image.convert('RGB')
        compare(f'Pillow {path[-3:]} {depth} bits', lambda x, y: rgb.getpixel((x, y)), depth)
    return 0


def run_imagemagick(cli, work):
    if shutil.which('convert') is None:
        print('SKIP: ImageMagick is not installed')
        return SKIP
    for depth, path in exports(cli, work, ('bmp', 'pcx')):
        # ImageMagick shows every 1-bit PCX inverted, whatever its palette.
        if depth == 1 and path.endswith('.pcx'):
            continue
        result = subprocess.run(['convert', path, '-depth', '8', 'rgb:-'], capture_output=True)
        check(result.returncode == 0 and len(result.stdout) == 32 * 32 * 3,
              f'convert {path}: {result.stderr.decode().strip()}')
        if result.returncode == 0 and len(result.stdout) == 32 * 32 * 3:
            data = result.stdout
            compare(f'ImageMagick {path[-3:]} {depth} bits',
                    lambda x, y: tuple(data[3 * (32 * y + x):3 * (32 * y + x) + 3]), depth)
    return 0


def run_gdkpixbuf(cli, work):
    try:
        import gi
        gi.require_version('GdkPixbuf', '2.0')
        from gi.repository import GdkPixbuf, GLib
    except (ImportError, ValueError):
        print('SKIP: gdk-pixbuf for Python (python3-gi, gir1.2-gdkpixbuf-2.0) is not installed')
        return SKIP

    def pixels(pixbuf):
        data = pixbuf.get_pixels()
        n, stride = pixbuf.get_n_channels(), pixbuf.get_rowstride()
        return lambda x, y: tuple(data[y * stride + x * n:y * stride + x * n + n])

    for depth, path in exports(cli, work, ('bmp',)):
        pixbuf = GdkPixbuf.Pixbuf.new_from_file(path)
        check((pixbuf.get_width(), pixbuf.get_height()) == (32, 32), f'{path}: size')
        compare(f'gdk-pixbuf bmp {depth} bits', pixels(pixbuf), depth)

    # Frames of different pictures and depths; the second made odd-sized by
    # one byte of trailing filler, so the frame after it starts after a pad.
    frames = []
    for k, depth in enumerate((24, 4, 8)):
        source = os.path.join(work, f'frame{k}.ico')
        write_source(source, shift=5 * k)
        cursor = os.path.join(work, f'frame{k}.cur')
        run_cli(cli, 'convert', source, cursor, '--depth', str(depth), '--hotspot', '3,4')
        frames.append((cursor, 5 * k, depth))
    with open(frames[1][0], 'ab') as f:
        f.write(b'\0')
    order = [frames[0], frames[1], frames[2], frames[0]]
    # One interval for all, or one per frame (then in a rate chunk); the
    # loader gives rate * 1000 / 60 with the fraction dropped.
    for interval, delays in (('100', [100] * 4), ('15', [16] * 4), ('1000', [1000] * 4),
                             ('100,50,250,1000', [100, 50, 250, 1000]),
                             ('17,100,33,17', [16, 100, 33, 16])):
        ani = os.path.join(work, f'anim{interval}.ani')
        run_cli(cli, 'ani', ani, *[f[0] for f in order], '--interval', interval)
        try:
            animation = GdkPixbuf.PixbufAnimation.new_from_file(ani)
        except GLib.Error as error:
            check(False, f'gdk-pixbuf {ani}: {error.message}')
            continue
        check(not animation.is_static_image(), f'{ani}: read as a still image')
        start = GLib.TimeVal()
        it = animation.get_iter(start)
        now = GLib.TimeVal()
        for index, ((_, shift, depth), delay) in enumerate(zip(order, delays)):
            check(it.get_delay_time() == delay,
                  f'{ani} frame {index}: delay {it.get_delay_time()} ms, not {delay}')
            # Cursor pixels are masked; the colour bits are those of the depth.
            compare(f'gdk-pixbuf {ani} frame {index}', pixels(it.get_pixbuf()), depth, shift,
                    masked=True)
            now.tv_usec += delay * 1000
            now.tv_sec += now.tv_usec // 1000000
            now.tv_usec %= 1000000
            it.advance(now)
        # Past the last frame it starts again at the first.
        compare(f'gdk-pixbuf {ani} after the last frame', pixels(it.get_pixbuf()), 24, 0,
                masked=True)
    return 0


RUNS = {'netpbm': run_netpbm, 'pillow': run_pillow, 'imagemagick': run_imagemagick,
        'gdkpixbuf': run_gdkpixbuf}


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in RUNS:
        print(__doc__)
        return 2
    peer, cli = sys.argv[1:]
    work = tempfile.mkdtemp(prefix=f'gc_export_{peer}_')
    try:
        status = RUNS[peer](cli, work)
    finally:
        if not FAILURES:
            shutil.rmtree(work, ignore_errors=True)
    if status == SKIP:
        return SKIP
    for failure in FAILURES:
        print('FAIL:', failure)
    if FAILURES:
        print(f'files kept in {work}')
    else:
        print(f'{peer}: every file read as expected')
    return 1 if FAILURES else 0


if __name__ == '__main__':
    sys.exit(main())
