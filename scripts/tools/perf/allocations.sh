#!/bin/bash
# Prints the Markdown section on heap allocations per frame of the real game, headless,
# counted from outside by a preload library (bench/preload/AllocationCounter.cpp) that
# counts every malloc, calloc, realloc and aligned allocation of the process, on every
# thread. Each case runs a scenario twice, with a short and a long stretch of frames after the
# same start; the difference of the two totals over the difference of frames is what a frame
# of that stretch allocates (start-up and shutdown cancel out).
# Usage: allocations.sh [BUILD_DIR]   (default: build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build}
game=$build/app/scrapdash
counter=$build/bench/libscrapdash_allocation_counter.so
for f in "$game" "$counter"; do
    [ -e "$f" ] || { echo "allocations.sh: $f is missing (build the game and bench/ first)" >&2; exit 1; }
done
cores=${PERF_CORES:-2-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Stretches of frames: the driving one lies between two pickups (a pickup makes a part from
# its template, which allocates: that is the event's cost, not a frame's).
short=30
long=200
drive_short=30
drive_long=75
# The drag: from the tray to the far corner of the grid over this many moves, one a frame,
# crossing cells (each crossing places the part: its log line, its collider); the runs end
# at frame 100 and 300 of the game, the part over the grid in both.
drag_moves=400
drag_short=100
drag_long=300

# The drag that changes cell every frame: the starter wheel held and moved back and forth
# between the cell under the body (where it attaches) and the one beside it (where it does
# not), in the pixels of the headless 540x960 screen: the tray's first icon, Cell_3_3,
# Cell_3_4. One script cut by --frames, as for the drag above.
swing_moves=400
swing_short=300
swing_long=500

# The scenario's opening lines, then "frames N".
start_idle='wait 2'
start_drive='wait 0.3
tap Canvas/Main/StartButton
wait 0.6
drag Player/Canvas/Construct/Tray/Viewport/Content/#0 Player/Canvas/Construct/Grid/Cell_3_3
tap Player/Canvas/Construct/DoneButton
wait 12.5'
start_drag='wait 0.3
tap Canvas/Main/StartButton
wait 0.6'

# Runs the game with the scenario "$2 then N frames" and prints its allocations on the main
# thread (which runs the game's frames: the same in every run, same seed, same inputs) and on
# the other threads, each the least of three runs: the audio thread carries out a sound's start
# (SDL_mixer allocates its effect) at a moment of the wall clock, so whether it did before the
# exit differs between runs.
count() {
    local runs=()
    for i in 1 2 3; do runs+=("$(count_once "$@")"); done
    printf '%s\n' "${runs[@]}" | awk 'NR == 1 || $1 < m { m = $1 } NR == 1 || $2 < o { o = $2 }
        END { print m, o }'
}

count_once() {
    local name=$1 opening=$2 frames=$3 kind=$4
    local script=$work/$name-$frames.txt data=$work/data-$name-$frames out=$work/$name-$frames.count
    mkdir -p "$data"
    local bound=()
    if [ "$kind" = swing ]; then
        { printf '%s\npress 54 902\nmove 219 745\n' "$opening"
          for ((i = 0; i < swing_moves; i++)); do printf 'move 280 745\nmove 219 745\n'; done
        } > "$script"
        bound=(--frames "$frames")
    elif [ "$kind" = drag ]; then
        # One script for both runs, cut by --frames: a script's lines and a drag's moves are
        # queued when read, so scripts of different lengths would differ by that alone.
        printf '%s\ndrag Player/Canvas/Construct/Tray/Viewport/Content/#0 Player/Canvas/Construct/Grid/Cell_0_0 %d\n' \
            "$opening" "$drag_moves" > "$script"
        bound=(--frames "$frames")
    else
        printf '%s\nframes %d\n' "$opening" "$frames" > "$script"
    fi
    SCRAPDASH_ALLOCATIONS_OUT=$out LD_PRELOAD=$counter taskset -c "$cores" "$game" --headless --reset-progress \
        --seed 7 --data-dir "$data" --script "$script" "${bound[@]}" > "$work/$name-$frames.log" 2>&1 ||
        { echo "allocations.sh: the $name run failed:" >&2; cat "$work/$name-$frames.log" >&2; exit 1; }
    awk '{ for (i = 1; i < NF; ++i) { if ($i == "main") m = $(i + 1); if ($i == "other") o = $(i + 1) } }
        END { print m, o }' "$out"
}

row() {
    local label=$1 opening=$2 kind=$3 from=$4 to=$5
    local a b
    a=$(count "$kind" "$opening" "$from" "$kind")
    b=$(count "$kind" "$opening" "$to" "$kind")
    awk -v l="$label" -v f="$from" -v t="$to" -v a="$a" -v b="$b" 'BEGIN {
        split(a, x, " "); split(b, y, " ")
        printf "| %s | %d to %d | %d to %d | **%.2f** | %d to %d | **%.2f** |\n", l, f, t,
            x[1], y[1], (y[1] - x[1]) / (t - f), x[2], y[2], (y[2] - x[2]) / (t - f) }'
}

echo "## Allocations per frame, the whole process headless"
echo
echo "Counted from outside the game: \`scripts/tools/perf/allocations.sh\` preloads"
echo "\`bench/preload/AllocationCounter.cpp\` into \`scrapdash --headless\` (every malloc, calloc,"
echo "realloc and aligned allocation of every thread: ours, the C++ library's, Bullet's, SDL's) and runs"
echo "each scenario twice after the same opening, with a short and a long stretch of frames of"
echo "1/30 s (same seed, same inputs); the difference over the extra frames is what one frame"
echo "allocates. The main thread runs the game's frames; the other threads are SDL's audio thread"
echo "and its kin (each count the least of three runs: a sound's start, carried out by the audio"
echo "thread on the wall clock, may fall before the exit or not). The driving stretch lies between"
echo "two pickups: a pickup makes a part from its template, which allocates (the event's cost, not"
echo "a frame's). The part it made, and what it left, come to rest a second after they last moved"
echo "(kinematic bodies nothing moves are left out of Bullet's step): each then moves between the"
echo "broadphase's trees, one of Bullet's node allocations apiece, once; the driving stretch holds"
echo "those of the pickup before it (the 8 Bullet allocations of 45 frames there; frames 100 to"
echo "160 of the same drive allocate nothing). Pinned to cores $cores; load average before the run:"
echo "$(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "| stretch | frames | main thread: allocations | a frame | other threads | a frame |"
echo "|---|---|---|---|---|---|"
row "idle level 1 (the car on the road, the start screen up)" "$start_idle" idle $short $long
row "driving level 1 (15 s to 16.5 s of game time)" "$start_drive" drive $drive_short $drive_long
row "construction: a part dragged across the grid, one move a frame (frames of the run)" "$start_drag" drag $drag_short $drag_long
row "construction: the wheel moved between two cells, attached every other frame (frames of the run)" "$start_drag" swing $swing_short $swing_long
echo
