#!/bin/bash
# Prints the Markdown section on start-up: the game started to its first frame and stopped,
# headless and in a window, against the same start with every sound replaced by 16 frames of
# silence (what the sounds themselves cost), and the window against the bare SDL2 + GL
# window (bench/BareWindow). CPU time and peak memory of the process (getrusage of the
# child), wall clock in the window; medians of alternating runs, pinned to PERF_CORES.
# The window runs under Xvfb with SDL's disk audio driver, so the sounds are heard (and so
# decoded) as on a phone, without a sound card.
# Usage: startup.sh [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/../../.." && pwd)
build=${1:-$root/build}
cores=${PERF_CORES:-2-4}
rounds=${ROUNDS:-9}
for f in "$build/app/scrapdash" "$build/bench/BareWindow"; do
    [ -x "$f" ] || { echo "startup.sh: $f is missing (build the game and bench/ first)" >&2; exit 1; }
done
command -v xvfb-run >/dev/null || { echo "startup.sh: xvfb-run is missing (scripts/setup)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The same content with silent sounds: 16 frames of a 22,050 Hz mono WAV under each name.
cp -r "$root/content" "$work/silent"
python3 - "$work/silent/Sounds" <<'PY'
import os, sys, wave
folder = sys.argv[1]
for name in os.listdir(folder):
    stem, ext = os.path.splitext(name)
    if ext not in (".ogg", ".wav"):
        continue
    os.remove(os.path.join(folder, name))
    with wave.open(os.path.join(folder, stem + ".wav"), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(22050)
        w.writeframes(b"\0\0" * 16)
PY

echo "## Start-up"
echo
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
xvfb-run -a -s "-screen 0 1080x1920x24" python3 - "$build" "$root/content" "$work" "$cores" "$rounds" <<'PY'
import os, resource, statistics, subprocess, sys, time
build, content, work, cores, rounds = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5])
game = os.path.join(build, "app", "scrapdash")
bare = os.path.join(build, "bench", "BareWindow")
silent = os.path.join(work, "silent")


def run(args, env_extra):
    env = dict(os.environ, **env_extra)
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    start = time.perf_counter()
    p = subprocess.Popen(["taskset", "-c", cores] + args, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, env=env)
    _, status, usage = os.wait4(p.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit("startup.sh: %s failed (%d)" % (" ".join(args), status))
    return {"cpu": (usage.ru_utime + usage.ru_stime) * 1000, "wall": wall * 1000,
            "mb": usage.ru_maxrss / 1024}


def game_args(content_dir, headless):
    data = os.path.join(work, "data")
    args = [game, "--content", content_dir, "--data-dir", data, "--reset-progress", "--seed", "7",
            "--level", "1", "--frames", "1"]
    return args + (["--headless"] if headless else ["--vsync", "off"])


heard = {"SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "disk",
         "SDL_DISKAUDIOFILE": os.path.join(work, "mix.raw"), "SDL_DISKAUDIODELAY": "0"}
cases = {
    "headless": lambda: run(game_args(content, True), {}),
    "headless silent": lambda: run(game_args(silent, True), {}),
    "window": lambda: run(game_args(content, False), heard),
    "window silent": lambda: run(game_args(silent, False), heard),
    "bare": lambda: run([bare, "--frames", "1"], {"SDL_VIDEODRIVER": "x11"}),
}
results = {k: [] for k in cases}
for name, case in cases.items():
    case()  # warms the file cache and the shader cache
for _ in range(rounds):
    for name, case in cases.items():
        results[name].append(case())
med = {k: {m: statistics.median(r[m] for r in v) for m in ("cpu", "wall", "mb")}
       for k, v in results.items()}

print("| start to the first frame | CPU | against silent sounds | peak memory | against silent sounds |")
print("|---|---|---|---|---|")
for kind in ("headless", "window"):
    a, b = med[kind], med[kind + " silent"]
    print("| %s, level 1 | %.1f ms | **%.2fx** | %.1f MB | **%.2fx** |"
          % (kind, a["cpu"], a["cpu"] / b["cpu"], a["mb"], a["mb"] / b["mb"]))
print()
w, s, bare_run = med["window"], med["window silent"], med["bare"]
print("| in a window, start to the first frame and out (wall clock) | time | against the bare window |")
print("|---|---|---|")
print("| the bare SDL2 + GL window | %.1f ms | 1 |" % bare_run["wall"])
print("| the game, its sounds heard | %.1f ms | **%.2fx** |" % (w["wall"], w["wall"] / bare_run["wall"]))
print("| the game, silent sounds | %.1f ms | %.2fx |" % (s["wall"], s["wall"] / bare_run["wall"]))
PY
echo
echo "Medians of $rounds alternating rounds, pinned to cores $cores; load average before the run:"
echo "$load_before. \`--frames 1\`: the level is loaded, one frame is run (and drawn, in the"
echo "window) and the game stops. Nothing is decoded headless, muted or with both switches off;"
echo "heard, the sounds are decoded by a worker thread of the mixer while the first frames run"
echo "(its CPU is the window's CPU figure against silent sounds; the first frame does not wait for"
echo "it). Beside the bare window, a profile of the game's window run (perf) puts most of the rest"
echo "in making the window and its GL context, the first frame's text and texture uploads, and the"
echo "tear-down at exit; the level itself is the headless figure."
