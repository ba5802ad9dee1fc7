"""Small SVG writer: shapes, colour helpers and a tight viewBox from what is drawn.

Every picture is built in its node's own coordinates: user point (0, 0) is the node's origin.
The writer tracks the extent of all drawn geometry (control points included, plus half the
stroke), so the viewBox is always tight around the drawing.
"""

import math
import re


def clamp(v, lo=0, hi=255):
    return max(lo, min(hi, v))


def rgb(c):
    r, g, b = (int(round(clamp(v))) for v in c[:3])
    return "#%02x%02x%02x" % (r, g, b)


def shade(c, d):
    """Add d to every channel (negative darkens)."""
    return tuple(clamp(v + d) for v in c[:3])


def mix(a, b, t):
    return tuple(clamp(a[i] + (b[i] - a[i]) * t) for i in range(3))


def fmt(v):
    s = "%.1f" % v
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


class Box:
    def __init__(self):
        self.x0 = self.y0 = math.inf
        self.x1 = self.y1 = -math.inf

    def add(self, x, y, pad=0.0):
        self.x0 = min(self.x0, x - pad)
        self.y0 = min(self.y0, y - pad)
        self.x1 = max(self.x1, x + pad)
        self.y1 = max(self.y1, y + pad)

    def merge(self, other):
        if other.empty():
            return
        self.add(other.x0, other.y0)
        self.add(other.x1, other.y1)

    def empty(self):
        return self.x0 > self.x1


class Path:
    """A path in user units; keeps every point it passes for the extent."""

    def __init__(self):
        self.parts = []
        self.pts = []

    def _p(self, *xy):
        for i in range(0, len(xy), 2):
            self.pts.append((xy[i], xy[i + 1]))
        return " ".join(fmt(v) for v in xy)

    def M(self, x, y):
        self.parts.append("M" + self._p(x, y))
        return self

    def L(self, x, y):
        self.parts.append("L" + self._p(x, y))
        return self

    def C(self, x1, y1, x2, y2, x, y):
        self.parts.append("C" + self._p(x1, y1, x2, y2, x, y))
        return self

    def Q(self, x1, y1, x, y):
        self.parts.append("Q" + self._p(x1, y1, x, y))
        return self

    def Z(self):
        self.parts.append("Z")
        return self

    def extend(self, other):
        self.parts.extend(other.parts)
        self.pts.extend(other.pts)
        return self

    def d(self):
        return "".join(self.parts)


def smooth(points, closed=True, corners=(), tension=1.0, path=None):
    """A soft curve through the points (Catmull-Rom as cubic Beziers).

    Indices in `corners` are sharp: the curve meets them with straight tangents."""
    p = path or Path()
    n = len(points)
    corners = set(corners)
    p.M(*points[0])
    last = n if closed else n - 1
    for i in range(last):
        a = points[i]
        b = points[(i + 1) % n]
        if closed:
            pa = points[(i - 1) % n]
            pb = points[(i + 2) % n]
        else:
            pa = points[i - 1] if i > 0 else a
            pb = points[i + 2] if i + 2 < n else b
        k = tension / 6.0
        if i in corners:
            c1 = a
        else:
            c1 = (a[0] + (b[0] - pa[0]) * k, a[1] + (b[1] - pa[1]) * k)
        if ((i + 1) % n) in corners:
            c2 = b
        else:
            c2 = (b[0] - (pb[0] - a[0]) * k, b[1] - (pb[1] - a[1]) * k)
        p.C(c1[0], c1[1], c2[0], c2[1], b[0], b[1])
    if closed:
        p.Z()
    return p


def poly(points, closed=True):
    p = Path()
    p.M(*points[0])
    for q in points[1:]:
        p.L(*q)
    if closed:
        p.Z()
    return p


def ellipse_path(cx, cy, rx, ry):
    k = 0.5523
    p = Path()
    p.M(cx + rx, cy)
    p.C(cx + rx, cy + ry * k, cx + rx * k, cy + ry, cx, cy + ry)
    p.C(cx - rx * k, cy + ry, cx - rx, cy + ry * k, cx - rx, cy)
    p.C(cx - rx, cy - ry * k, cx - rx * k, cy - ry, cx, cy - ry)
    p.C(cx + rx * k, cy - ry, cx + rx, cy - ry * k, cx + rx, cy)
    p.Z()
    return p


