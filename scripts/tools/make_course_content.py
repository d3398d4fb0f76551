#!/usr/bin/env python3
"""Writes the course's pieces: obstacle, enemy, pickup and finish templates, the HUD data of
each obstacle kind with its icon and the monster's animations. The levels' courses are built
from their plans by the game's level builder (scrapdash --make-levels, run by make_content).

Run from the repository root: python3 scripts/tools/make_course_content.py
Writes content/Templates/Course/*.json, content/Obstacles/*.json, content/Sprites/Obstacles/*.png and content/Animations/Monster.json.
Edit the tables, not the files.

Everything stands on the road (its top at y 0, the car's lane at x 0, the course along +z);
the camera looks from +x. Fires lie on layer 10 and monsters on layer 11, the layers that the
hydrant's and the guns' rays look at.
"""
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(__file__))
from pngfile import write_png  # noqa: E402

FIRE_LAYER, MONSTER_LAYER = 10, 11


def rgb(r, g, b, a=255):
    return [round(r / 255, 3), round(g / 255, 3), round(b / 255, 3), round(a / 255, 3)]


SAND, SAND_DARK = rgb(240, 200, 80), rgb(215, 170, 60)
ROCK, ROCK_DARK = rgb(150, 150, 158), rgb(110, 110, 118)
FLAME, EMBER = rgb(255, 140, 30), rgb(255, 70, 20)
PURPLE, PURPLE_DARK = rgb(150, 60, 200), rgb(100, 35, 140)
ROAD = [0.36, 0.37, 0.4, 1]


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = json.dumps(data, indent=1)
    text = re.sub(r"\[\s+([-\d.e,\s]+?)\s+\]", lambda m: "[" + re.sub(r"\s+", " ", m.group(1)) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")


def mesh(kind, size, color, t="MeshRenderer"):
    return {"type": t, "mesh": kind, "size": list(size), "materials": [{"color": color}]}


def node(name, position=(0, 0, 0), components=(), children=(), rotation=None, active=True, layer=None):
    n = {"name": name, "position": list(position)}
    if rotation:
        n["rotation"] = list(rotation)
    if not active:
        n["active"] = False
    if layer is not None:
        n["layer"] = layer
    n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def shape(name, kind, size, color, position=(0, 0, 0), rotation=None):
    return node(name, position, [mesh(kind, size, color)], rotation=rotation)


def particles(color, end, rate, size, speed, life, looping=True, burst=0, gravity=0.0, angle=25, radius=0.3,
              end_size=1.0, duration=1.0, maxp=80):
    return {"type": "ParticleSystem",
            "main": {"duration": duration, "looping": looping, "startLifetime": life, "startSpeed": speed,
                     "startSize": size, "startColor": color, "endColor": end, "endSize": end_size,
                     "gravity": gravity, "maxParticles": maxp, "playOnAwake": True, "worldSpace": True},
            "emission": {"rate": rate, "burst": burst}, "shape": {"angle": angle, "radius": radius}}


def trigger(size, center):
    return {"type": "BoxCollider", "size": list(size), "center": list(center), "isTrigger": True}


def template(root):
    return {"type": "NodeTemplate", "node": root}


# ---- obstacles

def sand():
    heaps = []
    for i, (x, z, s) in enumerate([(1.2, -0.8, 2.2), (-0.6, 0.3, 2.6), (0.9, 1.3, 1.8), (-1.8, -1.0, 1.6)]):
        sk = mesh("Sphere", (s, s * 0.55, s * 0.9), SAND if i % 2 == 0 else SAND_DARK, "SkinnedMesh")
        sk["blendShapes"] = [{"name": "Flat", "deform": "Flatten", "amount": 0.85}]
        sk["weights"] = [0]
        heaps.append(node("Heap%d" % i, (x, 0.05, z), [sk]))
    stones = []
    for i, (x, z) in enumerate([(2.3, -0.4), (-2.4, 0.6), (2.2, 1.2)]):
        stones.append(node("Stone%d" % i, (x, 0.6, z), [
            {"type": "RigidBody", "mass": 0.3, "isKinematic": True},
            {"type": "BoxCollider", "size": [0.35, 0.35, 0.35]},
            mesh("Box", (0.35, 0.35, 0.35), rgb(140, 110, 80))], rotation=(15, 30 * i, 10)))
    return template(node("Sand", components=[
        {"type": "ObstacleSand", "_obstacleType": "Sand", "_obstacleData": "Obstacles/Sand",
         "_mesh": ["Heap%d" % i for i in range(len(heaps))], "_rocks": ["Stone%d" % i for i in range(len(stones))],
         "_speed": 0.6, "_clearedSound": "Sounds/SandScatter"},
        # Low: the sand is met by what runs on the ground (wheels, or the bare body).
        trigger((5.6, 0.8, 3.2), (0, 0.4, 0))], children=heaps + stones))


def fire():
    flames = []
    for i, (x, z) in enumerate([(0.9, -0.6), (-0.4, 0.2), (0.3, 0.9), (-1.5, -0.4), (1.9, 0.6)]):
        flames.append(node("Flames%d" % i, (x, 0.2, z), [
            particles(FLAME, rgb(230, 40, 10, 40), rate=45, size=0.75, speed=2.2, life=0.75, end_size=0.25,
                      angle=12, radius=0.35, maxp=60)]))
    logs = [shape("Log%d" % i, "Cylinder", (0.3, 2.2, 0.3), rgb(70, 40, 25), (0, 0.15, -0.5 + 0.5 * i),
                  rotation=(0, 0, 90)) for i in range(3)]
    embers = [shape("Embers", "Box", (3.6, 0.08, 2.4), EMBER, (0, 0.04, 0.2))]
    waters = [node("Water%d" % i, (x, 0.3, z), [
        particles(rgb(200, 230, 255, 230), rgb(255, 255, 255, 0), rate=30, size=0.5, speed=1.5, life=1.2,
                  end_size=1.6, angle=30, radius=0.6)], active=False)
              for i, (x, z) in enumerate([(0.5, -0.3), (-0.6, 0.6)])]
    return template(node("Fire", layer=FIRE_LAYER, components=[
        {"type": "ObstacleFire", "_obstacleType": "Fire", "_obstacleData": "Obstacles/Fire",
         "_fires": ["Flames%d" % i for i in range(len(flames))], "_waters": ["Water0", "Water1"], "_hp": 4,
         "_clearedSound": "Sounds/FireHiss"},
        trigger((5.6, 3.0, 2.8), (0, 1.5, 0.1))], children=logs + embers + flames + waters))


def rock():
    pieces = []
    spots = [(-0.9, 0.45, 0.0), (0.0, 0.45, 0.0), (0.9, 0.45, 0.0), (-0.45, 1.35, 0.0), (0.45, 1.35, 0.0),
             (0.0, 2.25, 0.0), (-0.5, 0.45, 0.9), (0.5, 0.45, 0.9)]
    for i, (x, y, z) in enumerate(spots):
        pieces.append(node("Piece%d" % i, (x, y, z), [
            {"type": "RigidBody", "mass": 0.6, "isKinematic": True},
            {"type": "BoxCollider", "size": [0.85, 0.85, 0.85]},
            mesh("Box", (0.85, 0.85, 0.85), ROCK if i % 2 == 0 else ROCK_DARK)], rotation=(0, 12 * i, 4 * i)))
    dust = node("Dust", (0, 0.8, 0.2), [particles(rgb(170, 160, 150, 220), rgb(170, 160, 150, 0), rate=0,
                                                   burst=40, size=0.5, speed=3.0, life=0.9, looping=False,
                                                   end_size=1.4, angle=70, radius=0.8, gravity=0.3)],
                active=False)
    return template(node("Rock", components=[
        {"type": "ObstacleRock", "_obstacleType": "Rock", "_obstacleData": "Obstacles/Rock", "_fx": "Dust",
         "_rigidbodies": ["Piece%d" % i for i in range(len(pieces))], "_clearedSound": "Sounds/RockCrunch"},
        # In front of the pile, so that the car's first part meets the volume before the stones.
        trigger((5.6, 3.2, 1.2), (0, 1.6, -1.3))], children=pieces + [dust]))


def barrier():
    # A plank wall across the road: only a Block (it counters Precipice) breaks through; the
    # planks fall apart as a rock pile's blocks do.
    planks = []
    for i in range(4):
        for k, x in enumerate((-1.5, 0.0, 1.5)):
            planks.append(node("Plank%d" % (i * 3 + k), (x, 0.35 + 0.7 * i, 0), [
                {"type": "RigidBody", "mass": 0.4, "isKinematic": True},
                {"type": "BoxCollider", "size": [1.45, 0.65, 0.3]},
                mesh("Box", (1.45, 0.65, 0.3), rgb(250, 200, 30) if (i + k) % 2 == 0 else rgb(40, 40, 40))]))
    posts = [shape("Post%d" % k, "Box", (0.3, 3.2, 0.35), rgb(120, 80, 40), (x, 1.6, -0.05))
             for k, x in enumerate((-2.8, 2.8))]
    dust = node("Dust", (0, 1.2, 0), [particles(rgb(200, 170, 120, 220), rgb(200, 170, 120, 0), rate=0, burst=30,
                                                size=0.4, speed=3.0, life=0.8, looping=False, end_size=1.2,
                                                angle=70, radius=0.8, gravity=0.3)], active=False)
    return template(node("Barrier", components=[
        {"type": "ObstacleRock", "_obstacleType": "Precipice", "_obstacleData": "Obstacles/Barrier", "_fx": "Dust",
         "_rigidbodies": ["Plank%d" % i for i in range(len(planks))]},
        trigger((5.6, 3.2, 1.2), (0, 1.6, -0.9))], children=posts + planks + [dust]))


GAP = 6.0


def fall():
    planks = [shape("Plank%d" % i, "Box", (5.8, 0.2, 0.9), rgb(160, 105, 55) if i % 2 else rgb(140, 90, 45),
                    (0, -0.1, 0.5 + i)) for i in range(int(GAP))]
    floor = node("Floor", (0, 0, GAP / 2), [{"type": "BoxCollider", "size": [6, 1, GAP], "center": [0, -0.5, 0]}],
                 children=[dict(p, position=[0, -0.1, p["position"][2] - GAP / 2]) for p in planks])
    pit = shape("Pit", "Box", (6.2, 6, GAP), rgb(25, 20, 30), (0, -3.15, GAP / 2))
    stripes = []
    for end, z in (("Near", 0.1), ("Far", GAP - 0.1)):
        for k in range(6):
            stripes.append(shape("%sStripe%d" % (end, k), "Box", (1.0, 0.06, 0.2),
                                 rgb(250, 200, 30) if k % 2 == 0 else rgb(30, 30, 30), (-2.5 + k, 0.03, z)))
    return template(node("Fall", components=[
        {"type": "Fall", "_obstacleType": "Fall", "_obstacleData": "Obstacles/Fall", "_collider": "Floor",
         "_clearedSound": "Sounds/PlankHold", "_dropSound": "Sounds/FallGap"},
        trigger((6, 3, GAP), (0, 1.5, GAP / 2))], children=[floor, pit] + stripes))


def road(length):
    return template(node("Road", components=[
        {"type": "BoxCollider", "size": [6, 1, length], "center": [0, -0.5, length / 2]},
        dict(mesh("Box", (6, 1, length), ROAD), center=[0, -0.5, length / 2])]))


# ---- the monster

def monster():
    model = node("Model", components=[
        {"type": "AnimationStateMachine", "_controller": "Animations/Monster"},
        {"type": "EnemyAnimation", "_enemy": "Monster"}], children=[
        shape("Body", "Sphere", (1.5, 1.6, 1.4), PURPLE, (0, 1.0, 0)),
        shape("Belly", "Sphere", (1.1, 1.1, 0.9), rgb(200, 150, 230), (0.0, 0.85, 0.3)),
        shape("HornL", "Cone", (0.25, 0.6, 0.25), rgb(250, 240, 220), (-0.45, 1.9, 0), rotation=(0, 0, 20)),
        shape("HornR", "Cone", (0.25, 0.6, 0.25), rgb(250, 240, 220), (0.45, 1.9, 0), rotation=(0, 0, -20)),
        shape("EyeL", "Sphere", (0.32, 0.32, 0.2), rgb(255, 255, 120), (-0.3, 1.35, 0.6)),
        shape("EyeR", "Sphere", (0.32, 0.32, 0.2), rgb(255, 255, 120), (0.3, 1.35, 0.6)),
        shape("EyeBackL", "Sphere", (0.3, 0.3, 0.2), rgb(255, 255, 120), (0.72, 1.35, 0.2)),
        shape("EyeBackR", "Sphere", (0.3, 0.3, 0.2), rgb(255, 255, 120), (-0.72, 1.35, 0.2)),
        shape("Mouth", "Box", (0.7, 0.12, 0.1), rgb(60, 10, 40), (0, 0.9, 0.7)),
        shape("LegL", "Cylinder", (0.35, 0.5, 0.35), PURPLE_DARK, (-0.4, 0.25, 0)),
        shape("LegR", "Cylinder", (0.35, 0.5, 0.35), PURPLE_DARK, (0.4, 0.25, 0)),
        node("Claw", (0, 1.3, 0.3), children=[
            shape("Arm", "Box", (0.3, 0.3, 1.2), PURPLE_DARK, (0, 0, 0.6)),
            shape("Talon", "Cone", (0.3, 0.5, 0.3), rgb(250, 240, 220), (0, 0, 1.35), rotation=(90, 0, 0)),
            node("StrikeFx", (0, 0, 1.4), [particles(rgb(255, 255, 255), rgb(255, 80, 200, 0), rate=0, burst=25,
                                                     size=0.35, speed=4, life=0.35, looping=False, angle=80)],
                 active=False)]),
        node("HitPoint0", (0.6, 1.3, 0.2)),
        node("HitPoint1", (-0.3, 1.6, 0.4))])
    curve = {"keys": [[0, 0, 0, 4], [0.5, 1], [1, 0, -4, 0]]}
    enemy = node("Monster", layer=MONSTER_LAYER, rotation=(0, 180, 0), components=[
        {"type": "EnemyBase", "_animator": "Monster/Model", "_hp": 3,
         "_hitPoints": ["Monster/Model/HitPoint0", "Monster/Model/HitPoint1"], "_hitFX": "Monster/Model/Claw/StrikeFx",
         "_destroyTime": 5.0, "_boxCollider": "Monster", "_obstacleData": "Obstacles/Monster", "_moveSpeed": 0.7,
         "_pointToMove": "LandingPoint", "_moveCurve": curve, "_heigth": 2.2,
         "_leapSound": "Sounds/MonsterLeap", "_strikeSound": "Sounds/MonsterStrike",
         "_deathSound": "Sounds/MonsterDeath"},
        # Turned to face the car: the volume reaches back down the road (local +z) and across it.
        trigger((8, 3, 6), (-2.5, 1.5, 2.0))], children=[model])
    return template(node("Enemy", children=[
        dict(enemy, position=[-3.5, 0, 0]),
        node("LandingPoint", (-1.7, 0, 2.5)),
        node("Perch", (-3.5, -0.2, 0), [mesh("Box", (1.8, 0.4, 1.8), ROCK_DARK)], children=[
            node("Trigger", components=[{"type": "EnemyTrigger"}])])]))


def monster_controller():
    attack = {"length": 1.4, "loop": False, "curves": [
        {"path": "Claw", "property": "rotation",
         "x": {"keys": [[0, 0], [0.2, -70], [0.3, 40], [0.5, -70], [0.75, 0], [0.9, -70], [1.0, 40], [1.4, 0]]}},
        {"path": "", "property": "scale",
         "y": {"keys": [[0, 1], [0.3, 0.85], [0.5, 1.05], [1.0, 0.85], [1.4, 1]]}}],
        "events": [{"time": 0.3, "name": "Hit"}, {"time": 1.0, "name": "Hit"}]}
    idle = {"length": 1.0, "loop": True, "curves": [
        {"path": "", "property": "scale", "y": {"keys": [[0, 1], [0.5, 1.08], [1, 1]]}}]}
    dead = {"length": 0.6, "loop": False, "curves": [
        {"path": "", "property": "scale", "y": {"keys": [[0, 1], [0.6, 0.25]]},
         "x": {"keys": [[0, 1], [0.6, 1.3]]}, "z": {"keys": [[0, 1], [0.6, 1.3]]}},
        {"path": "", "property": "rotation", "z": {"keys": [[0, 0], [0.6, 80]]}}]}
    return {"type": "AnimatorController",
            "parameters": [{"name": "Hit", "type": "trigger"}, {"name": "Die", "type": "bool", "default": False}],
            "defaultState": "Idle",
            "states": [{"name": "Idle", "clip": idle}, {"name": "Attack", "clip": attack},
                       {"name": "Rest", "clip": idle}, {"name": "Dead", "clip": dead}],
            "transitions": [
                {"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Hit"}]},
                {"from": "Attack", "to": "Rest", "exitTime": 1},
                {"from": "Idle", "to": "Dead", "conditions": [{"parameter": "Die", "equals": True}]},
                {"from": "Attack", "to": "Dead", "conditions": [{"parameter": "Die", "equals": True}]},
                {"from": "Rest", "to": "Dead", "conditions": [{"parameter": "Die", "equals": True}]}]}


