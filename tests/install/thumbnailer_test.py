#!/usr/bin/python3
"""The thumbnailer's Exec line run as a file manager runs it, on each kind.

Usage: thumbnailer_test.py CLI THUMBNAILER_FILE WORK_DIR. The Exec line's %i,
%o and %s are replaced in its words (no shell), and the program named there
is the built glyphcrafter-cli. Exits 77 (skipped) when Pillow is missing.
"""
import configparser
import os
import shlex
import shutil
import struct
import subprocess
import sys

try:
    from PIL import Image
except ImportError:
    Image = None

RED, BLUE, GREEN = (255, 0, 0), (0, 0, 255), (0, 160, 0)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def bmp_image(side, colour, hole):
    """A 24-bit icon image of side pixels in colour, transparent (mask 1)
    where hole(x, y) holds."""
    header = struct.pack("<IiiHHIIiiII", 40, side, side * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    row = (side * 3 + 3) // 4 * 4
    mask_row = (side + 31) // 32 * 4
    colour_bits, mask_bits = b"", b""
    for y in reversed(range(side)):
        line, bits = b"", 0
        for x in range(side):
            clear = hole(x, y)
            line += bytes((0, 0, 0) if clear else (colour[2], colour[1], colour[0]))
            bits = bits << 1 | clear
        colour_bits += line.ljust(row, b"\0")
        mask_bits += (bits << (mask_row * 8 - side)).to_bytes(mask_row, "big")
    return header + colour_bits + mask_bits


def icon_file(images, kind=1, hotspot=(0, 0)):
    """An icon (kind 1) or cursor (kind 2) file of (side, colour, hole) images."""
    data = [bmp_image(*image) for image in images]
    out = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for (side, _, _), blob in zip(images, data):
        a, b = (1, 24) if kind == 1 else hotspot
        out += struct.pack("<BBBBHHII", side % 256, side % 256, 0, 0, a, b, len(blob), offset)
        offset += len(blob)
    return out + b"".join(data)


def xcursor_file(images):
    """An X cursor file of (nominal, side, (r, g, b, a) for every pixel, delay)
    images, in order."""
    header = struct.pack("<4sIII", b"Xcur", 16, 0x10000, len(images))
    offset = 16 + 12 * len(images)
    toc, chunks = b"", b""
    for nominal, side, (r, g, b, a), delay in images:
        pixel = struct.pack("<I", a << 24 | (r * a // 255) << 16 | (g * a // 255) << 8 |
                            (b * a // 255))
        chunk = struct.pack("<IIIIIIIII", 36, 0xFFFD0002, nominal, 1, side, side, 0, 0, delay)
        chunk += pixel * (side * side)
        toc += struct.pack("<III", 0xFFFD0002, nominal, offset + len(chunks))
        chunks += chunk
    return header + toc + chunks


def run_exec(exec_line, cli, source, out, size):
    words = shlex.split(exec_line)
    if words[0] != "glyphcrafter-cli":
        fail(f"the Exec line starts {words[0]!r}")
    words = [cli] + [w.replace("%i", source).replace("%o", out).replace("%s", str(size))
                     for w in words[1:]]
    result = subprocess.run(words, capture_output=True, text=True, timeout=20)
    if result.returncode != 0:
        fail(f"{' '.join(words)}: {result.stderr}")
    return Image.open(out).convert("RGBA")


def main():
    cli, entry_path, work = sys.argv[1:4]
    if Image is None:
        print("SKIP: Pillow is not installed (python3-pil)")
        return 77
    entry = configparser.ConfigParser(interpolation=None)
    entry.read(entry_path)
    section = entry["Thumbnailer Entry"]
    if section["TryExec"] != "glyphcrafter-cli":
        fail(f"TryExec is {section['TryExec']}")
    # gdk-pixbuf's own thumbnailer claims the Windows kinds.
    if section["MimeType"].strip(";").split(";") != ["image/x-xcursor"]:
        fail(f"MimeType is {section['MimeType']}")

    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)

    def write(name, data):
        path = os.path.join(work, name)
        with open(path, "wb") as f:
            f.write(data)
        return path

    corner = lambda x, y: x < 4 and y < 4  # noqa: E731 (a transparent corner)
    never = lambda x, y: False  # noqa: E731
    # Three sizes, one colour each: the image nearest to SIZE is the one shown.
    sizes = write("sizes.ico", icon_file([(16, RED, never), (48, BLUE, corner),
                                          (32, GREEN, never)]))
    cursor = write("arrow.cur", icon_file([(32, GREEN, corner)], kind=2, hotspot=(3, 4)))
    second = write("second.cur", icon_file([(32, RED, never)], kind=2))
    animation = os.path.join(work, "spin.ani")
    subprocess.run([cli, "ani", animation, cursor, second], check=True, timeout=20)

    # Two frames at 24 and one at 48, half transparent: the first frame of the
    # size nearest to SIZE, its alpha kept.
    xcursor = write("watch", xcursor_file([(24, 24, RED + (255,), 50), (24, 24, GREEN + (255,), 50),
                                           (48, 48, BLUE + (128,), 0)]))

    # The type file managers see it as (GLib's, from its "Xcur" magic) is the
    # one the entry claims.
    if shutil.which("gio"):
        seen = subprocess.run(["gio", "info", "-a", "standard::content-type", xcursor],
                              capture_output=True, text=True).stdout
        if "standard::content-type: image/x-xcursor" not in seen:
            fail(f"GLib does not see an X cursor: {seen}")

    # (file, SIZE, expected size, colour of an inner pixel, transparent corner
    # side in thumbnail pixels or 0)
    cases = [
        (sizes, 16, (16, 16), RED, 0),
        (sizes, 20, (16, 16), RED, 0),          # 16 nearer than 32, not enlarged
        (sizes, 24, (24, 24), GREEN, 0),        # a tie: the larger, shrunk
        (sizes, 44, (44, 44), None, 0),          # 48 nearest, shrunk
        (sizes, 128, (96, 96), BLUE, 8),         # 48 enlarged by 2 whole pixels
        (sizes, 32, (32, 32), GREEN, 0),
        (cursor, 128, (128, 128), GREEN, 16),    # 4 by 4 blocks
        (cursor, 100, (96, 96), GREEN, 12),      # 3 by 3 blocks, never blurred
        (cursor, 16, (16, 16), GREEN, 2),        # halved by area averaging
        (animation, 64, (64, 64), GREEN, 8),     # the first frame
        (xcursor, 24, (24, 24), RED, 0),
        (xcursor, 100, (96, 96), None, 0),       # 48 enlarged by 2
        (xcursor, 30, (24, 24), RED, 0),
    ]
    for source, size, want, colour, corner_side in cases:
        out = os.path.join(work, "thumb.png")
        picture = run_exec(section["Exec"], cli, source, out, size)
        if picture.size != want:
            fail(f"{os.path.basename(source)} at {size}: {picture.size}, not {want}")
        w, h = picture.size
        inner = picture.getpixel((w // 2, h // 2))
        if colour is not None and inner != colour + (255,):
            fail(f"{os.path.basename(source)} at {size}: inner pixel {inner}, not {colour}")
        if corner_side:
            clear = [picture.getpixel((x, y))[3] for y in range(corner_side)
                     for x in range(corner_side)]
            edge = picture.getpixel((corner_side, corner_side))
            if any(clear) or edge[3] != 255:
                fail(f"{os.path.basename(source)} at {size}: the transparent corner is "
                     f"{set(clear)}, its edge {edge}")
        # Enlarged pictures keep hard edges: only the colour and transparent.
        if size >= 64 and len(set(picture.getdata())) > 2:
            fail(f"{os.path.basename(source)} at {size}: blurred, "
                 f"{len(set(picture.getdata()))} colours")

    half = run_exec(section["Exec"], cli, xcursor, os.path.join(work, "x.png"), 48)
    if half.getpixel((10, 10)) != BLUE + (128,):
        fail(f"the half transparent X cursor reads {half.getpixel((10, 10))}")

    # A file that is no picture is refused, and nothing is written.
    out = os.path.join(work, "none.png")
    bad = write("notes.txt", b"not an icon at all")
    result = subprocess.run([cli, "thumbnail", bad, out, "128"], capture_output=True, text=True)
    if result.returncode != 1 or os.path.exists(out) or bad not in result.stderr:
        fail(f"a text file: {result.returncode} {result.stderr}")
    # An animated cursor is read as the editor reads it: a cut one is refused
    # with the reader's reason, whole as its first frame may be.
    with open(animation, "rb") as f:
        cut = write("cut.ani", f.read()[:-40])
    result = subprocess.run([cli, "thumbnail", cut, out, "64"], capture_output=True, text=True)
    if (result.returncode != 1 or os.path.exists(out)
            or "Not a usable animated cursor" not in result.stderr):
        fail(f"a cut animated cursor: {result.returncode} {result.stderr}")
    result = subprocess.run([cli, "thumbnail", cursor, out, "0"], capture_output=True, text=True)
    if result.returncode != 2 or os.path.exists(out):
        fail(f"SIZE 0: {result.returncode} {result.stderr}")
    print("thumbnailer test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
