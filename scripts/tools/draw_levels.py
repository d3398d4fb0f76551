#!/usr/bin/env python3
"""Draws the campaign: an overview of each level's course from its plan, a contact sheet of
all of them, and the difficulty curve from what the solver needed per level.

Run from the repository root, after a build:
  build/app/scrapdash --solve all > docs/levels/solve.txt
  python3 scripts/tools/draw_levels.py
Writes docs/levels/level-<N>.png, docs/levels/contact-sheet.png and docs/levels/difficulty.png.
Needs Pillow (Debian: python3-pil).
"""
import glob
import json
import os
import re

from PIL import Image, ImageDraw, ImageFont

OUT = "docs/levels"
FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
GROUND = {"Meadow": (115, 184, 89), "Desert": (226, 190, 120), "Quarry": (150, 140, 130), "Dusk": (70, 110, 80),
          "Snow": (235, 240, 245)}
ROAD = (92, 94, 102)
W, H, MARGIN = 1200, 170, 40


def font(size, bold=False):
    return ImageFont.truetype(BOLD if bold else FONT, size)


def plans():
    found = []
    for path in glob.glob("content/Levels/Level*.json"):
        n = int(re.search(r"Level(\d+)\.json$", path).group(1))
        with open(path) as f:
            found.append((n, json.load(f)))
    return sorted(found, key=lambda p: p[0])


def overview(n, plan):
    img = Image.new("RGB", (W, H), GROUND.get(plan.get("look", "Meadow")))
    d = ImageDraw.Draw(img)
    finish = plan["finish"]
    x = lambda z: MARGIN + (W - 2 * MARGIN) * z / (finish + 14)
    road_y0, road_y1 = 70, 100
    d.rectangle([x(-10) if x(-10) > 0 else 0, road_y0, x(finish + 14), road_y1], fill=ROAD)
    last_label, row = -1e9, 0
    for item in plan.get("course", []):
        z, kind = item["at"], item["kind"]
        cx = x(z)
        if kind == "Fall":
            d.rectangle([cx, road_y0 - 2, x(z + 6), road_y1 + 2], fill=(25, 20, 30))
        elif kind == "Sand":
            d.ellipse([cx - 9, road_y0 + 2, cx + 9, road_y1 - 4], fill=(240, 200, 80), outline=(180, 140, 40))
        elif kind == "Fire":
            d.polygon([(cx - 9, road_y1 - 4), (cx + 9, road_y1 - 4), (cx, road_y0 - 12)], fill=(255, 130, 30))
            d.polygon([(cx - 5, road_y1 - 4), (cx + 5, road_y1 - 4), (cx, road_y0 - 2)], fill=(255, 220, 60))
        elif kind == "Rock":
            for dx, dy in ((-8, 8), (0, 8), (8, 8), (-4, -2), (4, -2), (0, -12)):
                d.rectangle([cx + dx - 4, road_y0 + dy, cx + dx + 4, road_y0 + dy + 9], fill=(150, 150, 158),
                            outline=(100, 100, 108))
        elif kind == "Barrier":
            for k in range(4):
                d.rectangle([cx - 8, road_y0 - 12 + 10 * k, cx + 8, road_y0 - 4 + 10 * k],
                            fill=(250, 200, 30) if k % 2 == 0 else (40, 40, 40))
        elif kind == "Enemy":
            d.ellipse([cx - 11, road_y0 - 38, cx + 11, road_y0 - 14], fill=(150, 60, 200))
            d.polygon([(cx - 8, road_y0 - 34), (cx - 4, road_y0 - 46), (cx - 2, road_y0 - 34)], fill=(250, 240, 220))
            d.polygon([(cx + 8, road_y0 - 34), (cx + 4, road_y0 - 46), (cx + 2, road_y0 - 34)], fill=(250, 240, 220))
        elif kind == "Pickup":
            d.rectangle([cx - 8, road_y1 + 10, cx + 8, road_y1 + 26], fill=(200, 140, 70), outline=(120, 80, 40))
            # Crates close together take their labels in turns on two lines.
            row = 1 - row if cx - last_label < 70 else 0
            last_label = cx
            d.text((cx, road_y1 + 30 + 16 * row), item["part"], font=font(12), fill=(20, 20, 30), anchor="mt")
    fx = x(finish)
    for k in range(6):
        d.rectangle([fx - 3, road_y0 - 30 + 10 * k, fx + 3, road_y0 - 20 + 10 * k],
                    fill=(242, 242, 242) if k % 2 == 0 else (20, 20, 26))
    d.text((MARGIN, 10), "Level %d: %s" % (n, plan.get("title", "")), font=font(20, True), fill=(20, 20, 30))
    d.text((W - MARGIN, 14), "%d m, %s" % (finish, plan.get("look", "Meadow")), font=font(14), fill=(20, 20, 30),
           anchor="ra")
    return img


# The tray upgrades, each price added to those before it: what a player who bought every one
# as soon as it could would have spent by then.
UPGRADES = [(150, "1st tray upgrade"), (400, "2nd"), (750, "3rd"), (1300, "4th")]


