#!/usr/bin/env bash
# Renders docs/screen-*.png: the screens scenarios played with a picture at each "# shot NAME"
# line. Run from the repository root after a build.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
for s in screens-level1-win screens-level1-lose screens-tutorial play-tutorial-popups play-score-six-rows \
    play-skin-meter play-fall-camera play-workshop-end play-main-car play-loss-mark play-touch-mark \
    play-drop-outside play-ramp-roof play-workshop-tray-count; do
    sed 's|^# shot \(.*\)$|screenshot docs/screen-\1.png|' "tests/scenarios/$s.txt" >"$tmp/$s.txt"
    level=()
    [ "$s" = play-loss-mark ] && level=(--level 3)  # the monster's level
    SDL_VIDEODRIVER=offscreen build/app/scrapdash --reset-progress "${level[@]}" --data-dir "$tmp/data" \
        --script "$tmp/$s.txt" >/dev/null
done
