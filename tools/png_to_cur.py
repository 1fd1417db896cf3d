#!/usr/bin/env python3
"""Wraps a 32x32 RGBA picture into a Windows cursor file (.cur) with the given hot spot.

Usage: png_to_cur.py RAW_RGBA_FILE WIDTH HEIGHT HOTX HOTY OUT.cur
The input is raw RGBA bytes (ImageMagick: convert in.png rgba:raw). The cursor holds one 32-bit
BGRA bitmap with its AND mask, the form every cursor reader understands.
"""
import struct
import sys


def main():
    raw_path, w, h, hx, hy, out = sys.argv[1], *map(int, sys.argv[2:6]), sys.argv[6]
    rgba = open(raw_path, "rb").read()
    assert len(rgba) == w * h * 4, "size mismatch"
    # XOR bitmap: bottom-up BGRA rows.
    xor = bytearray()
    for y in range(h - 1, -1, -1):
        row = rgba[y * w * 4:(y + 1) * w * 4]
        for x in range(w):
            r, g, b, a = row[x * 4:x * 4 + 4]
            xor += bytes((b, g, r, a))
    # AND mask: 1 bit per pixel, rows padded to 32 bits; 1 = transparent.
    stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for y in range(h - 1, -1, -1):
        bits = bytearray(stride)
        for x in range(w):
            if rgba[(y * w + x) * 4 + 3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + bytes(xor) + bytes(mask)
    icondir = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, hx, hy, len(image), 6 + 16)
    with open(out, "wb") as f:
        f.write(icondir + entry + image)


if __name__ == "__main__":
    main()
