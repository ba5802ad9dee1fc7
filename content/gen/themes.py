"""The twenty games: theme, doll design, wardrobe, accessories, controller variant and music."""

from dataclasses import dataclass, field

from games import ENTRIES, VARIANTS

TOPS = ["tee", "tank", "sweater", "blouse", "sailor", "peplum", "hoodie", "jacket"]
BOTTOMS = ["aline", "pleated", "shorts", "jeans", "tutu", "capri", "maxi"]
DRESSES = ["sundress", "ballgown", "party", "tiered", "maxi", "shirtdress", "princess"]
SHOES = ["flats", "sneakers", "boots", "sandals", "maryjanes", "rainboots"]
SOCKS = ["ankle", "knee", "tights", "stripes"]


@dataclass
class Theme:
    number: int
    scene: str
    design: int            # the doll: one of doll.DESIGNS, its own in every game
    accent: tuple          # the controls' ring colour
    palette: list          # garment colours, mid tones
    motif: str
    prefer: dict = field(default_factory=dict)   # garment styles to show first
    necklace: str = "heart"
    earring: str = "dot"
    bow: str = "bow"
    prop: str = "bag"
    hat: str = "tiara"
    music: dict = field(default_factory=dict)

    @property
    def name(self):
        return ENTRIES[self.number - 1]

    @property
    def variant(self):
        return VARIANTS[self.number]

    def pick(self, kind, library, n):
        first = [s for s in self.prefer.get(kind, []) if s in library]
        rot = (self.number * 3) % len(library)
        rest = [s for s in library[rot:] + library[:rot] if s not in first]
        return (first + rest)[:n]


def T(*a, **k):
    return Theme(*a, **k)


