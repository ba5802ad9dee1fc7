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
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import cdp  # noqa: E402
from entries import ENTRIES  # noqa: E402

SIZE = (1280, 800)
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

    def __init__(self, args, work, touch=False, css_size=SIZE, ratio=1):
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
            self.browser.send("Emulation.setDeviceMetricsOverride", width=css_size[0],
                              height=css_size[1], deviceScaleFactor=ratio, mobile=False)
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
        if self.server.poll() is None:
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
        # Sound waits for the first tap (the start-up game's music is held), then follows mute.
        audio = ("(() => { const a = dressup.app.dressupAudio; return [a.context ? a.context.state"
                 " : null, a.tracks.size, Array.from(a.tracks.values()).some((t) => !!t.source)];"
                 " })()")
        check(page.browser.evaluate(audio) == [None, 1, False],
              "before a tap the audio is %s" % page.browser.evaluate(audio))
        x, y = to_stage(page.live_dump()["tree"], "game/_on", 16, 16)
        states = []
        for _ in range(2):
            press(page, x, y, touch=False)
            page.settle()
            states.append(page.browser.evaluate(audio))
        check(states == [["suspended", 1, True], ["running", 1, True]],
              "mute and unmute after the first tap left the audio %s" % states)
        # A live script's screenshot draws the frame outside the page's own frames: the page
        # shows what that draw changed all the same (a switch, then a zoom step).
        for text in ("tap swf5f\nwait\nscreenshot live.png\n",
                     "tap game/btns/plus\nscreenshot live.png\n"):
            r = page.script(text, live=True)
            check(r["status"] == 0, "the live script %r failed: %s" % (text, r["err"]))
            page.settle()
            canvas = os.path.join(work, "live-page.png")
            page.screenshot(canvas)
            drawn = os.path.join(work, "live-shot.png")
            save_data_url(r["files"]["live.png"], drawn)
            off = differing_share(drawn, canvas)
            check(off <= 0.001, "after the live script %r the page is %.3f%% off its screenshot"
                  % (text, 100 * off))
        errors = page.errors()
        check(not errors, "console errors: %s" % errors)
    finally:
        page.close()

    # A screen of two device pixels a CSS pixel: the canvas has the device's pixels, and the
    # page shows what the driver draws for a 1280x800 surface.
    page = Page(args, work, css_size=(SIZE[0] // 2, SIZE[1] // 2), ratio=2)
    try:
        page.open()
        canvas = page.browser.evaluate("[document.getElementById('stage').width,"
                                       " document.getElementById('stage').height]")
        check(canvas == list(SIZE), "at 2 device pixels a CSS pixel the canvas is %s" % canvas)
        page.settle()
        shot = os.path.join(work, "dense.png")
        page.screenshot(shot)
        check(png_size(shot) == SIZE, "the dense page's picture is %dx%d" % png_size(shot))
        ref = page.script("screenshot ref.png\n", os="web", size="%dx%d" % SIZE)
        ref_png = os.path.join(work, "dense-ref.png")
        save_data_url(ref["files"]["ref.png"], ref_png)
        off = differing_share(ref_png, shot)
        check(off <= 0.001, "on a dense screen the page is %.3f%% off the driver's picture"
              % (100 * off))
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
    steps = None
    for touch in (False, True):
        kind = "touch" if touch else "click"
        page = Page(args, work, touch=touch)
        try:
            page.open()
            steps = steps or plan(page)
            previous = os.path.join(work, "%s-start.png" % kind)
            page.screenshot(previous)
            for n, (label, path, load, x, y, want, ref) in enumerate(steps):
                press(page, x, y, touch)
                if n == 0:
                    # The first tap makes the audio context after its own answer: its tap sound
                    # is played all the same.
                    sound = page.browser.evaluate(
                        "(() => { const a = dressup.app.dressupAudio;"
                        " return [!!a.context, a.effect !== null]; })()")
                    check(sound == [True, True], "the first %s's tap sound: %s" % (kind, sound))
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
            if touch:
                two_fingers(page, steps)
            errors = page.errors()
            check(not errors, "console errors: %s" % errors)
        finally:
            page.close()


def two_fingers(page, steps):
    """Two fingers landing at once, on zoom and on a swatch, are two taps: both take effect."""
    prefix = "".join("tap %s\nwait\n" % path for _, path, _, _, _, _, _ in steps)
    tree = json.loads(page.script(prefix + "dump\n", os="web")["out"])["tree"]
    points = []
    paths = ("game/btns/plus", "game/brder/c_9")
    alone = []
    for path in paths:
        want = page.script(prefix + "tap %s\ndump\n" % path, os="web")["out"]
        alone.append(json.loads(want))
        for inset in INSETS:
            x, y = to_stage(tree, path, *inset)
            if page.script(prefix + "tap-at %r %r\ndump\n" % (x, y), os="web")["out"] == want:
                points.append({"x": x, "y": y, "id": len(points)})
                break
        else:
            raise Fail("no point of %s where tap-at acts as tap" % path)
    want = json.loads(page.script(prefix + "tap %s\ntap %s\ndump\n" % paths, os="web")["out"])
    check(want not in alone, "the two taps' effects cannot be told from one")
    b = page.browser
    b.send("Input.dispatchTouchEvent", type="touchStart", touchPoints=points)
    b.send("Input.dispatchTouchEvent", type="touchEnd", touchPoints=[])
    page.settle()
    check(page.live_dump() == want, "two fingers at once were not two taps in order")
    print("touch two fingers at once, on zoom and a swatch: two taps")


# ---------------------------------------------------------------- the scenario tests' sessions

def group_scenarios(args, work):
    """Every session the scenario tests run through the app rig, run again through the page's
    driver over the same test packages: the same output, fault for fault, dump for dump."""
    check(args.test_content and args.record, "scenarios needs --test-content and --record")
    folder = os.path.join(work, "sessions")
    os.mkdir(folder)
    for binary in args.record:
        r = subprocess.run([binary], env={**os.environ, "DRESSUP_RECORD_SESSIONS": folder},
                           capture_output=True, text=True, timeout=600)
        check(r.returncode == 0, "%s failed natively:\n%s" % (binary, r.stdout[-2000:]))
    sessions = sorted(os.listdir(folder))
    check(sessions, "the scenario tests recorded no session")
    page = Page(args, work)
    try:
        page.open()
        lines = 0
        for name in sessions:
            with open(os.path.join(folder, name)) as f:
                want = json.load(f)
            got = page.script(want["script"], os=want["os"], content="test-content/")
            lines += want["script"].count("\n")
            for key in ("status", "out", "err"):
                if got[key] != want[key]:
                    a, b = str(got[key]), str(want[key])
                    at = next((i for i in range(min(len(a), len(b))) if a[i] != b[i]),
                              min(len(a), len(b)))
                    raise Fail("%s: %s differs from the rig's at %d: page %r, rig %r"
                               % (name, key, at, a[max(0, at - 80):at + 80],
                                  b[max(0, at - 80):at + 80]))
        print("%d sessions, %d command lines: the same status, output and errors"
              % (len(sessions), lines))
        errors = page.errors()
        check(not errors, "console errors: %s" % errors)
    finally:
        page.close()


# ---------------------------------------------------------------- bad input

# menu entry, what its package file holds on the server (None: it answers 404).
BAD_PACKAGES = [
    ("swf3f", None),
    ("swf4f", b"<!doctype html><html><body>Not here</body></html>\n"),
    ("swf5f", "truncated"),
    ("swf6f", b"PK\x03\x04 but no zip after all" * 40),
]


def bad_site(args, work):
    """The site with a content folder where some packages are missing or broken."""
    site = os.path.join(work, "bad-site")
    os.mkdir(site)
    for name in os.listdir(args.site):
        if name != "content":
            os.symlink(os.path.join(args.site, name), os.path.join(site, name))
    content = os.path.join(site, "content")
    os.mkdir(content)
    broken = dict(BAD_PACKAGES)
    for name in os.listdir(os.path.join(args.site, "content")):
        entry = name[:-len(".dress")]
        source = os.path.join(args.site, "content", name)
        if entry not in broken:
            os.symlink(source, os.path.join(content, name))
        elif broken[entry] == "truncated":
            with open(source, "rb") as f:
                data = f.read()
            with open(os.path.join(content, name), "wb") as f:
                f.write(data[:len(data) // 2])
        elif broken[entry] is not None:
            with open(os.path.join(content, name), "wb") as f:
                f.write(broken[entry])
    return site


def group_bad(args, work):
    # Served without the isolation headers, the page says why it cannot start and throws nothing.
    plain = subprocess.Popen([sys.executable, "-m", "http.server", "--bind", "127.0.0.1", "0",
                              "--directory", args.site], stdout=subprocess.PIPE,
                             stderr=subprocess.DEVNULL, text=True)
    try:
        line = plain.stdout.readline()
        port = int(line.split(" port ")[1].split(" ")[0])
        browser = cdp.Browser()
        try:
            browser.navigate("http://127.0.0.1:%d/" % port)
            time.sleep(1)
            errors = browser.console_errors()
            check(len(errors) == 1 and "Cross-Origin-Opener-Policy" in errors[0],
                  "without the headers the console shows %s" % errors)
            check(browser.evaluate("document.getElementById('fault').hidden") is False,
                  "without the headers the page shows no message")
        finally:
            browser.close()
    finally:
        plain.terminate()
        plain.wait(10)

    # Broken packages: a message each in the console, the game area empty, the menu working.
    site = bad_site(args, work)
    server, url = cdp.serve(site)
    browser = cdp.Browser()
    try:
        browser.send("Emulation.setDeviceMetricsOverride", width=SIZE[0], height=SIZE[1],
                     deviceScaleFactor=1, mobile=False)
        browser.navigate(url)
        browser.evaluate("dressup.ready", 60000)
        for entry, _ in BAD_PACKAGES:
            r = browser.evaluate("dressup.script('tap %s\\nwait\\ndump\\n', {live: true})"
                                 % entry)
            d = json.loads(r["out"])
            check(r["status"] == 0 and d["package"] is None and not d["loading"],
                  "%s: broken, yet the game area shows %s" % (entry, d["package"]))
            r = browser.evaluate("dressup.script('tap swf1f\\nwait\\ndump\\n', {live: true})")
            check(json.loads(r["out"])["package"] == "swf1f", "after %s the menu broke" % entry)
        messages = browser.console_messages()
        for entry, _ in BAD_PACKAGES:
            said = [m for m in messages if m.startswith("dressup: %s.dress" % entry)]
            check(said, "no message in the console for %s: %s" % (entry, messages))
            print("%s: %s" % (entry, said[0]))
        errors = browser.console_errors()
        check(not errors, "console errors: %s" % errors)
        stored = browser.evaluate(
            "(async () => ({cookie: document.cookie, local: localStorage.length,"
            " session: sessionStorage.length,"
            " databases: (await indexedDB.databases()).map((d) => d.name)}))()")
        check(stored == {"cookie": "", "local": 0, "session": 0, "databases": []},
              "the page stored something: %s" % stored)
    finally:
        browser.close()
        server.terminate()
        server.wait(10)


GROUPS = {"page": group_page, "bad": group_bad, "parity": group_parity, "input": group_input,
          "scenarios": group_scenarios}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("group", choices=sorted(GROUPS))
    parser.add_argument("--site", required=True)
    parser.add_argument("--script", required=True)
    parser.add_argument("--content", required=True)
    parser.add_argument("--test-content")
    parser.add_argument("--record", action="append",
                        help="a test program whose app rig sessions to replay (scenarios)")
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
