#!/bin/bash
# Prints the Markdown section on the GL stream: the calls a drawn frame makes, this tree
# against a baseline git ref (built from `git archive` in a temporary folder), both traced
# with apitrace (offscreen, Mesa) over the same driving stretch of level 1, and the pictures
# of five moments of play compared byte for byte. Run by hand, like build.sh (it builds the
# baseline's game):
#   bash scripts/tools/perf/gl_calls.sh BASELINE_REF > docs/performance/gl_calls.md
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
base_ref=${1:?usage: gl_calls.sh BASELINE_REF [BUILD_DIR]}
build=${2:-$root/build}
game=$build/app/scrapdash
[ -x "$game" ] || { echo "gl_calls.sh: $game is missing (build first)" >&2; exit 1; }
command -v apitrace >/dev/null || { echo "gl_calls.sh: apitrace is missing (apt-get install apitrace)" >&2; exit 1; }
base_sha=$(git -C "$root" rev-parse --verify --quiet "$base_ref^{commit}") ||
    { echo "gl_calls.sh: no such ref $base_ref" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/base"
git -C "$root" archive "$base_sha" | tar -x -C "$work/base"
echo "gl_calls.sh: building the game at $base_ref" >&2
SCRAPDASH_BUILD_DIR="$work/base/build" bash "$work/base/scripts/build" -DSCRAPDASH_BUILD_TESTS=OFF \
    > "$work/base-build.log" 2>&1 || { cat "$work/base-build.log" >&2; exit 1; }
base_game=$work/base/build/app/scrapdash

# Both games play this tree's content, so only the code differs.
shot() {  # game, name, level, script lines
    local g=$1 name=$2 level=$3 body=$4 out=$work/$5
    mkdir -p "$out"
    printf '%b\nscreenshot %s\n' "$body" "$out/$name.png" > "$out/$name.txt"
    rm -rf "$work/data"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$g" --content "$root/content" --reset-progress \
        --seed 7 --data-dir "$work/data" --level "$level" --mute --script "$out/$name.txt" > /dev/null 2>&1
}
start='wait 0.3\ntap Canvas/Main/StartButton\nwait 0.6'
drive="$start\ngrid-add 3 3 200\ngrid-add 3 4 200\npublish RUN"
same=0 shots=0
for side in base this; do
    g=$game
    [ $side = base ] && g=$base_game
    shot "$g" idle1 1 'wait 1' $side
    shot "$g" drive1 1 "$drive\nwait 4" $side
    shot "$g" drive1-late 1 "$drive\nwait 9" $side
    shot "$g" build3 3 "$start\nwait 1" $side
    shot "$g" drive3 3 "$drive\nwait 6" $side
done
for f in "$work"/this/*.png; do
    shots=$((shots + 1))
    cmp -s "$f" "$work/base/$(basename "$f")" && same=$((same + 1))
done

trace() {  # game, side
    printf '%b\nwait 4\nframes 60\nscreenshot %s\n' "$drive" "$work/$2-trace.png" > "$work/$2-trace.txt"
    rm -rf "$work/data"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy apitrace trace --api egl -o "$work/$2.trace" "$1" \
        --content "$root/content" --reset-progress --seed 7 --data-dir "$work/data" --level 1 --mute \
        --script "$work/$2-trace.txt" > /dev/null 2>&1
    apitrace dump --color=never "$work/$2.trace" > "$work/$2.dump"
}
trace "$base_game" base
trace "$game" this
echo "## The GL stream"
echo
python3 - "$work/base.dump" "$work/this.dump" "$base_ref" "$shots" "$same" <<'PY'
import collections, re, statistics, sys
def frames(path):
    out, cur = [], collections.Counter()
    for line in open(path):
        m = re.match(r"\d+ (\w+)\(", line)
        if not m:
            continue
        if m.group(1).startswith("eglSwapBuffers"):
            out.append(cur)
            cur = collections.Counter()
        else:
            cur[m.group(1)] += 1
    return out[-60:]
base, this = frames(sys.argv[1]), frames(sys.argv[2])
ref, shots, same = sys.argv[3], int(sys.argv[4]), int(sys.argv[5])
def per_frame(fs):
    totals = [sum(f.values()) for f in fs]
    return statistics.median(totals), statistics.mean(totals)
bm, ba = per_frame(base)
tm, ta = per_frame(this)
print("GL calls of a drawn frame, the last 60 frames of a driving stretch of level 1 (the car with")
print("two wheels, 4 s down the road), traced with apitrace; `%s` against this tree:" % ref)
print()
print("| | baseline | this tree | ratio |")
print("|---|---|---|---|")
print("| calls a frame, median | %d | %d | **%.2f** |" % (bm, tm, tm / bm))
print("| calls a frame, mean | %.1f | %.1f | %.2f |" % (ba, ta, ta / ba))
names = collections.Counter()
for f in base + this:
    names.update(f)
for name, _ in names.most_common(12):
    b = sum(f[name] for f in base) / len(base)
    t = sum(f[name] for f in this) / len(this)
    print("| `%s` | %.1f | %.1f | |" % (name, b, t))
print()
print("The same pictures: %d of %d screenshots byte-identical (level 1 idle, driving at 4 s and" % (same, shots))
print("9 s, level 3 in construction and driving at 6 s, offscreen at 540x960).")
PY
