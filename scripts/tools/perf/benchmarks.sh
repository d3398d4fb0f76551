#!/bin/bash
# Prints the Markdown section of the frame benchmarks: FrameBench (allocations per frame of
# the whole process and the frame's cost against the same level without its UI),
# ConstructBench (the construction frames) and ReplayBench (the replay against the same
# frames from a scenario), each pinned to PERF_CORES (default 2-4), with the cores and the
# load named above each table.
# Usage: benchmarks.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build}
cores=${PERF_CORES:-2-4}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

where() {
    local count
    count=$(taskset -c "$cores" nproc)
    echo "Pinned to cores $cores ($count of $(nproc)); load average before the run: $(cut -d' ' -f1-3 /proc/loadavg); $(date -u +%F)."
    echo
}

run() {  # program, then its arguments; JSON into $work/<program>.json, text into .txt
    local program=$1
    shift
    [ -x "$build/bench/$program" ] || { echo "benchmarks.sh: $build/bench/$program is missing" >&2; exit 1; }
    taskset -c "$cores" "$build/bench/$program" --benchmark_out="$work/$program.json" \
        --benchmark_out_format=json --benchmark_color=false "$@" > "$work/$program.txt" 2>&1
}

echo "## Frame benchmarks"
echo
echo "### Allocations per frame (FrameBench)"
echo
where
run FrameBench --benchmark_filter=Allocations
python3 - "$work/FrameBench.json" <<'PY'
import json, sys
runs = json.load(open(sys.argv[1]))["benchmarks"]
print("Every thread's allocations, over 150 fixed frames of 1/30 s from the same moment (90 while")
print("driving: the stretch between two pickups, whose part made from a template allocates): C++")
print("(operator new: ours and the standard library's) and C (malloc and its kin: Bullet, SDL,")
print("and, rendered, Mesa's llvmpipe); rendered, what the draw and the swap allocate is apart.")
print()
print("| level, moment | C++ a frame | C a frame | draw C++ a frame | draw C a frame (Mesa) |")
print("|---|---|---|---|---|")
for r in runs:
    if r.get("error_occurred"):
        print(f"| {r['name']} | {r.get('error_message', 'failed')} | | | |"); continue
    draw = lambda k: f"{r[k]:.2f}" if k in r else "-"
    print(f"| {r.get('label', r['name'])} | **{r['C++/frame']:.2f}** | **{r['C/frame']:.2f}** | {draw('draw C++/frame')} | {draw('draw C/frame')} |")
PY
echo
echo "### The frame's cost (FrameBench)"
echo
where
run FrameBench --benchmark_filter=Frame/
python3 - "$work/FrameBench.txt" <<'PY'
import re, sys
print("Headless fixed frames of 1/30 s; each repetition rebuilds the level at its moment outside")
print("the timing, runs 1 s of frames untimed (a level built afresh leaves the caches cold) and")
print("times 8 s of frames from there; the main thread's CPU time, medians of 7 repetitions,")
print("interleaved; each side's spread over its repetitions is given beside the ratio. Headless,")
print("the UI is laid out only when it changes and plain nodes are never walked, so those ratios")
print("sit at 1 within the spread: a ratio below 1 there is noise, not a faster frame.")
print()
print("| what | this | over | ratio |")
print("|---|---|---|---|")
for line in open(sys.argv[1]):
    line = re.sub(r"\x1b\[[0-9;]*m", "", line)
    if " ratio " not in line: continue
    what, rest = line.split(": ", 1)
    this, rest = rest.split(" over ", 1)
    base, ratio = rest.split(", ratio ")
    print(f"| {what} | {this} | {base.replace(' a frame','')} | **{ratio.strip()}** |")
PY
echo
echo "### Construction frames (ConstructBench)"
echo
where
run ConstructBench
python3 - "$work/ConstructBench.json" <<'PY'
import json, sys
runs = {r["name"]: r for r in json.load(open(sys.argv[1]))["benchmarks"]}
idle, drag = runs["BM_IdleConstructionFrame"], runs["BM_DragOverTheGridFrame"]
print("| frame | time | C++ allocations a frame | against the idle frame |")
print("|---|---|---|---|")
print(f"| idle construction | {idle['cpu_time']:.2f} us | **{idle['allocs/frame']:.2f}** | 1 |")
print(f"| a drag over the grid, the part between two cells every frame | {drag['cpu_time']:.2f} us | **{drag['allocs/frame']:.2f}** | {drag['cpu_time']/idle['cpu_time']:.2f} |")
print()
print("The drag changes cell every frame, so every frame places the part: its \"Set rotation\"")
print("log line is written into a kept line and the log's own store, and its collider keeps its")
print("shape while off, so a placement allocates nothing once the first has been made.")
PY
echo
echo "### Replay (ReplayBench)"
echo
where
run ReplayBench
sed 's/\x1b\[[0-9;]*m//g' "$work/ReplayBench.txt" | grep -E "^(replay|real time)" | sed 's/^/    /'
