#!/usr/bin/env python3
"""Draws the grid's program-folder pictures as RGBA PNG files beside this script."""
import math
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) +
                  chunk(b"IEND", b""))


def empty_cell(x, y):
    # A faint rounded frame with a plus in the middle: the cell waits for a tap.
    c = 23.5
    on_plus = (abs(x - c) <= 1.5 and abs(y - c) <= 9) or (abs(y - c) <= 1.5 and abs(x - c) <= 9)
    edge = max(abs(x - c), abs(y - c))
    if on_plus:
        return (255, 255, 255, 170)
    if 19.5 <= edge <= 20.5:
        return (255, 255, 255, 90)
    return (0, 0, 0, 0)


def badge(size, mark):
    # A red disc with a white mark, antialiased at its rim.
    def pixel(x, y):
        c = (size - 1) / 2
        d = math.hypot(x - c, y - c)
        alpha = max(0.0, min(1.0, c + 0.5 - d))
        if alpha == 0:
            return (0, 0, 0, 0)
        white = mark(x - c, y - c, c)
        colour = (255, 255, 255) if white else (208, 32, 32)
        return (*colour, int(255 * alpha))
    return pixel


def minus(dx, dy, r):
    return abs(dy) <= r * 0.18 and abs(dx) <= r * 0.55


def cross(dx, dy, r):
    return (abs(dx - dy) <= r * 0.25 or abs(dx + dy) <= r * 0.25) and max(abs(dx), abs(dy)) <= r * 0.5


def contact(x, y):
    # A grey head and shoulders on a lighter square.
    head = math.hypot(x - 23.5, y - 17) <= 9
    shoulders = y >= 30 and math.hypot((x - 23.5) / 17, (y - 46) / 15) <= 1
    if head or shoulders:
        return (96, 96, 104, 255)
    return (200, 204, 212, 255)


write_png("grid_empty.png", 48, 48, empty_cell)
write_png("grid_delete.png", 16, 16, badge(16, minus))
write_png("grid_deletemode.png", 32, 32, badge(32, cross))
write_png("grid_contact.png", 48, 48, contact)
