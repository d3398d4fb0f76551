#!/usr/bin/env python3
"""Writes the part catalogue, the parts' 3D templates, the part icon template and the car
template from the tables below.

Run from the repository root: python3 scripts/tools/make_part_content.py
Writes content/Details/NNN_<Name>.json (the number fixes the catalogue's order: index 0 is
every look-up's fallback), content/Templates/Details/<Name>.json and content/Templates/Player.json
(the player vehicle: the car and its construction canvas). Edit the tables, not the files.

Anchor sides, as the grid reads them: a part attaches to a neighbour that offers
  "bottom" -> the part sits below it,      "up"   -> the part sits above it,
  "right"  -> the part sits to its left,   "left" -> the part sits to its right
(sides in the neighbour's own unrotated frame; the placed part's own sides play no part).
"""
import json
import os
import re
import sys

sys.dont_write_bytecode = True  # no cache folder left in scripts/tools
from string_keys import add_keys

ALL = {"up": True, "right": True, "bottom": True, "left": True}
SIDES = {"left": True, "right": True}
STACK = {"up": True, "bottom": True}
NONE = {}


def rgb(r, g, b):
    return [round(r / 255, 3), round(g / 255, 3), round(b / 255, 3), 1.0]


TYRE = rgb(45, 45, 50)
GLASS = rgb(170, 220, 255)
SKIN = rgb(255, 214, 170)
FLAME = rgb(255, 150, 40)
DARK = rgb(60, 60, 70)


def mesh(kind, size, color, center=(0, 0, 0)):
    return {"type": "MeshRenderer", "mesh": kind, "size": list(size), "center": list(center),
            "materials": [{"color": color}]}


def shape(name, kind, size, color, position=(0, 0, 0), rotation=(0, 0, 0), extra=None):
    node = {"name": name, "position": list(position), "rotation": list(rotation),
            "components": [mesh(kind, size, color)]}
    if extra:
        node["components"].append(extra)
    return node


def body(color):
    # Two cells tall: the model stands on the lower cell and fills the one above to its top,
    # as its collider does, so a part on the roof sits on it.
    return {"main": mesh("Box", (1.3, 1.0, 1.0), color),
            "collider": {"size": [1.2, 2.0, 1.0], "center": [0, 0.5, 0]},
            "children": [shape("Cabin", "Box", (1.2, 1.0, 0.9), color, (0, 1.0, 0)),
                         shape("Window", "Box", (1.25, 0.5, 0.7), GLASS, (0, 1.05, 0.05)),
                         shape("Bumper", "Box", (1.35, 0.2, 1.05), DARK, (0, -0.4, 0))]}


def wheel(color):
    return {"main": mesh("Cylinder", (0.95, 0.35, 0.95), TYRE),
            "main_rotation": (0, 0, 90),
            "children": [shape("Hub", "Cylinder", (0.45, 0.4, 0.45), color, rotation=(0, 0, 90))]}


def simple(color):
    return {"main": mesh("Box", (0.85, 0.85, 0.85), color),
            "children": [shape("Lid", "Box", (0.9, 0.12, 0.9), rgb(140, 110, 85), (0, 0.4, 0))]}


def people(color):
    return {"main": mesh("Cylinder", (0.5, 0.55, 0.5), color, (0, -0.15, 0)),
            "children": [shape("Head", "Sphere", (0.38, 0.38, 0.38), SKIN, (0, 0.3, 0))]}


def massive(color):
    return {"main": mesh("Box", (1.0, 1.0, 1.0), color),
            "children": [shape("Plate", "Box", (1.05, 0.6, 0.6), rgb(90, 90, 100))]}


