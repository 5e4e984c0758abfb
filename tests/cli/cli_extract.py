#!/usr/bin/env python3
"""glyphcrafter-cli extract: arguments, the output it refuses, and files that cost
extraction the most.

Usage: cli_extract.py CLI FIXTURES WORKDIR

An output must end in .ico or .cur (a cursor with --hotspot), an option it
does not know is refused rather than taken for a file name, and a folder that
cannot be written is named as the folder. Hostile files (fuzz/make_hostile.py:
thousands of entries naming one broken image) list every icon as having no
readable image.
"""
import os
import shutil
import subprocess
import sys

from cli_cases import FAILURES, check, expect, finish

HERE = os.path.dirname(os.path.abspath(__file__))


def main():
    program, fixtures, work = sys.argv[1:]
    cli = [program, 'extract']
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    icons = os.path.join(fixtures, 'multi_8_24.ico')
    out = os.path.join(work, 'out.ico')

    expect(cli, 'icon', [icons, '1', out], 0)
    with open(out, 'rb') as f:
        check(f.read(4) == b'\0\0\1\0', 'the icon written is no icon file')
    cursor = os.path.join(work, 'out.cur')
    expect(cli, 'cursor', [icons, '1', cursor, '--hotspot', '3,4'], 0)
    with open(cursor, 'rb') as f:
        data = f.read()
        check(data[2:4] == b'\x02\0' and data[10:14] == b'\x03\0\x04\0',
              'the cursor written lacks its hotspot')

    notes = os.path.join(work, 'notes.txt')
    with open(notes, 'w') as f:
        f.write('keep me\n')
    expect(cli, 'output not an icon', [icons, '0', notes], 2, '.ico or .cur', f"'{notes}'")
    with open(notes) as f:
        check(f.read() == 'keep me\n', 'notes.txt was written over')
    expect(cli, 'misplaced --list', [icons, '0', '--list'], 2, '--list')
    check(not os.path.exists('--list') and not os.path.exists(os.path.join(work, '--list')),
          '--list was written as a file')
    expect(cli, 'unknown option', [icons, '0', out, '--depth=8'], 2, "'--depth'")
    expect(cli, 'cursor without hotspot', [icons, '0', cursor], 2, '--hotspot')
    expect(cli, 'hotspot for an icon', [icons, '0', out, '--hotspot=1,1'], 2, '--hotspot')
    expect(cli, 'bad hotspot', [icons, '0', cursor, '--hotspot=32,1'], 2, "'32,1'")
    expect(cli, 'list with more', [icons, '--list', out], 2, '--list')
    missing = os.path.join(work, 'missing')
    expect(cli, 'missing folder', [icons, '0', os.path.join(missing, 'x.ico')], 1,
           f"folder '{missing}'", 'No such file')
    expect(cli, 'no such icon', [icons, '2', out], 1, 'there is no icon 2')

    hostile = os.path.join(work, 'hostile')
    subprocess.run([sys.executable, os.path.join(HERE, '..', '..', 'fuzz', 'make_hostile.py'),
                    hostile], check=True)
    for name, count in (('shared_broken_png.ico', 32767), ('many_groups_ne.exe', 3)):
        r = subprocess.run(cli + [os.path.join(hostile, name), '--list'], capture_output=True,
                           text=True, timeout=60)
        lines = r.stdout.splitlines()
        check(r.returncode == 0 and len(lines) == count and
              all(line.endswith('no readable image') for line in lines),
              f'{name}: exit {r.returncode}, {len(lines)} lines: {r.stdout[:200]!r}')
    return finish()


if __name__ == '__main__':
    sys.exit(main())
