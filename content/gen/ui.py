"""The controls: category and stage buttons, sound buttons, option cards, markers, swatches,
digits for the menu, and the option-area panel. None of these is ever tinted, so they use the
full range of colour."""

import math

from . import tint
from .svg import (Svg, Path, smooth, poly, ellipse_path, round_rect_path, star_points, heart_path,
                  shade, mix)

WHITE = (255, 255, 255)
INK = (70, 56, 90)

# offsets of the 48 swatches, in order c_1 .. c_48
SWATCHES = [
    (-180, -180, -180), (150, 150, 150), (225, 225, 225), (139, 0, 0), (220, 20, 60), (250, 128, 114),
    (255, 182, 193), (255, 105, 180), (255, 20, 147), (199, 21, 133), (255, 165, 0), (255, 69, 0),
    (220, 250, 0), (173, 255, 47), (0, 139, 139), (0, 255, 255), (127, 255, 212), (70, 130, 180),
    (0, 191, 255), (0, 0, 255), (0, 0, 128), (255, 0, 0), (162, 162, 208), (152, 255, 152),
    (135, 206, 235), (170, 240, 209), (255, 215, 0), (200, 100, 180), (205, 0, 255), (100, 50, 100),
    (220, 76, 138), (221, 160, 221), (238, 130, 238), (255, 0, 255), (147, 112, 219), (138, 43, 226),
    (139, 0, 139), (0, 255, 0), (50, 205, 50), (0, 250, 154), (240, 200, 185), (225, 170, 140),
    (230, 150, 100), (180, 100, 30), (130, 70, 30), (188, 143, 143), (190, 190, 190), (64, 220, 208),
]


def swatch_colour(i):
    """What the swatch c_i looks like: the colour its offsets give the main tone of the dark base
    that every tintable layer is drawn on."""
    return tint.apply((tint.MAIN,) * 3, SWATCHES[i - 1])


def rainbow_order():
    """Swatch numbers in the order they are laid out: neutrals and skin tones first, then by hue."""
    import colorsys
    neutral, skin, hued = [], [], []
    for i in range(1, 49):
        r, g, b = (v / 255 for v in swatch_colour(i))
        h, l, s = colorsys.rgb_to_hls(r, g, b)
        if s < 0.12 or max(r, g, b) - min(r, g, b) < 0.08:
            neutral.append((l, i))
        elif i in (41, 42, 43, 44, 45, 46):
            skin.append((-l, i))
        else:
            key = (h + 0.06) % 1.0
            if h > 0.9 and l > 0.75:
                key = 0.99      # pale pinks go with the pinks, not the reds
            hued.append((key, l, i))
    return ([i for _, i in sorted(neutral)] + [i for _, i in sorted(skin)] +
            [i for _, _, i in sorted(hued)])


def swatch(i, size):
    s = Svg()
    c = swatch_colour(i)
    s.rect(1, 3, size - 2, size - 2, fill=(0, 0, 0), r=14, opacity=0.18)
    s.rect(0, 0, size - 2, size - 2, fill=WHITE, r=14, stroke=(200, 196, 214), sw=2)
    s.rect(5, 5, size - 12, size - 12, fill=c, r=10)
    s.path(smooth([(11, 14), (16, 9), (24, 8), (14, 17)]), fill=WHITE, opacity=0.55)
    return s


# ---- buttons -----------------------------------------------------------------------

def disc(s, r, ring, face=WHITE):
    s.circle(0, 4, r, fill=(0, 0, 0), opacity=0.2)
    s.circle(0, 0, r, fill=ring)
    s.circle(0, 0, r - 5, fill=face)


def icon_head(s, hair, skin, long=True, y=0):
    if long:
        s.path(smooth([(-20, 22 + y), (-22, -6 + y), (-14, -22 + y), (0, -26 + y), (14, -22 + y), (22, -6 + y),
                       (20, 22 + y), (10, 24 + y), (-10, 24 + y)]), fill=hair)
    s.ellipse(0, 2 + y, 15, 17, fill=skin)
    s.path(smooth([(-17, 2 + y), (-15, -14 + y), (0, -21 + y), (15, -14 + y), (17, 2 + y), (12, -6 + y),
                   (0, -8 + y), (-12, -6 + y)], corners={0, 4}), fill=hair)
    s.circle(-6, 4 + y, 2.2, fill=INK)
    s.circle(6, 4 + y, 2.2, fill=INK)
    s.curve([(-4, 11 + y), (0, 13 + y), (4, 11 + y)], (200, 80, 100), 2)


