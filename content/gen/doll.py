"""The dolls: designs, body geometry and the plain layers (skin, head, face, eyes, underwear).

All doll layers are drawn in one coordinate system around the eyes: (0, 0) lies on the doll's
centre line at the height of the eyes. The head spans about y -112 .. 84, the hair reaches up to
about y -135, the shoulders lie at y 130, the soles at y 620.

The doll's node origin, about which zoom scales it, is the point ORIGIN at the top of the head,
a little right of the centre line: the packaged pictures are written with that point as their
(0, 0). Zoom 2 then grows the doll downwards from just above the hair and keeps the whole head in
view, and zoom 4 still shows the face from the forehead to the mouth, left of the option area.
"""

import math
from dataclasses import dataclass, field

from .svg import Svg, Path, smooth, poly, ellipse_path, shade, mix

SOLE_Y = 620
ANKLE_Y = 588
KNEE_Y = 468
CROTCH_Y = 336
WAIST_Y = 246
HIP_Y = 292
SHOULDER_Y = 130
NECK_Y = 108
# A little right of the centre line, so that zooming in moves the face left, away from the option
# area: at zoom 4 the eyes, nose and mouth still stand left of it.
ORIGIN = (16, -124)


@dataclass
class Design:
    key: str
    skin: tuple
    hair: tuple
    iris: tuple
    lip: tuple
    head_w: float = 88.0
    head_h: float = 100.0
    chin: float = 0.5           # 0 round .. 1 pointed
    eye_style: str = "round"    # round, almond, big
    eye_x: float = 36.0
    shoulder: float = 54.0
    waist: float = 38.0
    hip: float = 50.0
    freckles: bool = False
    blush: tuple = (150, 70, 80)
    hair_styles: list = field(default_factory=list)
    bang_styles: list = field(default_factory=list)
    brow_lift: float = 0.0
    brow_style: str = "soft"    # soft, arched, straight, thick
    nose: str = "curve"         # curve, button, dots, hook
    mouth_w: float = 1.0        # width of the mouth, as a share of the usual
    brow: tuple = None          # start colour of the eyebrows; a shade darker than the hair
    shadow: tuple = (110, 60, 120)   # start colour of the eyeshadow

    def __post_init__(self):
        if self.brow is None:
            self.brow = shade(self.hair, -10)


def outline_of(c):
    return shade(c, -45)


