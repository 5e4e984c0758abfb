#!/usr/bin/python3
"""X cursor files and themes written by glyphcrafter-cli, read by libXcursor.

Usage: xcursor_interop.py files|theme CLI PROBE WORK_DIR. PROBE is
xcursor_probe (libXcursor's XcursorFilenameLoadImages, and for a theme
XcursorLibraryLoadCursor with XFixesGetCursorImage under a private X server).
Exits 77 (skipped) when libXcursor's headers or, for the theme, Xvfb are
missing.
"""
import json
import os
import shutil
import struct
import subprocess
import sys

RED, BLUE, GREEN = 0xFFFF0000, 0xFF0000FF, 0xFF00FF00


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def premultiplied(p):
    a = p >> 24
    return (a << 24) | sum((((p >> s) & 0xFF) * a + 127) // 255 << s for s in (16, 8, 0))


def cursor_file(images, kind=2):
    """A cursor (kind 2) or icon (1) of 32-bit images (width, pixels, xhot, yhot)."""
    head = struct.pack("<HHH", 0, kind, len(images))
    data = []
    for width, pixels, _, _ in images:
        height = len(pixels) // width
        rows = [pixels[r * width:(r + 1) * width] for r in range(height)]
        bits = b"".join(struct.pack(f"<{width}I", *row) for row in reversed(rows))
        stride = (width + 31) // 32 * 4
        mask = b""
        for row in reversed(rows):
            line = bytearray(stride)
            for x, p in enumerate(row):
                if p >> 24 == 0:
                    line[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(line)
        header = struct.pack("<IiiHHIIiiII", 40, width, 2 * height, 1, 32, 0, 0, 0, 0, 0, 0)
        data.append(header + bits + mask)
    offset = 6 + 16 * len(images)
    for (width, pixels, xhot, yhot), d in zip(images, data):
        height = len(pixels) // width
        planes, bits = (xhot, yhot) if kind == 2 else (1, 32)
        head += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, planes, bits, len(d),
                            offset)
        offset += len(d)
    return head + b"".join(data)


def chunk(tag, data):
    return tag + struct.pack("<I", len(data)) + data + (b"\0" if len(data) % 2 else b"")


def ani_file(frames, rate, seq=None, rates=None):
    steps = len(seq) if seq else len(frames)
    body = chunk(b"anih", struct.pack("<9I", 36, len(frames), steps, 0, 0, 0, 0, rate,
                                      3 if seq else 1))
    if rates:
        body += chunk(b"rate", struct.pack(f"<{len(rates)}I", *rates))
    if seq:
        body += chunk(b"seq ", struct.pack(f"<{len(seq)}I", *seq))
    body += chunk(b"LIST", b"fram" + b"".join(chunk(b"icon", f) for f in frames))
    return b"RIFF" + struct.pack("<I", len(body) + 4) + b"ACON" + body


def run(cli, *args, status=0):
    result = subprocess.run([cli, *args], capture_output=True, text=True, timeout=60)
    if result.returncode != status:
        fail(f"{' '.join(args)}: status {result.returncode}, not {status}: {result.stderr}")
    return result


def load(probe, path, *sizes):
    out = subprocess.run([probe, "file", path, *map(str, sizes)], capture_output=True,
                         text=True, check=True).stdout
    return json.loads(out)


def expect_image(image, what, size, width, xhot, yhot, pixels, delay=0):
    got = (image["size"], image["width"], image["height"], image["xhot"], image["yhot"],
           image["delay"])
    want = (size, width, width, xhot, yhot, delay)
    if got != want:
        fail(f"{what}: size, width, height, hotspot and delay {got}, not {want}")
    want_pixels = [premultiplied(p) for p in pixels]
    if image["pixels"] != want_pixels:
        bad = next(i for i, (a, b) in enumerate(zip(image["pixels"], want_pixels)) if a != b)
        fail(f"{what}: pixel {bad} is {image['pixels'][bad]:08x}, not {want_pixels[bad]:08x}")


def gradient(width):
    """Every alpha from 0 up, over colours that change with the place."""
    return [((i * 7) % 256) << 24 | (i * 5 % 256) << 16 | (i * 3 % 256) << 8 | (255 - i % 256)
            for i in range(width * width)]


def check_files(cli, probe, work):
    small = [RED if (x + y) % 3 else 0x80FF8040 for y in range(16) for x in range(16)]
    big = gradient(32)
    cur = os.path.join(work, "two.cur")
    with open(cur, "wb") as f:
        f.write(cursor_file([(16, small, 3, 4), (32, big, 7, 9)]))

    # The sizes the cursor holds, as they are: alpha kept, premultiplied.
    out = os.path.join(work, "two")
    run(cli, "xcursor", cur, out)
    got = load(probe, out, 16, 32)
    for size, pixels, hot in ((16, small, (3, 4)), (32, big, (7, 9))):
        images = got[str(size)]
        if len(images) != 1:
            fail(f"size {size}: {len(images)} images")
        expect_image(images[0], f"two.cur at {size}", size, size, *hot, pixels)

    # Sizes asked for: 48 from the largest by whole pixels, 16 exact, 24 from
    # the 32 by area (a solid picture stays solid); the hotspot scaled.
    solid = os.path.join(work, "solid.ico")
    with open(solid, "wb") as f:
        f.write(cursor_file([(32, [GREEN] * 1024, 0, 0)], kind=1))
    out = os.path.join(work, "solid")
    run(cli, "xcursor", solid, out, "--sizes", "48,24", "--hotspot", "8,31")
    got = load(probe, out, 24, 48)
    expect_image(got["24"][0], "solid.ico at 24", 24, 24, 6, 23, [GREEN] * 576)
    expect_image(got["48"][0], "solid.ico at 48", 48, 48, 12, 46, [GREEN] * 2304)
    run(cli, "xcursor", solid, out + "0")
    expect_image(load(probe, out + "0", 32)["32"][0], "an icon's hotspot", 32, 32, 0, 0,
                 [GREEN] * 1024)

    # An animation: frames in sequence order, delays from the rates.
    red = cursor_file([(32, [RED] * 1024, 1, 2)])
    blue = cursor_file([(32, [BLUE] * 1024, 3, 4)])
    ani = os.path.join(work, "busy.ani")
    with open(ani, "wb") as f:
        f.write(ani_file([red, blue], 6, seq=[1, 0, 1], rates=[6, 7, 10]))
    out = os.path.join(work, "busy")
    run(cli, "xcursor", ani, out)
    frames = load(probe, out, 32)["32"]
    if len(frames) != 3:
        fail(f"busy.ani: {len(frames)} frames, not 3")
    for frame, (colour, hot, delay) in zip(frames, [(BLUE, (3, 4), 100), (RED, (1, 2), 117),
                                                    (BLUE, (3, 4), 167)]):
        expect_image(frame, "busy.ani", 32, 32, *hot, [colour] * 1024, delay)

    # convert reads it back as the editor opens it, hotspot kept.
    back = os.path.join(work, "back.cur")
    run(cli, "convert", os.path.join(work, "two"), back, "--depth", "24")
    with open(back, "rb") as f:
        data = f.read()
    if struct.unpack_from("<HHH", data, 0) != (0, 2, 1) or \
            struct.unpack_from("<HH", data, 10) != (7, 9):
        fail(f"convert of an X cursor: header {data[:14].hex()}")

    # Refusals: a bad size list, a file that is not a cursor.
    for args, message in ((["--sizes", "24,24"], "24 given twice"),
                          (["--sizes", "0"], "'0' is not a size"),
                          (["--hotspot", "1"], "bad --hotspot")):
        result = run(cli, "xcursor", cur, out, *args, status=2)
        if message not in result.stderr:
            fail(f"xcursor {args}: {result.stderr!r}")
    result = run(cli, "xcursor", os.path.join(work, "two"), out, status=1)
    if "not a cursor, an icon or an animated cursor" not in result.stderr:
        fail(f"an X cursor as xcursor's input: {result.stderr!r}")
    result = run(cli, "xcursor", solid, out, "--hotspot", "32,0", status=1)
    if "outside the 32x32 picture" not in result.stderr:
        fail(f"a hotspot outside: {result.stderr!r}")


INF = r"""; A cursor scheme, as they come
[Version]
signature="$CHICAGO$"

[DefaultInstall]
CopyFiles = Scheme.Cur
AddReg    = Scheme.Reg

[DestinationDirs]
Scheme.Cur = 10,"%CUR_DIR%"

[Scheme.Reg]
HKCU,"Control Panel\Cursors\Schemes","%SCHEME_NAME%",,"%10%\%CUR_DIR%\%pointer%,%10%\%CUR_DIR%\%help%,%10%\%CUR_DIR%\%work%,%10%\%CUR_DIR%\%busy%,,%10%\%CUR_DIR%\%text%,,,,,,,,,%10%\%CUR_DIR%\%link%,%10%\%CUR_DIR%\%pin%"

[Scheme.Cur]
"Arrow.CUR"

[Strings]
CUR_DIR     = "Cursors\Test Scheme"
SCHEME_NAME = "Blue/Red Test"
pointer     = "Arrow.CUR"
help        = "Help.cur"     ; not in the folder
work        = "work.cur"
busy        = "Busy.ani"
text        = "beam.cur"
link        = "Link.cur"
pin         = "pin.cur"
"""


def make_scheme(folder):
    os.makedirs(folder, exist_ok=True)
    pointer = [RED if x < y else 0 for y in range(32) for x in range(32)]
    files = {
        "arrow.cur": cursor_file([(32, pointer, 5, 6)]),
        "WORK.CUR": cursor_file([(32, [GREEN] * 1024, 0, 0)]),
        "busy.ANI": ani_file([cursor_file([(32, [RED] * 1024, 16, 16)]),
                              cursor_file([(32, [BLUE] * 1024, 16, 16)])], 12),
        "Beam.Cur": cursor_file([(32, [BLUE] * 1024, 15, 15)]),
        "link.CUR": cursor_file([(32, [GREEN] * 1024, 10, 0)]),
        "pin.cur": cursor_file([(32, [GREEN] * 1024, 0, 0)]),
    }
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    with open(os.path.join(folder, "install.inf"), "wb") as f:
        f.write(b"\xff\xfe" + INF.replace("\n", "\r\n").encode("utf-16-le"))
    return pointer


def check_theme_files(cli, probe, work):
    scheme = os.path.join(work, "scheme")
    pointer = make_scheme(scheme)
    icons = os.path.join(work, "icons")
    result = run(cli, "xcursor-theme", os.path.join(scheme, "install.inf"), icons)
    theme = os.path.join(icons, "Blue-Red Test")
    if result.stdout.strip() != theme:
        fail(f"xcursor-theme printed {result.stdout!r}")
    if "Help" not in result.stderr or "Help.cur" not in result.stderr or \
            "warning" not in result.stderr:
        fail(f"no warning naming the missing Help.cur: {result.stderr!r}")
    if "note: Pin" not in result.stderr:
        fail(f"no note of Pin: {result.stderr!r}")
    with open(os.path.join(theme, "index.theme")) as f:
        index = f.read()
    if not index.startswith("[Icon Theme]\nName=Blue-Red Test\nComment="):
        fail(f"index.theme: {index!r}")
    cursors = os.path.join(theme, "cursors")
    files = {"left_ptr", "left_ptr_watch", "watch", "xterm", "hand2"}
    for name in sorted(os.listdir(cursors)):
        path = os.path.join(cursors, name)
        if name in files:
            if os.path.islink(path):
                fail(f"{name} is a link")
        elif not os.path.islink(path) or os.readlink(path) not in files:
            fail(f"{name} is not a link to a cursor of the theme")
    listed = set(os.listdir(cursors))
    for name in ("default", "arrow", "progress", "wait", "text", "ibeam", "pointer", "hand"):
        if name not in listed:
            fail(f"no {name} in the theme")
    for name in ("question_arrow", "help", "crosshair", "circle"):
        if name in listed:
            fail(f"{name} written for a role the scheme leaves out or lacks")
    expect_image(load(probe, os.path.join(cursors, "default"), 32)["32"][0], "default", 32, 32,
                 5, 6, pointer)
    watch = load(probe, os.path.join(cursors, "watch"), 32)["32"]
    if [f["delay"] for f in watch] != [200, 200]:
        fail(f"watch: delays {[f['delay'] for f in watch]}")

    # --name and --map; a role mapped to a file that is not a cursor.
    bad = os.path.join(work, "bad.cur")
    with open(bad, "wb") as f:
        f.write(b"not a cursor")
    result = run(cli, "xcursor-theme", os.path.join(scheme, "install.inf"), icons, "--name",
                 "mine", "--map", "hand=" + bad, "--map=Help=" + os.path.join(scheme, "pin.cur"))
    mine = os.path.join(icons, "mine", "cursors")
    if "Hand" not in result.stderr or not os.path.exists(os.path.join(mine, "question_arrow")) \
            or os.path.exists(os.path.join(mine, "hand2")):
        fail(f"--map: {result.stderr!r} {sorted(os.listdir(mine))}")

    # Nothing usable: status 1 and nothing written.
    empty = os.path.join(work, "empty")
    os.makedirs(empty, exist_ok=True)
    shutil.copy(os.path.join(scheme, "install.inf"), empty)
    result = run(cli, "xcursor-theme", os.path.join(empty, "install.inf"), icons, "--name",
                 "none", status=1)
    if os.path.exists(os.path.join(icons, "none")):
        fail("a theme folder written with no cursor in it")
    run(cli, "xcursor-theme", os.path.join(scheme, "install.inf"), icons, "--name", "a/b",
        status=2)
    run(cli, "xcursor-theme", os.path.join(scheme, "install.inf"), icons, "--map", "Pin=x",
        status=2)
    return icons, pointer


def check_theme_on_server(probe, icons, cursors):
    env = dict(os.environ, XCURSOR_PATH=icons, XCURSOR_SIZE="32")
    result = subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 640x480x24", probe, "theme",
                             "Blue-Red Test", *cursors],
                            env=env, capture_output=True, text=True, timeout=60)
    if result.returncode != 0:
        fail(f"the theme probe: {result.returncode} {result.stderr}")
    got = json.loads(result.stdout)
    for name, (xhot, yhot, pixels) in cursors.items():
        image = got.get(name)
        if not image:
            fail(f"XcursorLibraryLoadCursor or XFixesGetCursorImage gave nothing for {name}")
        if (image["width"], image["height"], image["xhot"], image["yhot"]) != (32, 32, xhot, yhot):
            fail(f"{name} on the window: {image['width']}x{image['height']} "
                 f"hotspot {image['xhot']},{image['yhot']}, not 32x32 at {xhot},{yhot}")
        if image["pixels"] != [premultiplied(p) for p in pixels]:
            fail(f"{name} on the window has other pixels than ours")


def main():
    part, cli, probe, work = sys.argv[1:5]
    if probe == "missing":
        print("SKIP: libXcursor's headers (libxcursor-dev, libxfixes-dev) are not installed")
        return 77
    if part == "theme" and shutil.which("xvfb-run") is None:
        print("SKIP: xvfb-run is not installed")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    if part == "files":
        check_files(cli, probe, work)
    else:
        icons, pointer = check_theme_files(cli, probe, work)
        check_theme_on_server(probe, icons, {"left_ptr": (5, 6, pointer),
                                             "pointer": (10, 0, [GREEN] * 1024),
                                             "text": (15, 15, [BLUE] * 1024)})
    print(f"xcursor {part} test passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