def far_attack(color):
    # A long gun: sees a monster from far off, fires slowly.
    return {"main": mesh("Box", (0.7, 0.5, 0.6), color, (0, -0.15, 0)),
            "components": [{"type": "RaycastMachineGun", "_distance": 26.0, "_layerMask": MONSTER_MASK,
                            "_rayPoint": "RayPoint", "_cooldown": 0.5, "_fx": ["Muzzle"]}],
            "children": [shape("Barrel", "Cylinder", (0.22, 0.9, 0.22), DARK, (0, 0.1, 0.35), (90, 0, 0)),
                         {"name": "RayPoint", "position": [0, 0.1, 0.85], "components": []},
                         spray("Muzzle", rgb(255, 220, 90), (0, 0.1, 0.85), 25, 16.0, False)]}


def block(color):
    return {"main": mesh("Box", (0.95, 0.95, 0.95), color),
            "children": [shape("Band", "Box", (1.0, 0.2, 1.0), rgb(130, 75, 50))]}


def shotgun(color):
    # A short gun: a monster must come close, then it fires fast.
    return {"main": mesh("Box", (0.6, 0.6, 0.45), color, (0, 0, -0.2)),
            "components": [{"type": "RaycastMachineGun", "_distance": 12.0, "_layerMask": MONSTER_MASK,
                            "_rayPoint": "RayPoint", "_cooldown": 0.15, "_fx": ["Muzzle"]}],
            "children": [shape("BarrelTop", "Cylinder", (0.18, 0.9, 0.18), DARK, (0, 0.12, 0.25), (90, 0, 0)),
                         shape("BarrelBottom", "Cylinder", (0.18, 0.9, 0.18), DARK, (0, -0.12, 0.25), (90, 0, 0)),
                         {"name": "RayPoint", "position": [0, 0, 0.75], "components": []},
                         spray("Muzzle", rgb(255, 200, 80), (0, 0, 0.75), 40, 12.0, False)]}


# Fires lie on layer 10 and monsters on layer 11 (scripts/tools/make_course_content.py).
FIRE_MASK, MONSTER_MASK = 1 << 10, 1 << 11


def spray(name, color, position, rate, speed, active):
    # Particles leave along the node's +y; turned so they go forward (+z).
    node = {"name": name, "position": list(position), "rotation": [90, 0, 0],
            "components": [{"type": "ParticleSystem",
                            "main": {"duration": 1.0, "looping": True, "startLifetime": 0.5, "startSpeed": speed,
                                     "startSize": 0.25, "startColor": color, "endColor": [1, 1, 1, 0],
                                     "endSize": 1.5, "maxParticles": 60, "worldSpace": True},
                            "emission": {"rate": rate}, "shape": {"angle": 8, "radius": 0.05}}]}
    if not active:
        node["active"] = False
    return node


def hydrant(color):
    # The hose points up out of the cap, along the part's own up: hung beside the body (turned
    # by -90) it points forward down the course. The aiming node carries the weapon.
    aim = {"name": "Aim", "position": [0, 0.55, 0], "rotation": [-90, 0, 0],
           "components": [{"type": "RaycastHydrant", "_distance": 16.0, "_layerMask": FIRE_MASK,
                           "_rayPoint": "Aim/RayPoint", "_cooldown": 0.25, "_fx": ["Aim/Spray"],
                           "_shotSound": "Sounds/HydrantSpray"}],
           "children": [{"name": "RayPoint", "position": [0, 0, 0.2], "components": []},
                        spray("Spray", rgb(120, 190, 255), (0, 0, 0.2), 30, 9.0, False)]}
    return {"main": mesh("Cylinder", (0.5, 0.75, 0.5), color, (0, -0.1, 0)),
            "children": [shape("Cap", "Sphere", (0.5, 0.5, 0.5), color, (0, 0.3, 0)),
                         shape("Nozzle", "Cylinder", (0.22, 0.45, 0.22), rgb(240, 240, 240), (0, 0.5, 0)),
                         aim]}


def drill(color):
    return {"main": mesh("Cone", (0.8, 1.0, 0.8), color),
            "main_rotation": (90, 0, 0),
            "children": [shape("Collar", "Cylinder", (0.85, 0.2, 0.85), DARK, (0, 0, -0.45), (90, 0, 0))]}


