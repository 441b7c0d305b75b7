#!/usr/bin/env python3
"""Writes the procedural parts of Fryline's world content: the belts with their slats and route points, the
lane's painted marks, the scattered trees, bushes and flowers, the saw's teeth, and the animation controllers.
Everything else under assets/Prefab is written by hand (see docs/templates.md); the numbers and colours used
here come from assets/Layout/World.json, and the rest positions of the animated parts from their templates.

    python3 tools/content/make_world_content.py           # write into the repository's assets/
    python3 tools/content/make_world_content.py DIR       # write into DIR instead (reading from assets/)
    python3 tools/content/make_world_content.py --check   # exit 1 when a committed file differs, write nothing
"""
import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import jsonfmt  # noqa: E402

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
LAYOUT = "Layout/World.json"
Y = 0.5  # height of the pieces' route over the belt
SLAT_GAP = 0.6  # metres between the belt's slats; the belt's animation runs one gap
SAW_TEETH = 8  # the idle turn of the saw is one tooth, so its loop does not jump


class Output:
    """The files one run makes: written below `root`, or only kept in memory for --check."""

    def __init__(self, root, keep_only):
        self.root = root
        self.keep_only = keep_only
        self.files = {}  # path below the root -> text

    def write(self, rel, data):
        text = jsonfmt.text(data)
        self.files[rel] = text
        if self.keep_only:
            return
        path = os.path.join(self.root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)

    def stale(self):
        """The paths whose committed file is missing or differs from what this run made."""
        out = []
        for rel, text in sorted(self.files.items()):
            try:
                with open(os.path.join(self.root, rel), encoding="utf-8") as f:
                    same = f.read() == text
            except OSError:
                same = False
            if not same:
                out.append(rel)
        return out


def read_json(assets, rel):
    with open(os.path.join(assets, rel), encoding="utf-8") as f:
        return json.load(f)


def find(tree, path):
    """The node at a '/'-separated path of child names below `tree`."""
    n = tree
    for name in path.split("/"):
        n = next((c for c in n.get("children", []) if c.get("name") == name), None)
        if n is None:
            raise KeyError("no child %s on the way to %s" % (name, path))
    return n


def rest_positions(assets):
    """Where the animated parts rest, as their templates place them: the animations start and end there."""
    pos = lambda rel, path: list(find(read_json(assets, rel), path).get("position", [0, 0, 0]))
    display = {kind: pos("Prefab/Machine/%s.json" % kind, ("Body/Head/" if kind == "Fry" else "") + "FoodDisplay")
               for kind in ("Cut", "Dusting", "Fry", "Tomato")}
    return {"saw": pos("Prefab/Machine/Cut.json", "Body/Head"), "basket": pos("Prefab/Machine/Fry.json", "Body/Head"),
            "tomato": pos("Prefab/Machine/Tomato.json", "Body/Head"), "press": pos("Prefab/Machine/Plucker.json", "Body/Press"),
            "display": display}


def mesh(shape, size, color, shadow=False, segments=None):
    c = {"type": "MeshRenderer", "mesh": shape, "size": size, "color": color}
    if shadow:
        c["castShadow"] = True
    if segments:
        c["segments"] = segments
    return c


def node(name, pos=None, children=None, components=None, rot=None, scale=None):
    n = {"name": name}
    if pos is not None and any(abs(v) > 1e-9 for v in pos):
        n["position"] = pos
    if rot is not None and any(abs(v) > 1e-9 for v in rot):
        n["rotation"] = rot
    if scale is not None:
        n["scale"] = scale
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def box(name, pos, size, color, shadow=False, rot=None, **kw):
    return node(name, pos, components=[mesh("Box", size, color, shadow=shadow)], rot=rot, **kw)


def shape(name, kind, pos, size, color, shadow=False, rot=None, segments=None, **kw):
    return node(name, pos, components=[mesh(kind, size, color, shadow=shadow, segments=segments)], rot=rot, **kw)


# ---------------------------------------------------------------- animation controllers
def key(t, v):
    return {"time": t, "value": v}

def curve(path, prop, keys):
    return {"path": path, "property": prop, "keys": keys}

