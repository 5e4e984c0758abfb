#!/usr/bin/env python3
"""glyphcrafter-cli convert: option parsing, exit codes and the reasons given.

Usage: cli_convert.py CLI FIXTURES WORKDIR

Each case runs the CLI and checks the exit status (0 done, 1 a file could not
be read or written, 2 a bad argument) and that stderr names the cause. The
permission cases need a user that permission bits apply to: as root they run
through setpriv as uid and gid 65534, and are skipped (with the reason) when
setpriv is missing.
"""
import os
import shutil
import sys

from cli_cases import (AS_OTHER_USER, FAILURES, check, check_icon_file, expect, finish,
                       permission_skip_reason, run)





def main():
    program, fixtures, work = sys.argv[1:]
    cli = [program, 'convert']
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    os.chmod(work, 0o777)
    good = os.path.join(fixtures, 'std24.ico')
    out = os.path.join(work, 'out.ico')

    # Options: both spellings, and what is refused.
    # What is accepted writes the file asked for.
    for name, args, depth in [('depth with a space', ['--depth', '4'], 4),
                              ('depth with =', ['--depth=1'], 1),
                              ('palette at 8 bits', ['--depth=8', '--palette=high'], 8),
                              ('palette extreme', ['--depth=8', '--palette', 'extreme'], 8),
                              ('24 bits', ['--depth=24'], 24)]:
        target = os.path.join(work, f'{name.replace(" ", "_")}.ico')
        expect(cli, name, [good, target, *args], 0)
        check_icon_file(name, target, 1, depth)
    cursor = os.path.join(work, 'c.cur')
    expect(cli, 'cursor', [good, cursor, '--depth', '1', '--hotspot=3,4'], 0)
    check_icon_file('cursor', cursor, 2, 1, (3, 4))
    # A 24-bit icon of ours converted again at 24 bits comes back byte for byte.
    once = os.path.join(work, '24_bits.ico')
    twice = os.path.join(work, 'again.ico')
    expect(cli, '24 bits again', [once, twice, '--depth=24'], 0)
    with open(once, 'rb') as f, open(twice, 'rb') as g:
        check(f.read() == g.read(), '24 bits again: the file changed')
    expect(cli, 'palette at 4 bits', [good, out, '--depth=4', '--palette', 'high'], 2, '--palette')
    expect(cli, 'palette none at 24 bits', [good, out, '--depth=24', '--palette=none'], 2,
           '--palette')
    expect(cli, 'depth twice', [good, out, '--depth=4', '--depth', '4'], 2, '--depth', 'twice')
    expect(cli, 'extra argument', [good, out, 'extra.ico', '--depth=4'], 2, "'extra.ico'")
    expect(cli, 'unknown option', [good, out, '--depht=4'], 2, "'--depht'")
    expect(cli, 'missing value', [good, out, '--depth'], 2, '--depth')
    expect(cli, 'bad depth', [good, out, '--depth=5'], 2, "'5'")
    expect(cli, 'empty depth', [good, out, '--depth='], 2, '--depth')
    expect(cli, 'one file', [good, '--depth=4'], 2, 'input and an output')

    # A save of the output that did not finish left its earlier contents: the
    # warning names the copy, and the successful save removes it.
    unfinished = os.path.join(work, 'unfinished.ico')
    shutil.copy(good, unfinished)
    shutil.copy(good, unfinished + '.glyphcrafter-old')
    expect(cli, 'unfinished earlier save', [good, unfinished, '--depth=4'], 0, 'did not finish',
           f"'{unfinished}.glyphcrafter-old'")
    if os.path.exists(unfinished + '.glyphcrafter-old'):
        FAILURES.append('the copy of the unfinished save stayed after a successful save')

    # Reasons for files that cannot be read or written.
    expect(cli, 'missing input', [os.path.join(work, 'none.ico'), out, '--depth=4'], 1,
           'No such file or directory')
    expect(cli, 'folder as input', [work, out, '--depth=4'], 1, 'Is a directory')
    expect(cli, 'not an icon', [os.path.join(fixtures, 'not_an_icon.ico'), out, '--depth=4'], 1,
           'This file is not an icon or cursor.')
    expect(cli, 'damaged', [os.path.join(fixtures, 'damaged.ico'), out, '--depth=4'], 1,
           'The file is damaged.')
    expect(cli, 'folder as output', [good, os.path.join(work, 'x.ico') + '/', '--depth=4'], 2)
    os.makedirs(os.path.join(work, 'sub.ico'))
    expect(cli, 'folder named as output', [good, os.path.join(work, 'sub.ico'), '--depth=4'], 1,
           'Is a directory')
    fifo = os.path.join(work, 'pipe.ico')
    os.mkfifo(fifo)
    expect(cli, 'FIFO as input', [fifo, out, '--depth=4'], 1, 'not a regular file')
    expect(cli, 'FIFO as output', [good, fifo, '--depth=4'], 1, 'not a regular file')

    unreadable = os.path.join(work, 'secret.ico')
    shutil.copy(good, unreadable)
    os.chmod(unreadable, 0)
    protected = os.path.join(work, 'protected.ico')
    shutil.copy(good, protected)
    os.chmod(protected, 0o444)
    closed = os.path.join(work, 'closed')
    os.makedirs(closed)
    os.chmod(closed, 0o555)
    skipped = permission_skip_reason('the permission cases')
    if not skipped:
        if AS_OTHER_USER:
            os.chown(protected, 65534, 65534)
        expect(cli, 'unreadable input', [unreadable, out, '--depth=4'], 1, 'Permission denied',
               as_other_user=AS_OTHER_USER)
        expect(cli, 'write-protected output', [good, protected, '--depth=4'], 1,
               'Permission denied', as_other_user=AS_OTHER_USER)
        expect(cli, 'closed folder', [good, os.path.join(closed, 'new.ico'), '--depth=4'], 1,
               'Permission denied', closed, as_other_user=AS_OTHER_USER)
        with open(protected, 'rb') as f, open(good, 'rb') as g:
            if f.read() != g.read():
                FAILURES.append('the write-protected file was changed')

    return finish(skipped)


if __name__ == '__main__':
    sys.exit(main())
