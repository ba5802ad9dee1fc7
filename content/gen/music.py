"""A gentle music loop per game, synthesised from scratch.

Each loop lasts at least 40 seconds: a whole number of four-bar phrases over a four-chord
progression, with a bass, an accompaniment (sustained or broken chords) and a melody drawn from a
seeded generator: a first phrase and its answer, a second phrase higher up and its answer, then the
first pair again an octave up in the melody's sparkle voice where the loop is long enough. Notes
that ring past the end of the loop are wrapped round to its start, so the loop is seamless. Every
loop is normalised to the same loudness.
"""

import cmath
import math
import random
import struct
import wave

RATE = 22050
MIN_SECONDS = 40.0
TARGET_RMS = 0.11


def bars_for(bpm):
    """The fewest whole phrases of four bars that last at least MIN_SECONDS."""
    bar = 4 * 60.0 / bpm
    return 4 * math.ceil(MIN_SECONDS / (4 * bar))

SCALES = {
    "major": [0, 2, 4, 5, 7, 9, 11],
    "minor": [0, 2, 3, 5, 7, 8, 10],
    "dorian": [0, 2, 3, 5, 7, 9, 10],
    "lydian": [0, 2, 4, 6, 7, 9, 11],
}

# partials: (frequency ratio, amplitude, decay per second); attack and release in seconds
VOICES = {
    "bell": dict(partials=[(1, 1.0, 2.5), (2.0, 0.35, 4), (3.0, 0.12, 7), (4.2, 0.07, 9)], attack=0.004,
                 release=0.5),
    "musicbox": dict(partials=[(1, 1.0, 3.5), (3.0, 0.22, 8), (5.1, 0.08, 12)], attack=0.003, release=0.4),
    "marimba": dict(partials=[(1, 1.0, 5), (4.0, 0.25, 20), (10.0, 0.04, 35)], attack=0.003, release=0.2),
    "pluck": dict(partials=[(1, 1.0, 3), (2, 0.45, 5), (3, 0.22, 7), (4, 0.1, 9)], attack=0.003, release=0.25),
    "harp": dict(partials=[(1, 1.0, 2), (2, 0.4, 3.5), (3, 0.15, 5)], attack=0.004, release=0.6),
    "piano": dict(partials=[(1, 1.0, 1.8), (2, 0.45, 2.8), (3, 0.2, 4), (4, 0.1, 5.5)], attack=0.003,
                  release=0.35),
    "flute": dict(partials=[(1, 1.0, 0.5), (2, 0.16, 0.7), (3, 0.05, 0.9)], attack=0.06, release=0.15),
    "organ": dict(partials=[(1, 1.0, 0.4), (2, 0.45, 0.4), (4, 0.18, 0.5)], attack=0.02, release=0.1),
    "pad": dict(partials=[(1, 1.0, 0.3), (2.003, 0.25, 0.4), (0.997, 0.6, 0.3)], attack=0.25, release=0.5),
}

ACCOMPANY = {"bell": "pad", "musicbox": "harp", "marimba": "pluck", "pluck": "pad", "harp": "harp",
             "piano": "piano", "flute": "harp", "organ": "organ", "pad": "pad"}
ARPEGGIATE = {"harp", "pluck", "piano"}

RHYTHMS = [[2, 2, 2, 2], [1, 1, 2, 2, 2], [3, 1, 2, 2], [2, 1, 1, 4], [4, 2, 2], [2, 2, 4], [1, 1, 1, 1, 4],
           [2, 2, 1, 1, 2], [6, 2]]


def midi_freq(m):
    return 440.0 * 2 ** ((m - 69) / 12.0)


def render_note(buf, start, freq, dur, amp, voice):
    """Adds one note into the loop buffer at sample `start`, wrapping past the end."""
    v = VOICES[voice]
    n = int((dur + v["release"]) * RATE)
    note = [0.0] * n
    nyq = RATE * 0.45
    for ratio, a, decay in v["partials"]:
        f = freq * ratio
        if f >= nyq:
            continue
        w = cmath.exp(complex(-decay / RATE, 2 * math.pi * f / RATE))
        z = complex(a, 0.0)
        for i in range(n):
            note[i] += z.imag
            z *= w
    att = max(1, int(v["attack"] * RATE))
    for i in range(min(att, n)):
        note[i] *= i / att
    hold = int(dur * RATE)
    rel = n - hold
    for i in range(hold, n):
        note[i] *= (n - i) / rel
    size = len(buf)
    for i in range(n):
        buf[(start + i) % size] += note[i] * amp


