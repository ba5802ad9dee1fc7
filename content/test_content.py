#!/usr/bin/env python3
"""Checks of the generated content that the package tool cannot see: the frame scheme, the
drawing rules that make tints work, the swatch pictures, tap-target sizes, and determinism.

    python3 content/test_content.py
"""

import json
import os
import math
import re
import shutil
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import music, ui                       # noqa: E402
from gen.doll import ORIGIN                     # noqa: E402
from gen.scene import Game, launcher            # noqa: E402
from gen.themes import ENTRIES, THEMES, VARIANTS  # noqa: E402

GAMES = [Game(t) for t in THEMES]
SCENES = {g.t.name: g.scene() for g in GAMES}

VIEWBOX = re.compile(r'<svg [^>]*viewBox="(-?\d+) (-?\d+) (\d+) (\d+)" width="(\d+)" height="(\d+)"')
COLOUR = re.compile(r'(?:fill|stroke|stop-color)="#([0-9a-f]{6})"')

# Pictures of the layers that only swatches and the shuffle colour, and the scene nodes that
# show them: drawn on the dark base, their start colour a tint in the scene.
BASED = {"hair_": "body/hair", "hair_hl_": "body/hair_hl", "bang_": "body/bang", "bang_hl_": "body/bang_hl",
         "body": "body/body", "head": "body/head", "lips_": "body/lips", "eyebrows": "body/eyebrows",
         "eye01": "body/eyes/eye01", "eye02": "body/eyes/eye02", "eyeshadow01": "body/eyes/eyeshadow01",
         "eyeshadow02": "body/eyes/eyeshadow02", "extra0": "body/", "backs": "backs"}
# Garments: seen first in their drawn colours, which must leave a swatch room to show its hue.
GARMENTS = ("tops_", "bottoms_", "dress_", "shoes_", "socks_")
# The swatch figure: a swatch tap's median colour lies this close to the swatch for this share of
# the swatches; under black, white and the neon swatches the area keeps a second tone over at least
# this share of its inside.
NEAR, NEAR_SHARE, SECOND_SHARE = 40, 0.9, 0.25
BIN = os.environ.get("DRESSUP_BIN", os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "build", "bin"))


def find(node, path):
    for name in path.split("/"):
        node = next(c for c in node["children"] if c["name"] == name)
    return node


def shown_at(node, frame):
    entry = None
    for k, e in node["keys"]:
        if k <= frame:
            entry = e
    return entry


def colours(text):
    return [tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)) for h in COLOUR.findall(text)]


