"""Reading the commands and options that a program's --help lists."""
import re


def cli_commands(help_text):
    """glyphcrafter-cli's commands in the order --help lists them, each with
    the text of its entry (its usage lines and its summary)."""
    section = help_text.split("Commands:\n", 1)[1]
    commands = {}
    name = None
    for line in section.splitlines():
        match = re.match(r"^  ([a-z][a-z0-9-]*) ", line)
        if match:
            name = match.group(1)
            commands[name] = line
        elif line.startswith("        ") and name:
            commands[name] += "\n" + line
        else:
            name = None
            if commands and not line.strip():
                break
    return commands


def options_in(text):
    """The options a text names: --name and -x words."""
    return set(re.findall(r"(?<![\w-])(--[a-z][a-z0-9-]*|-[a-z])(?![\w-])", text))
