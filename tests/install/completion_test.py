#!/usr/bin/python3
"""Bash completion of glyphcrafter-cli, driven in a bash as the shell does it.

Usage: completion_test.py CLI COMPLETION_FILE. The commands and each
command's options are read from the program's --help, so one added there and
forgotten in the completion fails here. Exits 77 (skipped) when the
bash-completion package is missing.
"""
import os
import subprocess
import sys
import tempfile

from help_text import cli_commands, options_in

BASH_COMPLETION = "/usr/share/bash-completion/bash_completion"

# Words on the line before the cursor, the word under it, and what must be
# offered (exactly, or at least when the set ends with ...).
FILES = ("a.ico", "b.CUR", "c.png", "d.exe", "e.bmp", "f.ani", "g.pcx", "pointer", "sub")
CASES = [
    (["convert", "in.ico", "out.ico", "--depth"], "", {"1", "4", "8", "24", "32"}),
    (["convert", "in.ico", "out.ico", "--depth"], "2", {"24"}),
    (["convert", "in.ico", "out.ico", "--depth", "="], "", {"1", "4", "8", "24", "32"}),
    (["export", "in.ico", "out.bmp", "--depth"], "", {"1", "4", "8", "24"}),
    (["convert", "in.ico", "out.ico", "--palette"], "", {"none", "high", "extreme"}),
    (["convert", "in.ico", "--out-dir", "o", "--to"], "", {"ico", "cur"}),
    (["convert", "in.ico", "--out-dir"], "", {"sub"}),
    (["convert", "in.ico", "out.cur", "--hotspot"], "", set()),
    (["convert"], "", set(FILES)),
    (["convert", "--depth", "8"], "", set(FILES)),
    (["convert", "pointer"], "", {"a.ico", "b.CUR", "sub"}),
    (["export"], "", set(FILES)),
    (["export", "a.ico"], "", {"e.bmp", "g.pcx", "sub"}),
    (["export"], "a", {"a.ico"}),
    (["ani"], "", {"f.ani", "sub"}),
    (["ani", "out.ani", "--interval", "50"], "", {"a.ico", "b.CUR", "sub"}),
    (["extract"], "", {"a.ico", "b.CUR", "d.exe", "sub"}),
    (["extract", "d.exe", "0"], "", {"a.ico", "b.CUR", "sub"}),
    (["thumbnail"], "", set(FILES)),
    (["thumbnail", "pointer"], "", {"c.png", "sub"}),
    (["thumbnail", "pointer", "p.png"], "", {"128", "256", "512"}),
]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def complete(completion, folder, words, current):
    """What bash offers for the line `glyphcrafter-cli WORDS CURRENT`."""
    line_words = ["glyphcrafter-cli"] + words + [current]
    line = " ".join(line_words).replace(" = ", "=")
    script = f"""
        source {BASH_COMPLETION}
        source {completion}
        complete -p glyphcrafter-cli | grep -q -- '-F _glyphcrafter_cli' || exit 3
        cd {folder}
        COMP_WORDS=({' '.join(f"'{w}'" for w in line_words)})
        COMP_CWORD={len(line_words) - 1}
        COMP_LINE='{line}'
        COMP_POINT=${{#COMP_LINE}}
        _glyphcrafter_cli glyphcrafter-cli '{current}' '{line_words[-2]}'
        printf '%s\\n' "${{COMPREPLY[@]}}"
    """
    result = subprocess.run(["bash", "--norc", "--noprofile", "-c", script],
                            capture_output=True, text=True, timeout=20)
    if result.returncode == 3:
        fail("complete -p glyphcrafter-cli does not name _glyphcrafter_cli")
    if result.returncode != 0:
        fail(f"bash failed on {line!r}: {result.stderr}")
    return {w.rstrip("/") for w in result.stdout.splitlines() if w}


def main():
    cli, completion = sys.argv[1:3]
    if not os.path.isfile(BASH_COMPLETION):
        print("SKIP: bash-completion is not installed")
        return 77
    help_text = subprocess.run([cli, "--help"], capture_output=True, text=True,
                               check=True).stdout
    commands = cli_commands(help_text)

    with tempfile.TemporaryDirectory(prefix="gc-completion-") as folder:
        for name in FILES:
            if name == "sub":
                os.mkdir(os.path.join(folder, name))
            else:
                open(os.path.join(folder, name), "w").close()

        offered = complete(completion, folder, [], "")
        wanted = set(commands) | {"--help", "--version"}
        if offered != wanted:
            fail(f"the first word offers {sorted(offered)}, --help lists {sorted(wanted)}")
        for name, entry in commands.items():
            offered = complete(completion, folder, [name], "--")
            if offered != options_in(entry):
                fail(f"{name} -- offers {sorted(offered)}, --help lists "
                     f"{sorted(options_in(entry))}")
        for words, current, wanted in CASES:
            offered = complete(completion, folder, words, current)
            if offered != wanted:
                fail(f"{' '.join(words)} {current!r} offers {sorted(offered)}, "
                     f"not {sorted(wanted)}")
    print("completion test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
