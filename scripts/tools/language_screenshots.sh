#!/usr/bin/env bash
# Renders the main screen and the score popup in each language (docs/lang-main-CODE.png,
# docs/lang-score-CODE.png), headless, by playing tests/scenarios/screens-level1-win.txt with
# screenshots at its "# shot main" and "# shot score" marks.
#   bash scripts/tools/language_screenshots.sh [CODE...]   (default: en de es fr ru)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${SCRAPDASH_GAME:-$root/build/app/scrapdash}"
[ -x "$game" ] || { echo "no game at $game: build first (bash scripts/build)"; exit 1; }
codes=("$@")
[ ${#codes[@]} -gt 0 ] || codes=(en de es fr ru)
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for code in "${codes[@]}"; do
  sed -e "s|^# shot main$|screenshot $root/docs/lang-main-$code.png|" \
      -e "s|^# shot score$|screenshot $root/docs/lang-score-$code.png|" \
      "$root/tests/scenarios/screens-level1-win.txt" > "$work/shots.txt"
  SDL_VIDEODRIVER=offscreen "$game" --lang "$code" --reset-progress --data-dir "$work/data-$code" \
    --screen 390x844 --script "$work/shots.txt" > "$work/$code.log" 2>&1 ||
    { cat "$work/$code.log"; exit 1; }
  echo "docs/lang-main-$code.png docs/lang-score-$code.png"
done
