#!/usr/bin/env python3
"""The installable page in Debian's headless chromium: its manifest and icons, the offline copy
kept by the service worker (the game starts and a menu tap loads a package with the server
gone), a new build replacing the old copy, and nothing stored in the browser but the site's own
files.

    offline_test.py --site SITE [--keep DIR]

The site is copied, so that a new build can be made of it; the browser's profile is a fresh
folder, removed at the end with the worker it registered.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
from web_test import SIZE, Fail, check, png_size  # noqa: E402

WEB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web")
# Storage the worker's copy may use; any other kind in use means the page stored something.
APP_STORAGE = {"cache_storage", "service_workers"}


def site_files(site):
    """The URLs (relative to the site) that the offline copy must hold: every file but the
    worker, the page as its folder."""
    out = []
    for folder, _, names in os.walk(site):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), site)
            if path != "sw.js":
                out.append("" if path == "index.html" else path)
    return sorted(out)


def worker_version(site):
    with open(os.path.join(site, "sw.js")) as f:
        line = next(line for line in f if line.startswith("const VERSION = "))
    return line.split("'")[1]


def stamp(site):
    """What the build does last: writes the worker with the hash of the site's files."""
    subprocess.run(["cmake", "-DSITE=" + site, "-DTEMPLATE=" + os.path.join(WEB, "sw.js.in"),
                    "-P", os.path.join(WEB, "stamp-worker.cmake")], check=True)


class Server:
    """web/serve.py on a fixed port (the origin must stay the same across a restart), its
    request log kept."""

    def __init__(self, site, port, log):
        self.log = log
        self.process = subprocess.Popen(
            [sys.executable, os.path.join(WEB, "serve.py"), site, "--port", str(port),
             "--verbose"], stdout=subprocess.PIPE, stderr=open(log, "a"), text=True)
        self.process.stdout.readline()

    def stop(self):
        self.process.terminate()
        self.process.wait(10)

    def answers(self):
        """(path, status) of every request answered so far."""
        out = []
        with open(self.log) as f:
            for line in f:
                if '"GET ' in line:
                    request, status = line.split('"GET ', 1)[1].split('" ', 1)
                    out.append((request.split(" ")[0], int(status.split(" ")[0])))
        return out


CACHED = """(async () => {
  const out = {};
  for (const name of await caches.keys())
    out[name] = (await (await caches.open(name)).keys()).map((r) => r.url).sort();
  return out;
})()"""

CONTROLLED = """navigator.serviceWorker.ready.then(() => navigator.serviceWorker.controller ||
  new Promise((r) => navigator.serviceWorker.addEventListener('controllerchange', r)))
  .then(() => navigator.serviceWorker.controller.scriptURL)"""

STORED = """(async () => ({cookie: document.cookie, local: localStorage.length,
  session: sessionStorage.length,
  databases: (await indexedDB.databases()).map((d) => d.name)}))()"""


def start(browser, url, what):
    """Opens the page and waits for its first frame (a page that fails never has one)."""
    browser.navigate(url)
    drawn = browser.evaluate("Promise.race([dressup.ready.then(() => true),"
                             " new Promise((r) => setTimeout(() => r(false), 30000))])")
    check(drawn, "%s: the game did not start; console: %s"
          % (what, browser.console_messages()[-5:]))


def live(browser, text):
    r = browser.evaluate("dressup.script(%s, {live: true})" % json.dumps(text))
    check(r["status"] == 0, "live %r: %s" % (text, r["err"]))
    return r["out"]


def wait_for(browser, expression, want, what, timeout=60):
    deadline = time.time() + timeout
    while True:
        got = browser.evaluate(expression)
        if got == want:
            return
        if time.time() > deadline:
            raise Fail("%s: still %s" % (what, json.dumps(got)[:1500]))
        time.sleep(0.2)


def check_manifest(site, browser):
    with open(os.path.join(site, "manifest.webmanifest")) as f:
        manifest = json.load(f)
    for key in ("name", "short_name", "start_url", "display", "icons"):
        check(manifest.get(key), "the manifest has no %s" % key)
    seen = set()
    for icon in manifest["icons"]:
        path = os.path.join(site, icon["src"])
        check(os.path.isfile(path), "the manifest names %s, which the site lacks" % icon["src"])
        if icon["type"] == "image/svg+xml":
            with open(path) as f:
                check(f.read(4) == "<svg" and icon["sizes"] == "any", "%s" % icon)
            continue
        w, h = png_size(path)
        check("%dx%d" % (w, h) == icon["sizes"] and icon["type"] == "image/png",
              "%s is %dx%d, the manifest says %s" % (icon["src"], w, h, icon["sizes"]))
        seen.add((icon.get("purpose", "any"), w))
    for want in [("any", 192), ("any", 512), ("maskable", 192), ("maskable", 512)]:
        check(want in seen, "no %s icon of %d pixels" % want)
    # The browser's own reading of it, and whether it would offer to install the page.
    read = browser.send("Page.getAppManifest")
    check(read.get("url", "").endswith("/manifest.webmanifest") and not read.get("errors"),
          "chromium read the manifest as %s" % json.dumps(read)[:800])
    installable = browser.send("Page.getInstallabilityErrors")["installabilityErrors"]
    check(not installable, "chromium would not install the page: %s" % installable)
    print("manifest: %d icons, installable" % len(manifest["icons"]))


