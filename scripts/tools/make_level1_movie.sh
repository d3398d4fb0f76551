#!/usr/bin/env bash
# Renders level 1 played by the demo, from START to the win screen, and writes it as the
# animated docs/level1.gif: a picture every 3 fixed frames (1/30 s each), so 10 a second of
# game time, shown at that pace. Builds nothing: run scripts/build first.
# Needs Pillow (Debian: python3-pil).
set -euo pipefail
cd "$(dirname "$0")/../.."
app=build/app/scrapdash
[ -x "$app" ] || { echo "No $app: run scripts/build first" >&2; exit 1; }
python=python3
# A python of its own (pyenv, a venv) may lack the system's Pillow.
"$python" -c "import PIL" 2>/dev/null || python=/usr/bin/python3
"$python" -c "import PIL" || { echo "Pillow is missing (python3-pil)" >&2; exit 1; }

frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
SDL_VIDEODRIVER=offscreen "$app" --demo --headless --mute --seed 1 --demo-level 1 \
    --screenshots "$frames" --every 3 >/dev/null

"$python" - "$frames" docs/level1.gif <<'PY'
import glob
import os
import sys

from PIL import Image

folder, out = sys.argv[1], sys.argv[2]
files = sorted(glob.glob(os.path.join(folder, "frame-*.png")))
if not files:
    sys.exit("the demo wrote no frames")
size = (270, 480)
frames = [Image.open(f).convert("RGB").resize(size, Image.LANCZOS) for f in files]
# One palette for all (from a few frames across the run) keeps colours from flickering, and
# no dithering keeps flat areas flat, which is what makes the file small.
sample = Image.new("RGB", (size[0] * 4, size[1]))
for i, at in enumerate((0, len(frames) // 3, 2 * len(frames) // 3, len(frames) - 1)):
    sample.paste(frames[at], (size[0] * i, 0))
palette = sample.quantize(colors=64, method=Image.Quantize.MEDIANCUT)
gif = [f.quantize(palette=palette, dither=Image.Dither.NONE) for f in frames]
# The win screen stays a while before the loop starts again.
durations = [100] * (len(gif) - 1) + [2500]
gif[0].save(out, save_all=True, append_images=gif[1:], duration=durations, loop=0, optimize=True)
print(f"{out}: {len(gif)} frames, {os.path.getsize(out) / 1e6:.2f} MB")
PY
