#!/usr/bin/env python3
"""Synthesises the drills' two sounds into assets/sounds/.

seikai.wav: a short bright chime of two rising bell notes (a right answer).
matigai.wav: a short low buzz (a wrong answer).

Only the standard library; the output is the same on every run.
Run from anywhere: python3 scripts/make_sounds.py
"""

import math
import struct
import wave
from pathlib import Path

RATE = 22050
OUT = Path(__file__).resolve().parent.parent / "assets" / "sounds"


def bell(freq, start, length, total):
    """A bell-like note: a fundamental with two inharmonic partials, decaying."""
    samples = [0.0] * total
    partials = ((1.0, 1.0, 5.0), (2.76, 0.35, 9.0), (5.4, 0.12, 14.0))
    first = int(start * RATE)
    for i in range(int(length * RATE)):
        t = i / RATE
        attack = min(1.0, t / 0.004)
        value = 0.0
        for ratio, level, decay in partials:
            value += level * math.exp(-decay * t) * math.sin(2 * math.pi * freq * ratio * t)
        if first + i < total:
            samples[first + i] += attack * value
    return samples


def chime():
    length = 0.75
    total = int(length * RATE)
    low = bell(880.0, 0.0, length, total)      # A5
    high = bell(1318.5, 0.13, length - 0.13, total)  # E6
    return [a + b for a, b in zip(low, high)]


def buzz():
    length = 0.5
    total = int(length * RATE)
    samples = []
    for i in range(total):
        t = i / RATE
        # Two close low pitches beat against each other: a rough "boo".
        value = 0.0
        for freq in (110.0, 116.5):
            for n in range(1, 9):
                value += math.sin(2 * math.pi * freq * n * t) / n
        envelope = min(1.0, t / 0.01) * min(1.0, (length - t) / 0.06)
        samples.append(envelope * value)
    return samples


def write(name, samples, peak=0.6):
    loudest = max(abs(s) for s in samples) or 1.0
    frames = b"".join(struct.pack("<h", int(round(s / loudest * peak * 32767))) for s in samples)
    with wave.open(str(OUT / name), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(frames)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("seikai.wav", chime())
    write("matigai.wav", buzz())


if __name__ == "__main__":
    main()