def gatling(color):
    barrels = {"name": "Barrels", "position": [0, 0, 0.3],
               "components": [{"type": "RotationDetail", "dirOfRotation": [0, 1, 0], "_speed": 10.0}],
               "children": [shape("Barrel" + str(i), "Cylinder", (0.14, 0.8, 0.14), DARK, (x, 0, z))
                            for i, (x, z) in enumerate([(0.0, 0.16), (0.14, -0.08), (-0.14, -0.08)])]}
    barrels["rotation"] = [90, 0, 0]
    return {"main": mesh("Box", (0.6, 0.6, 0.4), color, (0, 0, -0.25)),
            "components": [{"type": "RaycastMachineGun", "_distance": 18.0, "_layerMask": MONSTER_MASK,
                            "_rayPoint": "RayPoint", "_cooldown": 0.25, "_fx": ["Muzzle"],
                            "_shotSound": "Sounds/GunShot"}],
            "children": [barrels, {"name": "RayPoint", "position": [0, 0, 0.8], "components": []},
                         spray("Muzzle", rgb(255, 220, 90), (0, 0, 0.8), 40, 14.0, False)]}


def jet(color):
    return {"main": mesh("Cylinder", (0.6, 0.9, 0.6), color),
            "main_rotation": (90, 0, 0),
            "children": [shape("Flame", "Cone", (0.45, 0.5, 0.45), FLAME, (0, 0, -0.6), (-90, 0, 0))]}


def ramp(color):
    # Low at the front, so what the car meets slides up over it.
    return {"main": mesh("Wedge", (0.95, 0.95, 0.95), color), "main_rotation": (0, 180, 0)}


def rotor(color):
    blades = {"name": "Blades", "position": [0, 0.4, 0],
              "components": [{"type": "RotationDetail", "dirOfRotation": [0, 1, 0], "_speed": 8.0}],
              "children": [shape("BladeA", "Box", (0.12, 0.05, 1.6), color),
                           shape("BladeB", "Box", (1.6, 0.05, 0.12), color)]}
    return {"main": mesh("Cylinder", (0.2, 0.8, 0.2), DARK), "children": [blades]}


def plough(color):
    return {"main": mesh("Wedge", (0.95, 0.9, 0.7), color, (0, 0, 0.1)),
            "children": [shape("Frame", "Box", (0.3, 0.3, 0.5), DARK, (0, 0, -0.3))]}


# file name, id, DetailType, ObstacleType, speed, price, anchors, hold, model, colour
PARTS = [
    ("Body100", 100, "Simple", "Nothing", 2.0, 0, ALL, True, body, rgb(230, 70, 60)),
    ("Body101", 101, "Simple", "Nothing", 2.0, 0, ALL, True, body, rgb(60, 140, 230)),
    ("Body102", 102, "Simple", "Nothing", 2.0, 0, ALL, True, body, rgb(80, 190, 90)),
    ("Body103", 103, "Simple", "Nothing", 2.0, 0, ALL, True, body, rgb(240, 180, 40)),
    ("Body104", 104, "Simple", "Nothing", 2.0, 0, ALL, True, body, rgb(160, 90, 210)),
    ("Wheel", 200, "Wheel", "Sand", 2.0, 10, SIDES, False, wheel, rgb(200, 200, 210)),
    ("Simple", 201, "Simple", "Nothing", 0.5, 5, STACK, False, simple, rgb(170, 140, 110)),
    ("People", 202, "People", "Nothing", 0.0, 15, NONE, False, people, rgb(70, 120, 200)),
    ("Massive", 203, "Massive", "Rock", 0.0, 20, ALL, False, massive, rgb(120, 120, 130)),
    ("FarAttack", 204, "FarAttack", "Monster", 0.0, 25, NONE, False, far_attack, rgb(110, 150, 90)),
    ("Block", 205, "Block", "Precipice", 0.0, 8, ALL, False, block, rgb(190, 110, 70)),
    ("Shotgun", 206, "Shotgun", "Monster", 0.0, 25, NONE, False, shotgun, rgb(140, 100, 70)),
    ("Hydrant", 207, "Hydrant", "Fire", 0.0, 25, {"bottom": True}, False, hydrant, rgb(220, 50, 50)),
    ("Drill", 208, "Drill", "Rock", 0.5, 20, NONE, False, drill, rgb(250, 200, 40)),
    ("Gatling", 209, "Gatling", "Monster", 0.0, 30, NONE, False, gatling, rgb(90, 110, 120)),
    ("JetEngine", 210, "JetEngine", "Nothing", 5.0, 40, NONE, False, jet, rgb(150, 160, 180)),
    ("Ramp", 211, "Ramp", "Fall", 0.0, 20, {"up": True}, False, ramp, rgb(240, 140, 40)),
    ("Rotor", 212, "Rotor", "Fall", 1.0, 35, NONE, False, rotor, rgb(80, 200, 200)),
    ("Plough", 213, "Plough", "Sand", 0.5, 20, SIDES, False, plough, rgb(200, 80, 150)),
]

