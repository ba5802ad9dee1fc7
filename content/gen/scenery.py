"""Twenty background scenes, one per game, each 1120 x 800 (the game area).

Backgrounds take the palette's tint, so they are drawn in rich mid tones (no channel near the
top): a swatch then lifts the whole scene towards its colour. The doll stands near x 350
(x 560 in show mode) with its feet at y 770, so every scene has its floor there.
"""

import math
import random

from .svg import Svg, Path, smooth, poly, ellipse_path, star_points, heart_path, shade, mix, rgb

W, H = 1120, 800
SHINE_WHITE = (255, 255, 255)   # drawn white: the shine tone, white under every swatch but black


def gradient(s, gid, top, bottom, y0=0, y1=H, x0=0, x1=W):
    s.defs.append('<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
                  '<stop offset="1" stop-color="%s"/></linearGradient>' % (gid, rgb(top), rgb(bottom)))
    s.raw('<rect x="%d" y="%d" width="%d" height="%d" fill="url(#%s)"/>' % (x0, y0, x1 - x0, y1 - y0, gid),
          [(x0, y0), (x1, y1)])


def band(s, y, colour, amp=20, waves=3, phase=0.0, bottom=H):
    pts = []
    n = 12
    for i in range(n + 1):
        x = -20 + (W + 40) * i / n
        pts.append((x, y + amp * math.sin(phase + i / n * waves * math.pi)))
    p = smooth(pts, closed=False)
    p.L(W + 20, bottom).L(-20, bottom).Z()
    s.path(p, fill=colour)


def cloud(s, x, y, r, colour):
    colour = SHINE_WHITE    # clouds are white under every swatch
    for (dx, dy, k) in ((-1.0, 0.25, 0.7), (0, 0, 1.0), (1.0, 0.2, 0.75), (0.5, -0.4, 0.7), (-0.5, -0.3, 0.6)):
        s.circle(x + dx * r, y + dy * r, r * k, fill=colour)
    s.rect(x - r * 1.4, y + r * 0.1, r * 2.8, r * 0.8, fill=colour, r=r * 0.4)


def tree(s, x, y, h, trunk, leaf, kind="round"):
    s.rect(x - h * 0.06, y - h * 0.45, h * 0.12, h * 0.45, fill=trunk, r=h * 0.03)
    if kind == "round":
        for (dx, dy, r) in ((0, -0.68, 0.28), (-0.18, -0.52, 0.2), (0.18, -0.52, 0.2), (0, -0.88, 0.18)):
            s.circle(x + dx * h, y + dy * h, r * h, fill=leaf)
        s.circle(x - 0.08 * h, y - 0.78 * h, 0.08 * h, fill=shade(leaf, 22))
    elif kind == "pine":
        for k in range(3):
            top = y - h * (1.0 - k * 0.22)
            w = h * (0.2 + k * 0.09)
            s.path(poly([(x, top), (x + w, top + h * 0.36), (x - w, top + h * 0.36)]), fill=leaf)
    elif kind == "palm":
        s.path(smooth([(x - 6, y), (x + 6, y), (x + 14, y - h * 0.5), (x + 26, y - h), (x + 18, y - h),
                       (x + 2, y - h * 0.5)], corners={0, 1}), fill=trunk)
        for a in (-150, -115, -65, -30, 10):
            r = math.radians(a)
            tx, ty = x + 22 + math.cos(r) * h * 0.45, y - h + math.sin(r) * h * 0.3 + 18
            s.path(smooth([(x + 22, y - h), (tx, ty - 14), (tx + 8 * math.cos(r), ty + 10), (x + 22, y - h + 8)]),
                   fill=leaf)


def flower(s, x, y, r, colour, centre=(140, 120, 40)):
    for i in range(5):
        a = math.radians(-90 + i * 72)
        s.circle(x + r * 0.6 * math.cos(a), y + r * 0.6 * math.sin(a), r * 0.5, fill=colour)
    s.circle(x, y, r * 0.38, fill=centre)


def sparkle(s, x, y, r, colour):
    s.path(poly(star_points(x, y, r, r * 0.3, n=4)), fill=colour)


def stars(s, rng, n, colour, y1=500, rmin=3, rmax=8):
    for _ in range(n):
        sparkle(s, rng.uniform(10, W - 10), rng.uniform(10, y1), rng.uniform(rmin, rmax), colour)


# ---- the scenes --------------------------------------------------------------------

def garden(s, rng):
    gradient(s, "gsky", (70, 130, 150), (120, 150, 140), 0, 560)
    s.circle(940, 110, 60, fill=(150, 130, 50))
    cloud(s, 230, 120, 44, (140, 150, 150))
    cloud(s, 690, 80, 34, (140, 150, 150))
    band(s, 480, (70, 120, 60), 24, 2.5, 0.4)
    for x in (80, 560, 1010):
        tree(s, x, 520, 230, (90, 60, 40), (50, 100, 50))
    s.rect(0, 540, W, 16, fill=(120, 100, 70))
    for x in range(0, W, 36):
        s.rect(x + 6, 500, 20, 60, fill=(130, 110, 80), r=4)
    band(s, 600, (80, 130, 60), 10, 4, 1.0)
    for i in range(26):
        flower(s, rng.uniform(20, W - 20), rng.uniform(640, 780), rng.uniform(9, 15),
               rng.choice([(140, 60, 90), (140, 110, 40), (110, 70, 140), (140, 80, 60)]))