class Geo:
    """Where the parts of one doll's body lie."""

    def __init__(self, d: Design):
        self.d = d
        self.S = d.shoulder
        self.W = d.waist
        self.H = d.hip
        self.hc = -12.0                      # head centre
        self.head_top = self.hc - d.head_h
        self.chin_y = self.hc + d.head_h * 0.96
        self.lx = self.H * 0.5               # leg centre
        # half width of the torso by height
        self.torso_profile = [
            (NECK_Y, 15.0), (118, self.S * 0.55), (SHOULDER_Y, self.S), (150, self.S - 4),
            (172, self.S - 7), (205, self.W + 6), (WAIST_Y, self.W), (HIP_Y, self.H),
            (318, self.H - 1), (CROTCH_Y, self.H - 4)]
        # the arm's axis: from the shoulder joint to the wrist
        self.arm_a = (self.S - 5, 138.0)
        self.arm_b = (self.S + 30, 296.0)

    def torso_x(self, y):
        prof = self.torso_profile
        if y <= prof[0][0]:
            return prof[0][1]
        for (y0, x0), (y1, x1) in zip(prof, prof[1:]):
            if y <= y1:
                t = (y - y0) / (y1 - y0)
                # ease so the sides are soft
                t = t * t * (3 - 2 * t)
                return x0 + (x1 - x0) * t
        return prof[-1][1]

    def arm_at(self, t, side=1, ease=0.0):
        """Outer and inner edge points of the arm at fraction t (0 shoulder, 1 wrist)."""
        ax, ay = self.arm_a
        bx, by = self.arm_b
        x = ax + (bx - ax) * t
        y = ay + (by - ay) * t
        dx, dy = bx - ax, by - ay
        ln = math.hypot(dx, dy)
        nx, ny = dy / ln, -dx / ln          # points outward (+x)
        w = (11.5 - 4.5 * t) + ease
        outer = (x + nx * w, y + ny * w)
        inner = (x - nx * w, y - ny * w)
        if side < 0:
            outer = (-outer[0], outer[1])
            inner = (-inner[0], inner[1])
        return outer, inner

    def leg_at(self, y, side=1, ease=0.0):
        """Outer and inner x of one leg at height y."""
        lx = self.lx
        prof = [(300, self.H + 1, 1.0), (CROTCH_Y, self.H - 2, 2.0), (380, lx + 21, lx - 20),
                (KNEE_Y, lx + 14, lx - 13), (520, lx + 15, lx - 12), (ANKLE_Y, lx + 9, lx - 8),
                (SOLE_Y, lx + 9, lx - 8)]
        out = inn = None
        for (y0, o0, i0), (y1, o1, i1) in zip(prof, prof[1:]):
            if y <= y1:
                t = max(0.0, (y - y0) / (y1 - y0))
                out = o0 + (o1 - o0) * t
                inn = i0 + (i1 - i0) * t
                break
        if out is None:
            out, inn = prof[-1][1], prof[-1][2]
        out += ease
        inn = max(0.5, inn - ease)
        return (side * out, side * inn)

    # ---- pieces as paths -------------------------------------------------

    def torso_path(self, top=NECK_Y, bottom=CROTCH_Y, ease=0.0, flare=0.0):
        ys = [y for (y, _) in self.torso_profile if top < y < bottom]
        ys = [top] + ys + [bottom]
        right = []
        for i, y in enumerate(ys):
            x = self.torso_x(y) + ease
            if flare and y > WAIST_Y:
                x += flare * (y - WAIST_Y) / max(1.0, bottom - WAIST_Y)
            right.append((x, y))
        left = [(-x, y) for (x, y) in reversed(right)]
        pts = right + left
        n = len(right)
        return smooth(pts, corners={n - 1, n, 2 * n - 1, 0})

    def arm_path(self, t0=0.0, t1=1.0, ease=0.0, side=1, steps=4):
        outer, inner = [], []
        for i in range(steps + 1):
            t = t0 + (t1 - t0) * i / steps
            o, n = self.arm_at(t, side, ease)
            outer.append(o)
            inner.append(n)
        pts = outer + list(reversed(inner))
        # round the shoulder end when the piece starts at the shoulder
        n = len(outer)
        return smooth(pts, corners={n - 1, n, 2 * n - 1, 0}, tension=0.6)

    def shoulder_cap(self, side=1, ease=0.0):
        ax, ay = self.arm_a
        r = 11.5 + ease
        return ellipse_path(side * (ax + 1), ay + 1, r, r)

    def hand_path(self, side=1):
        bx, by = self.arm_b
        cx, cy = bx + 2, by + 15
        pts = [(cx - 8, cy - 13), (cx + 8, cy - 12), (cx + 11, cy + 2), (cx + 6, cy + 14),
               (cx - 3, cy + 15), (cx - 10, cy + 6), (cx - 12, cy - 4)]
        pts = [(side * x, y) for (x, y) in pts]
        return smooth(pts)

    def hand_centre(self, side=1):
        bx, by = self.arm_b
        return (side * (bx + 1), by + 16)

    def leg_path(self, top, bottom, side=1, ease=0.0):
        ys = [top]
        for y in (CROTCH_Y, 380, KNEE_Y, 520, ANKLE_Y):
            if top < y < bottom:
                ys.append(y)
        ys.append(bottom)
        outer = [(self.leg_at(y, side, ease)[0], y) for y in ys]
        inner = [(self.leg_at(y, side, ease)[1], y) for y in reversed(ys)]
        pts = outer + inner
        n = len(outer)
        return smooth(pts, corners={n - 1, n, 2 * n - 1, 0}, tension=0.8)

    def foot_pts(self, side=1, ease=0.0, toe=0.0):
        lx = self.lx
        e = ease
        pts = [(lx - 9 - e, ANKLE_Y - 2 - e), (lx + 9 + e, ANKLE_Y - 2 - e),
               (lx + 14 + e, 600), (lx + 23 + e + toe, 606 - e * 0.5),
               (lx + 26 + e + toe, 614), (lx + 20 + e + toe, SOLE_Y + e),
               (lx - 9 - e, SOLE_Y + e), (lx - 13 - e, 610)]
        return [(side * x, y) for (x, y) in pts]

    def foot_path(self, side=1, ease=0.0, toe=0.0):
        return smooth(self.foot_pts(side, ease, toe), tension=0.8)

    def head_pts(self, grow=0.0):
        d = self.d
        hw = d.head_w + grow
        hh = d.head_h + grow
        hc = self.hc
        c = d.chin
        right = [(0, hc - hh), (hw * 0.70, hc - hh * 0.90), (hw, hc - hh * 0.28),
                 (hw * 0.99, hc + hh * 0.25), (hw * (0.80 - 0.06 * c), hc + hh * 0.66),
                 (hw * (0.40 - 0.12 * c), hc + hh * (0.92 + 0.03 * c))]
        bottom = [(0, hc + hh * (0.96 + 0.04 * c))]
        left = [(-x, y) for (x, y) in reversed(right[1:])]
        return right + bottom + left

    def head_path(self, grow=0.0):
        return smooth(self.head_pts(grow))


