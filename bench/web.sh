#!/usr/bin/env bash
# The web game's numbers beside the desktop's, on this machine: the download size, page load
# to the first frame on Slow 3G and unthrottled, and level 1's frame time while the car drives
# in headless Chromium (SwiftShader, no frame cap, a 390x844 phone at device scale 1 and 3:
# tests/web/bench.mjs) beside the desktop build's offscreen renderer at 540x960 (Mesa
# llvmpipe, no cap, no vsync). Needs both builds:
#   bash scripts/web --build-only && bash scripts/build && bash bench/web.sh
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
game="${SCRAPDASH_BUILD_DIR:-$root/build}/app/scrapdash"
[ -x "$game" ] || { echo "no desktop build at $game (bash scripts/build)" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The desktop: the same taps as the browser's, then 1200 frames of driving; the screenshot at
# the end makes the run render (offscreen) without reading back every frame.
cat >"$work/drive.txt" <<SCRIPT
wait 0.8
tap Canvas/Main/StartButton
wait 0.6
drag Player/Canvas/Construct/Tray/Viewport/Content/#0 Player/Canvas/Construct/Grid/Cell_3_3
tap Player/Canvas/Construct/DoneButton
wait 1
frames 1200
screenshot $work/last.png
SCRIPT
SDL_VIDEODRIVER=offscreen "$game" --reset-progress --data-dir "$work/data" --fps 0 --vsync off \
  --frame-stats --script "$work/drive.txt" | sed -n 's/^Frame stats: /desktop: level 1 driving (offscreen, llvmpipe): /p'

cd "$root/tests/web"
[ -d node_modules ] || npm ci --ignore-scripts --no-audit --no-fund
node bench.mjs "${1:-10}"
