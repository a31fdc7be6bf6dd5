#!/usr/bin/env python3
"""Draws the overlay's template icons: 50x50 RGBA PNGs, black glyphs on a
transparent ground, one file per icon name and no file extension.

Usage: scripts/make-icons.py [output-folder]
The default output is layout/Library/Application Support/Quillet/icons.
The output is deterministic, so running it again changes no file.
"""

import math
import os
import struct
import sys
import zlib

SIZE = 50
SAMPLES = 4  # per axis, for anti-aliased edges
STROKE = 4.0


def segment(ax, ay, bx, by, width=STROKE):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        length2 = dx * dx + dy * dy
        t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= (width / 2) ** 2
    return inside


def polyline(points, width=STROKE):
    parts = [segment(*points[i], *points[i + 1], width) for i in range(len(points) - 1)]
    return lambda x, y: any(part(x, y) for part in parts)


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r, width=STROKE, start=0.0, sweep=360.0):
    """A circle outline; angles in degrees, clockwise from 3 o'clock."""
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        if abs(d - r) > width / 2:
            return False
        if sweep >= 360:
            return True
        angle = (math.degrees(math.atan2(y - cy, x - cx)) - start) % 360
        return angle <= sweep
    return inside


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def outline(x0, y0, x1, y1, width=STROKE):
    return polyline([(x0, y0), (x1, y0), (x1, y1), (x0, y1), (x0, y0)], width)


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def minus(shape, hole):
    return lambda x, y: shape(x, y) and not hole(x, y)


def star_points(cx, cy, outer, inner, count=5):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        angle = math.radians(-90 + i * 180 / count)
        points.append((cx + r * math.cos(angle), cy + r * math.sin(angle)))
    return points


def gear(cx, cy):
    teeth = []
    for i in range(8):
        angle = math.radians(i * 45)
        c, s = math.cos(angle), math.sin(angle)
        teeth.append(segment(cx + 12 * c, cy + 12 * s, cx + 19 * c, cy + 19 * s, 6))
    body = minus(disc(cx, cy, 14), disc(cx, cy, 6))
    return [body] + teeth


def padlock(open_shackle):
    body = box(12, 23, 38, 43)
    keyhole = disc(25, 32, 3)
    if open_shackle:
        shackle = [ring(33, 15, 8, STROKE, 180, 180), segment(41, 15, 41, 19)]
    else:
        shackle = [ring(25, 15, 8, STROKE, 180, 180), segment(17, 15, 17, 23), segment(33, 15, 33, 23)]
    return [minus(body, keyhole)] + shackle


ICONS = {
    "back": [polyline([(30, 10), (15, 25), (30, 40)]), segment(15, 25, 40, 25)],
    "layers": [outline(8, 18, 32, 42), polyline([(14, 12), (38, 12), (38, 36)]),
               polyline([(20, 6), (44, 6), (44, 30)])],
    "home": [polygon([(25, 6), (45, 25), (5, 25)]), minus(box(11, 24, 39, 44), box(21, 32, 29, 44))],
    "screenshot": [polyline([(6, 16), (6, 6), (16, 6)]), polyline([(34, 6), (44, 6), (44, 16)]),
                   polyline([(44, 34), (44, 44), (34, 44)]), polyline([(16, 44), (6, 44), (6, 34)]),
                   disc(25, 25, 5)],
    "lock": padlock(open_shackle=False),
    "search": [ring(21, 21, 12), segment(30, 30, 43, 43, 6)],
    "cancel": [segment(11, 11, 39, 39), segment(39, 11, 11, 39)],
    "touch": [disc(25, 25, 7), ring(25, 25, 16, 3)],
    "return": [polyline([(40, 8), (40, 30), (12, 30)]), polyline([(20, 21), (11, 30), (20, 39)])],
    "switch": [segment(8, 17, 40, 17), polyline([(33, 10), (40, 17), (33, 24)]),
               segment(42, 33, 10, 33), polyline([(17, 26), (10, 33), (17, 40)])],
    "star": [polygon(star_points(25, 26, 21, 9))],
    "loading": [ring(25, 25, 16, 5, 0, 270)],
    "settings": gear(25, 25),
    "ok": [polyline([(9, 26), (20, 37), (41, 14)], 5)],
    "unlock": padlock(open_shackle=True),
}


def render(shapes):
    rows = bytearray()
    step = 1.0 / SAMPLES
    for py in range(SIZE):
        rows.append(0)  # filter: none
        for px in range(SIZE):
            hits = 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) * step
                    y = py + (sy + 0.5) * step
                    if any(shape(x, y) for shape in shapes):
                        hits += 1
            alpha = round(255 * hits / (SAMPLES * SAMPLES))
            rows += bytes((0, 0, 0, alpha))
    return bytes(rows)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def png(raw):
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    default = os.path.join(root, "layout", "Library", "Application Support", "Quillet", "icons")
    folder = sys.argv[1] if len(sys.argv) > 1 else default
    os.makedirs(folder, exist_ok=True)
    for name, shapes in ICONS.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(png(render(shapes)))


if __name__ == "__main__":
    main()
