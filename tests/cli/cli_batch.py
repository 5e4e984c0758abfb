#!/usr/bin/env python3
"""glyphcrafter-cli convert with --out-dir: many files in one run.

Usage: cli_batch.py CLI FIXTURES WORKDIR

A batch names each file it cannot read or write and still writes the others,
each exactly as a single convert writes it; an output folder that cannot be
written stops the run before anything is written; a terminal gets a progress
line that is gone at the end. The closed-folder case runs through setpriv as
uid 65534 when run as root, and is skipped (with the reason) without setpriv.
"""
import os
import pty
import shutil
import subprocess
import sys

from cli_cases import AS_OTHER_USER, check, finish, permission_skip_reason, run





def read(path):
    with open(path, 'rb') as f:
        return f.read()


def main():
    program, fixtures, work = sys.argv[1:]
    cli = [program, 'convert']
    shutil.rmtree(work, ignore_errors=True)
    inputs = os.path.join(work, 'in')
    os.makedirs(inputs)
    os.chmod(work, 0o777)
    for name in ('std24.ico', 'cursor.cur', 'png32.ico', 'not_an_icon.ico'):
        shutil.copy(os.path.join(fixtures, name), inputs)
    good = [os.path.join(inputs, n) for n in ('std24.ico', 'cursor.cur', 'png32.ico')]
    bad = os.path.join(inputs, 'not_an_icon.ico')

    # One unreadable input among good ones: named, the others written as a
    # single convert writes them, names from the inputs.
    out = os.path.join(work, 'out')
    os.makedirs(out)
    r = run(cli, [good[0], bad, good[1], good[2], '--out-dir', out, '--depth', '8',
                  '--palette', 'high'])
    check(r.returncode == 1, f'batch with a bad input: exit {r.returncode}: {r.stderr!r}')
    check(bad in r.stderr and 'not an icon' in r.stderr, f'bad input not named: {r.stderr!r}')
    check('1 of 4 files not converted' in r.stderr, f'no summary: {r.stderr!r}')
    check(sorted(os.listdir(out)) == ['cursor.ico', 'png32.ico', 'std24.ico'],
          f'batch wrote {sorted(os.listdir(out))}')
    single = os.path.join(work, 'single.ico')
    for source in good:
        name = os.path.splitext(os.path.basename(source))[0] + '.ico'
        s = run(cli, [source, single, '--depth', '8', '--palette', 'high'])
        check(s.returncode == 0, f'single convert of {source}: {s.stderr!r}')
        if os.path.exists(os.path.join(out, name)):
            check(read(os.path.join(out, name)) == read(single), f'{name} differs from single')

    # Cursors: --to cur with a hotspot; the hotspot is required.
    cursors = os.path.join(work, 'cursors')
    os.makedirs(cursors)
    r = run(cli, [*good, '--out-dir', cursors, '--to', 'cur', '--depth=4', '--hotspot=3,5'])
    check(r.returncode == 0, f'cursor batch: exit {r.returncode}: {r.stderr!r}')
    check(sorted(os.listdir(cursors)) == ['cursor.cur', 'png32.cur', 'std24.cur'],
          f'cursor batch wrote {sorted(os.listdir(cursors))}')
    for name in os.listdir(cursors):
        data = read(os.path.join(cursors, name))
        check(data[2:4] == b'\x02\x00' and data[10:14] == b'\x03\x00\x05\x00',
              f'{name}: not a cursor with hotspot 3,5')

    # Two inputs that would write the same output are both refused before
    # anything is written, so the one that sits in the output folder under that
    # name keeps its bytes.
    other = os.path.join(work, 'other')
    os.makedirs(other)
    shutil.copy(good[0], other)
    dup = os.path.join(work, 'dup')
    os.makedirs(dup)
    shutil.copy(good[1], os.path.join(dup, 'std24.ico'))
    kept = read(os.path.join(dup, 'std24.ico'))
    r = run(cli, [good[0], os.path.join(other, 'std24.ico'), os.path.join(dup, 'std24.ico'),
                  '--out-dir', dup, '--depth=1'])
    check(r.returncode == 1 and r.stderr.count('same output name') == 3,
          f'same output three times: exit {r.returncode}: {r.stderr!r}')
    check(os.listdir(dup) == ['std24.ico'] and read(os.path.join(dup, 'std24.ico')) == kept,
          f'same output three times changed the folder: {os.listdir(dup)}')

    # A link in the output folder to a later input: that output is refused,
    # so the input is read as it was and the others are written.
    linked_in = os.path.join(work, 'linked_in')
    os.makedirs(linked_in)
    a, b = os.path.join(linked_in, 'a.ico'), os.path.join(linked_in, 'b.ico')
    shutil.copy(good[0], a)
    shutil.copy(good[2], b)
    kept = read(b)
    linked_out = os.path.join(work, 'linked_out')
    os.makedirs(linked_out)
    os.symlink('../linked_in/b.ico', os.path.join(linked_out, 'a.ico'))
    r = run(cli, [a, b, '--out-dir', linked_out, '--depth=4'])
    check(r.returncode == 1 and f"it is the input '{b}'" in r.stderr,
          f'output linked to an input: exit {r.returncode}: {r.stderr!r}')
    check(read(b) == kept, 'an input was replaced through a link in the output folder')
    check(os.path.exists(os.path.join(linked_out, 'b.ico')), 'the other input was not written')

    # Many files at once: what is told of each comes in the inputs' order
    # (an unfinished earlier save's warning, then its failure, if any), and the
    # hidden copies that killed saves of the outputs left are removed while
    # one of another file stays.
    ordered_in = os.path.join(work, 'ordered_in')
    ordered_out = os.path.join(work, 'ordered_out')
    os.makedirs(ordered_in)
    os.makedirs(ordered_out)
    names = []
    for i in range(30):
        names.append(os.path.join(ordered_in, f'f{i:02}.ico'))
        shutil.copy(bad if i % 7 == 3 else good[0], names[-1])
    dead = '2147483646'  # no process has this id
    stale = [f'.f{i:02}.ico.glyphcrafter-{dead}-abcdef' for i in (1, 29)]
    foreign = f'.other.ico.glyphcrafter-{dead}-abcdef'
    for name in (*stale, foreign):
        with open(os.path.join(ordered_out, name), 'wb') as f:
            f.write(b'left by a killed save')
    for name in ('f05.ico', 'f05.ico.glyphcrafter-old'):
        shutil.copy(good[0], os.path.join(ordered_out, name))
    r = run(cli, [*names, '--out-dir', ordered_out, '--depth=8'])
    told = [line.split("'")[1] for line in r.stderr.splitlines() if "'" in line]
    failing = [names[i] for i in range(30) if i % 7 == 3]
    warned = os.path.join(ordered_out, 'f05.ico')
    expected = failing[:1] + [warned] + failing[1:]
    check(r.returncode == 1 and told == expected,
          f'order of the messages: {told} (expected {expected}): {r.stderr!r}')
    written = sorted(n for n in os.listdir(ordered_out) if not n.startswith('.'))
    check('f05.ico.glyphcrafter-old' not in written, 'the earlier save\'s copy stayed')
    check(written == sorted(os.path.basename(n) for n in names if n not in failing),
          f'ordered batch wrote {written}')
    check(all(not os.path.exists(os.path.join(ordered_out, n)) for n in stale)
          and os.path.exists(os.path.join(ordered_out, foreign)),
          f'hidden copies after the batch: {sorted(os.listdir(ordered_out))}')

    # Arguments that are refused.
    for args, text in [([good[0], '--to', 'ico', '--depth=4'], '--out-dir'),
                       ([good[0], '--out-dir', out, '--to', 'bmp', '--depth=4'], "'bmp'"),
                       (['--out-dir', out, '--depth=4'], 'input'),
                       ([good[0], '--out-dir', out, '--to', 'cur', '--depth=4'], '--hotspot'),
                       ([good[0], '--out-dir', out, '--to=ico', '--depth=4', '--hotspot=1,1'],
                        '--hotspot')]:
        r = run(cli, args)
        check(r.returncode == 2 and text in r.stderr, f'{args}: exit {r.returncode}: {r.stderr!r}')

    # Output folders that cannot be written: nothing is written, the folder named.
    missing = os.path.join(work, 'missing')
    r = run(cli, [*good, '--out-dir', missing, '--depth=4'])
    check(r.returncode == 1 and missing in r.stderr and 'No such file' in r.stderr,
          f'missing folder: exit {r.returncode}: {r.stderr!r}')
    r = run(cli, [*good, '--out-dir', good[0], '--depth=4'])
    check(r.returncode == 1 and 'Not a directory' in r.stderr,
          f'file as folder: exit {r.returncode}: {r.stderr!r}')
    closed = os.path.join(work, 'closed')
    os.makedirs(closed)
    os.chmod(closed, 0o555)
    skipped = permission_skip_reason('the closed-folder case')
    if not skipped:
        r = run(cli, [*good, '--out-dir', closed, '--depth=4'], as_other_user=AS_OTHER_USER)
        check(r.returncode == 1 and closed in r.stderr and 'Permission denied' in r.stderr,
              f'closed folder: exit {r.returncode}: {r.stderr!r}')
        check(os.listdir(closed) == [], f'closed folder got {os.listdir(closed)}')

    # A progress line on a terminal, cleared at the end; none when stderr is a file.
    many = os.path.join(work, 'many')
    os.makedirs(many)
    sources = []
    for i in range(40):
        sources.append(os.path.join(inputs, f'copy{i}.ico'))
        shutil.copy(good[0], sources[-1])
    master, slave = pty.openpty()
    p = subprocess.run([*cli, *sources, '--out-dir', many, '--depth=8'],
                       stdout=subprocess.DEVNULL, stderr=slave)
    os.close(slave)
    shown = b''
    while True:
        try:
            chunk = os.read(master, 4096)
        except OSError:
            break
        if not chunk:
            break
        shown += chunk
    os.close(master)
    check(p.returncode == 0 and len(os.listdir(many)) == 40, f'terminal batch: {p.returncode}')
    check(b'converting' in shown and b'of 40' in shown, f'no progress line: {shown!r}')
    check(shown.endswith(b'\r\x1b[K'), f'progress line left on the terminal: {shown[-40:]!r}')
    r = run(cli, [*sources[:5], '--out-dir', many, '--depth=8'])
    check(r.returncode == 0 and r.stderr == '', f'progress shown off a terminal: {r.stderr!r}')

    return finish(skipped, 'every batch behaved')


if __name__ == '__main__':
    sys.exit(main())
