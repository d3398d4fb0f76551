#!/usr/bin/env bash
# Vertical sync asked for on a display that refuses it (Xvfb's): the run says so in one line
# and the frame-rate cap still paces the passes, at 60 and at 30 a second; frames that show
# nothing new are counted apart. Exit 77 (skipped) only when no X server can be started here.
#   vsync_refused_under_xvfb.sh GAME
set -euo pipefail
game="$1"
skip() { echo "SKIPPED: $*"; exit 77; }
command -v xvfb-run >/dev/null || skip "xvfb-run is missing (scripts/setup installs xvfb)"
xvfb-run -a -s "-screen 0 1080x1920x24" true >/dev/null 2>&1 || skip "no X server can be started (Xvfb failed)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for cap in 60 30; do
  start=$(date +%s.%N)
  SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1080x1920x24" \
    "$game" --reset-progress --data-dir "$work/d$cap" --vsync on --fps "$cap" --seconds 3 \
    --frame-stats --log >"$work/run$cap.out" 2>&1
  end=$(date +%s.%N)
  said=$(grep -c "Vertical sync: the display refused it" "$work/run$cap.out" || true)
  passes=$(sed -n 's/^Frame stats: \([0-9]*\) frames.*/\1/p' "$work/run$cap.out")
  drawn=$(sed -n 's/^Frames drawn: \([0-9]*\), skipped as unchanged: \([0-9]*\)$/\1 \2/p' "$work/run$cap.out")
  [ "$said" = 1 ] || { echo "FAILED: the refusal said $said times at --fps $cap"; cat "$work/run$cap.out"; exit 1; }
  [ -n "$passes" ] && [ -n "$drawn" ] || { echo "FAILED: no frame stats"; cat "$work/run$cap.out"; exit 1; }
  read -r shown unchanged <<<"$drawn"
  [ $((shown + unchanged)) = "$passes" ] || { echo "FAILED: $shown drawn + $unchanged unchanged != $passes passes"; exit 1; }
  # Within the cap: at most `cap` passes a second of wall clock (the start-up counts for none).
  awk -v p="$passes" -v s="$start" -v e="$end" -v c="$cap" 'BEGIN {
    rate = p / (e - s);
    printf "--fps %d: %d passes (%d drawn) in %.2f s of wall clock, %.1f a second\n", c, p, '"$shown"', e - s, rate;
    exit !(rate <= c * 1.05) }' || { echo "FAILED: the cap of $cap did not hold"; exit 1; }
done
echo "vertical sync refused: said once, the cap held"
