#!/usr/bin/env python3
"""The real `dressup` window under a storm of resizes, and the quit signals.

    storm_test.py --app DRESSUP --content DIR

Resizes the window thousands of times a second for two seconds, with clicks among them: the
app must keep its memory bounded and still end promptly on SIGTERM sent during the storm.
SIGINT on an idle app ends it too. "Promptly" is within one and a half seconds. Xvfb is started here and
stopped by its process id, also on failure.
"""

import argparse
import ctypes
import ctypes.util
import signal
import subprocess
import sys
import time

from xsession import Fail, app_env, start_xvfb, stop_xvfb

PROMPT_S = 1.5
MEMORY_CAP_MB = 600


def x11():
    lib = ctypes.cdll.LoadLibrary(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
    lib.XFlush.argtypes = [ctypes.c_void_p]
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    return lib


def resident_mb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) // 1024
    return 0


def start(app, content, env):
    proc = subprocess.Popen([app, "--content", content, "--size", "1280x800"], env=env,
                            stderr=subprocess.PIPE, text=True)
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                            "Dress-up"], env=env, capture_output=True, text=True, timeout=20)
    if found.returncode != 0 or not found.stdout.split():
        proc.kill()
        proc.wait()
        raise Fail("no window appeared")
    return proc, int(found.stdout.split()[0])


def time_to_end(proc):
    """Seconds until `proc` ends (at most PROMPT_S + 5), and its status."""
    begun = time.monotonic()
    try:
        status = proc.wait(timeout=PROMPT_S + 5)
    except subprocess.TimeoutExpired:
        return None, None
    return time.monotonic() - begun, status


def storm(app, content, env, failures):
    proc, window = start(app, content, env)
    lib = x11()
    dpy = lib.XOpenDisplay(env["DISPLAY"].encode())
    peak = 0
    resizes = 0
    try:
        end = time.monotonic() + 2
        while time.monotonic() < end:
            for i in range(500):
                lib.XResizeWindow(dpy, window, 1200 + (resizes + i) % 1360, 700 + (resizes + i) % 900)
            resizes += 500
            lib.XFlush(dpy)
            if resizes % 5000 == 0:
                subprocess.run(["xdotool", "mousemove", "--window", str(window), "50", "50",
                                "click", "1"], env=env, capture_output=True)
                peak = max(peak, resident_mb(proc.pid))
        peak = max(peak, resident_mb(proc.pid))
        proc.send_signal(signal.SIGTERM)
        for i in range(2000):  # the storm goes on while the app ends
            lib.XResizeWindow(dpy, window, 600 + i % 700, 400 + i % 400)
        lib.XFlush(dpy)
        took, status = time_to_end(proc)
    finally:
        lib.XCloseDisplay(dpy)
        if proc.poll() is None:
            proc.kill()
            proc.wait()
    print("storm: %d resizes in 2 s, peak resident memory %d MB; SIGTERM ended the app in %s s "
          "(status %s)" % (resizes, peak, "%.2f" % took if took is not None else "NEVER", status))
    if took is None or took > PROMPT_S:
        failures.append("SIGTERM during a resize storm did not end the app within %.1f s"
                        % PROMPT_S)
    if peak > MEMORY_CAP_MB:
        failures.append("memory grew to %d MB in the storm (cap %d MB)" % (peak, MEMORY_CAP_MB))


def idle_interrupt(app, content, env, failures):
    proc, _ = start(app, content, env)
    time.sleep(0.5)
    proc.send_signal(signal.SIGINT)
    took, status = time_to_end(proc)
    if proc.poll() is None:
        proc.kill()
        proc.wait()
    print("idle: SIGINT ended the app in %s s (status %s)"
          % ("%.2f" % took if took is not None else "NEVER", status))
    if took is None or took > PROMPT_S:
        failures.append("SIGINT did not end an idle app within %.1f s" % PROMPT_S)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--app", required=True)
    parser.add_argument("--content", required=True)
    args = parser.parse_args()
    xvfb, display = start_xvfb()
    env = app_env(display)
    failures = []
    try:
        storm(args.app, args.content, env, failures)
        idle_interrupt(args.app, args.content, env, failures)
    except (Fail, subprocess.SubprocessError) as e:
        failures.append(str(e))
    finally:
        stop_xvfb(xvfb)
    for failure in failures:
        print("FAIL: " + failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