# ---- plain layers -----------------------------------------------------------

def body_layer(g: Geo, skin=None):
    skin = skin or g.d.skin
    s = Svg()
    pieces = [poly([(-15, 70), (15, 70), (17, NECK_Y + 8), (-17, NECK_Y + 8)]),
              g.torso_path()]
    for side in (1, -1):
        pieces.append(g.arm_path(0.0, 1.0, side=side))
        pieces.append(g.shoulder_cap(side))
        pieces.append(g.hand_path(side))
        pieces.append(g.leg_path(300, ANKLE_Y + 4, side))
        pieces.append(g.foot_path(side))
    s.outlined(pieces, skin, outline_of(skin), 4)
    lo = shade(skin, -22)
    # soft shading: under the chin, knees, collarbones
    s.path(smooth([(-15, 84), (0, 96), (15, 84), (0, 90)], corners={0, 2}), fill=lo)
    for side in (1, -1):
        kx = side * g.lx
        s.curve([(kx - 6, KNEE_Y - 2), (kx, KNEE_Y + 3), (kx + 6, KNEE_Y - 2)], lo, 2.5)
        s.curve([(side * 9, 128), (side * 26, 124)], lo, 2)
    s.ellipse(0, 230, 2.2, 3, fill=lo)  # navel
    # glints on the shoulders and the shins (white: a light tone under every swatch)
    for side in (1, -1):
        ax, ay = g.arm_a
        s.path(smooth([(side * (ax - 4), ay - 6), (side * (ax + 5), ay - 8), (side * (ax + 3), ay - 4)]),
               fill=(255, 255, 255))
        s.ellipse(side * (g.lx + 5), 520, 2.5, 14, fill=(255, 255, 255))
        hx, hy = g.hand_centre(side)
        s.ellipse(hx + side * 3, hy - 6, 3.5, 2.5, fill=(255, 255, 255))

    return s


def legs_layer(g: Geo, top, skin=None):
    """The legs from height `top` down, feet included (for option cards)."""
    skin = skin or g.d.skin
    s = Svg()
    pieces = []
    for side in (1, -1):
        pieces.append(g.leg_path(top, ANKLE_Y + 4, side))
        pieces.append(g.foot_path(side))
    s.outlined(pieces, skin, outline_of(skin), 4)
    return s