# The car's grid: rows are heights, columns run along the car; the body takes the two
# centre cells of the middle column ([1, 3] and [2, 3]).
ROWS, COLUMNS, CELL, GAP = 4, 7, 118, 4

# The construction canvas fills the lower half of the 1080 x 1920 screen; places below are
# in its own units from its top left.
GRID_AT = (12, 104)
SELL_AT = (973, 348)


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(add_keys(data), indent=2)
    # Vectors and colours on one line each.
    text = re.sub(r"\[\s+([-\d.e,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def anchor(points):
    return {side: bool(points.get(side, False)) for side in ("up", "right", "bottom", "left")}


def model_template(name, build, color):
    shape = build(color)
    collider = {"type": "BoxCollider", "size": [0.95, 0.95, 0.95]}
    collider.update(shape.get("collider", {}))
    root = {"name": name, "components": [{"type": "Detail3D", "_mesh": "Mesh"}, collider] + shape.get("components", []),
            "children": []}
    main = {"name": "Mesh", "rotation": list(shape.get("main_rotation", (0, 0, 0))),
            "components": [shape["main"]]}
    root["children"] = [main] + shape.get("children", [])
    return {"type": "NodeTemplate", "node": root}


def entry(name, pid, kind, counters, speed, price, points, hold):
    return {"type": "DetailData", "_id": pid, "_obstacleType": counters, "_detailType": kind,
            "_length": 1, "_height": 2 if name.startswith("Body") else 1, "_speed": speed, "_hp": 1,
            "_price": price, "_canSell": not hold, "_points": anchor(points), "isHold": hold,
            "_sprite3d": "Sprites/Details/%s_3d" % name, "_sprite2d": "Sprites/Details/%s_2d" % name,
            "_angle": 0, "_template": "Templates/Details/%s" % name}


def anchor_marks():
    # A yellow bar on each side where the part offers an anchor; they turn with the icon.
    # (anchorMin, anchorMax, sizeDelta) on the icon's y-down rect.
    sides = {"Up": ([0.25, 0], [0.75, 0], [0, 10]), "Right": ([1, 0.25], [1, 0.75], [10, 0]),
             "Bottom": ([0.25, 1], [0.75, 1], [0, 10]), "Left": ([0, 0.25], [0, 0.75], [10, 0])}
    return [{"name": "Anchor" + side, "components": [
        {"type": "RectTransform", "anchorMin": amin, "anchorMax": amax, "sizeDelta": size},
        {"type": "Image", "color": [1, 0.85, 0.2, 1], "raycastTarget": False, "enabled": False}]}
        for side, (amin, amax, size) in sides.items()]


def icon_node():
    # Kept switched off inside the vehicle's template; the vehicle clones it for every part,
    # and the clones keep its references to the vehicle, the sell area and the drag layer.
    at = "Canvas/IconTemplate"
    return {
        "name": "IconTemplate",
        "active": False,
        "components": [
            {"type": "RectTransform", "sizeDelta": [128, 128]},
            {"type": "Image"},
            {"type": "Detail2D", "_view": at, "_info": at + "/Info", "_scaleTime": 0.35,
             "_anchors": [at + "/Anchor" + side for side in ("Up", "Right", "Bottom", "Left")],
             "_curve": {"keys": [[0, 1, 0, 0.6], [0.3, 1.15], [1, 0, -2.5, 0]]}},
            {"type": "MoveAndDrop", "_player": ".", "_shop": "Canvas/Construct/Sell",
             "_cellLayer": 7, "_inventoryLayer": 8, "_trashLayer": 9,
             "_contentNode": "Canvas/Construct/Tray/Viewport/Content", "_parent": "Canvas/Drag",
             "_pickSound": "Sounds/Pick", "_refusedSound": "Sounds/Refuse"}],
        "children": anchor_marks() + [{"name": "Info", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
             "sizeDelta": [56, 56], "anchoredPosition": [4, -4]},
            {"type": "Image", "sprite": "Sprites/Details/Unattached", "raycastTarget": False,
             "enabled": False}]}]}