def hit_fx():
    return template(node("HitFx", active=False, components=[
        {"type": "Bullet", "_poolType": "Bullet"}, {"type": "AutoDisable", "_time": 0.5},
        particles(rgb(255, 240, 120), rgb(255, 80, 20, 0), rate=0, burst=20, size=0.3, speed=4, life=0.4,
                  looping=False, angle=90)]))


# ---- pickups

def pickup():
    crate = node("Crate", components=[{"type": "BoxCollider", "size": [0.9, 0.9, 0.9]}], children=[
        shape("Box", "Box", (0.9, 0.9, 0.9), rgb(200, 140, 70)),
        shape("BandA", "Box", (0.95, 0.15, 0.95), rgb(120, 80, 40)),
        shape("BandB", "Box", (0.15, 0.95, 0.95), rgb(120, 80, 40)),
        shape("Star", "Sphere", (0.45, 0.45, 0.45), rgb(255, 230, 60), (0.5, 0, 0))])
    # Room and full differ in shape and lightness, not in hue alone: a light ring with a "+"
    # over the crate, or a dark one with an "x" (the sign's bars face the camera, in z and y).
    def sign(angle, color):
        return node("Sign", (0, 1.45, 0), children=[
            shape("BarA", "Box", (0.1, 0.7, 0.16), color, rotation=(angle, 0, 0)),
            shape("BarB", "Box", (0.1, 0.7, 0.16), color, rotation=(angle + 90, 0, 0))])
    zone_full = node("ZoneFull", (0, -0.4, 0), [mesh("Cylinder", (2.4, 0.05, 2.4), rgb(140, 25, 25, 190))],
                     children=[sign(45, rgb(150, 20, 20))], active=False)
    zone_room = node("ZoneRoom", (0, -0.4, 0), [mesh("Cylinder", (2.4, 0.05, 2.4), rgb(120, 240, 140, 150))],
                     children=[node("Glow", components=[particles(rgb(120, 255, 140), rgb(120, 255, 140, 0), rate=12,
                                                                  size=0.25, speed=1.2, life=1.0, radius=1.0)]),
                               sign(0, rgb(150, 255, 170))],
                     active=False)
    return template(node("Pickup", components=[
        {"type": "RigidBody", "mass": 1.0, "isKinematic": True, "freezeRotationX": True, "freezeRotationY": True,
         "freezeRotationZ": True},
        # Wider than the crate: the car touches the volume before it could shove the crate.
        trigger((2.6, 2.4, 2.0), (0, 0.6, 0)),
        {"type": "BonusBase", "_idDetail": 200, "_rb": ".", "_fxZones": ["ZoneFull", "ZoneRoom"],
         "_fxTemplates": ["Templates/Course/PickupFx", "Templates/Course/PickupFullFx"],
         "_pickupSound": "Sounds/Pickup", "_fullSound": "Sounds/Refuse"}],
        children=[crate, zone_full, zone_room]))