def eye_icon(s, iris=(70, 140, 220), scale=1.0, shadow=None, y=0):
    k = scale
    if shadow:
        s.path(smooth([(-24 * k, 2 * k + y), (-10 * k, -20 * k + y), (12 * k, -20 * k + y), (25 * k, -2 * k + y),
                       (10 * k, -10 * k + y), (-10 * k, -10 * k + y)], corners={0, 3}), fill=shadow)
    s.path(smooth([(-22 * k, 2 * k + y), (0, -13 * k + y), (22 * k, 2 * k + y), (0, 14 * k + y)], corners={0, 2}),
           fill=WHITE, stroke=INK, sw=2.5 * k)
    s.circle(0, 1 * k + y, 9.5 * k, fill=iris)
    s.circle(0, 1 * k + y, 4.5 * k, fill=(30, 30, 50))
    s.circle(3 * k, -2.5 * k + y, 2.6 * k, fill=WHITE)
    s.curve([(-22 * k, 2 * k + y), (0, -13 * k + y), (22 * k, 2 * k + y)], INK, 3.5 * k)
    for dx in (-12, 0, 12):
        s.line([(dx * k, -10 * k + y), (dx * 1.25 * k, -17 * k + y)], INK, 2.4 * k)


def lips_icon(s, c=(220, 60, 90), k=1.0):
    p = Path()
    p.M(-20 * k, 0).C(-12 * k, -12 * k, -5 * k, -10 * k, 0, -6 * k).C(5 * k, -10 * k, 12 * k, -12 * k, 20 * k, 0)
    p.C(10 * k, 15 * k, -10 * k, 15 * k, -20 * k, 0).Z()
    s.path(p, fill=c, stroke=shade(c, -70), sw=2.5 * k)
    s.curve([(-18 * k, 0), (0, 3 * k), (18 * k, 0)], shade(c, -70), 2 * k)
    s.curve([(-5 * k, 7 * k), (5 * k, 7 * k)], shade(c, 90), 2.5 * k)


def tee_icon(s, c):
    s.path(poly([(-9, -18), (-26, -10), (-20, 2), (-14, -2), (-14, 20), (14, 20), (14, -2), (20, 2), (26, -10),
                 (9, -18), (0, -12)]), fill=c, stroke=shade(c, -70), sw=2.5)


def skirt_icon(s, c):
    s.path(smooth([(-12, -18), (12, -18), (24, 18), (-24, 18)], corners={0, 1, 2, 3}), fill=c, stroke=shade(c, -70),
           sw=2.5)
    s.rect(-13, -21, 26, 7, fill=shade(c, -40), r=2)
    for x in (-8, 0, 8):
        s.line([(x * 0.6, -12), (x * 1.4, 16)], shade(c, 60), 2)


def dress_icon(s, c):
    s.path(smooth([(-8, -22), (8, -22), (11, -6), (26, 22), (-26, 22), (-11, -6)], corners={0, 1, 3, 4}),
           fill=c, stroke=shade(c, -70), sw=2.5)
    s.line([(-11, -6), (11, -6)], shade(c, -50), 3)
    s.line([(-6, -22), (-8, -27)], shade(c, -70), 2.5)
    s.line([(6, -22), (8, -27)], shade(c, -70), 2.5)


def shoe_icon(s, c):
    s.path(smooth([(-22, 10), (-20, -6), (-10, -6), (-2, 2), (16, 4), (24, 10), (22, 16), (-22, 16)],
                  corners={0, 6, 7}), fill=c, stroke=shade(c, -70), sw=2.5)
    s.line([(-22, 14), (22, 14)], shade(c, -50), 3)
    s.circle(-8, -4, 4, fill=shade(c, 60))


