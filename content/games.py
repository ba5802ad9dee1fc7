"""The twenty games from games.txt: ENTRIES (package base names in menu order) and VARIANTS
(game number 1 .. 20 to its controller variant)."""

import os


def _rows():
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "games.txt")
    with open(path, encoding="utf-8") as table:
        return [line.split() for line in table if line.strip() and not line.startswith("#")]


ENTRIES = [name for name, _ in _rows()]
VARIANTS = {number: variant for number, (_, variant) in enumerate(_rows(), start=1)}


def entry(n):
    """The entry of game n (1 to 20)."""
    return ENTRIES[n - 1]
