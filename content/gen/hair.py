"""Hair: back-hair styles (behind the head and body), fringes (over the face) and their
highlight layers. A style's highlights follow the style's own shapes."""

import math

from .svg import Svg, Path, smooth, ellipse_path, shade, mix
from .doll import Geo

BACK_STYLES = ["long", "wavy", "bob", "ponytail", "twintails", "curly", "bun", "spacebuns", "braids"]
BANG_STYLES = ["blunt", "side", "centre", "wisps", "curly", "swoop"]


def dark_of(c):
    """An outline tone: darker than the fill, never black."""
    return tuple(max(10, v - 40) for v in c[:3])


def highlight_of(c):
    """The highlights' start colour: warm caramel streaks on dark hair, pale gold on light hair."""
    if sum(c[:3]) / 3 > 140:
        return mix(c, (255, 244, 214), 0.6)
    return mix(c, (236, 178, 110), 0.55)


def _mirror(right):
    return right + [(-x, y) for (x, y) in reversed(right)]


def _cloud(cx, cy, r, n, bump, phase=0.0):
    pts = []
    for i in range(n * 2):
        a = phase + math.pi * 2 * i / (n * 2)
        rr = r + (bump if i % 2 == 0 else 0)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def _head_back(g: Geo):
    d = g.d
    hw, T = d.head_w, g.head_top
    return smooth(_mirror([(0, T - 12), (hw * 0.76, T + 2), (hw + 12, -48), (hw + 13, 10),
                           (hw * 0.9, 50)]))


