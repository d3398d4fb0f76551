#!/bin/bash
# Renders the course pictures in docs/ (course-*.png) headless, from the repository root:
#   bash scripts/tools/course_screenshots.sh
set -e
cd "$(dirname "$0")/../.."
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
for level in 1 2 3; do
    rm -rf "$data"/*
    SDL_VIDEODRIVER=offscreen build/app/scrapdash --reset-progress --level $level --data-dir "$data" \
        --script scripts/tools/course-shots/level$level.txt > /dev/null
done
