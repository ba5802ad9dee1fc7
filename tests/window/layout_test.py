#!/usr/bin/env python3
"""The launcher's two layouts in the real `dressup` window, with the real packages.

    layout_test.py --app DRESSUP --script DRESSUP_SCRIPT --content BIN_DIR

The window starts taller than wide and must show the portrait layout exactly as the headless
driver draws it at that size (the backdrop all around the stage, no bars); a click on a menu
entry where the portrait layout puts it loads that game; then the window is resized to
landscape, square and back to portrait, and after each resize it must show the driver's picture
for that size. Closing the window ends the app with status 0.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile

from xsession import Fail, app_env, click, close_window, start_xvfb, stop_xvfb, wait_for_picture

PORTRAIT = (800, 1280)
SIZES = [(1280, 800), (1000, 1000), PORTRAIT]
ENTRY_INSET = 30


def driver(args, size, lines):
    result = subprocess.run([args.script, "--content", args.content, "--size", "%dx%d" % size],
                            input="\n".join(lines) + "\n", capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        raise Fail("dressup-script failed: " + result.stderr)
    return result.stdout


def device_point(size, stage, x, y):
    """The window pixel that shows stage point (x, y) on a stage of `stage` units."""
    scale = min(size[0] / stage[0], size[1] / stage[1])
    left = (size[0] - round(stage[0] * scale)) // 2
    top = (size[1] - round(stage[1] * scale)) // 2
    return int(left + x * scale), int(top + y * scale)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--content", required=True)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="dressup-layout-")
    print("pictures in " + work)
    start = os.path.join(work, "portrait-start.png")
    driver(args, PORTRAIT, ["screenshot " + start])
    expected = {}
    for size in SIZES:
        expected[size] = os.path.join(work, "swf5f-%dx%d.png" % size)
        driver(args, size, ["tap swf5f", "wait", "screenshot " + expected[size]])
    entry = json.loads(driver(args, PORTRAIT, ["dump swf5f"]))
    # The portrait stage is as tall as the package says.
    with_layout = json.loads(driver(args, PORTRAIT, ["dump"]))["tree"]
    holder = next(c for c in with_layout["children"] if c["name"] == "holder")
    stage = (800, 960)
    if holder["x"] != 0 or abs(holder["scaleX"] * 1120 - stage[0]) > 1e-6:
        raise Fail("at %dx%d the driver shows no portrait layout: %s" % (PORTRAIT + (holder,)))

    xvfb, display = start_xvfb((1280, 1280))
    env = app_env(display)
    shot = os.path.join(work, "window.png")
    failures = []

    def expect_picture(window, picture, what):
        differing = wait_for_picture(env, window, picture, shot)
        if differing:
            failures.append("%s: %d pixels differ from %s (window shot %s)" %
                            (what, differing, picture, shot))

    proc = subprocess.Popen([args.app, "--content", args.content, "--size", "%dx%d" % PORTRAIT],
                            env=env, stderr=subprocess.PIPE, text=True)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "Dress-up"], env=env, capture_output=True, text=True, timeout=20)
        if found.returncode != 0 or not found.stdout.split():
            raise Fail("no window appeared")
        window = found.stdout.split()[0]
        # With no window manager the window stays where it opened: at the corner it fits whole.
        subprocess.run(["xdotool", "windowmove", "--sync", window, "0", "0"], env=env, check=True)
        expect_picture(window, start, "portrait at start")
        click(env, window, device_point(PORTRAIT, stage, entry["x"] + ENTRY_INSET,
                                        entry["y"] + ENTRY_INSET))
        expect_picture(window, expected[PORTRAIT], "after a click on swf5f in portrait")
        for size in SIZES:
            subprocess.run(["xdotool", "windowsize", window, str(size[0]), str(size[1])], env=env,
                           check=True)
            expect_picture(window, expected[size], "resized to %dx%d" % size)
        close_window(display, window)
        status = proc.wait(timeout=10)
        if status != 0:
            failures.append("dressup exited with %d: %s" % (status, proc.stderr.read()))
    except (Fail, subprocess.SubprocessError) as e:
        failures.append(str(e))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        stop_xvfb(xvfb)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("layout tests passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