def pickup_fx(name, color):
    return template(node(name, components=[
        particles(color, rgb(255, 255, 255, 0), rate=0, burst=40, size=0.4, speed=4.5, life=0.7, looping=False,
                  angle=60, gravity=0.4),
        {"type": "AutoDisable", "_time": 1.0}]))


# ---- the finish line

def finish():
    white, black = rgb(242, 242, 242), rgb(20, 20, 26)

    def sq(name, pos, size, k):
        return shape(name, "Box", size, white if k % 2 == 0 else black, pos)

    children = []
    # Chequered posts, two squares deep along the course; the near one faces the camera.
    for side, x in (("Near", 3.3), ("Far", -3.3)):
        children.append(node(side + "Post", (x, 0, 0), children=[
            sq("Sq_%d_%d" % (r, c), (0, 0.25 + 0.5 * r, -0.25 + 0.5 * c), (0.5, 0.5, 0.5), r + c)
            for r in range(9) for c in range(2)]))
    children.append(node("Beam", children=[
        sq("Sq_%d_%d" % (r, c), (-3.25 + 0.5 * c, 4.75 + 0.5 * r, 0), (0.5, 0.5, 0.55), r + c)
        for r in range(2) for c in range(14)]))
    children.append(shape("Flag", "Box", (0.08, 1.2, 1.6), rgb(242, 51, 64), (3.6, 3.2, 0.9)))
    children.append(shape("FlagPole", "Box", (0.1, 4.0, 0.1), rgb(204, 204, 217), (3.6, 2.0, 0.1)))
    children.append(node("Line", children=[
        sq("Sq_%d_%d" % (r, c), (-2.75 + 0.5 * c, 0.02, -0.25 + 0.5 * r), (0.5, 0.04, 0.5), r + c)
        for c in range(12) for r in range(2)]))
    for name, x, color in (("ConfettiNear", 3.3, rgb(255, 217, 25)), ("ConfettiFar", -3.3, rgb(51, 178, 255))):
        children.append(node(name, (x, 5.5, 0), [
            particles(color, rgb(255, 255, 255, 50), rate=60, burst=30, size=0.35, speed=7.0, life=1.6,
                      end_size=0.6, gravity=0.6, angle=35, duration=1.5, maxp=120)], active=False))
    return template(node("Finish", components=[
        trigger((6.0, 5.0, 1.0), (0, 2.5, 0)),
        {"type": "Finish", "_fx": ["ConfettiNear", "ConfettiFar"], "_finishSound": "Sounds/Finish"}],
        children=children))