def sock_icon(s, c):
    s.path(smooth([(-8, -22), (8, -22), (8, 6), (20, 10), (20, 20), (-6, 20), (-9, 10)], corners={0, 1, 5}),
           fill=c, stroke=shade(c, -70), sw=2.5)
    s.rect(-9, -23, 18, 7, fill=shade(c, 60), r=2)
    s.line([(-8, -6), (8, -6)], shade(c, 60), 3)


def bow_icon(s, c):
    s.path(smooth([(0, 0), (-24, -14), (-22, 14)], corners={0}), fill=c, stroke=shade(c, -70), sw=2.5)
    s.path(smooth([(0, 0), (24, -14), (22, 14)], corners={0}), fill=c, stroke=shade(c, -70), sw=2.5)
    s.circle(0, 0, 6, fill=shade(c, -30), stroke=shade(c, -70), sw=2)


def hand_icon(s, c):
    pts = [(-14, 24), (-16, 0), (-24, -8), (-20, -12), (-11, -4), (-12, -22), (-7, -24), (-4, -8),
           (-3, -26), (2, -26), (3, -8), (6, -24), (11, -22), (9, -6), (14, -18), (18, -16), (14, 4),
           (12, 24)]
    s.path(smooth(pts, corners={0, len(pts) - 1}, tension=0.7), fill=c, stroke=shade(c, -70), sw=2.5)


def landscape_icon(s, k=1.0):
    s.rect(-24 * k, -20 * k, 48 * k, 40 * k, fill=(120, 200, 245), r=6 * k)
    s.circle(12 * k, -8 * k, 6 * k, fill=(255, 210, 60))
    s.path(smooth([(-24 * k, 12 * k), (-10 * k, -6 * k), (4 * k, 10 * k)], closed=False).L(4 * k, 20 * k)
           .L(-24 * k, 20 * k).Z(), fill=(90, 180, 90))
    s.path(smooth([(-6 * k, 20 * k), (8 * k, 4 * k), (24 * k, 12 * k)], closed=False).L(24 * k, 20 * k).Z(),
           fill=(60, 150, 80))
    s.rect(-24 * k, -20 * k, 48 * k, 40 * k, fill=None, r=6 * k, stroke=INK, sw=2.5 * k)


def magnifier(s, sign):
    s.circle(-4, -4, 15, fill=(220, 240, 255), stroke=INK, sw=4.5)
    s.line([(7, 7), (20, 20)], INK, 8)
    s.line([(-11, -4), (3, -4)], INK, 4.5)
    if sign > 0:
        s.line([(-4, -11), (-4, 3)], INK, 4.5)


def dice_icon(s):
    p = round_rect_path(-19, -19, 38, 38, 8)
    s.raw('<g transform="rotate(-12)">')
    s.path(p, fill=WHITE, stroke=INK, sw=3.5)
    for (x, y) in ((-9, -9), (9, 9), (0, 0), (9, -9), (-9, 9)):
        s.circle(x, y, 4, fill=(230, 60, 90))
    s.raw('</g>', [(-26, -26), (26, 26)])


def star_icon(s, c=(255, 200, 40)):
    s.path(poly(star_points(0, 2, 25, 11)), fill=c, stroke=shade(c, -90), sw=3)
    s.circle(-6, -2, 3, fill=WHITE)


def back_icon(s):
    p = Path()
    p.M(18, 16).C(18, -6, 6, -10, -8, -10)
    s.path(p, fill=None, stroke=INK, sw=7)
    s.path(poly([(-22, -10), (-6, -24), (-6, 4)]), fill=INK, stroke=INK, sw=3)


def hanger_icon(s):
    s.curve([(-4, -14), (-4, -22), (4, -24), (6, -18), (0, -12)], INK, 3.5)
    s.path(poly([(0, -12), (26, 10), (-26, 10)]), fill=None, stroke=INK, sw=4)
    s.line([(-26, 10), (26, 10)], INK, 5)
    s.path(poly(star_points(14, 18, 7, 3, n=4)), fill=(255, 200, 40))


