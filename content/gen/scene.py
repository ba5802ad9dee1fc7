"""Builds the scenes: the launcher's menu and each game's doll scene, with all their art.

A built package is a dict of entry name -> text (scene.json and the SVG files); music is added
by the caller.
"""

import json
import math

from . import doll, hair, tint, wardrobe as wd, scenery, ui
from .svg import Svg, shade, mix, rgb, fmt, poly, smooth, round_rect_path, star_points, heart_path
from .themes import THEMES, TOPS, BOTTOMS, DRESSES, SHOES, SOCKS

GAME_W, GAME_H = 1120, 800
EYE_X, EYE_Y = 334, 150            # where the doll's eyes stand: (0, 0) of its drawings
DOLL_X, DOLL_Y = EYE_X + doll.ORIGIN[0], EYE_Y + doll.ORIGIN[1]     # its node: above the head
SHOW_SHIFT = 210

PANEL_X, PANEL_Y, PANEL_W, PANEL_H = 500, 176, 612, 616
AREA_X, AREA_Y, AREA_W, AREA_H = 512, 186, 588, 290     # where the open panel's options lie
SWATCH_SIZE, SWATCH_PITCH_X, SWATCH_PITCH_Y, SWATCH_Y = 52, 59.5, 59, 490
STAGE_X = 64

GARMENT_FRAMES = 100
# A background keeps this share of its drawn contrast on the dark base, so that a swatch
# gives the whole scene its colour while its shapes still read.
BACKGROUND_CONTRAST = 0.5
# Accessories of two colours (a gem on gold) keep their difference softened on the base.
ACCESSORY_CONTRAST = 0.6
# Category buttons wired in every variant but idle in B and C, whose eyes are fixed art.
IDLE_IN_BC = ("eye_1", "eye_2")
UNDERWEAR = (96, 84, 120)


# What each accessory's card shows of the doll around it (only what the crop can show: a card's
# drawing cost grows with everything it holds).
FACE = ("head", "face", "eye01", "eye02", "lashes", "eyebrows", "lips_1")
WORN_ON = {1: ("body", "head", "tops_1"), 2: ("head", "bang_1"), 3: ("hair_1", "head", "bang_1"),
           4: ("arms",), 5: ("arms",), 6: ("hair_1",) + FACE + ("bang_1",)}


STREAKS = (255, 120, 190)      # the highlights on their "with" card


def crop_around(box, aspect, margin):
    """A box around `box` with `margin` on its short side, widened to the aspect w / h."""
    x0, y0, x1, y1 = box.x0 - margin, box.y0 - margin, box.x1 + margin, box.y1 + margin
    w, h = x1 - x0, y1 - y0
    if w / h < aspect:
        grow = (h * aspect - w) / 2
        x0, x1 = x0 - grow, x1 + grow
    else:
        grow = (w / aspect - h) / 2
        y0, y1 = y0 - grow, y1 + grow
    return (x0, y0, x1, y1)


def deep(c, top=105, vivid=1.6):
    """A garment colour deep enough that a swatch still reads as its own hue on it, and vivid
    (its distance from grey stretched) so that a deep colour still looks cheerful."""
    grey = sum(c) / 3
    c = [max(0.0, grey + vivid * (v - grey)) for v in c]
    k = min(1.0, top / max(c))
    return tuple(round(v * k) for v in c)


def bright(c, top=215):
    k = top / max(c)
    return tuple(round(v * k) for v in c)


