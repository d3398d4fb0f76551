#!/usr/bin/env python3
"""How the game's pictures look to eyes that tell fewer colours apart, and whether two states
still differ by lightness.

    colour_vision.py simulate IN.png OUTDIR
        writes OUTDIR/<name>-protanopia.png, -deuteranopia.png and -tritanopia.png
    colour_vision.py compare A.png X,Y,W,H B.png X,Y,W,H [--margin L] [--shape WHY]
        the mean colour of each region, as each eye sees it, and the difference in lightness
        (CIE L*, 0..100); exits 1 when a simulation leaves less than L (20 by default) between
        them, unless --shape says how the two states differ in shape as well

The simulations are Machado, Oliveira and Fernandes (2009) at full severity, applied in linear
RGB. PNGs are read and written by pngfile.py (8-bit grey, RGB or RGBA, not interlaced), so the
script needs nothing beyond Python.
"""
import os
import sys

import pngfile

EYES = {
    "protanopia": ((0.152286, 1.052583, -0.204868), (0.114503, 0.786281, 0.099216),
                   (-0.003882, -0.048116, 1.051998)),
    "deuteranopia": ((0.367322, 0.860646, -0.227968), (0.280085, 0.672501, 0.047413),
                     (-0.011820, 0.042940, 0.968881)),
    "tritanopia": ((1.255528, -0.076749, -0.178779), (-0.078411, 0.930809, 0.147602),
                   (0.004733, 0.691367, 0.303900)),
}
TO_LINEAR = [((c / 255) / 12.92) if c <= 10 else (((c / 255) + 0.055) / 1.055) ** 2.4 for c in range(256)]


def to_srgb(v):
    v = min(max(v, 0.0), 1.0)
    v = v * 12.92 if v <= 0.0031308 else 1.055 * v ** (1 / 2.4) - 0.055
    return int(round(v * 255))


def fail(message):
    print("colour_vision: " + message, file=sys.stderr)
    sys.exit(2)


def read_png(path):
    try:
        pixels, width, height = pngfile.read_png(path)
    except (OSError, ValueError) as e:
        fail(f"{path}: {e}")
    return [[tuple(pixels[(y * width + x) * 4:(y * width + x) * 4 + 3]) for x in range(width)]
            for y in range(height)]


def write_png(path, rows):
    height, width = len(rows), len(rows[0])
    pixels = bytes(v for row in rows for px in row for v in (*px, 255))
    tmp = path + ".tmp"
    pngfile.write_png(tmp, pixels, width, height)
    os.replace(tmp, path)


def seen(matrix, rgb):
    lin = [TO_LINEAR[c] for c in rgb]
    return tuple(sum(m * v for m, v in zip(row, lin)) for row in matrix)


def lightness(linear):
    y = 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]
    f = y ** (1 / 3) if y > 216 / 24389 else (24389 / 27 * y + 16) / 116
    return 116 * f - 16


def simulate(source, outdir):
    rows = read_png(source)
    name = os.path.splitext(os.path.basename(source))[0]
    for eye, matrix in EYES.items():
        cache = {}
        out = []
        for row in rows:
            line = []
            for px in row:
                if px not in cache:
                    cache[px] = tuple(to_srgb(v) for v in seen(matrix, px))
                line.append(cache[px])
            out.append(line)
        path = os.path.join(outdir, f"{name}-{eye}.png")
        write_png(path, out)
        print(path)


def region(rows, corner_and_size, path):
    try:
        x, y, w, h = (int(v) for v in corner_and_size.split(","))
    except ValueError:
        fail(f"{corner_and_size}: a region is X,Y,W,H in pixels")
    if w <= 0 or h <= 0 or x < 0 or y < 0 or y + h > len(rows) or x + w > len(rows[0]):
        fail(f"{path}: region {corner_and_size} is not inside the {len(rows[0])}x{len(rows)} picture")
    pixels = [rows[j][i] for j in range(y, y + h) for i in range(x, x + w)]
    return tuple(sum(p[c] for p in pixels) / len(pixels) for c in range(3))


def compare(args):
    margin, shape = 20.0, None
    rest = []
    it = iter(args)
    for a in it:
        if a == "--margin":
            margin = float(next(it, "x") or 0)
        elif a == "--shape":
            shape = next(it, "")
        else:
            rest.append(a)
    if len(rest) != 4:
        fail("compare A.png X,Y,W,H B.png X,Y,W,H [--margin L] [--shape WHY]")
    a = region(read_png(rest[0]), rest[1], rest[0])
    b = region(read_png(rest[2]), rest[3], rest[2])
    worst = None
    for eye, matrix in [("normal", ((1, 0, 0), (0, 1, 0), (0, 0, 1)))] + list(EYES.items()):
        sa = seen(matrix, tuple(int(round(v)) for v in a))
        sb = seen(matrix, tuple(int(round(v)) for v in b))
        la, lb = lightness(sa), lightness(sb)
        rgb_a = tuple(to_srgb(v) for v in sa)
        rgb_b = tuple(to_srgb(v) for v in sb)
        print(f"{eye:13} {rgb_a} L*{la:5.1f}  against {rgb_b} L*{lb:5.1f}  difference {abs(la - lb):5.1f}")
        if eye != "normal":
            worst = abs(la - lb) if worst is None else min(worst, abs(la - lb))
    if worst >= margin:
        print(f"apart by lightness: at least {worst:.1f} (margin {margin:g})")
        return 0
    if shape:
        print(f"lightness {worst:.1f} under the margin {margin:g}; apart by shape: {shape}")
        return 0
    print(f"too close: lightness {worst:.1f} under the margin {margin:g}, and no shape told")
    return 1


def main(argv):
    if len(argv) == 3 and argv[0] == "simulate":
        simulate(argv[1], argv[2])
        return 0
    if argv and argv[0] == "compare":
        return compare(argv[1:])
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
