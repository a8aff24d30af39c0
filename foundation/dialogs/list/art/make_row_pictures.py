#!/usr/bin/env python3
"""Draws the list dialog's row pictures as RGBA PNG files, supersampled so that their edges stay
crisp: radio buttons, check boxes and the sub-item arrow, each at 18 pixels for 96 DPI screens
("_qvga") and 36 pixels for 192 DPI screens ("_vga")."""
import math
import os
import struct
import zlib

RING = (0x70, 0x70, 0x70)
FACE = (0xFF, 0xFF, 0xFF)
MARK = (0x20, 0x40, 0x90)
ARROW = (0x80, 0x80, 0x80)
SAMPLES = 4


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def box_distance(px, py, half, radius):
    # Signed distance to a rounded square centred on 0.5, 0.5.
    qx, qy = abs(px - 0.5) - half + radius, abs(py - 0.5) - half + radius
    outside = math.hypot(max(qx, 0), max(qy, 0))
    return outside + min(max(qx, qy), 0) - radius


def radio(checked):
    def shade(x, y):
        d = math.hypot(x - 0.5, y - 0.5)
        if checked and d < 0.2:
            return MARK
        if d < 0.34:
            return FACE
        if d < 0.44:
            return RING
        return None
    return shade


def check_box(checked):
    def shade(x, y):
        d = box_distance(x, y, 0.42, 0.08)
        if checked and min(segment_distance(x, y, 0.26, 0.52, 0.44, 0.70),
                           segment_distance(x, y, 0.44, 0.70, 0.76, 0.32)) < 0.075:
            return MARK
        if d < -0.09:
            return FACE
        if d < 0:
            return RING
        return None
    return shade


def sub_item(x, y):
    if min(segment_distance(x, y, 0.38, 0.22, 0.64, 0.5), segment_distance(x, y, 0.64, 0.5, 0.38, 0.78)) < 0.07:
        return ARROW
    return None


def render(shade, size):
    rows = []
    for py in range(size):
        row = bytearray()
        for px in range(size):
            r = g = b = a = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    colour = shade((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size)
                    if colour:
                        r, g, b, a = r + colour[0], g + colour[1], b + colour[2], a + 1
            n = SAMPLES * SAMPLES
            row += bytes((r // a, g // a, b // a, 255 * a // n) if a else (0, 0, 0, 0))
        rows.append(bytes(row))
    return rows


def write_png(path, rows):
    size = len(rows)

    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data))

    raw = b''.join(b'\0' + row for row in rows)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', size, size, 8, 6, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b'')
    with open(path, 'wb') as out:
        out.write(png)


here = os.path.dirname(os.path.abspath(__file__))
pictures = {
    'radio_unchecked': radio(False),
    'radio_checked': radio(True),
    'unchecked': check_box(False),
    'checked': check_box(True),
    'subitem': sub_item,
}
for name, shade in pictures.items():
    for suffix, size in (('_qvga', 18), ('_vga', 36)):
        write_png(os.path.join(here, name + suffix + '.png'), render(shade, size))
