#!/usr/bin/env python3
"""Writes Fryline's world content: templates under assets/Prefab and animation controllers under assets/Anim.

    python3 tools/content/make_world_content.py           # write into the repository's assets/
    python3 tools/content/make_world_content.py DIR       # write into DIR instead
    python3 tools/content/make_world_content.py --check   # exit 1 when a committed file differs, write nothing
"""
import json, math, os, sys

ASSETS = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
ARGS = [a for a in sys.argv[1:] if a != "--check"]
CHECK = "--check" in sys.argv[1:]
ROOT = ARGS[0] if ARGS else ASSETS
WRITTEN = {}  # path below the root -> text, for --check

# The light a face turned to the sky gets from the game's sun (assets/Scene/Main.json: intensity 1, colour
# #FFF4E0, ambient #8C9AB0, direction (0.4, -1, 0.6)), per channel: ambient + sun colour x 0.811. A face that
# looks at the camera gets about 1, one turned away from the sun about 0.5.
SKY_LIGHT = (1.360, 1.380, 1.402)

def sky(shown):
    """The colour to give a flat, upward face so that it shows as `shown` under the sun: ground, lanes, floors
    and belt tops would otherwise come out nearly white."""
    h = shown.lstrip("#")
    rgb = [int(h[i:i + 2], 16) for i in (0, 2, 4)]
    return "#" + "".join("%02X" % min(255, int(round(c / k))) for c, k in zip(rgb, SKY_LIGHT)) + h[6:]

def mesh(shape, size, color, offset=None, shadow=False, unlit=False, segments=None, alpha=None):
    c = {"type": "MeshRenderer", "mesh": shape, "size": size, "color": color}
    if offset: c["offset"] = offset
    if shadow: c["castShadow"] = True
    if unlit: c["unlit"] = True
    if segments: c["segments"] = segments
    if alpha is not None: c["alpha"] = alpha
    return c

def node(name, pos=None, children=None, components=None, rot=None, scale=None, active=None, layer=None, tag=None):
    n = {"name": name}
    if active is not None: n["active"] = active
    if layer: n["layer"] = layer
    if tag: n["tag"] = tag
    if pos is not None and any(abs(v) > 1e-9 for v in pos): n["position"] = pos
    if rot is not None and any(abs(v) > 1e-9 for v in rot): n["rotation"] = rot
    if scale is not None: n["scale"] = scale
    if components: n["components"] = components
    if children: n["children"] = children
    return n

def box(name, pos, size, color, shadow=False, rot=None, **kw):
    return node(name, pos, components=[mesh("Box", size, color, shadow=shadow)], rot=rot, **kw)

def shape(name, kind, pos, size, color, shadow=False, rot=None, segments=None, **kw):
    return node(name, pos, components=[mesh(kind, size, color, shadow=shadow, segments=segments)], rot=rot, **kw)

def particles(name, pos=None, active=None, **fields):
    c = {"type": "ParticleSystem"}
    c.update(fields)
    return node(name, pos, components=[c], active=active)

def write(rel, data):
    text = json.dumps(data, indent=1, ensure_ascii=False) + "\n"
    if CHECK:
        WRITTEN[rel] = text
        return
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)

# ---------------------------------------------------------------- interface parts (world-space panels)
def rect(**kw):
    c = {"type": "RectTransform"}
    c.update(kw)
    return c

STRETCH = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}

def text_node(name, text, size, color="#FFFFFF", align="MiddleCenter", r=None, shadow=None, pos=None):
    comps = [rect(**(r or STRETCH)), {"type": "Text", "text": text, "fontSize": size, "alignment": align,
                                      "color": color, "raycastTarget": False}]
    if shadow: comps.append({"type": "Shadow", "effectColor": shadow, "effectDistance": [2, -2]})
    return node(name, pos, components=comps)

def world_canvas(name, pos, w, h, children, scale=0.012, face=True, extra=None, active=None):
    comps = [{"type": "Canvas", "renderMode": "WorldSpace", "faceCamera": face, "dynamicPixelsPerUnit": 2},
             rect(sizeDelta=[w, h]), {"type": "GraphicRaycaster"}]
    if extra: comps += extra
    return node(name, pos, children=children, components=comps, scale=scale, layer="UI", active=active)

def panel(kind, pos):
    """A building panel: a copy of the interface layer's template Prefab/UI/<kind>, placed in the world. Its top
    object keeps the name the world views look up (Upgrade_UI, Lock_UI, WaiterUI, WorkerUI)."""
    names = {"FactoryUI": "Upgrade_UI", "UpgradeUI": "Upgrade_UI", "RestaurantLockUI": "Upgrade_UI",
             "FactoryLockUI": "Lock_UI", "WaiterUI": "WaiterUI", "WorkerUI": "WorkerUI"}
    return {"template": "Prefab/UI/" + kind, "name": names[kind], "position": pos}

# ---------------------------------------------------------------- product looks
RAW = "#F7B9A8"
LOOK_SCALE = 1.15  # the pieces are drawn a little larger than life so they read from the factory camera
SHAPES = {
    0: ["#F4A79A", "#E9897A"],   # after cut: pink meat
    1: ["#F4EEDD", "#E2D7BC"],   # dusted: floury cream
    2: ["#E7A23A", "#C9781F"],   # fried: golden brown
    3: ["#E7A23A", "#D62E2E"],   # tomato: golden with red sauce
}

def variants(rank):
    main, accent = SHAPES[rank]
    sauce = rank == 3
    drum = node("Drum", scale=LOOK_SCALE, children=[
        shape("Meat", "Capsule", [0, 0.2, 0.05], [0.26, 0.46, 0.26], main, True, rot=[80, 0, 0]),
        shape("Bone", "Cylinder", [0, 0.16, -0.24], [0.07, 0.2, 0.07], "#FFF8EC", rot=[80, 0, 0]),
    ] + ([shape("Sauce", "Sphere", [0, 0.33, 0.08], [0.2, 0.08, 0.26], accent)] if sauce else []))
    wing = node("Wing", scale=LOOK_SCALE, children=[
        shape("Left", "Sphere", [-0.1, 0.14, 0], [0.28, 0.18, 0.36], main, True, rot=[0, 25, 0]),
        shape("Right", "Sphere", [0.12, 0.14, 0.02], [0.24, 0.16, 0.32], accent if not sauce else main, True, rot=[0, -30, 0]),
    ] + ([shape("Sauce", "Sphere", [0, 0.24, 0], [0.3, 0.06, 0.2], accent)] if sauce else []))
    nug = node("Nugget", scale=LOOK_SCALE, children=[
        box("A", [-0.12, 0.1, -0.06], [0.18, 0.16, 0.18], main, True, rot=[0, 20, 0]),
        box("B", [0.1, 0.1, 0.08], [0.18, 0.16, 0.18], accent if not sauce else main, True, rot=[0, -15, 0]),
        box("C", [0.02, 0.26, -0.02], [0.16, 0.14, 0.16], main, True, rot=[0, 40, 0]),
    ] + ([shape("Sauce", "Sphere", [0.02, 0.34, -0.02], [0.14, 0.06, 0.14], accent)] if sauce else []))
    return [drum, wing, nug]

def raw_look():
    return node("Whole", scale=LOOK_SCALE, children=[
        shape("Body", "Sphere", [0, 0.2, 0], [0.42, 0.34, 0.5], RAW, True),
        shape("LegL", "Capsule", [-0.12, 0.18, -0.26], [0.1, 0.24, 0.1], "#F09A88", rot=[70, -20, 0]),
        shape("LegR", "Capsule", [0.12, 0.18, -0.26], [0.1, 0.24, 0.1], "#F09A88", rot=[70, 20, 0]),
    ])

def looks(with_colliders, name="FoodRank", extra_components=None):
    out = []
    for k in range(5):
        kids = [raw_look()] if k == 0 else variants(k - 1)
        comps = []
        layer = None
        if with_colliders and k < 4:
            layer = "FoodRank%d" % (k + 1)
            comps.append({"type": "BoxCollider", "size": [0.7, 0.6, 0.7], "center": [0, 0.25, 0]})
        out.append(node("Rank%d" % k, children=kids, components=comps or None, layer=layer, active=(k == 0)))
    return node(name, children=out, components=extra_components)

def food():
    return node("Food", components=[{"type": "ProductionProxy"}, {"type": "ItemFlyProxy"}], children=[
        node("Text", [0, 0.75, 0], components=[{"type": "TextMesh", "text": "20", "characterSize": 0.3,
                                                 "fontSize": 48, "color": "#FFE14D", "faceCamera": True,
                                                 "outlineColor": "#5A3400", "outlineWidth": 0.07}]),
        node("PlateRoot", children=[
            node("Cooked", active=False, children=[
                shape("Bucket", "Cylinder", [0, 0.12, 0], [0.56, 0.26, 0.56], "#E23B3B", True, segments=12),
                shape("Band", "Cylinder", [0, 0.2, 0], [0.58, 0.06, 0.58], "#FFFFFF", segments=12)]),
            node("Raw", active=False, children=[
                box("Tray", [0, 0.04, 0], [0.62, 0.08, 0.62], "#4D8FE8", True),
                box("Lip", [0, 0.1, 0.28], [0.62, 0.08, 0.06], "#3A74C4")]),
        ]),
        looks(True),
        particles("steamFX", [0, 0.4, 0], active=False, loop=True, duration=1, burst=0, rate=3, lifetime=1.0,
                  speed=[0.3, 0.6], spread=15, gravity=-0.05, startSize=0.16, endSize=0.36,
                  startColor="#FFFFFF90", endColor="#FFFFFF00"),
    ])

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

