"""The wardrobe: tops, bottoms, dresses, shoes, socks, accessories, lip styles and teeth.

Every piece is cut from the doll's own body geometry, so it fits the doll it is drawn for.
Garments are drawn in mid tones (they are seen untinted first and must take a tint well):
outlines are a darker tone of the fill, details a lighter one.
"""

import math

from .svg import Svg, Path, smooth, poly, ellipse_path, heart_path, star_points, shade, mix
from .doll import (Geo, NECK_Y, SHOULDER_Y, WAIST_Y, HIP_Y, CROTCH_Y, KNEE_Y, ANKLE_Y, SOLE_Y,
                   EYE_SHAPES)

OUT = -45
LIGHT = 45


# ---- motifs -----------------------------------------------------------------

def motif(s, kind, x, y, r, colour):
    if kind == "heart":
        s.path(heart_path(x, y, r), fill=colour)
    elif kind == "star":
        s.path(poly(star_points(x, y, r, r * 0.45)), fill=colour)
    elif kind == "flower":
        for i in range(5):
            a = math.radians(-90 + i * 72)
            s.circle(x + r * 0.55 * math.cos(a), y + r * 0.55 * math.sin(a), r * 0.45, fill=colour)
        s.circle(x, y, r * 0.35, fill=shade(colour, -35))
    elif kind == "dot":
        s.circle(x, y, r * 0.6, fill=colour)
    elif kind == "note":
        s.ellipse(x - r * 0.3, y + r * 0.55, r * 0.42, r * 0.32, fill=colour)
        s.line([(x + r * 0.08, y + r * 0.5), (x + r * 0.08, y - r * 0.8), (x + r * 0.6, y - r * 0.45)],
               colour, r * 0.2)
    elif kind == "moon":
        p = Path()
        p.M(x + r * 0.2, y - r)
        p.C(x - r * 1.2, y - r * 0.8, x - r * 1.2, y + r * 0.8, x + r * 0.2, y + r)
        p.C(x - r * 0.45, y + r * 0.5, x - r * 0.45, y - r * 0.5, x + r * 0.2, y - r).Z()
        s.path(p, fill=colour)
    elif kind == "leaf":
        s.path(smooth([(x, y - r), (x + r * 0.6, y), (x, y + r), (x - r * 0.6, y)], corners={0, 2}),
               fill=colour)
        s.line([(x, y - r * 0.7), (x, y + r * 0.8)], shade(colour, -30), r * 0.12)
    elif kind == "snow":
        for i in range(3):
            a = math.radians(90 + i * 60)
            dx, dy = r * math.cos(a), r * math.sin(a)
            s.line([(x - dx, y - dy), (x + dx, y + dy)], colour, r * 0.22)
        s.circle(x, y, r * 0.25, fill=colour)
    elif kind == "shell":
        p = Path()
        p.M(x, y + r * 0.8)
        p.C(x - r * 1.4, y - r * 0.1, x - r * 0.6, y - r * 1.1, x, y - r)
        p.C(x + r * 0.6, y - r * 1.1, x + r * 1.4, y - r * 0.1, x, y + r * 0.8).Z()
        s.path(p, fill=colour)
        for k in (-0.45, 0, 0.45):
            s.line([(x, y + r * 0.7), (x + r * k * 1.3, y - r * 0.6)], shade(colour, -30), r * 0.1)
    elif kind == "candy":
        s.circle(x, y, r * 0.6, fill=colour)
        s.path(poly([(x - r * 0.55, y), (x - r * 1.1, y - r * 0.45), (x - r * 1.1, y + r * 0.45)]), fill=colour)
        s.path(poly([(x + r * 0.55, y), (x + r * 1.1, y - r * 0.45), (x + r * 1.1, y + r * 0.45)]), fill=colour)
    else:
        s.circle(x, y, r * 0.6, fill=colour)


# ---- garment shapes ------------------------------------------------------------

NECKS = {
    # half width at the base of the neck, depth of the neckline at the centre, V or round
    "crew": (19, 120, False),
    "high": (17, 113, False),
    "scoop": (27, 150, False),
    "v": (22, 168, True),
    "boat": (34, 124, False),
}


def bodice(g: Geo, neck="crew", hem=268, ease=3.0, flare=0.0, strap_top=None):
    """The body of a top or dress: from the shoulders (or a strapless top edge) to `hem`."""
    right = []
    if strap_top is None:
        nw, depth, vee = NECKS[neck]
        right.append((nw, NECK_Y + 2))
        right.append((g.S * 0.62 + ease, 120))
        right.append((g.S + ease, SHOULDER_Y + 1))
        start_y = 152
    else:
        depth, vee = strap_top + 6, False
        right.append((g.torso_x(strap_top) + ease - 3, strap_top - 2))
        start_y = strap_top + 14
    for y in (start_y, 176, 206, WAIST_Y, HIP_Y, 318):
        if y < hem:
            x = g.torso_x(y) + ease
            if flare and y > WAIST_Y:
                x += flare * (y - WAIST_Y) / max(1.0, hem - WAIST_Y)
            right.append((x, y))
    xh = g.torso_x(hem) + ease + (flare if hem > WAIST_Y else 0)
    right.append((xh, hem))
    pts = [(0, depth)] + right + [(-x, y) for (x, y) in reversed(right)]
    n = len(right)
    corners = {1, n, n + 1, 2 * n}
    if vee or strap_top is not None:
        corners.add(0)
    return smooth(pts, corners=corners, tension=0.9)


def sleeve(g: Geo, side, t1, ease=3.0):
    return [g.arm_path(0.0, t1, ease=ease, side=side), g.shoulder_cap(side, ease=ease)]


def puff(g: Geo, side, r=19):
    (o, i) = g.arm_at(0.14, side)
    cx, cy = (o[0] + i[0]) / 2, (o[1] + i[1]) / 2
    return ellipse_path(cx + side * 2, cy - 4, r, r * 0.92)


def skirt_x(g: Geo, top, hem, hem_w, ease, bell, y):
    """The half width of a skirt at height y (top <= y <= hem)."""
    x0 = g.torso_x(top) + ease
    t = (y - top) / (hem - top)
    x = x0 + (hem_w - x0) * (t ** bell)
    return max(x, g.torso_x(min(y, CROTCH_Y)) + ease + 1)


