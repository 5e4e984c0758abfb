#!/usr/bin/env python3
"""glyphcrafter-cli ani with an interval per frame, and ani --list: the
intervals written, the frames listed (of a file with a sequence too), and the
hostile files refused by name.

Usage: cli_ani.py CLI FIXTURES WORKDIR
"""
import os
import shutil
import struct
import sys

from cli_cases import FAILURES, check, expect, finish, run


def chunk(tag, data):
    return tag + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


def riff(*chunks):
    body = b''.join(chunks)
    return b'RIFF' + struct.pack('<I', 4 + len(body)) + b'ACON' + body


def anih(frames, steps, rate, flags=1):
    return chunk(b'anih', struct.pack('<9I', 36, frames, steps, 0, 0, 0, 0, rate, flags))


def fram(*frames):
    return chunk(b'LIST', b'fram' + b''.join(chunk(b'icon', f) for f in frames))


def main():
    program, fixtures, work = sys.argv[1:]
    cli = [program]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    cursor = os.path.join(fixtures, 'cursor.cur')  # 32 by 32, 4 bits, hotspot 5,9
    multi = os.path.join(fixtures, 'multi_8_24.ico')  # opens at its 24-bit image
    small = os.path.join(fixtures, 'single16.ico')  # 16 by 16, 24 bits
    frames = [cursor, multi, small]

    def path(name):
        return os.path.join(work, name)

    def listing(name):
        result = run(cli, ['ani', '--list', path(name)])
        check(result.returncode == 0, f'--list {name}: exit {result.returncode}: {result.stderr!r}')
        return result.stdout

    expect(cli, 'one interval each', ['ani', path('each.ani'), *frames, '--interval', '100,50,17'],
           0)
    check(listing('each.ani') == '0\t32x32\t4\t5,9\t100\n1\t32x32\t24\t0,0\t50\n'
          '2\t16x16\t24\t0,0\t17\n', f"--list each.ani: {listing('each.ani')!r}")
    expect(cli, 'one for all', ['ani', path('all.ani'), *frames, '--interval=100'], 0)
    expect(cli, 'the same for each', ['ani', path('same.ani'), *frames, '--interval=100,100,100'],
           0)
    with open(path('all.ani'), 'rb') as f, open(path('same.ani'), 'rb') as g:
        check(f.read() == g.read(), 'equal intervals are not written as one interval')
    with open(path('each.ani'), 'rb') as f:
        check(f.read()[56:76] == chunk(b'rate', struct.pack('<3I', 6, 3, 1)),
              'unequal intervals give no rate chunk after the header')
    check(listing('all.ani').split('\n')[2] == '2\t16x16\t24\t0,0\t100',
          f"--list all.ani: {listing('all.ani')!r}")

    expect(cli, 'too few intervals', ['ani', path('x.ani'), *frames, '--interval', '1,2'], 2,
           '--interval gives 2 intervals for 3 frames')
    expect(cli, 'too many intervals', ['ani', path('x.ani'), cursor, '--interval', '1,2'], 2,
           '--interval gives 2 intervals for 1 frames')
    for bad in ('100,abc', '100,', ',100', '100,0', '5,,5'):
        expect(cli, f'interval {bad!r}', ['ani', path('x.ani'), cursor, cursor, '--interval', bad],
               2, f"bad --interval '{bad}'")
    check(not os.path.exists(path('x.ani')), 'a refused command wrote its output')

    # A hand-made file: a sequence repeating a frame, a rate per step.
    with open(cursor, 'rb') as f:
        cur = f.read()
    with open(small, 'rb') as f:
        ico = f.read()
    with open(path('seq.ani'), 'wb') as f:
        f.write(riff(anih(2, 3, 1, 3), chunk(b'seq ', struct.pack('<3I', 1, 0, 1)),
                     chunk(b'rate', struct.pack('<3I', 6, 12, 7)), fram(cur, ico)))
    check(listing('seq.ani') == '0\t16x16\t24\t0,0\t100\n1\t32x32\t4\t5,9\t200\n'
          '2\t16x16\t24\t0,0\t117\n', f"--list seq.ani: {listing('seq.ani')!r}")

    hostile = {
        'past_end.ani': (riff(anih(1, 1, 1), chunk(b'LIST', b'fram' + b'icon' +
                                                       struct.pack('<I', 10 ** 6) + cur)),
                         'past the end'),
        'seq_index.ani': (riff(anih(1, 2, 1, 3), chunk(b'seq ', struct.pack('<2I', 0, 5)),
                               fram(cur)), 'step 2 shows frame 6 of 1'),
        'short_rate.ani': (riff(anih(2, 2, 1), chunk(b'rate', struct.pack('<I', 3)),
                                fram(cur, cur)), 'rates are fewer'),
        'billion.ani': (riff(anih(10 ** 9, 10 ** 9, 1), fram(cur)), 'declares 1000000000 frames'),
    }
    for name, (data, reason) in hostile.items():
        with open(path(name), 'wb') as f:
            f.write(data)
        expect(cli, name, ['ani', '--list', path(name)], 1, f"cannot read '{path(name)}'", reason)
    expect(cli, 'list of a cursor', ['ani', '--list', cursor], 1, 'Not an animated cursor file')
    expect(cli, 'list and more', ['ani', '--list', path('seq.ani'), cursor], 2, 'nothing else')
    return finish()


if __name__ == '__main__':
    sys.exit(main())