def speaker(s, waves):
    s.path(poly([(-22, -8), (-12, -8), (0, -20), (0, 20), (-12, 8), (-22, 8)]), fill=INK, stroke=INK, sw=3)
    if waves:
        s.curve([(6, -8), (10, 0), (6, 8)], INK, 4)
        s.curve([(12, -15), (19, 0), (12, 15)], INK, 4)
    else:
        s.line([(8, -9), (22, 9)], (230, 60, 80), 5)
        s.line([(22, -9), (8, 9)], (230, 60, 80), 5)


CATEGORY_ICONS = ["hair_1", "hair_2", "eye_1", "eye_2", "lips", "dress_1", "dress_2", "dress_3", "shoes",
                  "socks", "accs", "skins", "backs"]


# The open category's highlight: a tab under its button, as wide as the button, that shows below it.
TAB = 14


def tab_path(r, grow=0.0):
    return round_rect_path(-r - grow, -r - grow, 2 * (r + grow), 2 * r + TAB + 2 * grow, r + grow)


def category_highlight(r=38):
    """Drawn by the open panel beneath its category button: a bright tab that shows under the
    button's disc. No wider than the button, whose plate covers it, so a tap on it reaches the
    button."""
    s = Svg()
    s.path(tab_path(r), fill=(255, 204, 60), stroke=WHITE, sw=3)
    s.path(tab_path(r - 7), fill=(255, 236, 150))
    return s


def category_button(name, ring, r=38):
    s = Svg()
    # a faint plate over the tab that the open panel draws beneath the button: it takes the taps
    s.path(tab_path(r, 4.0), fill=WHITE, opacity=0.075)
    disc(s, r, ring)
    hair, skin = (130, 80, 50), (245, 200, 170)
    if name == "hair_1":
        icon_head(s, hair, skin)
    elif name == "hair_2":
        # no face: a big lock of hair with bright streaks in it, and a sparkle
        lock = smooth([(-14, -26), (6, -28), (16, -14), (8, 2), (16, 18), (8, 28), (-8, 26), (-2, 12),
                       (-12, -2), (-20, -14)], tension=0.9)
        s.path(lock, fill=hair, stroke=shade(hair, -50), sw=2.5)
        s.curve([(-10, -22), (0, -12), (-4, 4), (4, 20)], (255, 110, 180), 5)
        s.curve([(2, -24), (10, -12), (4, 2), (10, 16)], (255, 210, 60), 4)
        s.path(poly(star_points(20, -20, 11, 4, n=4)), fill=(255, 200, 40), stroke=(200, 140, 0), sw=1.5)
        s.path(poly(star_points(-22, 16, 7, 2.6, n=4)), fill=(255, 200, 40))
    elif name == "eye_1":
        eye_icon(s)
    elif name == "eye_2":
        # a closed eye under a big coloured lid: the colour is on the lid
        s.path(smooth([(-25, 6), (-14, -22), (14, -22), (25, 6), (12, -4), (-12, -4)], corners={0, 3}),
               fill=(214, 90, 220))
        s.path(smooth([(-16, -4), (-8, -17), (8, -17), (16, -4), (6, -9), (-6, -9)], corners={0, 3}),
               fill=(255, 150, 220))
        s.curve([(-23, 5), (0, 14), (23, 5)], INK, 4.5)
        for dx in (-13, 0, 13):
            s.line([(dx, 11), (dx * 1.25, 19)], INK, 2.8)
        s.path(poly(star_points(22, -20, 8, 3, n=4)), fill=(255, 200, 40))
    elif name == "lips":
        lips_icon(s)
    elif name == "dress_1":
        tee_icon(s, (90, 160, 230))
    elif name == "dress_2":
        skirt_icon(s, (240, 110, 150))
    elif name == "dress_3":
        dress_icon(s, (180, 110, 230))
    elif name == "shoes":
        shoe_icon(s, (230, 80, 100))
    elif name == "socks":
        sock_icon(s, (90, 190, 160))
    elif name == "accs":
        bow_icon(s, (250, 120, 170))
    elif name == "skins":
        # a hand beside three skin tones: "the colour of the skin"
        k = Svg()
        hand_icon(k, (240, 190, 150))
        s.embed(k, -7, -2, 0.85)
        for j, tone in enumerate([(252, 222, 200), (206, 146, 100), (120, 76, 52)]):
            s.circle(20, -16 + j * 15, 7.5, fill=tone, stroke=INK, sw=2)
    elif name == "backs":
        landscape_icon(s)
    return s