def head_layer(g: Geo, skin=None):
    d = g.d
    skin = skin or d.skin
    s = Svg()
    ey = g.hc + d.head_h * 0.22
    ears = [ellipse_path(side * (d.head_w - 3), ey, 13, 17) for side in (1, -1)]
    s.outlined(ears + [g.head_path()], skin, outline_of(skin), 4)
    inner = shade(skin, -25)
    for side in (1, -1):
        s.curve([(side * (d.head_w - 2), ey - 9), (side * (d.head_w + 5), ey),
                 (side * (d.head_w - 1), ey + 9)], inner, 3)
    # cheeks
    blush = mix(skin, d.blush, 0.45)
    for side in (1, -1):
        s.ellipse(side * (d.eye_x + 14), 36, 15, 9, fill=blush)
    if d.freckles:
        for side in (1, -1):
            for (fx, fy) in ((d.eye_x + 4, 30), (d.eye_x + 13, 27), (d.eye_x + 9, 36)):
                s.circle(side * fx, fy, 1.8, fill=shade(skin, -35))
    nose_into(s, d.nose, shade(skin, -40), shade(skin, -22))
    # the shine: white glints on the cheeks and the tip of the nose, so the skin keeps a light
    # tone under every swatch
    for side in (1, -1):
        s.ellipse(side * (d.eye_x + 21), 29, 5, 3.2, fill=(255, 255, 255))
    s.ellipse(3, 27, 2.6, 1.8, fill=(255, 255, 255))
    return s


def nose_into(s, style, line, soft):
    if style == "curve":
        s.curve([(-4, 32), (0, 35), (4, 32)], line, 3)
    elif style == "button":
        s.ellipse(0, 30, 6.5, 5, fill=soft)
        s.circle(-3, 32, 1.6, fill=line)
        s.circle(3, 32, 1.6, fill=line)
    elif style == "dots":
        s.circle(-3.5, 32, 1.9, fill=line)
        s.circle(3.5, 32, 1.9, fill=line)
    elif style == "hook":
        s.curve([(1, 18), (4, 29), (0, 34), (-4, 32)], line, 2.6)
    else:
        raise ValueError(style)


EYE_SHAPES = {
    # half width, half height, tilt of the outer corner
    "round": (17.0, 20.0, 0.0),
    "almond": (20.0, 15.0, 4.0),
    "big": (19.0, 23.0, 1.0),
    "wide": (20.0, 18.0, -1.0),
    "cat": (19.0, 16.0, 7.0),
}


def eye_white_path(d: Design, side):
    rx, ry, tilt = EYE_SHAPES[d.eye_style]
    cx = side * d.eye_x
    pts = [(cx - side * rx, 2), (cx - side * rx * 0.55, -ry * 0.9), (cx + side * rx * 0.35, -ry),
           (cx + side * rx, -tilt), (cx + side * rx * 0.6, ry * 0.8), (cx - side * rx * 0.3, ry * 0.95)]
    return smooth(pts)


def iris_geom(d: Design, side):
    rx, ry, _ = EYE_SHAPES[d.eye_style]
    cx = side * (d.eye_x - 1.5)
    return cx, 3.0, rx * 0.70, min(ry * 0.86, rx * 0.86)


def face_base(d: Design, with_irises=False, with_brows=False):
    """The untinted parts under the irises: the eye whites (and, where the eye colour is
    fixed, the irises too)."""
    s = Svg()
    for side in (1, -1):
        s.path(eye_white_path(d, side), fill=(252, 252, 255))
    if with_irises:
        for side in (1, -1):
            iris_into(s, d, side, d.iris)
    return s


