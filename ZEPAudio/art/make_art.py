#!/usr/bin/env python3
"""Draws the volume window's own pictures: the tray icons (VOLUME, VIBRATE, MUTE as .ico) and the
fallback skin pictures ("QZTVol*_%d.png") at 96, 128 and 192 DPI. Run it from this folder after a
change to the drawing; its output is kept beside it."""
import struct
import zlib

DENSITIES = (96, 128, 192)
GREEN, ORANGE, RED = (0, 176, 64), (255, 136, 0), (224, 32, 32)
GREY = (160, 160, 160)


def canvas(w, h):
    return [[None] * w for _ in range(h)]  # None = transparent, else (r, g, b, a)


def fill(c, x0, y0, x1, y1, colour, alpha=255):
    for y in range(max(0, y0), min(len(c), y1)):
        for x in range(max(0, x0), min(len(c[0]), x1)):
            c[y][x] = colour + (alpha,)


def triangle(c, points, colour, alpha=255):
    (ax, ay), (bx, by), (cx, cy) = points

    def side(px, py, qx, qy, rx, ry):
        return (px - rx) * (qy - ry) - (qx - rx) * (py - ry)

    for y in range(len(c)):
        for x in range(len(c[0])):
            px, py = x + 0.5, y + 0.5
            d1 = side(px, py, ax, ay, bx, by)
            d2 = side(px, py, bx, by, cx, cy)
            d3 = side(px, py, cx, cy, ax, ay)
            if (d1 >= 0 and d2 >= 0 and d3 >= 0) or (d1 <= 0 and d2 <= 0 and d3 <= 0):
                c[y][x] = colour + (alpha,)


def png(c, path):
    h, w = len(c), len(c[0])
    raw = b"".join(b"\0" + bytes(v for px in row for v in (px or (0, 0, 0, 0))) for row in c)
    chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def ico(c, path):
    """One 24-bit image with its AND mask (transparent where nothing is drawn)."""
    h, w = len(c), len(c[0])
    row_xor = (w * 3 + 3) & ~3
    row_and = ((w + 31) // 32) * 4
    xor = b""
    mask = b""
    for row in reversed(c):
        line = b"".join(bytes((px[2], px[1], px[0])) if px else b"\0\0\0" for px in row)
        xor += line + b"\0" * (row_xor - len(line))
        bits = bytearray(row_and)
        for x, px in enumerate(row):
            if not px:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bytes(bits)
    header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 24, 0, len(xor) + len(mask), 0, 0, 0, 0)
    image = header + xor + mask
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", w, h, 0, 0, 1, 24, len(image), 22) + image)


def speaker(c, s, colour):
    n = len(c)
    fill(c, int(n * 0.15), int(n * 0.35), int(n * 0.45), int(n * 0.65), colour)
    triangle(c, ((n * 0.3, n * 0.5), (n * 0.62, n * 0.12), (n * 0.62, n * 0.88)), colour)


def tray_icons(dpi):
    side = {96: 16, 128: 22, 192: 32}[dpi]
    volume = canvas(side, side)
    speaker(volume, side, GREEN)
    fill(volume, int(side * 0.72), int(side * 0.3), int(side * 0.8), int(side * 0.7), GREEN)
    fill(volume, int(side * 0.86), int(side * 0.2), int(side * 0.94), int(side * 0.8), GREEN)
    vibrate = canvas(side, side)
    fill(vibrate, int(side * 0.3), int(side * 0.1), int(side * 0.7), int(side * 0.9), ORANGE)
    for x in (0.08, 0.8):
        fill(vibrate, int(side * x), int(side * 0.3), int(side * (x + 0.12)), int(side * 0.7), ORANGE)
    mute = canvas(side, side)
    speaker(mute, side, GREY)
    for i in range(side):
        for t in (-1, 0, 1):
            for x in (i + t, side - 1 - i + t):
                if 0 <= x < side:
                    mute[i][x] = RED + (255,)
    ico(volume, f"volume_{dpi}.ico")
    ico(vibrate, f"vibrate_{dpi}.ico")
    ico(mute, f"mute_{dpi}.ico")


def skin(dpi):
    s = dpi / 96
    side = round(26 * s)
    for name, pointing_right in (("QZTVolLeft", True), ("QZTVolRight", False)):
        c = canvas(side, side)
        fill(c, 0, 0, side, side, (40, 40, 48), 160)
        m = side * 0.25
        tip = ((side - m, side / 2), (m, m), (m, side - m)) if pointing_right else ((m, side / 2), (side - m, m), (side - m, side - m))
        triangle(c, tip, (255, 255, 255))
        png(c, f"{name}_{dpi}.png")
    bw, bh = round(100 * s), round(30 * s)
    for name, face, edge in (("QZTVolbutton", (48, 64, 96), (128, 144, 176)), ("QZTVolpressed", (224, 120, 0), (255, 200, 120))):
        c = canvas(bw, bh)
        fill(c, 0, 0, bw, bh, edge)
        fill(c, max(1, round(s)), max(1, round(s)), bw - max(1, round(s)), bh - max(1, round(s)), face)
        png(c, f"{name}_{dpi}.png")
    sw, sh, gap = round(60 * s), round(8 * s), round(2 * s)
    for name, colour in (("QZTVolSlideOn", (0, 200, 80)), ("QZTVolSlideOff", (72, 72, 80))):
        c = canvas(sw, sh + gap)
        fill(c, 0, 0, sw, sh, colour)
        png(c, f"{name}_{dpi}.png")


for dpi in DENSITIES:
    tray_icons(dpi)
    skin(dpi)
