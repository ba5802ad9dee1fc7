"""The colour base of the tintable layers.

A swatch adds its offsets to every drawn colour of a layer, clamped at 0 and 255, and replaces
the layer's earlier tint. So a layer that a swatch is to colour is drawn near black: its main
tone is MAIN on every channel, its shading and outlines small steps of value around it, and its
start colour is the layer's tint in the scene. Then any swatch shows its own colour on the main
tone (the swatch pictures show exactly that), with the shading kept.

Art is first drawn in its start colours around a reference colour `ref` (its main fill); `based`
moves it onto the base: every colour c becomes MAIN + k (c - ref), so with the tint ref - MAIN
the layer starts out looking as drawn (k = 1) or as drawn with softened contrast (k < 1). Pure
white is the shine: it becomes SHINE, which stays white under every swatch but black and still
shows as a dark grey under black.
"""

from .svg import clamp, recoloured

MAIN = 24
SHINE = 248
WHITE = (255, 255, 255)


def to_base(ref, k=1.0):
    def fn(c):
        if tuple(c) == WHITE:
            return (SHINE, SHINE, SHINE)
        return tuple(clamp(round(MAIN + k * (c[i] - ref[i]))) for i in range(3))
    return fn


def start_tint(ref):
    """The offsets that give the base's main tone the colour ref."""
    return tuple(int(round(v)) - MAIN for v in ref[:3])


def apply(c, offsets):
    return tuple(clamp(c[i] + offsets[i]) for i in range(3))


def based(svg, ref, k=1.0):
    """The picture moved onto the base, and the tint that gives back its start colours."""
    return recoloured(svg, to_base(ref, k)), start_tint(ref)


def tinted(svg, offsets):
    """The picture as it shows under a tint (for cards and the menu, which are never tinted)."""
    return recoloured(svg, lambda c: apply(c, offsets))


def transform(offsets):
    """A scene node's colour transform for the tint: multipliers 1, the three offsets."""
    return [1, 1, 1, 1, offsets[0], offsets[1], offsets[2], 0]