def back_hair(g: Geo, style, colour):
    d = g.d
    hw, T = d.head_w, g.head_top
    out = dark_of(colour)
    line = shade(colour, -26)
    s = Svg()
    pieces = []
    strands = []
    if style == "long":
        right = [(0, T - 12), (hw * 0.78, T + 2), (hw + 14, -44), (hw + 18, 40), (hw + 22, 150),
                 (hw + 26, 250), (hw + 20, 296), (hw + 6, 282), (hw - 6, 300), (hw - 22, 276),
                 (40, 250)]
        pieces.append(smooth(_mirror(right), corners={6, 8, 17, 19}))
        for side in (1, -1):
            strands.append([(side * (hw + 2), 0), (side * (hw + 8), 120), (side * (hw + 8), 260)])
    elif style == "wavy":
        right = [(0, T - 12), (hw * 0.78, T + 2), (hw + 16, -44)]
        for i, y in enumerate(range(0, 300, 40)):
            right.append((hw + 18 + (12 if i % 2 == 0 else 0) + y * 0.05, y))
        right += [(hw + 14, 310), (hw - 12, 300), (40, 260)]
        pieces.append(smooth(_mirror(right)))
        for side in (1, -1):
            strands.append([(side * (hw + 4), 10), (side * (hw + 18), 80), (side * (hw + 6), 150),
                            (side * (hw + 20), 230)])
    elif style == "bob":
        right = [(0, T - 14), (hw * 0.8, T + 2), (hw + 16, -40), (hw + 19, 30), (hw + 12, 76),
                 (hw - 8, 84), (40, 70)]
        pieces.append(smooth(_mirror(right), corners={4, 9}))
        for side in (1, -1):
            strands.append([(side * (hw + 4), -10), (side * (hw + 8), 40), (side * (hw + 4), 74)])
    elif style == "ponytail":
        pieces.append(_head_back(g))
        tail = [(hw * 0.45, T + 4), (hw * 0.95, T - 12), (hw + 52, T + 40), (hw + 60, 40),
                (hw + 46, 140), (hw + 30, 200), (hw + 12, 130), (hw + 14, 40), (hw * 0.8, T + 44)]
        pieces.append(smooth(tail, corners={5}))
        strands.append([(hw + 30, T + 40), (hw + 36, 80), (hw + 26, 190)])
        s.outlined(pieces, colour, out, 5)
        s.ellipse(hw * 0.78, T + 14, 13, 10, fill=dark_of(colour))
        pieces = []
    elif style == "twintails":
        pieces.append(_head_back(g))
        for side in (1, -1):
            tail = [(hw - 10, -84), (hw + 40, -76), (hw + 64, -10), (hw + 60, 100), (hw + 40, 190),
                    (hw + 22, 230), (hw + 14, 160), (hw + 16, 60), (hw + 4, -30)]
            pieces.append(smooth([(side * x, y) for (x, y) in tail], corners={5}))
            strands.append([(side * (hw + 30), -40), (side * (hw + 36), 60), (side * (hw + 28), 190)])
        s.outlined(pieces, colour, out, 5)
        for side in (1, -1):
            s.ellipse(side * (hw + 4), -76, 11, 14, fill=dark_of(colour))
        pieces = []
    elif style == "curly":
        pts = []
        n = 18
        for i in range(n):
            ang = 2 * math.pi * i / n
            # a wide cloud, kept low over the crown so that zoom 2 shows all of it
            ry = (g.d.head_h - 6) if math.sin(ang) < 0 else 150
            pts.append(((hw + 36) * math.cos(ang), -8 + ry * math.sin(ang)))
        pieces.append(smooth(pts))
        for (x, y) in pts:
            pieces.append(ellipse_path(x, y, 27, 27))
        s.outlined(pieces, colour, out, 5)
        for (x, y) in pts[1::2]:
            s.curve([(x * 0.92 - 8, y * 0.92 - 6), (x * 0.92 - 11, y * 0.92 + 3), (x * 0.92 - 4, y * 0.92 + 10)],
                    line, 3)
        pieces = []
    elif style == "bun":
        # hair drawn back into a round bun low at the side of the neck
        bx, by = hw + 16, 46
        pieces.append(_head_back(g))
        pieces.append(smooth([(hw - 6, -10), (hw + 14, 0), (bx + 4, by - 20), (bx - 20, by - 6), (hw - 10, 20)]))
        pieces.append(ellipse_path(bx, by, 30, 29))
        s.outlined(pieces, colour, out, 5)
        s.curve([(bx - 20, by - 12), (bx, by - 22), (bx + 20, by - 10)], line, 3)
        s.curve([(bx - 18, by + 6), (bx + 2, by - 6), (bx + 22, by + 8)], line, 3)
        s.curve([(bx - 10, by + 20), (bx + 8, by + 12), (bx + 20, by + 20)], line, 3)
        s.ellipse(bx - 20, by - 16, 8, 11, fill=dark_of(colour))
        pieces = []
    elif style == "spacebuns":
        pieces.append(_head_back(g))
        for side in (1, -1):
            pieces.append(ellipse_path(side * hw * 0.72, T + 8, 32, 27))
        s.outlined(pieces, colour, out, 5)
        for side in (1, -1):
            x = side * hw * 0.72
            s.curve([(x - 18, T + 12), (x, T - 8), (x + 18, T + 10)], line, 3)
        pieces = []
    elif style == "braids":
        pieces.append(_head_back(g))
        for side in (1, -1):
            for k in range(7):
                y = 10 + k * 36
                x = side * (hw + 2 + k * 2.2)
                pieces.append(ellipse_path(x, y, 17 - k * 0.6, 21))
            pieces.append(smooth([(side * (hw + 10), 255), (side * (hw + 26), 295),
                                  (side * (hw + 10), 286), (side * (hw - 4), 296)]))
        s.outlined(pieces, colour, out, 5)
        for side in (1, -1):
            for k in range(7):
                y = 10 + k * 36
                x = side * (hw + 2 + k * 2.2)
                s.curve([(x - 12, y - 4), (x, y + 8), (x + 12, y - 4)], line, 2.5)
            s.ellipse(side * (hw + 15), 256, 12, 7, fill=dark_of(colour))
        pieces = []
    else:
        raise ValueError(style)
    if pieces:
        s.outlined(pieces, colour, out, 5)
    for st in strands:
        s.curve(st, line, 3)
    return s


