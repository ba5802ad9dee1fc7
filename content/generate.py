#!/usr/bin/env python3
"""Writes the source folders of the launcher scene and the twenty game packages.

    python3 content/generate.py --out DIR [--only swf8f ...] [--no-music]

DIR/launcher/ and DIR/swf1f/ ... DIR/swf20f/ each get a scene.json and art/*.svg; the games
also get music.ogg and the launcher tap.ogg (synthesised here, encoded with oggenc). The output depends on nothing but
this code, so the same code always writes the same files.
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ProcessPoolExecutor

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from gen import music                     # noqa: E402
from gen.scene import Game, launcher      # noqa: E402
from gen.themes import THEMES             # noqa: E402


def write_tree(folder, files):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    for name, text in sorted(files.items()):
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)


def make_music(job):
    number, tune, target = job
    samples = music.tap_sound() if tune is None else music.compose(tune, seed=1000 + number)
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "loop.wav")
        music.write_wav(wav, samples)
        subprocess.run(["oggenc", "--quiet", "-q", "0", "--serial", str(number), "-o", target, wav],
                       check=True)
    return target


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", required=True)
    ap.add_argument("--only", nargs="*", help="write only these folders")
    ap.add_argument("--no-music", action="store_true")
    args = ap.parse_args()
    want = set(args.only) if args.only else None
    games = [Game(t) for t in THEMES]
    jobs = []
    for game in games:
        name = game.t.name
        if want and name not in want:
            continue
        folder = os.path.join(args.out, name)
        write_tree(folder, game.package())
        if not args.no_music:
            jobs.append((game.t.number, game.t.music, os.path.join(folder, "music.ogg")))
    if not want or "launcher" in want:
        write_tree(os.path.join(args.out, "launcher"), launcher(games))
        if not args.no_music:
            jobs.append((0, None, os.path.join(args.out, "launcher", "tap.ogg")))
    if jobs:
        with ProcessPoolExecutor(max_workers=min(len(jobs), os.cpu_count() or 1)) as pool:
            list(pool.map(make_music, jobs))


if __name__ == "__main__":
    main()
