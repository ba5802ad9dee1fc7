#!/usr/bin/env python3
"""Writes the app's icon as SVG: a doll's head with a bow on a rounded tile, drawn with the
same pieces as the games' category buttons.

    python3 content/icon.py [--maskable] OUT.svg

--maskable draws the tile's colour to every edge with the picture inside the middle 80%, for a
home screen that cuts icons to its own shape.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen.svg import Svg                            # noqa: E402
from gen.ui import WHITE, bow_icon, icon_head      # noqa: E402

SIZE = 128


TILE = (255, 150, 190)


def picture():
    """The head and the bow on a light disc, centred on (64, 64)."""
    s = Svg()
    s.circle(64, 64, 50, fill=WHITE, opacity=0.55)
    head = Svg()
    icon_head(head, (130, 80, 50), (245, 200, 170))
    s.embed(head, 64, 68, 1.9)
    bow = Svg()
    bow_icon(bow, (170, 90, 230))
    s.embed(bow, 84, 30, 0.8)
    return s


def icon():
    s = Svg()
    s.rect(4, 6, 120, 120, fill=(0, 0, 0), r=26, opacity=0.18)
    s.rect(4, 2, 120, 120, fill=TILE, r=26)
    s.embed(picture())
    return s


def maskable():
    # A home screen may cut the icon down to a circle of 40% of its width round the centre.
    s = Svg()
    s.rect(0, 0, SIZE, SIZE, fill=TILE)
    s.embed(picture(), 64 * (1 - 0.8), 64 * (1 - 0.8), 0.8)
    return s


if __name__ == "__main__":
    args = sys.argv[1:]
    draw = icon
    if args[:1] == ["--maskable"]:
        draw, args = maskable, args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    with open(args[0], "w", encoding="utf-8", newline="\n") as f:
        f.write(draw().text(view=(0, 0, SIZE, SIZE)))
