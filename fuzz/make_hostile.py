#!/usr/bin/env python3
"""Writes hostile icon files that cost a reader the most, for the fuzz corpora and
the reader benchmarks (standard library only).

  make_hostile.py OUTDIR

  shared_broken_png.ico   32767 entries naming one 512x512 PNG whose last bytes are cut
  chunk_run.ico           256 entries whose PNG headers all lead into one shared run of
                          empty ancillary chunks filling the file to 16 MB
  many_groups_ne.exe      a 16-bit executable of 3 icon groups of 1000 entries, each
                          entry naming one broken 1024x1024 PNG
"""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'tests',
                                'fixtures'))
from make_fixtures import png  # noqa: E402


def chunk(kind, data):
    body = kind + data
    return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))


def broken_png(side):
    # A flat picture compresses to almost nothing; the cut end makes the
    # decoder fail only after the last row.
    return png(side, side, lambda x, y: (10, 20, 30, 255), cut_end=True)


def shared_broken_png():
    data = broken_png(512)
    count = 32767
    offset = 6 + 16 * count
    entry = struct.pack('<BBBBHHII', 0, 0, 0, 0, 1, 32, len(data), offset)
    return struct.pack('<HHH', 0, 1, count) + entry * count + data


def chunk_run(total=16 << 20):
    count = 256
    ihdr = chunk(b'IHDR', struct.pack('>IIBBBBB', 1, 1, 8, 6, 0, 0, 0))
    head = len(b'\x89PNG\r\n\x1a\n' + ihdr) + 8
    start = 6 + 16 * count
    run_start = start + count * head + 4
    # Each entry's PNG header ends in an unknown ancillary chunk that skips
    # the headers after it, so that every header leads into the one run of
    # empty chunks (whose check sums a reader may ignore, as the skip
    # chunks' single shared one is wrong for all but one).
    body = b''
    for i in range(count):
        at = start + i * head
        skip = run_start - 4 - (at + head)
        body += b'\x89PNG\r\n\x1a\n' + ihdr + struct.pack('>I', skip) + b'zzZz'
    body += b'\0\0\0\0'
    empty = chunk(b'tEXt', b'')
    runs = (total - run_start - 12) // len(empty)
    body += empty * runs + chunk(b'IEND', b'')
    out = struct.pack('<HHH', 0, 1, count)
    for i in range(count):
        out += struct.pack('<BBBBHHII', 0, 0, 0, 0, 1, 32, head, start + i * head)
    return out + body


def many_groups_ne(groups=3, entries=1000):
    """A minimal NE file (as make_exe_fixtures.py makes them) whose icon groups all
    name icon 1, one broken PNG."""
    shift = 4
    image = broken_png(1024)
    entry = struct.pack('<BBBBHHIH', 0, 0, 0, 0, 1, 32, len(image), 1)
    group = struct.pack('<HHH', 0, 1, entries) + entry * entries
    table_size = 2 + (8 + 12) + (8 + 12 * groups) + 2 + 1
    header_size = 0x40
    resident = b'\x04TEST\0\0\0'
    pos = 0x40 + header_size + table_size + len(resident)
    blobs = []

    def place(data):
        nonlocal pos
        pos = (pos + 15) // 16 * 16
        blobs.append((pos, data))
        offset = pos
        pos += len(data)
        return struct.pack('<HHHHHH', offset >> shift, (len(data) + 15) >> shift, 0x1C10,
                           0x8000 | (len(blobs)), 0, 0)

    table = struct.pack('<H', shift) + struct.pack('<HHI', 0x8003, 1, 0) + place(image)
    table += struct.pack('<HHI', 0x800E, groups, 0)
    table += b''.join(place(group) for _ in range(groups)) + b'\0\0\0'
    mz = bytearray(0x40)
    mz[0:2] = b'MZ'
    struct.pack_into('<I', mz, 0x3C, 0x40)
    ne = bytearray(header_size)
    ne[0:2] = b'NE'
    struct.pack_into('<H', ne, 0x24, header_size)
    struct.pack_into('<H', ne, 0x26, header_size + table_size)
    struct.pack_into('<H', ne, 0x32, shift)
    out = bytearray(bytes(mz) + bytes(ne) + table + resident)
    for offset, data in blobs:
        out += bytes(offset - len(out)) + data
    return bytes(out)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    for name, make in (('shared_broken_png.ico', shared_broken_png),
                       ('chunk_run.ico', chunk_run),
                       ('many_groups_ne.exe', many_groups_ne)):
        with open(os.path.join(out, name), 'wb') as f:
            f.write(make())


if __name__ == '__main__':
    main()
