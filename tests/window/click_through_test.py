#!/usr/bin/env python3
"""Plays the real `dressup` window with the mouse, the way a child does, and checks every click
on a picture of the window.

    click_through_test.py --app DRESSUP --script DRESSUP_SCRIPT --content BIN_DIR

Each step clicks at the point on screen where a node is drawn. The point comes from the headless
driver: its dump gives every node's place relative to its parent, composed down the node's path,
and the driver's `tap-at` there must change the game just as `tap PATH` does. After each click
the window's picture must change inside the step's region (the game area for a menu switch, the
panel for a category, the doll for an option, a swatch, zoom and shuffle, the mute button for
mute) and nowhere else, and, for every step but shuffle (the window's draws are its own), be the
very picture the driver draws for the same state. Closing the window ends the app with status 0.
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from xsession import (SIZE, Fail, app_env, click, run_script, session, stage_to_device,
                      start_xvfb, stop_xvfb)

# A game is drawn for an area of this size in its own units; the launcher's holder scales it.
GAME_W, GAME_H = 1120, 800

# Where in a node a click may land, in the node's own units from its origin: the first of these
# where the driver's `tap-at` acts as `tap PATH` does.
INSETS = [(16, 16), (0, 0), (32, 32), (-16, -16)]

SEED = 7

# label, node path, the region whose pixels change, clicks, whether it starts a load.
STEPS = [
    ("menu switch", "swf3f", "game", 1, True),
    ("category", "game/btns/dress_1", "panel", 1, False),
    ("option", "game/brder/dress_1_3", "doll", 1, False),
    ("swatch", "game/brder/c_22", "doll", 1, False),
    ("zoom in", "game/btns/plus", "doll", 3, False),
    ("show mode", "game/btns/ok", "game", 1, False),
    ("back", "game/btns/for_back", "game", 1, False),
    ("mute", "game/_on", "mute", 1, False),
    ("shuffle", "game/btns/shuffle", "doll", 1, False),
]
RANDOM_STEPS = {"shuffle"}


def expand(path):
    names = path.split("/")
    return ["holder", "Load"] + names if names[0] == "game" else names


def chain(tree, path):
    """The nodes from the launcher's root down to `path`, root first."""
    nodes = [tree]
    for name in expand(path):
        child = next((c for c in nodes[-1]["children"] if c["name"] == name), None)
        if child is None:
            raise Fail("no node %s in the driver's dump" % path)
        nodes.append(child)
    return nodes


def to_stage(tree, path, x=0.0, y=0.0):
    """Point (x, y) in the own units of the node at `path`, in stage units."""
    for node in reversed(chain(tree, path)[1:]):
        x, y = node["x"] + node["scaleX"] * x, node["y"] + node["scaleY"] * y
    return x, y


def regions(tree):
    """The screen boxes (left, top, right, bottom) of the game's parts, from the node tree."""
    # The tool buttons stand in a column centred on their x; the doll stands about its x, between
    # that column's centre line and the mirror of it (drawn a little left of its x, so that zoom
    # moves the face away from the panel); the panel starts at its leftmost item.
    tools = 2 * min(c["x"] for c in chain(tree, "game/btns")[-1]["children"])
    doll = chain(tree, "game/body")[-1]["x"]
    panel = min(c["x"] for c in chain(tree, "game/brder")[-1]["children"])
    mute = chain(tree, "game/_on")[-1]

    def box(x0, y0, x1, y1):
        (l, t), (r, b) = to_stage(tree, "game", x0, y0), to_stage(tree, "game", x1, y1)
        return (*stage_to_device(l, t), *stage_to_device(r, b))

    return {
        "game": box(0, 0, GAME_W, GAME_H),
        "panel": box(panel, 0, GAME_W, GAME_H),
        "doll": box(tools / 2, 0, 2 * doll - tools / 2, GAME_H),
        "mute": box(mute["x"] - tools / 2, mute["y"] - tools / 2, mute["x"] + tools / 2,
                    mute["y"] + tools / 2),
    }


