#!/usr/bin/env bash
# Renders the states the game tells apart by colour and checks with colour_vision.py that under
# simulated protanopia, deuteranopia and tritanopia each pair still differs in lightness by a
# clear margin: the first crate of level 3 with room in the tray and with the tray full (they
# differ in shape too: a plus or a cross over the crate), the cells a held part would attach
# to against the others, and a part about to be lost (steady, with reduced motion) against a
# cell without one.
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

# shoot NAME [SETTINGS-JSON] -- GAME-ARGS...: plays tests/scenarios/colours-NAME.txt, which
# writes its picture into this folder.
shoot() {
  local name="$1" settings="$2"; shift 3
  mkdir -p "$work/$name"
  [ -n "$settings" ] && printf '%s' "$settings" >"$work/$name/settings.json"
  if ! SDL_VIDEODRIVER=offscreen "$game" --seed 1 --data-dir "$work/$name" "$@" \
      --script "$root/tests/scenarios/colours-$name.txt" >"$work/$name.log" 2>&1; then
    echo "colour_check: the scenario colours-$name.txt failed:"; tail -5 "$work/$name.log"; exit 1
  fi
}
compare() {
  echo "== $1"; shift
  python3 "$root/scripts/tools/colour_vision.py" compare "$@"
}

shoot ring-room "" -- --reset-progress --level 3
shoot ring-full "" -- --reset-progress --level 3
grep -q '"activeInHierarchy":true' "$work/ring-room.log" || { echo "colour_check: no ring with room shown"; exit 1; }
grep -q '"activeInHierarchy":true' "$work/ring-full.log" || { echo "colour_check: no full ring shown"; exit 1; }
shoot lit-cells "" -- --reset-progress
shoot loss-mark '{"ints":{"ReducedMotion":1}}' -- --level 3
grep -q '"type":"LossMark"' "$work/loss-mark.log" || { echo "colour_check: no loss mark shown"; exit 1; }

failed=0
# The disc in front of the crate, where it lies on the road.
compare "the crate's ring: full against room" ring-full.png 440,345,40,10 ring-room.png 440,345,40,10 || failed=1
# The cell above the body (lit) against the top left one (not).
compare "a lit cell against a plain one" lit-cells.png 200,545,40,40 lit-cells.png 20,545,40,40 || failed=1
# The roof's part, marked, against the top left cell.
compare "a part about to be lost against a plain cell" loss-mark.png 196,540,46,40 loss-mark.png 20,540,40,40 || failed=1
if [ -n "${1:-}" ]; then
  for picture in ring-room ring-full lit-cells loss-mark; do
    python3 "$root/scripts/tools/colour_vision.py" simulate "$picture.png" . >/dev/null
  done
fi
exit $failed