def check_nothing_stored(browser, origin, url, files, version):
    stored = browser.evaluate(STORED)
    check(stored == {"cookie": "", "local": 0, "session": 0, "databases": []},
          "the page stored something: %s" % stored)
    cookies = browser.send("Storage.getCookies")["cookies"]
    check(not cookies, "cookies: %s" % cookies)
    usage = browser.send("Storage.getUsageAndQuota", origin=origin)
    other = {u["storageType"]: u["usage"] for u in usage["usageBreakdown"]
             if u["usage"] and u["storageType"] not in APP_STORAGE}
    check(not other, "the origin stores more than the site's files: %s" % other)
    cached = browser.evaluate(CACHED)
    check(cached == {"dressup-" + version: [url + f for f in files]},
          "the cache holds other than the site's files: %s"
          % {k: [u for u in v if u[len(url):] not in files] or len(v) for k, v in cached.items()})
    print("stored: %d bytes in all, cache and worker only" % usage["usage"])


def run(args, work):
    site = os.path.join(work, "site")
    shutil.copytree(args.site, site)
    files = site_files(site)
    version = worker_version(site)
    check(len(version) == 16 and version != "@VERSION@", "the build wrote no version: %r" % version)
    port = cdp.free_port()
    url = "http://127.0.0.1:%d/" % port
    log = os.path.join(work, "requests.log")
    server = Server(site, port, log)
    browser = None
    try:
        browser = cdp.Browser()
        browser.send("Emulation.setDeviceMetricsOverride", width=SIZE[0], height=SIZE[1],
                     deviceScaleFactor=1, mobile=False)
        start(browser, url, "first visit")
        # The worker is registered after the first frame: nothing it fetches delays it.
        order = [p for p, _ in server.answers()]
        needed = ("/dressup.wasm", "/content/launcher.dress", "/content/swf8f.dress")
        check("/sw.js" not in order or order.index("/sw.js") > max(map(order.index, needed)),
              "the worker was asked for before the start-up game: %s" % order)
        check_manifest(site, browser)

        # First visit: once the worker controls the page, the copy holds every file of the site.
        check(browser.evaluate(CONTROLLED) == url + "sw.js", "the page has no worker")
        wait_for(browser, CACHED, {"dressup-" + version: [url + f for f in files]},
                 "the offline copy after the first visit")
        answers = server.answers()
        bodies = [p for p, status in answers if status == 200]
        print("first visit: %d files sent in full, %d requests answered 304 (not modified)"
              % (len(bodies), sum(1 for _, status in answers if status == 304)))
        twice = sorted({p for p in bodies if bodies.count(p) > 1})
        check(not twice, "sent in full more than once: %s" % twice)
        live(browser, "tap swf3f\nwait\n")

        # Offline: the server is gone; the page, its threads and a package come from the copy.
        server.stop()
        browser.events.clear()
        start(browser, url, "offline")
        check(browser.evaluate("crossOriginIsolated") is True,
              "served from the copy, the page is not cross-origin isolated")
        check(json.loads(live(browser, "dump\n"))["package"] == "swf8f",
              "offline the start-up game did not load")
        dump = json.loads(live(browser, "tap swf5f\nwait\ndump\n"))
        check(dump["package"] == "swf5f", "offline a menu tap loaded %s" % dump["package"])
        time.sleep(0.6)
        with open(os.path.join(work, "offline-swf5f.png"), "wb") as f:
            f.write(browser.screenshot())
        errors = browser.console_errors()
        check(not errors, "console errors offline: %s" % errors)
        print("offline: the page started and swf5f loaded from the copy")
        check_nothing_stored(browser, url.rstrip("/"), url, files, version)

        # A new build: its worker replaces the copy, the old one is dropped, no file is stale.
        with open(os.path.join(site, "style.css"), "a") as f:
            f.write("/* a new build */\n")
        stamp(site)
        new_version = worker_version(site)
        check(new_version != version, "a changed file left the version at %s" % version)
        server = Server(site, port, log)
        start(browser, url, "the first visit after a new build")
        wait_for(browser, "caches.keys()", ["dressup-" + new_version],
                 "after a new build the caches")
        check(browser.evaluate(CONTROLLED) == url + "sw.js", "the page has no worker")
        start(browser, url, "the second visit after a new build")
        css = browser.evaluate("fetch('style.css').then((r) => r.text())")
        check(css.endswith("/* a new build */\n"), "after a new build style.css is stale")
        print("new build: cache %s replaced by %s" % (version, new_version))
        errors = browser.console_errors()
        check(not errors, "console errors: %s" % errors)
    finally:
        if browser:
            browser.close()
        server.stop()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--keep", help="keep the pictures in this folder")
    args = parser.parse_args()
    args.site = os.path.abspath(args.site)
    check(os.path.exists(os.path.join(args.site, "sw.js")),
          "no web build in %s (scripts/web-build makes it)" % args.site)
    work = tempfile.mkdtemp(prefix="dressup-offline-")
    try:
        run(args, work)
    except Fail as e:
        print("FAIL:", e)
        return 1
    finally:
        if args.keep:
            shutil.copytree(work, args.keep, dirs_exist_ok=True)
        shutil.rmtree(work, ignore_errors=True)
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