def beach(s, rng):
    gradient(s, "bsky", (50, 120, 150), (120, 150, 150), 0, 470)
    s.circle(880, 140, 70, fill=(150, 130, 60))
    cloud(s, 300, 110, 40, (140, 150, 150))
    band(s, 440, (40, 100, 130), 6, 6)
    for k in range(5):
        y = 470 + k * 22
        s.curve([(rng.uniform(0, 400) + j * 240, y + (j % 2) * 4) for j in range(6)], (90, 140, 150), 4)
    band(s, 560, (140, 120, 80), 14, 2, 2.0)
    band(s, 700, (130, 108, 70), 10, 3, 0.3)
    tree(s, 1020, 600, 300, (100, 70, 40), (50, 110, 60), "palm")
    tree(s, 90, 580, 260, (100, 70, 40), (50, 110, 60), "palm")
    for (x, y) in ((620, 720), (800, 760), (240, 740)):
        s.path(poly(star_points(x, y, 18, 8)), fill=(140, 80, 60))
    for (x, y) in ((700, 650), (950, 700)):
        p = Path()
        p.M(x - 18, y + 10).C(x - 22, y - 18, x + 22, y - 18, x + 18, y + 10).Z()
        s.path(p, fill=(140, 100, 110))
    s.path(smooth([(470, 640), (560, 600), (650, 640)], closed=False).L(470, 640).Z(), fill=(140, 60, 60))
    s.line([(560, 600), (560, 700)], (110, 100, 90), 5)


