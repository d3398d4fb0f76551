#!/usr/bin/env bash
# Renders level 1 played by the demo, from START to the win screen, and writes it as the
# animated docs/level1.gif: a picture every 3 fixed frames (1/30 s each), so 10 a second of
# game time, shown at that pace. With a draw rate (make_level1_movie.sh 60), it writes
# docs/level1-<rate>.gif instead: a second and a half of the drive, every frame a display of
# that rate draws (the car between physics steps as drawn), shown at 50 a second (a GIF's
# frames last whole hundredths, and browsers hold anything shorter than two of them longer).
# Builds nothing: run scripts/build first. Needs Pillow (Debian: python3-pil).
set -euo pipefail
cd "$(dirname "$0")/../.."
app=build/app/scrapdash
[ -x "$app" ] || { echo "No $app: run scripts/build first" >&2; exit 1; }
python=python3
# A python of its own (pyenv, a venv) may lack the system's Pillow.
"$python" -c "import PIL" 2>/dev/null || python=/usr/bin/python3
"$python" -c "import PIL" || { echo "Pillow is missing (python3-pil)" >&2; exit 1; }

rate="${1:-}"
frames=$(mktemp -d)
trap 'rm -rf "$frames"' EXIT
if [ -n "$rate" ]; then
  out="docs/level1-$rate.gif"
  pace=(--draw-rate "$rate" --every 1)
else
  out=docs/level1.gif
  pace=(--every 3)
fi
SDL_VIDEODRIVER=offscreen "$app" --demo --headless --mute --seed 1 --demo-level 1 \
    --screenshots "$frames" "${pace[@]}" >/dev/null

"$python" - "$frames" "$out" "$rate" <<'PY'
import glob
import os
import sys

from PIL import Image

folder, out, rate = sys.argv[1], sys.argv[2], sys.argv[3]
files = sorted(glob.glob(os.path.join(folder, "frame-*.png")))
if not files:
    sys.exit("the demo wrote no frames")
if rate:
    # From 7 s of game time on, while the car drives to the sand: 1.5 s of it.
    first = 7 * int(rate)
    files = files[first:first + int(1.5 * int(rate))]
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
durations = [20] * len(gif) if rate else [100] * (len(gif) - 1) + [2500]
gif[0].save(out, save_all=True, append_images=gif[1:], duration=durations, loop=0, optimize=True)
print(f"{out}: {len(gif)} frames, {os.path.getsize(out) / 1e6:.2f} MB")
PY
