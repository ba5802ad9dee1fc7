#!/usr/bin/env python3
"""The web build in Debian's headless chromium, driven over the DevTools protocol from
127.0.0.1: the page, its script driver against dressup-script, the twenty start screens
against the native ones, and real clicks and touches on the app on screen.

    web_test.py GROUP --site SITE --script DRESSUP_SCRIPT --content BIN_DIR
                [--test-content DIR] [--sessions DIR]

GROUP is one of: page, parity, input, scenarios, bad.
"""
import argparse
import base64
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402

SIZE = (1280, 800)
ENTRIES = ["swf%df" % n for n in range(1, 21)]
# At most this share of pixels may differ by more than 8/255 in a channel (antialiasing).
PARITY_SHARE = 0.02


class Fail(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Fail(message)


def native(args, script, *extra, content=None):
    """What dressup-script prints for `script`: (status, out, err)."""
    r = subprocess.run([args.script, "--content", content or args.content, *extra],
                       input=script, capture_output=True, text=True, timeout=300)
    return r.returncode, r.stdout, r.stderr


def differing_share(a, b):
    """The share of pixels of two same-sized PNG files that differ by more than 8/255 in any
    channel."""
    out = subprocess.run(
        ["convert", a, b, "-compose", "difference", "-composite", "-alpha", "off", "-separate",
         "-evaluate-sequence", "max", "-threshold", "3.333%", "-format", "%[fx:mean]", "info:"],
        capture_output=True, text=True, check=True).stdout
    return float(out)


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def save_data_url(url, path):
    check(url.startswith("data:image/png;base64,"), "not a PNG data URL: %s" % url[:40])
    with open(path, "wb") as f:
        f.write(base64.b64decode(url.split(",", 1)[1]))


class Page:
    """The served site (with the test folders beside it) open in headless chromium."""

    def __init__(self, args, work, touch=False):
        self.site = os.path.join(work, "site")
        if not os.path.exists(self.site):
            os.mkdir(self.site)
            for name in os.listdir(args.site):
                os.symlink(os.path.join(args.site, name), os.path.join(self.site, name))
            if args.test_content:
                os.symlink(args.test_content, os.path.join(self.site, "test-content"))
        self.server, self.url = cdp.serve(self.site)
        self.browser = None
        try:
            self.browser = cdp.Browser()
            self.browser.send("Emulation.setDeviceMetricsOverride", width=SIZE[0],
                              height=SIZE[1], deviceScaleFactor=1, mobile=False)
            if touch:
                self.browser.send("Emulation.setTouchEmulationEnabled", enabled=True,
                                  maxTouchPoints=5)
        except Exception:
            self.close()
            raise

    def open(self, path="", ready=True):
        self.browser.navigate(self.url + path)
        if ready:
            self.browser.evaluate("dressup.ready", 60000)

    def script(self, text, **options):
        return self.browser.evaluate("dressup.script(%s, %s)" % (json.dumps(text),
                                                                json.dumps(options)))

    def live_dump(self, path=""):
        r = self.script("dump %s\n" % path, live=True)
        check(r["status"] == 0, "live dump failed: %s" % r["err"])
        return json.loads(r["out"])

    def settle(self):
        """Until the frames a tap asked for are drawn and its feedback has ended."""
        time.sleep(0.6)
        self.browser.evaluate(
            "new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)))")

    def screenshot(self, path):
        with open(path, "wb") as f:
            f.write(self.browser.screenshot())

    def errors(self):
        return self.browser.console_errors()

    def close(self):
        if self.browser:
            self.browser.close()
        self.server.terminate()
        self.server.wait(10)


# ---------------------------------------------------------------- the page and its driver

DRIVER_CASES = [
    ("start state", "dump\n", {}),
    ("zoom numbers", "tap game/btns/plus\ntap game/btns/plus\ntap game/btns/plus\n"
                     "dump game/body\n", {}),
    ("a switch and a tap during a load", "tap swf3f\ntap swf5f\nwait\ndump\n", {}),
    ("an unknown path", "tap game/nothing\ndump game/btns/ok\n", {}),
    ("random values and a shuffle", "random 0.25 0.5 0.75\nseed 4\ntap game/btns/shuffle\n"
                                    "dump game/body\n", {}),
    ("notices", "deactivate\nactivate\ndump\n", {}),
    ("android", "dump\n", {"os": "android"}),
    ("quit ends the script", "dump game/_on\nquit\ndump\n", {}),
]


def group_page(args, work):
    page = Page(args, work)
    try:
        started = time.time()
        page.open()
        first_frame = page.browser.evaluate("dressup.firstFrameAt")
        print("first frame %.0f ms after navigation start (%.2f s wall)"
              % (first_frame, time.time() - started))
        live = page.live_dump()
        check(live["os"] == "web", "the page reports os %r, not web" % live["os"])
        check(live["package"] == "swf8f" and live["adverts"]["setUp"] is False,
              "the live app did not start with swf8f and no adverts: %s" % live["package"])
        for label, text, options in DRIVER_CASES:
            os_name = options.get("os", "linux")
            want = native(args, text, "--os", os_name)
            got = page.script(text, os=os_name, content="content/")
            check((got["status"], got["out"], got["err"]) == want,
                  "%s: the page's driver gave %r, dressup-script %r"
                  % (label, (got["status"], got["out"][:300], got["err"]),
                     (want[0], want[1][:300], want[2])))
        # Options read as dressup-script reads them; a screenshot comes back as a PNG.
        bad = page.script("dump\n", size="12x")
        check(bad["status"] == 2 and bad["err"].startswith("usage:"),
              "a bad size gave %r" % bad)
        shot = page.script("screenshot a/b.png\n", size="640x400")
        check(shot["status"] == 0 and list(shot["files"]) == ["a/b.png"],
              "screenshot: %r" % {k: v for k, v in shot.items() if k != "files"})
        save_data_url(shot["files"]["a/b.png"], os.path.join(work, "small.png"))
        check(png_size(os.path.join(work, "small.png")) == (640, 400), "screenshot size")
        errors = page.errors()
        check(not errors, "console errors: %s" % errors)
    finally:
        page.close()


# ---------------------------------------------------------------- parity with native

def group_parity(args, work):
    script = "".join("tap %s\nwait\nscreenshot %s\n" % (e, "%s.png" % e) for e in ENTRIES)
    native_dir = os.path.join(work, "native")
    os.mkdir(native_dir)
    status, _, err = native(args, script.replace("screenshot ", "screenshot %s/" % native_dir),
                            "--size", "%dx%d" % SIZE)
    check(status == 0, "dressup-script: %s" % err)
    page = Page(args, work)
    try:
        page.open()
        got = page.script(script, size="%dx%d" % SIZE, content="content/", os="linux")
        check(got["status"] == 0, "the page's driver: %s" % got["err"])
        worst = 0.0
        failed = []
        for e in ENTRIES:
            web_png = os.path.join(work, "web-%s.png" % e)
            save_data_url(got["files"]["%s.png" % e], web_png)
            share = differing_share(os.path.join(native_dir, "%s.png" % e), web_png)
            print("%-7s %.3f%% of pixels differ by more than 8/255" % (e, 100 * share))
            worst = max(worst, share)
            if share > PARITY_SHARE:
                failed.append(e)
        print("worst %.3f%%" % (100 * worst))
        check(not failed, "start screens past %.0f%%: %s" % (100 * PARITY_SHARE, failed))
        errors = page.errors()
        check(not errors, "console errors: %s" % errors)
    finally:
        page.close()


# ---------------------------------------------------------------- real input

# label, node path, whether it starts a load.
STEPS = [
    ("menu entry", "swf3f", True),
    ("category", "game/btns/dress_1", False),
    ("option", "game/brder/dress_1_3", False),
    ("swatch", "game/brder/c_22", False),
    ("zoom", "game/btns/plus", False),
]
INSETS = [(16, 16), (0, 0), (32, 32), (8, 24)]


def expand(path):
    names = path.split("/")
    return ["holder", "Load"] + names if names[0] == "game" else names


def to_stage(tree, path, x, y):
    nodes = [tree]
    for name in expand(path):
        child = next((c for c in nodes[-1]["children"] if c["name"] == name), None)
        check(child is not None, "no node %s in the dump" % path)
        nodes.append(child)
    for node in reversed(nodes[1:]):
        x, y = node["x"] + node["scaleX"] * x, node["y"] + node["scaleY"] * y
    return x, y


def plan(page):
    """Each step's point on the page (the canvas fills the 1280x800 window, so stage units are
    CSS pixels) and the state the driver reaches by path: where `tap-at` acts as `tap PATH`."""
    out = []
    prefix = ""
    for label, path, load in STEPS:
        before = page.script(prefix + "dump\n", os="web")
        tree = json.loads(before["out"])["tree"]
        want = page.script(prefix + "tap %s\nwait\ndump\n" % path, os="web")
        for inset in INSETS:
            x, y = to_stage(tree, path, *inset)
            got = page.script(prefix + "tap-at %r %r\nwait\ndump\n" % (x, y), os="web")
            if got["out"] == want["out"]:
                break
        else:
            raise Fail("%s: no point of %s where tap-at acts as tap" % (label, path))
        prefix += "tap %s\nwait\n" % path
        shot = page.script(prefix + "screenshot ref.png\n", os="web", size="%dx%d" % SIZE)
        out.append((label, path, load, x, y, json.loads(want["out"]), shot["files"]["ref.png"]))
    return out


def press(page, x, y, touch):
    b = page.browser
    if touch:
        b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=[{"x": x, "y": y}])
        b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    else:
        b.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        b.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
               clickCount=1)
        b.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
               clickCount=1)


