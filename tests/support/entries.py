"""The launcher's twenty menu entries, in order; each is the base name of its game's package."""

ENTRIES = [
    "swf1f", "swf2f", "swf3f", "swf4f", "swf5f", "swf6f", "swf7f", "swf8f", "swf9f", "swf10f",
    "swf11f", "swf12f", "swf13f", "swf14f", "swf15f", "swf16f", "swf17f", "swf18f", "swf19f",
    "swf20f",
]


def entry(n):
    """The entry of game n (1 to 20)."""
    return ENTRIES[n - 1]