# The skirts and trousers among the bottoms: (top, hem, width at the hem beyond the hips, ease,
# bell) and (bottom of the legs, ease). Dresses are cut wider than all of them.
SKIRTS = {"aline": (WAIST_Y - 4, 386, 36, 4, 0.9), "pleated": (WAIST_Y - 4, 374, 28, 4, 0.8),
          "tutu": (WAIST_Y - 2, 322, 44, 4, 0.45), "tutu_under": (WAIST_Y - 2, 338, 36, 4, 0.5),
          "maxi": (WAIST_Y - 4, 576, 40, 4, 1.1)}
TROUSERS = {"shorts": (376, 4), "jeans": (582, 4), "capri": (520, 1.8)}


def bottoms_cover(g: Geo, y):
    """How far from the centre line any bottoms reach at height y, outline and waistband
    included: a dress that is to hide them is wider there."""
    x = 0.0
    for top, hem, extra, ease, bell in SKIRTS.values():
        if top <= y <= hem:
            x = max(x, skirt_x(g, top, hem, g.H + extra, ease, bell, y) + 2)
    for bottom_y, ease in TROUSERS.values():
        if WAIST_Y - 6 <= y <= CROTCH_Y + 4:
            x = max(x, g.torso_x(y) + ease + 2.5)
        if 296 <= y <= bottom_y:
            x = max(x, g.leg_at(y, 1, ease)[0] + 2)
    return x


def skirt(g: Geo, top, hem, hem_w, ease=3.0, bell=0.5, edge="curve", n_scallop=8, cover=None):
    """A skirt from `top` to `hem`, as wide as hem_w at the hem, never narrower than the hips
    (nor, with `cover`, than cover(y) at each height y)."""
    right = []
    steps = 8 if cover else 5
    for k in range(steps + 1):
        t = k / steps
        y = top + (hem - top) * t
        x = skirt_x(g, top, hem, hem_w, ease, bell, y)
        if cover:
            x = max(x, cover(y))
        right.append((x, y))
    left = [(-x, y) for (x, y) in reversed(right)]
    bottom = []
    if edge == "curve":
        bottom = [(0, hem + 8)]
    elif edge == "scallop":
        for k in range(1, n_scallop * 2):
            x = hem_w - k * hem_w / n_scallop
            bottom.append((x, hem + (8 if k % 2 else -2)))
    elif edge == "zigzag":
        for k in range(1, n_scallop * 2):
            x = hem_w - k * hem_w / n_scallop
            bottom.append((x, hem + (10 if k % 2 else -4)))
    pts = right + bottom + left
    corners = {0, len(right) - 1, len(right) + len(bottom), len(pts) - 1}
    if edge == "zigzag":
        corners |= set(range(len(right), len(right) + len(bottom)))
    return smooth(pts, corners=corners, tension=0.9), right


def trouser_legs(g: Geo, bottom, ease=4.0):
    pieces = [g.torso_path(WAIST_Y - 4, CROTCH_Y + 4, ease=ease)]
    for side in (1, -1):
        pieces.append(g.leg_path(296, bottom, side, ease=ease))
    return pieces


class Item:
    """A garment picture plus the name used in its option card."""

    def __init__(self, svg, label):
        self.svg = svg
        self.label = label


# ---- tops ----------------------------------------------------------------------

def top(g: Geo, style, c, c2, mk):
    s = Svg()
    out = shade(c, OUT)
    lt = shade(c, LIGHT)
    if style == "tee":
        pieces = [bodice(g, "crew", 268)] + sleeve(g, 1, 0.32) + sleeve(g, -1, 0.32)
        s.outlined(pieces, c, out, 4)
        s.curve([(-19, NECK_Y + 3), (0, 123), (19, NECK_Y + 3)], lt, 4)
        for side in (1, -1):
            o, i = g.arm_at(0.30, side, 3)
            s.line([o, i], lt, 3)
        motif(s, mk, 0, 196, 17, c2)
    elif style == "tank":
        body = bodice(g, strap_top=160, hem=270)
        s.outlined([body], c, out, 4)
        for side in (1, -1):
            x0 = side * (g.S - 18)
            s.line([(x0, 162), (side * (g.S - 16), SHOULDER_Y - 6)], out, 9)
            s.line([(x0, 162), (side * (g.S - 16), SHOULDER_Y - 6)], c, 5)
        for y in (196, 220, 244):
            x = g.torso_x(y) + 2
            s.line([(-x, y), (x, y)], c2, 8)
    elif style == "sweater":
        pieces = [bodice(g, "high", 286)] + sleeve(g, 1, 1.0, 4) + sleeve(g, -1, 1.0, 4)
        s.outlined(pieces, c, out, 4)
        for side in (1, -1):
            o, i = g.arm_at(0.92, side, 4)
            o2, i2 = g.arm_at(1.0, side, 4)
            s.path(poly([o, o2, i2, i]), fill=lt)
        x = g.torso_x(278) + 3
        s.rect(-x + 1, 276, 2 * x - 2, 9, fill=lt, r=3)
        s.curve([(-17, NECK_Y + 3), (0, 117), (17, NECK_Y + 3)], lt, 5)
        for k in (-18, 0, 18):
            s.curve([(k, 140), (k + 4, 170), (k - 4, 200), (k + 4, 230), (k, 262)], lt, 3)
    elif style == "blouse":
        pieces = [bodice(g, "crew", 264, flare=4), puff(g, 1), puff(g, -1)]
        s.outlined(pieces, c, out, 4)
        for side in (1, -1):
            col = smooth([(side * 2, 122), (side * 22, NECK_Y), (side * 30, 124), (side * 14, 138)])
            s.path(col, fill=mix(c2, (140, 140, 140), 0.3), stroke=shade(c2, -40), sw=2.5)
        for y in (150, 180, 210, 240):
            s.circle(0, y, 4, fill=c2)
        for side in (1, -1):
            o, i = g.arm_at(0.14, side)
            s.curve([(side * (g.S - 8), 130), (side * (g.S + 8), 142)], lt, 3)
    elif style == "sailor":
        pieces = [bodice(g, "v", 270)] + sleeve(g, 1, 0.34) + sleeve(g, -1, 0.34)
        s.outlined(pieces, c, out, 4)
        for side in (1, -1):
            col = poly([(side * 22, NECK_Y + 2), (side * (g.S - 6), 124), (side * (g.S - 12), 162),
                        (0 + side * 2, 170)])
            s.path(col, fill=c2, stroke=shade(c2, -40), sw=2.5)
            s.line([(side * 26, 118), (side * (g.S - 14), 130), (side * (g.S - 18), 155)], lt, 2.5)
            o, i = g.arm_at(0.27, side, 3)
            s.line([o, i], c2, 5)
        s.path(smooth([(0, 170), (-16, 160), (-14, 182)], corners={0}), fill=(140, 40, 50))
        s.path(smooth([(0, 170), (16, 160), (14, 182)], corners={0}), fill=(140, 40, 50))
        s.circle(0, 170, 5, fill=(120, 30, 40))
    elif style == "peplum":
        body = bodice(g, "scoop", 250)
        pep, _ = skirt(g, 244, 290, g.H + 14, ease=3, bell=0.8, edge="scallop", n_scallop=6)
        s.outlined([pep, body] + [g.shoulder_cap(sd, 4) for sd in (1, -1)], c, out, 4)
        s.line([(-(g.W + 3), 246), (g.W + 3, 246)], c2, 7)
        motif(s, "dot", 0, 246, 10, shade(c2, 30))
        for k in (-30, -10, 10, 30):
            s.line([(k * 0.6, 252), (k, 284)], lt, 2.5)
    elif style == "hoodie":
        pieces = [bodice(g, "crew", 290)] + sleeve(g, 1, 0.95, 4) + sleeve(g, -1, 0.95, 4)
        s.outlined(pieces, c, out, 4)
        s.path(smooth([(-26, 114), (0, 136), (26, 114), (20, 106), (0, 122), (-20, 106)]), fill=shade(c, -22))
        s.line([(-8, 128), (-9, 170)], lt, 3)
        s.line([(8, 128), (9, 170)], lt, 3)
        s.path(smooth([(-30, 236), (30, 236), (38, 276), (-38, 276)], corners={0, 1, 2, 3}), fill=shade(c, -15),
               stroke=shade(c, -35), sw=2.5)
        motif(s, mk, 0, 190, 14, c2)
    elif style == "jacket":
        pieces = [bodice(g, "v", 252)] + sleeve(g, 1, 0.9, 4) + sleeve(g, -1, 0.9, 4)
        s.outlined(pieces, c, out, 4)
        for side in (1, -1):
            s.path(poly([(side * 22, NECK_Y + 2), (side * 30, 124), (side * 16, 150), (side * 2, 166)]),
                   fill=lt)
            o, i = g.arm_at(0.84, side, 4)
            o2, i2 = g.arm_at(0.9, side, 4)
            s.path(poly([o, o2, i2, i]), fill=c2)
        for y in (190, 220):
            s.circle(-6, y, 4, fill=c2)
        s.line([(0, 168), (0, 252)], out, 2.5)
    else:
        raise ValueError(style)
    return s