def solver_figures():
    """Per level: moves from the body alone, moves from the arriving car, coins at the finish."""
    figures = {}
    path = os.path.join(OUT, "solve.txt")
    if not os.path.exists(path):
        return figures
    body = re.compile(r"Level (\d+): winnable from the body alone \((\d+) parts, (\d+) moves")
    moves = re.compile(r"from the arriving car: (\d+) moves? \(.*\), (\d+) coins at the finish")
    with open(path) as f:
        coins = 0
        for line in f:
            m = body.match(line)
            if not m:
                continue
            a = moves.search(line)
            if a:
                coins = int(a.group(2))
            figures[int(m.group(1))] = (int(m.group(3)), int(a.group(1)) if a else 0, coins)
    return figures


def difficulty(figures):
    w, h, left, bottom, top = 1200, 500, 70, 60, 70
    img = Image.new("RGB", (w, h), (250, 250, 252))
    d = ImageDraw.Draw(img)
    levels = sorted(figures)
    if not levels:
        return img
    most_count = max(max(b, a) for b, a, _ in figures.values()) + 1
    most_coins = max(max(c for _, _, c in figures.values()), UPGRADES[-1][0]) * 1.1
    plot_w, plot_h = w - left - 150, h - bottom - top
    step = plot_w / len(levels)
    y_count = lambda v: h - bottom - plot_h * v / most_count
    y_coins = lambda v: h - bottom - plot_h * v / most_coins
    for v in range(0, most_count + 1, 2):
        d.line([left, y_count(v), left + plot_w, y_count(v)], fill=(225, 225, 230))
        d.text((left - 8, y_count(v)), str(v), font=font(12), fill=(60, 60, 70), anchor="rm")
    for price, name in UPGRADES:
        y = y_coins(price)
        for x in range(left, int(left + plot_w), 12):
            d.line([x, y, x + 6, y], fill=(120, 170, 90), width=2)
        d.text((left + plot_w + 8, y), "%d %s" % (price, name), font=font(11), fill=(80, 130, 60), anchor="lm")
    for k in (10, 20):
        d.line([left + step * k, top, left + step * k, h - bottom], fill=(180, 180, 190), width=2)
    for i, n in enumerate(levels):
        from_body, arriving, _ = figures[n]
        x0 = left + i * step + step * 0.15
        bar = step * 0.33
        d.rectangle([x0, y_count(from_body), x0 + bar, h - bottom], fill=(70, 130, 220))
        d.rectangle([x0 + bar, y_count(arriving), x0 + 2 * bar, h - bottom], fill=(240, 160, 40))
        d.text((left + i * step + step / 2, h - bottom + 6), str(n), font=font(11), fill=(60, 60, 70), anchor="mt")
    points = [(left + i * step + step / 2, y_coins(figures[n][2])) for i, n in enumerate(levels)]
    d.line(points, fill=(200, 40, 60), width=3)
    for p in points:
        d.ellipse([p[0] - 3, p[1] - 3, p[0] + 3, p[1] + 3], fill=(200, 40, 60))
    d.text((w / 2, 12), "What the solver needed per level: from the body alone and from the arriving car",
           font=font(18, True), fill=(20, 20, 30), anchor="mt")
    d.rectangle([left, top - 30, left + 12, top - 18], fill=(70, 130, 220))
    d.text((left + 18, top - 24), "moves from the body alone", font=font(13), fill=(20, 20, 30), anchor="lm")
    d.rectangle([left + 230, top - 30, left + 242, top - 18], fill=(240, 160, 40))
    d.text((left + 248, top - 24), "moves from the arriving car", font=font(13), fill=(20, 20, 30), anchor="lm")
    d.line([left + 470, top - 24, left + 492, top - 24], fill=(200, 40, 60), width=3)
    d.text((left + 498, top - 24), "coins after the level, none spent (dashed: the upgrades' prices added up)",
           font=font(13), fill=(20, 20, 30), anchor="lm")
    d.text((w / 2, h - 22), "level (1-10 one new thing each, 11-20 mixed, 21-30 under pressure)", font=font(13),
           fill=(60, 60, 70), anchor="mt")
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    all_plans = plans()
    strips = []
    for n, plan in all_plans:
        img = overview(n, plan)
        img.save(os.path.join(OUT, "level-%d.png" % n), optimize=True)
        strips.append(img.resize((W // 2, H // 2), Image.LANCZOS))
    cols = 2
    rows = (len(strips) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * W // 2, rows * H // 2), (255, 255, 255))
    for i, strip in enumerate(strips):
        sheet.paste(strip, ((i // rows) * W // 2, (i % rows) * H // 2))
    sheet.save(os.path.join(OUT, "contact-sheet.png"), optimize=True)
    difficulty(solver_figures()).save(os.path.join(OUT, "difficulty.png"), optimize=True)


if __name__ == "__main__":
    main()
