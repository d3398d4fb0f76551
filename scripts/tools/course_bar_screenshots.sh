#!/bin/bash
# Renders the course bar's and the front marks' pictures in docs/ headless, from the
# repository root (the bar's at a phone's 1080x1920, where its icons are seen as played):
#   bash scripts/tools/course_bar_screenshots.sh
set -e
cd "$(dirname "$0")/../.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for shot in level30:30:1080x1920 barrier-sand:4:1080x1920 warning-parts:5:540x960 front-marks:2:540x960; do
    IFS=: read -r name level screen <<<"$shot"
    rm -rf "$data"/*
    SDL_VIDEODRIVER=offscreen build/app/scrapdash --reset-progress --level "$level" --screen "$screen" \
        --data-dir "$data" --script "scripts/tools/course-bar-shots/$name.txt" > /dev/null
done
