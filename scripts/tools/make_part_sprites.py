#!/usr/bin/env python3
"""Draws the parts' icons (flat grid icon and tray picture) as small PNGs.

Run from the repository root: python3 scripts/tools/make_part_sprites.py
Writes content/Sprites/Details/<name>_2d.png and <name>_3d.png. Pure Python (zlib only).
"""
import math
import os

from pngfile import write_png

SIZE = 128
OUT = os.path.join("content", "Sprites", "Details")


def png(path, pixels, w, h):
    write_png(path, pixels, w, h)


class Canvas:
    def __init__(self):
        self.px = [0] * (SIZE * SIZE * 4)

    def put(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            i = (y * SIZE + x) * 4
            a = c[3] / 255.0
            for k in range(3):
                self.px[i + k] = int(self.px[i + k] * (1 - a) + c[k] * a)
            self.px[i + 3] = max(self.px[i + 3], c[3])

    def shape(self, inside, color, outline=(30, 30, 40, 255), width=4):
        for y in range(SIZE):
            for x in range(SIZE):
                if inside(x + 0.5, y + 0.5):
                    edge = any(not inside(x + 0.5 + dx, y + 0.5 + dy)
                               for dx, dy in ((width, 0), (-width, 0), (0, width), (0, -width)))
                    self.put(x, y, outline if edge else color)


def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def circle(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def poly(points):
    def inside(x, y):
        n, hit = len(points), False
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                hit = not hit
        return hit
    return inside


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def shade(c, f):
    return tuple(min(255, int(v * f)) for v in c[:3]) + (255,)


# name -> (colour, list of shape builders) ; drawn into a 128x128 icon
def part_shapes(kind, color):
    dark = shade(color, 0.7)
    light = shade(color, 1.25)
    if kind == "body":
        return [(rect(8, 44, 120, 100), color), (rect(28, 24, 92, 50), light),
                (rect(36, 30, 60, 46), (170, 220, 255, 255)), (rect(66, 30, 86, 46), (170, 220, 255, 255))]
    if kind == "wheel":
        return [(circle(64, 64, 54), (45, 45, 50, 255)), (circle(64, 64, 28), color), (circle(64, 64, 10), dark)]
    if kind == "simple":
        return [(rect(16, 16, 112, 112), color), (rect(30, 30, 98, 98), light)]
    if kind == "people":
        return [(circle(64, 38, 22), (255, 214, 170, 255)), (rect(34, 62, 94, 118), color)]
    if kind == "massive":
        return [(rect(10, 10, 118, 118), dark), (rect(24, 24, 104, 104), color)]
    if kind == "block":
        return [(rect(12, 28, 116, 100), color), (rect(12, 56, 116, 72), dark)]
    if kind == "farattack":
        return [(rect(14, 50, 114, 78), color), (circle(36, 64, 26), dark)]
    if kind == "shotgun":
        return [(rect(10, 40, 118, 56), dark), (rect(10, 72, 118, 88), dark), (rect(10, 34, 50, 94), color)]
    if kind == "hydrant":
        return [(rect(40, 30, 88, 116), color), (circle(64, 30, 24), color), (rect(18, 60, 110, 80), light)]
    if kind == "drill":
        return [(poly([(10, 30), (10, 98), (118, 64)]), color), (rect(10, 44, 40, 84), dark)]
    if kind == "gatling":
        return [(rect(10, 36, 118, 48), dark), (rect(10, 58, 118, 70), dark), (rect(10, 80, 118, 92), dark),
                (rect(10, 28, 46, 100), color)]
    if kind == "jet":
        return [(poly([(14, 40), (100, 28), (100, 100), (14, 88)]), color),
                (poly([(100, 40), (124, 52), (124, 76), (100, 88)]), (255, 150, 40, 255))]
    if kind == "ramp":
        return [(poly([(8, 112), (120, 112), (120, 20)]), color)]
    if kind == "rotor":
        return [(rect(8, 56, 120, 72), color), (rect(56, 8, 72, 120), color), (circle(64, 64, 16), dark)]
    if kind == "plough":
        return [(poly([(20, 16), (108, 64), (20, 112)]), color), (rect(8, 40, 36, 88), dark)]
    raise ValueError(kind)


PARTS = [
    # file name, kind, colour
    ("Body100", "body", (230, 70, 60)),
    ("Body101", "body", (60, 140, 230)),
    ("Body102", "body", (80, 190, 90)),
    ("Body103", "body", (240, 180, 40)),
    ("Body104", "body", (160, 90, 210)),
    ("Wheel", "wheel", (200, 200, 210)),
    ("Simple", "simple", (170, 140, 110)),
    ("People", "people", (70, 120, 200)),
    ("Massive", "massive", (120, 120, 130)),
    ("FarAttack", "farattack", (110, 150, 90)),
    ("Block", "block", (190, 110, 70)),
    ("Shotgun", "shotgun", (140, 100, 70)),
    ("Hydrant", "hydrant", (220, 50, 50)),
    ("Drill", "drill", (250, 200, 40)),
    ("Gatling", "gatling", (90, 110, 120)),
    ("JetEngine", "jet", (150, 160, 180)),
    ("Ramp", "ramp", (240, 140, 40)),
    ("Rotor", "rotor", (80, 200, 200)),
    ("Plough", "plough", (200, 80, 150)),
]


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, kind, color in PARTS:
        color = color + (255,)
        for suffix, tray in (("_2d", False), ("_3d", True)):
            canvas = Canvas()
            if tray:  # the tray picture sits on a soft round plate
                canvas.shape(circle(64, 64, 62), (255, 255, 255, 90), outline=(255, 255, 255, 140), width=2)
            for inside, c in part_shapes(kind, color):
                canvas.shape(inside, c)
            png(os.path.join(OUT, name + suffix + ".png"), canvas.px, SIZE, SIZE)
    # the unattached marker drawn over an icon
    canvas = Canvas()
    canvas.shape(circle(64, 64, 40), (255, 60, 40, 230), outline=(255, 255, 255, 255), width=6)
    canvas.shape(rect(56, 36, 72, 74), (255, 255, 255, 255), outline=(255, 255, 255, 255))
    canvas.shape(rect(56, 82, 72, 94), (255, 255, 255, 255), outline=(255, 255, 255, 255))
    png(os.path.join(OUT, "Unattached.png"), canvas.px, SIZE, SIZE)


if __name__ == "__main__":
    main()
