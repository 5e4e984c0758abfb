#!/usr/bin/env python3
"""glyphcrafter-cli export and ani: option parsing, exit codes and the reasons
given.

Usage: cli_export.py CLI FIXTURES WORKDIR

Each case runs the CLI and checks the exit status (0 done, 1 a file could not
be read or written, 2 a bad argument), that stderr names the cause and that a
refused command leaves no file behind.
"""
import os
import shutil
import struct
import sys

from cli_cases import FAILURES, expect, finish




def main():
    program, fixtures, work = sys.argv[1:]
    cli = [program]
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    good = os.path.join(fixtures, 'std24.ico')
    frame = os.path.join(fixtures, 'cursor.cur')
    out = os.path.join(work, 'out')

    expect(cli, 'bitmap', ['export', good, out + '1.bmp', '--depth', '8'], 0)
    with open(out + '1.bmp', 'rb') as f:
        bitmap = f.read()
    if len(bitmap) != 2102 or bitmap[:2] != b'BM' or struct.unpack_from('<IH', bitmap, 10) != (
            1078, 40) or struct.unpack_from('<H', bitmap, 28) != (8,):
        FAILURES.append(f'the 8-bit bitmap is not one: {len(bitmap)} bytes, {bitmap[:30]!r}')
    expect(cli, 'PCX, upper-case name', ['export', good, out + '1.PCX', '--depth=4'], 0)
    with open(out + '1.PCX', 'rb') as f:
        pcx = f.read()
    # ZSoft, version 5, run-length encoded; 4 bits as four 1-bit planes of 32 pixels.
    if len(pcx) < 128 or pcx[:3] != b'\x0a\x05\x01' or (pcx[3], pcx[65]) != (1, 4) or \
            struct.unpack_from('<HHHH', pcx, 4) != (1, 1, 32, 32):
        FAILURES.append(f'the 4-bit PCX is not one: {pcx[:70]!r}')
    expect(cli, 'no depth', ['export', good, out + '.bmp'], 2, '--depth')
    expect(cli, 'bad depth', ['export', good, out + '.bmp', '--depth', '16'], 2, "'16'")
    expect(cli, 'other format', ['export', good, out + '.png', '--depth', '8'], 2, '.bmp or .pcx')
    expect(cli, 'extra argument', ['export', good, out + '.bmp', 'x.bmp', '--depth=1'], 2,
           "'x.bmp'")
    expect(cli, 'missing input', ['export', os.path.join(work, 'none.ico'), out + '.pcx',
                                  '--depth', '8'], 1, 'none.ico', 'No such file or directory')
    expect(cli, 'missing folder', ['export', good, os.path.join(work, 'no', 'a.bmp'), '--depth',
                                   '1'], 1, 'No such file or directory')

    notes = os.path.join(work, 'notes.cur')
    with open(notes, 'w') as f:
        f.write('not a cursor\n')
    fifo = os.path.join(work, 'pipe.cur')
    os.mkfifo(fifo)
    expect(cli, 'two frames', ['ani', out + '1.ani', frame, frame], 0)
    expect(cli, 'interval with =', ['ani', out + '2.ani', frame, '--interval=100'], 0)
    expect(cli, 'no frame', ['ani', out + '.ani'], 2, 'at least one frame')
    for interval in ('0', '0.5', 'abc', '', '1e3', '-5', '9' * 400):
        expect(cli, f'interval {interval[:8]!r}', ['ani', out + '.ani', frame, '--interval',
                                                  interval], 2, f"bad --interval '{interval}'")
    expect(cli, 'interval twice', ['ani', out + '.ani', frame, '--interval=5', '--interval=5'],
           2, 'twice')
    expect(cli, 'not a cursor', ['ani', out + '.ani', frame, notes], 1,
           f"cannot use frame '{notes}': Not a cursor or icon file")
    expect(cli, 'FIFO as frame', ['ani', out + '.ani', fifo], 1, 'Not a regular file')
    expect(cli, 'missing frame', ['ani', out + '.ani', frame, os.path.join(work, 'gone.cur')], 1,
           'gone.cur', 'No such file or directory')
    # Without an output name the first frame would be the output: refused, the frame kept.
    first = os.path.join(work, 'first.cur')
    shutil.copyfile(frame, first)
    expect(cli, 'output not .ani', ['ani', first, frame], 2, "must end in .ani")
    with open(first, 'rb') as f, open(frame, 'rb') as g:
        if f.read() != g.read():
            FAILURES.append('ani wrote over its first frame')
    expect(cli, 'upper-case .ANI', ['ani', out + '3.ANI', frame], 0)
    expect(cli, 'output folder missing', ['ani', os.path.join(work, 'no', 'a.ani'), frame], 1,
           'cannot write', 'No such file or directory')

    left = [n for n in os.listdir(work) if n.startswith('out') and not n.startswith('out1')
            and n not in ('out2.ani', 'out3.ANI')]
    if left:
        FAILURES.append(f'refused commands left {left}')
    frame_size = os.path.getsize(frame)
    padded = frame_size + frame_size % 2
    if os.path.getsize(out + '1.ani') != 172 + 2 * (8 + padded):
        FAILURES.append('ani of two frames has the wrong size')

    return finish()


if __name__ == '__main__':
    sys.exit(main())
