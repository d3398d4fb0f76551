#!/usr/bin/env bash
# Renders docs/course-scrap-heap.png: the scrap heap of the test fixture (tests/fixtures/Course)
# at the drill's touch, in a real window under Xvfb, played with X pointer events (xdotool).
# The heap is in no level: a copy of the content gets the fixture laid over it and the heap
# put into level 1's course at z 60, and the game reads that copy (--content). content/ is
# left as it is. Run from the repository root after a build:
#   bash scripts/tools/scrap_heap_screenshot.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
game="$PWD/build/app/scrapdash"
shots="$PWD/scripts/tools/scrap-heap-shots"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cp -r content "$work/content"
cp -r tests/fixtures/Course/. "$work/content"
python3 - "$work/content/Generated/Courses/Level1.json" <<'PY'
import json, sys
path = sys.argv[1]
course = json.load(open(path))
course["node"]["children"].insert(2, {"name": "ScrapHeap", "template": "Templates/Course/ScrapHeap",
                                      "position": [0, 0, 60]})
json.dump(course, open(path, "w"), indent=1)
PY

# The controls' centres on a 540x960 screen, from a headless run of the same level.
"$game" --headless --reset-progress --content "$work/content" --data-dir "$work/probe" \
    --script "$shots/probe.txt" >"$work/probe.out"
centres() {
  grep -o '"screenRect":\[[^]]*\]' "$1" | sed 's/.*\[\(.*\)\]/\1/' |
    awk -F, '{ printf "%d %d ", ($1 + $3) / 2, ($2 + $4) / 2 }'
}
read -r sx sy wx wy bx by dx dy fx fy ox oy <<<"$(centres "$work/probe.out")"
[ -n "${oy:-}" ] || { echo "the probe run dumped no control rects"; cat "$work/probe.out"; exit 1; }

sed "s|^screenshot \(.*\)$|screenshot $work/\1|" "$shots/play.txt" >"$work/play.txt"
cat >"$work/play.sh" <<PLAY
set -euo pipefail
SDL_VIDEODRIVER=x11 "$game" --reset-progress --content "$work/content" --data-dir "$work/run" --log \
    --script "$work/play.txt" >"$work/run.out" 2>&1 &
pid=\$!
win="\$(timeout 30 xdotool search --sync --onlyvisible --name 'Scrap Dash' | head -n 1)"
eval "\$(xdotool getwindowgeometry --shell "\$win")"
at() { echo "\$((X + \$1 * WIDTH / 540)) \$((Y + \$2 * HEIGHT / 960))"; }
drag() {
  xdotool mousemove \$(at \$1 \$2) mousedown 1
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove \$(at \$(( \$1 + (\$3 - \$1) * i / 10 )) \$(( \$2 + (\$4 - \$2) * i / 10 )))
    sleep 0.05
  done
  xdotool mouseup 1
}
sleep 1.0
xdotool mousemove \$(at $sx $sy) click 1      # START
sleep 3.0                                     # the tray fills, then the scenario adds a drill
drag $wx $wy $bx $by                          # the wheel under the body
sleep 0.5
drag $dx $dy $fx $fy                          # the drill in front of it
sleep 0.5
xdotool mousemove \$(at $ox $oy) click 1      # DONE
wait \$pid
PLAY
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$work/play.sh"

grep -q "Message: DIE from ScrapHeap" "$work/run.out" ||
  { echo "FAILED: the drill did not clear the heap"; grep -v "Set rotation" "$work/run.out"; exit 1; }
cp "$work/heap.png" docs/course-scrap-heap.png
echo "docs/course-scrap-heap.png: the scrap heap at the drill's touch"
