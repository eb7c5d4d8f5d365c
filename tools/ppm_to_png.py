#!/usr/bin/env python3
"""Writes a binary PPM (P6) picture as a PNG, or as the program's icon.

    ppm_to_png.py IN.ppm OUT.png                 the whole picture
    ppm_to_png.py --icon IN.ppm OUT.png          the title's banner on a black square of 256 x 256

The icon takes the banner of the title screen (columns 28 to 53, rows 4 to 8
of the text screen) at the picture's own scale, centred."""
import struct
import sys
import zlib


def read_ppm(path):
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        sys.exit(f"{path}: not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + 3 * width * height]
    return width, height, [pixels[3 * width * y:3 * width * (y + 1)] for y in range(height)]


def write_png(path, width, height, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def icon(width, height, rows, size=256):
    scale = width // 640
    left, top, w, h = 27 * 8 * scale, 3 * 16 * scale, 26 * 8 * scale, 5 * 16 * scale
    if w > size:  # a large picture: every scale-th pixel, back to the screen's own size
        rows = [row[::1] for row in rows[::scale]]
        rows = [b"".join(row[3 * x:3 * x + 3] for x in range(0, len(row) // 3, scale)) for row in rows]
        left, top, w, h = left // scale, top // scale, w // scale, h // scale
    banner = [row[3 * left:3 * (left + w)] for row in rows[top:top + h]]
    x0, y0 = (size - w) // 2, (size - h) // 2
    black = b"\0\0\0"
    out = [black * size for _ in range(size)]
    for y, row in enumerate(banner):
        out[y0 + y] = black * x0 + row + black * (size - x0 - w)
    return size, size, out


def main():
    args = sys.argv[1:]
    make_icon = args[:1] == ["--icon"]
    if make_icon:
        args = args[1:]
    if len(args) != 2:
        sys.exit(__doc__)
    width, height, rows = read_ppm(args[0])
    if make_icon:
        width, height, rows = icon(width, height, rows)
    write_png(args[1], width, height, rows)


main()