# ---- HUD data and icons

def in_poly(x, y, pts):
    inside = False
    for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def box(x0, y0, x1, y1):
    return lambda x, y: x0 <= x <= x1 and y0 <= y <= y1


def poly(*pts):
    return lambda x, y: in_poly(x, y, list(pts))


def flame(cx, cy, r, tip):
    # a drop standing on its round end, the point up
    return lambda x, y: disc(cx, cy, r)(x, y) or (tip <= y <= cy and abs(x - cx) <= r * (y - tip) / (cy - tip))


def stripes(x, y):
    return int((x + y) / 0.11) % 2 == 0


# Each kind's picture differs in shape, not only in colour, so it reads on a small marker and
# in greyscale: a heap, a flame, a boulder, a striped board, a gap with a drop, a horned head.
# Shapes on a unit square (y down), later ones on top; the kind's colour rings the disc.
YELLOW, BLACK, WHITE = (250, 200, 30), (25, 25, 30), (240, 240, 240)
ICONS = {
    "Sand": ((240, 200, 80), [
        (lambda x, y: 0.40 + 1.7 * (x - 0.5) ** 2 <= y <= 0.76, (240, 200, 80)),
        (disc(0.38, 0.66, 0.045), (140, 100, 40)), (disc(0.56, 0.57, 0.04), (140, 100, 40)),
        (disc(0.64, 0.69, 0.045), (140, 100, 40))]),
    "Fire": ((255, 130, 30), [
        (flame(0.5, 0.62, 0.21, 0.14), (255, 110, 20)), (flame(0.5, 0.68, 0.11, 0.38), (255, 225, 70))]),
    "Rock": ((150, 150, 158), [
        (poly((0.20, 0.74), (0.26, 0.44), (0.44, 0.27), (0.67, 0.31), (0.82, 0.50), (0.80, 0.74)), (150, 150, 158)),
        (poly((0.44, 0.27), (0.67, 0.31), (0.60, 0.46), (0.40, 0.44)), (195, 195, 202)),
        (poly((0.55, 0.52), (0.60, 0.54), (0.50, 0.74), (0.46, 0.74)), (80, 80, 88))]),
    "Barrier": ((220, 60, 40), [
        (box(0.27, 0.52, 0.34, 0.80), (220, 220, 220)), (box(0.66, 0.52, 0.73, 0.80), (220, 220, 220)),
        (lambda x, y: box(0.15, 0.34, 0.85, 0.56)(x, y) and stripes(x, y), YELLOW),
        (lambda x, y: box(0.15, 0.34, 0.85, 0.56)(x, y) and not stripes(x, y), BLACK)]),
    "Fall": ((120, 90, 60), [
        (box(0.10, 0.44, 0.36, 0.60), (175, 130, 80)), (box(0.64, 0.44, 0.90, 0.60), (175, 130, 80)),
        (box(0.455, 0.22, 0.545, 0.58), WHITE),
        (lambda x, y: 0.56 <= y <= 0.82 and abs(x - 0.5) <= 0.15 * (0.82 - y) / 0.26, WHITE)]),
    "Monster": ((150, 60, 200), [
        (poly((0.30, 0.44), (0.22, 0.14), (0.44, 0.36)), (235, 225, 200)),
        (poly((0.70, 0.44), (0.78, 0.14), (0.56, 0.36)), (235, 225, 200)),
        (disc(0.5, 0.58, 0.25), (150, 60, 200)),
        (disc(0.41, 0.53, 0.065), WHITE), (disc(0.59, 0.53, 0.065), WHITE),
        (disc(0.42, 0.54, 0.03), BLACK), (disc(0.58, 0.54, 0.03), BLACK),
        (box(0.39, 0.67, 0.61, 0.71), BLACK)]),
}
ICON_SIZE, ICON_SAMPLES = 96, 3