def round_rect_path(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    k = 0.5523 * r
    p = Path()
    p.M(x + r, y).L(x + w - r, y).C(x + w - r + k, y, x + w, y + r - k, x + w, y + r)
    p.L(x + w, y + h - r).C(x + w, y + h - r + k, x + w - r + k, y + h, x + w - r, y + h)
    p.L(x + r, y + h).C(x + r - k, y + h, x, y + h - r + k, x, y + h - r)
    p.L(x, y + r).C(x, y + r - k, x + r - k, y, x + r, y).Z()
    return p


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def heart_path(cx, cy, s):
    p = Path()
    p.M(cx, cy + s * 0.9)
    p.C(cx - s * 1.3, cy + s * 0.1, cx - s * 0.9, cy - s * 0.9, cx, cy - s * 0.35)
    p.C(cx + s * 0.9, cy - s * 0.9, cx + s * 1.3, cy + s * 0.1, cx, cy + s * 0.9)
    p.Z()
    return p


def mirror_x(points, cx=0.0):
    return [(2 * cx - x, y) for (x, y) in points]


class Svg:
    """A picture: a list of drawn elements and their extent."""

    def __init__(self):
        self.items = []
        self.box = Box()
        self.defs = []

    def _track(self, pts, sw):
        for (x, y) in pts:
            self.box.add(x, y, sw / 2.0)

    def _style(self, fill, stroke, sw, opacity, extra):
        a = []
        a.append('fill="%s"' % (rgb(fill) if fill is not None else "none"))
        if stroke is not None and sw > 0:
            a.append('stroke="%s" stroke-width="%s" stroke-linejoin="round" stroke-linecap="round"'
                     % (rgb(stroke), fmt(sw)))
        if opacity is not None and opacity < 1:
            a.append('opacity="%s"' % ("%.2f" % opacity))
        if extra:
            a.append(extra)
        return " ".join(a)

    def path(self, p, fill=None, stroke=None, sw=0, opacity=None, extra=""):
        self.items.append('<path d="%s" %s/>' % (p.d(), self._style(fill, stroke, sw, opacity, extra)))
        self._track(p.pts, sw if stroke is not None else 0)
        return self

    def outlined(self, paths, fill, stroke, sw):
        """Several shapes drawn as one silhouette: outlines first, fills on top, so the
        seams between the pieces carry no line."""
        for p in paths:
            self.path(p, fill=stroke, stroke=stroke, sw=sw)
        for p in paths:
            self.path(p, fill=fill)
        return self

    def ellipse(self, cx, cy, rx, ry, fill=None, stroke=None, sw=0, opacity=None):
        self.items.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s" %s/>'
                          % (fmt(cx), fmt(cy), fmt(rx), fmt(ry),
                             self._style(fill, stroke, sw, opacity, "")))
        s = sw if stroke is not None else 0
        self._track([(cx - rx, cy - ry), (cx + rx, cy + ry)], s)
        return self

    def circle(self, cx, cy, r, **kw):
        return self.ellipse(cx, cy, r, r, **kw)

    def line(self, pts, stroke, sw, opacity=None):
        p = poly(pts, closed=False)
        return self.path(p, fill=None, stroke=stroke, sw=sw, opacity=opacity)

    def curve(self, pts, stroke, sw, opacity=None):
        p = smooth(pts, closed=False)
        return self.path(p, fill=None, stroke=stroke, sw=sw, opacity=opacity)

    def rect(self, x, y, w, h, fill=None, r=0, stroke=None, sw=0, opacity=None):
        if r > 0:
            return self.path(round_rect_path(x, y, w, h, r), fill=fill, stroke=stroke, sw=sw,
                             opacity=opacity)
        return self.path(poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)]), fill=fill,
                         stroke=stroke, sw=sw, opacity=opacity)

    def raw(self, text, box_pts=()):
        self.items.append(text)
        self._track(box_pts, 0)
        return self

    def embed(self, other, tx=0.0, ty=0.0, s=1.0, clip=None):
        """Draw another picture here, scaled by s about its origin, then moved by (tx, ty)."""
        if other.box.empty():
            return self
        inner = "".join(other.items)
        self.defs.extend(other.defs)
        self.items.append('<g transform="translate(%s %s) scale(%s)">%s</g>'
                          % (fmt(tx), fmt(ty), "%.4g" % s, inner))
        self._track([(tx + other.box.x0 * s, ty + other.box.y0 * s),
                     (tx + other.box.x1 * s, ty + other.box.y1 * s)], 0)
        return self

    def extent(self, pad=1.0):
        b = self.box
        if b.empty():
            return (0, 0, 1, 1)
        x0 = math.floor(b.x0 - pad)
        y0 = math.floor(b.y0 - pad)
        x1 = math.ceil(b.x1 + pad)
        y1 = math.ceil(b.y1 + pad)
        return (x0, y0, x1 - x0, y1 - y0)

    def text(self, pad=1.0, view=None, origin=(0, 0)):
        """The SVG document. `origin` (whole units) is the drawn point that becomes the picture's
        (0, 0), the node's origin: the drawing is moved by minus it, its extent too."""
        x, y, w, h = view or self.extent(pad)
        ox, oy = origin
        body = "".join(self.items)
        if ox or oy:
            body = '<g transform="translate(%d %d)">%s</g>' % (-ox, -oy, body)
            x, y = x - ox, y - oy
        defs = "<defs>%s</defs>" % "".join(self.defs) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="%d %d %d %d" width="%d" '
                'height="%d">%s%s</svg>\n' % (x, y, w, h, w, h, defs, body))


COLOUR_ATTR = re.compile(r'((?:fill|stroke|stop-color)=")#([0-9a-f]{6})"')


def recoloured(svg, fn):
    """A copy of the picture with every drawn colour c replaced by fn(c)."""
    def sub(m):
        h = m.group(2)
        c = tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))
        return '%s%s"' % (m.group(1), rgb(fn(c)))
    out = Svg()
    out.items = [COLOUR_ATTR.sub(sub, t) for t in svg.items]
    out.defs = [COLOUR_ATTR.sub(sub, t) for t in svg.defs]
    out.box.merge(svg.box)
    return out
