#!/usr/bin/env python3
"""Draws the construction panel's UI pictures: the tray strip, the tray's upgrade button in
its two looks (0: cannot afford, 1: can afford; background, coin and arrow), the sell area
(0: idle, 1: lit while a part is held over it), the Done button and the front-most part's mark.

Run from the repository root: python3 scripts/tools/make_ui_sprites.py
Writes content/Sprites/UI/*.png. Shapes are signed distances (negative inside), so edges are
smooth at any size. Pure Python (zlib only).
"""
import math
import os

from pngfile import write_png

OUT = os.path.join("content", "Sprites", "UI")
OUTLINE = (30, 32, 44, 255)
CYAN = (40, 225, 255, 255)


class Picture:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [0] * (w * h * 4)

    def blend(self, x, y, c, cover):
        a = cover * c[3] / 255.0
        if a <= 0.0:
            return
        i = (y * self.w + x) * 4
        da = self.px[i + 3] / 255.0
        oa = a + da * (1.0 - a)
        for k in range(3):
            src, dst = c[k], self.px[i + k]
            self.px[i + k] = int(round((src * a + dst * da * (1.0 - a)) / oa)) if oa > 0 else 0
        self.px[i + 3] = int(round(oa * 255))

    def fill(self, sdf, color, box=None, grow=0.0):
        """Paints where sdf - grow < 0, with a one-pixel soft edge."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        for y in range(max(0, int(y0) - 2), min(self.h, int(y1) + 3)):
            for x in range(max(0, int(x0) - 2), min(self.w, int(x1) + 3)):
                d = sdf(x + 0.5, y + 0.5) - grow
                cover = min(1.0, max(0.0, 0.5 - d))
                if cover > 0.0:
                    self.blend(x, y, color, cover)

    def shape(self, sdf, color, outline=OUTLINE, width=5.0, box=None):
        """A filled shape with an outline of `width` pixels inside its edge."""
        if outline is not None:
            self.fill(sdf, outline, box)
            self.fill(sdf, color, box, grow=-width)
        else:
            self.fill(sdf, color, box)

    def save(self, name):
        write_png(os.path.join(OUT, name + ".png"), self.px, self.w, self.h)


def rounded(x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - r, (y1 - y0) / 2.0 - r

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - r
    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(x - ax - t * dx, y - ay - t * dy)


def stroke(points, width):
    """A thick polyline with round ends."""
    def sdf(x, y):
        return min(segment_distance(x, y, *points[i], *points[i + 1]) for i in range(len(points) - 1)) - width / 2.0
    return sdf


def polygon(points):
    def sdf(x, y):
        n, inside = len(points), False
        d = float("inf")
        for i in range(n):
            (ax, ay), (bx, by) = points[i], points[(i + 1) % n]
            d = min(d, segment_distance(x, y, ax, ay, bx, by))
            if (ay > y) != (by > y) and x < (bx - ax) * (y - ay) / (by - ay) + ax:
                inside = not inside
        return -d if inside else d
    return sdf


def arc(cx, cy, r, start, end, steps=24):
    """Points along a circle from `start` to `end` degrees (0 = right, 90 = down on screen)."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps))) for i in range(steps + 1)]


def shade(c, f):
    return tuple(min(255, int(v * f)) for v in c[:3]) + (c[3],)


def button(w, h, color, name):
    p = Picture(w, h)
    p.shape(rounded(3, 3, w - 3, h - 3, 30), color, width=6)
    # a lighter band on the upper half reads as a raised key
    p.fill(rounded(14, 12, w - 14, h * 0.48, 18), shade(color, 1.18)[:3] + (150,))
    p.save(name)


def upgrade_button():
    # cannot afford: dull grey; can afford: bright green
    button(280, 120, (150, 152, 162, 255), "UpgradeButton0")
    button(280, 120, (70, 200, 80, 255), "UpgradeButton1")


