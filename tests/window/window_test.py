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
import ctypes
import ctypes.util
import json
import os
import subprocess
import sys
import tempfile
import time

STAGE_W, STAGE_H = 1280, 800
SIZE = (1280, 800)
# Where a click lands inside a menu entry: this far into it from its origin, in stage units.
ENTRY_INSET = 30


class Fail(Exception):
    pass


def start_xvfb():
    """Starts Xvfb on a display number it picks itself; returns (process, display)."""
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % SIZE, "-nolisten",
         "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                proc.kill()
                raise Fail("Xvfb did not start")
            number += chunk
    return proc, ":" + number.decode().strip()


def run_script(args, lines, *extra):
    """Runs the headless driver over `lines`; returns its standard output."""
    result = subprocess.run([args.script, "--content", args.content, "--size", "%dx%d" % SIZE,
                             *extra], input="\n".join(lines) + "\n", capture_output=True,
                            text=True, timeout=60)
    if result.returncode != 0:
        raise Fail("dressup-script failed: " + result.stderr)
    return result.stdout


def entry_point(args, name):
    """The device pixel a click on menu entry `name` goes to, from the driver's dump."""
    node = json.loads(run_script(args, ["dump " + name]))
    scale = min(SIZE[0] / STAGE_W, SIZE[1] / STAGE_H)
    left = (SIZE[0] - round(STAGE_W * scale)) // 2
    top = (SIZE[1] - round(STAGE_H * scale)) // 2
    return (int(left + (node["x"] + ENTRY_INSET) * scale),
            int(top + (node["y"] + ENTRY_INSET) * scale))


def pixels_differing(a, b):
    result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "1%", a, b, "null:"],
                            capture_output=True, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (ValueError, IndexError):
        raise Fail("cannot compare %s and %s: %s" % (a, b, result.stderr))


def wait_for_picture(env, window, expected, shot, timeout=15):
    """Waits until the window shows `expected`; returns the last count of differing pixels."""
    deadline = time.monotonic() + timeout
    while True:
        subprocess.run(["import", "-window", window, shot], env=env, check=True,
                       capture_output=True)
        differing = pixels_differing(expected, shot)
        if differing == 0 or time.monotonic() > deadline:
            return differing
        time.sleep(0.2)


def close_window(display, window):
    """Asks the window to close, as a window manager's close button does."""
    x11 = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.c_void_p]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]

    class ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    class Event(ctypes.Union):
        _fields_ = [("xclient", ClientMessage), ("pad", ctypes.c_long * 24)]

    dpy = x11.XOpenDisplay(display.encode())
    if not dpy:
        raise Fail("cannot open display " + display)
    event = Event()
    event.xclient.type = 33  # ClientMessage
    event.xclient.window = int(window)
    event.xclient.message_type = x11.XInternAtom(dpy, b"WM_PROTOCOLS", 0)
    event.xclient.format = 32
    event.xclient.data[0] = x11.XInternAtom(dpy, b"WM_DELETE_WINDOW", 0)
    x11.XSendEvent(dpy, int(window), 0, 0, ctypes.byref(event))
    x11.XFlush(dpy)
    x11.XCloseDisplay(dpy)


def session(args, env, work, os_name, steps):
    """Runs the app; `steps(window, shot)` drives it. Then closes it and checks its status."""
    app = subprocess.Popen([args.app, "--content", args.content, "--size", "%dx%d" % SIZE,
                            "--os", os_name], env=env, stderr=subprocess.PIPE, text=True)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "Dress-up"], env=env, capture_output=True, text=True, timeout=20)
        if found.returncode != 0 or not found.stdout.split():
            raise Fail("no window appeared")
        window = found.stdout.split()[0]
        steps(window, os.path.join(work, "window.png"))
        close_window(env["DISPLAY"], window)
        status = app.wait(timeout=10)
        if status != 0:
            raise Fail("dressup exited with %d: %s" % (status, app.stderr.read()))
    finally:
        if app.poll() is None:
            app.kill()
            app.wait()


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
    run_script(args, ["screenshot " + at_start, "tap swf3f", "wait", "screenshot " + after_tap])
    entry3 = entry_point(args, "swf3f")
    entry5 = entry_point(args, "swf5f")

    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    failures = []

    def expect_picture(window, shot, expected, what):
        differing = wait_for_picture(env, window, expected, shot)
        if differing:
            failures.append("%s: %d pixels differ from %s (window shot %s)" %
                            (what, differing, expected, shot))

    def click(window, point):
        subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1]),
                        "click", "1"], env=env, check=True)

    def menu_switch(window, shot):
        expect_picture(window, shot, at_start, "at start")
        click(window, entry3)
        expect_picture(window, shot, after_tap, "after a click on swf3f")

    def advert_card(window, shot):
        expect_picture(window, shot, at_start, "at start on android")
        click(window, entry3)
        time.sleep(0.5)
        card = os.path.join(work, "card.png")
        subprocess.run(["import", "-window", window, card], env=env, check=True)
        if pixels_differing(after_tap, card) < SIZE[0] * SIZE[1] // 2:
            failures.append("no advert card over the game after the menu click")
        # A click on another entry closes the card and reaches nothing else: swf3f stays.
        click(window, entry5)
        time.sleep(0.5)
        expect_picture(window, shot, after_tap, "after closing the advert card")

    try:
        session(args, env, work, "linux", menu_switch)
        session(args, env, work, "android", advert_card)
    except (Fail, subprocess.SubprocessError) as e:
        failures.append(str(e))
    finally:
        xvfb.terminate()
        xvfb.wait()
    for failure in failures:
        print("FAIL: " + failure)
    if not failures:
        print("window tests passed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
