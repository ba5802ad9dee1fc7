#!/usr/bin/env python3
"""The real `dressup` window under an Xvfb of its own.

    window_test.py --app DRESSUP --script DRESSUP_SCRIPT --content DIR

Checks that the window shows the scene the headless driver draws, that a click on a menu entry
reaches its handler (the window then shows the game the driver shows after `tap` and `wait`),
that on a simulated Android the advert card appears and the next click only closes it, and that
closing the window ends the app with status 0. Xvfb is started here and stopped by its process
id, also on failure.
"""

import argparse
import json
import os
import subprocess
import sys
import tempfile
import time

from xsession import (SIZE, Fail, app_env, click, pixels_differing, run_script, session,
                      stage_to_device, start_xvfb, stop_xvfb, wait_for_picture)

# Where a click lands inside a menu entry: this far into it from its origin, in stage units.
ENTRY_INSET = 30


def entry_point(args, name):
    """The device pixel a click on menu entry `name` goes to, from the driver's dump."""
    node = json.loads(run_script(args.script, args.content, ["dump " + name]))
    x, y = stage_to_device(node["x"] + ENTRY_INSET, node["y"] + ENTRY_INSET)
    return int(x), int(y)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--content", required=True)
    args = parser.parse_args()

    work = tempfile.mkdtemp(prefix="dressup-window-")
    print("pictures in " + work)
    at_start = os.path.join(work, "start.png")
    after_tap = os.path.join(work, "swf3f.png")
    run_script(args.script, args.content,
               ["screenshot " + at_start, "tap swf3f", "wait", "screenshot " + after_tap])
    entry3 = entry_point(args, "swf3f")
    entry5 = entry_point(args, "swf5f")

    xvfb, display = start_xvfb()
    env = app_env(display)
    shot = os.path.join(work, "window.png")
    failures = []

    def expect_picture(window, shot, expected, what):
        differing = wait_for_picture(env, window, expected, shot)
        if differing:
            failures.append("%s: %d pixels differ from %s (window shot %s)" %
                            (what, differing, expected, shot))

    def menu_switch(window):
        expect_picture(window, shot, at_start, "at start")
        click(env, window, entry3)
        expect_picture(window, shot, after_tap, "after a click on swf3f")

    def advert_card(window):
        expect_picture(window, shot, at_start, "at start on android")
        click(env, window, entry3)
        time.sleep(0.5)
        card = os.path.join(work, "card.png")
        subprocess.run(["import", "-window", window, card], env=env, check=True)
        if pixels_differing(after_tap, card) < SIZE[0] * SIZE[1] // 2:
            failures.append("no advert card over the game after the menu click")
        # A click on another entry closes the card and reaches nothing else: swf3f stays.
        click(env, window, entry5)
        time.sleep(0.5)
        expect_picture(window, shot, after_tap, "after closing the advert card")

    try:
        session(args.app, args.content, env, "linux", menu_switch)
        session(args.app, args.content, env, "android", advert_card)
    except (Fail, subprocess.SubprocessError) as e:
        failures.append(str(e))
    finally:
        stop_xvfb(xvfb)
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("window tests passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
