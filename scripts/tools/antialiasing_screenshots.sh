#!/bin/bash
# Renders docs/antialias-*.png: the same moment of the first level's drive with the 3D view
# drawn without multisampling, with 2 and with 4 samples (the UI has none in any), headless,
# from the repository root:  bash scripts/tools/antialiasing_screenshots.sh
set -e
cd "$(dirname "$0")/../.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for samples in 0 2 4; do
    rm -rf "$data"/*
    sed "s|^screenshot .*|screenshot docs/antialias-$samples.png|" scripts/tools/perf/drive-shot.txt >"$data/shot.txt"
    SDL_VIDEODRIVER=offscreen build/app/scrapdash --reset-progress --level 1 --data-dir "$data" \
        --seed 7 --samples "$samples" --script "$data/shot.txt" > /dev/null
done
