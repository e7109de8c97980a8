#!/usr/bin/env python3
"""Turns the KanjiVG stroke data that Debian's python3-kanjidraw ships
(kanjidraw/data.json: per stroke count, every kanji's strokes as start and end
point on a 0..255 grid, in the standard order) into the compact table the
writing check loads.

Only the data file is read. The table, little-endian:
  b"FMKS", version byte 1, then one record per kanji until the end:
  code point (uint32), stroke count (uint8), per stroke x0 y0 x1 y1 (uint8 each).

  make_stroke_table.py DATA_JSON OUT_TABLE
"""
import json
import struct
import sys


def main(source, target):
    with open(source, encoding="utf-8") as f:
        groups = json.load(f)
    out = bytearray(b"FMKS\x01")
    kanji = 0
    for count, members in sorted(groups.items(), key=lambda item: int(item[0])):
        for character, strokes in sorted(members.items()):
            if len(character) != 1 or len(strokes) != int(count) or not 0 < len(strokes) < 256:
                raise SystemExit(f"unexpected entry {character!r} in group {count}")
            out += struct.pack("<IB", ord(character), len(strokes))
            for stroke in strokes:
                if len(stroke) != 4 or any(not 0 <= v <= 255 for v in stroke):
                    raise SystemExit(f"unexpected stroke {stroke!r} of {character!r}")
                out += bytes(stroke)
            kanji += 1
    with open(target, "wb") as f:
        f.write(out)
    print(f"{kanji} kanji, {len(out)} bytes")


if __name__ == "__main__":
    if len(sys.argv) != 3:
        raise SystemExit(__doc__)
    main(sys.argv[1], sys.argv[2])