class FrameScheme(unittest.TestCase):
    def test_garments_repeat_their_items_and_go_bare_on_frame_100(self):
        for name, scene in SCENES.items():
            for layer, count, stem in (("tops", 6, "tops"), ("bottoms", 6, "bottoms"), ("dress_3", 6, "dress"),
                                       ("shoes", 6, "shoes"), ("socks", 4, "socks")):
                node = find(scene["root"], "body/" + layer)
                self.assertEqual(node["frames"], 100, (name, layer))
                for f in (1, 5, 6, 11, 26, 30, 31, 96, 99):
                    self.assertEqual(shown_at(node, f), "art/%s_%d.svg" % (stem, (f - 1) // 5 % count + 1),
                                     (name, layer, f))
                self.assertIsNone(shown_at(node, 100), (name, layer))

    def test_styles_stand_one_a_frame_and_teeth_follow_the_lips(self):
        for name, scene in SCENES.items():
            for layer in ("hair", "hair_hl", "bang", "bang_hl"):
                node = find(scene["root"], "body/" + layer)
                self.assertEqual([k for k, _ in node["keys"]], [1, 2, 3, 4, 5, 6], (name, layer))
            if scene["variant"] in "ADE":
                lips = find(scene["root"], "body/lips")
                teeth = find(scene["root"], "body/teeth")
                self.assertEqual(lips["frames"], 5)
                self.assertEqual(teeth["frames"], 5)
                for f in range(1, 6):
                    self.assertEqual(shown_at(lips, f), "art/lips_%d.svg" % f)
                    tooth = shown_at(teeth, f)
                    self.assertIn(tooth, (None, "art/teeth_%d.svg" % f), (name, f))


class Scenes(unittest.TestCase):
    def test_variant_layers(self):
        for name, scene in SCENES.items():
            v = scene["variant"]
            self.assertEqual(v, VARIANTS[int(name[3:-1])])
            body = {c["name"] for c in find(scene["root"], "body")["children"]}
            self.assertEqual("eyes" in body, v in "ADE", name)
            self.assertEqual("teeth" in body, v in "ADE", name)
            self.assertEqual("eyebrows" in body, v != "B", name)
            self.assertEqual("extra02b" in body, v == "D", name)
            brder = {c["name"] for c in find(scene["root"], "brder")["children"]}
            self.assertEqual("lips01" in brder, v in "ADE", name)

    def test_controls_idle_in_b_and_c_draw_nothing_there(self):
        """In B and C the eye buttons and the eyeshadow options change nothing: no pixels, so a
        child neither sees nor taps them; the nodes stay for the controller to wire."""
        for name, scene in SCENES.items():
            idle = scene["variant"] in "BC"
            for path in ("btns/eye_1", "btns/eye_2", "brder/eye_2_ok", "brder/eye_2_del"):
                node = find(scene["root"], path)
                self.assertEqual("art" in node or "keys" in node or "children" in node, not idle,
                                 (name, path))
            buttons = [c for c in find(scene["root"], "btns")["children"] if "art" in c]
            self.assertEqual(len(buttons), 6 + (11 if idle else 13), name)

    def test_the_open_panel_draws_a_highlight_under_its_button_and_within_it(self):
        for (name, scene), game in zip(SCENES.items(), GAMES):
            root = scene["root"]
            names = [c["name"] for c in root["children"]]
            self.assertLess(names.index("brder"), names.index("btns"))     # drawn beneath the buttons
            buttons = {c["name"]: c for c in find(root, "btns")["children"] if "art" in c}
            under = {}
            for node in find(root, "brder")["children"]:
                for tab in node.get("children", []):
                    x, y = node["x"] + tab["x"], node["y"] + tab["y"]
                    button = next(b for b in buttons.values() if (b["x"], b["y"]) == (x, y))
                    tx, ty, tw, th = viewbox(game.files[tab["art"]])
                    bx, by, bw, bh = viewbox(game.files[button["art"]])
                    self.assertTrue(bx <= tx and tx + tw <= bx + bw and by <= ty and ty + th <= by + bh,
                                    (name, node["name"], button["name"]))
                    under[button["name"]] = node["name"]
            # every category button but the eye buttons of B and C has one, on the panel's first node
            self.assertEqual(set(under), set(buttons) - {"minus", "plus", "shuffle", "ok", "for_back", "del"}, name)
            self.assertEqual(under["hair_1"], "hair01")
            self.assertEqual(under["lips"], "eye_1" if scene["variant"] in "BC" else "lips01")

    def test_every_variant_twice_and_the_start_game_is_a(self):
        counts = {}
        for v in VARIANTS.values():
            counts[v] = counts.get(v, 0) + 1
        self.assertTrue(all(counts.get(v, 0) >= 2 for v in "ABCDE"), counts)
        self.assertEqual(VARIANTS[8], "A")

    def test_tap_targets_are_large_and_apart(self):
        for name, game in zip(SCENES, GAMES):
            boxes = []
            for node in find(SCENES[name]["root"], "brder")["children"]:
                if "art" not in node:
                    continue        # draws nothing, takes no tap
                w, h = viewbox_size(game.files[node["art"]])
                self.assertGreaterEqual(min(w, h), 48, (name, node["name"]))
                if node["name"].startswith("c_"):
                    boxes.append((node["x"], node["y"], w, h))
            for i, a in enumerate(boxes):
                for b in boxes[i + 1:]:
                    apart = (a[0] + a[2] + 4 <= b[0] or b[0] + b[2] + 4 <= a[0] or
                             a[1] + a[3] + 4 <= b[1] or b[1] + b[3] + 4 <= a[1])
                    self.assertTrue(apart, (name, a, b))

    def test_show_mode_centres_the_doll(self):
        for name, game in zip(SCENES, GAMES):
            doll = find(SCENES[name]["root"], "body")
            self.assertEqual(doll["x"] + 210, 1120 / 2)
            x, _, w, _ = viewbox(game.files["art/head.svg"])
            # the head is centred a little left of the node, so that zoom moves the face away
            # from the option area
            self.assertLessEqual(abs(2 * x + w + 2 * ORIGIN[0]), 2, name)
            self.assertTrue(0 < ORIGIN[0] <= 20)

    def test_at_zoom_4_the_eyes_stay_left_of_the_option_area(self):
        from gen.doll import iris_geom
        from gen.scene import PANEL_X
        for name, game in zip(SCENES, GAMES):
            doll = find(SCENES[name]["root"], "body")
            for side in (1, -1):
                cx, _, rx, _ = iris_geom(game.d, side)
                right = doll["x"] + 4 * (cx + rx - ORIGIN[0])
                self.assertLess(right, PANEL_X, (name, side))

    def test_zoom_keeps_the_head_in_view(self):
        """Zoom scales the doll about its node. In show mode zoom 2 shows the top and sides of
        every hair style and fringe and the whole head; zoom 4 still shows the eyes and the mouth
        (the closed smile: the open mouths' curves lie inside boxes drawn around their control
        points, which reach lower)."""
        for name, game in zip(SCENES, GAMES):
            doll = find(SCENES[name]["root"], "body")
            for zoom, stems, whole in ((2, ("hair_", "bang_"), False), (2, ("head",), True),
                                       (4, ("eye0", "lashes", "lips_1"), True)):
                for entry, text in game.files.items():
                    if not entry[4:].startswith(stems):
                        continue
                    x, y, w, h = viewbox(text)
                    top, bottom = doll["y"] + zoom * y, doll["y"] + zoom * (y + h)
                    left, right = 560 + zoom * x, 560 + zoom * (x + w)
                    self.assertTrue(0 <= top and (bottom <= 800 or not whole) and 0 <= left and right <= 1120,
                                    (name, entry, zoom, top, bottom, left, right))


class Menu(unittest.TestCase):
    """On a small landscape phone the 800-unit stage is about 360 dp tall: 107 units are 48 dp."""

    FILES = launcher(GAMES)
    ROOT = json.loads(FILES["scene.json"])["root"]

    def test_entries_are_whole_phone_sized_targets_apart_and_on_top(self):
        kids = self.ROOT["children"]
        names = [c["name"] for c in kids]
        entries = [c for c in kids if c["name"] in ENTRIES]
        self.assertEqual(sorted(c["name"] for c in entries), sorted(g.t.name for g in GAMES))
        holder = find(self.ROOT, "holder")
        boxes = []
        for c in entries:
            w, h = viewbox_size(self.FILES[c["art"]])
            self.assertGreaterEqual(min(w, h), 107, c["name"])
            box = (c["x"], c["y"], w, h)
            self.assertTrue(0 <= box[0] and box[0] + w <= holder["x"] and 0 <= box[1] and box[1] + h <= 800, box)
            # drawn above the game area and its frame, so that a tap on the card reaches the card
            self.assertGreater(names.index(c["name"]), max(names.index("holder"), names.index("menu_frame")))
            boxes.append(box)
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                apart = (a[0] + a[2] + 8 <= b[0] or b[0] + b[2] + 8 <= a[0] or
                         a[1] + a[3] + 8 <= b[1] or b[1] + b[3] + 8 <= a[1])
                self.assertTrue(apart, (a, b))
        self.assertEqual(names[0], "menu_bg")

    def test_game_area_fills_the_rest_of_the_stage_uniformly_scaled_and_centred(self):
        holder = find(self.ROOT, "holder")
        s = holder["scaleX"]
        self.assertEqual(holder["scaleY"], s)
        self.assertAlmostEqual(holder["x"] + 1120 * s, 1280, places=6)
        self.assertAlmostEqual(holder["y"], (800 - 800 * s) / 2, places=6)
        self.assertGreater(1120 * s * 800 * s, 1280 * 800 / 2)


class PortraitMenu(unittest.TestCase):
    """The launcher's portrait layout, and the backdrop around the stage in both layouts."""

    FILES = Menu.FILES
    SCENE = json.loads(FILES["scene.json"])
    ROOT = SCENE["root"]
    LAYOUT = SCENE["portrait"]
    # Screens a child may hold, in pixels, landscape and portrait, square and very wide or tall.
    SCREENS = [(1280, 800), (2560, 1600), (1000, 1000), (3840, 1080), (1024, 768), (800, 1280),
               (1080, 1920), (1080, 2340), (768, 1024), (1000, 1001)]

    def placed(self, name):
        """A root child's x, y and scale in the portrait layout."""
        node = find(self.ROOT, name)
        over = self.LAYOUT["nodes"].get(name, {})
        return (over.get("x", node.get("x", 0)), over.get("y", node.get("y", 0)),
                over.get("scaleX", node.get("scaleX", 1)), over.get("scaleY", node.get("scaleY", 1)))

    def layout_for(self, w, h):
        """The stage size and the backdrop's picture a screen gets."""
        if h > w:
            return self.LAYOUT["stage"], self.FILES[self.LAYOUT["nodes"]["menu_bg"]["art"]]
        return (1280, 800), self.FILES[find(self.ROOT, "menu_bg")["art"]]

    def test_only_positions_and_pictures_change(self):
        names = {c["name"] for c in self.ROOT["children"]}
        for path, over in self.LAYOUT["nodes"].items():
            self.assertIn(path, names)
            self.assertLessEqual(set(over), {"x", "y", "scaleX", "scaleY", "art"}, path)
        # every node that stands somewhere on the stage has its portrait place
        self.assertEqual(set(self.LAYOUT["nodes"]), names)
        self.assertEqual(self.SCENE["backdrop"], "menu_bg")

    def test_the_game_area_spans_the_stage_at_the_top_and_the_entries_stand_below(self):
        sw, sh = self.LAYOUT["stage"]
        self.assertLess(sw, sh)
        hx, hy, s, sy = self.placed("holder")
        self.assertEqual((hx, hy, s), (0, 0, sy))
        self.assertAlmostEqual(1120 * s, sw, places=6)
        area_bottom = 800 * s
        boxes = []
        for name in ENTRIES + ["menu_logo"]:
            x, y, _, _ = self.placed(name)
            w, h = viewbox_size(self.FILES[find(self.ROOT, name)["art"]])
            self.assertGreaterEqual(min(w, h), 107, name)
            self.assertTrue(0 <= x and x + w <= sw and area_bottom + 8 <= y and y + h <= sh, (name, x, y))
            boxes.append((x, y, w, h))
        for i, a in enumerate(boxes):
            for b in boxes[i + 1:]:
                apart = (a[0] + a[2] + 8 <= b[0] or b[0] + b[2] + 8 <= a[0] or
                         a[1] + a[3] + 8 <= b[1] or b[1] + b[3] + 8 <= a[1])
                self.assertTrue(apart, (a, b))

    def test_on_tall_screens_the_game_is_as_wide_as_the_screen_and_its_targets_keep_their_size(self):
        s_portrait = self.placed("holder")[2]
        s_landscape = find(self.ROOT, "holder")["scaleX"]
        sw, sh = self.LAYOUT["stage"]
        for w, h in self.SCREENS:
            if h <= w:
                continue
            fit = min(w / sw, h / sh)
            if w / h <= sw / sh:
                self.assertAlmostEqual(1120 * s_portrait * fit, w, delta=1, msg=(w, h))
            # a 48-unit game button, in pixels, against the same screen turned to landscape
            turned = min(h / 1280, w / 800)
            self.assertGreaterEqual(48 * s_portrait * fit, 0.85 * 48 * s_landscape * turned, (w, h))

    def test_the_backdrop_fills_every_screen_around_the_stage(self):
        for w, h in self.SCREENS:
            (sw, sh), art = self.layout_for(w, h)
            fit = min(w / sw, h / sh)
            # the screen in stage units, the stage centred on it
            uw, uh = w / fit, h / fit
            left, top = -(uw - sw) / 2, -(uh - sh) / 2
            x, y, vw, vh = viewbox(art)
            self.assertTrue(x <= left and y <= top and x + vw >= left + uw and y + vh >= top + uh,
                            ((w, h), (x, y, vw, vh), (left, top, uw, uh)))


def viewbox(text):
    return tuple(int(v) for v in VIEWBOX.search(text).groups()[:4])


def viewbox_size(text):
    return viewbox(text)[2:]


class Art(unittest.TestCase):
    def test_every_picture_is_self_contained_with_a_matching_viewbox(self):
        packages = [g.package() for g in GAMES] + [launcher(GAMES)]
        for files in packages:
            scene = json.loads(files["scene.json"])
            for name, text in files.items():
                if not name.endswith(".svg"):
                    continue
                m = VIEWBOX.search(text)
                self.assertIsNotNone(m, name)
                x, y, w, h, ww, hh = (int(v) for v in m.groups())
                self.assertEqual((w, h), (ww, hh), name)
                self.assertTrue(0 < w <= 4096 and 0 < h <= 4096, name)
                for banned in ("<text", "<image", "href", "<script"):
                    self.assertNotIn(banned, text, name)
            self.assertIsNotNone(scene["root"])

    def test_tintable_layers_lie_on_the_dark_base_and_start_with_a_tint(self):
        from gen import tint
        for game, (name, scene) in zip(GAMES, SCENES.items()):
            for entry, text in game.files.items():
                stem = entry[4:-4]
                prefix = next((p for p in BASED if stem.startswith(p)), None)
                if prefix is None or not entry.endswith(".svg"):
                    continue
                for c in colours(text):
                    if c != (tint.SHINE,) * 3:
                        self.assertLessEqual(max(c), 110, (name, entry, c))
                path = BASED[prefix] + (stem if prefix == "extra0" else "")
                node = find(scene["root"], path)
                self.assertIn("color", node, (name, path))
                self.assertGreater(max(node["color"][4:7]), 0, (name, path))

    def test_garments_are_drawn_deep(self):
        for game in GAMES:
            for entry, text in game.files.items():
                if entry[4:].startswith(GARMENTS):
                    mains = [c for c in colours(text)]
                    self.assertTrue(mains, entry)
                    self.assertLessEqual(max(max(c) for c in mains[:2]), 110, (game.t.name, entry))

    def test_each_game_has_a_doll_of_its_own(self):
        from gen.doll import SKINS
        from gen.tint import start_tint
        heads = {(g.d.head_w, g.d.head_h, g.d.chin, g.d.eye_style, g.d.eye_x, g.d.brow_style, g.d.nose, g.d.mouth_w)
                 for g in GAMES}
        self.assertGreaterEqual(len(heads), 12)
        self.assertEqual(len({g.d.key for g in GAMES}), len(GAMES))
        # every skin tone from fair to deep, at least twice, as each game's doll starts
        starts = []
        for name, scene in SCENES.items():
            o = find(scene["root"], "body/body")["color"][4:7]
            starts.append(tuple(o))
        for tone in SKINS:
            self.assertGreaterEqual(starts.count(start_tint(tone)), 2, tone)

    def test_long_dresses_hide_every_pair_of_bottoms(self):
        for game in GAMES:
            for k in range(1, 7):
                x, y, w, h = viewbox(game.files["art/dress_%d.svg" % k])
                if y + h + ORIGIN[1] < 560:     # the hem above the shins: bottoms may show below it
                    continue
                for b in range(1, 7):
                    bx, by, bw, bh = viewbox(game.files["art/bottoms_%d.svg" % b])
                    self.assertTrue(x <= bx and bx + bw <= x + w and by + bh <= y + h,
                                    (game.t.name, game.dresses[k - 1], game.bottoms[b - 1]))

    def test_dolls_range_from_fair_to_deep(self):
        from gen import tint
        skins = []
        for name, scene in SCENES.items():
            o = find(scene["root"], "body/body")["color"][4:7]
            skins.append(sum(tint.apply((tint.MAIN,) * 3, o)) / 3)
        self.assertGreater(max(skins), 200, skins)      # fair
        self.assertLess(min(skins), 110, skins)         # deep

    def test_garments_never_take_the_skin_colour(self):
        for game in GAMES:
            for k in range(8):
                main = game.colours(k)[0]
                self.assertGreaterEqual(sum((a - b) ** 2 for a, b in zip(main, game.d.skin)), 32 ** 2,
                                        (game.t.name, k, main))

    def test_swatches_show_the_colour_they_give_the_base(self):
        from gen import tint
        game = GAMES[0]
        for i, offsets in enumerate(ui.SWATCHES, 1):
            shown = tint.apply((tint.MAIN,) * 3, offsets)
            self.assertIn(shown, colours(game.files["art/c_%d.svg" % i]), i)
        self.assertEqual(sorted(ui.rainbow_order()), list(range(1, 49)))

    def test_output_is_deterministic(self):
        again = Game(THEMES[7]).package()
        self.assertEqual(again, GAMES[7].package())


def neon(offsets):
    return max(offsets) >= 250 and min(offsets) <= 20


def swatch_figure(package):
    """dresspack swatches: per panel and swatch, the median colour of what the tap changed and the
    share of a second tone."""
    out = subprocess.run([os.path.join(BIN, "dresspack"), "swatches", package], capture_output=True,
                         text=True, check=True).stdout
    rows = []
    for line in out.splitlines():
        panel, swatch, r, g, b, second = line.split()
        rows.append((panel, int(swatch[2:]), (int(r), int(g), int(b)), float(second)))
    return rows


@unittest.skipUnless(os.path.exists(os.path.join(BIN, "dresspack")), "needs the built dresspack and packages")
class SwatchFigure(unittest.TestCase):
    """Measured on the packed games, drawn by the app's own renderer."""

    def test_every_game_gives_the_colour_each_swatch_shows(self):
        from concurrent.futures import ThreadPoolExecutor
        import math
        packages = [os.path.join(BIN, name + ".dress") for name in ENTRIES]
        with ThreadPoolExecutor(max_workers=8) as pool:
            figures = list(pool.map(swatch_figure, packages))
        for name, rows in zip(ENTRIES, figures):
            self.assertEqual({p for p, *_ in rows}, {"skin", "hair", "lips", "background"}, name)
            self.assertEqual(len(rows), 4 * 48, name)
            near = [r for r in rows if math.dist(r[2], ui.swatch_colour(r[1])) <= NEAR]
            self.assertGreaterEqual(len(near), NEAR_SHARE * len(rows),
                                    (name, [(p, i, c) for p, i, c, _ in rows if (p, i, c, _) not in near]))
            for panel, i, median, second in rows:
                if i in (1, 3) or neon(ui.SWATCHES[i - 1]):
                    self.assertGreaterEqual(second, SECOND_SHARE, (name, panel, "c_%d" % i, median))


class Music(unittest.TestCase):
    def test_loop_length_and_loudness(self):
        for theme in (THEMES[6], THEMES[9]):        # a slow and a fast tempo
            samples = music.compose(theme.music, seed=1)
            seconds = len(samples) / music.RATE
            self.assertTrue(40 <= seconds <= 90, seconds)
            rms = (sum(x * x for x in samples) / len(samples)) ** 0.5
            self.assertAlmostEqual(rms, music.TARGET_RMS, delta=0.01)
            self.assertLess(max(abs(x) for x in samples), 1.0)

    def test_every_theme_loops_within_bounds(self):
        for theme in THEMES:
            bar = 4 * 60.0 / theme.music["bpm"]
            self.assertTrue(40 <= music.bars_for(theme.music["bpm"]) * bar <= 90, theme.name)

    @unittest.skipUnless(os.path.exists(os.path.join(BIN, "swf1f.dress")) and shutil.which("oggdec"),
                         "needs the packed games and oggdec")
    def test_the_packed_loops_are_their_own_long_and_equally_loud(self):
        """Decoded from the packages as shipped: every game a loop of its own of 40 s or more,
        all within 1.5 dB of each other in loudness."""
        import wave
        import zipfile
        loops = {}
        for name in ENTRIES:
            with zipfile.ZipFile(os.path.join(BIN, name + ".dress")) as z:
                ogg = z.read("music.ogg")
            wav = subprocess.run(["oggdec", "--quiet", "-o", "-", "-"], input=ogg, capture_output=True,
                                 check=True).stdout
            import io
            with wave.open(io.BytesIO(wav)) as w:
                rate, frames = w.getframerate(), w.readframes(w.getnframes())
            samples = [int.from_bytes(frames[i:i + 2], "little", signed=True) / 32768
                       for i in range(0, len(frames), 2 * 16)]      # every 16th sample is plenty
            loops[name] = (len(frames) / 2 / rate, (sum(x * x for x in samples) / len(samples)) ** 0.5,
                           hash(frames[:200000]))
        for name, (seconds, _, _) in loops.items():
            self.assertGreaterEqual(seconds, 40, name)
        levels = [20 * math.log10(rms) for _, rms, _ in loops.values()]
        self.assertLess(max(levels) - min(levels), 1.5, levels)
        self.assertEqual(len({h for *_, h in loops.values()}), len(loops))


if __name__ == "__main__":
    unittest.main()