# ---- bottoms -------------------------------------------------------------------

def waistband(s, g, c, y=WAIST_Y, h=10, ease=4):
    x = g.torso_x(y) + ease
    s.path(smooth([(-x, y - 4), (x, y - 4), (x + 0.5, y + h - 4), (-x - 0.5, y + h - 4)], corners={0, 1, 2, 3}),
           fill=c, stroke=shade(c, -35), sw=2)


def bottom(g: Geo, style, c, c2, mk):
    s = Svg()
    out = shade(c, OUT)
    lt = shade(c, LIGHT)
    if style == "aline":
        top_y, hem, extra, ease, bell = SKIRTS["aline"]
        sk, right = skirt(g, top_y, hem, g.H + extra, ease=ease, bell=bell)
        s.outlined([sk], c, out, 4)
        waistband(s, g, shade(c, -15))
        for k in (-0.5, 0, 0.5):
            s.curve([(k * 30, 262), (k * 50, 320), (k * 70, 380)], lt, 2.5)
        motif(s, mk, g.H + 8, 350, 10, c2)
    elif style == "pleated":
        top_y, hem, extra, ease, bell = SKIRTS["pleated"]
        sk, right = skirt(g, top_y, hem - 10, g.H + extra, ease=ease, bell=bell, edge="zigzag", n_scallop=7)
        s.outlined([sk], c, out, 4)
        waistband(s, g, c2)
        for k in range(-3, 4):
            s.line([(k * 10, 258), (k * (g.H + 28) / 3.5, 362)], out, 2)
        s.line([(-(g.H + 26), 344), (g.H + 26, 344)], lt, 4)
    elif style == "shorts":
        pieces = trouser_legs(g, *TROUSERS["shorts"])
        s.outlined(pieces, c, out, 4)
        waistband(s, g, shade(c, -15))
        for side in (1, -1):
            ox, ix = g.leg_at(368, side, 4)
            s.line([(ox, 366), (ix, 366)], lt, 6)
            s.curve([(side * (g.W - 4), 252), (side * (g.W - 2), 276), (side * (g.H + 2), 282)], lt, 2.5)
        motif(s, mk, g.lx + 8, 322, 8, c2)
    elif style == "jeans":
        pieces = trouser_legs(g, *TROUSERS["jeans"])
        s.outlined(pieces, c, out, 4)
        waistband(s, g, shade(c, -15))
        for side in (1, -1):
            s.curve([(side * g.lx, 340), (side * (g.lx - 1), 470), (side * (g.lx - 1), 576)], lt, 2.5)
            ox, ix = g.leg_at(572, side, 4)
            s.line([(ox, 572), (ix, 572)], lt, 6)
            s.curve([(side * (g.W - 6), 252), (side * (g.W - 3), 276), (side * (g.H + 3), 282)], lt, 2.5)
        s.line([(0, 252), (0, 300)], out, 2.5)
        for x in (-24, 24):
            s.rect(x - 3, 240, 6, 12, fill=lt, r=2)
    elif style == "tutu":
        top_y, hem, extra, ease, bell = SKIRTS["tutu_under"]
        inner, _ = skirt(g, top_y, hem - 10, g.H + extra, ease=ease, bell=bell, edge="scallop", n_scallop=9)
        top_y, hem, extra, ease, bell = SKIRTS["tutu"]
        outer, _ = skirt(g, top_y, hem - 10, g.H + extra, ease=ease, bell=bell, edge="scallop", n_scallop=9)
        s.outlined([inner], shade(c, -20), shade(c, -60), 4)
        s.outlined([outer], c, out, 4)
        waistband(s, g, c2)
        for k in range(-4, 5):
            s.line([(k * 7, 258), (k * 12, 306)], lt, 2.5)
        motif(s, "star", -(g.H + 18), 290, 8, shade(c2, 30))
        motif(s, "star", g.H + 24, 296, 6, shade(c2, 30))
    elif style == "capri":
        pieces = trouser_legs(g, *TROUSERS["capri"])
        s.outlined(pieces, c, out, 3.5)
        waistband(s, g, c2, ease=2)
        for side in (1, -1):
            for y in range(350, 510, 34):
                ox, ix = g.leg_at(y, side, 1.8)
                s.circle((ox + ix) / 2 + side * ((y // 34) % 2) * 6 - side * 3, y, 4, fill=lt)
            ox, ix = g.leg_at(512, side, 1.8)
            s.line([(ox, 512), (ix, 512)], c2, 5)
    elif style == "maxi":
        top_y, hem, extra, ease, bell = SKIRTS["maxi"]
        sk, right = skirt(g, top_y, hem - 10, g.H + extra, ease=ease, bell=bell, edge="scallop", n_scallop=7)
        s.outlined([sk], c, out, 4)
        waistband(s, g, shade(c, -15))
        for y in (440,):
            x = [px for (px, py) in right if py >= y][0]
            s.curve([(-x + 2, y), (0, y + 6), (x - 2, y)], lt, 4)
        for (x, y) in ((-24, 320), (20, 380), (-30, 470), (28, 510), (0, 420)):
            motif(s, mk, x, y, 9, c2)
    else:
        raise ValueError(style)
    return s


# ---- dresses -------------------------------------------------------------------

def dress(g: Geo, style, c, c2, mk):
    s = Svg()
    # every skirt starts above the bottoms' waistband and is wider than every pair of bottoms
    # wherever they overlap, so a dress hides what it covers at the hips and at the hem
    # (and never narrower lower down: a dress falls from the hips, it does not draw in again)
    def cover(y):
        return max(bottoms_cover(g, yy) for yy in range(WAIST_Y - 8, int(y) + 1, 3)) + 2.5
    out = shade(c, OUT)
    lt = shade(c, LIGHT)
    if style == "sundress":
        body = bodice(g, strap_top=158, hem=WAIST_Y + 6)
        sk, _ = skirt(g, WAIST_Y - 8, 400, g.H + 40, ease=3, bell=0.9, cover=cover)
        s.outlined([sk, body], c, out, 4)
        for side in (1, -1):
            s.line([(side * (g.S - 18), 160), (side * (g.S - 16), SHOULDER_Y - 6)], out, 9)
            s.line([(side * (g.S - 18), 160), (side * (g.S - 16), SHOULDER_Y - 6)], c, 5)
        s.line([(-(g.W + 3), WAIST_Y), (g.W + 3, WAIST_Y)], c2, 8)
        s.path(smooth([(0, WAIST_Y), (-18, WAIST_Y - 10), (-16, WAIST_Y + 10)], corners={0}), fill=c2)
        s.path(smooth([(0, WAIST_Y), (18, WAIST_Y - 10), (16, WAIST_Y + 10)], corners={0}), fill=c2)
        for (x, y) in ((-30, 300), (24, 330), (-8, 370), (40, 380), (-48, 360), (8, 290)):
            motif(s, mk, x, y, 8, lt)
    elif style == "ballgown":
        body = bodice(g, "boat", WAIST_Y + 6)
        sk, right = skirt(g, WAIST_Y - 8, 604, g.H + 100, ease=3, bell=0.6, edge="scallop", n_scallop=8, cover=cover)
        s.outlined([sk, body, puff(g, 1, 21), puff(g, -1, 21)], c, out, 4)
        for y, w in ((380, 0.7), (480, 0.85)):
            x = [px for (px, py) in right if py >= y][0]
            pts = []
            for k in range(9):
                xx = -x + k * 2 * x / 8
                pts.append((xx, y + (8 if k % 2 else 0)))
            s.curve(pts, lt, 4)
        s.line([(-(g.W + 3), WAIST_Y + 2), (g.W + 3, WAIST_Y + 2)], c2, 7)
        motif(s, mk, 0, 160, 10, c2)
    elif style == "party":
        body = bodice(g, "crew", WAIST_Y + 6)
        sk, _ = skirt(g, WAIST_Y - 8, 372, g.H + 48, ease=3, bell=0.45, edge="scallop", n_scallop=8, cover=cover)
        pieces = [sk, body] + sleeve(g, 1, 0.24) + sleeve(g, -1, 0.24)
        s.outlined(pieces, c, out, 4)
        for (x, y) in ((-40, 290), (-12, 310), (18, 290), (44, 316), (-28, 345), (6, 344), (36, 350),
                       (-56, 330), (-2, 275)):
            s.circle(x, y, 5, fill=lt)
        s.line([(-(g.W + 3), WAIST_Y), (g.W + 3, WAIST_Y)], c2, 8)
        motif(s, "heart", 0, WAIST_Y, 9, shade(c2, 30))
    elif style == "tiered":
        body = bodice(g, "scoop", WAIST_Y + 6)
        t3, _ = skirt(g, WAIST_Y - 8, 440, g.H + 46, ease=3, bell=0.8, edge="curve", cover=cover)
        s.outlined([t3, body] + [g.shoulder_cap(sd, 3.5) for sd in (1, -1)], c, out, 4)
        for y, w in ((320, g.H + 16), (384, g.H + 32)):
            s.curve([(-w, y), (-w / 2, y + 6), (0, y + 4), (w / 2, y + 6), (w, y)], shade(c, -30), 4)
            s.curve([(-w + 4, y + 8), (0, y + 12), (w - 4, y + 8)], lt, 3)
        for y in (170, 200, 228):
            motif(s, "dot", 0, y, 6, c2)
    elif style == "maxi":
        body = bodice(g, "v", WAIST_Y + 6)
        sk, _ = skirt(g, WAIST_Y - 8, 596, g.H + 46, ease=3, bell=1.0, edge="curve", cover=cover)
        s.outlined([sk, body], c, out, 4)
        s.line([(-(g.W + 3), WAIST_Y), (g.W + 3, WAIST_Y)], shade(c, -25), 6)
        for (x, y) in ((-26, 300), (22, 340), (-34, 420), (30, 460), (-8, 520), (0, 380), (40, 540),
                       (-46, 540)):
            motif(s, mk, x, y, 10, c2)
    elif style == "shirtdress":
        body = bodice(g, "crew", WAIST_Y + 6)
        sk, _ = skirt(g, WAIST_Y - 8, 396, g.H + 22, ease=3, bell=1.0, cover=cover)
        pieces = [sk, body] + sleeve(g, 1, 0.95, 4) + sleeve(g, -1, 0.95, 4)
        s.outlined(pieces, c, out, 4)
        for side in (1, -1):
            s.path(poly([(side * 2, 124), (side * 21, NECK_Y + 1), (side * 32, 122), (side * 14, 136)]),
                   fill=lt, stroke=out, sw=2)
            o, i = g.arm_at(0.88, side, 4)
            o2, i2 = g.arm_at(0.95, side, 4)
            s.path(poly([o, o2, i2, i]), fill=c2)
            s.rect(side * 28 - 12, 300, 24, 22, fill=shade(c, -15), r=4)
        for y in (150, 180, 210, 270, 300, 330):
            s.circle(0, y, 3.5, fill=c2)
        s.line([(-(g.W + 3), WAIST_Y), (g.W + 3, WAIST_Y)], c2, 7)
    elif style == "princess":
        body = bodice(g, strap_top=152, hem=WAIST_Y + 6)
        sk, right = skirt(g, WAIST_Y - 8, 600, g.H + 88, ease=3, bell=0.55, edge="curve", cover=cover)
        s.outlined([sk, body], c, out, 4)
        for side in (1, -1):
            fr = smooth([(side * 4, 156), (side * (g.S - 2), 146), (side * (g.S + 14), 138),
                         (side * (g.S + 12), 154), (side * (g.S - 2), 160), (side * 6, 166)])
            s.path(fr, fill=lt, stroke=out, sw=2.5)
        for (x, y) in ((-40, 320), (30, 360), (-60, 430), (50, 470), (-14, 500), (70, 560), (-80, 560),
                       (10, 410)):
            motif(s, "star", x, y, 8, c2)
        s.path(smooth([(0, WAIST_Y - 8), (12, WAIST_Y), (0, WAIST_Y + 12), (-12, WAIST_Y)]), fill=c2)
    else:
        raise ValueError(style)
    return s


# ---- shoes and socks -------------------------------------------------------------

def shoes(g: Geo, style, c, c2, mk):
    s = Svg()
    out = shade(c, OUT)
    lt = shade(c, LIGHT)
    lx = g.lx
    for side in (1, -1):
        def P(pts):
            return [(side * x, y) for (x, y) in pts]
        if style == "flats":
            p = smooth(P([(lx - 12, 601), (lx + 11, 598), (lx + 22, 604), (lx + 29, 613), (lx + 22, 623),
                          (lx - 11, 623), (lx - 15, 612)]))
            s.path(p, fill=c, stroke=out, sw=3.5)
            motif(s, "dot", side * (lx + 4), 603, 7, c2)
            s.path(smooth(P([(lx - 10, 620), (lx + 22, 620), (lx + 20, 624), (lx - 10, 624)])), fill=out)
        elif style == "sneakers":
            p = smooth(P([(lx - 12, 578), (lx + 11, 578), (lx + 14, 594), (lx + 27, 603), (lx + 31, 614),
                          (lx + 26, 624), (lx - 12, 624), (lx - 15, 600)]))
            s.path(p, fill=c, stroke=out, sw=3.5)
            s.path(smooth(P([(lx - 14, 614), (lx + 30, 614), (lx + 27, 624), (lx - 13, 624)]),
                          corners={0, 1}), fill=mix(c, (140, 140, 140), 0.6))
            for k in range(3):
                y = 585 + k * 8
                s.line(P([(lx - 6, y), (lx + 8, y + 3)]), lt, 3)
            motif(s, mk, side * (lx - 6), 604, 6, c2)
        elif style == "boots":
            pieces = [g.leg_path(472, ANKLE_Y + 6, side, ease=4.5), g.foot_path(side, ease=3.5, toe=2)]
            s.outlined(pieces, c, out, 4)
            ox, ix = g.leg_at(476, side, 6)
            s.path(smooth([(ox, 468), (ix, 468), (ix, 484), (ox, 484)], corners={0, 1, 2, 3}), fill=c2,
                   stroke=shade(c2, -35), sw=2.5)
            s.path(poly(P([(lx - 12, 612), (lx - 2, 612), (lx - 2, 625), (lx - 12, 625)])), fill=out)
            s.curve([(side * (lx + 10), 500), (side * (lx + 12), 540)], lt, 4)
        elif style == "sandals":
            s.path(smooth(P([(lx - 14, 618), (lx + 28, 616), (lx + 28, 624), (lx - 14, 625)]), corners={0, 1, 2, 3}),
                   fill=c, stroke=out, sw=2.5)
            s.line(P([(lx - 10, 604), (lx + 18, 604)]), c, 5)
            s.line(P([(lx - 10, 588), (lx + 10, 588)]), c, 5)
            s.line(P([(lx - 11, 589), (lx - 12, 616)]), c, 4)
            motif(s, "flower", side * (lx + 6), 603, 8, c2)
        elif style == "maryjanes":
            p = smooth(P([(lx - 12, 600), (lx + 11, 597), (lx + 22, 603), (lx + 29, 613), (lx + 22, 624),
                          (lx - 11, 624), (lx - 15, 612)]))
            s.path(p, fill=c, stroke=out, sw=3.5)
            s.line(P([(lx - 10, 596), (lx + 11, 591)]), out, 6)
            s.line(P([(lx - 10, 596), (lx + 11, 591)]), c, 3)
            s.rect(side * (lx + 11) - 3, 588, 6, 6, fill=c2)
            s.curve(P([(lx + 10, 605), (lx + 22, 609)]), lt, 3)
            s.path(poly(P([(lx - 12, 618), (lx - 3, 618), (lx - 3, 627), (lx - 12, 627)])), fill=out)
        elif style == "rainboots":
            pieces = [g.leg_path(508, ANKLE_Y + 6, side, ease=7.5), g.foot_path(side, ease=4.5, toe=3)]
            s.outlined(pieces, c, out, 4)
            ox, ix = g.leg_at(510, side, 8)
            s.line([(ox, 511), (ix, 511)], lt, 5)
            s.curve([(side * (lx + 10), 524), (side * (lx + 12), 566)], lt, 5)
            motif(s, mk, side * (lx - 2), 550, 8, c2)
            s.path(smooth(P([(lx - 17, 617), (lx + 32, 617), (lx + 29, 626), (lx - 16, 626)]), corners={0, 1}),
                   fill=out)
        else:
            raise ValueError(style)
    return s


def socks(g: Geo, style, c, c2, mk):
    s = Svg()
    out = shade(c, -38)
    lt = shade(c, LIGHT)
    for side in (1, -1):
        if style == "ankle":
            pieces = [g.leg_path(556, ANKLE_Y + 6, side, ease=1.8), g.foot_path(side, ease=1.8)]
            s.outlined(pieces, c, out, 3)
            ox, ix = g.leg_at(556, side, 2.5)
            pts = []
            for k in range(7):
                x = ox + (ix - ox) * k / 6
                pts.append((x, 556 + (5 if k % 2 else 0)))
            s.curve(pts, lt, 6)
        elif style == "knee":
            pieces = [g.leg_path(448, ANKLE_Y + 6, side, ease=1.8), g.foot_path(side, ease=1.8)]
            s.outlined(pieces, c, out, 3)
            for y in (458, 470):
                ox, ix = g.leg_at(y, side, 2)
                s.line([(ox, y), (ix, y)], c2, 5)
            motif(s, mk, side * (g.lx + 2), 520, 7, lt)
        elif style == "tights":
            pieces = [g.leg_path(300, ANKLE_Y + 6, side, ease=1.4), g.foot_path(side, ease=1.6)]
            if side == 1:
                pieces.insert(0, g.torso_path(WAIST_Y + 20, CROTCH_Y, ease=1.4))
            s.outlined(pieces, c, out, 3)
            for y in range(360, 580, 38):
                for dx in (-0.5, 0.5):
                    ox, ix = g.leg_at(y + (19 if dx > 0 else 0), side, 0)
                    cx = (ox + ix) / 2 + side * dx * 12
                    motif(s, "dot", cx, y + (19 if dx > 0 else 0), 6, lt)
        elif style == "stripes":
            pieces = [g.leg_path(404, ANKLE_Y + 6, side, ease=1.8), g.foot_path(side, ease=1.8)]
            s.outlined(pieces, c, out, 3)
            for y in range(414, 586, 26):
                ox, ix = g.leg_at(y + 6, side, 1.8)
                s.line([(ox - side * 1, y + 6), (ix + side * 1, y + 6)], c2, 10)
        else:
            raise ValueError(style)
    return s


# ---- accessories -----------------------------------------------------------------

def necklace(g: Geo, c, mk):
    s = Svg()
    chain = [(-22, 112), (-16, 134), (0, 146), (16, 134), (22, 112)]
    s.curve(chain, shade(c, -30), 4)
    s.curve(chain, c, 2)
    motif(s, mk, 0, 156, 11, c)
    s.circle(0, 146, 3.5, fill=shade(c, -30))
    return s


def earring(g: Geo, side, c, mk):
    d = g.d
    s = Svg()
    ex = side * (d.head_w - 3)
    ey = g.hc + d.head_h * 0.22 + 16
    s.circle(ex, ey, 4, fill=shade(c, -30))
    s.line([(ex, ey), (ex, ey + 10)], shade(c, -30), 2.5)
    motif(s, mk, ex, ey + 20, 9, c)
    return s


def earrings(g: Geo, c, mk, sides=(1, -1)):
    s = Svg()
    for side in sides:
        e = earring(g, side, c, mk)
        s.items.extend(e.items)
        s.box.merge(e.box)
    return s


def hair_bow(g: Geo, c, kind):
    d = g.d
    s = Svg()
    x, y = d.head_w * 0.66, g.head_top + 26
    out = shade(c, -40)
    if kind == "flower":
        motif(s, "flower", x, y, 24, c)
        s.circle(x, y, 7, fill=shade(c, -35))
        return s
    if kind == "star":
        s.path(poly(star_points(x, y, 22, 10, rot=-80)), fill=c, stroke=out, sw=3)
        return s
    left = smooth([(x, y), (x - 26, y - 16), (x - 24, y + 14)], corners={0})
    right = smooth([(x, y), (x + 26, y - 12), (x + 22, y + 18)], corners={0})
    s.outlined([left, right], c, out, 3.5)
    s.circle(x, y + 1, 7, fill=shade(c, -20), stroke=out, sw=2)
    s.line([(x - 14, y - 6), (x - 8, y)], shade(c, 40), 2.5)
    return s


def bracelets(g: Geo, c, c2, sides=(1, -1)):
    s = Svg()
    for side in sides:
        o, i = g.arm_at(0.94, side, 3)
        cx, cy = (o[0] + i[0]) / 2, (o[1] + i[1]) / 2
        s.ellipse(cx, cy, 11, 4.5, fill=None, stroke=shade(c, -35), sw=7)
        s.ellipse(cx, cy, 11, 4.5, fill=None, stroke=c, sw=4)
        s.circle(cx, cy + 4, 3.5, fill=c2)
    return s


def hand_prop(g: Geo, kind, c, c2):
    """Something held in the doll's left hand (the viewer's left)."""
    hx, hy = g.hand_centre(-1)
    s = Svg()
    out = shade(c, -40)
    if kind == "bag":
        s.curve([(hx - 12, hy + 14), (hx, hy - 6), (hx + 12, hy + 14)], out, 4)
        s.path(smooth([(hx - 22, hy + 12), (hx + 22, hy + 12), (hx + 26, hy + 46), (hx - 26, hy + 46)],
                      corners={0, 1, 2, 3}), fill=c, stroke=out, sw=3)
        s.rect(hx - 22, hy + 12, 44, 10, fill=shade(c, -20))
        motif(s, "heart", hx, hy + 32, 7, c2)
    elif kind == "wand":
        s.line([(hx + 2, hy + 30), (hx - 8, hy - 70)], out, 6)
        s.line([(hx + 2, hy + 30), (hx - 8, hy - 70)], shade(c, 30), 3)
        s.path(poly(star_points(hx - 9, hy - 80, 20, 9)), fill=c2, stroke=shade(c2, -40), sw=3)
    elif kind == "balloon":
        s.curve([(hx, hy), (hx - 12, hy - 60), (hx + 4, hy - 120), (hx - 6, hy - 170)], (90, 90, 90), 2)
        s.ellipse(hx - 6, hy - 200, 26, 32, fill=c, stroke=out, sw=3)
        s.path(poly([(hx - 6, hy - 168), (hx - 12, hy - 160), (hx, hy - 160)]), fill=out)
        s.ellipse(hx - 14, hy - 212, 6, 10, fill=shade(c, 50))
    elif kind == "flowers":
        for (dx, dy) in ((-10, -46), (8, -50), (0, -62), (-16, -62), (14, -66)):
            s.line([(hx, hy + 6), (hx + dx, hy + dy)], (50, 100, 50), 3)
        for (dx, dy), col in zip(((-10, -46), (8, -50), (0, -62), (-16, -62), (14, -66)),
                                 (c, c2, c, c2, c)):
            motif(s, "flower", hx + dx, hy + dy, 11, col)
        s.path(poly([(hx - 10, hy - 10), (hx + 10, hy - 10), (hx + 4, hy + 16), (hx - 4, hy + 16)]),
               fill=shade(c2, 20))
    elif kind == "umbrella":
        s.line([(hx, hy + 20), (hx, hy - 130)], (80, 70, 60), 4)
        s.curve([(hx, hy + 20), (hx + 8, hy + 28), (hx + 14, hy + 20)], (80, 70, 60), 4)
        p = Path()
        p.M(hx - 60, hy - 120)
        p.C(hx - 56, hy - 180, hx + 56, hy - 180, hx + 60, hy - 120)
        p.Q(hx + 40, hy - 132, hx + 20, hy - 120).Q(hx, hy - 132, hx - 20, hy - 120)
        p.Q(hx - 40, hy - 132, hx - 60, hy - 120).Z()
        s.path(p, fill=c, stroke=out, sw=3)
        s.curve([(hx, hy - 166), (hx - 18, hy - 145), (hx - 20, hy - 122)], c2, 3)
        s.curve([(hx, hy - 166), (hx + 18, hy - 145), (hx + 20, hy - 122)], c2, 3)
    elif kind == "lollipop":
        s.line([(hx, hy + 10), (hx - 4, hy - 60)], (130, 120, 110), 5)
        s.circle(hx - 4, hy - 80, 26, fill=c, stroke=out, sw=3)
        s.curve([(hx - 4, hy - 80), (hx + 8, hy - 84), (hx + 2, hy - 96), (hx - 14, hy - 90),
                 (hx - 18, hy - 72), (hx - 2, hy - 60), (hx + 16, hy - 70)], c2, 5)
    elif kind == "icecream":
        s.path(poly([(hx - 14, hy - 20), (hx + 14, hy - 20), (hx, hy + 20)]), fill=(130, 90, 50),
               stroke=(90, 60, 30), sw=3)
        s.circle(hx, hy - 32, 16, fill=c, stroke=out, sw=3)
        s.circle(hx - 2, hy - 52, 13, fill=c2, stroke=shade(c2, -40), sw=3)
        s.circle(hx + 1, hy - 68, 5, fill=(140, 30, 40))
    elif kind == "mic":
        s.path(smooth([(hx - 5, hy + 16), (hx + 5, hy + 16), (hx + 7, hy - 30), (hx - 7, hy - 30)],
                      corners={0, 1}), fill=(70, 70, 80))
        s.circle(hx, hy - 40, 14, fill=c, stroke=out, sw=3)
        s.curve([(hx - 9, hy - 46), (hx - 2, hy - 50)], shade(c, 50), 3)
    elif kind == "book":
        s.path(poly([(hx - 24, hy - 4), (hx + 20, hy - 10), (hx + 26, hy + 44), (hx - 18, hy + 50)]), fill=c,
               stroke=out, sw=3)
        s.line([(hx - 12, hy - 5), (hx - 6, hy + 48)], shade(c, -25), 3)
        motif(s, "star", hx + 6, hy + 20, 8, c2)
    elif kind == "shell":
        motif(s, "shell", hx, hy + 14, 24, c)
    else:
        s.circle(hx, hy, 20, fill=c)
    return s


def headwear(g: Geo, kind, c, c2):
    d = g.d
    s = Svg()
    T = g.head_top
    hw = d.head_w
    out = shade(c, -40)
    if kind == "tiara":
        pts = [(-40, T + 10), (-30, T - 14), (-16, T + 2), (0, T - 28), (16, T + 2), (30, T - 14), (40, T + 10)]
        p = poly(pts + [(36, T + 14), (0, T + 4), (-36, T + 14)])
        s.path(p, fill=c, stroke=out, sw=3)
        s.circle(0, T - 4, 6, fill=c2)
        s.circle(-28, T + 4, 4, fill=c2)
        s.circle(28, T + 4, 4, fill=c2)
    elif kind == "crown":
        pts = [(-44, T + 6), (-46, T - 30), (-24, T - 12), (0, T - 40), (24, T - 12), (46, T - 30), (44, T + 6)]
        s.path(poly(pts + [(0, T + 12)]), fill=c, stroke=out, sw=3.5)
        for x in (-22, 0, 22):
            s.circle(x, T - 2, 5, fill=c2)
    elif kind == "headband":
        s.curve([(-(hw + 6), -20), (-(hw * 0.7), T - 4), (0, T - 14), (hw * 0.7, T - 4), (hw + 6, -20)],
                out, 13)
        s.curve([(-(hw + 6), -20), (-(hw * 0.7), T - 4), (0, T - 14), (hw * 0.7, T - 4), (hw + 6, -20)],
                c, 8)
        motif(s, "heart", hw * 0.55, T + 2, 13, c2)
    elif kind == "flowercrown":
        for k in range(7):
            a = math.pi * (1.15 + 0.7 * k / 6)
            x = (hw + 4) * math.cos(a)
            y = g.hc + (d.head_h + 4) * math.sin(a)
            motif(s, "leaf", x + 6, y + 6, 10, (60, 110, 60))
            motif(s, "flower", x, y, 16, c if k % 2 == 0 else c2)
    elif kind == "beanie":
        p = Path()
        p.M(-(hw + 8), -46)
        p.C(-(hw + 10), T - 40, hw + 10, T - 40, hw + 8, -46)
        p.Z()
        s.path(p, fill=c, stroke=out, sw=4)
        s.path(smooth([(-(hw + 10), -60), (hw + 10, -60), (hw + 10, -42), (-(hw + 10), -42)],
                      corners={0, 1, 2, 3}), fill=c2, stroke=shade(c2, -40), sw=3)
        s.circle(0, T - 36, 16, fill=c2, stroke=shade(c2, -40), sw=3)
        for x in range(-60, 61, 20):
            s.line([(x, -64), (x * 0.8, T - 8)], shade(c, 30), 3)
    elif kind == "sunhat":
        s.ellipse(0, T + 22, hw + 56, 22, fill=c, stroke=out, sw=4)
        p = Path()
        p.M(-(hw * 0.8), T + 22)
        p.C(-(hw * 0.8), T - 46, hw * 0.8, T - 46, hw * 0.8, T + 22).Z()
        s.path(p, fill=c, stroke=out, sw=4)
        s.path(smooth([(-(hw * 0.8), T + 6), (hw * 0.8, T + 6), (hw * 0.8, T + 20), (-(hw * 0.8), T + 20)],
                      corners={0, 1, 2, 3}), fill=c2)
        motif(s, "flower", hw * 0.6, T + 10, 14, c2)
    elif kind == "earmuffs":
        s.curve([(-(hw + 4), -10), (-(hw * 0.7), T - 10), (0, T - 22), (hw * 0.7, T - 10), (hw + 4, -10)],
                out, 10)
        s.curve([(-(hw + 4), -10), (-(hw * 0.7), T - 10), (0, T - 22), (hw * 0.7, T - 10), (hw + 4, -10)],
                c, 6)
        for side in (1, -1):
            s.circle(side * (hw + 6), 4, 26, fill=c2, stroke=shade(c2, -40), sw=4)
            s.circle(side * (hw + 2), -2, 9, fill=shade(c2, 40))
    elif kind == "cap":
        p = Path()
        p.M(-(hw + 6), -54)
        p.C(-(hw + 8), T - 36, hw + 8, T - 36, hw + 6, -54)
        p.Z()
        s.path(p, fill=c, stroke=out, sw=4)
        s.path(smooth([(-(hw + 6), -56), (hw + 60, -62), (hw + 58, -46), (-(hw + 6), -46)], corners={0, 3}),
               fill=c2, stroke=shade(c2, -40), sw=3)
        motif(s, "star", 0, T - 2, 14, c2)
    elif kind == "antenna":
        s.curve([(-(hw + 4), -10), (-(hw * 0.7), T - 6), (0, T - 18), (hw * 0.7, T - 6), (hw + 4, -10)],
                out, 10)
        s.curve([(-(hw + 4), -10), (-(hw * 0.7), T - 6), (0, T - 18), (hw * 0.7, T - 6), (hw + 4, -10)],
                c, 6)
        for side in (1, -1):
            s.curve([(side * 40, T - 8), (side * 54, T - 40), (side * 50, T - 62)], out, 4)
            s.path(poly(star_points(side * 50, T - 68, 16, 7)), fill=c2, stroke=shade(c2, -40), sw=2.5)
    else:
        raise ValueError(kind)
    return s


# ---- face styles ----------------------------------------------------------------

MOUTH_Y = 54


def narrowed(s, w):
    """The picture scaled by w across the centre line (a wider or narrower mouth)."""
    if w == 1.0:
        return s
    out = Svg()
    out.defs = list(s.defs)
    out.items = ['<g transform="scale(%s 1)">%s</g>' % ("%.3g" % w, "".join(s.items))]
    out.box.add(s.box.x0 * w, s.box.y0)
    out.box.add(s.box.x1 * w, s.box.y1)
    return out


def lips_layer(style, c, w=1.0):
    return narrowed(_lips(style, c), w)


def teeth_layer(style, w=1.0):
    t = _teeth(style)
    return None if t is None else narrowed(t, w)


def _lips(style, c):
    s = Svg()
    out = shade(c, -16)     # a soft outline: the mouth is small, its outline a large share of it
    lt = shade(c, 50)
    y = MOUTH_Y
    if style == 1:      # closed smile
        p = Path()
        p.M(-15, y - 6).C(-8, y + 1, 8, y + 1, 15, y - 6).C(10, y + 9, -10, y + 9, -15, y - 6).Z()
        s.path(p, fill=c, stroke=out, sw=2)
    elif style == 2:    # open smile
        p = Path()
        p.M(-17, y - 5).Q(0, y - 1, 17, y - 5).Q(0, y + 19, -17, y - 5).Z()
        p.M(-13, y - 2).Q(0, y + 14, 13, y - 2).Q(0, y + 1, -13, y - 2).Z()
        s.path(p, fill=c, stroke=out, sw=2, extra='fill-rule="evenodd"')
    elif style == 3:    # pout
        p = Path()
        p.M(-11, y + 1).C(-8, y - 6, -3, y - 6, 0, y - 3).C(3, y - 6, 8, y - 6, 11, y + 1)
        p.C(7, y + 10, -7, y + 10, -11, y + 1).Z()
        s.path(p, fill=c, stroke=out, sw=2)
        s.line([(-10, y + 1), (10, y + 1)], out, 1.5)
        s.curve([(-3, y + 5), (3, y + 5)], lt, 2)
    elif style == 4:    # big grin
        p = Path()
        p.M(-22, y - 7).Q(0, y - 1, 22, y - 7).Q(0, y + 24, -22, y - 7).Z()
        p.M(-18, y - 4).Q(0, y + 18, 18, y - 4).Q(0, y + 0, -18, y - 4).Z()
        s.path(p, fill=c, stroke=out, sw=2, extra='fill-rule="evenodd"')
    elif style == 5:    # little "oh"
        p = ellipse_path(0, y + 2, 8.5, 10)
        p.extend(ellipse_path(0, y + 2.5, 4.8, 6.2))
        s.path(p, fill=c, stroke=out, sw=2, extra='fill-rule="evenodd"')
    # the gloss: white, so that it stays a highlight under every swatch
    gloss = {1: (-6, y + 3.5, 4.5, 1.6), 2: (-7, y + 10, 4, 1.5), 3: (-4, y - 2.5, 3, 1.4),
             4: (-9, y + 11, 4.5, 1.6), 5: (-4.5, y - 3, 2.4, 1.4)}[style]
    s.ellipse(*gloss, fill=(255, 255, 255))
    return s


def _teeth(style):
    """The inside of an open mouth (lies under the lips)."""
    s = Svg()
    y = MOUTH_Y
    inside = (96, 34, 44)
    if style == 2:
        p = Path()
        p.M(-14, y - 3).Q(0, y + 1, 14, y - 3).Q(0, y + 16, -14, y - 3).Z()
        s.path(p, fill=inside)
        s.path(smooth([(-12, y - 3), (12, y - 3), (10, y + 2.5), (-10, y + 2.5)], corners={0, 1}),
               fill=(250, 250, 250))
        s.ellipse(0, y + 9, 6, 3, fill=(180, 80, 90))
        return s
    if style == 4:
        p = Path()
        p.M(-19, y - 5).Q(0, y + 1, 19, y - 5).Q(0, y + 20, -19, y - 5).Z()
        s.path(p, fill=inside)
        s.path(smooth([(-17, y - 4), (17, y - 4), (14, y + 3), (-14, y + 3)], corners={0, 1}),
               fill=(250, 250, 250))
        s.path(smooth([(-8, y + 12), (8, y + 12), (5, y + 15), (-5, y + 15)], corners={0, 1}),
               fill=(245, 245, 245))
        return s
    if style == 5:
        s.ellipse(0, y + 2.5, 5.5, 7, fill=inside)
        return s
    return None