def coin(size, face, rim, mark, name):
    p = Picture(size, size)
    c = size / 2.0
    p.shape(circle(c, c, c - 2), rim, width=3.5)
    p.shape(circle(c, c, c * 0.62), face, outline=shade(rim, 0.8), width=2.5)
    p.fill(stroke([(c, c * 0.62), (c, c * 1.38)], size * 0.1), mark)
    p.save(name)


def upgrade_coins():
    coin(60, (200, 200, 205, 255), (165, 165, 172, 255), (130, 130, 138, 255), "UpgradeCoin0")
    coin(60, (255, 214, 60, 255), (240, 170, 20, 255), (200, 120, 0, 255), "UpgradeCoin1")


def arrow(w, h, color, name):
    p = Picture(w, h)
    points = [(w / 2.0, 3), (w - 3, h * 0.5), (w * 0.68, h * 0.5), (w * 0.68, h - 3),
              (w * 0.32, h - 3), (w * 0.32, h * 0.5), (3, h * 0.5)]
    p.shape(polygon(points), color, width=4)
    p.save(name)


def upgrade_arrows():
    arrow(48, 60, (172, 172, 180, 255), "UpgradeArrow0")
    arrow(48, 60, (255, 255, 255, 255), "UpgradeArrow1")


def tray_strip():
    w, h = 1080, 300
    p = Picture(w, h)
    p.shape(rounded(4, 4, w - 4, h - 4, 40), (38, 56, 104, 235), outline=(120, 170, 255, 255), width=7)
    # the well in which the icons sit, below the header row
    p.fill(rounded(24, 92, w - 24, h - 22, 26), (22, 34, 70, 255))
    p.save("TrayStrip")


def dollar(cx, cy, s):
    """An S of two arcs with a bar through it, about 2s tall."""
    top = arc(cx, cy - s * 0.45, s * 0.45, -20, -270)
    bottom = arc(cx, cy + s * 0.45, s * 0.45, -90, 160)
    return [top, bottom, [(cx, cy - s * 1.15), (cx, cy + s * 1.15)]]


def sell_area(lit, name):
    size = 200
    c = size / 2.0
    p = Picture(size, size)
    if lit:
        p.fill(circle(c, c, c - 1), (255, 240, 150, 120))  # glow
        p.shape(circle(c, c, c - 10), (255, 200, 50, 255), outline=(255, 255, 255, 255), width=8)
        face, rim, mark = (255, 232, 100, 255), (235, 160, 20, 255), (150, 80, 0, 255)
    else:
        p.shape(circle(c, c, c - 10), (52, 62, 88, 220), outline=(190, 196, 210, 255), width=6)
        face, rim, mark = (200, 172, 80, 255), (160, 130, 50, 255), (90, 70, 20, 255)
    p.shape(circle(c, c, 58), face, outline=rim, width=7)
    for line in dollar(c, c, 30):
        p.fill(stroke(line, 11), mark, box=(c - 50, c - 50, c + 50, c + 50))
    p.save(name)


def done_button():
    w, h = 320, 120
    button(w, h, (255, 140, 30, 255), "DoneButton")


def front_mark():
    # The front-most part's cell: a cyan frame and an arrow pointing down the course, cyan
    # being no other mark's colour (green: would attach, red: about to go, yellow: anchors).
    w, h = 160, 128
    p = Picture(w, h)
    frame = rounded(6, 6, 122, 122, 16)
    p.fill(lambda x, y: abs(frame(x, y)) - 7, OUTLINE)
    p.fill(lambda x, y: abs(frame(x, y)) - 4, CYAN)
    p.shape(polygon([(118, 30), (156, 64), (118, 98)]), CYAN, width=4)
    p.save("FrontMark")


def main():
    os.makedirs(OUT, exist_ok=True)
    upgrade_button()
    upgrade_coins()
    upgrade_arrows()
    tray_strip()
    sell_area(False, "Sell0")
    sell_area(True, "Sell1")
    done_button()
    front_mark()


if __name__ == "__main__":
    main()