class Picture:
    """A picture as raw RGB rows."""

    def __init__(self, data, what):
        if len(data) != SIZE[0] * SIZE[1] * 3:
            raise Fail("%s: %d bytes, not a %dx%d picture" % (what, len(data), *SIZE))
        self.data = data

    def row(self, y):
        stride = SIZE[0] * 3
        return self.data[y * stride:(y + 1) * stride]

    def __eq__(self, other):
        return self.data == other.data

    def changed_box(self, other):
        """The box (left, top, right, bottom) of the pixels that differ, or None."""
        box = None
        for y in range(SIZE[1]):
            a, b = self.row(y), other.row(y)
            if a == b:
                continue
            bits = int.from_bytes(a, "big") ^ int.from_bytes(b, "big")
            first = (len(a) - (bits.bit_length() + 7) // 8) // 3
            last = (len(a) - 1 - ((bits & -bits).bit_length() - 1) // 8) // 3
            box = (first, y, last + 1, y + 1) if box is None else (
                min(box[0], first), box[1], max(box[2], last + 1), y + 1)
        return box

    def save(self, path):
        subprocess.run(["convert", "-size", "%dx%d" % SIZE, "-depth", "8", "rgb:-", path],
                       input=self.data, check=True)


def read_png(path):
    out = subprocess.run(["convert", path, "-depth", "8", "rgb:-"], capture_output=True,
                         check=True).stdout
    return Picture(out, path)


def grab(env, window):
    out = subprocess.run(["import", "-window", window, "-depth", "8", "rgb:-"], env=env,
                         capture_output=True, check=True).stdout
    return Picture(out, "window " + window)


def reference(args, work, points=None):
    """Drives the steps headless, by path (or at `points`, one per click); returns the dump
    before the first click and after every click, and the pictures there."""
    lines = ["seed %d" % SEED, "dump", "screenshot " + os.path.join(work, "ref0.png")]
    n = 0
    for label, path, _, clicks, load in STEPS:
        for _ in range(clicks):
            n += 1
            if points:
                lines.append("tap-at %r %r" % points[n - 1])
            else:
                lines.append("tap " + path)
            if load:
                lines.append("wait")
            lines += ["dump", "screenshot " + os.path.join(work, "ref%d.png" % n)]
    dumps = [json.loads(line) for line in run_script(args.script, args.content, lines)
             .splitlines()]
    return dumps, [os.path.join(work, "ref%d.png" % i) for i in range(n + 1)]


def click_points(args, work, dumps):
    """For every click, a stage point where the driver's `tap-at` acts as `tap PATH` does."""
    paths = [path for _, path, _, clicks, _ in STEPS for _ in range(clicks)]
    choice = [0] * len(paths)
    while True:
        points = [to_stage(dumps[i]["tree"], path, *INSETS[choice[i]])
                  for i, path in enumerate(paths)]
        got, _ = reference(args, work, points)
        wrong = next((i for i in range(len(paths)) if got[i + 1] != dumps[i + 1]), None)
        if wrong is None:
            return points
        if got[wrong + 1] == got[wrong] and dumps[wrong + 1] == dumps[wrong]:
            raise Fail("tap %s changes nothing in the driver" % paths[wrong])
        choice[wrong] += 1
        if choice[wrong] == len(INSETS):
            raise Fail("no point in %s where tap-at acts as tap does" % paths[wrong])


def within(box, region):
    return (box[0] >= region[0] - 1 and box[1] >= region[1] - 1 and box[2] <= region[2] + 1
            and box[3] <= region[3] + 1)


# Longer than a tap's whole feedback (the dip, then the last sparkle's life): a picture that holds
# this long shows the final state, even when a loaded machine draws the effect's frames late.
STILL_SECONDS = 0.8


def settle(env, window, before, expected, timeout=10):
    """Polls the window until it shows `expected` (or, with none, until it has changed from
    `before` and held still for STILL_SECONDS); returns the last picture."""
    deadline = time.monotonic() + timeout
    last, still_since = None, None
    while True:
        shot = grab(env, window)
        now = time.monotonic()
        if expected is not None and shot == expected:
            return shot
        if last is None or shot != last:
            still_since = now
        if expected is None and shot != before and now - still_since >= STILL_SECONDS:
            return shot
        if now > deadline:
            return shot
        last = shot
        time.sleep(0.1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--content", required=True)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="dressup-click-through-")
    print("pictures in " + work)
    failures = []
    started = time.monotonic()

    dumps, shots = reference(args, work)
    points = click_points(args, work, dumps)
    expected = [read_png(s) for s in shots]
    clicks = [(label, path, region) for label, path, region, n, _ in STEPS for _ in range(n)]
    # Regions on the loaded game's tree, after the menu switch.
    boxes = regions(dumps[1]["tree"])

    def play(window):
        before = settle(env, window, None, expected[0])
        if before != expected[0]:
            before.save(os.path.join(work, "window0.png"))
            failures.append("at start the window differs from the driver (window0.png)")
        for i, (label, path, region) in enumerate(clicks, 1):
            click(env, window, stage_to_device(*points[i - 1]))
            deterministic = label not in RANDOM_STEPS
            shot = settle(env, window, before, expected[i] if deterministic else None)
            name = "window%d.png" % i
            known = len(failures)
            box = shot.changed_box(before)
            what = "%s (click %d on %s at %.0f,%.0f)" % (label, i, path, *points[i - 1])
            if box is None:
                failures.append("%s: the window did not change" % what)
            elif not within(box, boxes[region]):
                failures.append("%s: pixels changed in %s, outside the %s %s (%s)" %
                                (what, box, region, tuple(round(v) for v in boxes[region]),
                                 name))
            if deterministic and shot != expected[i]:
                failures.append("%s: the window differs from the driver's picture %s (%s)" %
                                (what, shots[i], name))
            if len(failures) > known:
                shot.save(os.path.join(work, name))
            print("%-12s changed %s within %s" % (label, box, region))
            before = shot

    xvfb, display = start_xvfb()
    env = app_env(display)
    try:
        session(args.app, args.content, env, "linux", play)
    except (Fail, subprocess.SubprocessError) as e:
        failures.append(str(e))
    finally:
        stop_xvfb(xvfb)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("click-through passed in %.1f s" % (time.monotonic() - started))
        shutil.rmtree(work)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except Fail as e:
        print("FAIL: " + str(e))
        sys.exit(1)
