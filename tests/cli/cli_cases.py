"""What the command-line tests share: running the tool, recording failed
checks, and the closing report with its exit status (0 passed, 1 failed, 77
skipped in part, which CTest reports as skipped).

`cli` is the command as a list: the program, and the subcommand where a test
script checks only one.
"""
import os
import shutil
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
