#!/usr/bin/env python3
"""Draws ZEPShell's program icon, zepshell.ico: a rounded tile in a blue gradient holding a 2 x 2
grid of light widget tiles, the first with an orange sun. Three sizes: 16 (small, ordinary screens),
32 (large on ordinary screens, small on high-density ones) and 64 (large on high-density screens).
Each size is drawn at 4 x 4 samples a pixel; 24-bit colour with a 1-bit transparency mask.

Run from this folder: python3 make_icon.py
"""
import struct

SAMPLES = 4


def inside_rounded(x, y, left, top, right, bottom, radius):
    if x < left or x >= right or y < top or y >= bottom:
        return False
    cx = min(max(x, left + radius), right - radius)
    cy = min(max(y, top + radius), bottom - radius)
    return (x - cx) ** 2 + (y - cy) ** 2 <= radius ** 2


def colour_at(u, v):
    """The icon at (u, v), both in 0..1; None outside the tile."""
    if not inside_rounded(u, v, 0.03, 0.03, 0.97, 0.97, 0.18):
        return None
    # Background: deep blue at the top left to teal at the bottom right.
    t = (u + v) / 2
    background = (int(20 + 10 * t), int(60 + 110 * t), int(160 + 40 * t))
    # A thin light rim.
    if not inside_rounded(u, v, 0.08, 0.08, 0.92, 0.92, 0.14):
        return tuple(min(255, c + 60) for c in background)
    # Four widget tiles.
    for (left, top) in ((0.18, 0.18), (0.53, 0.18), (0.18, 0.53), (0.53, 0.53)):
        if inside_rounded(u, v, left, top, left + 0.29, top + 0.29, 0.05):
            if (left, top) == (0.18, 0.18):
                sx, sy = left + 0.145, top + 0.145
                if (u - sx) ** 2 + (v - sy) ** 2 <= 0.08 ** 2:
                    return (250, 150, 30)
            return (235, 242, 250)
    return background


def draw(size):
    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            total = [0, 0, 0]
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((x + (sx + 0.5) / SAMPLES) / size, (y + (sy + 0.5) / SAMPLES) / size)
                    if c is None:
                        continue
                    hits += 1
                    for i in range(3):
                        total[i] += c[i]
            if hits * 2 < SAMPLES * SAMPLES:
                row.append(None)
            else:
                row.append(tuple(t // hits for t in total))
        pixels.append(row)
    return pixels


def image_bytes(size):
    pixels = draw(size)
    header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 24, 0, 0, 0, 0, 0, 0)
    colour_stride = (size * 3 + 3) & ~3
    mask_stride = ((size + 31) // 32) * 4
    colour = bytearray()
    mask = bytearray()
    for y in range(size - 1, -1, -1):
        line = bytearray()
        bits = bytearray(mask_stride)
        for x in range(size):
            c = pixels[y][x]
            if c is None:
                line += b'\0\0\0'
                bits[x // 8] |= 0x80 >> (x % 8)
            else:
                line += bytes((c[2], c[1], c[0]))
        line += b'\0' * (colour_stride - len(line))
        colour += line
        mask += bits
    return header + colour + mask


def main():
    sizes = (16, 32, 64)
    images = [image_bytes(size) for size in sizes]
    out = struct.pack('<HHH', 0, 1, len(sizes))
    offset = 6 + 16 * len(sizes)
    for size, data in zip(sizes, images):
        out += struct.pack('<BBBBHHII', size, size, 0, 0, 1, 24, len(data), offset)
        offset += len(data)
    for data in images:
        out += data
    with open('zepshell.ico', 'wb') as f:
        f.write(out)


if __name__ == '__main__':
    main()