def group_input(args, work):
    for touch in (False, True):
        kind = "touch" if touch else "click"
        page = Page(args, work, touch=touch)
        try:
            page.open()
            steps = plan(page)
            previous = os.path.join(work, "%s-start.png" % kind)
            page.screenshot(previous)
            for label, path, load, x, y, want, ref in steps:
                press(page, x, y, touch)
                if load:
                    page.script("wait\n", live=True)
                page.settle()
                got = page.live_dump()
                check(got == want, "%s on the %s: the live dump is not the driver's after tap %s"
                      % (kind, label, path))
                shot = os.path.join(work, "%s-%s.png" % (kind, label.replace(" ", "-")))
                page.screenshot(shot)
                changed = differing_share(previous, shot)
                check(changed > 0, "%s on the %s changed no pixel" % (kind, label))
                ref_png = os.path.join(work, "ref-%s.png" % label.replace(" ", "-"))
                save_data_url(ref, ref_png)
                off = differing_share(ref_png, shot)
                print("%s %-10s at (%.0f, %.0f): %.2f%% of the page changed, %.3f%% off the "
                      "driver's picture" % (kind, label, x, y, 100 * changed, 100 * off))
                check(off <= 0.001, "%s on the %s: the page is not the driver's picture (%.3f%%)"
                      % (kind, label, 100 * off))
                previous = shot
            errors = page.errors()
            check(not errors, "console errors: %s" % errors)
        finally:
            page.close()


GROUPS = {"page": group_page, "parity": group_parity, "input": group_input}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("group", choices=sorted(GROUPS))
    parser.add_argument("--site", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--test-content")
    parser.add_argument("--keep", help="keep the pictures in this folder")
    args = parser.parse_args()
    for name in ("site", "script", "content", "test_content"):
        if getattr(args, name):
            setattr(args, name, os.path.abspath(getattr(args, name)))
    check(os.path.exists(os.path.join(args.site, "dressup.wasm")),
          "no web build in %s (scripts/web-build makes it)" % args.site)
    work = tempfile.mkdtemp(prefix="dressup-web-")
    try:
        GROUPS[args.group](args, work)
    except Fail as e:
        print("FAIL:", e)
        return 1
    finally:
        if args.keep:
            shutil.copytree(work, args.keep, dirs_exist_ok=True, symlinks=True)
        shutil.rmtree(work, ignore_errors=True)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
