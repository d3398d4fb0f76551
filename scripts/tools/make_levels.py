#!/usr/bin/env python3
"""Builds every level's scene from its level plan.

Run from the repository root: python3 scripts/tools/make_levels.py [--out DIR]
Reads content/Levels/Level<N>.json (written by hand: the plans) and writes, under
content/Generated/, Scenes/Level<N>.json, Courses/Level<N>.json and the scenery templates
in Scenery/. Never edit what it writes: edit the plan and run it again. With --out DIR the
files go under DIR/Generated/ instead (the up-to-date check builds into a temporary folder).

A plan:
  {"title": "...", "look": "Meadow", "finish": 256, "tutorial": true,
   "course": [{"kind": "Pickup", "at": 20, "part": "Wheel"}, {"kind": "Sand", "at": 40}, ...],
   "scenery": [{"kind": "Tree", "at": 30, "side": "far"}, ...]}
Course kinds are the course templates: Sand, Fire, Rock, Barrier, Fall, Enemy, Pickup. "at"
is the distance along the road; a pickup names its part by the catalogue's kind (Wheel,
Ramp, ...) and may give its "height" over the road; any item may give its node a "name"
(by default the kind and its count among the unnamed ones: Sand1, Sand2). The road runs from -10 to 14 past the
finish, open at each Fall's gap. What a cleared obstacle pays is the plan's "money" (10 when it gives none),
or the item's own "money"; a monster and a crate pay nothing, so they take none. No two obstacles (monsters
included) stand at the same distance: the game keeps one per distance.
"""
import argparse
import glob
import json
import os
import re
import sys

GAP = 6.0  # a Fall's length (scripts/tools/make_course_content.py)
ROAD_START = -10.0
ROAD_PAST_FINISH = 14.0
KINDS = ("Sand", "Fire", "Rock", "Barrier", "Fall", "Enemy", "Pickup")
# The component that pays for each kind that is cleared: its `money` scene field.
PAYS = {"Sand": "ObstacleSand", "Fire": "ObstacleFire", "Rock": "ObstacleRock", "Barrier": "ObstacleRock",
        "Fall": "Fall"}
DEFAULT_MONEY = 10
NO_PAY = {"Enemy": "a monster", "Pickup": "a crate"}
SIDES = {"far": -1, "near": 1}


def rgb(r, g, b, a=255):
    return [round(r / 255, 3), round(g / 255, 3), round(b / 255, 3), round(a / 255, 3)]


# The road's and the ground's colours and the sun, by the plan's "look".
LOOKS = {
    "Meadow": {"road": [0.36, 0.37, 0.4, 1], "ground": [0.45, 0.72, 0.35, 1], "sun": [50, -60, 0]},
    "Desert": {"road": rgb(120, 100, 80), "ground": rgb(226, 190, 120), "sun": [60, -40, 0]},
    "Quarry": {"road": rgb(80, 80, 86), "ground": rgb(150, 140, 130), "sun": [45, -70, 0]},
    "Dusk": {"road": rgb(70, 66, 80), "ground": rgb(70, 110, 80), "sun": [25, -80, 0]},
    "Snow": {"road": rgb(110, 115, 125), "ground": rgb(235, 240, 245), "sun": [40, -50, 0]},
}


def mesh(kind, size, color):
    return {"type": "MeshRenderer", "mesh": kind, "size": list(size), "materials": [{"color": color}]}


def shape(name, kind, size, color, position, rotation=None):
    n = {"name": name, "position": list(position)}
    if rotation:
        n["rotation"] = list(rotation)
    n["components"] = [mesh(kind, size, color)]
    return n


# Scenery: built from primitives, nothing that the car can touch.
SCENERY = {
    "Tree": [shape("Trunk", "Cylinder", (0.5, 2.4, 0.5), rgb(110, 75, 45), (0, 1.2, 0)),
             shape("Crown", "Sphere", (2.6, 2.4, 2.6), rgb(60, 140, 60), (0, 3.2, 0))],
    "Pine": [shape("Trunk", "Cylinder", (0.4, 1.4, 0.4), rgb(100, 70, 40), (0, 0.7, 0)),
             shape("Crown", "Cone", (2.2, 3.6, 2.2), rgb(40, 110, 70), (0, 3.0, 0))],
    "Bush": [shape("Leaves", "Sphere", (1.6, 1.0, 1.4), rgb(80, 150, 70), (0, 0.45, 0))],
    "Cactus": [shape("Stem", "Cylinder", (0.6, 3.0, 0.6), rgb(70, 140, 80), (0, 1.5, 0)),
               shape("Arm", "Cylinder", (0.35, 1.2, 0.35), rgb(70, 140, 80), (0, 1.9, 0.6), (30, 0, 0))],
    "Boulder": [shape("Stone", "Sphere", (2.2, 1.5, 1.9), rgb(130, 128, 125), (0, 0.6, 0))],
    "Crate": [shape("Box", "Box", (1.2, 1.2, 1.2), rgb(170, 120, 70), (0, 0.6, 0), (0, 20, 0))],
}


