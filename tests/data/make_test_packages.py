#!/usr/bin/env python3
"""Writes the test game packages: plain rectangles, every node of the scene contract.

    make_test_packages.py SOURCES_DIR CONTENT_DIR

SOURCES_DIR receives one source folder (scene.json and art/) per good package, swf1f ...
swf20f, for `dresspack pack`. The broken packages are zipped straight into CONTENT_DIR, since
the packer refuses a scene that breaks its contract.

Each entry carries the variant of the real game of the same name (content/games.txt), so that a
test package and a game of one name always run the same controller.

Broken packages, each with one fault:

    broken-missing.dress   variant A without the stage button btns/shuffle
    broken-frames.dress    variant A whose layer body/tops has 50 frames (needs 100)
    broken-variant.dress   names the variant "F"

Frames follow the scene contract: garment layers 100 frames with a key per item (1, 6, 11, ...)
and the bare frame 100 keyed to nothing; hair, fringe and their highlights 6 frames; lips and
teeth 5 frames.
"""

import json
import os
import sys
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from entries import VARIANTS, entry  # noqa: E402


PALETTE = [
    (-180, -180, -180), (150, 150, 150), (225, 225, 225), (139, 0, 0), (220, 20, 60),
    (250, 128, 114), (255, 182, 193), (255, 105, 180), (255, 20, 147), (199, 21, 133),
    (255, 165, 0), (255, 69, 0), (220, 250, 0), (173, 255, 47), (0, 139, 139),
    (0, 255, 255), (127, 255, 212), (70, 130, 180), (0, 191, 255), (0, 0, 255),
    (0, 0, 128), (255, 0, 0), (162, 162, 208), (152, 255, 152), (135, 206, 235),
    (170, 240, 209), (255, 215, 0), (200, 100, 180), (205, 0, 255), (100, 50, 100),
    (220, 76, 138), (221, 160, 221), (238, 130, 238), (255, 0, 255), (147, 112, 219),
    (138, 43, 226), (139, 0, 139), (0, 255, 0), (50, 205, 50), (0, 250, 154),
    (240, 200, 185), (225, 170, 140), (230, 150, 100), (180, 100, 30), (130, 70, 30),
    (188, 143, 143), (190, 190, 190), (64, 220, 208),
]


class Scene:
    """Collects art entries while the node tree is written."""

    def __init__(self):
        self.arts = {}

    def rect(self, name, w, h, fill):
        entry = "art/%s.svg" % name
        self.arts[entry] = (
            '<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 %d %d" width="%d" height="%d">'
            '<rect x="0" y="0" width="%d" height="%d" fill="%s"/></svg>' % (w, h, w, h, w, h, fill))
        return entry


def hex_colour(r, g, b):
    clamp = lambda c: max(0, min(255, c))
    return "#%02x%02x%02x" % (clamp(r), clamp(g), clamp(b))


def node(name, x=0, y=0, art=None, frames=None, keys=None, children=None):
    n = {"name": name, "x": x, "y": y}
    if art:
        n["art"] = art
    if frames:
        n["frames"] = frames
        n["keys"] = keys
    if children is not None:
        n["children"] = children
    return n


def garment(scene, name, x, y, w, h, items, frames=100):
    keys = []
    for k in range(1, items + 1):
        grey = 90 + 20 * k
        keys.append([5 * k - 4, scene.rect("%s_%d" % (name, k), w, h - 4 * k, hex_colour(grey, grey, 128))])
    keys.append([100, None] if frames >= 100 else [frames, None])
    return node(name, x, y, frames=frames, keys=keys)


def styled(scene, name, x, y, w, h, styles, fill):
    keys = [[k, scene.rect("%s_%d" % (name, k), w + 6 * k, h, fill)] for k in range(1, styles + 1)]
    return node(name, x, y, frames=styles, keys=keys)


def doll(scene, variant, tops_frames):
    face = variant in "ADE"
    layers = [
        node("pant", 40, 250, scene.rect("pant", 120, 60, "#f0f0f0")),
        node("pant_1", 40, 310, scene.rect("pant_1", 120, 20, "#e0e0e0")),
        node("body", 50, 120, scene.rect("skin", 100, 380, "#d8b090")),
        node("head", 40, 20, scene.rect("head", 120, 110, "#e0b898")),
    ]
    if variant != "B":
        layers.append(node("eyebrows", 60, 45, scene.rect("eyebrows", 80, 6, "#503020")))
    if face:
        layers.append(node("eyes", 60, 55, children=[
            node("eyeshadow01", 0, 0, scene.rect("eyeshadow01", 30, 8, "#8080c0")),
            node("eyeshadow02", 50, 0, scene.rect("eyeshadow02", 30, 8, "#8080c0")),
            node("eye01", 5, 10, scene.rect("eye01", 20, 12, "#406080")),
            node("eye02", 55, 10, scene.rect("eye02", 20, 12, "#406080")),
        ]))
    layers.append(styled(scene, "lips", 80, 95, 30, 10, 5, "#c06070") if face
                  else node("lips", 80, 95, scene.rect("lips", 40, 10, "#c06070")))
    if face:
        layers.append(styled(scene, "teeth", 84, 97, 22, 4, 5, "#ffffff"))
    layers += [
        garment(scene, "bottoms", 45, 300, 110, 140, 6),
        garment(scene, "tops", 40, 140, 120, 170, 6, tops_frames),
        garment(scene, "dress_3", 35, 140, 130, 260, 6),
        garment(scene, "socks", 50, 440, 100, 40, 4),
        garment(scene, "shoes", 45, 475, 110, 30, 6),
        styled(scene, "hair", 30, 0, 140, 60, 6, "#806040"),
        styled(scene, "hair_hl", 40, 5, 100, 10, 6, "#c0a080"),
        styled(scene, "bang", 50, 20, 100, 20, 6, "#705030"),
        styled(scene, "bang_hl", 60, 22, 60, 6, 6, "#b09070"),
    ]
    for k in range(1, 7):
        layers.append(node("extra0%d" % k, 170, 20 + 70 * (k - 1),
                           scene.rect("extra0%d" % k, 40, 40, hex_colour(200, 60 + 30 * k, 80))))
        if k == 2 and variant == "D":
            layers.append(node("extra02b", 215, 90, scene.rect("extra02b", 20, 40, "#c09050")))
    return node("body", 300, 120, children=layers)