def stage_button(name, ring=(255, 196, 60), r=40):
    s = Svg()
    disc(s, r, ring)
    if name == "minus":
        magnifier(s, -1)
    elif name == "plus":
        magnifier(s, 1)
    elif name == "shuffle":
        dice_icon(s)
    elif name == "ok":
        star_icon(s)
    elif name == "for_back":
        back_icon(s)
    elif name == "del":
        hanger_icon(s)
    elif name == "_on":
        speaker(s, True)
    elif name == "_stop":
        speaker(s, False)
    return s


# ---- cards -------------------------------------------------------------------------

CARD = (252, 250, 255)


def card(w, h, border, picture=None, margin=8, badge=None, fit_box=None):
    """A light card with a picture fitted inside it. Origin at the card's top-left corner.
    With fit_box the picture is fitted by that box and clipped to the card."""
    s = Svg()
    s.rect(0, 3, w, h, fill=(0, 0, 0), r=14, opacity=0.15)
    s.rect(0, 0, w, h, fill=CARD, r=14, stroke=border, sw=3)
    if picture is not None and not picture.box.empty():
        pb = picture.box
        b = fit_box or (pb.x0, pb.y0, pb.x1, pb.y1)
        bw, bh = b[2] - b[0], b[3] - b[1]
        iw, ih = w - 2 * margin, h - 2 * margin
        k = min(iw / bw, ih / bh)
        tx = margin + (iw - bw * k) / 2 - b[0] * k
        ty = margin + (ih - bh * k) / 2 - b[1] * k
        if fit_box:
            inner = Svg()
            inner.embed(picture, tx, ty, k)
            s.defs.append('<clipPath id="cut"><rect x="3" y="3" width="%d" height="%d" rx="11"/></clipPath>'
                          % (w - 6, h - 6))
            s.defs.extend(inner.defs)
            s.raw('<g clip-path="url(#cut)">%s</g>' % "".join(inner.items))
        else:
            s.embed(picture, tx, ty, k)
    # "with" and "without": a large tick or cross in the bottom corner, where nothing is drawn
    r = 19
    bx, by = w - r - 8, h - r - 8
    if badge == "on":
        s.circle(bx, by, r, fill=(70, 190, 100), stroke=WHITE, sw=3.5)
        s.path(poly([(bx - 9, by), (bx - 3, by + 7), (bx + 10, by - 8)], closed=False), fill=None,
               stroke=WHITE, sw=5)
    elif badge == "off":
        s.circle(bx, by, r, fill=(230, 70, 85), stroke=WHITE, sw=3.5)
        s.line([(bx - 8, by - 8), (bx + 8, by + 8)], WHITE, 5)
        s.line([(bx + 8, by - 8), (bx - 8, by + 8)], WHITE, 5)
    return s


def sparkles():
    """Three golden sparkles around (0, 0): 'something shiny is on'."""
    s = Svg()
    for (x, y, r) in ((-70, -10, 16), (66, -26, 12), (78, 24, 8)):
        s.path(poly(star_points(x, y, r, r * 0.35, n=4)), fill=(255, 200, 40), stroke=WHITE, sw=2)
    return s


