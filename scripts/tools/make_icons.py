"""Draws the game's menu icon (a scrap car on a rounded tile) at the hicolor sizes into
packaging/icons/, and with --content only the window's icon, content/Sprites/UI/AppIcon.png.
Run from the repository root: python3 scripts/tools/make_icons.py [--content]"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pngfile import write_png  # noqa: E402

SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
SAMPLES = 4  # per axis, for smooth edges


def rounded_box(x, y, x0, y0, x1, y1, r):
    cx = min(max(x, x0 + r), x1 - r)
    cy = min(max(y, y0 + r), y1 - r)
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def circle(x, y, cx, cy, r):
    return (x - cx) ** 2 + (y - cy) ** 2 <= r * r


# Shapes on a unit square, drawn in order (later ones on top); colours are RGBA.
SHAPES = [
    (lambda x, y: rounded_box(x, y, 0.04, 0.04, 0.96, 0.96, 0.18), (46, 134, 222, 255)),
    (lambda x, y: y > 0.70 and rounded_box(x, y, 0.04, 0.04, 0.96, 0.96, 0.18), (242, 201, 76, 255)),
    (lambda x, y: rounded_box(x, y, 0.14, 0.40, 0.86, 0.66, 0.06), (235, 87, 60, 255)),
    (lambda x, y: rounded_box(x, y, 0.34, 0.24, 0.66, 0.44, 0.05), (235, 87, 60, 255)),
    (lambda x, y: rounded_box(x, y, 0.40, 0.29, 0.60, 0.41, 0.03), (190, 230, 255, 255)),
    (lambda x, y: circle(x, y, 0.30, 0.68, 0.13), (40, 40, 48, 255)),
    (lambda x, y: circle(x, y, 0.70, 0.68, 0.13), (40, 40, 48, 255)),
    (lambda x, y: circle(x, y, 0.30, 0.68, 0.05), (200, 200, 210, 255)),
    (lambda x, y: circle(x, y, 0.70, 0.68, 0.05), (200, 200, 210, 255)),
    # a bolt on the body: built from scrap
    (lambda x, y: circle(x, y, 0.50, 0.53, 0.035), (255, 236, 180, 255)),
]


def pixel(px, py, size):
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            x = (px + (sx + 0.5) / SAMPLES) / size
            y = (py + (sy + 0.5) / SAMPLES) / size
            colour = (0, 0, 0, 0)
            for inside, c in SHAPES:
                if inside(x, y):
                    colour = c
            a = colour[3] / 255.0
            for i in range(3):
                acc[i] += colour[i] * a
            acc[3] += a
    n = SAMPLES * SAMPLES
    alpha = acc[3] / n
    if alpha == 0:
        return (0, 0, 0, 0)
    return tuple(int(round(acc[i] / acc[3])) for i in range(3)) + (int(round(alpha * 255)),)


def draw(path, size):
    pixels = []
    for py in range(size):
        for px in range(size):
            pixels.extend(pixel(px, py, size))
    write_png(path, pixels, size, size)
    print(path)


def main():
    if "--content" in sys.argv[1:]:
        # The title bar and the task bar show it small; 64 pixels reads at any of their sizes.
        draw(os.path.join("content", "Sprites", "UI", "AppIcon.png"), 64)
        return
    out = os.path.join("packaging", "icons")
    os.makedirs(out, exist_ok=True)
    for size in SIZES:
        draw(os.path.join(out, f"{size}.png"), size)


if __name__ == "__main__":
    main()