def iris_into(s, d, side, colour):
    cx, cy, rx, ry = iris_geom(d, side)
    s.ellipse(cx, cy, rx, ry, fill=shade(colour, -30))
    s.ellipse(cx, cy + 1, rx - 2.5, ry - 2.5, fill=colour)
    s.ellipse(cx, cy + ry * 0.35, rx * 0.65, ry * 0.45, fill=shade(colour, 35))
    s.ellipse(cx, cy + 1, rx * 0.45, ry * 0.5, fill=shade(colour, -60))
    s.circle(cx + rx * 0.35, cy - ry * 0.4, rx * 0.32, fill=(255, 255, 255))
    s.circle(cx - rx * 0.35, cy + ry * 0.35, rx * 0.14, fill=(255, 255, 255))


def iris_layer(d: Design, side):
    s = Svg()
    iris_into(s, d, side, d.iris)
    return s


def lashes_layer(d: Design, brows=None):
    """Lash lines over the irises (untinted); optionally fixed eyebrows."""
    rx, ry, tilt = EYE_SHAPES[d.eye_style]
    dark = (52, 34, 34)
    s = Svg()
    for side in (1, -1):
        cx = side * d.eye_x
        top = [(cx - side * (rx + 1), 3), (cx - side * rx * 0.55, -ry * 0.92 - 1),
               (cx + side * rx * 0.35, -ry - 1.5), (cx + side * (rx + 2), -tilt - 1)]
        s.curve(top, dark, 4.5)
        # two flicks at the outer corner
        ox, oy = cx + side * (rx + 2), -tilt - 1
        s.curve([(ox - side * 3, oy + 1), (ox + side * 5, oy - 6)], dark, 3)
        s.curve([(ox - side * 8, oy - 6), (ox - side * 3, oy - 13)], dark, 2.6)
        s.curve([(cx - side * rx * 0.3, ry * 0.95 + 1.5), (cx + side * rx * 0.55, ry * 0.8 + 1.5)],
                shade(d.skin, -40), 2)
    if brows is not None:
        for side in (1, -1):
            s.path(brow_path(d, side), fill=brows)
    return s


# the eyebrow's lift at the middle and the outer end, and its thickness
BROWS = {"soft": (3.0, -3.0, 4.5), "arched": (7.0, -1.0, 4.0), "straight": (0.5, -0.5, 4.5),
         "thick": (3.0, -2.0, 7.5)}


def brow_path(d: Design, side):
    rx, ry, _ = EYE_SHAPES[d.eye_style]
    arch, outer, thick = BROWS[d.brow_style]
    cx = side * d.eye_x
    y = -ry - 15 - d.brow_lift
    pts = [(cx - side * 15, y + 5), (cx, y - arch), (cx + side * 16, y - outer), (cx + side * 15, y - outer + 2.5),
           (cx, y - arch + thick), (cx - side * 14, y + 5 + thick * 0.7)]
    return smooth(pts, corners={2, 5}, tension=0.8)


def brows_layer(d: Design, colour):
    s = Svg()
    for side in (1, -1):
        s.path(brow_path(d, side), fill=colour, stroke=shade(colour, -30), sw=1.5)
    return s


def eyeshadow_layer(d: Design, side, colour):
    rx, ry, tilt = EYE_SHAPES[d.eye_style]
    cx = side * d.eye_x
    pts = [(cx - side * (rx + 1), 1), (cx - side * rx * 0.6, -ry - 9), (cx + side * rx * 0.4, -ry - 10),
           (cx + side * (rx + 5), -tilt - 4), (cx + side * (rx * 0.35), -ry + 1),
           (cx - side * rx * 0.55, -ry * 0.9 + 1)]
    s = Svg()
    s.path(smooth(pts, corners={0, 3}), fill=colour)
    s.path(smooth([(cx - side * rx * 0.3, -ry - 6), (cx + side * rx * 0.3, -ry - 7),
                   (cx + side * rx * 0.1, -ry - 3)]), fill=shade(colour, 40))
    return s


