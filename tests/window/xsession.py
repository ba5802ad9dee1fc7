"""What the window tests share: an Xvfb of their own, the headless driver, pictures of the
window, and closing the window as a window manager does."""

import ctypes
import ctypes.util
import os
import subprocess
import time

STAGE_W, STAGE_H = 1280, 800
SIZE = (1280, 800)


class Fail(Exception):
    pass


def start_xvfb(size=SIZE):
    """Starts Xvfb on a display number it picks itself; returns (process, display)."""
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "%dx%dx24" % size, "-nolisten",
         "tcp"], pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as pipe:
        while not number.endswith(b"\n"):
            chunk = pipe.read(1)
            if not chunk:
                proc.kill()
                proc.wait()
                raise Fail("Xvfb did not start")
            number += chunk
    return proc, ":" + number.decode().strip()


def stop_xvfb(proc):
    proc.terminate()
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def app_env(display):
    return dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")


def run_script(script, content, lines, *extra):
    """Runs the headless driver over `lines`; returns its standard output."""
    result = subprocess.run([script, "--content", content, "--size", "%dx%d" % SIZE, *extra],
                            input="\n".join(lines) + "\n", capture_output=True, text=True,
                            timeout=60)
    if result.returncode != 0:
        raise Fail("dressup-script failed: " + result.stderr)
    return result.stdout


def stage_to_device(x, y):
    """The window pixel that shows stage point (x, y): the stage is fitted and centred."""
    scale = min(SIZE[0] / STAGE_W, SIZE[1] / STAGE_H)
    left = (SIZE[0] - round(STAGE_W * scale)) // 2
    top = (SIZE[1] - round(STAGE_H * scale)) // 2
    return left + x * scale, top + y * scale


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


def click(env, window, point):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(int(point[0])),
                    str(int(point[1])), "click", "1"], env=env, check=True)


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


def session(app, content, env, os_name, steps):
    """Runs the app; `steps(window)` drives it. Then closes it and checks its status is 0."""
    proc = subprocess.Popen([app, "--content", content, "--size", "%dx%d" % SIZE,
                             "--os", os_name], env=env, stderr=subprocess.PIPE, text=True)
    try:
        found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                "Dress-up"], env=env, capture_output=True, text=True, timeout=20)
        if found.returncode != 0 or not found.stdout.split():
            raise Fail("no window appeared")
        window = found.stdout.split()[0]
        steps(window)
        close_window(env["DISPLAY"], window)
        status = proc.wait(timeout=10)
        if status != 0:
            raise Fail("dressup exited with %d: %s" % (status, proc.stderr.read()))
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
