#!/usr/bin/env python3
"""Draws the colour picker's spectrum pictures: hue runs from left to right, the top row is white,
the middle row the pure hue and the bottom row black, so that every pixel is the colour a tap on it
picks. Writes spectrum_112.bmp (184 x 42) and spectrum_113.bmp (368 x 84), 24 bits per pixel."""
import colorsys
import os
import struct


def spectrum(width, height):
    rows = []
    for y in range(height):
        # 0 at the top (white) .. 1 at the bottom (black); the pure hue in the middle.
        t = y / (height - 1)
        row = []
        for x in range(width):
            r, g, b = colorsys.hsv_to_rgb(x / width, 1.0, 1.0)
            if t < 0.5:
                k = t * 2  # white -> hue
                r, g, b = (1 - k) + k * r, (1 - k) + k * g, (1 - k) + k * b
            else:
                k = (1 - t) * 2  # hue -> black
                r, g, b = k * r, k * g, k * b
            row.append(tuple(round(c * 255) for c in (r, g, b)))
        rows.append(row)
    return rows


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    pixels = bytearray()
    for row in reversed(rows):  # bottom-up
        line = bytearray()
        for r, g, b in row:
            line += bytes((b, g, r))
        pixels += line + bytes(stride - len(line))
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 3780, 3780, 0, 0)
    with open(path, 'wb') as out:
        out.write(header + info + pixels)


here = os.path.dirname(os.path.abspath(__file__))
write_bmp(os.path.join(here, 'spectrum_112.bmp'), spectrum(184, 42))
write_bmp(os.path.join(here, 'spectrum_113.bmp'), spectrum(368, 84))
