#!/usr/bin/env bash
# The desktop window under Xvfb: its WM_CLASS is the desktop entry's name (and the entry's
# StartupWMClass), it has the game's icon, the size and place the player gave it come back at
# the next start, and F11 saves fullscreen (Xvfb has no window manager to make it so). Exit 77 (skipped) only when no
# X server can be started here.
#   window_under_xvfb.sh GAME APP_ID DESKTOP_FILE
set -euo pipefail
game="$1"
app_id="$2"
desktop="$3"
skip() { echo "SKIPPED: $*"; exit 77; }
fail() { echo "FAILED: $*"; exit 1; }
command -v xvfb-run >/dev/null || skip "xvfb-run is missing (scripts/setup installs xvfb)"
for tool in xdotool xprop xwininfo; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/setup installs it)"
done
xvfb-run -a -s "-screen 0 1280x1024x24" true >/dev/null 2>&1 || skip "no X server can be started (Xvfb failed)"

grep -qx "StartupWMClass=$app_id" "$desktop" || fail "$desktop has no StartupWMClass=$app_id"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cat >"$work/inside.sh" <<'INSIDE'
set -euo pipefail
game="$1"; work="$2"
# The game's window, once it is mapped (a bounded wait: the game starts in well under this).
start() {
  SDL_VIDEODRIVER=x11 "$game" --data-dir "$work/data" --mute --frames 100000 >>"$work/run.log" 2>&1 &
  pid=$!
  win=""
  for _ in $(seq 150); do
    win="$(xdotool search --name '^Scrap Dash$' 2>/dev/null | head -1 || true)"
    [ -n "$win" ] && break
    sleep 0.2
  done
  [ -n "$win" ] || { echo "no window"; cat "$work/run.log"; exit 1; }
}
stop() { kill -TERM "$pid"; wait "$pid" || true; }
# Waits until settings.json holds the line, bounded.
saved() {
  for _ in $(seq 100); do
    grep -q "$1" "$work/data/settings.json" 2>/dev/null && return 0
    sleep 0.1
  done
  echo "settings.json never held $1"; cat "$work/data/settings.json" 2>/dev/null; exit 1
}

start
xprop -id "$win" WM_CLASS >"$work/class.txt"
xprop -id "$win" _NET_WM_ICON | head -1 >"$work/icon.txt"
# A window just made may refuse a first request (not mapped yet): tried a few times.
for _ in $(seq 20); do
  xdotool windowmove "$win" 120 60 2>/dev/null && xdotool windowsize "$win" 420 720 2>/dev/null && break
  sleep 0.1
done
saved '"WindowW": 420'
saved '"WindowX": 120'
stop

start
xwininfo -id "$win" >"$work/second.txt"
xdotool windowactivate --sync "$win" 2>/dev/null || xdotool windowfocus "$win"
xdotool key --window "$win" F11
saved '"Fullscreen": 1'
stop
INSIDE

xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/inside.sh" "$game" "$work" >"$work/inside.log" 2>&1 ||
  { cat "$work/inside.log"; fail "the window run failed"; }

grep -qF "WM_CLASS(STRING) = \"$app_id\", \"$app_id\"" "$work/class.txt" ||
  { cat "$work/class.txt"; fail "WM_CLASS is not $app_id"; }
grep -q "Icon (64 x 64)" "$work/icon.txt" || { cat "$work/icon.txt"; fail "the window has no icon"; }
grep -q "Width: 420" "$work/second.txt" && grep -q "Height: 720" "$work/second.txt" ||
  { cat "$work/second.txt"; fail "the size given was not kept"; }
grep -q "Absolute upper-left X:  120" "$work/second.txt" && grep -q "Absolute upper-left Y:  60" "$work/second.txt" ||
  { cat "$work/second.txt"; fail "the place given was not kept"; }
echo "window: class, icon, kept place and F11 hold"
