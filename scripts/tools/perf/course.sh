#!/bin/bash
# Prints the Markdown section on what a course's length costs: level 1, and copies of it
# with its course repeated 10 and 100 times down a road 10 and 100 times as long
# (scripts/tools/perf/long_course.py), headless. A frame's cost is the difference of the
# process's CPU time (getrusage) between a short and a long run of fixed frames from the
# same start, over the extra frames: idle (the start screen up, the car parked) and driving
# (the starter wheel on, Done, the car on the road). The load is the short run's own time.
# Medians of alternating runs, pinned to PERF_CORES.
# Usage: course.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build}
cores=${PERF_CORES:-2-4}
rounds=${ROUNDS:-7}
game=$build/app/scrapdash
[ -x "$game" ] || { echo "course.sh: $game is missing (build first)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$root"
for n in 1 10 100; do python3 scripts/tools/perf/long_course.py "$n" "$work/course$n"; done
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
echo "## A long course"
echo
python3 - "$game" "$work" "$cores" "$rounds" <<'PY'
import os, statistics, subprocess, sys
game, work, cores, rounds = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
SHORT, LONG = 30, 630
drive = ("wait 0.3\ntap Canvas/Main/StartButton\nwait 0.6\n"
         "drag Player/Canvas/Construct/Tray/Viewport/Content/#0 Player/Canvas/Construct/Grid/Cell_3_3\n"
         "tap Player/Canvas/Construct/DoneButton\nwait 2\n")
scripts = {}
for kind, opening in (("idle", "wait 1\n"), ("driving", drive)):
    for frames in (SHORT, LONG):
        path = os.path.join(work, "%s-%d.txt" % (kind, frames))
        with open(path, "w") as f:
            f.write(opening + "frames %d\n" % frames)
        scripts[kind, frames] = path


def cpu(n, kind, frames):
    args = ["taskset", "-c", cores, game, "--headless", "--mute", "--reset-progress", "--seed", "7",
            "--data-dir", os.path.join(work, "data"), "--content", os.path.join(work, "course%d" % n),
            "--level", "1", "--script", scripts[kind, frames]]
    p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(p.pid, 0)
    if status != 0:
        sys.exit("course.sh: the %dx %s run failed" % (n, kind))
    return (usage.ru_utime + usage.ru_stime) * 1000


times = {}
for _ in range(rounds):
    for n in (1, 10, 100):
        for kind in ("idle", "driving"):
            for frames in (SHORT, LONG):
                times.setdefault((n, kind, frames), []).append(cpu(n, kind, frames))
med = {k: statistics.median(v) for k, v in times.items()}
frame = {(n, kind): (med[n, kind, LONG] - med[n, kind, SHORT]) / (LONG - SHORT) * 1000
         for n in (1, 10, 100) for kind in ("idle", "driving")}
print("| course | idle frame | against 1x | driving frame | against 1x | start and load (%d idle frames) | against 1x |" % SHORT)
print("|---|---|---|---|---|---|---|")
for n in (1, 10, 100):
    print("| %dx | %.1f us | **%.2fx** | %.1f us | **%.2fx** | %.1f ms | %.2fx |" % (
        n, frame[n, "idle"], frame[n, "idle"] / frame[1, "idle"], frame[n, "driving"],
        frame[n, "driving"] / frame[1, "driving"], med[n, "idle", SHORT],
        med[n, "idle", SHORT] / med[1, "idle", SHORT]))
PY
echo
echo "Frames of 1/30 s, the CPU time of the whole process over $((630 - 30)) extra frames;"
echo "medians of $rounds alternating rounds, pinned to cores $cores; load average before the run:"
echo "$load_before. Far from the car the physics costs next to nothing a step: a trigger tests"
echo "again only when something in its box changed, a kinematic body nothing moves rests and Bullet"
echo "skips it, pairs nobody listens to are not delivered, and the broadphase's trees are kept"
echo "balanced. What still grows with the course is the game's own frame work (every obstacle's"
echo "frame hook, every pickup's watcher of its distance to the car, each reading its node's world"
echo "place), the sort of the touching pairs and the walk over every body and collider a step."
