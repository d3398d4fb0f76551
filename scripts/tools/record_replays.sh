#!/usr/bin/env bash
# Records the replays in tests/replays/ again, by playing each one's .play file in a real
# window under Xvfb with X pointer events (xdotool), and says which recordings changed. Run
# it after changing the game on purpose; the replay tests then hold the game to the new ones.
#   bash scripts/tools/record_replays.sh [NAME...]     (default: every tests/replays/*.play)
# SCRAPDASH_GAME names another build of the game, SCRAPDASH_REPLAYS_DIR another folder of plays.
#
# A .play file is one step a line ("#" starts a comment), in the pixels of the 540x960 window:
#   args ARGS...      the game's command line for this recording (--level 3, --workshop, ...)
#   frames N          the recording ends after N fixed frames (30 a second in the levels)
#   sleep SECONDS     wait on the wall clock
#   click X Y         press and release the left button at (X, Y)
#   drag X1 Y1 X2 Y2  press at the first point, move to the second in 10 steps, release
#   key NAME          an X key (Escape)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${SCRAPDASH_GAME:-$root/build/app/scrapdash}"
replays="${SCRAPDASH_REPLAYS_DIR:-$root/tests/replays}"
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (scripts/setup installs xvfb)"; exit 1; }
command -v xdotool >/dev/null || { echo "xdotool is missing (scripts/setup installs it)"; exit 1; }
[ -x "$game" ] || { echo "no game at $game: build first (bash scripts/build)"; exit 1; }

names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$replays"/*.play; do names+=("$(basename "$f" .play)"); done
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The xdotool side of one .play file, as a shell script run inside the X session.
steps() {
  local x1 y1 x2 y2 i
  while read -r word a b c d; do
    case "$word" in
      ""|"#"*|args|frames) ;;
      sleep) echo "sleep $a" ;;
      click) echo "xdotool mousemove \$(at $a $b) click 1" ;;
      key) echo "xdotool key $a" ;;
      drag)
        echo "xdotool mousemove \$(at $a $b) mousedown 1; sleep 0.1"
        for i in 1 2 3 4 5 6 7 8 9 10; do
          echo "xdotool mousemove \$(at $(( a + (c - a) * i / 10 )) $(( b + (d - b) * i / 10 ))); sleep 0.05"
        done
        echo "xdotool mouseup 1; sleep 0.1" ;;
      *) echo "echo 'unknown step: $word' >&2; exit 1" ;;
    esac
  done
}

changed=0
for name in "${names[@]}"; do
  play="$replays/$name.play"
  out="$replays/$name.json"
  [ -f "$play" ] || { echo "$name: no $play"; exit 1; }
  args="$(sed -n 's/^args //p' "$play" | head -n 1)"
  frames="$(sed -n 's/^frames //p' "$play" | head -n 1)"
  [ -n "$frames" ] || { echo "$name: the play gives no frames"; exit 1; }
  old="$( [ -f "$out" ] && grep -o '"state":"[0-9a-f]*"' "$out" || echo none)"
  rm -rf "$work/data" && mkdir -p "$work/data"
  {
    echo "set -euo pipefail"
    echo "SDL_VIDEODRIVER=x11 '$game' --fps 0 --vsync off --reset-progress --data-dir '$work/data' $args --frames $frames --record '$work/$name.json' >'$work/$name.log' 2>&1 &"
    echo "pid=\$!"
    echo "win=\"\$(timeout 30 xdotool search --sync --onlyvisible --name 'Scrap Dash' | head -n 1)\""
    echo "eval \"\$(xdotool getwindowgeometry --shell \"\$win\")\""
    echo "at() { echo \"\$((X + \$1 * WIDTH / 540)) \$((Y + \$2 * HEIGHT / 960))\"; }"
    steps <"$play"
    echo "wait \$pid"
  } >"$work/$name.sh"
  if ! xvfb-run -a -s "-screen 0 1080x1920x24" bash "$work/$name.sh"; then
    echo "$name: the recording failed"; cat "$work/$name.log"; exit 1
  fi
  # Played back headless at once: a recording that does not replay is no test.
  if ! "$game" --headless --replay "$work/$name.json" >"$work/$name.check"; then
    echo "$name: the new recording does not replay headless:"; cat "$work/$name.check"; exit 1
  fi
  mv "$work/$name.json" "$out"
  new="$(grep -o '"state":"[0-9a-f]*"' "$out")"
  if [ "$old" = "$new" ]; then
    echo "$name: unchanged ($(cat "$work/$name.check"))"
  else
    echo "$name: CHANGED, ${old#\"state\":} -> ${new#\"state\":} ($(cat "$work/$name.check"))"
    changed=$((changed + 1))
  fi
done
echo "$changed of ${#names[@]} recordings changed"
