#!/usr/bin/env python3
"""Draws the skin meter's pictures: a car side view per skin, a dark silhouette behind
(background) and the coloured car that the meter fills (foreground).

Run from the repository root: python3 scripts/tools/make_skin_sprites.py
Writes content/Sprites/Skins/Skin<id>Background.png and Skin<id>Foreground.png. Pure Python
(zlib only).
"""
import os

from pngfile import write_png

W, H = 192, 128
OUT = os.path.join("content", "Sprites", "Skins")
# Same colours as the car body parts of each skin.
COLOURS = {
    100: (230, 70, 60),
    101: (60, 140, 230),
    102: (80, 190, 90),
    103: (240, 180, 40),
    104: (160, 90, 210),
}
OUTLINE = (30, 30, 40)
SILHOUETTE = (70, 70, 80)
WINDOW = (150, 210, 240)
TYRE = (40, 40, 45)


def png(path, pixels):
    write_png(path, pixels, W, H)


def inside_car(x, y, variant):
    """Which part of the car covers pixel (x, y): None, 'body', 'cab', 'window', 'wheel'."""
    for cx in (48, 144):
        if (x - cx) ** 2 + (y - 98) ** 2 <= 20 ** 2:
            return "wheel"
    if 16 <= x < 176 and 58 <= y < 98:
        return "body"
    # Each skin gets its own cab length so the silhouettes differ a little.
    cab_end = 120 + variant * 8
    if 52 <= x < cab_end and 26 <= y < 58:
        if 62 <= x < cab_end - 10 and 34 <= y < 54 and (x - 62) % 28 < 22:
            return "window"
        return "cab"
    return None


def draw(colour, variant, filled):
    pixels = bytearray(W * H * 4)
    for y in range(H):
        for x in range(W):
            part = inside_car(x, y, variant)
            if part is None:
                continue
            edge = any(inside_car(x + dx, y + dy, variant) is None
                       for dx, dy in ((-3, 0), (3, 0), (0, -3), (0, 3)))
            if edge:
                rgb = OUTLINE
            elif not filled:
                rgb = SILHOUETTE
            elif part == "wheel":
                rgb = TYRE
            elif part == "window":
                rgb = WINDOW
            else:
                rgb = colour
            pixels[(y * W + x) * 4:(y * W + x) * 4 + 4] = bytes((*rgb, 255))
    return pixels


def main():
    os.makedirs(OUT, exist_ok=True)
    for variant, (skin_id, colour) in enumerate(sorted(COLOURS.items())):
        png(os.path.join(OUT, f"Skin{skin_id}Background.png"), draw(colour, variant, False))
        png(os.path.join(OUT, f"Skin{skin_id}Foreground.png"), draw(colour, variant, True))


if __name__ == "__main__":
    main()