def marker(kind, w, h, border, variant_lips=False):
    """The picture that stands for a panel without options: what the palette now colours."""
    pic = Svg()
    if kind == "eye":
        if variant_lips:
            lips_icon(pic, k=2.6)
        else:
            eye_icon(pic, scale=2.4)
    elif kind == "skin":
        hand_icon(pic, (230, 180, 140))
    elif kind == "bg":
        landscape_icon(pic, 2.0)
    deco = Svg()
    # a palette drop beside the picture says "now choose a colour"
    s = card(w, h, border)
    k = min(w, h) * 0.7 / max(1, max(pic.box.x1 - pic.box.x0, pic.box.y1 - pic.box.y0))
    s.embed(pic, w / 2 - 20 - (pic.box.x0 + pic.box.x1) / 2 * k, h / 2 - (pic.box.y0 + pic.box.y1) / 2 * k, k)
    for j, col in enumerate([(240, 70, 90), (255, 190, 40), (80, 190, 110), (70, 150, 240), (170, 90, 230)]):
        deco.circle(0, j * 26, 10, fill=col, stroke=WHITE, sw=2)
    s.embed(deco, w - 32, h / 2 - 52, 1)
    return s


def panel(x, y, w, h, accent):
    s = Svg()
    s.rect(x, y + 4, w, h, fill=(0, 0, 0), r=22, opacity=0.18)
    s.rect(x, y, w, h, fill=mix(accent, WHITE, 0.82), r=22, stroke=WHITE, sw=4)
    return s


# ---- digits ------------------------------------------------------------------------

DIGITS = {
    "1": [[(2, 4), (6, 0), (6, 16)]],
    "2": [[(0.5, 4), (1.5, 0.8), (5, 0), (8.6, 1), (9.5, 4.5), (7.5, 8.5), (0, 16), (10, 16)]],
    "3": [[(0.5, 2), (5, 0), (9, 3.5), (4.5, 7.5)], [(4.5, 7.5), (10, 11.5), (5, 16), (0, 14)]],
    "4": [[(7, 16), (7, 0), (0, 11), (10, 11)]],
    "5": [[(9, 0), (1.5, 0), (0.8, 7), (5.5, 5.5), (10, 10.5), (5, 16), (0, 14)]],
    "6": [[(8.5, 1), (3, 1), (0, 9), (2, 15.5), (8, 15.5), (10, 11), (6, 6.5), (0.5, 9.5)]],
    "7": [[(0, 0), (10, 0), (4, 16)]],
    "8": [[(5, 7.5), (1.2, 3.8), (5, 0), (8.8, 3.8), (5, 7.5), (0, 11.8), (5, 16), (10, 11.8), (5, 7.5)]],
    "9": [[(1.5, 15), (7, 15), (10, 7), (8, 0.5), (2, 0.5), (0, 5), (4, 9.5), (9.5, 6.5)]],
    "0": [[(5, 0), (10, 8), (5, 16), (0, 8), (5, 0)]],
}

def digit_paths(text, x, y, h):
    """Stroke paths for a number, each digit 10 x 16 units scaled to height h."""
    k = h / 16.0
    out = []
    cx = x
    for ch in text:
        for stroke in DIGITS[ch]:
            pts = [(cx + px * k, y + py * k) for (px, py) in stroke]
            if ch == "0":
                out.append(ellipse_path(cx + 5 * k, y + 8 * k, 4.6 * k, 8 * k))
            elif ch in "147":
                out.append(poly(pts, closed=False))
            elif ch == "2":
                p = smooth(pts[:-1], closed=False)
                p.L(*pts[-1])
                out.append(p)
            elif ch == "5":
                p = poly(pts[:3], closed=False)
                rest = smooth(pts[2:], closed=False)
                p.parts += rest.parts[1:]
                p.pts += rest.pts
                out.append(p)
            else:
                out.append(smooth(pts, closed=False))
        cx += 13 * k
    return out, cx - x - 3 * k


def number_badge(s, n, x, y, h, fill, ring=WHITE):
    text = str(n)
    paths, width = digit_paths(text, 0, 0, h)
    w = max(width + h * 0.9, h * 1.5)
    bh = h * 1.6
    s.rect(x, y, w, bh, fill=fill, r=bh / 2, stroke=ring, sw=2.5)
    ox = x + (w - width) / 2
    oy = y + (bh - h) / 2
    for p in digit_paths(text, ox, oy, h)[0]:
        s.path(p, fill=None, stroke=WHITE, sw=h * 0.2)
    return w, bh
