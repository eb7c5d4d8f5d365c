#!/usr/bin/env python3
"""Writes the web page's icons from the game's own screen font: "ＤＡ" over
"ＸＯ" in the glyphs of xfonts-shinonome's shnmk16 (the font of the pixel
screen), bright yellow and bright cyan on black, each font pixel a square of
whole pixels.

    make_icons.py FULL.pcf[.gz] OUTDIR

OUTDIR gets icon-192.png, icon-512.png (the manifest's) and favicon.png (32 x 32)."""
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_glyph_table import Font  # noqa: E402

# JIS X 0208 codes of the full-width letters, and the screen's bright colours.
LINES = [((0x2344, 0x2341), (0xFF, 0xFF, 0x55)),  # ＤＡ
         ((0x2358, 0x234F), (0x55, 0xFF, 0xFF))]  # ＸＯ
GLYPH = 16


def picture(font):
    """32 x 32 font pixels: None for black, else the colour."""
    rows = []
    for codes, colour in LINES:
        glyphs = [font.glyph(code, GLYPH) for code in codes]
        if any(g is None for g in glyphs):
            sys.exit("the font lacks a full-width letter")
        for r in range(GLYPH):
            row = []
            for g in glyphs:
                row += [colour if g[r] >> (GLYPH - 1 - x) & 1 else None for x in range(GLYPH)]
            rows.append(row)
    return rows


def png(size, art):
    scale = max(1, size * 7 // 8 // len(art)) if size > len(art) else 1
    drawn = len(art) * scale
    margin = (size - drawn) // 2
    raw = bytearray()
    for y in range(size):
        raw.append(0)  # no filter
        for x in range(size):
            fx, fy = (x - margin) // scale, (y - margin) // scale
            inside = 0 <= x - margin < drawn and 0 <= y - margin < drawn
            raw += bytes(art[fy][fx] or (0, 0, 0)) if inside else b"\0\0\0"

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    art = picture(Font(sys.argv[1]))
    for name, size in (("icon-192.png", 192), ("icon-512.png", 512), ("favicon.png", 32)):
        with open(os.path.join(sys.argv[2], name), "wb") as f:
            f.write(png(size, art))


if __name__ == "__main__":
    main()
