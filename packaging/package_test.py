#!/usr/bin/env python3
"""The app as a desktop game, checked from its .deb.

    package_test.py --build BUILD_DIR --script DRESSUP_SCRIPT

The menu entry and the metainfo pass their validators; the .deb (packaging/build-deb) holds what
a desktop needs and lintian finds no error or warning in it. Unpacked into a temporary folder,
the program that its menu entry starts finds its own packages (no --content) and, under an
Xvfb of its own, draws the start-up game and plays as the headless driver does; with its data
folder gone it prints one line naming where it looked. While it starts and plays, every
file-creating call it makes is traced: it must write no file anywhere (home, caches and
temporary folders point into a sandbox that must stay empty too; the GL shader cache is
switched off).
"""

import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

TESTS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests")
sys.path[:0] = [os.path.join(TESTS, "window"), os.path.join(TESTS, "support")]
from entries import ENTRIES  # noqa: E402
from xsession import (SIZE, Fail, click, close_window, run_script, stage_to_device,  # noqa: E402
                      start_xvfb, stop_xvfb, wait_for_picture)

HERE = os.path.dirname(os.path.abspath(__file__))
ICON_SIZES = [16, 22, 24, 32, 48, 64, 128, 256, 512]

# A menu switch, then a category and one of its options in the new game: node path and where in
# the node the click lands, in its own units from its origin.
CLICKS = [("swf3f", (30, 30)), ("game/btns/dress_1", (16, 16)), ("game/brder/dress_1_3", (16, 16))]

# Calls that make, change or remove a file, as strace names them.
FILE_CALLS = ("open,openat,openat2,creat,mkdir,mkdirat,rename,renameat,renameat2,link,linkat,"
              "symlink,symlinkat,unlink,unlinkat,rmdir,truncate,mknod,mknodat,chmod,fchmodat")
WRITE_FLAGS = {"O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND"}
TRACED = re.compile(r'^\d+\s+(\w+)\((?:[^"]*?)"((?:[^"\\]|\\.)*)"(.*)\)\s+=\s+(-?\d+)')


def run(cmd, **kw):
    return subprocess.run(cmd, capture_output=True, text=True, timeout=120, **kw)


def expected_files(env):
    """Every path the package must hold, relative to its root."""
    app = env["app_id"]
    files = ["usr/%s/dressup" % env["gamesdir"], "usr/%s/dresspack" % env["gamesdir"],
             "usr/share/applications/%s.desktop" % app,
             "usr/share/metainfo/%s.metainfo.xml" % app,
             "usr/share/icons/hicolor/scalable/apps/%s.svg" % app,
             "usr/share/man/man6/dressup.6.gz", "usr/share/man/man1/dresspack.1.gz",
             "usr/share/doc/%s/copyright" % env["package"],
             "usr/share/doc/%s/changelog.gz" % env["package"]]
    files += ["usr/share/icons/hicolor/%dx%d/apps/%s.png" % (s, s, app) for s in ICON_SIZES]
    files += ["usr/%s/%s.dress" % (env["datadir"], n) for n in ["launcher"] + ENTRIES]
    return files


def read_env(build):
    env = {}
    with open(os.path.join(build, "packaging", "package.env")) as f:
        for line in f:
            key, _, value = line.strip().partition("=")
            env[key] = value.strip('"')
    return env


def check_metadata(build, env, failures):
    folder = os.path.join(build, "packaging")
    for cmd in (["desktop-file-validate", os.path.join(folder, env["app_id"] + ".desktop")],
                ["appstreamcli", "validate", "--no-net",
                 os.path.join(folder, env["app_id"] + ".metainfo.xml")]):
        result = run(cmd)
        print("$ %s\n%s%s" % (" ".join(cmd), result.stdout, result.stderr))
        # The desktop validator prints only faults; AppStream's fails on a warning or worse.
        if result.returncode != 0 or (cmd[0] == "desktop-file-validate" and result.stdout):
            failures.append("%s failed" % cmd[0])


def check_deb(deb, env, failures):
    listing = run(["dpkg-deb", "-c", deb]).stdout
    held = {line.split()[-1].lstrip("./") for line in listing.splitlines()}
    missing = [f for f in expected_files(env) if f not in held]
    if missing:
        failures.append("the .deb lacks " + ", ".join(missing))
    result = run(["lintian", "--fail-on", "none", deb])
    print("$ lintian %s\n%s" % (os.path.basename(deb), result.stdout))
    faults = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
    if faults:
        failures.append("lintian: " + "; ".join(faults))


def check_missing_data(app, data, failures):
    """With the data folder moved away: one line naming both places looked in, status 1."""
    moved = data + ".away"
    os.rename(data, moved)
    try:
        result = run([app], env=dict(os.environ, SDL_VIDEODRIVER="dummy"))
    finally:
        os.rename(moved, data)
    lines = result.stderr.splitlines()
    where = (os.path.dirname(app), data)
    if result.returncode != 1 or len(lines) != 1 or not all(w in lines[0] for w in where):
        failures.append("without its data the app said %r (status %d), not one line naming %s"
                        % (result.stderr, result.returncode, " and ".join(where)))


def click_points(script, data):
    """The stage point of every click, found on the driver's node tree as the game stands
    before that click."""
    points, taps = [], []
    for path, inset in CLICKS:
        names = path.split("/")
        names = ["holder", "Load"] + names if names[0] == "game" else names
        dump = json.loads(run_script(script, data, taps + ["wait", "dump"]).splitlines()[-1])
        chain = [dump["tree"]]
        for name in names:
            chain.append(next(c for c in chain[-1]["children"] if c["name"] == name))
        x, y = inset
        for node in reversed(chain[1:]):
            x, y = node["x"] + node["scaleX"] * x, node["y"] + node["scaleY"] * y
        points.append((x, y))
        taps += ["tap-at %r %r" % (x, y), "wait"]
    return points