class PlanError(Exception):
    pass


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1)
    text = re.sub(r"\[\s+([-\d.e,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def catalogue(content):
    parts = {}
    for path in sorted(glob.glob(os.path.join(content, "Details", "*.json"))):
        with open(path) as f:
            entry = json.load(f)
        if 200 <= entry["_id"] < 250:
            parts[entry["_detailType"]] = entry["_id"]
    return parts


def number(plan, where, key, low, high):
    value = plan.get(key)
    if not isinstance(value, (int, float)) or isinstance(value, bool) or not low <= value <= high:
        raise PlanError("%s: '%s' must be a number from %g to %g" % (where, key, low, high))
    return value


def coins(item, where):
    value = item.get("money")
    if not isinstance(value, int) or isinstance(value, bool) or not 0 <= value <= 10000:
        raise PlanError("%s: 'money' must be a whole number of coins from 0 to 10000" % where)
    return value


def check(plan, path, parts):
    if not isinstance(plan, dict):
        raise PlanError("%s: not an object" % path)
    finish = number(plan, path, "finish", 20, 5000)
    if "money" in plan:
        coins(plan, path)
    taken = {}
    if plan.get("look", "Meadow") not in LOOKS:
        raise PlanError("%s: 'look' must be one of %s" % (path, ", ".join(LOOKS)))
    last = -1e9
    for i, item in enumerate(plan.get("course", [])):
        where = "%s, course[%d]" % (path, i)
        if item.get("kind") not in KINDS:
            raise PlanError("%s: 'kind' must be one of %s" % (where, ", ".join(KINDS)))
        at = number(item, where, "at", 5, finish - 4)
        if at < last:
            raise PlanError("%s: 'at' %g comes before the item above it (%g); keep the course in order"
                            % (where, at, last))
        last = at
        if item["kind"] != "Pickup":
            if at in taken:
                raise PlanError("%s: 'at' %g is where course[%d] stands; two obstacles cannot share a distance"
                                % (where, at, taken[at]))
            taken[at] = i
        if "money" in item:
            if item["kind"] not in PAYS:
                raise PlanError("%s: 'money': %s pays nothing" % (where, NO_PAY.get(item["kind"], "it")))
            coins(item, where)
        if item["kind"] == "Pickup" and item.get("part") not in parts:
            raise PlanError("%s: 'part' must be one of %s" % (where, ", ".join(sorted(parts))))
        if "height" in item:
            number(item, where, "height", 0.5, 6)
    for i, item in enumerate(plan.get("scenery", [])):
        where = "%s, scenery[%d]" % (path, i)
        if item.get("kind") not in SCENERY:
            raise PlanError("%s: 'kind' must be one of %s" % (where, ", ".join(SCENERY)))
        number(item, where, "at", ROAD_START, finish + ROAD_PAST_FINISH + 40)
        if item.get("side", "far") not in SIDES:
            raise PlanError("%s: 'side' must be far or near" % where)


def road_piece(name, start, end, look, stripes):
    length = end - start
    n = {"name": name, "position": [0, -0.5, (start + end) / 2],
         "components": [{"type": "BoxCollider", "size": [6, 1, length]}, mesh("Box", (6, 1, length), look["road"])]}
    if stripes:
        n["children"] = [{"name": "Stripes", "position": [0, 0, -length / 2], "children": [
            {"template": "Templates/RoadStripe", "name": "Stripe%d" % k, "position": [0, 0.51, 4 + 8 * k]}
            for k in range(int((length - 5) // 8) + 1)]}]
    return n


def course(plan, parts, level, look):
    children, counts = [], {}
    for item in plan.get("course", []):
        kind = item["kind"]
        if "name" not in item:  # a named item leaves the numbering of the others as it was
            counts[kind] = counts.get(kind, 0) + 1
        inst = {"name": item.get("name", "%s%d" % (kind, counts.get(kind, 0))), "template": "Templates/Course/%s" % kind,
                "position": [0, 0, item["at"]]}
        if kind == "Pickup":
            inst["position"] = [0, item.get("height", 1.2), item["at"]]
            inst["overrides"] = [{"node": "", "component": "BonusBase",
                                  "fields": {"_idDetail": parts[item["part"]]}}]
        money = item.get("money", plan.get("money", DEFAULT_MONEY))
        if kind in PAYS and money != DEFAULT_MONEY:
            inst["overrides"] = [{"node": "", "component": PAYS[kind], "fields": {"money": money}}]
        children.append(inst)
    # The road after each gap, to the next gap or past the finish.
    falls = [i["at"] for i in plan.get("course", []) if i["kind"] == "Fall"]
    end = plan["finish"] + ROAD_PAST_FINISH
    for k, at in enumerate(falls):
        start = at + GAP
        stop = falls[k + 1] if k + 1 < len(falls) else end
        if stop > start:
            children.append(road_piece("RoadAfterFall" if k == 0 else "RoadAfterFall%d" % (k + 1), start, stop,
                                       look, True))
    children.append({"name": "Finish", "template": "Templates/Course/Finish", "position": [0, 0, plan["finish"]]})
    children.append({"name": "Pool", "position": [0, 0, 0],
                     "components": [{"type": "Pool", "_template": "Templates/Course/HitFx", "_amount": 6}]})
    return {"type": "NodeTemplate", "node": {"name": "Course", "position": [0, 0, 0], "components": [],
                                             "children": children}}


def scenery(plan):
    nodes = []
    for i, item in enumerate(plan.get("scenery", [])):
        x = SIDES[item.get("side", "far")] * item.get("distance", 8 if item.get("side", "far") == "far" else 5)
        nodes.append({"template": "Generated/Scenery/%s" % item["kind"], "name": "%s%d" % (item["kind"], i),
                      "position": [x, 0, item["at"]]})
    return {"name": "Scenery", "children": nodes} if nodes else None


def scene(plan, level, look):
    falls = [i["at"] for i in plan.get("course", []) if i["kind"] == "Fall"]
    end = falls[0] if falls else plan["finish"] + ROAD_PAST_FINISH
    length = plan["finish"] + ROAD_PAST_FINISH - ROAD_START
    nodes = [{"name": "LevelMarker"}]
    road = road_piece("Road", ROAD_START, end, look, True)
    road["children"].append({"name": "Ground", "position": [0, -0.6, 0],
                             "components": [mesh("Box", (400, 0.2, length + 200), look["ground"])]})
    # The ground lies under the whole course, not only under this first stretch of road.
    road["children"][-1]["position"] = [0, -0.6, (ROAD_START + plan["finish"] + ROAD_PAST_FINISH) / 2 -
                                        (ROAD_START + end) / 2]
    nodes.append(road)
    nodes.append({"name": "GameManager",
                  "components": [{"type": "GameManager", "_player": "Templates/Player", "_cam": "MainCamera",
                                  "_fps": 30}]})
    nodes.append({"name": "MainCamera", "position": [16, 4.6, 0.5], "rotation": [0, -90, 0],
                  "components": [{"type": "Camera", "fieldOfView": 55},
                                 {"type": "FollowCamera", "offset": [16, 3, 0.5], "lookOffset": [0, -4, 0.5],
                                  "smoothTime": 0.15}]})
    nodes.append({"name": "Sun", "rotation": look["sun"], "components": [{"type": "Light"}]})
    nodes.append({"template": "Templates/Screens", "name": "Canvas"})
    if plan.get("tutorial"):
        nodes.append({"template": "Templates/Tutorial", "name": "Tutorial"})
    nodes.append({"name": "Course", "template": "Generated/Courses/Level%d" % level})
    extra = scenery(plan)
    if extra:
        nodes.append(extra)
    return {"type": "Scene", "nodes": nodes}


def plans(content):
    found = []
    for path in glob.glob(os.path.join(content, "Levels", "Level*.json")):
        m = re.fullmatch(r"Level(\d+)\.json", os.path.basename(path))
        if m:
            found.append((int(m.group(1)), path))
    return sorted(found)


def main():
    args = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    args.add_argument("--content", default="content", help="the content folder holding Levels/ and Details/")
    args.add_argument("--out", help="write Generated/ under this folder instead of the content folder")
    a = args.parse_args()
    out = os.path.join(a.out or a.content, "Generated")
    parts = catalogue(a.content)
    try:
        for level, path in plans(a.content):
            with open(path) as f:
                try:
                    plan = json.load(f)
                except json.JSONDecodeError as e:
                    raise PlanError("%s: %s" % (path, e))
            check(plan, path, parts)
            look = LOOKS[plan.get("look", "Meadow")]
            write(os.path.join(out, "Courses", "Level%d.json" % level), course(plan, parts, level, look))
            write(os.path.join(out, "Scenes", "Level%d.json" % level), scene(plan, level, look))
    except PlanError as e:
        print("make_levels: %s" % e, file=sys.stderr)
        return 1
    for kind, children in SCENERY.items():
        write(os.path.join(out, "Scenery", "%s.json" % kind),
              {"type": "NodeTemplate", "node": {"name": kind, "components": [], "children": children}})
    return 0


if __name__ == "__main__":
    sys.exit(main())
