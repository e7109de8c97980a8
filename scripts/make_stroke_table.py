#!/usr/bin/env python3
"""Turns the KanjiVG stroke data that Debian's python3-kanjidraw ships
(kanjidraw/data.json: per stroke count, every kanji's strokes as start and end
point on a 0..255 grid, in the standard order) into the compact table the
writing check loads, with each kanji's school grade from kanjidic.

Only the data file is read. The table, little-endian:
  b"FMKS", version byte 2, then one record per kanji until the end:
  code point (uint32), stroke count (uint8), grade (uint8: kanjidic's G field,
  1..6 the school years, 8 the other common kanji, 0 none),
  per stroke x0 y0 x1 y1 (uint8 each).
Version 1, still read, has no grade byte.

  make_stroke_table.py DATA_JSON KANJIDIC OUT_TABLE
"""
import json
import re
import struct
import sys


def grades(kanjidic):
    found = {}
    with open(kanjidic, encoding="euc_jp", errors="replace") as f:
        for line in f:
            if line.startswith("#"):
                continue
            match = re.search(r" G(\d+) ", line)
            if match and len(line) > 1 and line[1] == " ":
                found[line[0]] = int(match.group(1))
    return found


def main(source, kanjidic, target):
    with open(source, encoding="utf-8") as f:
        groups = json.load(f)
    grade_of = grades(kanjidic)
    if len(grade_of) < 2000:
        raise SystemExit(f"{kanjidic} gives only {len(grade_of)} graded kanji")
    out = bytearray(b"FMKS\x02")
    kanji = 0
    for count, members in sorted(groups.items(), key=lambda item: int(item[0])):
        for character, strokes in sorted(members.items()):
            if len(character) != 1 or len(strokes) != int(count) or not 0 < len(strokes) < 256:
                raise SystemExit(f"unexpected entry {character!r} in group {count}")
            grade = grade_of.get(character, 0)
            out += struct.pack("<IBB", ord(character), len(strokes), grade if 0 < grade < 9 else 0)
            for stroke in strokes:
                if len(stroke) != 4 or any(not 0 <= v <= 255 for v in stroke):
                    raise SystemExit(f"unexpected stroke {stroke!r} of {character!r}")
                out += bytes(stroke)
            kanji += 1
    with open(target, "wb") as f:
        f.write(out)
    print(f"{kanji} kanji, {sum(1 for g in grade_of.values() if 0 < g < 9)} graded, {len(out)} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2], sys.argv[3])
