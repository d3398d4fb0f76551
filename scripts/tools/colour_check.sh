#!/usr/bin/env bash
# Renders the first crate's ring of level 3 with room in the tray and with the tray full, and
# checks with colour_vision.py that under simulated protanopia, deuteranopia and tritanopia
# the two rings still differ in lightness by a clear margin (they differ in shape too: a plus
# over a crate with room, a cross over one the full tray turns away).
#   bash scripts/tools/colour_check.sh [OUTDIR]    (OUTDIR keeps the pictures and simulations)
# SCRAPDASH_GAME names another build of the game.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${SCRAPDASH_GAME:-$root/build/app/scrapdash}"
[ -x "$game" ] || { echo "no game at $game: build first (bash scripts/build)"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${1:-$work}"
mkdir -p "$out"
cd "$out"
for state in room full; do
  if ! SDL_VIDEODRIVER=offscreen "$game" --reset-progress --seed 1 --level 3 --data-dir "$work/$state" \
      --script "$root/tests/scenarios/colours-ring-$state.txt" >"$work/$state.log" 2>&1; then
    echo "colour_check: the $state ring's scenario failed:"; tail -5 "$work/$state.log"; exit 1
  fi
  grep -q "\"activeInHierarchy\":true" "$work/$state.log" || { echo "colour_check: no $state ring shown"; exit 1; }
done
# The disc in front of the crate, where it lies on the road.
python3 "$root/scripts/tools/colour_vision.py" compare ring-full.png 440,345,40,10 ring-room.png 440,345,40,10
if [ -n "${1:-}" ]; then
  for state in room full; do python3 "$root/scripts/tools/colour_vision.py" simulate "ring-$state.png" . >/dev/null; done
fi