# Wired in Variants B and C but idle there, so drawn as nothing (the package tool insists).
IDLE_IN_BC = ("eye_1", "eye_2", "eye_2_ok", "eye_2_del")


def option_area(scene, variant):
    idle = IDLE_IN_BC[2:] if variant in "BC" else ()
    button = scene.rect("option", 36, 36, "#7090c0")
    marker = scene.rect("marker", 120, 36, "#a0a0a0")
    names = (["hair0%d" % k for k in range(1, 7)] + ["bang0%d" % k for k in range(1, 7)] +
             ["hair_2_ok", "hair_2_del", "eye_2_ok", "eye_2_del"])
    if variant in "ADE":
        names += ["lips0%d" % k for k in range(1, 6)]
    for prefix, count in (("dress_1_", 6), ("dress_2_", 6), ("dress_3_", 6), ("shoes_", 6),
                          ("socks_", 4), ("accs_", 6)):
        names += ["%s%d" % (prefix, k) for k in range(1, count + 1)]
    # Options of all panels share one grid: only one panel shows at a time.
    children = [node(name, 40 * (i % 6), 40 * ((i // 6) % 2), None if name in idle else button)
                for i, name in enumerate(names)]
    for name in ("eye_1", "body", "bg"):
        children.append(node(name, 0, 0, marker))
    for i, (r, g, b) in enumerate(PALETTE):
        children.append(node("c_%d" % (i + 1), 30 * (i % 8), 100 + 30 * (i // 8),
                             scene.rect("c_%d" % (i + 1), 26, 26, hex_colour(r, g, b))))
    return node("brder", 840, 200, children=children)


def button_bar(scene, variant, omit=()):
    art = scene.rect("button", 50, 40, "#4060a0")
    idle = IDLE_IN_BC[:2] if variant in "BC" else ()
    names = ["hair_1", "hair_2", "eye_1", "eye_2", "lips", "dress_1", "dress_2", "dress_3",
             "shoes", "socks", "accs", "skins", "backs", "minus", "plus", "shuffle", "ok",
             "for_back", "del"]
    return node("btns", 20, 740, children=[
        node(name, 56 * i, 0, None if name in idle else art)
        for i, name in enumerate(names) if name not in omit])


def scene_json(variant, entry=8, omit_buttons=(), tops_frames=100):
    scene = Scene()
    shade = 160 + 4 * entry
    root_children = [
        node("backs", 0, 0, scene.rect("backs_%d" % entry, 1120, 800, hex_colour(shade, 200, 230))),
        doll(scene, variant, tops_frames),
        option_area(scene, variant),
        button_bar(scene, variant, omit_buttons),
        node("_on", 1040, 20, scene.rect("sound_on", 50, 50, "#40a040")),
        node("_stop", 1040, 20, scene.rect("sound_off", 50, 50, "#a04040")),
        node("play1", 500, 300, scene.rect("play1", 120, 120, "#ffcc00")),
    ]
    data = {"format": 1, "variant": variant, "root": {"name": "game", "children": root_children}}
    return json.dumps(data, indent=1), scene.arts


def write_source(folder, text, arts):
    os.makedirs(os.path.join(folder, "art"), exist_ok=True)
    with open(os.path.join(folder, "scene.json"), "w") as f:
        f.write(text)
    for entry, svg in arts.items():
        with open(os.path.join(folder, entry), "w") as f:
            f.write(svg)


def write_zip(path, text, arts):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("scene.json", text)
        for entry, svg in sorted(arts.items()):
            z.writestr(entry, svg)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sources, content = sys.argv[1], sys.argv[2]
    os.makedirs(content, exist_ok=True)
    for n in range(1, 21):
        write_source(os.path.join(sources, entry(n)), *scene_json(VARIANTS[n], n))
    write_zip(os.path.join(content, "broken-missing.dress"), *scene_json("A", omit_buttons=("shuffle",)))
    write_zip(os.path.join(content, "broken-frames.dress"), *scene_json("A", tops_frames=50))
    write_zip(os.path.join(content, "broken-variant.dress"), *scene_json("F"))


if __name__ == "__main__":
    main()