def pant_layer(g: Geo, colour):
    """Briefs: lie under every garment."""
    s = Svg()
    top = WAIST_Y + 30
    p = Path()
    xl = g.torso_x(top) + 1.5
    p.M(-xl, top)
    p.L(xl, top)
    xr = g.torso_x(CROTCH_Y - 8) + 2
    p.Q(xr + 1, CROTCH_Y - 15, xr - 2, CROTCH_Y - 4)
    p.Q(g.lx, CROTCH_Y + 2, 6, CROTCH_Y + 6)
    p.L(-6, CROTCH_Y + 6)
    p.Q(-g.lx, CROTCH_Y + 2, -(xr - 2), CROTCH_Y - 4)
    p.Q(-(xr + 1), CROTCH_Y - 15, -xl, top)
    p.Z()
    s.path(p, fill=colour, stroke=shade(colour, -40), sw=3)
    s.curve([(-xl + 2, top + 5), (0, top + 7), (xl - 2, top + 5)], shade(colour, 35), 2.5)
    s.path(smooth([(-5, top + 8), (0, top + 5), (5, top + 8), (0, top + 12)]), fill=shade(colour, 40))
    return s


def vest_layer(g: Geo, colour):
    """An undershirt with thin straps."""
    s = Svg()
    top = 162
    bottom = WAIST_Y + 34
    body = g.torso_path(top, bottom, ease=1.5)
    s.path(body, fill=colour, stroke=shade(colour, -40), sw=3)
    for side in (1, -1):
        x = side * (g.S - 20)
        s.line([(x, top + 2), (side * (g.S - 17), SHOULDER_Y - 4)], shade(colour, -20), 5)
    s.curve([(-(g.S - 12), top + 3), (0, top + 16), (g.S - 12, top + 3)], shade(colour, 35), 3)
    return s


# ---- the designs ---------------------------------------------------------------

# Skin tones from fair to deep, and the cheeks' blush on each.
SKINS = [(252, 228, 212), (243, 204, 176), (224, 172, 132), (192, 134, 94), (146, 94, 64), (100, 62, 44)]
BLUSH = [(240, 120, 130), (235, 110, 115), (215, 95, 95), (190, 80, 80), (160, 60, 65), (140, 50, 60)]
HAIR = {"black": (42, 32, 36), "espresso": (66, 42, 32), "brown": (118, 72, 40), "auburn": (150, 58, 34),
        "ginger": (206, 104, 50), "blonde": (232, 186, 100), "platinum": (240, 224, 186),
        "pink": (242, 128, 176), "lilac": (176, 146, 232), "teal": (64, 164, 172)}
IRIS = {"blue": (60, 120, 200), "green": (60, 140, 90), "brown": (112, 70, 40), "hazel": (140, 110, 50),
        "grey": (110, 130, 150), "violet": (130, 90, 190), "amber": (190, 130, 40)}
LIPS = [(226, 96, 120), (214, 80, 100), (200, 78, 96), (180, 70, 84), (150, 56, 70), (130, 50, 62)]

BACK = ["long", "wavy", "bob", "ponytail", "twintails", "curly", "bun", "spacebuns", "braids"]
FRINGE = ["blunt", "side", "centre", "wisps", "curly", "swoop"]

