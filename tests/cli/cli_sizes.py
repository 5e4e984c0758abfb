#!/usr/bin/env python3
"""glyphcrafter-cli convert with several sizes: --sizes, --keep-sizes and
--depth 32, the files they write and what they refuse.

Usage: cli_sizes.py CLI FIXTURES WORKDIR
"""
import os
import shutil
import struct
import sys

from cli_cases import FAILURES, check, expect, finish, run


def directory(path):
    """(type, [(width, height, colours, planes, bits, image bytes)]) of an icon file."""
    with open(path, 'rb') as f:
        data = f.read()
    _, kind, count = struct.unpack_from('<HHH', data, 0)
    entries = []
    for i in range(count):
        w, h, colours, _, planes, bits, size, offset = struct.unpack_from('<BBBBHHII', data,
                                                                          6 + 16 * i)
        entries.append((w or 256, h or 256, colours, planes, bits, data[offset:offset + size]))
    return kind, entries


def main():
    program, fixtures, work = sys.argv[1:]
    cli = [program, 'convert']
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    source = os.path.join(fixtures, 'std24.ico')
    out = os.path.join(work, 'out.ico')

    # Refusals: nothing is written, the message names the value.
    for name, args, text in [
        ('size outside the list', ['--sizes', '16,33'], "'33'"),
        ('size not a number', ['--sizes', '16,x'], "'x'"),
        ('empty size', ['--sizes', '16,,32'], "''"),
        ('repeated size', ['--sizes', '16,32,16'], '16 twice'),
        ('palette at 32 bits', ['--sizes', '16', '--palette', 'high'], '--depth 32'),
        ('palette at 4 bits', ['--sizes', '16', '--depth', '4', '--palette', 'extreme'],
         '--depth 4'),
        ('keep with sizes', ['--sizes', '16', '--keep-sizes'], '--keep-sizes'),
        ('keep with a value', ['--depth', '4', '--keep-sizes=yes'], '--keep-sizes'),
        ('depth 33', ['--sizes', '16', '--depth', '33'], "'33'"),
    ]:
        expect(cli, name, [source, out, *args], 2, text)
        check(not os.path.exists(out), f'{name}: a file was written')

    # --sizes at every depth: smallest first, 128 and 256 as PNG, the rest at the depth.
    for depth in ['1', '4', '8', '24', '32']:
        expect(cli, f'sizes at {depth}',
               [source, out, '--sizes', '256,16,20,32,128,48', '--depth', depth], 0)
        kind, entries = directory(out)
        check(kind == 1, f'sizes at {depth}: type {kind}')
        check([e[0] for e in entries] == [16, 20, 32, 48, 128, 256],
              f'sizes at {depth}: {[e[0] for e in entries]}')
        for w, _, colours, planes, bits, data in entries:
            png = data.startswith(b'\x89PNG')
            check(png == (w >= 128), f'sizes at {depth}: {w} png {png}')
            check(planes == 1 and bits == (32 if w >= 128 else int(depth)),
                  f'sizes at {depth}: {w} planes {planes} bits {bits}')
    expect(cli, 'sizes default depth', [source, out, '--sizes', '16,24'], 0)
    check(all(e[4] == 32 for e in directory(out)[1]), 'sizes default depth: not 32 bits')

    # A cursor of several sizes: the hotspot scaled with each image, rounded down.
    cursor = os.path.join(work, 'sizes.cur')
    expect(cli, 'cursor sizes', [source, cursor, '--sizes', '16,48', '--hotspot', '31,3'], 0)
    kind, entries = directory(cursor)
    check(kind == 2 and [(e[3], e[4]) for e in entries] == [(15, 1), (46, 4)],
          f'cursor sizes: type {kind}, hotspots {[(e[3], e[4]) for e in entries]}')

    # One image at 32 bits with alpha.
    expect(cli, 'depth 32', [source, out, '--depth', '32'], 0)
    check(os.path.getsize(out) == 4286, f'depth 32: {os.path.getsize(out)} bytes')

    # --keep-sizes: the other images byte for byte, one 32 by 32 image at the depth
    # where the first 32 by 32 image stood.
    many = os.path.join(work, 'many.ico')
    run(cli, [source, many, '--sizes', '16,24,32,48,256'])
    kept = os.path.join(work, 'kept.ico')
    expect(cli, 'keep sizes', [many, kept, '--depth', '4', '--keep-sizes'], 0)
    before, after = directory(many)[1], directory(kept)[1]
    check([e[0] for e in after] == [16, 24, 32, 48, 256], f'keep sizes: {[e[0] for e in after]}')
    check(all(after[i] == before[i] for i in (0, 1, 3, 4)), 'keep sizes: another image changed')
    check(after[2][4] == 4 and after[2][2] == 16, f'keep sizes: the 32 entry is {after[2][:5]}')
    # Without it, and for a file of 32 by 32 images only, one image as always.
    expect(cli, 'no keep', [many, kept, '--depth', '4'], 0)
    check(os.path.getsize(kept) == 766, f'no keep: {os.path.getsize(kept)} bytes')
    expect(cli, 'keep of a single image', [source, kept, '--depth', '4', '--keep-sizes'], 0)
    check(os.path.getsize(kept) == 766, f'keep single: {os.path.getsize(kept)} bytes')

    # --keep-sizes in a batch.
    batch = os.path.join(work, 'batch')
    os.makedirs(batch)
    expect(cli, 'keep in a batch', [many, source, '--out-dir', batch, '--depth', '24',
                                    '--keep-sizes'], 0)
    check([e[0] for e in directory(os.path.join(batch, 'many.ico'))[1]] == [16, 24, 32, 48, 256],
          'keep in a batch: the other sizes are gone')
    check(os.path.getsize(os.path.join(batch, 'std24.ico')) == 3266,
          'keep in a batch: the single image file changed size')
    return finish()


if __name__ == '__main__':
    sys.exit(main())
