#!/usr/bin/python3
"""Installs the build into a temporary prefix and checks what the desktop sees.

Usage: install_test.py BUILD_DIR. Exits 77 (skipped) when desktop-file-validate
or xdg-mime is missing.
"""
import os
import pathlib
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
MIME_TYPES = ("image/vnd.microsoft.icon", "image/x-icon", "image/x-win-bitmap")


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        fail(f"{path} is not a PNG file")
    return struct.unpack(">II", data[16:24])


def main():
    build = pathlib.Path(sys.argv[1])
    for tool in ("desktop-file-validate", "xdg-mime", "update-desktop-database"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed (desktop-file-utils, xdg-utils)")
            return 77

    with tempfile.TemporaryDirectory(prefix="gc-install-") as scratch:
        scratch = pathlib.Path(scratch)
        prefix = scratch / "prefix"
        env = dict(os.environ)
        env.pop("DESTDIR", None)
        subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)],
                       check=True, env=env, stdout=subprocess.DEVNULL)
        share = prefix / "share"

        for program in ("glyphcrafter", "glyphcrafter-cli"):
            path = prefix / "bin" / program
            if not os.access(path, os.X_OK):
                fail(f"{path} is not an installed program")

        desktop = share / "applications" / "example.brackwen.Glyphcrafter.desktop"
        result = subprocess.run(["desktop-file-validate", str(desktop)],
                                capture_output=True, text=True)
        if result.returncode != 0 or result.stdout.strip():
            fail(f"desktop-file-validate: {result.stdout}{result.stderr}")

        # The description for software centres, and the entry it launches.
        metainfo = share / "metainfo" / "example.brackwen.Glyphcrafter.metainfo.xml"
        if shutil.which("appstreamcli") is None:
            print("SKIP: appstreamcli is not installed (appstream)")
            return 77
        result = subprocess.run(["appstreamcli", "validate", "--no-net", "--explain",
                                 str(metainfo)], capture_output=True, text=True)
        issues = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        if result.returncode != 0 or issues:
            fail(f"appstreamcli validate: {result.stdout}{result.stderr}")
        if "<launchable type=\"desktop-id\">example.brackwen.Glyphcrafter.desktop<" \
                not in metainfo.read_text():
            fail("the metainfo launches another desktop entry")
        # Software centres list the types the menu entry opens.
        opened = {line.split("=", 1)[1] for line in desktop.read_text().splitlines()
                  if line.startswith("MimeType=")}.pop().strip(";").split(";")
        listed = re.findall(r"<mediatype>([^<]+)</mediatype>", metainfo.read_text())
        if sorted(opened) != sorted(listed):
            fail(f"the metainfo lists {listed}, the menu entry opens {opened}")

        for side in ICON_SIZES:
            icon = share / "icons" / "hicolor" / f"{side}x{side}" / "apps" / "glyphcrafter.png"
            if png_size(icon) != (side, side):
                fail(f"{icon} is {png_size(icon)}, not {side} by {side}")

        # The install refreshed the caches under the prefix.
        if not (share / "mime" / "mime.cache").is_file():
            fail("the MIME database under the prefix was not built")
        if "image/x-win-bitmap" not in (share / "mime" / "packages" / "glyphcrafter.xml").read_text():
            fail("the MIME package is not installed")

        # The installed entry is the default for every type it opens, seen from
        # a desktop whose only data is the prefix.
        empty = scratch / "empty"
        empty.mkdir()
        xdg = {k: v for k, v in env.items()
               if not k.startswith(("XDG_", "KDE_", "GNOME_")) and k != "DE"}
        xdg.update(XDG_DATA_HOME=str(share), XDG_DATA_DIRS=str(empty),
                   XDG_CONFIG_HOME=str(empty), XDG_CONFIG_DIRS=str(empty))
        for mime in MIME_TYPES:
            answer = subprocess.run(["xdg-mime", "query", "default", mime], env=xdg,
                                    capture_output=True, text=True).stdout.strip()
            if answer != "example.brackwen.Glyphcrafter.desktop":
                fail(f"xdg-mime query default {mime} gave {answer!r}")
    print("install test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
