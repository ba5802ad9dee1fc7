#!/usr/bin/env python3
"""Benchmarks of the web build in Debian's headless chromium, timed by the page itself
(performance.now, the DevTools protocol's metrics and network events), median of several runs.

    bench/web_bench.py --site build-web/site [--runs 5]

Prints one table: page start to the start-up game drawn, a menu tap to the new game fully
drawn, a tap (swatch, garment, zoom step) to its frame drawn, the bytes fetched before the
first frame (as served, and gzip-compressed as a static host would serve them), and the
main thread's task time over ten idle seconds after the first frame.
"""
import argparse
import gzip
import json
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
import cdp  # noqa: E402

SIZE = (1280, 800)
# Where the page's taps land at 1280x800 (stage units are CSS pixels there), found from the
# driver's dump by tests/web/web_test.py's plan.
def node_point(browser, path, inset=(16, 16)):
    tree = json.loads(browser.evaluate("dressup.script('dump\\n', {live: true})")["out"])["tree"]
    names = path.split("/")
    names = ["holder", "Load"] + names if names[0] == "game" else names
    nodes = [tree]
    for name in names:
        nodes.append(next(c for c in nodes[-1]["children"] if c["name"] == name))
    x, y = inset
    for node in reversed(nodes[1:]):
        x, y = node["x"] + node["scaleX"] * x, node["y"] + node["scaleY"] * y
    return x, y


def click(browser, x, y):
    browser.send("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
    browser.send("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
                 clickCount=1)
    browser.send("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left",
                 clickCount=1)


def tap_to_frame(browser, x, y, settled="!dressup.loading"):
    """Milliseconds from a real click's event to the end of the frame that shows its effect."""
    browser.evaluate("dressup.lastTap = null; dressup.frameLog = []")
    click(browser, x, y)
    return browser.evaluate(
        "new Promise((resolve) => { const poll = () => {"
        " const f = dressup.frameLog.find((f) => dressup.lastTap !== null && f.at > dressup.lastTap"
        " && !f.loading && f.shows);"
        " if (f) resolve(f.at - dressup.lastTap); else setTimeout(poll, 5); }; poll(); })")


def fresh_browser():
    b = cdp.Browser()
    b.send("Emulation.setDeviceMetricsOverride", width=SIZE[0], height=SIZE[1],
           deviceScaleFactor=1, mobile=False)
    return b


def measure_start(url, site, runs):
    starts, sent, gzipped = [], [], []
    for _ in range(runs):
        b = fresh_browser()
        try:
            b.send("Network.enable")
            b.send("Network.setCacheDisabled", cacheDisabled=True)
            b.navigate(url)
            first = b.evaluate("dressup.ready.then(() => dressup.firstFrameAt)", 60000)
            starts.append(first)
            # Requests finished before the first frame (timestamps are in seconds, monotonic).
            frame_wall = b.evaluate("performance.timeOrigin + dressup.firstFrameAt")
            responses, finished = {}, {}
            for e in b.events:
                if e["method"] == "Network.responseReceived":
                    responses[e["params"]["requestId"]] = e["params"]["response"]["url"]
                elif e["method"] == "Network.loadingFinished":
                    finished[e["params"]["requestId"]] = e["params"]
            total, packed = 0, 0
            for rid, url_ in responses.items():
                done = finished.get(rid)
                if not done:
                    continue
                path = url_.split("/", 3)[3] if url_.count("/") >= 3 else ""
                local = os.path.join(site, path or "index.html")
                total += done["encodedDataLength"]
                if os.path.isfile(local):
                    with open(local, "rb") as f:
                        packed += len(gzip.compress(f.read(), 9))
            sent.append(total)
            gzipped.append(packed)
            del frame_wall
        finally:
            b.close()
    return starts, sent, gzipped


def measure_taps(url, runs):
    switches, taps = [], {"swatch": [], "garment": [], "zoom step": []}
    b = fresh_browser()
    try:
        b.navigate(url)
        b.evaluate("dressup.ready", 60000)
        time.sleep(2)  # the other packages fetched ahead
        games = ["swf3f", "swf5f", "swf12f", "swf17f", "swf1f", "swf20f", "swf9f"]
        for n in range(runs):
            game = games[n % len(games)]
            x, y = node_point(b, game)
            switches.append(tap_to_frame(b, x, y))
            time.sleep(0.5)
            for kind, path in (("garment", "game/brder/hair03"), ("swatch", "game/brder/c_22"),
                               ("zoom step", "game/btns/plus")):
                x, y = node_point(b, path)
                taps[kind].append(tap_to_frame(b, x, y))
                time.sleep(0.6)
    finally:
        b.close()
    return switches, taps


def measure_idle(url):
    b = fresh_browser()
    try:
        b.send("Performance.enable")
        b.navigate(url)
        b.evaluate("dressup.ready", 60000)
        time.sleep(1)

        def task_seconds():
            metrics = b.send("Performance.getMetrics")["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

        before = task_seconds()
        time.sleep(10)
        return (task_seconds() - before) * 1000
    finally:
        b.close()


def row(label, values, unit, target):
    med = statistics.median(values)
    spread = "%.1f-%.1f" % (min(values), max(values))
    print("| %s | %.1f %s | %s | %s |" % (label, med, unit, spread, target))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--site", required=True)
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    site = os.path.abspath(args.site)
    server, url = cdp.serve(site)
    try:
        starts, sent, gzipped = measure_start(url, site, args.runs)
        switches, taps = measure_taps(url, args.runs)
        idle = [measure_idle(url) for _ in range(3)]
    finally:
        server.terminate()
        server.wait(10)
    print("| figure | median | range | target |")
    print("| --- | --- | --- | --- |")
    row("page start to the start-up game drawn", starts, "ms", "< 1000 ms")
    row("menu tap to the new game drawn, 1280x800", switches, "ms", "< 150 ms")
    for kind, values in taps.items():
        row("tap to frame: %s" % kind, values, "ms", "< 16 ms")
    row("bytes before the first frame, as served", [v / 2**20 for v in sent], "MiB", "")
    row("bytes before the first frame, gzip", [v / 2**20 for v in gzipped], "MiB", "< 3 MiB")
    row("main-thread task time, 10 idle s", idle, "ms", "< 20 ms")
    return 0


if __name__ == "__main__":
    sys.exit(main())
