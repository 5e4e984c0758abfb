#!/usr/bin/python3
"""The Debian package, made once by `cpack -G DEB` and checked by the others.

Usage:
  package_test.py make BUILD_DIR OUT_DIR      cpack into OUT_DIR (the fixture)
  package_test.py lintian OUT_DIR             no error or warning from lintian
  package_test.py unpack BUILD_DIR OUT_DIR FIXTURES
      dpkg-deb -x into a temporary folder: the unpacked programs run, the
      files are those the install rules install, and nothing is missing.
Exits 77 (skipped) when a tool is missing or the package was not made.
"""
import glob
import os
import pathlib
import shutil
import subprocess
import sys
import tempfile

# What the package must carry beyond the programs, under /usr.
EXPECTED = [
    "bin/glyphcrafter",
    "bin/glyphcrafter-cli",
    "lib/glyphcrafter/modules/glyphcrafter-print.so",
    "share/applications/example.brackwen.Glyphcrafter.desktop",
    "share/metainfo/example.brackwen.Glyphcrafter.metainfo.xml",
    "share/mime/packages/glyphcrafter.xml",
    "share/icons/hicolor/256x256/apps/glyphcrafter.png",
    "share/man/man1/glyphcrafter.1.gz",
    "share/man/man1/glyphcrafter-cli.1.gz",
    "share/bash-completion/completions/glyphcrafter-cli",
    "share/thumbnailers/glyphcrafter.thumbnailer",
    "share/doc/glyphcrafter/copyright",
    "share/doc/glyphcrafter/changelog.gz",
]


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def skip(message):
    print("SKIP:", message)
    sys.exit(77)


def package(out_dir):
    found = glob.glob(os.path.join(out_dir, "glyphcrafter_*.deb"))
    if len(found) != 1:
        skip(f"no package in {out_dir} (the package_make test makes it)")
    return found[0]


def make(build, out_dir):
    for tool in ("cpack", "dpkg-shlibdeps", "file", "strip"):
        if shutil.which(tool) is None:
            skip(f"{tool} is not installed")
    shutil.rmtree(out_dir, ignore_errors=True)
    os.makedirs(out_dir)
    result = subprocess.run(["cpack", "-G", "DEB", "--config",
                             os.path.join(build, "CPackConfig.cmake"), "-B", out_dir],
                            capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"cpack: {result.stdout}{result.stderr}")
    deb = package(out_dir)
    control = subprocess.run(["dpkg-deb", "-f", deb, "Depends"], capture_output=True,
                             text=True, check=True).stdout
    # The dependencies come from the libraries the programs link.
    for library in ("libqt6widgets6", "libspng0", "libc6", "libqt6printsupport6", "libcups2"):
        if library not in control:
            fail(f"Depends lacks {library}: {control}")


def lintian(out_dir):
    if shutil.which("lintian") is None:
        skip("lintian is not installed")
    deb = package(out_dir)
    result = subprocess.run(["lintian", "--tag-display-limit", "0", deb],
                            capture_output=True, text=True)
    tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
    if tags or result.returncode not in (0, 1):
        fail("lintian:\n" + "\n".join(tags) + result.stderr)


def files_under(root):
    return sorted(str(p.relative_to(root)) for p in pathlib.Path(root).rglob("*")
                  if p.is_file() or p.is_symlink())


def unpack(build, out_dir, fixtures):
    deb = package(out_dir)
    with tempfile.TemporaryDirectory(prefix="gc-deb-") as scratch:
        root = os.path.join(scratch, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        usr = os.path.join(root, "usr")
        if sorted(os.listdir(root)) != ["usr"]:
            fail(f"the package puts files outside /usr: {os.listdir(root)}")

        env = {k: v for k, v in os.environ.items()
               if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
        cli = os.path.join(usr, "bin", "glyphcrafter-cli")
        for program in (cli, os.path.join(usr, "bin", "glyphcrafter")):
            answer = subprocess.run([program, "--version"], env=env, capture_output=True,
                                    text=True, timeout=20)
            if answer.returncode != 0 or not answer.stdout.startswith(
                    os.path.basename(program) + " "):
                fail(f"unpacked {program} --version: {answer.stdout}{answer.stderr}")
            kind = subprocess.run(["file", "-b", program], capture_output=True, text=True,
                                  check=True).stdout
            if "not stripped" in kind:
                fail(f"{program} is not stripped: {kind}")
        out = os.path.join(scratch, "out.ico")
        subprocess.run([cli, "convert", os.path.join(fixtures, "cursor.cur"), out,
                        "--depth", "4"], check=True, timeout=20)
        if pathlib.Path(out).read_bytes()[:4] != b"\0\0\1\0":
            fail("the unpacked glyphcrafter-cli wrote no icon")

        # The package holds exactly what the install rules install.
        prefix = os.path.join(scratch, "prefix")
        install_env = dict(os.environ, DESTDIR=prefix)
        subprocess.run(["cmake", "--install", build, "--prefix", "/usr"], env=install_env,
                       check=True, stdout=subprocess.DEVNULL)
        installed = files_under(os.path.join(prefix, "usr"))
        packaged = files_under(usr)
        if installed != packaged:
            fail(f"only installed: {sorted(set(installed) - set(packaged))}; "
                 f"only packaged: {sorted(set(packaged) - set(installed))}")
        missing = [f for f in EXPECTED if f not in packaged]
        if missing:
            fail(f"the package lacks {missing}")
        for page in ("glyphcrafter.1.gz", "glyphcrafter-cli.1.gz"):
            head = pathlib.Path(usr, "share/man/man1", page).read_bytes()[:10]
            if head[:2] != b"\x1f\x8b" or head[4:8] != b"\0\0\0\0":
                fail(f"{page} is not gzipped without a time stamp")


def main():
    mode = sys.argv[1]
    if mode == "make":
        make(sys.argv[2], sys.argv[3])
    elif mode == "lintian":
        lintian(sys.argv[2])
    elif mode == "unpack":
        unpack(sys.argv[2], sys.argv[3], sys.argv[4])
    else:
        fail(f"unknown mode {mode}")
    print(f"package {mode} passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
