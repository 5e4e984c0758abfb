#!/usr/bin/env python3
"""glyphcrafter-cli extract checked against programs we did not write.

Usage: extract_interop.py CLI EXE_FIXTURES_DIR WORKDIR

For the PE32 and PE32+ fixtures, `extract --list` names the same icon groups
in the same order as wrestool, and the icon it writes is unpacked by icotool
with the group's colours and transparency (read back with Pillow). Exit 77
(skipped) when icoutils, Pillow or the fixtures are missing.
"""
import os
import shutil
import subprocess
import sys

SKIP = 77


def main():
    cli, fixtures, work = sys.argv[1:4]
    try:
        from PIL import Image
    except ImportError:
        print('Pillow is not installed')
        return SKIP
    if not shutil.which('wrestool') or not shutil.which('icotool'):
        print('icoutils is not installed')
        return SKIP
    files = [os.path.join(fixtures, n) for n in ('pe32.exe', 'pe64.exe')]
    files = [f for f in files if os.path.exists(f)]
    if not files:
        print('the PE fixtures were not built')
        return SKIP
    os.makedirs(work, exist_ok=True)
    failures = 0
    for exe in files:
        listing = subprocess.run([cli, 'extract', exe, '--list'], check=True,
                                 capture_output=True, text=True).stdout.splitlines()
        ours = [line.split('\t')[1] for line in listing]
        theirs = []
        for line in subprocess.run(['wrestool', '-l', '-t14', exe], check=True,
                                   capture_output=True, text=True).stdout.splitlines():
            name = line.split('--name=')[1].split(' ')[0].strip("'")
            theirs.append(name if not name.isdigit() else '#' + name)
        if ours != theirs:
            print('%s: groups %s, wrestool lists %s' % (exe, ours, theirs))
            failures += 1
        out = os.path.join(work, os.path.basename(exe) + '.ico')
        subprocess.run([cli, 'extract', exe, '0', out], check=True)
        png = out + '.png'
        subprocess.run(['icotool', '-x', '-o', png, out], check=True)
        image = Image.open(png).convert('RGBA')
        if image.getpixel((0, 5))[3] != 0 or image.getpixel((1, 5)) != (0, 128, 0, 255):
            print('%s: icon 0 reads %s, %s' % (exe, image.getpixel((0, 5)),
                                               image.getpixel((1, 5))))
            failures += 1
        bad = subprocess.run([cli, 'extract', exe, str(len(ours)), out], capture_output=True)
        if bad.returncode != 1:
            print('%s: an index past the last icon exits %d' % (exe, bad.returncode))
            failures += 1
    return 1 if failures else 0


if __name__ == '__main__':
    sys.exit(main())