def cells():
    out = []
    for r in range(ROWS):
        for c in range(COLUMNS):
            step = CELL + GAP
            out.append({"name": "Cell_%d_%d" % (r, c), "layer": 7, "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0],
                 "sizeDelta": [CELL, CELL],
                 "anchoredPosition": [step * c + step / 2, step * r + step / 2]},
                {"type": "Image", "color": [1, 1, 1, 0.35]},
                {"type": "Cell"}]})
    return out


def rect(at, size, anchor=(0, 0), pivot=(0, 0)):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(at)}


def label(text, size, color=(1, 1, 1, 1), align="MiddleCenter"):
    return {"type": "TextLabel", "text": text, "fontSize": size, "color": list(color), "alignment": align,
            "outlineWidth": 3, "outlineColor": [0.1, 0.1, 0.15, 1]}


def stretch():
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def construct():
    step = CELL + GAP
    grid = {"name": "Grid", "components": [
        rect(GRID_AT, (step * COLUMNS, step * ROWS)),
        {"type": "GridInventory", "_car": "Car", "_row": ROWS, "_column": COLUMNS,
         "_attachSound": "Sounds/Attach", "_detachedSound": "Sounds/AttachDetached"},
        {"type": "FrontPartMarks", "_grid": "Canvas/Construct/Grid",
         "_marks": ["Canvas/Construct/FrontMarks/Row%d" % r for r in range(ROWS)]}],
        "children": cells()}
    # The tray strip and the sell area are their own templates; the tray sits at the bottom.
    tray = {"template": "Templates/Tray", "name": "Tray"}
    sell = {"template": "Templates/Sell", "name": "Sell", "overrides": [
        {"node": "", "component": "RectTransform",
         "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": list(SELL_AT)}},
        {"node": "", "component": "Shop",
         "fields": {"_grid": "Canvas/Construct/Grid", "_inventory": "Canvas/Construct/Tray"}}]}
    done = {"name": "DoneButton", "components": [
        rect((-20, 4), (300, 96), (1, 0), (1, 0)),
        {"type": "Image", "sprite": "Sprites/UI/DoneButton"},
        {"type": "Button", "clickSound": "Sounds/Tap"}],
        "children": [{"name": "Label", "components": [stretch(), label("DONE", 56)]}]}
    coins = {"name": "Coins", "components": [
        rect((24, 10), (360, 84)), label("0", 64, (1, 0.85, 0.2, 1), "MiddleLeft"),
        {"type": "CoinCounter", "_text": "Canvas/Construct/Coins"}]}
    background = {"name": "Panel", "components": [
        stretch(), {"type": "Image", "color": [0.12, 0.14, 0.2, 0.55], "raycastTarget": False}]}
    return {"name": "Construct", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0.5], "anchorMax": [1, 1], "sizeDelta": [0, 0]}],
        "children": [background, coins, done, grid, sell, tray, front_marks()]}


