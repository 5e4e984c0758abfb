#!/usr/bin/python3
"""The editor as a native Wayland client under a real compositor.

Usage: wayland_session.py EDITOR WORK_DIR. Starts a private Xvfb, weston's X11
backend inside it (its seat takes input from the X server) and the editor
with QT_QPA_PLATFORM=wayland; drives it with xdotool through weston's window
and reads it back from screenshots of the X display: the window shows, a
pencil stroke paints, the save question comes up, Save writes the file, and
Copy and Paste carry pictures to and from wl-paste and wl-copy. One
compositor serves every step (it is slow to start). Exits 77 (skipped) when
a tool is missing.
"""
import glob
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

try:
    from PIL import Image, ImageChops
except ImportError:
    Image = None

WIDTH, HEIGHT = 1200, 850
MARK = (201, 0, 137)      # cells 0,0 and 31,31 of the opened icon
PAPER = (255, 255, 255)   # every other cell
GREEN = (10, 200, 30)


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def icon_file(colour_at):
    """A 32 by 32 24-bit icon with no transparent pixel."""
    header = struct.pack("<IiiHHIIiiII", 40, 32, 64, 1, 24, 0, 0, 0, 0, 0, 0)
    bits = b"".join(bytes(c for x in range(32) for c in reversed(colour_at(x, y)))
                    for y in reversed(range(32)))
    image = header + bits + bytes(4 * 32)
    return struct.pack("<HHHBBBBHHII", 0, 1, 1, 32, 32, 0, 0, 1, 24, len(image), 22) + image


def wait_for(what, check, timeout=15.0):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        result = check()
        if result:
            return result
        time.sleep(0.1)
    fail(f"timed out waiting for {what}")


