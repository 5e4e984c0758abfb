#!/usr/bin/python3
"""Renders the program's icon at the desktop's usual sizes.

glyphcrafter.ico is the 32 by 32 icon drawn in Glyphcrafter itself (24 bits
with its transparency mask); this writes hicolor/NxN/apps/glyphcrafter.png
beside it: whole multiples of 32 keep every pixel a square block, the other
sizes are area-averaged.
"""
import pathlib
import struct

from PIL import Image

SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def read_icon(path):
    data = path.read_bytes()
    (offset,) = struct.unpack_from("<I", data, 18)
    size, width, height, _, bits = struct.unpack_from("<IiiHH", data, offset)
    (colours_used,) = struct.unpack_from("<I", data, offset + 32)
    assert (width, height, bits) == (32, 64, 24), (width, height, bits)
    pixels = offset + size + 4 * colours_used  # the colour bits follow any colour table
    mask = pixels + 32 * 96
    picture = Image.new("RGBA", (32, 32))
    for y in range(32):
        row = pixels + (31 - y) * 96
        mask_row = mask + (31 - y) * 4
        for x in range(32):
            blue, green, red = data[row + 3 * x : row + 3 * x + 3]
            transparent = data[mask_row + x // 8] >> (7 - x % 8) & 1
            picture.putpixel((x, y), (red, green, blue, 0 if transparent else 255))
    return picture


here = pathlib.Path(__file__).resolve().parent
source = read_icon(here / "glyphcrafter.ico")
for side in SIZES:
    method = Image.NEAREST if side % 32 == 0 else Image.BOX
    target = here / "hicolor" / f"{side}x{side}" / "apps" / "glyphcrafter.png"
    target.parent.mkdir(parents=True, exist_ok=True)
    source.resize((side, side), method).save(target, optimize=True)