def written_files(trace):
    """The files a strace log shows made, opened for writing, changed or removed."""
    written = set()
    with open(trace) as f:
        for line in f:
            m = TRACED.match(line)
            if not m or int(m.group(4)) < 0:
                continue
            call, path, rest = m.group(1), m.group(2), m.group(3)
            if call.startswith("open") and not WRITE_FLAGS & set(re.findall(r"O_[A-Z]+", rest)):
                continue
            # Devices (the GPU, null, a terminal) and the kernel's own tables are no files.
            if (path.startswith("/dev/") and not path.startswith("/dev/shm")) or \
                    path.startswith("/proc/"):
                continue
            written.add("%s %s" % (call, path))
    return sorted(written)


def menu_command(root, env):
    """The command the menu entry starts, its program found as a desktop finds it: on the PATH,
    here the unpacked games folder."""
    entry = os.path.join(root, "usr/share/applications/%s.desktop" % env["app_id"])
    with open(entry) as f:
        line = next((l for l in f if l.startswith("Exec=")), "Exec=")
    words = line[len("Exec="):].split()
    found = shutil.which(words[0], path=os.path.join(root, "usr", env["gamesdir"])) \
        if words else None
    if not found:
        raise Fail("the menu entry's %r starts no program of the package" % line.strip())
    return [found] + words[1:]


def play_unpacked(args, work, root, data, env, failures):
    command = menu_command(root, env)
    points = click_points(args.script, data)
    shots = [os.path.join(work, "expected%d.png" % i) for i in range(len(CLICKS) + 1)]
    lines = ["screenshot " + shots[0]]
    for (x, y), shot in zip(points, shots[1:]):
        lines += ["tap-at %r %r" % (x, y), "wait", "screenshot " + shot]
    run_script(args.script, data, lines)
    for before, after in zip(shots, shots[1:]):
        if subprocess.run(["cmp", "-s", before, after]).returncode == 0:
            failures.append("the driver's picture does not change at %s" % after)

    sandbox = os.path.join(work, "sandbox")
    places = {"HOME": "home", "XDG_CONFIG_HOME": "config", "XDG_CACHE_HOME": "cache",
              "XDG_DATA_HOME": "data", "XDG_STATE_HOME": "state", "XDG_RUNTIME_DIR": "runtime",
              "TMPDIR": "tmp"}
    xvfb, display = start_xvfb()
    run_env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy",
                   MESA_SHADER_CACHE_DISABLE="true")
    for var, name in places.items():
        run_env[var] = os.path.join(sandbox, name)
        os.makedirs(run_env[var], mode=0o700)
    trace = os.path.join(work, "trace.txt")
    window_shot = os.path.join(work, "window.png")
    proc = subprocess.Popen(["strace", "-f", "-qq", "-o", trace, "-e", "trace=" + FILE_CALLS,
                             *command, "--size", "%dx%d" % SIZE], env=run_env, cwd=sandbox,
                            stderr=subprocess.PIPE, text=True)
    try:
        found = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Dress-up"],
                    env=run_env)
        if found.returncode != 0 or not found.stdout.split():
            raise Fail("the unpacked app showed no window: " + found.stderr)
        window = found.stdout.split()[0]
        what = ["at start"] + ["after a click on " + path for path, _ in CLICKS]
        for i, expected in enumerate(shots):
            if i:
                click(run_env, window, stage_to_device(*points[i - 1]))
            differing = wait_for_picture(run_env, window, expected, window_shot)
            if differing:
                failures.append("unpacked app %s: %d pixels differ from %s" %
                                (what[i], differing, expected))
                break
        close_window(display, window)
        status = proc.wait(timeout=20)
        if status != 0:
            failures.append("the unpacked app exited with %d: %s" % (status, proc.stderr.read()))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        stop_xvfb(xvfb)

    written = written_files(trace)
    print("files written while playing: %d" % len(written))
    if written:
        failures.append("the app wrote: " + ", ".join(written))
    left = [os.path.relpath(os.path.join(d, f), sandbox) for d, _, fs in os.walk(sandbox)
            for f in fs]
    if left:
        failures.append("files appeared in the sandbox: " + ", ".join(left))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--script", required=True)
    args = parser.parse_args()
    env = read_env(args.build)
    work = tempfile.mkdtemp(prefix="dressup-package-")
    print("work folder " + work)
    failures = []

    check_metadata(args.build, env, failures)
    built = run([os.path.join(HERE, "build-deb"), args.build, work])
    if built.returncode != 0:
        raise Fail("build-deb failed: " + built.stderr)
    deb = built.stdout.strip()
    check_deb(deb, env, failures)

    root = os.path.join(work, "root")
    subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
    # The installed tree as a software centre reads it: metainfo, menu entry and icon together.
    tree = run(["appstreamcli", "validate-tree", "--no-net", root])
    print("$ appstreamcli validate-tree --no-net ROOT\n" + tree.stdout)
    if tree.returncode != 0:
        failures.append("appstreamcli validate-tree failed")
    data = os.path.join(root, "usr", env["datadir"])
    check_missing_data(os.path.join(root, "usr", env["gamesdir"], "dressup"), data, failures)
    try:
        play_unpacked(args, work, root, data, env, failures)
    except (Fail, subprocess.SubprocessError, StopIteration) as e:
        failures.append("playing the unpacked app: %s" % (e or type(e).__name__))

    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("package checks passed")
        shutil.rmtree(work)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Fail as e:
        print("FAIL: " + str(e))
        sys.exit(1)