THEMES = [
    T(1, "garden", 0, (120, 200, 90), [(130, 70, 100), (70, 120, 70), (140, 110, 50), (80, 100, 140),
                                       (140, 80, 70), (100, 80, 130)], "flower",
      prefer={"tops": ["blouse", "tee"], "dresses": ["sundress"]}, necklace="flower", bow="flower",
      prop="flowers", hat="flowercrown",
      music=dict(root=60, mode="major", bpm=96, prog=[0, 5, 3, 4], voice="bell")),
    T(2, "beach", 1, (60, 190, 220), [(40, 110, 140), (140, 90, 60), (140, 60, 80), (60, 120, 110),
                                      (140, 120, 60), (100, 70, 120)], "shell",
      prefer={"bottoms": ["shorts"], "shoes": ["sandals"], "tops": ["tank"]}, necklace="shell",
      earring="shell", bow="flower", prop="shell", hat="sunhat",
      music=dict(root=62, mode="major", bpm=88, prog=[0, 4, 5, 3], voice="marimba")),
    T(3, "city", 2, (250, 150, 60), [(60, 80, 120), (130, 60, 70), (70, 110, 100), (120, 100, 60),
                                     (90, 70, 110), (140, 80, 50)], "star",
      prefer={"tops": ["jacket", "hoodie"], "bottoms": ["jeans"], "shoes": ["sneakers"]}, necklace="star",
      earring="star", prop="bag", hat="cap",
      music=dict(root=57, mode="minor", bpm=100, prog=[0, 5, 2, 6], voice="pluck")),
    T(4, "castle", 3, (200, 120, 230), [(110, 60, 130), (130, 50, 70), (60, 80, 130), (130, 110, 50),
                                        (70, 110, 90), (120, 70, 100)], "star",
      prefer={"dresses": ["ballgown", "princess"]}, necklace="heart", earring="star", bow="star",
      prop="wand", hat="crown",
      music=dict(root=62, mode="major", bpm=84, prog=[0, 3, 4, 0], voice="harp")),
    T(5, "snowy", 4, (110, 170, 240), [(60, 90, 130), (130, 60, 70), (100, 110, 120), (70, 110, 100),
                                       (110, 80, 120), (130, 110, 70)], "snow",
      prefer={"tops": ["sweater", "hoodie"], "shoes": ["boots"], "socks": ["knee"], "bottoms": ["jeans"]},
      necklace="snow", earring="snow", prop="book", hat="earmuffs",
      music=dict(root=64, mode="major", bpm=80, prog=[0, 4, 5, 3], voice="bell")),
    T(6, "forest", 5, (90, 170, 100), [(70, 110, 60), (120, 80, 50), (130, 60, 60), (60, 90, 110),
                                       (110, 100, 50), (90, 70, 100)], "leaf",
      prefer={"shoes": ["boots"], "tops": ["hoodie"]}, necklace="leaf", earring="leaf", bow="flower",
      prop="flowers", hat="flowercrown",
      music=dict(root=55, mode="major", bpm=90, prog=[0, 3, 0, 4], voice="flute")),
    T(7, "ballet", 6, (250, 120, 170), [(140, 80, 110), (110, 80, 130), (130, 100, 120), (80, 100, 130),
                                        (140, 90, 90), (120, 60, 90)], "star",
      prefer={"bottoms": ["tutu"], "dresses": ["tiered", "princess"], "shoes": ["flats"]}, necklace="star",
      earring="dot", bow="bow", prop="flowers", hat="tiara",
      music=dict(root=65, mode="major", bpm=76, prog=[0, 5, 1, 4], voice="musicbox")),
    T(8, "bedroom", 7, (240, 110, 180), [(130, 70, 120), (70, 100, 140), (140, 100, 70), (100, 80, 140),
                                         (70, 120, 100), (140, 70, 80)], "heart",
      prefer={"tops": ["tee", "hoodie"], "dresses": ["party"]}, necklace="heart", earring="heart",
      prop="book", hat="headband",
      music=dict(root=60, mode="major", bpm=92, prog=[0, 5, 3, 4], voice="musicbox")),
    T(9, "underwater", 8, (60, 210, 200), [(40, 110, 130), (60, 120, 100), (110, 70, 130), (130, 80, 90),
                                           (50, 90, 130), (120, 110, 60)], "shell",
      prefer={"dresses": ["maxi", "tiered"]}, necklace="shell", earring="shell", bow="star",
      prop="shell", hat="tiara",
      music=dict(root=58, mode="dorian", bpm=72, prog=[0, 3, 0, 6], voice="pad")),
    T(10, "fairground", 9, (250, 90, 110), [(140, 50, 70), (50, 100, 140), (140, 120, 40), (90, 60, 120),
                                            (60, 120, 80), (140, 80, 50)], "star",
      prefer={"bottoms": ["shorts"], "shoes": ["sneakers"], "tops": ["tee"]}, necklace="star",
      earring="dot", prop="balloon", hat="cap",
      music=dict(root=60, mode="major", bpm=112, prog=[0, 4, 5, 4], voice="organ")),
    T(11, "space", 10, (150, 110, 250), [(80, 60, 130), (50, 90, 130), (110, 110, 120), (130, 60, 100),
                                        (60, 110, 110), (120, 90, 50)], "star",
      prefer={"tops": ["jacket"], "bottoms": ["capri"], "shoes": ["boots"]}, necklace="moon",
      earring="star", bow="star", prop="wand", hat="antenna",
      music=dict(root=57, mode="lydian", bpm=78, prog=[0, 1, 0, 5], voice="pad")),
    T(12, "cafe", 11, (210, 150, 100), [(120, 80, 60), (130, 90, 100), (80, 110, 90), (140, 110, 70),
                                       (100, 70, 90), (70, 90, 120)], "heart",
      prefer={"tops": ["blouse", "peplum"], "dresses": ["shirtdress"]}, necklace="heart", earring="dot",
      prop="icecream", hat="headband",
      music=dict(root=63, mode="major", bpm=96, prog=[0, 5, 1, 4], voice="piano")),
    T(13, "school", 12, (90, 160, 240), [(60, 80, 130), (130, 60, 60), (70, 110, 80), (120, 100, 60),
                                        (100, 70, 120), (60, 110, 120)], "star",
      prefer={"tops": ["sailor", "sweater"], "bottoms": ["pleated"], "dresses": ["shirtdress"],
              "shoes": ["maryjanes"], "socks": ["knee"]}, necklace="star", prop="book", hat="headband",
      music=dict(root=62, mode="major", bpm=104, prog=[0, 3, 4, 0], voice="pluck")),
    T(14, "autumn", 13, (240, 140, 50), [(140, 80, 40), (120, 60, 50), (110, 100, 40), (90, 60, 80),
                                        (70, 90, 60), (130, 100, 70)], "leaf",
      prefer={"tops": ["sweater", "jacket"], "shoes": ["boots"], "socks": ["stripes"]}, necklace="leaf",
      earring="leaf", prop="umbrella", hat="beanie",
      music=dict(root=57, mode="minor", bpm=84, prog=[0, 5, 3, 4], voice="harp")),
    T(15, "desert", 14, (240, 180, 70), [(140, 100, 60), (130, 60, 50), (60, 100, 110), (140, 120, 70),
                                        (110, 70, 90), (80, 110, 70)], "flower",
      prefer={"dresses": ["maxi", "sundress"], "shoes": ["sandals"]}, necklace="moon", earring="dot",
      bow="flower", prop="umbrella", hat="sunhat",
      music=dict(root=62, mode="dorian", bpm=88, prog=[0, 6, 0, 3], voice="pluck")),
    T(16, "rainforest", 15, (80, 200, 120), [(50, 110, 70), (140, 60, 80), (140, 110, 40), (60, 90, 130),
                                            (120, 70, 110), (110, 80, 50)], "leaf",
      prefer={"tops": ["tank"], "bottoms": ["shorts", "capri"]}, necklace="flower", earring="leaf",
      bow="flower", prop="flowers", hat="flowercrown",
      music=dict(root=60, mode="major", bpm=100, prog=[0, 5, 3, 4], voice="marimba")),
    T(17, "nightsky", 16, (120, 120, 240), [(50, 60, 120), (90, 60, 120), (110, 100, 130), (60, 100, 130),
                                           (130, 80, 110), (120, 110, 60)], "moon",
      prefer={"dresses": ["princess", "maxi"]}, necklace="moon", earring="star", bow="star",
      prop="wand", hat="tiara",
      music=dict(root=55, mode="major", bpm=68, prog=[0, 5, 3, 4], voice="musicbox")),
    T(18, "lake", 17, (70, 170, 220), [(60, 100, 130), (130, 80, 90), (70, 120, 90), (120, 110, 70),
                                      (100, 80, 130), (130, 70, 60)], "flower",
      prefer={"tops": ["sailor"], "shoes": ["rainboots"]}, necklace="dot", earring="dot", bow="bow",
      prop="umbrella", hat="sunhat",
      music=dict(root=64, mode="major", bpm=86, prog=[0, 3, 5, 4], voice="flute")),
    T(19, "candy", 18, (250, 110, 190), [(140, 60, 100), (60, 110, 140), (140, 120, 50), (110, 70, 140),
                                        (80, 130, 90), (140, 90, 70)], "candy",
      prefer={"bottoms": ["tutu"], "dresses": ["party"], "socks": ["stripes"]}, necklace="candy",
      earring="heart", prop="lollipop", hat="headband",
      music=dict(root=67, mode="major", bpm=108, prog=[0, 4, 5, 3], voice="bell")),
    T(20, "musichall", 19, (230, 80, 90), [(120, 40, 60), (50, 60, 110), (130, 110, 50), (90, 60, 110),
                                          (60, 100, 90), (130, 70, 90)], "note",
      prefer={"dresses": ["ballgown", "party"], "shoes": ["maryjanes"]}, necklace="note", earring="note",
      bow="bow", prop="mic", hat="crown",
      music=dict(root=58, mode="major", bpm=90, prog=[0, 3, 1, 4], voice="piano")),
]