def garment_keys(names):
    n = len(names)
    keys = [[f, names[((f - 1) // 5) % n]] for f in range(1, 97, 5)]
    keys.append([GARMENT_FRAMES, None])
    return keys


class Game:
    """One game's art and scene."""

    def __init__(self, theme):
        self.t = theme
        self.d = doll.DESIGNS[theme.design]
        self.g = doll.Geo(self.d)
        self.files = {}
        self.pics = {}
        self.variant = theme.variant
        self._draw()

    # ---- art ----------------------------------------------------------------

    def put(self, name, svg, pad=1.0, origin=(0, 0)):
        path = "art/%s.svg" % name
        self.files[path] = svg.text(pad=pad, origin=origin)
        self.pics[name] = svg
        return path

    def layer(self, name, svg):
        """A layer of the doll: drawn around the eyes, packaged about the doll's node origin.
        (`pics` keeps the drawing around the eyes, for the option cards and the menu.)"""
        return self.put(name, svg, origin=doll.ORIGIN)

    def tinted_layer(self, name, svg, ref, node, k=1.0):
        """A layer that the swatches colour: packaged on the dark base, with its start colour
        (around `ref`) as the tint of the scene node `node`; `pics` keeps its start look."""
        base, offsets = tint.based(svg, ref, k)
        self.tints[node] = offsets
        self.bases[name] = base
        path = self.layer(name, base)
        self.pics[name] = tint.tinted(base, offsets)
        return path

    def colours(self, k):
        """A garment's main and second colour from the palette; the main colour is never one
        near the skin's, where the garment would read as bare skin."""
        pal, skin = [deep(c) for c in self.t.palette], self.d.skin
        n = len(pal)
        # try half the palette away first, so that neighbours (a top and its bottoms) stay apart
        j = next((k + i for i in (0, 3, 2, 4, 1, 5) if math.dist(pal[(k + i) % n], skin) >= 32), k)
        second = k + 2 if (k + 2) % n != j % n else k + 3
        return pal[j % n], pal[second % n]

    def _draw(self):
        t, d, g = self.t, self.d, self.g
        self.tints, self.bases = {}, {}
        self.hair_styles = d.hair_styles
        self.bang_styles = d.bang_styles
        hl = hair.highlight_of(d.hair)
        for k, st in enumerate(self.hair_styles, 1):
            self.tinted_layer("hair_%d" % k, hair.back_hair(g, st, d.hair), d.hair, "hair")
            self.tinted_layer("hair_hl_%d" % k, hair.back_hair_hl(g, st, d.hair), hl, "hair_hl")
        for k, st in enumerate(self.bang_styles, 1):
            self.tinted_layer("bang_%d" % k, hair.bang(g, st, d.hair), d.hair, "bang")
            self.tinted_layer("bang_hl_%d" % k, hair.bang_hl(g, st, d.hair), hl, "bang_hl")
        self.tinted_layer("body", doll.body_layer(g), d.skin, "body")
        self.tinted_layer("head", doll.head_layer(g), d.skin, "head")
        self.layer("pant", doll.pant_layer(g, UNDERWEAR))
        self.layer("pant_1", doll.vest_layer(g, UNDERWEAR))
        brow = d.brow
        if self.variant in "ADE":
            self.layer("face", doll.face_base(d))
            self.tinted_layer("eye01", doll.iris_layer(d, 1), d.iris, "eye01")
            self.tinted_layer("eye02", doll.iris_layer(d, -1), d.iris, "eye02")
            shadow = d.shadow
            self.tinted_layer("eyeshadow01", doll.eyeshadow_layer(d, 1, shadow), shadow, "eyeshadow01")
            self.tinted_layer("eyeshadow02", doll.eyeshadow_layer(d, -1, shadow), shadow, "eyeshadow02")
        else:
            self.layer("face", doll.face_base(d, with_irises=True))
        self.layer("lashes", doll.lashes_layer(d, brows=brow if self.variant == "B" else None))
        if self.variant != "B":
            self.tinted_layer("eyebrows", doll.brows_layer(d, brow), brow, "eyebrows")
        for k in range(1, 6):
            if self.variant in "ADE" or k == 1:
                self.tinted_layer("lips_%d" % k, wd.lips_layer(k, d.lip, d.mouth_w), d.lip, "lips")
            teeth = wd.teeth_layer(k, d.mouth_w)
            if teeth is not None:
                self.layer("teeth_%d" % k, teeth)
        self.tops = t.pick("tops", TOPS, 6)
        self.bottoms = t.pick("bottoms", BOTTOMS, 6)
        self.dresses = t.pick("dresses", DRESSES, 6)
        self.shoes = t.pick("shoes", SHOES, 6)
        self.socks = t.pick("socks", SOCKS, 4)
        for k, st in enumerate(self.tops):
            self.layer("tops_%d" % (k + 1), wd.top(g, st, *self.colours(k), t.motif))
        for k, st in enumerate(self.bottoms):
            self.layer("bottoms_%d" % (k + 1), wd.bottom(g, st, *self.colours(k + 1), t.motif))
        for k, st in enumerate(self.dresses):
            self.layer("dress_%d" % (k + 1), wd.dress(g, st, *self.colours(k + 3), t.motif))
        for k, st in enumerate(self.shoes):
            self.layer("shoes_%d" % (k + 1), wd.shoes(g, st, *self.colours(k + 4), t.motif))
        for k, st in enumerate(self.socks):
            self.layer("socks_%d" % (k + 1), wd.socks(g, st, *self.colours(k + 5), t.motif))
        gold, gem = (236, 186, 60), (200, 70, 130)
        # accessories start bright: their colour is a tint, so the drawing stays on the base
        pal = [bright(c) for c in t.palette]
        self.tinted_layer("extra01", wd.necklace(g, gold, t.necklace), gold, "extra01", k=ACCESSORY_CONTRAST)
        if self.variant == "D":
            self.tinted_layer("extra02", wd.earrings(g, pal[0], t.earring, sides=(1,)), pal[0], "extra02", k=ACCESSORY_CONTRAST)
            self.tinted_layer("extra02b", wd.earrings(g, pal[0], t.earring, sides=(-1,)), pal[0], "extra02b", k=ACCESSORY_CONTRAST)
        else:
            self.tinted_layer("extra02", wd.earrings(g, pal[0], t.earring), pal[0], "extra02", k=ACCESSORY_CONTRAST)
        self.tinted_layer("extra03", wd.hair_bow(g, pal[1], t.bow), pal[1], "extra03", k=ACCESSORY_CONTRAST)
        self.tinted_layer("extra04", wd.bracelets(g, pal[2], gem), pal[2], "extra04", k=ACCESSORY_CONTRAST)
        self.tinted_layer("extra05", wd.hand_prop(g, t.prop, pal[3], pal[4]), pal[3], "extra05", k=ACCESSORY_CONTRAST)
        hat = gold if t.hat in ("tiara", "crown") else pal[5]
        self.tinted_layer("extra06", wd.headwear(g, t.hat, hat, gem), hat, "extra06", k=ACCESSORY_CONTRAST)
        scene_art = scenery.background(t.scene, t.number)
        ref = scenery.reference(t.scene, scene_art)
        base, _ = tint.based(scene_art, ref, BACKGROUND_CONTRAST)
        # it starts out in the theme's own colour
        offsets = tint.start_tint(t.accent)
        self.tints["backs"] = offsets
        self.files["art/backs.svg"] = base.text(view=(0, 0, GAME_W, GAME_H))
        self.backdrop = tint.tinted(base, offsets)
        # for the menu card, which is small: the same scene in the same colour, at full contrast
        self.card_backdrop = tint.tinted(tint.based(scene_art, ref)[0], offsets)
        self._controls()

    # ---- portraits for cards ------------------------------------------------------

    def portrait(self, hair_k=1, bang_k=1, highlights=None, back=True, lips_k=1):
        """The head; with `highlights` ({"hair_hl": pic, "bang_hl": pic} of style 1), highlighted."""
        s = Svg()
        layers = []
        if back and hair_k:
            layers.append(self.pics["hair_%d" % hair_k])
            if highlights:
                layers.append(highlights["hair_hl"])
        layers.append(self.pics["head"])
        layers.append(self.pics["face"])
        if "eye01" in self.pics:
            layers += [self.pics["eye01"], self.pics["eye02"]]
        layers.append(self.pics["lashes"])
        if "eyebrows" in self.pics:
            layers.append(self.pics["eyebrows"])
        if "teeth_%d" % lips_k in self.pics:
            layers.append(self.pics["teeth_%d" % lips_k])
        layers.append(self.pics["lips_%d" % lips_k])
        if bang_k:
            layers.append(self.pics["bang_%d" % bang_k])
            if highlights:
                layers.append(highlights["bang_hl"])
        for l in layers:
            s.embed(l)
        return s

    def doll_start(self, upper=False):
        """The doll as it stands at start, for the menu card."""
        v = self.variant
        order = ["hair_1", "hair_hl_1", "body", "head", "pant_1"]
        if not upper:
            order += ["pant", "socks_1", "shoes_1"]
        if v == "E":
            order += ["dress_1"]
        else:
            order += ([] if upper else ["bottoms_1"]) + ["tops_1"]
        order += ["face", "eye01", "eye02", "lashes", "eyebrows", "teeth_1", "lips_1", "bang_1", "bang_hl_1",
                  "extra01"]
        if v == "E":
            order.append("extra04")
        s = Svg()
        for n in order:
            if n in self.pics:
                s.embed(self.pics[n])
        return s

    # ---- controls -----------------------------------------------------------------

    def _controls(self):
        t = self.t
        accent = t.accent
        border = mix(accent, (255, 255, 255), 0.35)
        self.files["art/brder.svg"] = ui.panel(PANEL_X, PANEL_Y, PANEL_W, PANEL_H, accent).text()
        # the category buttons that do something in this variant, in two rows above the panel
        shown = [n for n in ui.CATEGORY_ICONS if self.variant in "ADE" or n not in IDLE_IN_BC]
        first = (len(shown) + 1) // 2
        pitch = (AREA_W - 76) / 6
        self.category_at = {}
        for k, name in enumerate(shown):
            row, col = (0, k) if k < first else (1, k - first)
            n = first if row == 0 else len(shown) - first
            x = AREA_X + AREA_W / 2 + (col - (n - 1) / 2) * pitch
            self.category_at[name] = (round(x, 1), (48, 130)[row])
            self.put("btn_" + name, ui.category_button(name, accent))
        self.put("open_tab", ui.category_highlight())
        for name in ("minus", "plus", "shuffle", "ok", "for_back", "del"):
            self.put("btn_" + name, ui.stage_button(name))
        self.put("sound_on", ui.stage_button("_on"))
        self.put("sound_off", ui.stage_button("_stop"))
        for i in range(1, 49):
            self.put("c_%d" % i, ui.swatch(i, SWATCH_SIZE), pad=0)
        play = Svg()
        play.path(ui.poly(ui.star_points(0, 0, 14, 6)), fill=(255, 210, 60), stroke=(200, 140, 20), sw=2)
        self.put("play1", play)

        self.cards = {}   # option name -> (x, y, art path)

        def grid(names, cols, rows, pictures, w=None, h=None, fit=None, badges=None, row0=0, fits=None):
            gap = 8
            cw = w or (AREA_W - (cols - 1) * gap) / cols
            ch = h or (AREA_H - (rows - 1) * gap) / rows
            tw = cols * cw + (cols - 1) * gap
            th = rows * ch + (rows - 1) * gap
            x0 = AREA_X + (AREA_W - tw) / 2
            y0 = AREA_Y + (AREA_H - th) / 2
            for k, name in enumerate(names):
                c, r = k % cols, k // cols + row0
                badge = badges[k] if badges else None
                box = fits[k] if fits else fit
                art = self.put("opt_" + name, ui.card(round(cw), round(ch), border, pictures[k],
                                                        fit_box=box, badge=badge), pad=0)
                self.cards[name] = (round(x0 + c * (cw + gap)), round(y0 + r * (ch + gap)), art)

        hair_pics = [self.portrait(hair_k=k, bang_k=1) for k in range(1, 7)]
        bang_pics = [self.portrait(hair_k=0, bang_k=k) for k in range(1, 7)]
        grid(["hair0%d" % k for k in range(1, 7)], 6, 2, hair_pics, fit=(-150, -175, 150, 200))
        grid(["bang0%d" % k for k in range(1, 7)], 6, 2, bang_pics, fit=(-118, -160, 118, 130), row0=1)
        # "with" and "without": the highlights on the "with" card in a colour that stands out on any
        # hair, the hair itself cropped large
        streaks = tint.start_tint(STREAKS)
        vivid = {k: tint.tinted(self.bases["%s_1" % k], streaks) for k in ("hair_hl", "bang_hl")}
        with_hl = self.portrait(highlights=vivid)
        with_hl.embed(ui.sparkles(), 0, -60, 1.0)
        fit = (-125, -160, 125, 90)
        grid(["hair_2_ok", "hair_2_del"], 2, 1, [with_hl, self.portrait()], w=220, h=250,
             badges=["on", "off"], fit=fit)
        eye_on, eye_off = Svg(), Svg()
        ui.eye_icon(eye_on, iris=(90, 140, 200), scale=2.4, shadow=(200, 90, 220))
        eye_on.embed(ui.sparkles(), 0, -30, 0.8)
        ui.eye_icon(eye_off, iris=(90, 140, 200), scale=2.4)
        if self.variant in "BC":
            # wired, but they change nothing on a doll whose eyes are fixed art: drawn as nothing
            self.cards["eye_2_ok"] = self.cards["eye_2_del"] = (AREA_X, AREA_Y, None)
        else:
            grid(["eye_2_ok", "eye_2_del"], 2, 1, [eye_on, eye_off], w=220, h=200, badges=["on", "off"],
                 fit=(-70, -70, 70, 50))
        if self.variant in "ADE":
            lip_pics = []
            for k in range(1, 6):
                s = Svg()
                s.ellipse(0, 56, 34, 26, fill=mix(self.d.skin, (255, 255, 255), 0.15))
                if "teeth_%d" % k in self.pics:
                    s.embed(self.pics["teeth_%d" % k])
                s.embed(self.pics["lips_%d" % k])
                lip_pics.append(s)
            grid(["lips0%d" % k for k in range(1, 6)], 5, 1, lip_pics, h=150)
        grid(["dress_1_%d" % k for k in range(1, 7)], 3, 2, [self.pics["tops_%d" % k] for k in range(1, 7)])
        grid(["dress_2_%d" % k for k in range(1, 7)], 3, 2, [self.pics["bottoms_%d" % k] for k in range(1, 7)])
        grid(["dress_3_%d" % k for k in range(1, 7)], 6, 1, [self.pics["dress_%d" % k] for k in range(1, 7)])
        grid(["shoes_%d" % k for k in range(1, 7)], 3, 2, [self._on_feet("shoes_%d" % k, 470) for k in range(1, 7)])
        grid(["socks_%d" % k for k in range(1, 5)], 4, 1, [self._on_feet("socks_%d" % k, 300) for k in range(1, 5)],
             w=130)
        # each accessory shown where it is worn, cropped to the item with a little of the doll round it
        cw, ch = (AREA_W - 2 * 8) / 3 - 16, (AREA_H - 8) / 2 - 16
        accs, fits = [], []
        for k in range(1, 7):
            name = "extra0%d" % k
            box = self.pics[name].box
            # one earring or one bracelet fills its card
            if k == 2:
                box = wd.earrings(self.g, (0, 0, 0), self.t.earring, sides=(-1,)).box
            elif k == 4:
                box = wd.bracelets(self.g, (0, 0, 0), (0, 0, 0), sides=(1,)).box
            accs.append(self._worn(name, WORN_ON[k]))
            fits.append(crop_around(box, cw / ch, margin=14 if k in (2, 4) else 8))
        grid(["accs_%d" % k for k in range(1, 7)], 3, 2, accs, fits=fits)
        mw, mh = 320, 250
        mx, my = round(AREA_X + (AREA_W - mw) / 2), round(AREA_Y + (AREA_H - mh) / 2)
        self.markers = {
            "eye_1": (mx, my, self.put("marker_eye", ui.marker("eye", mw, mh, border,
                                                                variant_lips=self.variant in "BC"), pad=0)),
            "body": (mx, my, self.put("marker_skin", ui.marker("skin", mw, mh, border), pad=0)),
            "bg": (mx, my, self.put("marker_bg", ui.marker("bg", mw, mh, border), pad=0)),
        }

    def panel_first(self):
        """Each category button's panel, by the node that stands for it (shown and hidden with it)."""
        first = {"hair_1": "hair01", "hair_2": "hair_2_ok", "dress_1": "dress_1_1", "dress_2": "dress_2_1",
                 "dress_3": "dress_3_1", "shoes": "shoes_1", "socks": "socks_1", "accs": "accs_1",
                 "skins": "body", "backs": "bg"}
        if self.variant in "BC":
            first["lips"] = "eye_1"         # the lip panel is the marker; no eye-colour panel
        else:
            first.update({"eye_1": "eye_1", "eye_2": "eye_2_ok", "lips": "lips01"})
        return first

    def _on_feet(self, name, top):
        """A pair of shoes or socks on the doll's legs, for an option card."""
        s = Svg()
        s.embed(doll.legs_layer(self.g, top))
        s.embed(self.pics[name])
        return s

    def _worn(self, name, context):
        """An accessory on the parts of the doll round it, as the doll starts, for its option card."""
        s = Svg()
        for layer in context:
            if layer == "arms":     # only the arms and hands: a small picture to draw zoomed in
                arms = Svg()
                pieces = [p for side in (1, -1) for p in (self.g.arm_path(0.35, 1.0, side=side),
                                                          self.g.hand_path(side))]
                arms.outlined(pieces, self.d.skin, doll.outline_of(self.d.skin), 4)
                s.embed(arms)
            elif layer in self.pics:
                s.embed(self.pics[layer])
        s.embed(self.pics[name])
        if name == "extra02" and "extra02b" in self.pics:
            s.embed(self.pics["extra02b"])
        return s

    # ---- scene ------------------------------------------------------------------

    def scene(self):
        v = self.variant
        body = []

        def coloured(node):
            if node["name"] in self.tints:
                node["color"] = tint.transform(self.tints[node["name"]])
            return node

        def timeline(name, frames, keys, visible=True):
            node = {"name": name, "frames": frames, "keys": keys}
            if not visible:
                node["visible"] = False
            return coloured(node)

        def plain(name, art, visible=True):
            node = {"name": name, "art": art}
            if not visible:
                node["visible"] = False
            return coloured(node)

        body.append(timeline("hair", 6, [[k, "art/hair_%d.svg" % k] for k in range(1, 7)]))
        body.append(timeline("hair_hl", 6, [[k, "art/hair_hl_%d.svg" % k] for k in range(1, 7)]))
        body.append(plain("body", "art/body.svg"))
        body.append(plain("head", "art/head.svg"))
        body.append(plain("pant", "art/pant.svg"))
        body.append(plain("pant_1", "art/pant_1.svg"))
        body.append(timeline("socks", GARMENT_FRAMES, garment_keys(["art/socks_%d.svg" % k for k in range(1, 5)])))
        body.append(timeline("shoes", GARMENT_FRAMES, garment_keys(["art/shoes_%d.svg" % k for k in range(1, 7)])))
        body.append(timeline("bottoms", GARMENT_FRAMES,
                             garment_keys(["art/bottoms_%d.svg" % k for k in range(1, 7)])))
        body.append(timeline("tops", GARMENT_FRAMES, garment_keys(["art/tops_%d.svg" % k for k in range(1, 7)])))
        body.append(timeline("dress_3", GARMENT_FRAMES,
                             garment_keys(["art/dress_%d.svg" % k for k in range(1, 7)])))
        body.append(plain("face", "art/face.svg"))
        if v in "ADE":
            body.append({"name": "eyes", "children": [
                plain("eyeshadow01", "art/eyeshadow01.svg", visible=False),
                plain("eyeshadow02", "art/eyeshadow02.svg", visible=False),
                plain("eye01", "art/eye01.svg"),
                plain("eye02", "art/eye02.svg")]})
        body.append(plain("lashes", "art/lashes.svg"))
        if v != "B":
            body.append(plain("eyebrows", "art/eyebrows.svg"))
        if v in "ADE":
            body.append(timeline("teeth", 5, [[k, ("art/teeth_%d.svg" % k) if ("teeth_%d" % k) in self.pics
                                                  else None] for k in range(1, 6)]))
            body.append(timeline("lips", 5, [[k, "art/lips_%d.svg" % k] for k in range(1, 6)]))
        else:
            body.append(plain("lips", "art/lips_1.svg"))
        body.append(timeline("bang", 6, [[k, "art/bang_%d.svg" % k] for k in range(1, 7)]))
        body.append(timeline("bang_hl", 6, [[k, "art/bang_hl_%d.svg" % k] for k in range(1, 7)]))
        start_extras = {"extra01"} | ({"extra04"} if v == "E" else set())
        for k in range(1, 7):
            name = "extra0%d" % k
            body.append(plain(name, "art/%s.svg" % name, visible=name in start_extras))
            if k == 2 and v == "D":
                body.append(plain("extra02b", "art/extra02b.svg", visible=False))
        # the start outfit as the controller sets it (frames are set by the controller too)
        doll_node = {"name": "body", "x": DOLL_X, "y": DOLL_Y, "children": body}

        brder = []
        open_names = {"hair0%d" % k for k in range(1, 7)} | {"bang0%d" % k for k in range(1, 7)}
        highlighted = {first: button for button, first in self.panel_first().items()}

        def with_highlight(node):
            """The panel's first node also draws the highlight under the panel's category button."""
            button = highlighted.get(node["name"])
            if button in self.category_at:
                bx, by = self.category_at[button]
                node["children"] = [{"name": "open_tab", "x": round(bx - node["x"], 1),
                                     "y": round(by - node["y"], 1), "art": "art/open_tab.svg"}]
            return node

        for name, (x, y, art) in self.cards.items():
            node = {"name": name, "x": x, "y": y, "visible": name in open_names}
            if art:
                node["art"] = art
            brder.append(with_highlight(node))
        for name, (x, y, art) in self.markers.items():
            brder.append(with_highlight({"name": name, "x": x, "y": y, "art": art, "visible": False}))
        order = ui.rainbow_order()
        for pos, i in enumerate(order):
            r, c = pos // 10, pos % 10
            brder.append({"name": "c_%d" % i, "x": round(AREA_X + c * SWATCH_PITCH_X, 1),
                          "y": SWATCH_Y + r * SWATCH_PITCH_Y, "art": "art/c_%d.svg" % i})

        btns = []
        for name in ui.CATEGORY_ICONS:
            x, y = self.category_at.get(name, (AREA_X + AREA_W / 2, 48))
            node = {"name": name, "x": x, "y": y}
            if name in self.category_at:
                node["art"] = "art/btn_%s.svg" % name
            btns.append(node)
        for name, y in (("minus", 196), ("plus", 296), ("shuffle", 416), ("ok", 536), ("for_back", 536),
                        ("del", 656)):
            node = {"name": name, "x": STAGE_X, "y": y, "art": "art/btn_%s.svg" % name}
            if name == "for_back":
                node["visible"] = False
            btns.append(node)

        root = {"name": "game", "children": [
            {"name": "backs", "art": "art/backs.svg", "color": tint.transform(self.tints["backs"])},
            doll_node,
            {"name": "brder", "art": "art/brder.svg", "children": brder},
            {"name": "btns", "children": btns},
            {"name": "_on", "x": STAGE_X, "y": 64, "art": "art/sound_on.svg"},
            {"name": "_stop", "x": STAGE_X, "y": 64, "art": "art/sound_off.svg", "visible": False},
            {"name": "play1", "x": 140, "y": 30, "art": "art/play1.svg"},
        ]}
        return {"format": 1, "variant": v, "music": "music.ogg", "root": root}

    def package(self):
        files = dict(self.files)
        files["scene.json"] = json.dumps(self.scene(), indent=1) + "\n"
        return files


# ---- the launcher ---------------------------------------------------------------------
#
# The stage is 1280 x 800. On a small landscape phone 800 units are about 360 dp, so an entry of
# 107 units is the 48 dp a finger needs: the twenty entries stand in three columns of seven rows
# of 107-unit cards on the left (the twenty-first cell holds a picture), and the game area
# `holder`, scaled uniformly, fills the width that is left, centred in height.

STAGE_W, STAGE_H = 1280, 800
CARD = 107
CARD_GAP = 8
CARD_PITCH = CARD + CARD_GAP
MENU_COLS, MENU_ROWS = 3, 7
CARD_X0 = 2
CARD_Y0 = (STAGE_H - (MENU_ROWS * CARD + (MENU_ROWS - 1) * CARD_GAP)) // 2
MENU_W = 2 * CARD_X0 + MENU_COLS * CARD + (MENU_COLS - 1) * CARD_GAP
HOLDER_SCALE = (STAGE_W - MENU_W) / GAME_W
HOLDER_Y = (STAGE_H - GAME_H * HOLDER_SCALE) / 2
AREA_RIM = 3            # the frame's rim lies this far over the game area's edge
AREA_R = 14             # the game area's rounded corners, in stage units

MENU_TOP, MENU_BOTTOM = (255, 214, 236), (201, 216, 255)

# In a window taller than wide the launcher takes its portrait layout: a stage 800 units wide
# on which the game area spans the whole width at the top and the twenty entries stand below it
# in seven columns of three rows, the landscape menu turned on its side. 960 units keep the
# stage wide enough that on most tall screens the game area is as wide as the screen.
P_STAGE_W, P_STAGE_H = 800, 960
P_COLS, P_ROWS = 7, 3
P_HOLDER_SCALE = P_STAGE_W / GAME_W
P_AREA_H = GAME_H * P_HOLDER_SCALE
P_CARD_X0 = (P_STAGE_W - (P_COLS * CARD + (P_COLS - 1) * CARD_GAP)) / 2
P_MENU_H = P_ROWS * CARD + (P_ROWS - 1) * CARD_GAP
P_CARD_Y0 = round(P_AREA_H + (P_STAGE_H - P_AREA_H - P_MENU_H) / 2)

# The backdrop also fills whatever of the screen lies around the stage, up to these margins in
# stage units: in landscape a square screen leaves 240 above and below and a 32:9 screen 780 at
# each side; in portrait a square one 80 at each side and a 9:21 phone 450 above and below.
SURROUND = (1400, 260)          # landscape: beside, above and below
P_SURROUND = (260, 1560)        # portrait


def menu_cell(k):
    """The top-left corner of menu cell k (0-based, row by row)."""
    col, row = k % MENU_COLS, k // MENU_COLS
    return CARD_X0 + col * CARD_PITCH, CARD_Y0 + row * CARD_PITCH


def menu_card(game):
    t = game.t
    s = Svg()
    rim = shade(t.accent, -40) if max(t.accent) > 200 else t.accent
    s.rect(0, 0, CARD, CARD, fill=mix(t.accent, (255, 255, 255), 0.3))
    inset = 5
    inner_w = CARD - 2 * inset
    cid = "clip%d" % t.number
    s.defs.append('<clipPath id="%s"><rect x="%d" y="%d" width="%d" height="%d" rx="14"/></clipPath>'
                  % (cid, inset, inset, inner_w, inner_w))
    inner = Svg()
    # the game as it starts, cropped wide enough that its scenery shows beside the doll: the
    # doll left of the middle, the scene's landmarks (behind the option area in the game) right
    crop_w = 520
    crop_x = EYE_X - 0.4 * crop_w
    k = inner_w / crop_w
    inner.embed(game.card_backdrop, inset - crop_x * k, inset, k)
    inner.embed(game.doll_start(), inset + (EYE_X - crop_x) * k, inset + EYE_Y * k, k)
    s.defs.extend(inner.defs)
    s.raw('<g clip-path="url(#%s)">%s</g>' % (cid, "".join(inner.items)))
    s.rect(inset, inset, inner_w, inner_w, fill=None, r=14, stroke=(255, 255, 255), sw=3.5)
    s.rect(1, 1, CARD - 2, CARD - 2, fill=None, r=4, stroke=shade(rim, -20), sw=2)
    ui.number_badge(s, t.number, 7, 7, 15, rim)
    return s


def menu_backdrop(view, rng, hole=None, surround=None, rng_out=None):
    """The menu's gradient with sparkles; with `hole` (x, y, w, h), a frame around it. With
    `surround` (dx, dy) the picture reaches that far beyond `view` on each side, the gradient's
    end colours and sparkles (from `rng_out`, sparser) continuing out there, so that the part
    on the stage is the same as without it."""
    s = Svg()
    x0, y0, w, h = view
    s.defs.append('<linearGradient id="menu" gradientUnits="userSpaceOnUse" x1="0" y1="%s" x2="0" y2="%s">'
                  '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
                  % (fmt(y0), fmt(y0 + h), rgb(MENU_TOP), rgb(MENU_BOTTOM)))
    if surround:
        dx, dy = surround
        X0, Y0, W, H = x0 - dx, y0 - dy, w + 2 * dx, h + 2 * dy
        s.raw('<path d="M%s %sH%sV%sH%sZ" fill="url(#menu)"/>' % (fmt(X0), fmt(Y0), fmt(X0 + W), fmt(Y0 + H),
                                                                fmt(X0)), [(X0, Y0), (X0 + W, Y0 + H)])
        for _ in range(int((W * H - w * h) / 12000)):
            x, y = rng_out.uniform(X0 + 4, X0 + W - 4), rng_out.uniform(Y0 + 4, Y0 + H - 4)
            if x0 - 8 < x < x0 + w + 8 and y0 - 8 < y < y0 + h + 8:
                continue
            scenery.sparkle(s, x, y, rng_out.uniform(3, 6.5), (255, 255, 255))
    outer = "M%s %sH%sV%sH%sZ" % (fmt(x0), fmt(y0), fmt(x0 + w), fmt(y0 + h), fmt(x0))
    if hole is None:
        if not surround:
            s.raw('<path d="%s" fill="url(#menu)"/>' % outer, [(x0, y0), (x0 + w, y0 + h)])
    else:
        hx, hy, hw, hh = hole
        inner = round_rect_path(hx, hy, hw, hh, AREA_R)
        s.raw('<path d="%s%s" fill="url(#menu)" fill-rule="evenodd"/>' % (outer, inner.d()),
              [(x0, y0), (x0 + w, y0 + h)])
    for _ in range(int(w * h / 4000)):
        x, y = rng.uniform(x0 + 4, x0 + w - 4), rng.uniform(y0 + 4, y0 + h - 4)
        if hole and hole[0] - 8 < x < hole[0] + hole[2] + 8 and hole[1] - 8 < y < hole[1] + hole[3] + 8:
            continue
        scenery.sparkle(s, x, y, rng.uniform(3, 6.5), (255, 255, 255))
    if hole is not None:
        hx, hy, hw, hh = hole
        s.path(round_rect_path(hx - 1.5, hy - 1.5, hw + 3, hh + 3, AREA_R + 1.5), fill=None,
               stroke=(255, 255, 255), sw=4)
        s.path(round_rect_path(hx - 4.5, hy - 4.5, hw + 9, hh + 9, AREA_R + 4.5), fill=None,
               stroke=(236, 170, 210), sw=2)
    return s


def menu_logo():
    """The picture in the spare menu cell: a dress on a hanger among sparkles. Not an entry."""
    s = Svg()
    c = CARD / 2
    s.circle(c, c, 46, fill=(255, 255, 255), opacity=0.55)
    ink = (120, 70, 110)
    # the hanger
    s.curve([(c - 4, 24), (c - 5, 15), (c + 3, 12), (c + 6, 18), (c, 25)], ink, 3.5)
    s.path(poly([(c, 25), (c + 30, 44), (c - 30, 44)]), fill=None, stroke=ink, sw=4)
    # the dress
    pink, deep = (250, 120, 170), (210, 70, 130)
    skirt = smooth([(c - 14, 54), (c + 14, 54), (c + 34, 90), (c + 18, 95), (c, 92), (c - 18, 95),
                    (c - 34, 90)], corners={0, 1})
    bodice = smooth([(c - 9, 38), (c - 4, 42), (c + 4, 42), (c + 9, 38), (c + 15, 46), (c + 13, 56),
                     (c - 13, 56), (c - 15, 46)], corners={0, 3})
    s.outlined([skirt, bodice], pink, deep, 4)
    s.rect(c - 14, 52, 28, 6, fill=deep, r=3)
    for (dx, dy) in ((-16, 78), (0, 70), (16, 78), (-6, 86), (8, 86)):
        s.path(heart_path(c + dx, dy, 4), fill=(255, 220, 235))
    s.path(poly(star_points(c + 30, 26, 10, 3.5, n=4)), fill=(255, 200, 40))
    s.path(poly(star_points(c - 32, 70, 7, 2.5, n=4)), fill=(255, 200, 40))
    s.path(poly(star_points(c + 36, 68, 5, 2, n=4)), fill=(255, 255, 255))
    return s


def framed_hole(area):
    x, y, w, h = area
    return (x + AREA_RIM, y + AREA_RIM, w - 2 * AREA_RIM, h - 2 * AREA_RIM)


def surround_view(stage, margins):
    x, y, w, h = stage
    dx, dy = margins
    return (x - dx, y - dy, w + 2 * dx, h + 2 * dy)


def portrait_layout(games, files, rng, rng_out):
    """The portrait layout: the stage, and where the nodes of the landscape scene stand on it."""
    stage = (0, 0, P_STAGE_W, P_STAGE_H)
    files["art/menu_bg_portrait.svg"] = menu_backdrop(stage, rng, surround=P_SURROUND, rng_out=rng_out).text(
        view=surround_view(stage, P_SURROUND))
    hole = framed_hole((0, 0, P_STAGE_W, P_AREA_H))
    files["art/menu_frame_portrait.svg"] = menu_backdrop(stage, rng, hole=hole).text(view=stage)
    nodes = {"menu_bg": {"art": "art/menu_bg_portrait.svg"},
             "menu_frame": {"art": "art/menu_frame_portrait.svg"},
             "holder": {"x": 0, "y": 0, "scaleX": P_HOLDER_SCALE, "scaleY": P_HOLDER_SCALE}}
    for k, name in enumerate([g.t.name for g in games] + ["menu_logo"]):
        x, y = portrait_cell(k)
        nodes[name] = {"x": x, "y": y}
    return {"stage": [P_STAGE_W, P_STAGE_H], "nodes": nodes}


def portrait_cell(k):
    """The top-left corner of menu cell k in the portrait layout (0-based, row by row)."""
    col, row = k % P_COLS, k // P_COLS
    return P_CARD_X0 + col * CARD_PITCH, P_CARD_Y0 + row * CARD_PITCH


def launcher(games):
    import random
    files = {}
    rng = random.Random(7)
    rng_out = random.Random(8)
    stage = (0, 0, STAGE_W, STAGE_H)
    files["art/menu_bg.svg"] = menu_backdrop(stage, rng, surround=SURROUND, rng_out=rng_out).text(
        view=surround_view(stage, SURROUND))
    area = (MENU_W, HOLDER_Y, GAME_W * HOLDER_SCALE, GAME_H * HOLDER_SCALE)
    files["art/menu_frame.svg"] = menu_backdrop(stage, rng, hole=framed_hole(area)).text(view=stage)
    children = [{"name": "menu_bg", "art": "art/menu_bg.svg"},
                {"name": "holder", "x": MENU_W, "y": HOLDER_Y, "scaleX": HOLDER_SCALE, "scaleY": HOLDER_SCALE},
                # over the game area's edges, so that a zoomed doll never spills onto the menu
                {"name": "menu_frame", "art": "art/menu_frame.svg"}]
    for game in games:
        n = game.t.number
        x, y = menu_cell(n - 1)
        path = "art/%s.svg" % game.t.name
        files[path] = menu_card(game).text(view=(0, 0, CARD, CARD))
        children.append({"name": game.t.name, "x": x, "y": y, "art": path})
    x, y = menu_cell(len(games))
    files["art/menu_logo.svg"] = menu_logo().text(view=(0, 0, CARD, CARD))
    children.append({"name": "menu_logo", "x": x, "y": y, "art": "art/menu_logo.svg"})
    # tap.ogg is synthesised beside the art (music.tap_sound): the shell's sound for every tap
    portrait = portrait_layout(games, files, rng, rng_out)
    files["scene.json"] = json.dumps({"format": 1, "tapSound": "tap.ogg", "backdrop": "menu_bg",
                                      "portrait": portrait,
                                      "root": {"name": "launcher", "children": children}},
                                     indent=1) + "\n"
    return files
