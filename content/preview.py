#!/usr/bin/env python3
"""Draws a generated source folder to PNG, for looking at the art while working on it.

    python3 content/preview.py SRC_DIR OUT.png [--game GAME_DIR] [--frame LAYER=N ...]
        [--show NODE ...] [--hide NODE ...] [--scale K]

SRC_DIR is a launcher or game folder written by generate.py. With a launcher folder and --game,
the game is drawn inside the launcher's `holder`. Layers stand on frame 1 unless --frame says
otherwise; a game's dress stands on its bare frame 100 except in packages that start in it.
Node paths for --show/--hide/--frame are relative to the game's root (e.g. brder/dress_1_1).
Needs rsvg-convert.
"""

import argparse
import json
import os
import re
import subprocess
import tempfile

SVG_HEAD = re.compile(r'<svg[^>]*viewBox="([-\d.]+) ([-\d.]+) ([-\d.]+) ([-\d.]+)"[^>]*>(.*)</svg>', re.S)


class Drawer:
    def __init__(self, folder, frames, show, hide, ids):
        self.folder = folder
        self.frames = frames
        self.show = show
        self.hide = hide
        self.ids = ids

    def art(self, entry):
        with open(os.path.join(self.folder, entry), encoding="utf-8") as f:
            text = f.read()
        m = SVG_HEAD.search(text)
        x, y, w, h, inner = m.groups()
        # keep ids unique when pictures are combined
        self.ids[0] += 1
        tag = "p%d" % self.ids[0]
        inner = re.sub(r'id="([^"]+)"', lambda mm: 'id="%s_%s"' % (tag, mm.group(1)), inner)
        inner = re.sub(r'url\(#([^)]+)\)', lambda mm: 'url(#%s_%s)' % (tag, mm.group(1)), inner)
        return '<svg x="%s" y="%s" width="%s" height="%s" viewBox="%s %s %s %s" overflow="visible">%s</svg>' % (
            x, y, w, h, x, y, w, h, inner)

    def node(self, n, path):
        visible = n.get("visible", True)
        if path in self.show:
            visible = True
        if path in self.hide:
            visible = False
        if not visible:
            return ""
        parts = []
        entry = n.get("art")
        if "keys" in n:
            frame = self.frames.get(path, 1)
            entry = None
            for k, e in n["keys"]:
                if k <= frame:
                    entry = e
        if entry:
            parts.append(self.art(entry))
        for c in n.get("children", []):
            parts.append(self.node(c, (path + "/" if path else "") + c["name"]))
        tr = "translate(%s %s) scale(%s %s)" % (n.get("x", 0), n.get("y", 0), n.get("scaleX", 1), n.get("scaleY", 1))
        return '<g transform="%s">%s</g>' % (tr, "".join(parts))


def game_frames(scene):
    frames = {"body/dress_3": 100}
    if scene.get("variant") == "E":
        frames = {"body/tops": 100, "body/bottoms": 100, "body/dress_3": 1}
    return frames


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("src")
    ap.add_argument("out")
    ap.add_argument("--game")
    ap.add_argument("--frame", nargs="*", default=[])
    ap.add_argument("--show", nargs="*", default=[])
    ap.add_argument("--hide", nargs="*", default=[])
    ap.add_argument("--scale", type=float, default=1.0)
    ap.add_argument("--doll", nargs=3, type=float, metavar=("X", "SX", "SY"))
    args = ap.parse_args()
    ids = [0]
    scene = json.load(open(os.path.join(args.src, "scene.json")))
    extra = {}
    for f in args.frame:
        k, v = f.split("=")
        extra[k] = int(v)

    def draw_game(folder):
        gs = json.load(open(os.path.join(folder, "scene.json")))
        frames = game_frames(gs)
        frames.update(extra)
        root = gs["root"]
        if args.doll:
            for c in root["children"]:
                if c["name"] == "body":
                    c["x"], c["scaleX"], c["scaleY"] = args.doll
        d = Drawer(folder, frames, set(args.show), set(args.hide), ids)
        return "".join(d.node(c, c["name"]) for c in root["children"])

    if "variant" in scene:
        body = draw_game(args.src)
        w, h = 1120, 800
    else:
        d = Drawer(args.src, {}, set(), set(), ids)
        parts = []
        for c in scene["root"]["children"]:
            if c["name"] == "holder" and args.game:
                parts.append('<g transform="translate(%s %s) scale(%s %s)">%s</g>' % (
                    c.get("x", 0), c.get("y", 0), c.get("scaleX", 1), c.get("scaleY", 1), draw_game(args.game)))
            else:
                parts.append(d.node(c, c["name"]))
        body = "".join(parts)
        w, h = 1280, 800
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">'
           '<rect width="%d" height="%d" fill="#000"/><svg x="0" y="0" width="%d" height="%d" '
           'viewBox="0 0 %d %d" overflow="hidden">%s</svg></svg>' % (w, h, w, h, w, h, w, h, w, h, body))
    with tempfile.NamedTemporaryFile("w", suffix=".svg", delete=False) as f:
        f.write(svg)
        name = f.name
    subprocess.run(["rsvg-convert", "-z", str(args.scale), name, "-o", args.out], check=True)
    os.unlink(name)


if __name__ == "__main__":
    main()
