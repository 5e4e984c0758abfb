#!/usr/bin/python3
"""The print module, as installed: where the editor looks for it, loadable.

Usage: print_module_test.py BUILD_DIR MODULE_DIR MODULE_FILE ENTRY
MODULE_DIR is the module's folder relative to the installed editor's, as the
editor is built to look for it. Installs into a temporary prefix, then loads
the installed module the way the editor does (every library it needs found,
its entry present) without calling it.
"""
import ctypes
import os
import pathlib
import subprocess
import sys
import tempfile


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def main():
    build, module_dir, module_file, entry = sys.argv[1:5]
    with tempfile.TemporaryDirectory(prefix="gc-print-module-") as scratch:
        prefix = pathlib.Path(scratch) / "prefix"
        env = {k: v for k, v in os.environ.items() if k != "DESTDIR"}
        subprocess.run(["cmake", "--install", build, "--prefix", str(prefix)],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        editor = prefix / "bin" / "glyphcrafter"
        module = (editor.parent / module_dir / module_file).resolve()
        if not module.is_file():
            fail(f"no print module at {module}, where the editor looks")
        program = editor.read_bytes()
        if module_dir.encode() not in program and module_dir.encode("utf-16-le") not in program:
            fail(f"the installed editor does not look in {module_dir}")
        # The editor's start-up loads none of printing's libraries.
        needed = subprocess.run(["ldd", str(editor)], capture_output=True, text=True,
                                check=True).stdout
        for library in ("libcups", "libQt6PrintSupport"):
            if library in needed:
                fail(f"the editor links {library} itself:\n{needed}")
        try:
            handle = ctypes.CDLL(str(module), mode=os.RTLD_NOW | os.RTLD_LOCAL)
        except OSError as error:
            fail(f"the installed module does not load: {error}")
        if not hasattr(handle, entry):
            fail(f"the installed module has no {entry}")
    print("print module passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
