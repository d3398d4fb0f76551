#!/bin/bash
# Renders the construction pictures in docs/ (construct-*.png) headless, from the repository root:
#   bash scripts/tools/construct_screenshots.sh
set -e
cd "$(dirname "$0")/../.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for shot in new-game built tray drag-highlight guns-forward drill-forward; do
    rm -rf "$data"/*
    SDL_VIDEODRIVER=offscreen build/app/scrapdash --reset-progress --level 1 --data-dir "$data" \
        --script scripts/tools/construct-shots/$shot.txt > /dev/null
done
