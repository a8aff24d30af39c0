#!/usr/bin/env python3
"""Draws the speed dial's built-in contact picture, a head and shoulders on a grey square, as
24-bit bitmaps for ordinary (48 pixels) and high-density (96 pixels) screens."""
import struct
import sys


def picture(side):
    back, figure = (0x90, 0x90, 0x90), (0xF0, 0xF0, 0xF0)
    rows = []
    head_x, head_y, head_r = side / 2, side * 0.36, side * 0.2
    body_y, body_r = side * 1.02, side * 0.42
    for y in range(side):
        row = []
        for x in range(side):
            cx, cy = x + 0.5, y + 0.5
            inside = (cx - head_x) ** 2 + (cy - head_y) ** 2 <= head_r ** 2 or \
                (cx - head_x) ** 2 + (cy - body_y) ** 2 <= body_r ** 2
            row.append(figure if inside else back)
        rows.append(row)
    return rows


def bitmap(rows):
    side = len(rows)
    stride = (side * 3 + 3) & ~3
    pixels = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        pixels += line + b"\0" * (stride - len(line))
    header = struct.pack("<IiiHHIIiiII", 40, side, side, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    return b"BM" + struct.pack("<IHHI", 14 + len(header) + len(pixels), 0, 0, 54) + header + pixels


if __name__ == "__main__":
    folder = sys.argv[1] if len(sys.argv) > 1 else "."
    for side, name in ((48, "contact_96.bmp"), (96, "contact_192.bmp")):
        with open(f"{folder}/{name}", "wb") as out:
            out.write(bitmap(picture(side)))