def icon(path, ring, shapes):
    size = ICON_SIZE
    layers = [(disc(0.5, 0.5, 0.48), ring), (disc(0.5, 0.5, 0.42), (34, 36, 46))] + shapes
    px = [0] * (size * size * 4)
    for py in range(size):
        for qx in range(size):
            acc, hits = [0, 0, 0], 0
            for sy in range(ICON_SAMPLES):
                for sx in range(ICON_SAMPLES):
                    x, y = (qx + (sx + 0.5) / ICON_SAMPLES) / size, (py + (sy + 0.5) / ICON_SAMPLES) / size
                    colour = None
                    for inside, c in layers:
                        if inside(x, y):
                            colour = c
                    if colour:
                        hits += 1
                        acc = [a + c for a, c in zip(acc, colour)]
            if hits:
                i = (py * size + qx) * 4
                px[i:i + 4] = [round(a / hits) for a in acc] + [round(255 * hits / ICON_SAMPLES ** 2)]
    write_png(path, px, size, size)


def plain(path, color, ring):
    size = 64
    px = [0] * (size * size * 4)
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            i = (y * size + x) * 4
            if d < size / 2 - 1:
                c = ring if d > size / 2 - 6 else color
                px[i:i + 4] = [c[0], c[1], c[2], 255]
    write_png(path, px, size, size)


