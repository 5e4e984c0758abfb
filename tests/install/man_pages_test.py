#!/usr/bin/python3
"""The manual pages render without a warning and name what --help lists.

Usage: man_pages_test.py CLI APP MAN_DIR VERSION. MAN_DIR holds the built
glyphcrafter.1 and glyphcrafter-cli.1. The commands and options are read from
each program's --help, so a command or option added there and forgotten in
its page fails here. Exits 77 (skipped) when man is missing.
"""
import os
import re
import shutil
import subprocess
import sys

from help_text import cli_commands, options_in


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def render(page):
    """The page as plain text, and groff's and man's complaints."""
    env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="2000")
    env.pop("MANPAGER", None)
    env.pop("PAGER", None)
    # The warnings as the Debian package checker asks for them.
    checked = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", page],
                             env=env, capture_output=True, text=True)
    if checked.returncode != 0 or checked.stderr.strip():
        fail(f"{page}: {checked.stderr.strip() or 'man failed'}")
    text = subprocess.run(["man", "-l", page], env=env, capture_output=True, text=True,
                          check=True).stdout
    # Plain hyphens, and words broken at a line's end joined again.
    text = text.replace("\u2010", "-").replace("\u2212", "-")
    return re.sub(r"-\n\s+", "-", text)


def no_display_env():
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR")}
    return env


def main():
    cli, app, man_dir, version = sys.argv[1:5]
    if shutil.which("man") is None:
        print("SKIP: man is not installed (man-db)")
        return 77
    env = no_display_env()

    # The editor answers --help and --version without a display; anything it
    # needed from the window system would fail here.
    app_help = subprocess.run([app, "--help"], env=env, capture_output=True, text=True,
                              timeout=20)
    if app_help.returncode != 0 or "Usage: glyphcrafter" not in app_help.stdout:
        fail(f"glyphcrafter --help: {app_help.returncode} {app_help.stdout}{app_help.stderr}")
    for program in (app, cli):
        name = os.path.basename(program)
        answer = subprocess.run([program, "--version"], env=env, capture_output=True, text=True,
                                timeout=20)
        if answer.returncode != 0 or answer.stdout != f"{name} {version}\n":
            fail(f"{name} --version gave {answer.returncode} {answer.stdout!r}")

    cli_help = subprocess.run([cli, "--help"], capture_output=True, text=True, check=True).stdout
    pages = {
        "glyphcrafter": (app_help.stdout, []),
        "glyphcrafter-cli": (cli_help, list(cli_commands(cli_help))),
    }
    for page, (help_text, commands) in pages.items():
        path = os.path.join(man_dir, page + ".1")
        text = render(path)
        if f"Glyphcrafter {version}" not in text:
            fail(f"{page}(1) does not carry the version {version}")
        for section in ("NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS"):
            if not re.search(rf"^{section}$", text, re.M):
                fail(f"{page}(1) has no {section} section")
        missing = [w for w in commands if not re.search(rf"^\s+{w} ", text, re.M)]
        if missing:
            fail(f"{page}(1) describes no command {', '.join(missing)}")
        # Each option is described in the OPTIONS section.
        options = re.search(r"^OPTIONS$(.*?)^[A-Z][A-Z ]+$", text, re.M | re.S).group(1)
        missing = [o for o in sorted(options_in(help_text))
                   if not re.search(rf"^\s+(\S+, )?{re.escape(o)}\b", options, re.M)]
        if missing:
            fail(f"{page}(1) describes no option {', '.join(missing)}")
        if page == "glyphcrafter-cli" and not re.search(r"^EXAMPLES$", text, re.M):
            fail("glyphcrafter-cli(1) has no EXAMPLES section")
    print("man page test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
