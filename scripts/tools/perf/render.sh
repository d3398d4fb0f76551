#!/usr/bin/env bash
# Prints a Markdown section: rendered frames of the game against the bare window program
# (SDL2 + GL alone, the same window size and GL setup: clear and swap), under Xvfb with
# vertical sync and the frame cap off, pinned to 2 and then to 4 cores. One program runs at a
# time. Rows: the idle first level (before START) and the level driven down the course.
# Run from the repository root after a build:  bash scripts/tools/perf/render.sh
# FRAMES (game frames a run, 400) and FIRST_CORE (the first core pinned to, 2) may be set.
set -euo pipefail
build=${BUILD:-build}
frames=${FRAMES:-400}
first=${FIRST_CORE:-2}
game="$build/app/scrapdash"
bare="$build/bench/BareWindow"
for f in "$game" "$bare"; do
    [[ -x $f ]] || { echo "render.sh: $f is missing: build first" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "render.sh: xvfb-run is missing (scripts/setup)" >&2; exit 1; }
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# $1: cores, then the command; prints its frame-stats lines.
pinned() {
    local cores=$1
    shift
    taskset -c "$first-$((first + cores - 1))" xvfb-run -a -s "-screen 0 1080x1920x24" \
        env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" 2>/dev/null | grep '^Frame '
}
game_run() {
    local cores=$1
    shift
    rm -rf "$tmp/data"
    pinned "$cores" "$game" --data-dir "$tmp/data" --reset-progress --level 1 --mute --fps 0 \
        --vsync off --frame-stats --frames "$frames" "$@"
}
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0 ? a / b : 0) }'; }
field() { sed -n "s/.*$1 median \([0-9.]*\) ms, p99 \([0-9.]*\) ms.*/\1 \2/p" | head -1; }
draws() { sed -n 's/.*draw calls median \([0-9]*\).*/\1/p'; }

echo "## Rendered frames"
echo
echo "Under Xvfb at 540x960, \`--fps 0 --vsync off\`, $frames game frames a run (the drawn"
echo "frames are counted below), medians of the wall clock of a drawn frame against the bare"
echo "window's (SDL2 + GL: clear and swap, same size and GL setup), one program at a time."
echo "Machine: $(nproc) cores, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start."
echo
echo "| pinned to | bare window median | idle level median | idle / bare | idle p99 / median | driving median | driving / bare | driving p99 / median | draw calls idle, driving |"
echo "|---|---|---|---|---|---|---|---|---|"
for cores in 2 4; do
    idle=$(game_run "$cores")
    drive=$(game_run "$cores" --script scripts/tools/perf/drive-course.txt)
    drawn=$(sed -n 's/^Frame stats: \([0-9]*\) frames.*/\1/p' <<<"$idle")
    barel=$(pinned "$cores" "$bare" --frames "${drawn:-1200}")
    read -r bm bp <<<"$(field 'frame (wall clock)' <<<"$barel")"
    read -r im ip <<<"$(field 'frame (wall clock)' <<<"$idle")"
    read -r dm dp <<<"$(field 'frame (wall clock)' <<<"$drive")"
    dn=$(sed -n 's/^Frame stats: \([0-9]*\) frames.*/\1/p' <<<"$drive")
    printf '| %s cores | %s ms | %s ms (%s frames) | %sx | %sx | %s ms (%s frames) | %sx | %sx | %s, %s |\n' \
        "$cores" "$bm" "$im" "$drawn" "$(ratio "$im" "$bm")" "$(ratio "$ip" "$im")" \
        "$dm" "$dn" "$(ratio "$dm" "$bm")" "$(ratio "$dp" "$dm")" \
        "$(draws <<<"$idle")" "$(draws <<<"$drive")"
done
echo
echo "Where the drawn frame's time goes (4 cores; rendering is our renderer and the GL calls,"
echo "the swap is where the software rasteriser finishes the frame):"
echo
echo '```'
game_run 4 --script scripts/tools/perf/drive-course.txt
echo '```'
