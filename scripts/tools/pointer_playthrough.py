#!/usr/bin/env python3
"""Plays levels with a real X pointer: each level's winning plan (from `scrapdash --solve N
--plan-out DIR`) is turned into a cue script, the game runs in a window, and every tap and
drag of the plan is done with xdotool on the window, at the moment the script cues it. The
script itself only waits (game time, or the car's progress), dumps the controls' rects just
before each move and takes a screenshot after it. Run under Xvfb from the repository root:

    xvfb-run -a -s "-screen 0 1080x1920x24" python3 scripts/tools/pointer_playthrough.py \\
        build/app/scrapdash PLAN_DIR OUT_DIR 1 2 3

OUT_DIR gets the screenshots (level-N-K.png) and each run's log; the last line per level says
whether it was won.

With --arriving first, the levels are played as a player arriving with their car would: each
level's plan from the arriving car (level-N.arriving.txt), in one data folder that starts from
the first level's arriving progress and keeps what each pointer-played level saved.
"""
import json
import os
import shutil
import subprocess
import sys
import threading
import time


def cue_script(plan_lines, level, out_dir):
    """The plan with its taps and drags replaced by cues for the pointer."""
    out, shot = [], 0
    for line in plan_lines:
        words = line.split()
        if not words or words[0].startswith("#"):
            out.append(line)
            continue
        if words[0] in ("tap", "drag"):
            targets = words[1:2] if words[0] == "tap" else words[1:3]
            out += ["dump " + t for t in targets]
            out.append("log CUE " + words[0])
            out.append("wait 1.2" if words[0] == "drag" else "wait 0.6")
            shot += 1
            out.append("screenshot %s/level-%d-%d.png" % (out_dir, level, shot))
        else:
            out.append(line)
    out.append("screenshot %s/level-%d-end.png" % (out_dir, level))
    out.append("dump Canvas/Main")
    return out


def centre(rect):
    return ((rect[0] + rect[2]) / 2.0, (rect[1] + rect[3]) / 2.0)


def window_geometry():
    win = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "Scrap Dash"],
                         capture_output=True, text=True, timeout=30).stdout.split()[0]
    geo = {}
    for kv in subprocess.run(["xdotool", "getwindowgeometry", "--shell", win],
                             capture_output=True, text=True).stdout.split():
        k, v = kv.split("=")
        geo[k] = int(v)
    return geo


def to_screen(geo, point):
    return (geo["X"] + int(point[0] * geo["WIDTH"] / 540), geo["Y"] + int(point[1] * geo["HEIGHT"] / 960))


def xdo(*args):
    subprocess.run(["xdotool"] + [str(a) for a in args], check=True)


def act(kind, rects, geo):
    if kind == "tap":
        x, y = to_screen(geo, centre(rects[-1]))
        xdo("mousemove", x, y)
        xdo("click", 1)
        return
    (x0, y0), (x1, y1) = (to_screen(geo, centre(r)) for r in rects[-2:])
    xdo("mousemove", x0, y0)
    xdo("mousedown", 1)
    for i in range(1, 13):
        xdo("mousemove", x0 + (x1 - x0) * i // 12, y0 + (y1 - y0) * i // 12)
        time.sleep(0.03)
    xdo("mouseup", 1)


def fresh_data(plan_dir, out_dir, level, arriving):
    data = os.path.join(out_dir, "data" if arriving else "data-%d" % level)
    shutil.rmtree(data, ignore_errors=True)
    os.makedirs(data)
    name = "level-%d.%s.json" % (level, "arriving" if arriving else "settings")
    settings = json.load(open(os.path.join(plan_dir, name)))
    if not arriving:
        ints = settings.setdefault("ints", {})
        ints["Tutor"] = 1 if level == 1 else 0  # the first level as a new player meets it
    json.dump(settings, open(os.path.join(data, "settings.json"), "w"))
    return data


def play(game, plan_dir, out_dir, level, data, arriving):
    plan = "level-%d.arriving.txt" % level if arriving else "level-%d.txt" % level
    with open(os.path.join(plan_dir, plan)) as f:
        script = cue_script(f.read().splitlines(), level, out_dir)
    cue = os.path.join(out_dir, "cue-%d.txt" % level)
    with open(cue, "w") as f:
        f.write("\n".join(script) + "\n")
    env = dict(os.environ, SDL_VIDEODRIVER="x11")
    proc = subprocess.Popen([game, "--data-dir", data, "--log", "--script", cue], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    # A level lost leaves its script waiting for the car for ever: five minutes end it.
    watchdog = threading.Timer(300, proc.kill)
    watchdog.start()
    geo, rects, log = None, [], []
    for line in proc.stdout:
        log.append(line)
        if line.startswith("{") and '"screenRect"' in line:
            rects.append(json.loads(line)["screenRect"])
        elif "Script: CUE " in line:
            geo = geo or window_geometry()
            act(line.split("Script: CUE ")[1].strip(), rects, geo)
    proc.wait()
    watchdog.cancel()
    with open(os.path.join(out_dir, "level-%d.log" % level), "w") as f:
        f.writelines(log)
    # Won: NEXT saved the next level (after the last level the finale shows, no scene loads).
    try:
        saved = json.load(open(os.path.join(data, "settings.json")))
        won = saved.get("ints", {}).get("Level", 0) > level
    except (OSError, ValueError):
        won = False
    print("level %d: %s (exit %d)" % (level, "won, the next level loaded" if won else "NOT won", proc.returncode))


def main():
    args = sys.argv[1:]
    arriving = bool(args) and args[0] == "--arriving"
    game, plan_dir, out_dir = args[arriving:arriving + 3]
    levels = [int(n) for n in args[arriving + 3:]]
    os.makedirs(out_dir, exist_ok=True)
    data = fresh_data(plan_dir, out_dir, levels[0], True) if arriving and levels else None
    for level in levels:
        play(game, plan_dir, out_dir, level, data or fresh_data(plan_dir, out_dir, level, False), arriving)


if __name__ == "__main__":
    main()
