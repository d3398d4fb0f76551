#!/usr/bin/env bash
# Plays the first level in a real window under Xvfb with X pointer events (xdotool), as a
# player would: the music switch off, START, the starter wheel dragged under the body, DONE,
# Escape to pause, Escape to go on. It renders the two pictures of the sound switches
# (docs/sound-main.png, docs/sound-pause.png) and writes what the game played through SDL's
# disk driver, in real time, to build/sound-session.wav with its loudness every quarter
# second (sox): quiet on the main screen, the engine from DONE, silence while paused, the
# engine again after.
#   bash scripts/tools/sound_screenshots.sh [GAME]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
game="${1:-$root/build/app/scrapdash}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/probe.txt" <<'EOF'
wait 0.2
dump Canvas/Main/MusicToggle
dump Canvas/Main/StartButton
tap Canvas/Main/StartButton
wait 0.7
dump Player/Canvas/Construct/Tray/Viewport/Content/#0
dump Player/Canvas/Construct/Grid/Cell_3_3
dump Player/Canvas/Construct/DoneButton
EOF
# A level runs 30 frames a second, also while paused (their length is then 0).
cat >"$work/watch.txt" <<EOF
wait 2.5
screenshot $work/main.png
frames 240
screenshot $work/pause.png
frames 150
EOF
"$game" --headless --reset-progress --data-dir "$work/probe" --script "$work/probe.txt" >"$work/probe.out"
centres() {
  grep -o '"screenRect":\[[^]]*\]' "$1" | sed 's/.*\[\(.*\)\]/\1/' |
    awk -F, '{ printf "%d %d ", ($1 + $3) / 2, ($2 + $4) / 2 }'
}
read -r mx my sx sy tx ty cx cy dx dy <<<"$(centres "$work/probe.out")"

cat >"$work/play.sh" <<PLAY
set -euo pipefail
SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/mix.raw" \
  "$game" --reset-progress --data-dir "$work/run" --script "$work/watch.txt" >"$work/run.out" 2>&1 &
pid=\$!
win="\$(timeout 30 xdotool search --sync --onlyvisible --name 'Scrap Dash' | head -n 1)"
eval "\$(xdotool getwindowgeometry --shell "\$win")"
at() { echo "\$((X + \$1 * WIDTH / 540)) \$((Y + \$2 * HEIGHT / 960))"; }
sleep 1.5
xdotool mousemove \$(at $mx $my) click 1      # MUSIC OFF
sleep 2
xdotool mousemove \$(at $sx $sy) click 1      # START
sleep 1.5
xdotool mousemove \$(at $tx $ty) mousedown 1
for i in 1 2 3 4 5 6 7 8 9 10; do
  xdotool mousemove \$(at \$(( $tx + ($cx - $tx) * i / 10 )) \$(( $ty + ($cy - $ty) * i / 10 )))
  sleep 0.05
done
xdotool mouseup 1
sleep 0.5
xdotool mousemove \$(at $dx $dy) click 1      # DONE
sleep 2.5
xdotool key --window "\$win" Escape           # pause
sleep 3.5
xdotool key --window "\$win" Escape           # on again
wait \$pid
PLAY
xvfb-run -a -s "-screen 0 1080x1920x24" bash "$work/play.sh"

cp "$work/main.png" "$root/docs/sound-main.png"
cp "$work/pause.png" "$root/docs/sound-pause.png"
mkdir -p "$root/build"
sox -t raw -r 44100 -e signed -b 16 -c 2 "$work/mix.raw" "$root/build/sound-session.wav"
echo "build/sound-session.wav: loudness (RMS) each quarter second"
length="$(sox --i -D "$root/build/sound-session.wav")"
t=0
while awk -v t="$t" -v l="$length" 'BEGIN { exit !(t + 0.25 <= l) }'; do
  rms="$(sox "$root/build/sound-session.wav" -n trim "$t" 0.25 stat 2>&1 | awk '/RMS     amplitude/ { print $3 }')"
  printf "%5.2f s  %s\n" "$t" "$rms"
  t="$(awk -v t="$t" 'BEGIN { print t + 0.25 }')"
done
