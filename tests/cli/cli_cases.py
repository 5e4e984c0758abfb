"""What the command-line tests share: running the tool, recording failed
checks, and the closing report with its exit status (0 passed, 1 failed, 77
skipped in part, which CTest reports as skipped).

`cli` is the command as a list: the program, and the subcommand where a test
script checks only one.
"""
import os
import shutil
import struct
import subprocess

FAILURES = []

# File modes do not bind root: run as root, the permission cases run as uid
# 65534 through setpriv.
AS_OTHER_USER = os.geteuid() == 0


def permission_skip_reason(cases):
    """Why the permission cases cannot run here, or None when they can."""
    if AS_OTHER_USER and shutil.which('setpriv') is None:
        return f'{cases} cannot run as another user without setpriv (util-linux)'
    return None


def run(cli, args, as_other_user=False, **kwargs):
    command = [*cli, *args]
    if as_other_user:
        command = ['setpriv', '--reuid=65534', '--regid=65534', '--clear-groups', *command]
    return subprocess.run(command, capture_output=True, text=True, **kwargs)


def check(condition, message):
    if not condition:
        FAILURES.append(message)


def expect(cli, name, args, status, *texts, as_other_user=False):
    """Runs one case: the exit status must be status and stderr must name
    every one of texts."""
    result = run(cli, args, as_other_user)
    check(result.returncode == status,
          f'{name}: exit {result.returncode}, wanted {status}: {result.stderr!r}')
    for text in texts:
        check(text in result.stderr, f'{name}: stderr {result.stderr!r} does not name {text!r}')


# Bytes of a 32 by 32 icon or cursor file by depth: directory, header, colour
# table (four bytes even at 24 bits), colour bits, mask.
ICON_SIZES = {1: 326, 4: 766, 8: 2238, 24: 3266}


def check_icon_file(name, path, kind, depth, hotspot=None):
    """The file at path is one 32 by 32 image, an icon (kind 1) or a cursor
    (kind 2, with hotspot) at depth, laid out whole."""
    try:
        with open(path, 'rb') as f:
            data = f.read()
    except OSError as error:
        FAILURES.append(f'{name}: {path} was not written: {error}')
        return
    if len(data) != ICON_SIZES[depth]:
        FAILURES.append(f'{name}: {len(data)} bytes, wanted {ICON_SIZES[depth]}')
        return
    reserved, file_kind, count = struct.unpack_from('<HHH', data, 0)
    width, height, _, _, x, y, length, offset = struct.unpack_from('<BBBBHHII', data, 6)
    header, header_width, header_height, _, bits = struct.unpack_from('<IiiHH', data, 22)
    check((reserved, file_kind, count) == (0, kind, 1),
          f'{name}: directory {(reserved, file_kind, count)}')
    check((width, height, length, offset) == (32, 32, len(data) - 22, 22),
          f'{name}: entry {(width, height, length, offset)}')
    check((header, header_width, header_height, bits) == (40, 32, 64, depth),
          f'{name}: image header {(header, header_width, header_height, bits)}')
    if kind == 2:
        check((x, y) == hotspot, f'{name}: hotspot {(x, y)}, wanted {hotspot}')


def finish(skipped=None, passed=None):
    for failure in FAILURES:
        print('FAIL:', failure)
    if FAILURES:
        return 1
    if skipped:
        print('SKIP:', skipped)
        return 77
    if passed:
        print(passed)
    return 0