def machine_controller(work_curves, idle_curves=None, duration=1.2, events=(0.25, 0.6, 1.0)):
    clips = {
        "Idle": {"duration": 1.0, "loop": True, "curves": idle_curves or []},
        "Work": {"duration": duration, "curves": work_curves,
                 "events": [{"time": events[0], "name": "MechineTake"}, {"time": events[1], "name": "MachineChange"},
                            {"time": events[2], "name": "MechinePut"}]},
        "Appear": {"duration": 0.5, "curves": [curve("Body", "scale", [key(0, [0.2, 0.2, 0.2]), key(0.3, [1.15, 1.15, 1.15]),
                                                                       key(0.5, [1, 1, 1])])]},
    }
    return {
        "parameters": [{"name": "Work", "type": "Trigger"}, {"name": "Create", "type": "Trigger"},
                       {"name": "Clear", "type": "Trigger"}],
        "clips": clips,
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Work", "clip": "Work"}, {"name": "Appear", "clip": "Appear"}],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Clear", "mode": "If"}], "canTransitionToSelf": True},
            {"from": "Any", "to": "Work", "conditions": [{"parameter": "Work", "mode": "If"}]},
            {"from": "Any", "to": "Appear", "conditions": [{"parameter": "Create", "mode": "If"}]},
            {"from": "Work", "to": "Idle", "exitTime": 1},
            {"from": "Appear", "to": "Idle", "exitTime": 1},
        ],
    }

def shake(path, t0, t1, angle, steps):
    """A rotation about z that swings between +angle and -angle `steps` times from t0 to t1."""
    keys = [key(t0, [0, 0, 0])]
    for i in range(steps):
        keys.append(key(round(t0 + (t1 - t0) * (i + 1) / (steps + 1), 3), [0, 0, angle if i % 2 == 0 else -angle]))
    keys.append(key(t1, [0, 0, 0]))
    return curve(path, "rotation", keys)

def at(p, dx=0, dy=0, dz=0):
    return [round(p[0] + dx, 3), round(p[1] + dy, 3), round(p[2] + dz, 3)]

def display_curves(rest, kind, slide=True, pop=0.6, squash=()):
    """The machine's own copy of the piece: it slides in under the tool when the machine takes the piece
    (MechineTake, 0.25 s), is squashed at the tool's strokes and pops up with its new look at the change
    (MachineChange, 0.6 s); the piece itself comes back on the belt at MechinePut (1.0 s)."""
    path = ("Body/Head/" if kind == "Fry" else "") + "FoodDisplay"
    p0 = rest["display"][kind]
    out = []
    if slide:
        out.append(curve(path, "position", [key(0, at(p0, dz=0.3)), key(0.25, at(p0, dz=0.3)), key(0.42, p0)]))
    scale = [key(0, [1, 1, 1])]
    for t in squash:
        scale += [key(round(t - 0.03, 3), [1, 1, 1]), key(t, [1.14, 0.8, 1.14]), key(round(t + 0.03, 3), [1, 1, 1])]
    scale += [key(max(round(pop - 0.02, 3), scale[-1]["time"]), [1, 1, 1]), key(pop, [1.3, 1.3, 1.3]),
              key(round(pop + 0.15, 3), [1, 1, 1])]
    out.append(curve(path, "scale", scale))
    return out

def display_rest(rest, kind):
    path = ("Body/Head/" if kind == "Fry" else "") + "FoodDisplay"
    return [curve(path, "position", [key(0, rest["display"][kind])]), curve(path, "scale", [key(0, [1, 1, 1])]),
            curve(path, "rotation", [key(0, [0, 0, 0])])]

def hold(path, prop, value):
    return curve(path, prop, [key(0, value)])

