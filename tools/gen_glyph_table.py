#!/usr/bin/env python3
"""Writes the glyph table of the pixel screen from two PCF fonts of Debian's
xfonts-shinonome (public domain): the 8 x 16 JIS X 0201 font (shnm8x16r) and the
16 x 16 JIS X 0208 font (shnmk16).

    gen_glyph_table.py HALF.pcf[.gz] FULL.pcf[.gz] OUT.inc

The table holds one bit a pixel, the leftmost pixel in the highest bit: 16 rows
of one byte for each of the 256 single bytes, and 16 rows of two bytes for each
JIS X 0208 character the font has, found through an index of the 94 x 94 codes."""
import gzip
import struct
import sys

PCF_PROPERTIES = 1 << 0
PCF_METRICS = 1 << 2
PCF_BITMAPS = 1 << 3
PCF_BDF_ENCODINGS = 1 << 5
PCF_BDF_ACCELERATORS = 1 << 8
PCF_ACCELERATORS = 1 << 1

CELL_HEIGHT = 16


class Table:
    def __init__(self, data, offset):
        self.data = data
        self.pos = offset
        self.format = struct.unpack_from("<I", data, offset)[0]
        self.pos += 4
        self.big = bool(self.format & (1 << 2))

    def read(self, fmt):
        fmt = (">" if self.big else "<") + fmt
        values = struct.unpack_from(fmt, self.data, self.pos)
        self.pos += struct.calcsize(fmt)
        return values if len(values) > 1 else values[0]


class Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        if data[:2] == b"\x1f\x8b":
            data = gzip.decompress(data)
        if data[:4] != b"\x01fcp":
            sys.exit(f"{path}: not a PCF font")
        count = struct.unpack_from("<I", data, 4)[0]
        self.tables = {}
        for i in range(count):
            kind, _fmt, _size, offset = struct.unpack_from("<IIII", data, 8 + 16 * i)
            self.tables[kind] = offset
        self.data = data
        self.properties = self._properties()
        self.ascent = self._ascent()
        self.metrics = self._metrics()
        self.bitmaps = self._bitmaps()
        self.encoding = self._encoding()

    def table(self, kind):
        return Table(self.data, self.tables[kind])

    def _properties(self):
        t = self.table(PCF_PROPERTIES)
        n = t.read("I")
        props = [t.read("IBI") for _ in range(n)]
        pad = (4 - (n & 3)) & 3
        t.pos += pad
        t.read("I")  # size of the strings
        strings = t.pos

        def string(at):
            end = self.data.index(b"\0", strings + at)
            return self.data[strings + at:end].decode("latin-1")

        return {string(name): (string(value) if is_string else value) for name, is_string, value in props}

    def _ascent(self):
        kind = PCF_BDF_ACCELERATORS if PCF_BDF_ACCELERATORS in self.tables else PCF_ACCELERATORS
        t = self.table(kind)
        t.pos += 8  # the flags and padding
        return t.read("i")

    def _metrics(self):
        t = self.table(PCF_METRICS)
        out = []
        if t.format & 0x100:  # compressed
            for _ in range(t.read("H")):
                lsb, rsb, width, ascent, descent = (b - 0x80 for b in t.read("BBBBB"))
                out.append((lsb, rsb, ascent, descent))
        else:
            for _ in range(t.read("I")):
                lsb, rsb, width, ascent, descent, _attr = t.read("hhhhhH")
                out.append((lsb, rsb, ascent, descent))
        return out

    def _bitmaps(self):
        t = self.table(PCF_BITMAPS)
        n = t.read("I")
        offsets = [t.read("I") for _ in range(n)]
        sizes = [t.read("I") for _ in range(4)]
        pad = 1 << (t.format & 3)
        start = t.pos
        data = self.data[start:start + sizes[t.format & 3]]
        if (t.format >> 4) & 3 or not (t.format & (1 << 3)):
            sys.exit("only bitmaps of byte units with the most significant bit first are read")
        self.pad = pad
        return [data[o:] for o in offsets]

    def _encoding(self):
        t = self.table(PCF_BDF_ENCODINGS)
        min2, max2, min1, max1, _default = t.read("hhhhh")
        out = {}
        for b1 in range(min1, max1 + 1):
            for b2 in range(min2, max2 + 1):
                index = t.read("H")
                if index != 0xFFFF:
                    out[b1 << 8 | b2] = index
        return out

    # The glyph as CELL_HEIGHT rows of width pixels, each row an integer whose
    # highest of width bits is the leftmost pixel.
    def glyph(self, code, width):
        index = self.encoding.get(code)
        if index is None:
            return None
        lsb, rsb, ascent, descent = self.metrics[index]
        bits = self.bitmaps[index]
        ink = rsb - lsb
        stride = ((ink + 7) // 8 + self.pad - 1) // self.pad * self.pad
        rows = [0] * CELL_HEIGHT
        for r in range(ascent + descent):
            y = self.ascent - ascent + r
            if not 0 <= y < CELL_HEIGHT:
                continue
            row = int.from_bytes(bits[r * stride:(r + 1) * stride], "big")
            row >>= stride * 8 - ink  # the ink's columns, leftmost highest
            shift = width - rsb
            rows[y] = (row << shift if shift >= 0 else row >> -shift) & ((1 << width) - 1)
        return rows


def byte_rows(rows, width):
    return [b for r in rows for b in r.to_bytes(width // 8, "big")]


def array(name, ctype, values, per_line=16):
    lines = [f"inline constexpr {ctype} {name}[] = {{"]
    for i in range(0, len(values), per_line):
        lines.append("    " + ", ".join(f"0x{v:02X}" for v in values[i:i + per_line]) + ",")
    lines.append("};")
    return lines


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    half, full = Font(sys.argv[1]), Font(sys.argv[2])
    for font, registry in ((half, "JISX0201"), (full, "JISX0208")):
        if not font.properties.get("CHARSET_REGISTRY", "").upper().startswith(registry):
            sys.exit(f"expected a {registry} font, got {font.properties.get('CHARSET_REGISTRY')}")

    half_bits, half_present = [], [0] * 4
    for b in range(256):
        rows = half.glyph(b, 8) if b >= 0x20 else None
        if rows is not None:
            half_present[b >> 6] |= 1 << (b & 63)
        half_bits += byte_rows(rows or [0] * CELL_HEIGHT, 8)

    index, full_bits = [], []
    for row in range(94):
        for cell in range(94):
            rows = full.glyph((0x21 + row) << 8 | (0x21 + cell), 16)
            if rows is None:
                index.append(0)
            else:
                full_bits += byte_rows(rows, 16)
                index.append(len(full_bits) // 32)

    out = ["// Generated by tools/gen_glyph_table.py from xfonts-shinonome's shnm8x16r and",
           "// shnmk16 (public domain); do not edit.",
           "// One bit a pixel, the leftmost pixel in the highest bit of each row."]
    out += ["// 16 rows of the half-width glyph of each byte."]
    out += array("HalfWidthGlyphs", "std::uint8_t", half_bits)
    out += ["// The bytes that have a half-width glyph: bit b % 64 of word b / 64."]
    out += [f"inline constexpr std::uint64_t HalfWidthPresent[] = {{"
            + ", ".join(f"0x{w:016X}" for w in half_present) + "};"]
    out += ["// For JIS row r, cell c (0 … 93): 0 when the font has no glyph, else its",
            "// number n from 1, whose rows (two bytes each) start at FullWidthGlyphs[32 (n - 1)]."]
    out += [f"inline constexpr std::uint16_t FullWidthIndex[] = {{"]
    for i in range(0, len(index), 16):
        out.append("    " + ", ".join(str(v) for v in index[i:i + 16]) + ",")
    out += ["};"]
    out += array("FullWidthGlyphs", "std::uint8_t", full_bits)
    with open(sys.argv[3], "w") as f:
        f.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