def compose(tune, seed):
    rng = random.Random(seed)
    bpm = tune["bpm"]
    root = tune["root"]
    scale = SCALES[tune["mode"]]
    beat = 60.0 / bpm
    bar = 4 * beat
    bars = bars_for(bpm)
    total = int(round(bars * bar * RATE))
    buf = [0.0] * total
    voice = tune["voice"]
    acc = ACCOMPANY[voice]

    def degree_note(deg, octave=0):
        return root + 12 * (octave + deg // 7) + scale[deg % 7]

    prog = tune["prog"]
    # accompaniment and bass
    for b in range(bars):
        deg = prog[b % len(prog)]
        chord = [degree_note(deg), degree_note(deg + 2), degree_note(deg + 4)]
        t0 = b * bar
        if acc in ARPEGGIATE:
            pattern = [0, 1, 2, 1, 0, 1, 2, 1]
            for k, p in enumerate(pattern):
                m = chord[p] - 12 + (12 if k == 2 or k == 6 else 0)
                render_note(buf, int((t0 + k * beat / 2) * RATE), midi_freq(m), beat / 2, 0.11, acc)
        else:
            for m in chord:
                render_note(buf, int(t0 * RATE), midi_freq(m - 12), bar * 0.95, 0.08, acc)
        bass = degree_note(deg) - 24
        for k in (0, 2):
            render_note(buf, int((t0 + k * beat) * RATE), midi_freq(bass), beat * 1.6, 0.22, "pluck")

    def phrase_from(pos, low, high):
        """A four-bar melody: each bar's rhythm drawn, landing on a chord tone at its start."""
        bars_out = []
        for b in range(4):
            rhythm = rng.choice(RHYTHMS)
            notes = []
            for k, eighths in enumerate(rhythm):
                deg = prog[b % len(prog)]
                if k == 0:
                    pos = min((deg + 7 + c for c in (0, 2, 4, 7)), key=lambda x: abs(x - pos))
                else:
                    pos += rng.choice([-2, -1, -1, 1, 1, 2, 0])
                    pos = max(low, min(high, pos))
                notes.append((pos, eighths))
            bars_out.append(notes)
        return bars_out

    def answer_to(phrase):
        answer = [list(bar_notes) for bar_notes in phrase]
        last = answer[3]
        # the answer ends on the root, an octave up
        answer[3] = (last[:-1] + [(7, last[-1][1])]) if len(last) > 1 else [(7, 8)]
        answer[1] = [(p + (1 if i % 2 else 0), e) for i, (p, e) in enumerate(answer[1])]
        return answer

    first = phrase_from(7 * 1 + 2, 4, 14)     # around the octave above the root
    second = phrase_from(7 * 1 + 6, 7, 16)    # higher: the loop's middle
    sections = [(first, 0), (answer_to(first), 0), (second, 0), (answer_to(second), 0),
                (first, 7), (answer_to(first), 0)]
    t = 0.0
    for k in range(bars // 4):
        phrase, lift = sections[k % len(sections)]
        for bar_notes in phrase:
            for p, eighths in bar_notes:
                m = degree_note(p + lift)
                dur = eighths * beat / 2
                render_note(buf, int(t * RATE), midi_freq(m), dur * 0.9, 0.2 if not lift else 0.16, voice)
                t += dur
    # normalise the loudness, and keep peaks below full scale
    rms = math.sqrt(sum(x * x for x in buf) / len(buf))
    gain = TARGET_RMS / max(rms, 1e-9)
    out = []
    for x in buf:
        y = x * gain
        if abs(y) > 0.8:
            y = math.copysign(0.8 + 0.19 * math.tanh((abs(y) - 0.8) / 0.19), y)
        out.append(y)
    return out


TAP_SECONDS = 0.09
TAP_PEAK = 0.35


def tap_sound():
    """The launcher's tap: a soft, short wooden pop, a falling tone that dies away in 90 ms. The
    shell plays it over the music at the same volume, so it stays well below the music's peaks."""
    n = int(TAP_SECONDS * RATE)
    out = []
    phase = [0.0, 0.0]
    for i in range(n):
        t = i / RATE
        freq = 700 + 500 * math.exp(-t / 0.012)         # a quick fall in pitch reads as a tap
        body = math.exp(-t / 0.018)
        attack = min(1.0, t / 0.002)
        phase[0] += 2 * math.pi * freq / RATE
        phase[1] += 2 * math.pi * freq * 2.4 / RATE
        out.append(attack * (body * math.sin(phase[0]) + 0.2 * math.exp(-t / 0.006) * math.sin(phase[1])))
    # fade the tail to silence so it never clicks
    fade = int(0.02 * RATE)
    for k in range(fade):
        out[n - 1 - k] *= k / fade
    peak = max(abs(x) for x in out)
    return [x * TAP_PEAK / peak for x in out]


def write_wav(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))