def hud_data():
    for name, (color, shapes) in ICONS.items():
        os.makedirs("content/Sprites/Obstacles", exist_ok=True)
        icon("content/Sprites/Obstacles/%s.png" % name, color, shapes)
        plain("content/Sprites/Obstacles/%sBackground.png" % name, (40, 40, 50), (20, 20, 25))
        plain("content/Sprites/Obstacles/%sForeground.png" % name, color, color)
        write("content/Obstacles/%s.json" % name, {
            "type": "ObstacleData", "_background": "Sprites/Obstacles/%sBackground" % name,
            "_foreground": "Sprites/Obstacles/%sForeground" % name, "_ico": "Sprites/Obstacles/%s" % name})


def main():
    write("content/Templates/Course/Finish.json", finish())
    write("content/Templates/Course/Sand.json", sand())
    write("content/Templates/Course/Fire.json", fire())
    write("content/Templates/Course/Rock.json", rock())
    write("content/Templates/Course/Fall.json", fall())
    write("content/Templates/Course/Enemy.json", monster())
    write("content/Animations/Monster.json", monster_controller())
    write("content/Templates/Course/HitFx.json", hit_fx())
    write("content/Templates/Course/Pickup.json", pickup())
    write("content/Templates/Course/PickupFx.json", pickup_fx("PickupFx", rgb(120, 255, 140)))
    write("content/Templates/Course/PickupFullFx.json", pickup_fx("PickupFullFx", rgb(255, 90, 90)))
    write("content/Templates/Course/Barrier.json", barrier())
    hud_data()


if __name__ == "__main__":
    main()
