#!/usr/bin/env bash
# A real pointer: the game runs in a real window under Xvfb, START is clicked and the starter
# part dragged from the tray onto the cell under the car body with X pointer events
# (xdotool), and the car's dump must show the wheel's speed. Exit 77 (skipped) only when no
# X server can be started here.
#   drag_under_xvfb.sh GAME SCENARIOS_DIR
set -euo pipefail
game="$1"
scenarios="$2"
skip() { echo "SKIPPED: $*"; exit 77; }
command -v xvfb-run >/dev/null || skip "xvfb-run is missing (scripts/setup installs xvfb)"
command -v xdotool >/dev/null || { echo "FAILED: xdotool is missing (scripts/setup installs it)"; exit 1; }
xvfb-run -a -s "-screen 0 1080x1920x24" true >/dev/null 2>&1 || skip "no X server can be started (Xvfb failed)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The controls' centres on a 540x960 screen, from a headless run of the same level.
"$game" --headless --reset-progress --data-dir "$work/probe" --script "$scenarios/controls.txt" >"$work/probe.out"
# "screenRect":[left,top,right,bottom] of each dumped node -> its centre, in dump order.
centres() {
  grep -o '"screenRect":\[[^]]*\]' "$1" | sed 's/.*\[\(.*\)\]/\1/' |
    awk -F, '{ printf "%d %d ", ($1 + $3) / 2, ($2 + $4) / 2 }'
}
read -r sx sy tx ty cx cy <<<"$(centres "$work/probe.out")"
[ -n "${cy:-}" ] || { echo "the probe run dumped no control rects"; cat "$work/probe.out"; exit 1; }

cat >"$work/play.sh" <<PLAY
set -euo pipefail
SDL_VIDEODRIVER=x11 "$game" --reset-progress --data-dir "$work/run" --log --script "$scenarios/watch.txt" >"$work/run.out" 2>&1 &
pid=\$!
win="\$(timeout 30 xdotool search --sync --onlyvisible --name 'Scrap Dash' | head -n 1)"
eval "\$(xdotool getwindowgeometry --shell "\$win")"
# Window points to screen pixels: the window is 540 x 960 unless the display shrank it.
at() { echo "\$((X + \$1 * WIDTH / 540)) \$((Y + \$2 * HEIGHT / 960))"; }
sleep 1.5
xdotool mousemove \$(at $sx $sy) click 1      # START
sleep 1.5                                     # the vehicle fills half a second after START
xdotool mousemove \$(at $tx $ty) mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove \$(at \$(( $tx + ($cx - $tx) * i / 10 )) \$(( $ty + ($cy - $ty) * i / 10 )))
  sleep 0.05
done
xdotool mouseup 1
wait \$pid
PLAY
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$work/play.sh"

grep -v "Set rotation" "$work/run.out" || true
car="$(grep '"path":"Player/Car"' "$work/run.out" || true)"
header="$(grep '"path":"Player/Canvas/Construct/Tray/Header"' "$work/run.out" || true)"
# The body counts 2 in each of its cells; the wheel under it adds 2.
echo "$car" | grep -q '"_speed":6.0' || { echo "FAILED: the car's speed is not 6: the drag did not place the wheel"; exit 1; }
echo "$header" | grep -q '"text":"0/5"' || { echo "FAILED: the tray does not read 0/5"; exit 1; }
echo "real pointer: the wheel went from the tray under the body (speed 6, tray 0/5)"