#       key     skin hair        iris     head w, h, chin  eyes    eye_x brows      lift nose     mouth
#       freckles shoulder waist hip  first back style, first fringe
_TABLE = [
    ("mia",   0, "brown",    "blue",   88, 100, 0.40, "big",    36, "soft",     0, "curve",  1.00, False, 53, 37, 49, 0, 0),
    ("noor",  3, "espresso", "brown",  90, 98,  0.60, "almond", 37, "arched",   2, "button", 0.95, False, 55, 39, 52, 1, 2),
    ("zuri",  5, "black",    "brown",  90, 102, 0.30, "round",  37, "thick",    0, "dots",   1.10, False, 56, 40, 53, 5, 4),
    ("lily",  1, "blonde",   "green",  86, 100, 0.70, "big",    35, "soft",     1, "button", 0.90, True,  51, 35, 47, 8, 3),
    ("aiko",  2, "black",    "grey",   92, 96,  0.50, "cat",    38, "straight", 0, "dots",   0.90, False, 52, 36, 48, 2, 0),
    ("rosa",  4, "auburn",   "hazel",  88, 102, 0.45, "round",  36, "arched",   1, "curve",  1.05, True,  57, 42, 56, 3, 1),
    ("elin",  0, "platinum", "blue",   84, 98,  0.80, "wide",   36, "straight", 2, "hook",   0.85, False, 50, 34, 46, 4, 5),
    ("amara", 5, "espresso", "amber",  92, 100, 0.35, "big",    38, "soft",     3, "button", 1.10, False, 56, 41, 54, 7, 2),
    ("kai",   3, "teal",     "green",  90, 102, 0.55, "wide",   37, "thick",    1, "curve",  1.00, False, 55, 39, 51, 6, 4),
    ("lucia", 2, "brown",    "hazel",  86, 96,  0.65, "almond", 35, "arched",   0, "hook",   0.95, True,  52, 36, 49, 1, 3),
    ("yuna",  1, "lilac",    "violet", 90, 100, 0.25, "cat",    37, "soft",     2, "dots",   0.90, False, 51, 35, 47, 4, 0),
    ("imani", 4, "black",    "brown",  94, 98,  0.45, "round",  39, "arched",   1, "button", 1.10, False, 57, 42, 55, 5, 1),
    ("hana",  2, "espresso", "brown",  88, 102, 0.60, "wide",   36, "straight", 1, "curve",  0.90, False, 52, 36, 48, 0, 5),
    ("freya", 0, "ginger",   "green",  86, 100, 0.50, "round",  35, "thick",    0, "dots",   1.00, True,  51, 35, 47, 8, 2),
    ("sara",  3, "brown",    "amber",  92, 102, 0.40, "almond", 38, "soft",     2, "hook",   1.05, False, 55, 40, 53, 3, 4),
    ("nia",   5, "espresso", "hazel",  88, 96,  0.55, "cat",    36, "arched",   2, "curve",  1.00, False, 54, 39, 52, 7, 0),
    ("mei",   1, "black",    "grey",   90, 98,  0.70, "big",    37, "straight", 0, "button", 0.85, False, 51, 35, 47, 2, 1),
    ("ana",   4, "auburn",   "amber",  86, 102, 0.35, "wide",   35, "soft",     1, "dots",   1.10, True,  56, 41, 54, 6, 3),
    ("pia",   0, "pink",     "blue",   92, 100, 0.30, "big",    38, "arched",   3, "button", 0.95, True,  52, 36, 48, 4, 4),
    ("leila", 3, "black",    "violet", 88, 100, 0.60, "cat",    36, "thick",    1, "hook",   1.00, False, 55, 40, 52, 1, 5),
]


def _styles(first, names):
    return [names[(first + k * 5) % len(names)] for k in range(6)] if len(names) == 9 else \
        names[first:] + names[:first]


DESIGNS = [
    Design(key, skin=SKINS[sk], hair=HAIR[hc], iris=IRIS[ir], lip=LIPS[sk], head_w=hw, head_h=hh, chin=chin,
           eye_style=eyes, eye_x=ex, brow_style=brows, brow_lift=lift, nose=nose, mouth_w=mouth,
           freckles=fr, blush=BLUSH[sk], shoulder=sh, waist=wa, hip=hi,
           hair_styles=_styles(b0, BACK), bang_styles=_styles(f0, FRINGE))
    for (key, sk, hc, ir, hw, hh, chin, eyes, ex, brows, lift, nose, mouth, fr, sh, wa, hi, b0, f0) in _TABLE
]
