"""The picture the interop tests start from: the sixteen standard colours in
8 by 8 blocks (turned by shift places) with a diagonal pattern of transparent
pixels, written as a standard 24-bit icon."""
import struct

STANDARD16 = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128),
              (0, 128, 128), (128, 128, 128), (192, 192, 192), (255, 0, 0), (0, 255, 0),
              (255, 255, 0), (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def transparent(x, y):
    return (x + 2 * y) % 7 == 0


def colour(x, y, shift=0):
    return STANDARD16[(x // 8 + 4 * (y // 8) + shift) % 16]


def stored(depth, rgb):
    """The colour a standard colour is stored as at depth."""
    if depth != 1:
        return rgb  # the 4 and 8-bit tables hold all sixteen
    black = sum(v * v for v in rgb)
    white = sum((255 - v) ** 2 for v in rgb)
    return (255, 255, 255) if white < black else (0, 0, 0)


def sampled_palette(shift=0):
    """The "Extreme" 8-bit palette of the source picture, by its rule: the
    picture with transparent pixels black, read top row first as blue, green,
    red bytes; the three bytes at every fourth offset of each of the phases 0
    to 3 (while the offset is at most 1021 - phase) that are no entry yet are
    appended, up to 256 entries; the rest stay black."""
    data = bytes(c for y in range(32) for x in range(32)
                 for c in reversed((0, 0, 0) if transparent(x, y) else colour(x, y, shift)))
    palette = []
    for phase in range(4):
        for i in range(phase, 1022 - phase, 4):
            candidate = (data[i + 2], data[i + 1], data[i])
            if candidate not in palette and len(palette) < 256:
                palette.append(candidate)
    return palette + [(0, 0, 0)] * (256 - len(palette))


def nearest_in(palette, rgb):
    """The entry the "Extreme" method gives rgb: the smallest sum of channel
    differences; on a tie the smaller cross distance (green to red, blue to
    green, red to blue), then the earlier entry."""
    r, g, b = rgb
    best, best_distance = 0, 1000
    for i, (pr, pg, pb) in enumerate(palette):
        d = abs(g - pg) + abs(r - pr) + abs(b - pb)
        if d < best_distance:
            best, best_distance = i, d
        elif d == best_distance:
            qr, qg, qb = palette[best]
            if abs(g - pr) + abs(b - pg) + abs(r - pb) < abs(g - qr) + abs(b - qg) + abs(r - qb):
                best = i
    return palette[best]


def write_source(path, shift=0):
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 24, 0, 0, 0, 0, 0, 0)
    rows = b''.join(bytes(c for x in range(32) for c in reversed(colour(x, y, shift)))
                    for y in range(31, -1, -1))
    mask = b''
    for y in range(31, -1, -1):
        bits = 0
        for x in range(32):
            if transparent(x, y):
                bits |= 1 << (31 - x)
        mask += struct.pack('>I', bits)
    image = header + rows + mask
    with open(path, 'wb') as f:
        f.write(struct.pack('<HHHBBBBHHII', 0, 1, 1, 32, 32, 0, 0, 1, 24, len(image), 22) + image)
