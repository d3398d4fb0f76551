#!/usr/bin/env bash
# Prints a Markdown section: the CPU a second of play costs at 60 and 120 draws a second
# against 30 (bench/DrawRateBench: the game's loop paced by a clock of its own, offscreen at
# 540x960, idle on level 2's main screen and driving level 1), pinned to 4 cores.
# Run from the repository root after a build:  bash scripts/tools/perf/draw_rate.sh
# FIRST_CORE (the first core pinned to, 2) may be set.
set -euo pipefail
build=${BUILD:-build}
first=${FIRST_CORE:-2}
bench="$build/bench/DrawRateBench"
[[ -x $bench ]] || { echo "draw_rate.sh: $bench is missing: build first" >&2; exit 1; }
load=$(cut -d' ' -f1-3 /proc/loadavg)
out=$(taskset -c "$first-$((first + 3))" env SDL_AUDIODRIVER=dummy "$bench" 2>/dev/null |
    sed 's/\x1b\[[0-9;]*m//g')

echo "## Draws a second"
echo
echo "\`bench/DrawRateBench\`: the game's loop (the frame driver) run by a clock of its own at 30,"
echo "60 and 120 passes a second (no waiting), offscreen at 540x960, pinned to cores"
echo "$first-$((first + 3)); the CPU of the whole process (the GL driver's threads too) per second of play,"
echo "the median of three repetitions of 4 s, against 30 a second in the same run. The game's frames"
echo "stay 1/30 s: a pass between two of them draws the car between its physics steps, and a pass"
echo "with nothing new draws nothing. Idle is level 2's main screen once settled (level 1's has the"
echo "tutorial's finger beating on START). Load average before the run: $load; $(date -u +%F)."
echo
echo "| moment | draws a second | CPU per second of play | against 30 a second | frames drawn a second | against 30 |"
echo "|---|---|---|---|---|---|"
sed -n 's/^\([a-z]*\) at \([0-9]*\) draws a second: CPU per second of play \([0-9.]*\) ms against \([0-9.]*\) ms at 30, ratio \([0-9.]*\); frames drawn a second \([0-9]*\) against \([0-9]*\) (\([0-9.]*\))$/| \1 | \2 | \3 ms (\4 ms at 30) | **\5** | \6 (\7 at 30) | \8 |/p' <<<"$out"
echo
echo "Before, every pass drew and swapped: at \`--fps 60\` in a window the game drew 570 frames"
echo "for 288 that changed (1.26x the CPU idle, 1.63x driving). Idle now costs the same at any"
echo "rate (nothing is drawn twice), and driving costs what the extra frames' drawing costs."
