#!/usr/bin/env python3
"""Draws the level screens' pictures: big buttons (start, OK, next, retry), the round HUD
buttons (restart, pause), the popup panel, the course bar's marker disc and car, the coin
that flies to the counter, the speedometer's dial and needle, and the tutorial's finger.

Run from the repository root: python3 scripts/tools/make_screen_sprites.py
Writes content/Sprites/Screens/*.png. Shapes as in make_ui_sprites.py (signed distances).
"""
import math
import os

import make_ui_sprites as ui
from make_ui_sprites import Picture, circle, polygon, rounded, shade, stroke, arc

OUT = os.path.join("content", "Sprites", "Screens")


def save(p, name):
    ui.OUT = OUT
    p.save(name)


def big_button(color, name, w=400, h=130):
    p = Picture(w, h)
    p.shape(rounded(3, 3, w - 3, h - 3, 34), color, width=7)
    p.fill(rounded(16, 14, w - 16, h * 0.47, 20), shade(color, 1.2)[:3] + (150,))
    save(p, name)


def round_button(color, name, glyph):
    s = 120
    p = Picture(s, s)
    c = s / 2.0
    p.shape(circle(c, c, c - 3), color, width=6)
    glyph(p, c)
    save(p, name)


def restart_glyph(p, c):
    white = (255, 255, 255, 255)
    p.fill(stroke(arc(c, c, 28, -60, 230), 10), white)
    tip = arc(c, c, 28, -60, -60, 1)[0]
    p.fill(polygon([(tip[0] - 16, tip[1] - 6), (tip[0] + 12, tip[1] - 14), (tip[0] + 4, tip[1] + 16)]), white)


def pause_glyph(p, c):
    white = (255, 255, 255, 255)
    p.fill(rounded(c - 22, c - 26, c - 8, c + 26, 4), white)
    p.fill(rounded(c + 8, c - 26, c + 22, c + 26, 4), white)


def panel():
    w, h = 440, 520
    p = Picture(w, h)
    p.shape(rounded(4, 4, w - 4, h - 4, 44), (44, 62, 112, 245), outline=(130, 180, 255, 255), width=8)
    p.fill(rounded(24, 24, w - 24, 110, 26), (64, 88, 150, 255))
    save(p, "Panel")


def marker():
    s = 96
    p = Picture(s, s)
    c = s / 2.0
    p.shape(circle(c, c, c - 3), (250, 250, 250, 255), outline=(40, 44, 60, 255), width=5)
    save(p, "MarkerBackground")
    q = Picture(s, s)
    q.fill(circle(c, c, c - 12), (230, 80, 60, 255))
    # a stop-sign bar: the default icon until an obstacle gives its own
    q.fill(rounded(c - 22, c - 7, c + 22, c + 7, 3), (255, 255, 255, 255))
    save(q, "MarkerIcon")


def car_marker():
    w, h = 90, 70
    p = Picture(w, h)
    p.shape(rounded(6, 14, w - 6, h - 18, 14), (255, 170, 30, 255), width=5)
    p.shape(circle(24, h - 16, 12), (50, 50, 60, 255), width=4)
    p.shape(circle(w - 24, h - 16, 12), (50, 50, 60, 255), width=4)
    save(p, "CarMarker")


def flight_coin():
    s = 72
    p = Picture(s, s)
    c = s / 2.0
    p.shape(circle(c, c, c - 2), (240, 170, 20, 255), width=4)
    p.shape(circle(c, c, c * 0.64), (255, 214, 60, 255), outline=(205, 135, 10, 255), width=3)
    p.fill(stroke([(c, c * 0.6), (c, c * 1.4)], s * 0.1), (200, 120, 0, 255))
    save(p, "Coin")


def dial():
    w, h = 260, 150
    p = Picture(w, h)
    c = (w / 2.0, h - 12)
    p.shape(lambda x, y: max(math.hypot(x - c[0], y - c[1]) - 120, y - c[1]), (36, 40, 58, 235),
            outline=(220, 224, 236, 255), width=7)
    for i in range(9):
        a = math.radians(180 + i * 22.5)
        # The top speeds' ticks are red and also twice as long and thick: the zone reads by
        # shape to an eye that sees no red.
        top = i >= 7
        inner = 76 if top else 92
        x0, y0 = c[0] + inner * math.cos(a), c[1] + inner * math.sin(a)
        x1, y1 = c[0] + 108 * math.cos(a), c[1] + 108 * math.sin(a)
        col = (255, 90, 60, 255) if top else (255, 255, 255, 255)
        p.fill(stroke([(x0, y0), (x1, y1)], 11 if top else 6), col)
    save(p, "Dial")
    n = Picture(24, 110)
    n.shape(polygon([(12, 2), (21, 100), (3, 100)]), (255, 70, 50, 255), outline=(120, 20, 10, 255), width=2)
    save(n, "Needle")


def finger():
    """A pointing hand: the index finger up, three fingers folded beside it, the thumb out."""
    w, h = 140, 180
    p = Picture(w, h)
    skin = (255, 214, 180, 255)
    edge = (120, 70, 50, 255)
    p.shape(rounded(20, 92, 124, 176, 30), skin, outline=edge, width=5)
    for i, x in enumerate((60, 82, 104)):
        p.shape(rounded(x - 2, 70 + i * 4, x + 22, 112, 11), skin, outline=edge, width=4)
    p.shape(rounded(36, 4, 64, 112, 14), skin, outline=edge, width=5)
    p.shape(polygon([(8, 104), (26, 92), (46, 126), (30, 140)]), skin, outline=edge, width=4)
    p.fill(rounded(41, 90, 59, 118, 9), skin)
    save(p, "Finger")


def main():
    os.makedirs(OUT, exist_ok=True)
    big_button((70, 200, 80, 255), "GreenButton")
    big_button((255, 140, 30, 255), "OrangeButton")
    big_button((90, 140, 240, 255), "BlueButton")
    round_button((90, 140, 240, 255), "RestartButton", restart_glyph)
    round_button((90, 140, 240, 255), "PauseButton", pause_glyph)
    panel()
    marker()
    car_marker()
    flight_coin()
    dial()
    finger()


if __name__ == "__main__":
    main()