def back_hair_hl(g: Geo, style, colour):
    d = g.d
    hw, T = d.head_w, g.head_top
    hl = highlight_of(colour)
    s = Svg()

    def streak(pts, w=8):
        s.curve(pts, hl, w, opacity=0.8)

    if style in ("long", "wavy"):
        for side in (1, -1):
            streak([(side * (hw + 4), -30), (side * (hw + 13), 20), (side * (hw + 16), 80)])
            streak([(side * (hw + 18), 120), (side * (hw + 21), 170)], 6)
    elif style == "bob":
        for side in (1, -1):
            streak([(side * (hw + 10), -20), (side * (hw + 13), 30), (side * (hw + 9), 60)])
    elif style == "ponytail":
        streak([(hw + 40, T + 44), (hw + 46, 40), (hw + 36, 110)])
        streak([(hw + 28, 150), (hw + 24, 185)], 4)
    elif style == "twintails":
        for side in (1, -1):
            streak([(side * (hw + 44), -40), (side * (hw + 50), 40), (side * (hw + 42), 120)])
    elif style == "curly":
        for i, side in enumerate((1, -1, 1, -1)):
            y = -50 + i * 45
            x = side * (hw + 24 - i * 2)
            s.curve([(x - 10, y), (x, y - 8), (x + 10, y - 2)], hl, 5)
    elif style == "bun":
        s.curve([(hw + 2, 30), (hw + 14, 24), (hw + 28, 28)], hl, 6)
    elif style == "spacebuns":
        for side in (1, -1):
            x = side * hw * 0.72
            s.curve([(x - 16, T + 2), (x - 4, T - 10), (x + 10, T - 10)], hl, 6)
    elif style == "braids":
        for side in (1, -1):
            for k in range(0, 7, 2):
                y = 10 + k * 36
                x = side * (hw + 2 + k * 2.2)
                s.curve([(x - 6, y - 12), (x + 4, y - 14)], hl, 4)
    return s


def _fringe_edge(g: Geo, style):
    """The lower edge of the fringe, from the right temple to the left, and its sharp points."""
    hw = g.d.head_w
    if style == "blunt":
        right = [(hw - 8, 8), (hw - 14, -36), (hw - 26, -44), (44, -42), (22, -45), (0, -42)]
        return right + [(-x, y) for (x, y) in reversed(right[:-1])], None
    if style == "side":
        pts = [(hw - 6, 14), (hw - 10, -20), (hw - 30, -40), (30, -50), (-10, -62), (-40, -76),
               (-56, -92), (-(hw - 22), -80), (-(hw - 8), -30), (-(hw - 4), 10)]
        return pts, None
    if style == "centre":
        right = [(hw - 4, 30), (hw - 14, -20), (hw - 36, -60), (34, -84), (8, -98)]
        return right + [(-x, y) for (x, y) in reversed(right)], None
    if style == "wisps":
        pts = [(hw - 8, 8), (hw - 14, -30)]
        n = 7
        for i in range(n):
            x = (hw - 26) - i * (2 * (hw - 26)) / (n - 1)
            y = -30 if i % 2 == 0 else -66
            pts.append((x, y))
        pts += [(-(hw - 14), -30), (-(hw - 8), 8)]
        corners = set(range(2, 2 + n))
        return pts, corners
    if style == "curly":
        pts = [(hw - 6, 10), (hw - 14, -34)]
        n = 11
        for i in range(n):
            x = (hw - 24) - i * (2 * (hw - 24)) / (n - 1)
            y = -44 if i % 2 == 0 else -58
            pts.append((x, y))
        pts += [(-(hw - 14), -34), (-(hw - 6), 10)]
        return pts, None
    if style == "swoop":
        pts = [(hw - 6, 4), (hw - 12, -40), (hw - 34, -74), (30, -90), (-10, -92), (-44, -86),
               (-(hw - 20), -66), (-(hw - 8), -20)]
        return pts, None
    raise ValueError(style)


def _locks(g: Geo, style):
    """Front locks that fall in front of the ears for some fringes."""
    hw = g.d.head_w
    if style == "centre":
        return [[(side * (hw - 2), -30), (side * (hw + 12), -40), (side * (hw + 16), 30), (side * (hw + 12), 90),
                 (side * (hw + 2), 118), (side * (hw - 6), 70), (side * (hw - 10), 10)] for side in (1, -1)]
    if style == "side":
        return [[(hw - 2, -30), (hw + 12, -40), (hw + 18, 30), (hw + 20, 100), (hw + 10, 150), (hw + 2, 120),
                 (hw - 6, 60), (hw - 8, 0)]]
    return []