def front_marks():
    # The part of each row that meets an obstacle first: a frame on its cell with an arrow
    # pointing down the course. The frame's middle (the pivot) sits on the cell's centre.
    marks = [{"name": "Row%d" % r, "active": False, "components": [
        {"type": "RectTransform", "pivot": [64 / 160, 0.5], "sizeDelta": [160, 128]},
        {"type": "Image", "sprite": "Sprites/UI/FrontMark", "raycastTarget": False}]}
        for r in range(ROWS)]
    return {"name": "FrontMarks", "components": [stretch()], "children": marks}


def player_template():
    canvas = {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 1}],
              "children": [construct(),
                           # Dragged icons move here, above the grid and the tray.
                           {"name": "Drag", "components": [stretch()]},
                           icon_node()]}
    car = {"name": "Car", "position": [0, 1.6, 0], "components": [
        {"type": "RigidBody", "mass": 10.0, "isKinematic": True, "useGravity": True,
         "freezeRotationX": True, "freezeRotationY": True, "freezeRotationZ": True},
        {"type": "CarMove", "_inventory": "Canvas/Construct/Grid", "_rb": "Car", "_rotationSpeed": 0.0,
         "_stopTime": 1.0, "_engineSound": "Car"},
        # The engine's loop, started by the run; CarMove bends its pitch with the speed.
        {"type": "AudioSource", "sound": "Sounds/Engine", "volume": 0.3, "loop": True}],
        # The parts container centres the body (column 3, z = -1) on the car. The chassis
        # stands for the car until its body is placed, and hides inside the body after.
        "children": [chassis(), {"name": "Details", "position": [0, 0, 1]}, fx()]}
    return {"type": "NodeTemplate", "node": {
        "name": "Player",
        "components": [
            {"type": "Player", "carTransform": "Car", "detailInventory": "Canvas/Construct/Tray",
             "gridInventory": "Canvas/Construct/Grid", "_canvas": "Canvas", "_car": "Car",
             "_detailsContainer": "Car/Details", "_template2d": "Canvas/IconTemplate", "_rb": "Car",
             "_doneBtn": "Canvas/Construct/DoneButton", "_fx": "Car/Fx",
             "_partLostSound": "Sounds/PartLost"}],
        "children": [car, canvas]}}


def fx():
    # The part-loss puff, moved to a lost part and switched on.
    return {"name": "Fx", "active": False, "components": [
        {"type": "ParticleSystem", "main": {"duration": 0.4, "looping": False, "startLifetime": 0.5,
                                            "startSpeed": 3.0, "startSize": 0.3,
                                            "startColor": [1, 0.7, 0.2, 1], "endColor": [0.4, 0.4, 0.4, 0],
                                            "maxParticles": 40, "playOnAwake": True},
         "emission": {"rate": 0, "burst": 30}, "shape": {"angle": 60, "radius": 0.3}}]}


def chassis():
    return {"name": "Chassis", "components": [
        {"type": "MeshRenderer", "mesh": "Box", "size": [1.1, 0.8, 0.9],
         "materials": [{"color": [0.35, 0.37, 0.42, 1.0]}]}]}


def main():
    for index, (name, pid, kind, counters, speed, price, points, hold, build, color) in enumerate(PARTS):
        write("content/Details/%03d_%s.json" % (index, name),
              entry(name, pid, kind, counters, speed, price, points, hold))
        write("content/Templates/Details/%s.json" % name, model_template(name, build, color))
    write("content/Templates/Player.json", player_template())


if __name__ == "__main__":
    main()
