"""The launcher's twenty menu entries, in order, and their variants, from content/games.txt;
each entry is the base name of its game's package."""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content"))
from games import ENTRIES, VARIANTS, entry  # noqa: E402,F401
