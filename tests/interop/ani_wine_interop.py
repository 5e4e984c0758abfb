#!/usr/bin/env python3
"""Animated cursors written by glyphcrafter-cli, and hand-made ones, read by
Windows' own loader through wine: LoadImage, then GetCursorFrameInfo for every
step (ani_probe.exe). The steps, each step's rate in sixtieths of a second
and the hotspot of each cursor frame must be those we wrote, and those that
glyphcrafter-cli ani --list reads from the same file.

Usage: ani_wine_interop.py CLI WORKDIR WINE_RUN PREFIX PROBE
Exit 0 passed, 1 failed, 77 skipped (no wine, prefix or probe).
"""
import os
import shutil
import struct
import subprocess
import sys

FAILURES = []


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def chunk(tag, data):
    return tag + struct.pack('<I', len(data)) + data + (b'\0' if len(data) % 2 else b'')


def riff(*chunks):
    body = b''.join(chunks)
    return b'RIFF' + struct.pack('<I', 4 + len(body)) + b'ACON' + body


def main():
    cli, work, wine_run, prefix, probe = sys.argv[1:]
    if not os.path.exists(probe):
        print(f'SKIP: the probe {probe} was not built (mingw-w64 missing)')
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    def path(name):
        return os.path.join(work, name)

    def cli_run(*args):
        result = subprocess.run([cli, *args], capture_output=True, text=True)
        check(result.returncode == 0, f'glyphcrafter-cli {args}: {result.stderr}')
        return result.stdout

    # Two cursors with their own hotspots and an icon, made by the program.
    sources = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'fixtures')
    frames = []
    for name, hotspot in (('one.cur', '3,4'), ('two.cur', '20,27')):
        cli_run('convert', os.path.join(sources, 'std24.ico'), path(name), '--depth', '4',
                '--hotspot', hotspot)
        frames.append(path(name))
    cases = {
        'equal.ani': ['--interval', '100'],
        'each.ani': ['--interval', '100,50,1000'],
    }
    order = [frames[0], frames[1], frames[0]]
    for name, interval in cases.items():
        cli_run('ani', path(name), *order, *interval)
    with open(frames[0], 'rb') as f:
        one = f.read()
    with open(frames[1], 'rb') as f:
        two = f.read()
    # A sequence that puts the second frame first and repeats it, a rate per
    # step (read by step, not by frame). Wine gives a frame shown in several
    # steps the rate of its first step, so the repeated frame keeps one rate.
    with open(path('seq.ani'), 'wb') as f:
        f.write(riff(chunk(b'anih', struct.pack('<9I', 36, 2, 4, 0, 0, 0, 0, 9, 3)),
                     chunk(b'seq ', struct.pack('<4I', 1, 0, 1, 1)),
                     chunk(b'rate', struct.pack('<4I', 4, 16, 4, 4)),
                     chunk(b'LIST', b'fram' + chunk(b'icon', one) + chunk(b'icon', two))))
    expected = {
        'equal.ani': [(6, 3, 4), (6, 20, 27), (6, 3, 4)],
        'each.ani': [(6, 3, 4), (3, 20, 27), (60, 3, 4)],
        'seq.ani': [(4, 20, 27), (16, 3, 4), (4, 20, 27), (4, 20, 27)],
    }
    result = subprocess.run([wine_run, prefix, probe, *[path(name) for name in expected]],
                            capture_output=True, text=True)
    if result.returncode == 77:
        print(result.stderr.strip())
        return 77
    check(result.returncode == 0, f'probe exit {result.returncode}: {result.stderr}')
    # The probe's lines for each file, after its "file NAME" line.
    answers = {}
    for line in result.stdout.replace('\r', '').splitlines():
        if line.startswith('file '):
            current = answers.setdefault(os.path.basename(line[5:]), [])
        elif line:
            current.append(line)
    for name, steps in expected.items():
        lines = answers.get(name, ['nothing'])
        check(lines[0] == f'steps {len(steps)}', f'{name}: the loader gives {lines[0]!r}')
        got = [tuple(int(v) for v in line.split()[2:5]) for line in lines[1:]]
        check(got == steps, f'{name}: the loader gives {got}, not {steps}')
        # Our reader agrees: the same steps, intervals and hotspots.
        listed = [line.split('\t') for line in cli_run('ani', '--list', path(name)).splitlines()]
        ours = [(round(int(ms) * 60 / 1000), *map(int, hot.split(',')))
                for _, _, _, hot, ms in listed]
        check(ours == steps, f'{name}: ani --list gives {ours}, not {steps}')

    for failure in FAILURES:
        print('FAIL:', failure)
    if FAILURES:
        print(f'files kept in {work}')
        return 1
    print("wine: every step's rate and hotspot as written")
    return 0


if __name__ == '__main__':
    sys.exit(main())