def city(s, rng):
    gradient(s, "csky", (90, 110, 150), (140, 120, 130), 0, 560)
    for i in range(9):
        x = i * 130 - 20
        h = rng.uniform(200, 380)
        col = rng.choice([(90, 80, 110), (110, 90, 100), (80, 90, 110), (100, 100, 120)])
        s.rect(x, 560 - h, 120, h, fill=col)
        for wx in range(3):
            for wy in range(int(h // 50)):
                s.rect(x + 14 + wx * 34, 580 - h + wy * 50, 20, 28, fill=(140, 130, 80), r=3)
    s.rect(0, 540, W, 110, fill=(110, 105, 110))
    for x in range(0, W, 80):
        s.line([(x, 540), (x + 30, 650)], (95, 90, 95), 3)
    s.rect(0, 640, W, 160, fill=(70, 70, 80))
    for x in range(20, W, 140):
        s.rect(x, 712, 70, 10, fill=(140, 140, 130), r=3)
    for x in (160, 620, 1000):
        s.line([(x, 640), (x, 380)], (60, 60, 70), 8)
        s.circle(x, 372, 16, fill=(150, 140, 70))
    for x in (300, 820):
        tree(s, x, 560, 170, (90, 60, 40), (60, 110, 60))


def castle(s, rng):
    s.rect(0, 0, W, H, fill=(110, 80, 90))
    for x in range(0, W, 60):
        s.line([(x, 0), (x, 580)], (100, 72, 82), 3)
    for y in range(0, 580, 40):
        s.line([(0, y), (W, y)], (100, 72, 82), 3)
    for x in (140, 560, 980):
        p = Path()
        p.M(x - 70, 460).L(x - 70, 200).C(x - 70, 110, x + 70, 110, x + 70, 200).L(x + 70, 460).Z()
        s.path(p, fill=(60, 70, 120))
        s.line([(x, 140), (x, 460)], (120, 110, 60), 6)
        s.line([(x - 70, 300), (x + 70, 300)], (120, 110, 60), 6)
    for x in (350, 770):
        s.rect(x - 28, 60, 56, 520, fill=(130, 100, 100))
        s.rect(x - 38, 40, 76, 30, fill=(140, 110, 110))
        s.path(poly([(x - 60, 120), (x + 60, 120), (x + 60, 300), (x, 270), (x - 60, 300)]), fill=(130, 40, 60))
        s.path(poly(star_points(x, 190, 26, 11)), fill=(140, 120, 50))
    s.rect(0, 580, W, 220, fill=(90, 60, 60))
    p = poly([(240, 800), (440, 580), (680, 580), (880, 800)])
    s.path(p, fill=(130, 40, 60))
    s.line([(420, 600), (250, 800)], (140, 110, 50), 6)
    s.line([(700, 600), (870, 800)], (140, 110, 50), 6)
    for x in (60, 1060):
        s.rect(x - 8, 300, 16, 80, fill=(120, 100, 60))
        s.path(smooth([(x, 250), (x + 14, 285), (x, 300), (x - 14, 285)]), fill=(150, 110, 40))


def snowy(s, rng):
    gradient(s, "ssky", (80, 110, 140), (130, 140, 150), 0, 600)
    s.circle(180, 120, 50, fill=(150, 150, 140))
    band(s, 430, (120, 130, 145), 50, 2, 0.5)
    for x in (60, 210, 860, 980, 1080):
        tree(s, x, 500 + (x % 3) * 10, 200, (80, 60, 50), (40, 90, 80), "pine")
        s.path(poly([(x, 300 + (x % 3) * 10), (x + 20, 334), (x - 20, 334)]), fill=(140, 145, 150))
    band(s, 560, (135, 140, 150), 30, 1.5, 1.2)
    band(s, 680, (140, 145, 150), 16, 2.5, 0.2)
    for _ in range(60):
        s.circle(rng.uniform(0, W), rng.uniform(0, 560), rng.uniform(2, 5), fill=(150, 150, 150))
    # snowman
    x = 620
    s.circle(x, 700, 56, fill=(145, 148, 150), stroke=(110, 120, 130), sw=3)
    s.circle(x, 610, 40, fill=(145, 148, 150), stroke=(110, 120, 130), sw=3)
    s.circle(x - 14, 600, 5, fill=(40, 40, 50))
    s.circle(x + 14, 600, 5, fill=(40, 40, 50))
    s.path(poly([(x, 612), (x + 30, 618), (x, 622)]), fill=(150, 90, 40))
    s.rect(x - 42, 640, 84, 12, fill=(130, 40, 50), r=5)


def forest(s, rng):
    gradient(s, "fsky", (70, 110, 90), (110, 130, 90))
    for k in range(14):
        x = k * 86 + rng.uniform(-10, 10)
        tree(s, x, 540, rng.uniform(260, 340), (80, 60, 40), (40, 90 + (k % 3) * 12, 50), "pine")
    band(s, 540, (60, 100, 50), 14, 3)
    for x in (150, 980):
        s.rect(x - 40, 250, 80, 560, fill=(90, 64, 44))
        s.circle(x, 250, 110, fill=(50, 100, 60))
        s.circle(x - 60, 300, 70, fill=(56, 108, 64))
    band(s, 650, (70, 110, 50), 10, 4, 1.0)
    for (x, y) in ((520, 700), (700, 740), (860, 690), (300, 760)):
        s.rect(x - 5, y - 20, 10, 22, fill=(140, 130, 110), r=3)
        p = Path()
        p.M(x - 22, y - 16).C(x - 20, y - 44, x + 20, y - 44, x + 22, y - 16).Z()
        s.path(p, fill=(140, 40, 40))
        s.circle(x - 8, y - 28, 4, fill=(150, 150, 140))
        s.circle(x + 8, y - 24, 3, fill=(150, 150, 140))


def ballet(s, rng):
    s.rect(0, 0, W, H, fill=(60, 40, 70))
    for k in range(3):
        gradient(s, "bl%d" % k, (130, 120, 70), (60, 40, 70), 0, 600, 200 + k * 300, 330 + k * 300)
    s.rect(0, 560, W, 240, fill=(110, 70, 50))
    for y in range(580, 800, 40):
        s.line([(0, y), (W, y)], (95, 60, 44), 3)
    s.ellipse(560, 700, 340, 70, fill=(130, 100, 70))
    for side in (0, 1):
        x0 = 0 if side == 0 else W - 200
        for k in range(5):
            x = x0 + k * 40
            s.path(smooth([(x, 0), (x + 40, 0), (x + 44 - side * 8, 600), (x + 8, 620)], corners={0, 1}),
                   fill=(130, 30, 50) if k % 2 == 0 else (120, 26, 46))
    p = Path()
    p.M(0, 0).L(W, 0).L(W, 60)
    for k in range(8, -1, -1):
        p.Q(k * 140 + 70, 120, k * 140, 60)
    p.Z()
    s.path(p, fill=(140, 36, 56))
    s.line([(0, 62), (W, 62)], (140, 110, 50), 6)
    for x in range(60, W, 120):
        s.circle(x, 580, 8, fill=(150, 130, 70))


def bedroom(s, rng):
    s.rect(0, 0, W, H, fill=(120, 90, 120))
    for x in range(0, W, 70):
        s.line([(x + 35, 0), (x + 35, 560)], (130, 100, 130), 14)
    for x in range(40, W, 140):
        for y in range(40, 520, 120):
            s.path(heart_path(x + (y // 120 % 2) * 70, y, 9), fill=(135, 105, 135))
    # window
    s.rect(620, 90, 260, 230, fill=(140, 110, 90), r=10)
    s.rect(636, 106, 228, 198, fill=(70, 110, 150))
    cloud(s, 720, 190, 24, (130, 150, 160))
    s.line([(750, 106), (750, 304)], (140, 110, 90), 10)
    s.line([(636, 205), (864, 205)], (140, 110, 90), 10)
    s.path(poly([(600, 80), (720, 80), (690, 330), (610, 330)]), fill=(130, 60, 90))
    s.path(poly([(900, 80), (780, 80), (810, 330), (890, 330)]), fill=(130, 60, 90))
    # shelf with toys
    s.rect(60, 220, 220, 14, fill=(120, 80, 50))
    s.circle(110, 192, 26, fill=(140, 90, 60))
    s.circle(94, 170, 10, fill=(140, 90, 60))
    s.circle(126, 170, 10, fill=(140, 90, 60))
    s.rect(170, 168, 40, 52, fill=(60, 100, 130), r=4)
    s.rect(222, 184, 36, 36, fill=(140, 120, 50), r=4)
    s.rect(0, 560, W, 240, fill=(110, 80, 60))
    for x in range(0, W, 90):
        s.line([(x, 560), (x, 800)], (95, 68, 50), 3)
    s.ellipse(520, 720, 330, 60, fill=(130, 70, 100))
    s.ellipse(520, 720, 260, 42, fill=(140, 90, 115))
    # bed
    s.rect(860, 380, 260, 240, fill=(120, 80, 60), r=14)
    s.rect(880, 440, 240, 150, fill=(80, 110, 140), r=10)
    s.rect(900, 410, 90, 50, fill=(140, 140, 150), r=16)
    s.path(heart_path(1010, 520, 22), fill=(140, 70, 100))


def underwater(s, rng):
    gradient(s, "usky", (30, 90, 130), (20, 60, 100))
    for k in range(5):
        x = 120 + k * 230
        s.path(poly([(x, 0), (x + 70, 0), (x + 10, 520), (x - 40, 520)]), fill=(50, 110, 140), opacity=0.5)
    band(s, 620, (130, 120, 80), 20, 2, 0.2)
    for x in (60, 180, 900, 1040, 620):
        pts = []
        for k in range(7):
            pts.append((x + (12 if k % 2 else -12), 640 - k * 50))
        s.curve(pts, (40, 110, 60), 14)
    for (x, y, r) in ((760, 700, 40), (460, 720, 30)):
        for a in range(5):
            ang = math.radians(-160 + a * 35)
            s.line([(x, y), (x + r * 1.6 * math.cos(ang), y + r * 1.6 * math.sin(ang))], (140, 70, 80), 10)
    for _ in range(30):
        x, y, r = rng.uniform(0, W), rng.uniform(0, 600), rng.uniform(4, 14)
        s.circle(x, y, r, fill=None, stroke=(110, 150, 150), sw=2.5)
    for (x, y, col) in ((260, 220, (140, 100, 40)), (840, 160, (140, 60, 80)), (980, 380, (60, 120, 140))):
        s.ellipse(x, y, 36, 22, fill=col)
        s.path(poly([(x + 30, y), (x + 58, y - 20), (x + 58, y + 20)]), fill=col)
        s.circle(x - 18, y - 4, 5, fill=(20, 30, 40))
    s.path(poly(star_points(320, 750, 26, 12)), fill=(140, 80, 50))


def fairground(s, rng):
    gradient(s, "fgsky", (110, 80, 140), (140, 110, 120), 0, 600)
    cx, cy, r = 820, 300, 220
    for k in range(12):
        a = math.radians(k * 30)
        s.line([(cx, cy), (cx + r * math.cos(a), cy + r * math.sin(a))], (140, 130, 140), 5)
    s.circle(cx, cy, r, fill=None, stroke=(140, 120, 60), sw=10)
    for k in range(12):
        a = math.radians(k * 30 + 15)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        s.rect(x - 22, y - 4, 44, 32, fill=rng.choice([(140, 50, 70), (50, 100, 140), (140, 120, 40)]), r=8)
    s.path(poly([(cx, cy), (cx - 120, 600), (cx - 90, 600)]), fill=(120, 110, 120))
    s.path(poly([(cx, cy), (cx + 120, 600), (cx + 90, 600)]), fill=(120, 110, 120))
    for (x, col) in ((140, (140, 40, 60)), (420, (50, 90, 140))):
        s.rect(x - 110, 380, 220, 220, fill=(140, 130, 120))
        for k in range(6):
            s.rect(x - 110 + k * 37, 380, 18, 220, fill=col)
        s.path(poly([(x - 130, 390), (x, 250), (x + 130, 390)]), fill=col)
        s.circle(x, 244, 10, fill=(140, 120, 40))
    s.rect(0, 600, W, 200, fill=(90, 120, 70))
    s.curve([(-10, 40)] + [(k * 120, 70 + (k % 2) * 20) for k in range(11)], (120, 110, 100), 3)
    for k in range(10):
        s.path(poly([(k * 120 + 20, 72), (k * 120 + 60, 72), (k * 120 + 40, 110)]),
               fill=[(140, 50, 70), (140, 120, 40), (50, 100, 140)][k % 3])


def space(s, rng):
    gradient(s, "spsky", (30, 20, 70), (70, 40, 100))
    stars(s, rng, 60, (150, 150, 120), 800, 2, 7)
    s.circle(880, 200, 90, fill=(130, 80, 60))
    s.ellipse(880, 200, 150, 28, fill=None, stroke=(140, 120, 80), sw=10)
    s.circle(850, 170, 20, fill=(140, 100, 70))
    s.circle(170, 140, 50, fill=(60, 100, 140))
    s.circle(160, 130, 14, fill=(80, 120, 150))
    band(s, 620, (90, 80, 110), 30, 2, 0.5)
    for (x, y, r) in ((220, 700, 40), (680, 680, 26), (960, 740, 50), (460, 760, 20)):
        s.ellipse(x, y, r, r * 0.45, fill=(70, 60, 90))
    # rocket
    x, y = 540, 330
    s.path(smooth([(x, y - 90), (x + 30, y - 30), (x + 30, y + 50), (x - 30, y + 50), (x - 30, y - 30)],
                  corners={2, 3}), fill=(130, 130, 140))
    s.circle(x, y - 20, 14, fill=(60, 110, 140), stroke=(100, 100, 110), sw=4)
    s.path(poly([(x - 30, y + 10), (x - 56, y + 60), (x - 30, y + 50)]), fill=(140, 50, 60))
    s.path(poly([(x + 30, y + 10), (x + 56, y + 60), (x + 30, y + 50)]), fill=(140, 50, 60))
    s.path(smooth([(x - 18, y + 52), (x + 18, y + 52), (x, y + 110)], corners={0, 1}), fill=(150, 110, 40))


def cafe(s, rng):
    s.rect(0, 0, W, H, fill=(130, 100, 80))
    for x in range(0, W, 80):
        s.rect(x, 0, 40, 520, fill=(135, 108, 88))
    # awning and window
    s.rect(120, 80, 380, 260, fill=(80, 110, 130), r=8)
    s.rect(120, 80, 380, 260, fill=None, r=8, stroke=(100, 70, 50), sw=10)
    for k in range(8):
        s.path(poly([(100 + k * 52, 40), (152 + k * 52, 40), (152 + k * 52, 90), (100 + k * 52, 90)]),
               fill=(140, 50, 60) if k % 2 == 0 else (140, 130, 120))
    # menu board
    s.rect(660, 70, 300, 220, fill=(50, 60, 50), r=8, stroke=(110, 80, 50), sw=10)
    for k in range(4):
        s.line([(690, 110 + k * 44), (700 + rng.uniform(120, 220), 110 + k * 44)], (130, 130, 120), 5)
    s.path(heart_path(920, 250, 14), fill=(140, 80, 90))
    # counter
    s.rect(0, 470, W, 110, fill=(110, 70, 50))
    s.rect(0, 458, W, 20, fill=(140, 110, 80))
    for (x, col) in ((640, (140, 110, 120)), (760, (140, 130, 90)), (880, (120, 80, 60))):
        s.rect(x - 30, 410, 60, 50, fill=col, r=8)
        s.ellipse(x, 410, 30, 10, fill=shade(col, 20))
        s.circle(x, 396, 10, fill=(140, 40, 50))
    for (x, y) in ((980, 430), (1060, 430)):
        s.path(smooth([(x - 24, y - 20), (x + 24, y - 20), (x + 18, y + 28), (x - 18, y + 28)], corners={0, 1, 2, 3}),
               fill=(140, 140, 140))
        s.curve([(x + 22, y - 10), (x + 36, y), (x + 20, y + 14)], (140, 140, 140), 6)
    s.rect(0, 580, W, 220, fill=(100, 80, 70))
    for x in range(0, W, 60):
        for y in range(580, 800, 60):
            if (x // 60 + y // 60) % 2 == 0:
                s.rect(x, y, 60, 60, fill=(130, 110, 100))


def school(s, rng):
    s.rect(0, 0, W, H, fill=(110, 120, 90))
    s.rect(160, 60, 560, 300, fill=(40, 80, 60), r=6, stroke=(120, 90, 60), sw=14)
    s.curve([(210, 130), (260, 100), (310, 130), (360, 100)], (140, 140, 130), 5)
    for k, col in enumerate([(140, 110, 60), (140, 80, 80), (90, 110, 140)]):
        s.path(poly(star_points(450 + k * 80, 140, 22, 10)), fill=col)
    s.line([(210, 240), (340, 240)], (140, 140, 130), 5)
    s.line([(210, 290), (420, 290)], (140, 140, 130), 5)
    # alphabet line
    for k in range(8):
        s.rect(180 + k * 66, 380, 52, 40, fill=[(140, 80, 80), (140, 120, 60), (80, 120, 140)][k % 3], r=6)
    # clock
    s.circle(900, 120, 58, fill=(140, 140, 130), stroke=(110, 80, 60), sw=8)
    s.line([(900, 120), (900, 82)], (50, 50, 60), 6)
    s.line([(900, 120), (928, 132)], (50, 50, 60), 6)
    # shelf of books
    s.rect(820, 240, 260, 14, fill=(120, 80, 50))
    for k in range(8):
        s.rect(830 + k * 30, 170 + (k % 3) * 8, 24, 70 - (k % 3) * 8,
               fill=[(140, 50, 60), (60, 100, 140), (140, 120, 40), (70, 120, 70)][k % 4])
    s.rect(0, 520, W, 280, fill=(120, 90, 60))
    for y in range(520, 800, 46):
        s.line([(0, y), (W, y)], (105, 78, 52), 3)
    # desk
    s.rect(820, 520, 240, 24, fill=(140, 100, 60), r=4)
    s.rect(840, 544, 16, 150, fill=(110, 80, 50))
    s.rect(1024, 544, 16, 150, fill=(110, 80, 50))
    s.circle(900, 500, 22, fill=(140, 50, 50))
    s.line([(900, 478), (906, 466)], (70, 110, 50), 5)


def autumn(s, rng):
    gradient(s, "asky", (120, 110, 140), (150, 120, 100), 0, 560)
    cloud(s, 640, 100, 40, (150, 140, 140))
    band(s, 500, (120, 100, 50), 20, 2)
    for (x, h, col) in ((90, 320, (150, 80, 30)), (300, 260, (140, 110, 30)), (820, 300, (140, 50, 30)),
                        (1030, 340, (150, 90, 30))):
        tree(s, x, 560, h, (90, 60, 40), col)
    band(s, 620, (110, 90, 40), 12, 3, 0.6)
    s.path(smooth([(400, 800), (500, 620), (620, 620), (760, 800)], closed=False).Z(), fill=(130, 110, 80))
    for _ in range(40):
        x, y = rng.uniform(0, W), rng.uniform(100, 790)
        col = rng.choice([(150, 80, 30), (140, 110, 30), (140, 50, 30)])
        s.path(smooth([(x, y - 8), (x + 6, y), (x, y + 8), (x - 6, y)], corners={0, 2}), fill=col)
    # bench
    s.rect(880, 620, 200, 14, fill=(110, 70, 40), r=3)
    s.rect(880, 590, 200, 14, fill=(110, 70, 40), r=3)
    s.rect(890, 634, 12, 50, fill=(60, 50, 50))
    s.rect(1058, 634, 12, 50, fill=(60, 50, 50))


def desert(s, rng):
    gradient(s, "dsky", (140, 100, 70), (150, 130, 80), 0, 560)
    s.circle(560, 200, 90, fill=(150, 120, 50))
    band(s, 470, (140, 100, 60), 40, 1.5, 0.5)
    band(s, 560, (150, 120, 70), 30, 2, 2.0)
    s.path(poly([(720, 520), (830, 330), (940, 520)]), fill=(130, 100, 60))
    s.path(poly([(880, 520), (1000, 300), (1120, 520)]), fill=(140, 110, 70))
    for (x, y, h) in ((120, 700, 200), (1000, 720, 160), (740, 640, 110)):
        s.rect(x - 14, y - h, 28, h, fill=(60, 110, 60), r=14)
        s.path(smooth([(x - 14, y - h * 0.5), (x - 44, y - h * 0.55), (x - 44, y - h * 0.85), (x - 30, y - h * 0.85),
                       (x - 30, y - h * 0.66), (x - 14, y - h * 0.64)], closed=True), fill=(60, 110, 60))
        s.path(smooth([(x + 14, y - h * 0.4), (x + 40, y - h * 0.45), (x + 40, y - h * 0.7), (x + 26, y - h * 0.7),
                       (x + 26, y - h * 0.55), (x + 14, y - h * 0.53)], closed=True), fill=(60, 110, 60))
        flower(s, x, y - h, 10, (140, 60, 90))
    band(s, 690, (150, 125, 80), 14, 3, 1.0)
    for _ in range(20):
        s.ellipse(rng.uniform(0, W), rng.uniform(700, 790), rng.uniform(6, 14), 5, fill=(120, 100, 70))


def rainforest(s, rng):
    gradient(s, "rsky", (50, 110, 90), (90, 130, 80))
    s.path(poly([(860, 0), (960, 0), (950, 560), (860, 560)]), fill=(90, 130, 140))
    for k in range(8):
        s.line([(870 + k * 10, 0), (872 + k * 10, 560)], (110, 145, 150), 3)
    s.ellipse(905, 580, 120, 30, fill=(90, 130, 140))
    for (x, y, a, col) in ((0, 60, 20, (40, 100, 50)), (1120, 120, 160, (40, 100, 50)), (0, 380, -10, (50, 110, 60)),
                           (1120, 420, 190, (50, 110, 60)), (120, 0, 70, (40, 90, 50)), (700, 0, 110, (45, 100, 55))):
        r = math.radians(a)
        ex, ey = x + math.cos(r) * 320, y + math.sin(r) * 320
        nx, ny = -math.sin(r) * 70, math.cos(r) * 70
        mx, my = (x + ex) / 2, (y + ey) / 2
        s.path(smooth([(x, y), (mx + nx, my + ny), (ex, ey), (mx - nx, my - ny)], corners={0, 2}), fill=col)
        s.line([(x, y), (ex, ey)], shade(col, 25), 4)
    for x in (60, 300, 1060):
        s.rect(x - 20, 0, 40, 640, fill=(90, 64, 44))
    s.curve([(300, 0), (340, 140), (420, 200), (520, 160)], (70, 100, 50), 6)
    band(s, 600, (50, 100, 50), 16, 4)
    for (x, y) in ((480, 700), (700, 660), (180, 740), (1000, 700)):
        flower(s, x, y, 18, (140, 50, 80), (140, 120, 40))
    # parrot
    x, y = 420, 210
    s.ellipse(x, y, 18, 30, fill=(140, 40, 40))
    s.circle(x, y - 30, 14, fill=(140, 40, 40))
    s.path(poly([(x + 10, y - 32), (x + 24, y - 26), (x + 10, y - 22)]), fill=(140, 120, 40))
    s.path(smooth([(x - 6, y + 20), (x + 6, y + 20), (x, y + 70)], corners={0, 1}), fill=(50, 90, 140))


def nightsky(s, rng):
    gradient(s, "nsky", (20, 30, 80), (60, 50, 110))
    stars(s, rng, 70, (150, 150, 110), 560, 2, 8)
    p = Path()
    x, y, r = 900, 150, 70
    p.M(x + 10, y - r).C(x - r * 1.5, y - r * 0.8, x - r * 1.5, y + r * 1.0, x + 10, y + r)
    p.C(x - r * 0.6, y + r * 0.5, x - r * 0.6, y - r * 0.5, x + 10, y - r).Z()
    s.path(p, fill=(150, 140, 80))
    band(s, 520, (40, 50, 90), 40, 1.5, 0.2)
    band(s, 620, (50, 60, 90), 24, 2.5, 1.4)
    for x in (120, 1000):
        tree(s, x, 640, 200, (40, 40, 60), (40, 60, 80), "pine")
    s.rect(680, 540, 120, 100, fill=(70, 60, 90))
    s.path(poly([(666, 546), (740, 480), (814, 546)]), fill=(90, 50, 80))
    s.rect(724, 580, 30, 40, fill=(150, 130, 60), r=4)
    for _ in range(12):
        s.circle(rng.uniform(0, W), rng.uniform(640, 790), 4, fill=(150, 150, 80))


def lake(s, rng):
    gradient(s, "lsky", (80, 120, 150), (130, 140, 150), 0, 460)
    for (x, h, w) in ((200, 300, 260), (480, 360, 300), (820, 320, 280), (1060, 260, 220)):
        s.path(poly([(x - w, 460), (x, 460 - h), (x + w, 460)]), fill=(90, 100, 120))
        s.path(poly([(x - w * 0.25, 460 - h * 0.75), (x, 460 - h), (x + w * 0.25, 460 - h * 0.75),
                     (x + w * 0.1, 460 - h * 0.7), (x, 460 - h * 0.78), (x - w * 0.1, 460 - h * 0.7)]),
               fill=(140, 145, 150))
    band(s, 440, (60, 100, 70), 10, 3)
    s.rect(0, 470, W, 150, fill=(50, 100, 130))
    for k in range(8):
        y = 490 + k * 16
        x = rng.uniform(0, 900)
        s.line([(x, y), (x + rng.uniform(80, 200), y)], (90, 130, 150), 4)
    band(s, 620, (70, 110, 60), 12, 3, 0.8)
    for x in (60, 1000, 1090):
        tree(s, x, 640, 240, (80, 60, 40), (40, 90, 60), "pine")
    # little boat
    s.path(smooth([(620, 530), (760, 530), (730, 560), (650, 560)], corners={0, 1, 2, 3}), fill=(120, 70, 50))
    s.line([(690, 530), (690, 440)], (90, 70, 60), 4)
    s.path(poly([(694, 444), (744, 520), (694, 520)]), fill=(140, 130, 120))
    for _ in range(16):
        flower(s, rng.uniform(0, W), rng.uniform(680, 790), rng.uniform(7, 11), (130, 90, 140))


def candy(s, rng):
    gradient(s, "cdsky", (130, 90, 130), (140, 120, 140), 0, 560)
    for (x, y, r) in ((180, 120, 40), (760, 90, 30)):
        cloud(s, x, y, r, (150, 130, 145))
    band(s, 460, (130, 70, 100), 50, 3, 0.4)
    band(s, 560, (140, 100, 120), 30, 4, 1.4)
    for (x, h, col) in ((110, 280, (140, 50, 80)), (980, 320, (60, 110, 140)), (680, 200, (140, 120, 40))):
        s.rect(x - 6, 560 - h, 12, h, fill=(140, 140, 140))
        s.circle(x, 560 - h, 60, fill=col)
        s.curve([(x, 560 - h), (x + 20, 560 - h - 10), (x + 10, 560 - h - 34), (x - 24, 560 - h - 24),
                 (x - 32, 560 - h + 10), (x, 560 - h + 40), (x + 40, 560 - h + 20)], (150, 150, 150), 8)
    band(s, 660, (140, 110, 130), 16, 5, 0.2)
    for _ in range(24):
        x, y = rng.uniform(0, W), rng.uniform(680, 790)
        col = rng.choice([(140, 50, 80), (60, 110, 140), (140, 120, 40), (80, 130, 80)])
        s.rect(x - 10, y - 4, 20, 8, fill=col, r=4)
    for (x, y) in ((400, 260), (880, 200), (260, 330)):
        s.circle(x, y, 22, fill=(140, 60, 90))
        s.path(poly([(x - 20, y), (x - 40, y - 14), (x - 40, y + 14)]), fill=(140, 60, 90))
        s.path(poly([(x + 20, y), (x + 40, y - 14), (x + 40, y + 14)]), fill=(140, 60, 90))


def musichall(s, rng):
    s.rect(0, 0, W, H, fill=(70, 40, 60))
    for k in range(6):
        x = k * 200 + 60
        s.path(poly([(x, 0), (x + 40, 0), (x + 130, 560), (x - 90, 560)]), fill=(90, 60, 80))
    # organ pipes
    for k in range(11):
        h = 160 + (5 - abs(k - 5)) * 30
        s.rect(300 + k * 48, 360 - h, 34, h, fill=(140, 120, 60), r=14)
        s.rect(300 + k * 48, 360 - 30, 34, 8, fill=(110, 90, 40))
    s.rect(0, 560, W, 240, fill=(100, 60, 40))
    for y in range(580, 800, 44):
        s.line([(0, y), (W, y)], (85, 50, 35), 3)
    # piano
    s.rect(860, 420, 240, 140, fill=(40, 30, 40), r=8)
    s.rect(860, 480, 240, 26, fill=(140, 140, 140))
    for k in range(12):
        s.rect(866 + k * 20, 480, 10, 16, fill=(40, 30, 40))
    s.rect(880, 560, 14, 80, fill=(40, 30, 40))
    s.rect(1070, 560, 14, 80, fill=(40, 30, 40))
    for _ in range(14):
        x, y = rng.uniform(40, W - 40), rng.uniform(60, 520)
        s.ellipse(x - 5, y + 10, 9, 7, fill=(140, 130, 80))
        s.line([(x + 3, y + 10), (x + 3, y - 16)], (140, 130, 80), 3)
    for x in (40, 1080):
        s.path(smooth([(x - 40, 0), (x + 40, 0), (x + 40, 800), (x - 40, 800)], corners={0, 1, 2, 3}),
               fill=(130, 30, 50))


SCENES = {
    "garden": garden, "beach": beach, "city": city, "castle": castle, "snowy": snowy,
    "forest": forest, "ballet": ballet, "bedroom": bedroom, "underwater": underwater,
    "fairground": fairground, "space": space, "cafe": cafe, "school": school, "autumn": autumn,
    "desert": desert, "rainforest": rainforest, "nightsky": nightsky, "lake": lake,
    "candy": candy, "musichall": musichall,
}


def background(key, seed):
    s = Svg()
    rng = random.Random(seed)
    s.rect(0, 0, W, H, fill=(90, 90, 100))  # the scene is opaque everywhere
    SCENES[key](s, rng)
    # a sprinkle of white sparkles where the scene shows beside the doll and the option area
    for _ in range(34):
        x, y = rng.uniform(130, 1100), rng.uniform(12, 780)
        if x > 500 and y > 168:
            x = rng.uniform(130, 490)
        sparkle(s, x, y, rng.uniform(7, 13), SHINE_WHITE)
    return s


def background_text(key, seed):
    return background(key, seed).text(view=(0, 0, W, H))


# The median colour of each scene's visible area as drawn (beside the doll and the option area):
# the colour its shapes are moved onto the dark base around, so that a swatch gives the scene's
# middle tone the swatch's own colour. Measured with `dresspack swatches` (the background's
# median under c_2 lies at 174 on every channel when the reference is right).
REFERENCES = {
    "garden": (80, 130, 142), "beach": (81, 119, 131), "city": (100, 106, 120), "castle": (110, 72, 90),
    "snowy": (108, 128, 146), "forest": (70, 110, 50), "ballet": (120, 36, 50), "bedroom": (119, 89, 119),
    "underwater": (30, 88, 116), "fairground": (114, 90, 122), "space": (50, 30, 84), "cafe": (131, 100, 80),
    "school": (110, 90, 60), "autumn": (124, 110, 80), "desert": (146, 118, 72), "rainforest": (52, 110, 80),
    "nightsky": (38, 40, 90), "lake": (82, 110, 130), "candy": (136, 100, 130), "musichall": (90, 42, 60),
}


def reference(key, s):
    """The colour a scene is drawn around: measured (above), or else the per-channel median of the
    colours it names, each counted once a shape."""
    if key in REFERENCES:
        return REFERENCES[key]
    from .svg import COLOUR_ATTR
    found = []
    for item in s.items + s.defs:
        for m in COLOUR_ATTR.finditer(item):
            h = m.group(2)
            found.append(tuple(int(h[i:i + 2], 16) for i in (0, 2, 4)))
    if not found:
        return (128, 128, 128)
    return tuple(sorted(c[i] for c in found)[len(found) // 2] for i in range(3))
