#!/usr/bin/env bash
# Recorded in a real window under Xvfb with X pointer events (xdotool), at --fps 0 --vsync
# off, then replayed headless: every check must match. Exit 77 (skipped) only when no X
# server can be started here.
#   record_under_xvfb.sh GAME
set -euo pipefail
game="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
skip() { echo "SKIPPED: $*"; exit 77; }
command -v xvfb-run >/dev/null || skip "xvfb-run is missing (scripts/setup installs xvfb)"
command -v xdotool >/dev/null || { echo "FAILED: xdotool is missing (scripts/setup installs it)"; exit 1; }
xvfb-run -a -s "-screen 0 1080x1920x24" true >/dev/null 2>&1 || skip "no X server can be started (Xvfb failed)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$here/start-and-build.play" "$work/"
SCRAPDASH_GAME="$game" SCRAPDASH_REPLAYS_DIR="$work" \
  bash "$here/../../scripts/tools/record_replays.sh" start-and-build | tee "$work/out"
grep -q '^start-and-build: CHANGED, none -> .*(Replay: 240 frames, 9 checks matched, state ' "$work/out" ||
  { echo "FAILED: the recording did not replay headless"; exit 1; }
# The window's events are in it: the START tap and the drag, as fractions of the window.
grep -q '"press",0.5,0.569' "$work/start-and-build.json" || { echo "FAILED: no START press recorded"; exit 1; }
echo "recorded under Xvfb, replayed headless: matched"
