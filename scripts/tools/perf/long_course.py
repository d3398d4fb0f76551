#!/usr/bin/env python3
"""Writes a copy of the content folder whose level 1 is its course repeated N times down a
road N times as long (every item, scenery and gap of the plan, shifted by the plan's length
each time), for measuring what a long course costs. Players' own levels may be that long;
the shipped plans stay within the plan checker's 5000 (this builds past it on purpose).

    python3 scripts/tools/perf/long_course.py N OUT_DIR    (from the repository root)
"""
import copy
import json
import os
import shutil
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import make_levels  # noqa: E402


def longer(plan, times):
    length = plan["finish"]
    out = copy.deepcopy(plan)
    out["course"], out["scenery"] = [], []
    for k in range(times):
        for key in ("course", "scenery"):
            for item in plan.get(key, []):
                item = dict(item)
                item["at"] += k * length
                if "name" in item and k:
                    item["name"] = "%s_%d" % (item["name"], k)
                out[key].append(item)
    out["finish"] = length * times
    return out


def main():
    times, dest = int(sys.argv[1]), sys.argv[2]
    if os.path.exists(dest):
        shutil.rmtree(dest)
    shutil.copytree("content", dest)
    with open(os.path.join("content", "Levels", "Level1.json")) as f:
        plan = longer(json.load(f), times)
    parts = make_levels.catalogue("content")
    look = make_levels.LOOKS[plan.get("look", "Meadow")]
    out = os.path.join(dest, "Generated")
    make_levels.write(os.path.join(out, "Courses", "Level1.json"), make_levels.course(plan, parts, 1, look))
    make_levels.write(os.path.join(out, "Scenes", "Level1.json"), make_levels.scene(plan, 1, look))


if __name__ == "__main__":
    main()