def display_curves(kind, slide=True, pop=0.6, squash=()):
    """The machine's own copy of the piece: it slides in under the tool when the machine takes the piece
    (MechineTake, 0.25 s), is squashed at the tool's strokes and pops up with its new look at the change
    (MachineChange, 0.6 s); the piece itself comes back on the belt at MechinePut (1.0 s)."""
    path = ("Body/Head/" if kind == "Fry" else "") + "FoodDisplay"
    p0 = DISPLAY[kind]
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

def display_rest(kind):
    path = ("Body/Head/" if kind == "Fry" else "") + "FoodDisplay"
    return [curve(path, "position", [key(0, DISPLAY[kind])]), curve(path, "scale", [key(0, [1, 1, 1])]),
            curve(path, "rotation", [key(0, [0, 0, 0])])]

def hold(path, prop, value):
    return curve(path, prop, [key(0, value)])

def write_anims():
    # Cut: the spinning saw slides across the belt through the whole bird, back and out; the piece is cut.
    x0 = SAW_REST
    write("Anim/Machine_Cut.json", machine_controller(
        [curve("Body/Head", "position", [key(0, x0), key(0.28, x0), key(0.42, at(x0, dx=-0.95)), key(0.47, at(x0, dx=-0.8)),
                                         key(0.52, at(x0, dx=-0.98)), key(0.64, x0)]),
         curve("Body/Head/Saw", "rotation", [key(0, [0, 0, 0]), key(1.2, [0, 1440, 0])])]
        + display_curves("Cut", squash=(0.43, 0.52)),
        [curve("Body/Head/Saw", "rotation", [key(0, [0, 0, 0]), key(1, [0, 360 / SAW_TEETH, 0])]),
         hold("Body/Head", "position", x0)] + display_rest("Cut")))
    # Dusting: the hopper shakes, a cloud of flour covers the turning piece and clears on a floury one.
    write("Anim/Machine_Dusting.json", machine_controller(
        [shake("Body/Head", 0.3, 0.9, 9, 7),
         curve("Body/Cloud", "scale", [key(0, [0, 0, 0]), key(0.36, [0, 0, 0]), key(0.46, [0.9, 0.8, 0.9]),
                                       key(0.6, [1.15, 1, 1.15]), key(0.8, [1, 0.9, 1]), key(0.96, [0, 0, 0])]),
         curve("FoodDisplay", "rotation", [key(0, [0, 0, 0]), key(0.4, [0, 0, 0]), key(0.95, [0, 360, 0])])]
        + display_curves("Dusting"),
        [hold("Body/Head", "rotation", [0, 0, 0]), hold("Body/Cloud", "scale", [0, 0, 0])] + display_rest("Dusting")))
    # Fry: the basket scoops the piece, sinks it in the bubbling oil, lifts it out golden and steaming and sets it
    # back on the belt.
    b0 = BASKET_REST
    write("Anim/Machine_Fry.json", machine_controller(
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
        + display_curves("Fry", slide=False, pop=0.76),
        [curve("Body/Oil", "scale", [key(0, [1, 1, 1]), key(0.5, [1.03, 1.6, 1.03]), key(1, [1, 1, 1])]),
         hold("Body/Head", "position", b0), hold("Body/Splash", "scale", [0, 0, 0]),
         hold("Body/Steam", "scale", [0, 0, 0])] + display_rest("Fry")))
    # Tomato: the tomato leans over the piece, is squeezed and squirts red sauce on it.
    t0 = TOMATO_REST
    tw = [0, 1.45, 0.3]
    write("Anim/Machine_Tomato.json", machine_controller(
        [curve("Body/Head", "position", [key(0, t0), key(0.25, t0), key(0.38, tw), key(0.85, tw), key(1.05, t0)]),
         curve("Body/Head/Tomato", "scale", [key(0, [1, 1, 1]), key(0.4, [1, 1, 1]), key(0.5, [1.25, 0.72, 1.25]),
                                             key(0.75, [1.18, 0.8, 1.18]), key(0.9, [1, 1, 1])]),
         curve("Body/Head/Nozzle/Stream", "scale", [key(0, [1, 0, 1]), key(0.44, [1, 0, 1]), key(0.5, [1, 1, 1]),
                                                     key(0.76, [1, 1, 1]), key(0.84, [1, 0, 1])]),
         curve("Body/Splat", "scale", [key(0, [0, 0, 0]), key(0.48, [0, 0, 0]), key(0.58, [1, 1, 1]),
                                       key(0.62, [1.1, 1, 1.1]), key(0.66, [0, 0, 0])])]
        + display_curves("Tomato", squash=(0.55,)),
        [curve("Body/Head/Tomato", "scale", [key(0, [1, 1, 1]), key(0.5, [1.05, 0.95, 1.05]), key(1, [1, 1, 1])]),
         hold("Body/Head", "position", t0), hold("Body/Head/Nozzle/Stream", "scale", [1, 0, 1]),
         hold("Body/Splat", "scale", [0, 0, 0])] + display_rest("Tomato")))
    # The belt: its slats run one slat spacing along the way the pieces go, at the pieces' speed, and jump
    # back, so the belt seems to run without end.
    write("Anim/Belt.json", {
        "clips": {"Run": {"duration": SLAT_GAP, "loop": True, "curves": [
            curve("Slats", "position", [key(0, [0, 0, 0]), key(SLAT_GAP, [0, 0, -SLAT_GAP])])]}},
        "states": [{"name": "Run", "clip": "Run"}],
        "defaultState": "Run",
    })
    # The start machine: the press stamps and a piece drops out ("Create").
    write("Anim/StartMachine.json", {
        "parameters": [{"name": "Create", "type": "Trigger"}],
        "clips": {
            "Idle": {"duration": 1.5, "loop": True, "curves": [
                curve("Body/Hopper", "scale", [key(0, [1, 1, 1]), key(0.75, [1.04, 0.97, 1.04]), key(1.5, [1, 1, 1])])]},
            "Create": {"duration": 0.8, "curves": [
                curve("Body/Press", "position", [key(0, PRESS_REST), key(0.3, at(PRESS_REST, dy=-0.32)), key(0.45, at(PRESS_REST, dy=-0.32)),
                                              key(0.8, PRESS_REST)]),
                curve("Body", "scale", [key(0, [1, 1, 1]), key(0.35, [1.05, 0.94, 1.05]), key(0.8, [1, 1, 1])])],
                "events": [{"time": 0.4, "name": "Create"}]},
        },
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Create", "clip": "Create"}],
        "defaultState": "Idle",
        "transitions": [{"from": "Any", "to": "Create", "conditions": [{"parameter": "Create", "mode": "If"}],
                         "canTransitionToSelf": True},
                        {"from": "Create", "to": "Idle", "exitTime": 1}],
    })
    # The baler closes its lid on each piece.
    write("Anim/Baler.json", {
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
    write("Anim/Worker.json", {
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
    write("Anim/Breeder.json", {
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
    write("Anim/Struggle.json", {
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
    write("Anim/FxMoney.json", {
        "clips": {"Rise": {"duration": 1.2, "curves": [
            curve("Canvas", "position", [key(0, [0, 0, 0]), key(1.2, [0, 1.6, 0])]),
            curve("Canvas", "scale", [key(0, [0.006, 0.006, 0.006]), key(0.2, [0.016, 0.016, 0.016]),
                                      key(0.9, [0.014, 0.014, 0.014]), key(1.2, [0.004, 0.004, 0.004])])],
            "events": [{"time": 1.2, "name": "RecycleText"}]}},
        "states": [{"name": "Rise", "clip": "Rise"}],
        "defaultState": "Rise",
    })

# ---------------------------------------------------------------- effects
def write_effects():
    write("Prefab/Particle/MachineSmoke.json", node("MachineSmoke", components=[
        {"type": "ParticleSystem", "burst": 30, "lifetime": 1.0, "speed": [1.0, 2.2], "spread": 80, "gravity": -0.1,
         "startSize": 0.5, "endSize": 1.3, "startColor": "#F2F2F2E0", "endColor": "#D8D8D800"},
        {"type": "AutoRecycleFX"}]))
    write("Prefab/Particle/CreateSmoke.json", node("CreateSmoke", components=[
        {"type": "ParticleSystem", "burst": 22, "lifetime": 0.8, "speed": [0.8, 1.8], "spread": 90, "gravity": -0.2,
         "startSize": 0.4, "endSize": 1.0, "startColor": "#E6F0FFE0", "endColor": "#B9CCE800"},
        {"type": "AutoRecycleFX"}]))
    write("Prefab/Particle/FxMoney.json", node("FxMoney", components=[
        {"type": "Animator", "controller": "Anim/FxMoney"}, {"type": "AnimEventMgr"}], children=[
        world_canvas("Canvas", None, 300, 80, [text_node("txtMoney", "+0", 56, "#FFE14D", shadow="#7A4A00")], scale=0.006),
        particles("Coins", [0, 0.3, 0], burst=8, lifetime=0.7, speed=[1.2, 2.4], spread=35, gravity=0.8,
                  startSize=0.16, endSize=0.12, startColor="#FFD23F", endColor="#FFB02EFF", shape="Box"),
    ]))

def beam_fx():
    return particles("BeamupCloudRed", [0, 0.3, 0], playOnAwake=False, burst=40, lifetime=1.3, speed=[1.5, 3.5],
                     direction=[0, 1, 0], spread=25, gravity=-0.1, startSize=0.6, endSize=1.4,
                     startColor="#FF5A6ED0", endColor="#FFB3C000")

# ---------------------------------------------------------------- machines and floors
MACHINES = {
    "Cut": {"color": "#CF4A40", "dark": "#8E2E27", "tile": sky("#EE9C8C"), "anim": "Anim/Machine_Cut", "label": "CUT"},
    "Dusting": {"color": "#4F92C8", "dark": "#2F6596", "tile": sky("#8DC2EA"), "anim": "Anim/Machine_Dusting",
                "label": "FLOUR"},
    "Fry": {"color": "#DB9A26", "dark": "#98620C", "tile": sky("#F0C66A"), "anim": "Anim/Machine_Fry", "label": "FRY"},
    "Tomato": {"color": "#4E9F52", "dark": "#2A6B2E", "tile": sky("#94D49C"), "anim": "Anim/Machine_Tomato",
               "label": "SAUCE"},
}
# Where the machine shows the piece it works on (the FoodRank child), in the machine's space; the fryer's is in
# its basket. The factory camera looks down steeply from the belt's end, so every machine keeps its frame behind
# the piece (+z) and works on it from above and from the side, where the camera sees it.
DISPLAY = {"Cut": [0, 0.5, 0], "Dusting": [0, 0.5, 0], "Fry": [0, -0.02, 0], "Tomato": [0, 0.5, 0]}
SAW_TEETH = 8  # the idle turn of the saw is one tooth, so its loop does not jump
SAW_REST = [0.95, 0.78, 0]  # the saw waits beside the belt and slides across it to cut
BASKET_REST = [0, 1.45, 0.32]  # the fryer's basket hangs back under the hood until a piece comes
TOMATO_REST = [0, 1.55, 0.42]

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

def gantry(c, d, beam_y):
    """Two posts and a beam behind the belt (+z), out of the way of the camera's view of the piece."""
    return [box("PostL", [-0.8, beam_y / 2, 0.42], [0.2, beam_y, 0.3], d, True),
            box("PostR", [0.8, beam_y / 2, 0.42], [0.2, beam_y, 0.3], d, True),
            box("Beam", [0, beam_y, 0.42], [1.85, 0.34, 0.34], c, True)]

def machine(kind, name, pos, shown):
    m = MACHINES[kind]
    c, d = m["color"], m["dark"]
    if kind == "Cut":
        # A round saw slides across the belt through the whole bird and leaves drumsticks, wings or nuggets.
        beam_y = 1.35
        body = gantry(c, d, beam_y) + [
            box("Rail", [0.35, 1.12, 0.3], [1.5, 0.08, 0.1], "#7B8794"),
            node("Head", SAW_REST, children=[
                box("Motor", [0, 0.2, 0.12], [0.26, 0.3, 0.26], "#5B6573", True),
                box("Arm", [0, 0.26, 0.22], [0.1, 0.1, 0.3], "#7B8794"),
                saw()])]
    elif kind == "Dusting":
        # A flour hopper shakes and a cloud of flour covers the turning piece; it comes out floury white.
        beam_y = 1.45
        body = gantry(c, d, beam_y) + [
            node("Head", [0, 1.75, 0.42], children=[
                shape("Hopper", "Cone", [0, 0.2, 0], [0.66, 0.55, 0.66], "#E6ECF2", True, rot=[180, 0, 0]),
                shape("Rim", "Cylinder", [0, 0.48, 0], [0.7, 0.06, 0.7], "#6F8499"),
                shape("Flour", "Cylinder", [0, 0.52, 0], [0.54, 0.03, 0.54], "#F7F3EA")]),
            node("Spout", [0, 1.25, 0.22], rot=[35, 0, 0], children=[
                shape("Pipe", "Cylinder", [0, 0, 0], [0.14, 0.45, 0.14], "#9FB3C4")]),
            node("Cloud", [0, 0.72, 0], scale=[0, 0, 0], children=[
                node("Puff", components=[mesh("Sphere", [1.05, 0.7, 1.0], "#FFFFFF", alpha=0.78)]),
                node("PuffL", [-0.32, 0.12, -0.1], components=[mesh("Sphere", [0.5, 0.42, 0.5], "#FFFFFF", alpha=0.7)]),
                node("PuffR", [0.3, 0.2, 0.12], components=[mesh("Sphere", [0.55, 0.45, 0.55], "#FFFFFF", alpha=0.7)])]),
            particles("Flour", [0, 1.1, 0.1], loop=True, rate=5, lifetime=0.8, speed=[0.2, 0.5],
                      direction=[0, -1, -0.4], spread=20, startSize=0.12, endSize=0.3,
                      startColor="#FFFFFFC0", endColor="#FFFFFF00")]
    elif kind == "Fry":
        # A basket scoops the piece into the bubbling oil and lifts it out golden and steaming.
        beam_y = 1.9
        body = [shape("Vat", "Cylinder", [0.0, 0.35, 0], [1.5, 0.7, 1.2], c, True, segments=20),
                shape("VatRim", "Cylinder", [0.0, 0.69, 0], [1.58, 0.06, 1.28], d, segments=20),
                node("Oil", [0, 0.71, 0], children=[shape("Surface", "Cylinder", [0, 0, 0], [1.34, 0.04, 1.04],
                                                          "#C9780E", segments=20)]),
                box("Back", [0, 1.0, 0.72], [1.5, 2.0, 0.16], d, True),
                box("Hood", [0, beam_y, 0.5], [1.6, 0.34, 0.5], c, True),
                box("Chimney", [0.5, 2.4, 0.6], [0.28, 0.7, 0.28], "#8A8F96", True),
                node("Head", BASKET_REST, children=[
                    box("Rod", [0, 0.35, 0.05], [0.08, 0.7, 0.08], "#8A8F96"),
                    box("Basket", [0, 0.0, 0], [0.72, 0.1, 0.72], "#BFC6CE"),
                    box("WallL", [-0.34, 0.08, 0], [0.04, 0.16, 0.72], "#A9B1BA"),
                    box("WallR", [0.34, 0.08, 0], [0.04, 0.16, 0.72], "#A9B1BA")]),
                node("Splash", [0, 0.74, 0], scale=[0, 0, 0], children=[
                    node("Foam", components=[mesh("Sphere", [0.95, 0.1, 0.75], "#FFF2C4", alpha=0.55)])]),
                node("Steam", [0, 1.0, 0], scale=[0, 0, 0], children=[
                    node("PuffL", [-0.25, 0, 0], components=[mesh("Sphere", [0.45, 0.4, 0.45], "#FFFFFF", alpha=0.6)]),
                    node("PuffR", [0.28, 0.18, 0.05], components=[mesh("Sphere", [0.38, 0.34, 0.38], "#FFFFFF",
                                                                        alpha=0.55)])]),
                particles("Bubbles", [0, 0.78, 0], loop=True, rate=7, lifetime=0.7, speed=[0.2, 0.5], spread=40,
                          startSize=0.14, endSize=0.3, startColor="#FFF3C8C0", endColor="#FFFFFF00")]
    else:
        # A big tomato is squeezed and squirts red sauce onto the fried piece.
        beam_y = 1.45
        body = gantry(c, d, beam_y) + [
            node("Head", TOMATO_REST, children=[
                shape("Tomato", "Sphere", [0, 0.2, 0], [0.72, 0.62, 0.72], "#E23B3B", True),
                shape("Leaf", "Cone", [0, 0.56, 0], [0.32, 0.16, 0.32], "#3E9B3E"),
                node("Nozzle", [0, -0.05, -0.28], rot=[15, 0, 0], children=[
                    shape("Tip", "Cone", [0, 0, 0], [0.2, 0.3, 0.2], "#C7252B", rot=[180, 0, 0]),
                    node("Stream", [0, -0.15, 0], scale=[1, 0, 1], children=[
                        shape("Sauce", "Cylinder", [0, -0.3, 0], [0.09, 0.6, 0.09], "#D62E2E")])])]),
            node("Splat", [0, 0.92, 0], scale=[0, 0, 0], children=[
                shape("Drop", "Sphere", [0, 0, 0], [0.5, 0.1, 0.5], "#D62E2E")])]
    # The machine's name on the front of its beam (hood), where the camera reads it.
    body.append(node("Label", [-0.5 if kind == "Tomato" else 0, beam_y, 0.2], components=[
        {"type": "TextMesh", "text": m["label"], "characterSize": 0.28, "color": "#FFFFFF", "faceCamera": True,
         "alignment": "MiddleCenter", "outlineColor": m["dark"], "outlineWidth": 0.08}]))
    food_rank = looks(False, "FoodDisplay", [{"type": "FoodRank"}])
    food_rank["position"] = DISPLAY[kind]
    kids = [node("Body", children=body), node("HitPoint", [0, 2.6, 0])]
    if kind == "Fry":
        # The basket carries the piece down into the oil.
        next(c for c in body if c["name"] == "Head")["children"].append(food_rank)
    else:
        kids.append(food_rank)
    return node(name, pos, active=shown, children=kids, components=[
        {"type": "MachineProxy"}, {"type": "Animator", "controller": m["anim"]}, {"type": "AnimEventMgr"}])

def props(kind):
    """What each floor keeps beside its line, so a glance tells the floors apart: a butcher's block and cleaver,
    flour sacks, oil drums, crates of tomatoes."""
    crate = lambda n, p, top=None: node(n, p, children=[box("Box", [0, 0.25, 0], [0.7, 0.5, 0.55], "#C9954C", True),
                                                        box("Slat", [0, 0.3, -0.28], [0.72, 0.08, 0.02], "#A8773A")]
                                         + (top or []))
    if kind == "Cut":
        kids = [node("Block", [2.5, 0, 1.3], children=[
                    box("Wood", [0, 0.3, 0], [0.9, 0.6, 0.7], "#A0683C", True),
                    box("Top", [0, 0.62, 0], [0.92, 0.04, 0.72], "#C48A52"),
                    box("Cleaver", [0.1, 0.66, -0.05], [0.42, 0.02, 0.26], "#DDE3EA", rot=[0, 25, 0]),
                    box("Handle", [-0.2, 0.66, 0.1], [0.22, 0.04, 0.07], "#4A3020", rot=[0, 25, 0])]),
                crate("Crate3", [-2.6, 0, -1.6]), crate("Crate4", [-2.6, 0.5, -1.6])]
    elif kind == "Dusting":
        sack = lambda n, p, yaw: node(n, p, rot=[0, yaw, 0], children=[
            shape("Sack", "Sphere", [0, 0.3, 0], [0.55, 0.6, 0.45], "#F1E6CF", True),
            shape("Tie", "Cylinder", [0, 0.62, 0], [0.18, 0.08, 0.18], "#B8874E")])
        kids = [sack("Sack0", [2.4, 0, 1.4], 10), sack("Sack1", [2.95, 0, 1.2], -20), sack("Sack2", [2.65, 0.5, 1.3], 35),
                sack("Sack3", [-2.6, 0, -1.5], 0)]
    elif kind == "Fry":
        drum = lambda n, p, col: node(n, p, children=[
            shape("Drum", "Cylinder", [0, 0.4, 0], [0.55, 0.8, 0.55], col, True),
            shape("Lid", "Cylinder", [0, 0.81, 0], [0.5, 0.03, 0.5], "#5B6573")])
        kids = [drum("Drum0", [2.4, 0, 1.4], "#E8A01E"), drum("Drum1", [3.0, 0, 1.1], "#D98512"),
                drum("Drum2", [-2.6, 0, -1.5], "#E8A01E")]
    else:
        tomatoes = [shape("T%d" % i, "Sphere", [x, 0.56, z], [0.24, 0.2, 0.24], "#E23B3B")
                    for i, (x, z) in enumerate([(-0.2, -0.1), (0.05, 0.1), (0.22, -0.08), (-0.05, -0.05)])]
        kids = [crate("Crate3", [2.5, 0, 1.3], tomatoes), crate("Crate4", [-2.6, 0, -1.5], tomatoes),
                node("Bottle", [3.1, 0, 0.6], children=[
                    shape("Body", "Cylinder", [0, 0.35, 0], [0.26, 0.7, 0.26], "#D62E2E", True),
                    shape("Cap", "Cone", [0, 0.8, 0], [0.18, 0.22, 0.18], "#FFFFFF")])]
    return node("Props", children=kids)

def decorations(kind, world):
    m = MACHINES[kind]
    plant = lambda n, p: node(n, p, children=[shape("Pot", "Cylinder", [0, 0.2, 0], [0.4, 0.4, 0.4], "#B5653A", True),
                                              shape("Leaves", "Sphere", [0, 0.65, 0], [0.6, 0.6, 0.6], world["leaf"], True)])
    lamp = lambda n, p: node(n, p, children=[box("Pole", [0, 0.9, 0], [0.12, 1.8, 0.12], "#5B6573", True),
                                             shape("Light", "Sphere", [0, 1.85, 0], [0.32, 0.32, 0.32], "#FFF2A8")])
    flag = lambda n, p, col: node(n, p, children=[box("Pole", [0, 1.2, 0], [0.08, 2.4, 0.08], "#E8E8E8", True),
                                                  box("Cloth", [0.3, 2.1, 0], [0.6, 0.4, 0.04], col)])
    return node("Deco", children=[
        node("Step0", children=[plant("PlantL", [-3.0, 0, 2.2]), box("Crate", [3.0, 0.3, -2.2], [0.6, 0.6, 0.6], "#C9954C", True),
                                props(kind)]),
        node("Step1", children=[lamp("LampL", [-3.1, 0, -1.0]), lamp("LampR", [3.1, 0, 1.0]),
                                plant("PlantR", [3.0, 0, 2.4])]),
        node("Step2", children=[flag("FlagL", [-3.2, 0, 0.8], m["color"]), flag("FlagR", [3.2, 0, -0.8], m["color"]),
                                box("Crate2", [-3.0, 0.25, -2.4], [0.5, 0.5, 0.5], "#C9954C", True)]),
    ])

def floor(index, kind, world):
    m = MACHINES[kind]
    return node("Floor%d" % (index + 1), children=[
        box("Tile", [0, 0.02, 0], [7.2, 0.04, 5.9], m["tile"]),
        box("EdgeL", [-3.55, 0.08, 0], [0.1, 0.12, 5.9], m["dark"]),
        box("EdgeR", [3.55, 0.08, 0], [0.1, 0.12, 5.9], m["dark"]),
        node("Sign", [-1.75, 0.06, 2.55], rot=[90, 0, 0], components=[
            {"type": "TextMesh", "text": "%dF %s" % (index + 1, kind), "characterSize": 0.34, "color": m["dark"],
             "faceCamera": False, "alignment": "MiddleCenter"}]),
        node("Machine", children=[machine(kind, "Machine%d" % k, [0, 0, z], k == 0)
                                  for k, z in enumerate([1.8, 0.0, -1.8])]),
        node("Model", children=[decorations(kind, world)]),
        beam_fx(),
        panel("UpgradeUI", [-2.1, 1.9, 0.2]),
    ])

# ---------------------------------------------------------------- belt
SLAT_GAP = 0.6  # metres between the belt's slats

def belt_piece(name, z0, z1, world):
    length = abs(z0 - z1)
    zc = (z0 + z1) / 2
    # The slats run with the pieces (Anim/Belt moves them one gap toward the belt's end and jumps back), so
    # the last one stops a gap short of the end.
    slats, z = [], z0 - 0.15
    while z - SLAT_GAP >= z1 + 0.05:
        slats.append(box("Slat%d" % len(slats), [0, 0.487, round(z, 3)], [0.84, 0.014, 0.12], world["slat"]))
        z -= SLAT_GAP
    return node(name, components=[{"type": "Animator", "controller": "Anim/Belt"}], children=[
        box("Bed", [0, 0.22, zc], [1.0, 0.44, length], world["belt"], True),
        box("Top", [0, 0.46, zc], [0.86, 0.04, length], world["beltTop"]),
        box("RailL", [-0.52, 0.5, zc], [0.08, 0.14, length], world["rail"]),
        box("RailR", [0.52, 0.5, zc], [0.08, 0.14, length], world["rail"]),
        node("Slats", children=slats),
    ])

def points(name, pts):
    return node(name, children=[node("P%d" % i, p) for i, p in enumerate(pts)])

Y = 0.5
def belt(world):
    segs = [(20.4, 13.0), (13.0, 7.0), (7.0, 1.0), (1.0, -5.0)]
    finish = node("Finish", [0, 0, 13], children=[
        node("Processing point_5", children=[
            node("Interface L", children=[box("Guide", [-0.75, 0.6, -0.3], [0.3, 0.5, 0.8], world["accent"], True)]),
            node("Interface R", active=False, children=[box("Guide", [0.75, 0.6, -0.3], [0.3, 0.5, 0.8], world["accent"], True)]),
        ]),
        box("FinishBelt", [0, 0.23, -0.9], [1.0, 0.46, 1.8], world["belt"], True),
        node("End", children=[
            node("End_1", children=[box("Chute", [0, 0.28, -2.6], [0.8, 0.1, 1.4], sky("#AEB8C4"), True, rot=[-12, 0, 0])]),
            node("End_2", active=False, children=[
                box("ChuteRaw", [-0.7, 0.28, -2.6], [0.7, 0.1, 1.4], sky("#86AEE0"), True, rot=[-12, 20, 0]),
                box("ChuteCooked", [0.7, 0.28, -2.6], [0.7, 0.1, 1.4], sky("#EE9E78"), True, rot=[-12, -20, 0])]),
        ]),
        points("FinishPointRoot", [[0, Y, -0.5], [0, Y, -1.1], [0, Y, -1.6]]),
        node("OutPointRoot", children=[
            # Down the chute, then along the side of the stack to its far end, where the first row begins.
            points("Single", [[0, Y, -2.2], [0, 0.4, -3.0], [0.6, 0.35, -3.4], [0.6, 0.35, -7.4]]),
            node("Double", children=[points("0", [[-0.5, Y, -2.2], [-1.0, 0.4, -3.0], [-0.4, 0.35, -3.4], [-0.4, 0.35, -7.4]]),
                                     points("1", [[0.5, Y, -2.2], [1.0, 0.4, -3.0], [1.6, 0.35, -3.4], [1.6, 0.35, -7.4]])]),
        ]),
        node("RawFoodRoot", [0, 0.15, -7.0], children=[]),
        node("CookedFoodRoot", [1, 0.15, -7.0]),
        box("StorageRaw", [0, 0.06, -5.1], [1.0, 0.12, 4.5], sky("#9DB9DA")),
        box("StorageCooked", [1.2, 0.06, -5.1], [1.0, 0.12, 4.5], sky("#EBA98C")),
        node("OffsetRoot"),
        node("GetPointRoot", [-1, 0, -4.6], children=[node("0"), node("1", [-0.8, 0, -0.7]), node("2", [-1.6, 0, -1.4])]),
        node("CookGetRoot", [2.2, 0, -4.6], children=[node("0"), node("1", [0.8, 0, -0.7]), node("2", [1.6, 0, -1.4])]),
        node("Capacity", [0, 2.4, -5.0], children=[
            world_canvas("txtRaw", None, 200, 70, [], scale=0.012,
                         extra=[{"type": "Text", "text": "0/30", "fontSize": 44, "alignment": "MiddleCenter",
                                 "color": "#FFFFFF", "raycastTarget": False},
                                {"type": "Shadow", "effectColor": "#1C2A3D", "effectDistance": [3, -3]}]),
            world_canvas("txtCooked", [1.3, 0, 0], 200, 70, [], scale=0.012, active=False,
                         extra=[{"type": "Text", "text": "0/30", "fontSize": 44, "alignment": "MiddleCenter",
                                 "color": "#FFD9C2", "raycastTarget": False},
                                {"type": "Shadow", "effectColor": "#4A2415", "effectDistance": [3, -3]}]),
        ]),
        node("Baler", [0, 0, -1.6], components=[{"type": "Animator", "controller": "Anim/Baler"}], children=[
            box("FrameL", [-0.65, 0.75, 0], [0.2, 1.5, 0.8], "#2F6FC9", True),
            box("FrameR", [0.65, 0.75, 0], [0.2, 1.5, 0.8], "#2F6FC9", True),
            box("Top", [0, 1.6, 0], [1.5, 0.25, 0.9], "#3B86E8", True),
            box("Press", [0, 1.45, 0], [1.0, 0.12, 0.7], "#F2C230"),
        ]),
    ])
    return node("Belt", children=[
        node("BeltRoot", children=[belt_piece("Belt%d" % i, a, b, world) for i, (a, b) in enumerate(segs)]),
        node("PointRoot", children=[
            points("0", [[0, Y, 19.6], [0, Y, 13.0]]),
            points("1", [[0, Y, 10.0], [0, Y, 7.0]]),
            points("2", [[0, Y, 4.0], [0, Y, 1.0]]),
            points("3", [[0, Y, -2.0], [0, Y, -5.0]]),
        ]),
        finish,
    ])

def brush(name, pos, speed):
    """A plucking brush: a roller with ridges, turning about x so the camera above sees the ridges run."""
    ridges = [box("Ridge%d" % i, [0, round(0.17 * math.cos(math.radians(a)), 4), round(0.17 * math.sin(math.radians(a)), 4)],
                  [1.3, 0.07, 0.07], "#F7A8C4", rot=[a, 0, 0]) for i, a in enumerate(range(0, 360, 60))]
    return node(name, pos, components=[{"type": "RotateProxy", "speed": [speed, 0, 0]}], children=[
        shape("Roller", "Cylinder", [0, 0, 0], [0.3, 1.36, 0.3], "#E85D8F", rot=[0, 0, 90])] + ridges)

def hen(name, pos, yaw):
    """A bird waiting in the hopper, seen from above: white body, red comb, yellow beak."""
    return node(name, pos, rot=[0, yaw, 0], scale=0.55, children=[
        shape("Body", "Sphere", [0, 0, 0], [0.6, 0.5, 0.7], "#FFFFFF", True),
        shape("Head", "Sphere", [0, 0.25, 0.3], [0.34, 0.34, 0.34], "#FFFFFF"),
        shape("Comb", "Sphere", [0, 0.44, 0.3], [0.1, 0.16, 0.2], "#E23B3B"),
        shape("Beak", "Cone", [0, 0.24, 0.5], [0.1, 0.14, 0.1], "#F2B233", rot=[90, 0, 0])])

PRESS_REST = [0, 1.55, -0.66]

def start_machine(world):
    # Live birds wait in the hopper, brushes pluck them, and the press stamps out a whole raw bird ("Create").
    return node("Hair remover", [0, 0, 21.3], components=[
        {"type": "Animator", "controller": "Anim/StartMachine"}, {"type": "AnimEventMgr"}], children=[
        node("Body", children=[
            box("Base", [0, 0.55, 0], [2.0, 1.1, 1.6], world["start"], True),
            box("Deck", [0, 1.12, 0], [2.04, 0.06, 1.64], world["startDark"]),
            box("Window", [0, 0.62, -0.81], [1.2, 0.42, 0.04], "#BFE8FF"),
            box("Mouth", [0, 0.3, -0.82], [0.8, 0.4, 0.04], "#2C2340"),
            box("Chute", [0, 0.5, -0.98], [0.76, 0.06, 0.4], "#C8CDD4", rot=[-15, 0, 0]),
            brush("BrushL", [0, 1.3, 0.05], 300),
            brush("BrushR", [0, 1.3, -0.3], -300),
            node("Hopper", [0, 1.3, 0.45], children=[
                shape("Funnel", "Cone", [0, 0.5, 0], [1.2, 0.8, 1.0], world["startDark"], True, rot=[180, 0, 0]),
                shape("Rim", "Cylinder", [0, 0.9, 0], [1.26, 0.08, 1.06], world["start"]),
                hen("Hen0", [-0.25, 0.98, 0.05], 30), hen("Hen1", [0.25, 1.0, 0.12], -40), hen("Hen2", [0.02, 1.02, -0.2], 190)]),
            box("Press", PRESS_REST, [0.8, 0.15, 0.3], "#E8E8E8", True),
            particles("Feathers", [0, 1.45, -0.3], loop=True, rate=3, lifetime=1.4, speed=[0.4, 0.9], spread=60,
                      gravity=-0.02, startSize=0.16, endSize=0.12, startColor="#FFFFFFE0", endColor="#FFFFFF00"),
        ]),
        node("Label", [0, 0.97, -0.86], components=[{"type": "TextMesh", "text": "PLUCKER", "characterSize": 0.24,
                                                     "color": "#FFFFFF", "faceCamera": True,
                                                     "alignment": "MiddleCenter", "outlineColor": "#4A2A86",
                                                     "outlineWidth": 0.08}]),
        panel("FactoryUI", [2.3, 1.9, 0]),
    ])

# ---------------------------------------------------------------- trucks, seats, agents
def truck():
    def wheels(y, zs, w):
        return [shape("Wheel%d%s" % (i, s), "Cylinder", [x, y, z], [0.5, 0.22, 0.5], "#2A2D33", rot=[0, 0, 90])
                for i, z in enumerate(zs) for s, x in (("L", -w), ("R", w))]
    lv1 = node("Lv1", children=[
        box("Cab", [0, 0.85, -1.0], [1.3, 0.9, 0.9], "#F28B30", True),
        box("Glass", [0, 1.0, -1.46], [1.1, 0.4, 0.03], "#BFE8FF"),
        box("Bed", [0, 0.55, 0.4], [1.3, 0.3, 1.9], "#E06B1F", True),
        box("SideL", [-0.62, 0.8, 0.4], [0.06, 0.3, 1.9], "#F28B30"), box("SideR", [0.62, 0.8, 0.4], [0.06, 0.3, 1.9], "#F28B30"),
    ] + wheels(0.25, [-0.9, 0.8], 0.62))
    lv2 = node("Lv2", active=False, children=[
        box("Cab", [0, 0.95, -1.3], [1.45, 1.1, 1.0], "#2F6FC9", True),
        box("Glass", [0, 1.15, -1.81], [1.2, 0.45, 0.03], "#BFE8FF"),
        box("Box", [0, 1.2, 0.5], [1.5, 1.6, 2.5], "#F4F4F4", True),
        box("Stripe", [0, 1.2, 0.5], [1.52, 0.25, 2.52], "#2F6FC9"),
    ] + wheels(0.27, [-1.2, 0.2, 1.2], 0.7))
    # The truck's own buttons, drawn like the building panels: a card with the unlock price in diamonds while the
    # truck waits to be bought, then a small upgrade pill over its bed.
    ink = "#2E3350"
    sprite = lambda name, **kw: dict({"type": "Image", "sprite": "Atlas/Panel/" + name}, **kw)
    canvas = world_canvas("Canvas", [0, 2.6, 0.9], 200, 84, [
        node("Lock", components=[rect(**STRETCH), sprite("lock_card"), {"type": "Button", "pressedColor": "#D2D6E4"}],
             children=[
            node("Padlock", components=[rect(anchorMin=[0.5, 0.79], anchorMax=[0.5, 0.79], anchoredPosition=[-44, -2],
                                             sizeDelta=[20, 24]),
                                        sprite("padlock", raycastTarget=False)]),
            text_node("txtTitle", "TRUCK", 22, ink, r={"anchorMin": [0, 0.58], "anchorMax": [1, 1], "sizeDelta": [0, 0],
                                                      "anchoredPosition": [12, -3]}),
            node("Pill", components=[rect(anchorMin=[0, 0], anchorMax=[1, 0.6], sizeDelta=[-20, -12], anchoredPosition=[0, 5]),
                                     sprite("pill_lock", color="#19AFFFFF", raycastTarget=False),
                                     {"type": "Shadow", "effectColor": "#0088FFFF", "effectDistance": [0, -5]}]),
            node("Icon", components=[rect(anchorMin=[0.5, 0.3], anchorMax=[0.5, 0.3], anchoredPosition=[-34, 2], sizeDelta=[28, 28]),
                                     sprite("diamond", raycastTarget=False)]),
            text_node("txtCost", "10", 28, "#FFFFFF", r={"anchorMin": [0.5, 0.3], "anchorMax": [0.5, 0.3],
                                                         "anchoredPosition": [12, 2], "sizeDelta": [80, 40]}),
        ]),
        node("Unlock", components=[rect(**STRETCH)], children=[
            node("btnUpgrade", components=[rect(anchorMin=[0.18, 0.12], anchorMax=[0.82, 0.7], sizeDelta=[0, 0]),
                                           sprite("pill_level", color="#5D60FFFF"), {"type": "Button", "pressedColor": "#D2D6E4"},
                                           {"type": "Shadow", "effectColor": "#5153D9FF", "effectDistance": [0, -5]}],
                 children=[node("Arrow", components=[rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[22, 1],
                                                          sizeDelta=[20, 25]),
                                                     sprite("arrow", raycastTarget=False)]),
                           text_node("Label", "TRUCK", 22, "#FFFFFF", r={"anchorMin": [0, 0], "anchorMax": [1, 1],
                                                                         "sizeDelta": [-30, 0], "anchoredPosition": [14, 0]})]),
        ]),
    ])
    return node("Car", children=[
        node("ModelRoot", tag="Car", components=[{"type": "BoxCollider", "size": [1.5, 1.8, 3.2], "center": [0, 0.9, 0]},
                                                 {"type": "TriggerProxy"}], children=[lv1, lv2]),
        node("SubmitPoint", [0, 0, 2.1]),
        box("Pad", [0, 0.015, 0.2], [2.2, 0.03, 4.2], sky("#B9BEC5")),
        canvas,
    ])

def seat():
    chairs = [box("Chair%d" % i, [x, 0.25, 0], [0.5, 0.5, 0.5], "#C9954C", True) for i, x in enumerate([-1.0, 1.0])]
    return node("seat", children=[
        shape("Top", "Cylinder", [0, 0.75, 0], [1.3, 0.08, 1.3], "#F4F1EA", True),
        box("Leg", [0, 0.37, 0], [0.15, 0.74, 0.15], "#8A5A34"),
        shape("Cloth", "Cylinder", [0, 0.8, 0], [0.9, 0.02, 0.9], "#E85D5D"),
    ] + chairs + [
        # The places' points (walk-to, chair, plate) and the solid part that keeps walkers out of the table.
        {"template": "Prefab/Restaurant/TableNavRoot"},
        {"template": "Prefab/Restaurant/TableSitRoot"},
        {"template": "Prefab/Restaurant/TableFoodRoot"},
        {"template": "Prefab/Restaurant/TableSolid"},
    ])

def worker():
    return node("NPC_worker", components=[{"type": "WorkerProxy"}, {"type": "Animator", "controller": "Anim/Worker"}], children=[
        node("Body", children=[
            shape("Torso", "Capsule", [0, 0.95, 0], [0.5, 0.85, 0.4], "#3C78D8", True),
            shape("Head", "Sphere", [0, 1.55, 0], [0.42, 0.42, 0.42], "#F5D2B8", True),
            shape("Cap", "Cylinder", [0, 1.74, 0], [0.46, 0.12, 0.46], "#F2C230"),
            box("Brim", [0, 1.7, 0.2], [0.36, 0.04, 0.2], "#F2C230"),
        ]),
        node("ArmL", [-0.32, 1.25, 0], children=[shape("Arm", "Capsule", [0, -0.28, 0], [0.14, 0.56, 0.14], "#3C78D8"),
                                                  node("Hand", [0, -0.56, 0], components=[{"type": "Hand"}])]),
        node("ArmR", [0.32, 1.25, 0], children=[shape("Arm", "Capsule", [0, -0.28, 0], [0.14, 0.56, 0.14], "#3C78D8"),
                                                 node("Hand", [0, -0.56, 0], components=[{"type": "Hand"}])]),
        node("LegL", [-0.12, 0.55, 0], children=[shape("Leg", "Capsule", [0, -0.27, 0], [0.17, 0.55, 0.17], "#2B3245")]),
        node("LegR", [0.12, 0.55, 0], children=[shape("Leg", "Capsule", [0, -0.27, 0], [0.17, 0.55, 0.17], "#2B3245")]),
        particles("Trail", [0, 0.1, -0.2], active=False, loop=True, rate=10, lifetime=0.5, speed=[0.1, 0.3],
                  startSize=0.2, endSize=0.05, startColor="#FFFFFF90", endColor="#FFFFFF00"),
        node("FlyPoint", [0, 1.15, 0.45]),
        node("MoneyPoint", [0, 2.2, 0]),
    ])

# ---------------------------------------------------------------- worlds
# Flat ground colours go through sky(): they are written as they should show on screen.
WORLDS = {
    1: {"ground": sky("#86C75E"), "lane": sky("#BCC3CE"), "laneLine": sky("#A3ACBA"), "edge": sky("#F4F6F8"), "plot": sky("#F2C94C"), "belt": "#46505E", "beltTop": sky("#4A5462"),
        "slat": sky("#36404C"), "rail": sky("#F4C542"), "accent": "#2FB36E", "start": "#8451CC", "startDark": "#5F37A3",
        "leaf": "#4CAF50", "road": sky("#6E7683"), "restFloor": sky("#E3B57E"), "restLine": sky("#C99A64"), "restWall": "#D95A4C",
        "tree": "#3E9B4F", "trunk": "#8A5A34", "grass": sky("#A3D77E"), "pad": sky("#B9BEC5"), "path": sky("#C9A27A"),
        "bush": "#3F9A4A", "flowers": ["#F25C5C", "#FFD23F", "#FFFFFF", "#B57BE8"], "name": "FRY TOWN"},
    2: {"ground": sky("#EACB8E"), "lane": sky("#93CCC5"), "laneLine": sky("#79B3AC"), "edge": sky("#F6F1E4"), "plot": sky("#FFF3D6"), "belt": "#3D5A73", "beltTop": sky("#3B5C73"),
        "slat": sky("#2A465B"), "rail": sky("#3FC1C9"), "accent": "#FF8C42", "start": "#1A9C91", "startDark": "#11706A",
        "leaf": "#2FA36B", "road": sky("#9A8570"), "restFloor": sky("#8FD3D6"), "restLine": sky("#6FB5BA"), "restWall": "#2E9DBF",
        "tree": "#2E9E6A", "trunk": "#A9744F", "grass": sky("#B5D98A"), "pad": sky("#C9C1B3"), "path": sky("#F3DDB0"),
        "bush": "#2E9E6A", "flowers": ["#FF7AA8", "#FF8C42", "#FFFFFF", "#3FC1C9"], "name": "TOMATO BAY"},
}

def tree(name, pos, w, palm=False):
    if palm:
        return node(name, pos, children=[
            shape("Trunk", "Cylinder", [0, 1.2, 0], [0.25, 2.4, 0.25], w["trunk"], True, rot=[0, 0, 8]),
            shape("Crown", "Sphere", [0.2, 2.5, 0], [1.6, 0.45, 1.6], w["tree"], True),
            shape("Crown2", "Sphere", [0.2, 2.75, 0], [1.0, 0.35, 1.0], w["leaf"], True)])
    return node(name, pos, children=[
        shape("Trunk", "Cylinder", [0, 0.5, 0], [0.3, 1.0, 0.3], w["trunk"], True),
        shape("Crown", "Cone", [0, 1.6, 0], [1.4, 1.8, 1.4], w["tree"], True),
        shape("Top", "Cone", [0, 2.4, 0], [0.9, 1.1, 0.9], w["leaf"], True)])

def restaurant(w):
    seat_points = [node(str(k), [x, 0, z]) for k, (z, x) in enumerate(
        [(z, x) for z in (3.0, 0.3, -2.4, -5.1) for x in (-3.2, 0.0, 3.2)])]
    return node("restaurant", [12, 0, -10], children=[
        box("Floor", [0, 0.03, -1.0], [11.0, 0.06, 12.0], w["restFloor"]),
        box("WallBack", [0, 0.6, -7.1], [11.0, 1.2, 0.25], w["restWall"], True),
        box("WallRight", [5.6, 0.6, -1.0], [0.25, 1.2, 12.0], w["restWall"], True),
        box("Counter", [-3.6, 0.55, 4.2], [3.0, 1.1, 0.8], "#8A5A34", True),
        box("CounterTop", [-3.6, 1.12, 4.2], [3.1, 0.06, 0.9], "#F4F1EA"),
        # Floor boards, windows on the walls the camera sees and a plant in each far corner.
        node("Boards", children=[box("Board%d" % i, [0, 0.062, round(4.5 - i, 2)], [10.9, 0.004, 0.05], w["restLine"])
                                 for i in range(12)]),
        node("Windows", children=[box("Back%d" % i, [x, 0.72, -7.24], [1.7, 0.5, 0.03], "#BFE8FF") for i, x in
                                  enumerate([-3.6, 0.0, 3.6])]
             + [box("Side%d" % i, [5.46, 0.72, z], [0.03, 0.5, 1.7], "#BFE8FF") for i, z in enumerate([-4.6, -1.0, 2.6])]),
        node("PlantA", [4.9, 0, -6.4], children=[shape("Pot", "Cylinder", [0, 0.25, 0], [0.5, 0.5, 0.5], "#B5653A", True),
                                                 shape("Leaves", "Sphere", [0, 0.8, 0], [0.8, 0.8, 0.8], w["leaf"], True)]),
        node("PlantB", [-4.9, 0, -6.4], children=[shape("Pot", "Cylinder", [0, 0.25, 0], [0.5, 0.5, 0.5], "#B5653A", True),
                                                  shape("Leaves", "Sphere", [0, 0.8, 0], [0.8, 0.8, 0.8], w["leaf"], True)]),
        node("SignText", [1.5, 0.07, 5.2], rot=[90, 0, 0], components=[
            {"type": "TextMesh", "text": "RESTAURANT", "characterSize": 0.5, "color": w["restWall"], "faceCamera": False}]),
        node("SeatRoot"),
        node("SeatPointRoot", children=seat_points),
        node("WaiterRoot", [-3.6, 0, 3.3]),
        # Where the reviewer waits with its tip: out in the street, clear of the way through the door.
        node("MidPoint", [-1.8, 0, 6.2]),
        panel("RestaurantLockUI", [-3.2, 0.6, 3.0]),
        panel("WaiterUI", [-3.6, 2.4, 4.2]),
        # The front wall with the door, and the floors and solids the waiters and customers walk by.
        {"template": "Prefab/Restaurant/Entrance"},
        {"template": "Prefab/Restaurant/RestaurantNav"},
    ])

def chicken_body(look, wings=False):
    """A chicken drawn at 1/4 scale units (the pen scales it by 0.25); look 1 white, look 2 tan."""
    colour = "#FFFFFF" if look == 1 else "#F2E2C4"
    parts = [
        shape("Body", "Sphere", [0, 1.1, 0], [1.6, 1.4, 1.9], colour, True),
        shape("Head", "Sphere", [0, 2.0, 0.8], [0.9, 0.9, 0.9], colour),
        shape("Comb", "Sphere", [0, 2.5, 0.8], [0.3, 0.5, 0.6], "#E23B3B"),
        shape("Beak", "Cone", [0, 2.0, 1.35], [0.3, 0.4, 0.3], "#F2B233", rot=[90, 0, 0]),
    ]
    if wings:
        parts += [node("WingL", [-0.75, 1.3, 0], children=[shape("Wing", "Sphere", [-0.3, 0, 0], [0.7, 0.25, 1.1], colour)]),
                  node("WingR", [0.75, 1.3, 0], children=[shape("Wing", "Sphere", [0.3, 0, 0], [0.7, 0.25, 1.1], colour)])]
    return parts

def breeder():
    """The farmer who catches the chickens: straw hat, green overalls, and a chicken held in the arms while
    carrying (two looks, one shown)."""
    held = node("Held", [0, 1.15, 0.42], components=[{"type": "ChickenRoot"}], active=False, children=[
        node("Look%d" % k, scale=0.2, components=[{"type": "Animator", "controller": "Anim/Struggle"}],
             children=chicken_body(k + 1, wings=True)) for k in range(2)])
    return node("NPC chicken", [0, 0, 0.6], components=[
        {"type": "NavMeshAgent", "speed": 1.8, "acceleration": 12, "radius": 0.25, "height": 1.6},
        {"type": "BreederProxy"}, {"type": "Animator", "controller": "Anim/Breeder"}, {"type": "AnimEventMgr"}], children=[
        node("Body", children=[
            shape("Torso", "Capsule", [0, 0.95, 0], [0.5, 0.85, 0.4], "#4E8F3A", True),
            box("Bib", [0, 1.05, 0.19], [0.3, 0.3, 0.04], "#3E7430"),
            shape("Head", "Sphere", [0, 1.55, 0], [0.42, 0.42, 0.42], "#F5D2B8", True),
            shape("Hat", "Cylinder", [0, 1.73, 0], [0.7, 0.05, 0.7], "#E8C86A"),
            shape("Crown", "Cylinder", [0, 1.82, 0], [0.36, 0.16, 0.36], "#E8C86A"),
            held,
        ]),
        node("ArmL", [-0.32, 1.25, 0], children=[shape("Arm", "Capsule", [0, -0.28, 0], [0.14, 0.56, 0.14], "#F5D2B8")]),
        node("ArmR", [0.32, 1.25, 0], children=[shape("Arm", "Capsule", [0, -0.28, 0], [0.14, 0.56, 0.14], "#F5D2B8")]),
        node("LegL", [-0.12, 0.55, 0], children=[shape("Leg", "Capsule", [0, -0.27, 0], [0.17, 0.55, 0.17], "#3E5A8A")]),
        node("LegR", [0.12, 0.55, 0], children=[shape("Leg", "Capsule", [0, -0.27, 0], [0.17, 0.55, 0.17], "#3E5A8A")]),
    ])

# The pen's gate: a gap in the south fence at its east end, where the breeder takes the chickens out to the
# path toward the plucker (the world's "SubmitChicken" stands just outside it).
PEN_GATE = 1.1  # the south fence runs from the west corner to this x; the gate is from here to the east fence

def farm(w):
    chickens = []
    spots = [(-1.2, 1.0), (0.0, 1.3), (1.2, 0.9), (-1.4, -0.1), (0.1, 0.0), (1.3, -0.2), (-1.0, -1.1), (0.4, -1.2), (1.4, -1.3)]
    for i, (x, z) in enumerate(spots):
        look = 1 if i % 2 == 0 else 2
        chickens.append(node("chickenTpose_%d" % look if i < 8 else "Nest", [x, 0, z], scale=0.25, rot=[0, 40 * i, 0],
                             children=chicken_body(look)))
    south = PEN_GATE + 2.1
    fences = [([0, 0.3, 2.0], [4.2, 0.6, 0.12]), ([-2.1 + south / 2, 0.3, -2.0], [south, 0.6, 0.12]),
              ([-2.1, 0.3, 0], [0.12, 0.6, 4.0]), ([2.1, 0.3, 0], [0.12, 0.6, 4.0])]
    fence = [node("Fence%d" % i, p, components=[mesh("Box", size, "#C9954C", shadow=True),
                                                  {"type": "NavObstacle", "size": size}])
             for i, (p, size) in enumerate(fences)]
    fence.append(box("GatePost", [PEN_GATE, 0.4, -2.0], [0.16, 0.8, 0.16], "#A87834", True))
    return node("Farm", [-7.5, 0, 25.5], children=[
        node("Grass", [0, 0.02, 0], components=[mesh("Box", [4.2, 0.04, 4.0], w["grass"])]),
        # Where the breeder walks: the pen, its gate and the patch of path outside it.
        node("Walk", [0.45, 0.04, -0.7], components=[{"type": "NavArea", "size": [5.3, 0, 5.4]}]),
        node("Coop", [0, 0, 3.2], children=[box("House", [0, 0.6, 0], [1.8, 1.2, 1.3], "#D9534F", True),
                                            shape("Roof", "Cone", [0, 1.6, 0], [2.2, 0.9, 1.8], "#8A3B2F", True, segments=4)]),
    ] + fence + [node("Chicken", children=chickens), breeder()])

def lane_marks(w):
    """Concrete joints across the lane every 3 m and painted edges, so the empty lane reads as a factory yard;
    the floors cover them where they stand."""
    marks = [box("Joint%d" % i, [0, 0.024, z], [7.2, 0.004, 0.06], w["laneLine"]) for i, z in enumerate(range(-5, 26, 3))]
    marks += [box("Seam%s" % n, [x, 0.024, 9.5], [0.06, 0.004, 32.6], w["laneLine"]) for n, x in (("L", -2.0), ("R", 2.0))]
    marks += [box("Edge%s" % n, [x, 0.026, 9.5], [0.12, 0.006, 32.8], w["edge"]) for n, x in (("L", -3.5), ("R", 3.5))]
    # Painted corners where each floor will stand (FloorRoot z 16, then 6 m apart), under the floor's tile.
    plots = []
    for i in range(4):
        zc = 16 - 6 * i
        for cx, cz in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
            x, z = cx * 3.1, zc + cz * 2.6
            plots.append(box("P%d_%d%dX" % (i, cx + 1, cz + 1), [x - cx * 0.35, 0.03, z], [0.8, 0.006, 0.14], w["plot"]))
            plots.append(box("P%d_%d%dZ" % (i, cx + 1, cz + 1), [x, 0.03, z - cz * 0.33], [0.14, 0.006, 0.8], w["plot"]))
    return node("LaneMarks", children=marks + [node("Plots", children=plots)])

def bush(name, pos, w, size=1.0):
    return node(name, pos, scale=size, children=[
        shape("Ball", "Sphere", [0, 0.35, 0], [0.9, 0.7, 0.9], w["bush"], True),
        shape("Ball2", "Sphere", [0.35, 0.25, 0.15], [0.55, 0.5, 0.55], w["leaf"], True)])

def flowers(name, pos, w, seed):
    kids = []
    for i in range(5):
        a = math.radians(seed * 47 + i * 72)
        r = 0.25 + 0.12 * ((seed + i) % 3)
        kids.append(shape("F%d" % i, "Sphere", [round(r * math.cos(a), 3), 0.12, round(r * math.sin(a), 3)], [0.24, 0.16, 0.24],
                          w["flowers"][(seed + i) % len(w["flowers"])]))
    return node(name, pos, scale=1.5, children=[shape("Leaves", "Sphere", [0, 0.04, 0], [0.75, 0.08, 0.75], w["leaf"])] + kids)

def garden(w):
    """Bushes and flower beds along the lane, a lamp at each corner of the start yard and the farm's path to the
    plucker, so the first view is not an empty field."""
    out = [bush("Bush%d" % i, p, w, k) for i, (p, k) in enumerate([
        ([-4.4, 0, 21.0], 1.0), ([4.5, 0, 22.5], 1.2), ([-4.5, 0, 16.5], 0.9), ([4.4, 0, 18.2], 1.0),
        ([-4.6, 0, 11.2], 1.1), ([4.5, 0, 8.0], 0.9), ([4.4, 0, -1.0], 1.0), ([4.6, 0, 0.5], 1.1),
        ([3.0, 0, 27.2], 1.0), ([-1.5, 0, 27.4], 0.8)])]
    out += [flowers("Flowers%d" % i, p, w, i) for i, p in enumerate([
        [-5.2, 0, 26.0], [4.6, 0, 25.6], [4.3, 0, 14.0], [-4.4, 0, 13.2], [4.5, 0, 4.5], [4.4, 0, -4.0],
        [0.8, 0, 27.0], [6.5, 0, 20.0], [-6.5, 0, 19.5]])]
    lamp = lambda n, p: node(n, p, children=[box("Pole", [0, 1.1, 0], [0.12, 2.2, 0.12], "#4A5361", True),
                                             shape("Light", "Sphere", [0, 2.25, 0], [0.34, 0.34, 0.34], "#FFF2A8")])
    out += [lamp("LampL", [-3.9, 0, 25.8]), lamp("LampR", [3.9, 0, 25.8])]
    out.append(node("Path", children=[
        box("A", [-5.4, 0.008, 23.4], [1.1, 0.01, 1.6], w["path"]),
        box("B", [-4.3, 0.008, 22.9], [2.0, 0.01, 1.0], w["path"], rot=[0, -20, 0])]))
    return out

def world(index):
    w = WORLDS[index]
    scenery = [tree("Tree%d" % i, p, w, palm=(index == 2)) for i, p in enumerate(
        # The truck yard sweeps the left of the lane below z = 10 as floors open, so no tree stands there.
        [[-5.5, 0, 18], [5.5, 0, 15], [-12, 0, 6], [5.8, 0, 4], [-12.5, 0, -3], [5.4, 0, -3], [-5.5, 0, 29], [4.5, 0, 27],
         [-7, 0, 12.5], [7.5, 0, 10]])]
    # A grove behind the start yard fills the far field that tall screens show above the factory.
    scenery += [tree("Grove%d" % i, p, w, palm=(index == 2)) for i, p in enumerate(
        [[-9.5, 0, 33], [-4, 0, 34.5], [1.5, 0, 33.2], [6.5, 0, 34], [11, 0, 32.5], [-12, 0, 38], [-6.5, 0, 39.5],
         [-0.5, 0, 38.5], [4.5, 0, 40], [9.5, 0, 38.8], [14, 0, 36]])]
    scenery += garden(w)
    factory = node("Factory", children=[
        box("Lane", [0, 0.01, 9.5], [7.4, 0.02, 33], w["lane"]),
        lane_marks(w),
        node("Title", [-3.0, 0.05, 24.6], rot=[90, 0, 0], components=[
            {"type": "TextMesh", "text": w["name"], "characterSize": 0.45, "color": w["startDark"], "faceCamera": False}]),
        node("FloorRoot", [0, 0, 16]),
        node("CreatePoint", [0, Y, 20.3]),
        node("FoodRoot"),
        start_machine(w),
        belt(w),
        panel("FactoryLockUI", [2.5, 1.5, 23.3]),
    ])
    yard = node("Car", [0, 0, 7], children=[
        box("Asphalt", [-5.5, 0.012, -1.5], [10.0, 0.02, 8.5], w["road"]),
        node("CarRoot", [-2.5, 0, 0], rot=[0, 180, 0]),
        node("WorkerRoot", [-1.2, 0, 2.4]),
        panel("WorkerUI", [2.9, 1.9, 0.8]),
    ])
    return node("World_%d" % index, children=[
        node("Ground", components=[mesh("Plane", [70, 1, 90], w["ground"])], pos=[4, 0, 5]),
        node("CustomerRoot", [13, 0, -3.5]),
        node("OffsetParent"),
        node("SubmitChicken", [-5.85, 0, 22.75]),
        factory, restaurant(w), yard, farm(w),
        node("Scenery", children=scenery),
    ])

def main():
    write_anims()
    write_effects()
    write("Prefab/Food/Food.json", food())
    write("Prefab/Food/FoodLooks.json", looks(False))
    kinds = ["Cut", "Dusting", "Fry", "Tomato"]
    for i, kind in enumerate(kinds):
        write("Prefab/Floor/Floor%d.json" % (i + 1), floor(i, kind, WORLDS[1]))
    write("Prefab/Item/Car.json", truck())
    write("Prefab/Item/seat.json", seat())
    write("Prefab/NPC/NPC_worker.json", worker())
    for i in (1, 2):
        write("Prefab/World/World_%d.json" % i, world(i))
    if not CHECK:
        return 0
    stale = []
    for rel, text in sorted(WRITTEN.items()):
        try:
            with open(os.path.join(ROOT, rel), encoding="utf-8") as f:
                same = f.read() == text
        except OSError:
            same = False
        if not same:
            stale.append(rel)
            print("out of date: assets/%s" % rel, file=sys.stderr)
    return 1 if stale else 0

sys.exit(main())