class Session:
    def __init__(self, work):
        self.work = work
        self.procs = []
        self.runtime = tempfile.mkdtemp(prefix="gc-wl-")
        os.chmod(self.runtime, 0o700)
        self.socket = "gc-test-%d" % os.getpid()

    def start(self, editor, path):
        read, write = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0",
                                 f"{WIDTH + 80}x{HEIGHT + 50}x24", "-nolisten", "tcp"],
                                pass_fds=(write,), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(write)
        with os.fdopen(read) as f:
            self.display = ":" + f.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display, XDG_RUNTIME_DIR=self.runtime,
                        WAYLAND_DISPLAY=self.socket, QT_QPA_PLATFORM="wayland",
                        XDG_CONFIG_HOME=os.path.join(self.work, "config"))
        self.env.pop("QT_SCALE_FACTOR", None)
        weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--use-pixman",
                                   f"--socket={self.socket}", f"--width={WIDTH}",
                                   f"--height={HEIGHT}", "--idle-time=0"],
                                  env=self.env, stdout=subprocess.DEVNULL,
                                  stderr=open(os.path.join(self.work, "weston.log"), "w"))
        self.procs.append(weston)
        wait_for("weston's socket", lambda: os.path.exists(os.path.join(self.runtime,
                                                                        self.socket)))
        time.sleep(1.0)  # the shell's panel and background
        app = subprocess.Popen([editor, path], env=self.env, stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(self.work, "editor.log"), "w"))
        self.procs.append(app)
        self.app = app
        # The pointer enters weston's window, so that its seat follows it.
        self.xdotool("mousemove", str(WIDTH + 40), str(HEIGHT + 30))
        self.xdotool("mousemove", "10", str(HEIGHT // 2))

    def stop(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def screenshot(self, name=None):
        # The pointer, which weston draws into its output, out of the way.
        self.xdotool("mousemove", str(WIDTH - 3), str(HEIGHT - 3))
        time.sleep(0.2)
        xwd = subprocess.run(["xwd", "-root", "-silent", "-display", self.display],
                             capture_output=True, check=True).stdout
        path = os.path.join(self.work, (name or "screen") + ".xwd")
        with open(path, "wb") as f:
            f.write(xwd)
        png = os.path.join(self.work, (name or "screen") + ".png")
        subprocess.run(["convert", "xwd:" + path, png], check=True)
        return Image.open(png).convert("RGB")

    def click(self, x, y):
        self.xdotool("mousemove", str(x), str(y))
        time.sleep(0.15)
        self.xdotool("click", "1")
        time.sleep(0.3)

    def drag(self, points):
        self.xdotool("mousemove", str(points[0][0]), str(points[0][1]))
        time.sleep(0.15)
        self.xdotool("mousedown", "1")
        for x, y in points[1:]:
            self.xdotool("mousemove", str(x), str(y))
            time.sleep(0.04)
        self.xdotool("mouseup", "1")
        time.sleep(0.3)

    def key(self, name):
        self.xdotool("key", name)
        time.sleep(0.5)

    def wl(self, *args, data=None):
        return subprocess.run(list(args), env=self.env, input=data, capture_output=True,
                              timeout=10)


def settled(session, what, check, name):
    """Screenshots until check(shot) holds (a busy machine is slow to show a
    change); the last screenshot."""
    holder = {}

    def look():
        holder["shot"] = session.screenshot(name)
        return check(holder["shot"])
    wait_for(what, look, timeout=10.0)
    return holder["shot"]


def changed_from(before):
    return lambda shot: shot.tobytes() != before.tobytes()


def find_grid(shot):
    """The grid's left, top and cell side, from the two marked cells (the
    preview, at the colour strip's right end, left out)."""
    shot = shot.crop((0, 0, shot.width * 8 // 10, shot.height))
    solid = Image.new("RGB", shot.size, MARK)
    mask = ImageChops.difference(shot, solid).convert("L").point(lambda v: 255 if v == 0 else 0)
    box = mask.getbbox()
    if not box:
        return None
    left, top, right, bottom = box
    cell = (right - left) / 32
    if cell < 4 or cell != int(cell) or bottom - top != right - left:
        return None
    return left, top, int(cell)


def main():
    editor, work = sys.argv[1:3]
    for tool in ("Xvfb", "weston", "xdotool", "xwd", "convert", "wl-copy", "wl-paste"):
        if shutil.which(tool) is None:
            print(f"SKIP: {tool} is not installed")
            return 77
    if Image is None:
        print("SKIP: Pillow is not installed (python3-pil)")
        return 77
    if not glob.glob("/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so"):
        print("SKIP: Qt's Wayland platform is not installed (qt6-wayland)")
        return 77
    shutil.rmtree(work, ignore_errors=True)
    os.makedirs(work)
    path = os.path.join(work, "marks.ico")
    with open(path, "wb") as f:
        f.write(icon_file(lambda x, y: MARK if (x, y) in ((0, 0), (31, 31)) else PAPER))

    session = Session(work)
    try:
        session.start(editor, path)
        # The window shows the picture.
        grid = wait_for("the window with the picture", lambda: find_grid(session.screenshot()))
        left, top, cell = grid
        at = lambda cx, cy: (left + cx * cell + cell // 2, top + cy * cell + cell // 2)  # noqa
        print(f"grid at {left},{top}, {cell} pixels a cell")
        if session.app.poll() is not None:
            fail("the editor ended")

        # A pencil stroke along row 16 paints cells 4 to 12 in the left colour.
        session.click(left - 44, top + 66)  # the pencil button, left of the grid
        session.drag([at(x, 16) for x in range(4, 13)])
        settled(session, "the stroke on the grid",
                lambda shot: all(shot.getpixel(at(x, 16)) == (0, 0, 0) for x in range(4, 13))
                and shot.getpixel(at(13, 16)) == PAPER and shot.getpixel(at(8, 15)) == PAPER,
                "stroke")

        # Save writes the file (the save dialog's OK is the default button).
        before = os.stat(path).st_mtime_ns
        shown = session.screenshot("before-save")
        session.key("ctrl+s")
        settled(session, "the save dialog", changed_from(shown), "save-dialog")
        session.key("Return")
        wait_for("the saved file", lambda: os.stat(path).st_mtime_ns != before)
        saved = Image.open(path).convert("RGB")
        if saved.getpixel((8, 16)) != (0, 0, 0) or saved.getpixel((8, 17)) != PAPER:
            fail("the saved file lacks the stroke")

        # Copy: the selection of cells 0,0 to 4,4 is offered to other programs.
        session.click(left - 44 + 0, top + 18)  # the selection button
        session.drag([at(0, 0), at(2, 2), at(4, 4)])
        session.key("ctrl+c")
        types = wait_for("the copied picture on the clipboard",
                         lambda: "image/png" in (t := session.wl(
                             "wl-paste", "--list-types").stdout.decode()).split() and t)
        if "image/png" not in types.split():
            fail(f"the clipboard offers {types!r}")
        copied = os.path.join(work, "copied.png")
        with open(copied, "wb") as f:
            f.write(session.wl("wl-paste", "--type", "image/png").stdout)
        picture = Image.open(copied).convert("RGB")
        if picture.getpixel((0, 0)) != MARK or picture.getpixel((1, 1)) != PAPER:
            fail(f"wl-paste gave {picture.size} starting {picture.getpixel((0, 0))}")

        # Paste: a picture another program offers lands at the top-left.
        green = os.path.join(work, "green.png")
        Image.new("RGB", (6, 5), GREEN).save(green)
        with open(green, "rb") as f:
            # wl-copy stays in the background serving the picture: no pipes.
            subprocess.run(["wl-copy", "--type", "image/png"], env=session.env, stdin=f,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=10,
                           check=True)
        session.click(left + 40 * cell, top + 10 * cell)  # the workspace: the focus back
        session.key("ctrl+v")
        settled(session, "the pasted picture at the top-left",
                lambda shot: shot.getpixel(at(3, 2)) == GREEN and
                shot.getpixel(at(7, 2)) != GREEN, "paste")

        # The save question before New: it shows, and Cancel keeps the picture.
        before_question = session.screenshot("before-question")
        session.key("ctrl+n")
        settled(session, "the save question for New", changed_from(before_question),
                "question")
        session.key("Escape")
        shot = session.screenshot("after-question")
        if shot.getpixel(at(3, 2)) != GREEN:
            fail("Cancel at the save question did not keep the picture")
        if session.app.poll() is not None:
            fail("the editor ended")
    finally:
        session.stop()
    print("wayland session passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
