#!/usr/bin/env python3
"""Draws the web app's icons: a bird gliding past a warm sun on the sky gradient, as PNG files.

Usage: make-icons.py [OUT_DIR]   (default: the icons/ folder beside this script)

Writes icon-192.png, icon-512.png (the picture filling the square, rounded corners) and icon-maskable-512.png
(full-bleed background, the motif inside the safe circle that Android's launchers keep). Plain Python: the
shapes are signed distances, sampled four times per pixel for smooth edges.
"""
import math
import os
import struct
import sys
import zlib

SKY_TOP = (29, 79, 145)
SKY_HORIZON = (168, 216, 245)
SUN = (255, 196, 84)
SUN_GLOW = (255, 226, 150)
BIRD = (250, 252, 255)
BIRD_SHADE = (214, 228, 244)


def mix(a, b, t):
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def smooth(edge0, edge1, x):
    t = max(0.0, min(1.0, (x - edge0) / (edge1 - edge0)))
    return t * t * (3 - 2 * t)


def segment(px, py, ax, ay, bx, by):
    """Distance to the segment a-b and how far along it the nearest point lies (0..1)."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - dx * t, py - ay - dy * t), t


def wing(px, py, tip_x, tip_y, root_x, root_y, thickness):
    """Distance to a curved wing: an arc bowing upwards from the body out to the tip, thinning towards it."""
    steps = 24
    best = 1e9
    prev = (root_x, root_y)
    for i in range(1, steps + 1):
        t = i / steps
        point = (root_x + (tip_x - root_x) * t, root_y + (tip_y - root_y) * t - 0.10 * math.sin(math.pi * t))
        d, u = segment(px, py, prev[0], prev[1], point[0], point[1])
        along = (i - 1 + u) / steps
        best = min(best, d - thickness * (1.0 - 0.8 * along))
        prev = point
    return best


def bird_distance(x, y):
    """The bird, centred near (0.5, 0.55) in a unit square with y down; negative inside."""
    body = math.hypot((x - 0.50) / 1.6, (y - 0.56) / 1.0) - 0.045
    left = wing(x, y, 0.20, 0.40, 0.49, 0.55, 0.05)
    right = wing(x, y, 0.80, 0.40, 0.51, 0.55, 0.05)
    tail = math.hypot((x - 0.50) * 1.3, y - 0.605) - 0.032
    return min(body, left, right, tail)


def picture(x, y, scale):
    """Colour at (x, y) of the unit square; scale shrinks the motif around the centre (for the maskable icon)."""
    sky = mix(SKY_TOP, SKY_HORIZON, smooth(0.0, 1.0, y))
    mx = 0.5 + (x - 0.5) / scale
    my = 0.5 + (y - 0.5) / scale
    sun_d = math.hypot(mx - 0.66, my - 0.34)
    colour = mix(sky, SUN_GLOW, 0.55 * (1.0 - smooth(0.16, 0.30, sun_d)))
    colour = mix(colour, SUN, 1.0 - smooth(0.150, 0.160, sun_d))
    d = bird_distance(mx, my)
    shade = mix(BIRD, BIRD_SHADE, smooth(0.50, 0.60, my))
    return mix(colour, shade, 1.0 - smooth(-0.004, 0.004, d))


def rounded_alpha(x, y, radius):
    """Coverage of a square with rounded corners of the given radius (unit square)."""
    qx = max(abs(x - 0.5) - (0.5 - radius), 0.0)
    qy = max(abs(y - 0.5) - (0.5 - radius), 0.0)
    return 1.0 - smooth(radius - 0.004, radius + 0.004, math.hypot(qx, qy))


def render(size, scale, radius):
    rows = []
    offsets = [(0.25, 0.25), (0.75, 0.25), (0.25, 0.75), (0.75, 0.75)]
    for py in range(size):
        row = bytearray([0])  # PNG filter: none
        for px in range(size):
            r = g = b = a = 0.0
            for ox, oy in offsets:
                x, y = (px + ox) / size, (py + oy) / size
                c = picture(x, y, scale)
                w = rounded_alpha(x, y, radius) if radius > 0 else 1.0
                r, g, b, a = r + c[0] * w, g + c[1] * w, b + c[2] * w, a + w
            if a > 0:
                r, g, b = r / a, g / a, b / a
            row += bytes([int(r + 0.5), int(g + 0.5), int(b + 0.5), int(a / len(offsets) * 255 + 0.5)])
        rows.append(bytes(row))
    return b"".join(rows)


def write_png(path, size, pixels):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)  # 8-bit RGBA
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(pixels, 9)) + chunk(b"IEND", b""))


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "icons")
    os.makedirs(out, exist_ok=True)
    for name, size, scale, radius in [
        ("icon-192.png", 192, 1.0, 0.18),
        ("icon-512.png", 512, 1.0, 0.18),
        ("icon-maskable-512.png", 512, 0.72, 0.0),
    ]:
        write_png(os.path.join(out, name), size, render(size, scale, radius))
        print(f"make-icons: {name}")


if __name__ == "__main__":
    main()