def _fringe_pieces(g: Geo, style):
    """The shapes of a fringe: its cap with the lower edge, front locks, curls; and the edge."""
    d = g.d
    hw, hh, hc = d.head_w, d.head_h, g.hc
    grow = 9
    lift = 8 if style == "swoop" else 0
    cap = [(-(hw + grow - 2), 6), (-(hw + grow), hc - hh * 0.3), (-(hw + grow) * 0.72, hc - hh * 0.92 - 4 - lift * 0.5),
           (0, hc - hh - grow - 2 - lift), ((hw + grow) * 0.72, hc - hh * 0.92 - 4 - lift * 0.5),
           (hw + grow, hc - hh * 0.3), (hw + grow - 2, 6)]
    edge, edge_corners = _fringe_edge(g, style)
    pts = cap + edge
    corners = {0, len(cap) - 1, len(cap)}
    if edge_corners:
        corners |= {len(cap) + i for i in edge_corners}
    corners.add(len(pts) - 1)
    pieces = [smooth(pts, corners=corners)]
    for lock in _locks(g, style):
        pieces.append(smooth(lock, corners={4}))
    if style == "curly":
        for i in range(9):
            a = math.pi * (1.05 + 0.9 * i / 8)
            pieces.append(ellipse_path((hw + 4) * math.cos(a), hc - 4 + (hh - 3) * math.sin(a), 18, 18))
    return pieces, edge


def bang(g: Geo, style, colour):
    d = g.d
    hw, hh, hc = d.head_w, d.head_h, g.hc
    out = dark_of(colour)
    line = shade(colour, -26)
    lift = 8 if style == "swoop" else 0
    pieces, edge = _fringe_pieces(g, style)
    s = Svg()
    s.outlined(pieces, colour, out, 5)
    # strand lines from the crown into the fringe
    top = (0, hc - hh - 4 - lift)
    picks = edge[2:-2:2] if len(edge) > 6 else edge[1:-1]
    for (x, y) in picks:
        mx = x * 0.6
        s.curve([(top[0] + x * 0.25, top[1] + 16), (mx, (top[1] + y) / 2 + 6), (x * 0.92, y + 10)],
                line, 2.5)
    for lock in _locks(g, style):
        s.curve([lock[1], lock[2], lock[3]], line, 2.5)
    # the shine: two white glints on the crown, inside the fringe's cap
    gy = hc - hh * 0.8 - lift * 0.5
    s.curve([(-hw * 0.62, gy + 16), (-hw * 0.5, gy + 4), (-hw * 0.34, gy - 2)], (255, 255, 255), 5)
    s.curve([(-hw * 0.24, gy - 5), (-hw * 0.16, gy - 6.5)], (255, 255, 255), 5)
    if style == "centre":
        s.curve([(0, hc - hh + 2), (0, -92)], out, 3)
    if style == "swoop":
        s.curve([(hw * 0.6, hc - hh - 2), (0, hc - hh - 12), (-hw * 0.5, hc - hh - 6), (-hw * 0.8, hc - hh + 30)],
                line, 3)
    return s


def bang_hl(g: Geo, style, colour):
    d = g.d
    hw, hh, hc = d.head_w, d.head_h, g.hc
    hl = highlight_of(colour)
    s = Svg()
    # drawn inside the fringe's own shape, never over the forehead
    pieces, _ = _fringe_pieces(g, style)
    cid = "fringe_%s_%s" % (d.key, style)
    s.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, "".join('<path d="%s"/>' % p.d() for p in pieces)))
    s.raw('<g clip-path="url(#%s)">' % cid)
    # streaks that follow the strands from the crown down into the fringe
    top = hc - hh - 6
    edge, _ = _fringe_edge(g, style)
    picks = edge[2:-2:2] if len(edge) > 6 else edge[1:-1]
    for k, (x, y) in enumerate(picks):
        if k % 2:
            continue
        s.curve([(x * 0.3, top + 18), (x * 0.62, (top + y) / 2 + 2), (x * 0.86, y - 6)], hl, 6)
    s.raw('</g>')
    return s