def write_anims(out, rest):
    """The animation controllers; `rest` holds where the moving parts rest, read from their templates."""
    # Cut: the spinning saw slides across the belt through the whole bird, back and out; the piece is cut.
    x0 = rest["saw"]
    out.write("Anim/Machine_Cut.json", machine_controller(
        [curve("Body/Head", "position", [key(0, x0), key(0.28, x0), key(0.42, at(x0, dx=-0.95)), key(0.47, at(x0, dx=-0.8)),
                                         key(0.52, at(x0, dx=-0.98)), key(0.64, x0)]),
         curve("Body/Head/Saw", "rotation", [key(0, [0, 0, 0]), key(1.2, [0, 1440, 0])])]
        + display_curves(rest, "Cut", squash=(0.43, 0.52)),
        [curve("Body/Head/Saw", "rotation", [key(0, [0, 0, 0]), key(1, [0, 360 / SAW_TEETH, 0])]),
         hold("Body/Head", "position", x0)] + display_rest(rest, "Cut")))
    # Dusting: the hopper shakes, a cloud of flour covers the turning piece and clears on a floury one.
    out.write("Anim/Machine_Dusting.json", machine_controller(
        [shake("Body/Head", 0.3, 0.9, 9, 7),
         curve("Body/Cloud", "scale", [key(0, [0, 0, 0]), key(0.36, [0, 0, 0]), key(0.46, [0.9, 0.8, 0.9]),
                                       key(0.6, [1.15, 1, 1.15]), key(0.8, [1, 0.9, 1]), key(0.96, [0, 0, 0])]),
         curve("FoodDisplay", "rotation", [key(0, [0, 0, 0]), key(0.4, [0, 0, 0]), key(0.95, [0, 360, 0])])]
        + display_curves(rest, "Dusting"),
        [hold("Body/Head", "rotation", [0, 0, 0]), hold("Body/Cloud", "scale", [0, 0, 0])] + display_rest(rest, "Dusting")))
    # Fry: the basket scoops the piece, sinks it in the bubbling oil, lifts it out golden and steaming and sets it
    # back on the belt.
    b0 = rest["basket"]
    out.write("Anim/Machine_Fry.json", machine_controller(
        [curve("Body/Head", "position", [key(0, b0), key(0.2, [0, 0.52, 0]), key(0.3, [0, 0.3, 0]), key(0.55, [0, 0.3, 0]),
                                         key(0.74, [0, 1.2, 0]), key(0.88, [0, 1.2, 0]), key(1.0, [0, 0.52, 0]),
                                         key(1.2, b0)]),
         curve("Body/Oil", "scale", [key(0, [1, 1, 1]), key(0.3, [1, 1, 1]), key(0.38, [1.03, 2.6, 1.03]),
                                     key(0.46, [1, 1.2, 1]), key(0.54, [1.03, 2.6, 1.03]), key(0.62, [1, 1, 1])]),
         curve("Body/Splash", "scale", [key(0, [0, 0, 0]), key(0.26, [0, 0, 0]), key(0.34, [1, 1, 1]),
                                        key(0.45, [1.08, 1.5, 1.08]), key(0.55, [0.85, 1, 0.85]), key(0.66, [1, 1.3, 1]),
                                        key(0.76, [0, 0, 0])]),
         curve("Body/Steam", "position", [key(0, [0, 1.1, 0]), key(0.7, [0, 1.1, 0]), key(1.15, [0, 2.0, -0.1])]),
         curve("Body/Steam", "scale", [key(0, [0, 0, 0]), key(0.7, [0, 0, 0]), key(0.82, [1, 1, 1]),
                                       key(1.1, [1.4, 1.4, 1.4]), key(1.2, [0, 0, 0])])]
        + display_curves(rest, "Fry", slide=False, pop=0.76),
        [curve("Body/Oil", "scale", [key(0, [1, 1, 1]), key(0.5, [1.03, 1.6, 1.03]), key(1, [1, 1, 1])]),
         hold("Body/Head", "position", b0), hold("Body/Splash", "scale", [0, 0, 0]),
         hold("Body/Steam", "scale", [0, 0, 0])] + display_rest(rest, "Fry")))
    # Tomato: the tomato leans over the piece, is squeezed and squirts red sauce on it.
    t0 = rest["tomato"]
    tw = [0, 1.45, 0.3]
    out.write("Anim/Machine_Tomato.json", machine_controller(
        [curve("Body/Head", "position", [key(0, t0), key(0.25, t0), key(0.38, tw), key(0.85, tw), key(1.05, t0)]),
         curve("Body/Head/Tomato", "scale", [key(0, [1, 1, 1]), key(0.4, [1, 1, 1]), key(0.5, [1.25, 0.72, 1.25]),
                                             key(0.75, [1.18, 0.8, 1.18]), key(0.9, [1, 1, 1])]),
         curve("Body/Head/Nozzle/Stream", "scale", [key(0, [1, 0, 1]), key(0.44, [1, 0, 1]), key(0.5, [1, 1, 1]),
                                                     key(0.76, [1, 1, 1]), key(0.84, [1, 0, 1])]),
         curve("Body/Splat", "scale", [key(0, [0, 0, 0]), key(0.48, [0, 0, 0]), key(0.58, [1, 1, 1]),
                                       key(0.62, [1.1, 1, 1.1]), key(0.66, [0, 0, 0])])]
        + display_curves(rest, "Tomato", squash=(0.55,)),
        [curve("Body/Head/Tomato", "scale", [key(0, [1, 1, 1]), key(0.5, [1.05, 0.95, 1.05]), key(1, [1, 1, 1])]),
         hold("Body/Head", "position", t0), hold("Body/Head/Nozzle/Stream", "scale", [1, 0, 1]),
         hold("Body/Splat", "scale", [0, 0, 0])] + display_rest(rest, "Tomato")))
    # The belt: its slats run one slat spacing along the way the pieces go, at the pieces' speed, and jump
    # back, so the belt seems to run without end.
    out.write("Anim/Belt.json", {
        "clips": {"Run": {"duration": SLAT_GAP, "loop": True, "curves": [
            curve("Slats", "position", [key(0, [0, 0, 0]), key(SLAT_GAP, [0, 0, -SLAT_GAP])])]}},
        "states": [{"name": "Run", "clip": "Run"}],
        "defaultState": "Run",
    })
    # The start machine: the press stamps and a piece drops out ("Create").
    out.write("Anim/StartMachine.json", {
        "parameters": [{"name": "Create", "type": "Trigger"}],
        "clips": {
            "Idle": {"duration": 1.5, "loop": True, "curves": [
                # The world's paint of the body and hopper moves with them.
                curve(p, "scale", [key(0, [1, 1, 1]), key(0.75, [1.04, 0.97, 1.04]), key(1.5, [1, 1, 1])])
                for p in ("Body/Hopper", "Paint/Hopper")]},
            "Create": {"duration": 0.8, "curves": [
                curve("Body/Press", "position", [key(0, rest["press"]), key(0.3, at(rest["press"], dy=-0.32)), key(0.45, at(rest["press"], dy=-0.32)),
                                              key(0.8, rest["press"])]),
            ] + [curve(p, "scale", [key(0, [1, 1, 1]), key(0.35, [1.05, 0.94, 1.05]), key(0.8, [1, 1, 1])])
                 for p in ("Body", "Paint")],
                "events": [{"time": 0.4, "name": "Create"}]},
        },
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Create", "clip": "Create"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Any", "to": "Create", "conditions": [{"parameter": "Create", "mode": "If"}],
                         "canTransitionToSelf": True},
                        {"from": "Create", "to": "Idle", "exitTime": 1}],
    })
    # The baler closes its lid on each piece.
    out.write("Anim/Baler.json", {
        "parameters": [{"name": "Pack", "type": "Trigger"}],
        "clips": {"Idle": {"duration": 1, "loop": True},
                  "Pack": {"duration": 0.6, "curves": [curve("Press", "position", [key(0, [0, 1.45, 0]), key(0.2, [0, 0.95, 0]),
                                                                                   key(0.35, [0, 0.95, 0]), key(0.6, [0, 1.45, 0])])]}},
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Pack", "clip": "Pack"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Any", "to": "Pack", "conditions": [{"parameter": "Pack", "mode": "If"}],
                         "canTransitionToSelf": True},
                        {"from": "Pack", "to": "Idle", "exitTime": 1}],
    })
    # The porter: stand or walk, empty-handed or carrying.
    arms_down = [curve("ArmL", "rotation", [key(0, [0, 0, 0])]), curve("ArmR", "rotation", [key(0, [0, 0, 0])])]
    arms_up = [curve("ArmL", "rotation", [key(0, [-80, 0, 0])]), curve("ArmR", "rotation", [key(0, [-80, 0, 0])])]
    bob = curve("Body", "position", [key(0, [0, 0, 0]), key(0.25, [0, 0.06, 0]), key(0.5, [0, 0, 0])])
    swing = [curve("ArmL", "rotation", [key(0, [30, 0, 0]), key(0.25, [-30, 0, 0]), key(0.5, [30, 0, 0])]),
             curve("ArmR", "rotation", [key(0, [-30, 0, 0]), key(0.25, [30, 0, 0]), key(0.5, [-30, 0, 0])])]
    legs = [curve("LegL", "rotation", [key(0, [-25, 0, 0]), key(0.25, [25, 0, 0]), key(0.5, [-25, 0, 0])]),
            curve("LegR", "rotation", [key(0, [25, 0, 0]), key(0.25, [-25, 0, 0]), key(0.5, [25, 0, 0])])]
    still_legs = [curve("LegL", "rotation", [key(0, [0, 0, 0])]), curve("LegR", "rotation", [key(0, [0, 0, 0])])]
    out.write("Anim/Worker.json", {
        "parameters": [{"name": "MoveSpeed", "type": "Float", "default": 0}, {"name": "Carry", "type": "Bool"}],
        "clips": {
            "Idle": {"duration": 1, "loop": True, "curves": arms_down + still_legs + [curve("Body", "position", [key(0, [0, 0, 0])])]},
            "Walk": {"duration": 0.5, "loop": True, "curves": swing + legs + [bob]},
            "CarryIdle": {"duration": 1, "loop": True, "curves": arms_up + still_legs + [curve("Body", "position", [key(0, [0, 0, 0])])]},
            "CarryWalk": {"duration": 0.5, "loop": True, "curves": arms_up + legs + [bob]},
        },
        "states": [{"name": n, "clip": n} for n in ["Idle", "Walk", "CarryIdle", "CarryWalk"]],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Any", "to": "CarryWalk", "conditions": [{"parameter": "Carry", "mode": "If"},
                                                              {"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]},
            {"from": "Any", "to": "CarryIdle", "conditions": [{"parameter": "Carry", "mode": "If"},
                                                              {"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.5}]},
            {"from": "Any", "to": "Walk", "conditions": [{"parameter": "Carry", "mode": "IfNot"},
                                                         {"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]},
            {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Carry", "mode": "IfNot"},
                                                         {"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.5}]},
        ],
    })
    # The breeder: stands or walks; on "Catch" bends down and grabs (the grab raises "CatchChicken"), then carries
    # the chicken in both arms, walking, until "Catch" goes off.
    grab = [curve("ArmL", "rotation", [key(0, [0, 0, 0]), key(0.35, [-100, 0, 0]), key(0.6, [-80, 0, 0])]),
            curve("ArmR", "rotation", [key(0, [0, 0, 0]), key(0.35, [-100, 0, 0]), key(0.6, [-80, 0, 0])]),
            curve("Body", "rotation", [key(0, [0, 0, 0]), key(0.3, [35, 0, 0]), key(0.6, [0, 0, 0])])]
    upright = curve("Body", "rotation", [key(0, [0, 0, 0])])
    out.write("Anim/Breeder.json", {
        "parameters": [{"name": "MoveSpeed", "type": "Float", "default": 0}, {"name": "Catch", "type": "Bool"}],
        "clips": {
            "Idle": {"duration": 1, "loop": True, "curves": arms_down + still_legs + [upright, curve("Body", "position", [key(0, [0, 0, 0])])]},
            "Walk": {"duration": 0.5, "loop": True, "curves": swing + legs + [bob, upright]},
            "Catch": {"duration": 0.6, "curves": grab + still_legs, "events": [{"time": 0.4, "name": "CatchChicken"}]},
            "Carry": {"duration": 0.5, "loop": True, "curves": arms_up + legs + [bob, upright]},
        },
        "states": [{"name": n, "clip": n} for n in ["Idle", "Walk", "Catch", "Carry"]],
        "defaultState": "Idle",
        "transitions": [
            {"from": "Idle", "to": "Catch", "conditions": [{"parameter": "Catch", "mode": "If"}]},
            {"from": "Walk", "to": "Catch", "conditions": [{"parameter": "Catch", "mode": "If"}]},
            {"from": "Catch", "to": "Carry", "exitTime": 1},
            {"from": "Carry", "to": "Walk", "conditions": [{"parameter": "Catch", "mode": "IfNot"},
                                                          {"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]},
            {"from": "Carry", "to": "Idle", "conditions": [{"parameter": "Catch", "mode": "IfNot"},
                                                          {"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.5}]},
            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "MoveSpeed", "mode": "Greater", "threshold": 0.5}]},
            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "MoveSpeed", "mode": "Less", "threshold": 0.5}]},
        ],
    })
    # A caught chicken flaps and wriggles in the breeder's arms.
    out.write("Anim/Struggle.json", {
        "parameters": [{"name": "Struggle", "type": "Bool"}],
        "clips": {
            "Still": {"duration": 1, "loop": True, "curves": [curve("", "rotation", [key(0, [0, 0, 0])]),
                                                             curve("WingL", "rotation", [key(0, [0, 0, 0])]),
                                                             curve("WingR", "rotation", [key(0, [0, 0, 0])])]},
            "Struggle": {"duration": 0.3, "loop": True, "curves": [
                curve("", "rotation", [key(0, [0, 0, -12]), key(0.15, [0, 0, 12]), key(0.3, [0, 0, -12])]),
                curve("WingL", "rotation", [key(0, [0, 0, 0]), key(0.075, [0, 0, 60]), key(0.15, [0, 0, 0]),
                                            key(0.225, [0, 0, 60]), key(0.3, [0, 0, 0])]),
                curve("WingR", "rotation", [key(0, [0, 0, 0]), key(0.075, [0, 0, -60]), key(0.15, [0, 0, 0]),
                                            key(0.225, [0, 0, -60]), key(0.3, [0, 0, 0])])]},
        },
        "states": [{"name": "Still", "clip": "Still"}, {"name": "Struggle", "clip": "Struggle"}],
        "defaultState": "Still",
        "transitions": [
            {"from": "Still", "to": "Struggle", "conditions": [{"parameter": "Struggle", "mode": "If"}]},
            {"from": "Struggle", "to": "Still", "conditions": [{"parameter": "Struggle", "mode": "IfNot"}]},
        ],
    })
    # The money text rises, grows and shrinks away, then goes back to the pool.
    out.write("Anim/FxMoney.json", {
        "clips": {"Rise": {"duration": 1.2, "curves": [
            curve("Canvas", "position", [key(0, [0, 0, 0]), key(1.2, [0, 1.6, 0])]),
            curve("Canvas", "scale", [key(0, [0.006, 0.006, 0.006]), key(0.2, [0.016, 0.016, 0.016]),
                                      key(0.9, [0.014, 0.014, 0.014]), key(1.2, [0.004, 0.004, 0.004])])],
            "events": [{"time": 1.2, "name": "RecycleText"}]}},
        "states": [{"name": "Rise", "clip": "Rise"}],
        "defaultState": "Rise",
    })

# ---------------------------------------------------------------- the saw's teeth
def saw():
    """A flat round saw with teeth, turning about its upright axis, so the camera above sees it spin."""
    teeth = []
    for i in range(SAW_TEETH):
        a = 360.0 * i / SAW_TEETH
        r = math.radians(a)
        teeth.append(box("Tooth%d" % i, [round(0.36 * math.cos(r), 4), 0, round(0.36 * math.sin(r), 4)],
                         [0.12, 0.035, 0.12], "#8C96A3", rot=[0, 45 - a, 0]))
    return node("Saw", children=[
        shape("Disc", "Cylinder", [0, 0, 0], [0.72, 0.03, 0.72], "#E4E9EF", segments=24),
        shape("Hub", "Cylinder", [0, 0.03, 0], [0.2, 0.06, 0.2], "#CF4A40"),
        box("Mark", [0.18, 0.02, 0], [0.2, 0.02, 0.05], "#CF4A40"),
    ] + teeth)


# ---------------------------------------------------------------- belts
def belt_piece(name, z0, z1, p):
    length = abs(z0 - z1)
    zc = (z0 + z1) / 2
    # The slats run with the pieces (Anim/Belt moves them one gap toward the belt's end and jumps back), so
    # the last one stops a gap short of the end.
    slats, z = [], z0 - 0.15
    while z - SLAT_GAP >= z1 + 0.05:
        slats.append(box("Slat%d" % len(slats), [0, 0.487, round(z, 3)], [0.84, 0.014, 0.12], p["slat"]))
        z -= SLAT_GAP
    return node(name, components=[{"type": "Animator", "controller": "Anim/Belt"}], children=[
        box("Bed", [0, 0.22, zc], [1.0, 0.44, length], p["belt"], True),
        box("Top", [0, 0.46, zc], [0.86, 0.04, length], p["beltTop"]),
        box("RailL", [-0.52, 0.5, zc], [0.08, 0.14, length], p["rail"]),
        box("RailR", [0.52, 0.5, zc], [0.08, 0.14, length], p["rail"]),
        node("Slats", children=slats),
    ])


def points(name, pts):
    return node(name, children=[node("P%d" % i, pt) for i, pt in enumerate(pts)])


def num(v):
    """A whole number as an int, so the files read 13 rather than 13.0."""
    v = round(v, 3)
    return int(v) if v == int(v) else v


def belt(layout, p):
    """The belt from the start machine to the end of the fourth floor: one piece a segment (shown as floors
    open), the pieces' route points over each, and the world's finish with its coloured guides."""
    step, end = layout["floorStep"], layout["beltEndZ"]
    ends = [layout["beltStartZ"]] + [num(end - step * i) for i in range(4)]
    segs = list(zip(ends[:-1], ends[1:]))
    # The route of segment 0 starts under the start machine's chute; each later one a half floor above its end.
    route = [points("0", [[0, Y, num(ends[0] - 0.8)], [0, Y, ends[1]]])]
    route += [points(str(i), [[0, Y, num(b + step / 2)], [0, Y, b]]) for i, (a, b) in enumerate(segs) if i > 0]
    guide = lambda name, x, active=None: dict(node(name, children=[box("Guide", [x, 0.6, -0.3], [0.3, 0.5, 0.8], p["accent"], True)]),
                                              **({"active": active} if active is not None else {}))
    finish = {"template": "Prefab/World/Finish", "name": "Finish", "position": [0, 0, end], "children": [
        node("Processing point_5", children=[guide("Interface L", -0.75), guide("Interface R", 0.75, False)]),
        box("FinishBelt", [0, 0.23, -0.9], [1.0, 0.46, 1.8], p["belt"], True)]}
    return node("Belt", children=[
        node("BeltRoot", children=[belt_piece("Belt%d" % i, a, b, p) for i, (a, b) in enumerate(segs)]),
        node("PointRoot", children=route),
        finish,
    ])


# ---------------------------------------------------------------- the lane's marks
def lane_marks(layout, p):
    """Concrete joints across the lane every 3 m and painted edges, so the empty lane reads as a factory yard,
    and painted corners where each floor will stand; the floors cover them where they stand."""
    marks = [box("Joint%d" % i, [0, 0.024, z], [7.2, 0.004, 0.06], p["laneLine"]) for i, z in enumerate(range(-5, 26, 3))]
    marks += [box("Seam%s" % n, [x, 0.024, 9.5], [0.06, 0.004, 32.6], p["laneLine"]) for n, x in (("L", -2.0), ("R", 2.0))]
    marks += [box("Edge%s" % n, [x, 0.026, 9.5], [0.12, 0.006, 32.8], p["edge"]) for n, x in (("L", -3.5), ("R", 3.5))]
    plots = []
    for i in range(4):
        zc = layout["floorRootZ"] - layout["floorStep"] * i
        for cx, cz in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
            x, z = cx * 3.1, zc + cz * 2.6
            plots.append(box("P%d_%d%dX" % (i, cx + 1, cz + 1), [x - cx * 0.35, 0.03, z], [0.8, 0.006, 0.14], p["plot"]))
            plots.append(box("P%d_%d%dZ" % (i, cx + 1, cz + 1), [x, 0.03, z - cz * 0.33], [0.14, 0.006, 0.8], p["plot"]))
    return node("LaneMarks", children=marks + [node("Plots", children=plots)])


# ---------------------------------------------------------------- scattered trees, bushes and flowers
def tree(name, pos, p):
    if p["trees"] == "palm":
        return node(name, pos, children=[
            shape("Trunk", "Cylinder", [0, 1.2, 0], [0.25, 2.4, 0.25], p["trunk"], True, rot=[0, 0, 8]),
            shape("Crown", "Sphere", [0.2, 2.5, 0], [1.6, 0.45, 1.6], p["tree"], True),
            shape("Crown2", "Sphere", [0.2, 2.75, 0], [1.0, 0.35, 1.0], p["leaf"], True)])
    return node(name, pos, children=[
        shape("Trunk", "Cylinder", [0, 0.5, 0], [0.3, 1.0, 0.3], p["trunk"], True),
        shape("Crown", "Cone", [0, 1.6, 0], [1.4, 1.8, 1.4], p["tree"], True),
        shape("Top", "Cone", [0, 2.4, 0], [0.9, 1.1, 0.9], p["leaf"], True)])


def bush(name, pos, p, size=1.0):
    return node(name, pos, scale=size, children=[
        shape("Ball", "Sphere", [0, 0.35, 0], [0.9, 0.7, 0.9], p["bush"], True),
        shape("Ball2", "Sphere", [0.35, 0.25, 0.15], [0.55, 0.5, 0.55], p["leaf"], True)])


def flowers(name, pos, p, seed):
    kids = []
    for i in range(5):
        a = math.radians(seed * 47 + i * 72)
        r = 0.25 + 0.12 * ((seed + i) % 3)
        kids.append(shape("F%d" % i, "Sphere", [round(r * math.cos(a), 3), 0.12, round(r * math.sin(a), 3)], [0.24, 0.16, 0.24],
                          p["flowers"][(seed + i) % len(p["flowers"])]))
    return node(name, pos, scale=1.5, children=[shape("Leaves", "Sphere", [0, 0.04, 0], [0.75, 0.08, 0.75], p["leaf"])] + kids)


def scenery(p):
    """Trees around the lane and a grove behind the start yard (the far field tall screens show), bushes and
    flower beds along the lane (clear of the truck bay, which reaches x = 4.6 as it follows the floors down), a
    lamp at each corner of the start yard and the farm's path to the plucker."""
    out = [tree("Tree%d" % i, pos, p) for i, pos in enumerate(
        # The truck yard sweeps the left of the lane below z = 10 as floors open, so no tree stands there.
        [[-5.5, 0, 18], [5.5, 0, 15], [-12, 0, 6], [5.8, 0, 4], [-12.5, 0, -3], [5.4, 0, -3], [-5.5, 0, 29], [4.5, 0, 27],
         [-7, 0, 12.5], [7.5, 0, 10]])]
    out += [tree("Grove%d" % i, pos, p) for i, pos in enumerate(
        [[-9.5, 0, 33], [-4, 0, 34.5], [1.5, 0, 33.2], [6.5, 0, 34], [11, 0, 32.5], [-12, 0, 38], [-6.5, 0, 39.5],
         [-0.5, 0, 38.5], [4.5, 0, 40], [9.5, 0, 38.8], [14, 0, 36]])]
    out += [bush("Bush%d" % i, pos, p, k) for i, (pos, k) in enumerate([
        ([-4.4, 0, 21.0], 1.0), ([4.5, 0, 22.5], 1.2), ([-4.5, 0, 16.5], 0.9), ([4.4, 0, 18.2], 1.0),
        ([-4.6, 0, 11.2], 1.1), ([5.6, 0, 8.0], 0.9), ([5.6, 0, -1.0], 1.0), ([5.8, 0, 0.5], 1.1),
        ([3.0, 0, 27.2], 1.0), ([-1.5, 0, 27.4], 0.8)])]
    out += [flowers("Flowers%d" % i, pos, p, i) for i, pos in enumerate([
        [-5.2, 0, 26.0], [4.6, 0, 25.6], [4.3, 0, 14.0], [-4.4, 0, 13.2], [5.7, 0, 4.5], [5.7, 0, -4.0],
        [0.8, 0, 27.0], [6.5, 0, 20.0], [-6.5, 0, 19.5]])]
    lamp = lambda n, pos: node(n, pos, children=[box("Pole", [0, 1.1, 0], [0.12, 2.2, 0.12], "#4A5361", True),
                                                 shape("Light", "Sphere", [0, 2.25, 0], [0.34, 0.34, 0.34], "#FFF2A8")])
    out += [lamp("LampL", [-3.9, 0, 25.8]), lamp("LampR", [3.9, 0, 25.8])]
    out.append(node("Path", children=[
        box("A", [-5.4, 0.008, 23.4], [1.1, 0.01, 1.6], p["path"]),
        box("B", [-4.3, 0.008, 22.9], [2.0, 0.01, 1.0], p["path"], rot=[0, -20, 0])]))
    return node("Scenery", children=out)


# ---------------------------------------------------------------- the run
def generated(what, tree_):
    """A written file opens by saying it is written and from what."""
    out = {"comment": "%s Written by tools/content/make_world_content.py from assets/%s: change them there and run it."
           % (what, LAYOUT)}
    out.update(tree_)
    return out


def build(out, assets):
    layout = read_json(assets, LAYOUT)
    write_anims(out, rest_positions(assets))
    out.write("Prefab/Machine/Saw.json", {"comment": "The cutting machine's round saw and its teeth. Written by "
                                                     "tools/content/make_world_content.py: change it there and run it.",
                                          **saw()})
    for key, p in sorted(layout["palettes"].items()):
        out.write("Prefab/World/Belt_%s.json" % key, generated(
            "World %s's belt: a piece for each floor's segment with its slats, the route points, and the finish." % key,
            belt(layout, p)))
        out.write("Prefab/World/LaneMarks_%s.json" % key, generated(
            "World %s's lane marks: joints, seams, edges and the corners of each floor's place." % key, lane_marks(layout, p)))
        out.write("Prefab/World/Scenery_%s.json" % key, generated(
            "World %s's trees, bushes, flowers, lamps and the farm's path." % key, scenery(p)))


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", nargs="?", default=ASSETS, help="where to write (default: the repository's assets/)")
    parser.add_argument("--check", action="store_true", help="compare with the committed files, write nothing")
    args = parser.parse_args(argv)
    out = Output(args.root, keep_only=args.check)
    build(out, ASSETS)
    if not args.check:
        return 0
    stale = out.stale()
    for rel in stale:
        print("out of date: assets/%s" % rel, file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
