#!/usr/bin/env bash
# Renders docs/screen-save-toast.png: level 1 won while progress cannot be saved (a file stands
# where the data folder should be), the toast over the win screen. Run from the repository
# root after a build.
set -euo pipefail
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
touch "$tmp/file"
sed 's|^# shot \(.*\)$|screenshot docs/screen-\1.png|' tests/scenarios/save-failed.txt >"$tmp/save-failed.txt"
SDL_VIDEODRIVER=offscreen build/app/scrapdash --data-dir "$tmp/file/data" --script "$tmp/save-failed.txt" >/dev/null
