#!/usr/bin/env python3
"""Writes Fryline's world content: templates under assets/Prefab and animation controllers under assets/Anim."""
import json, os, sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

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
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")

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

def level_panel(name, pos, title, icon_color="#FFD23F", fx=None):
    """Image (button) > txtLevel, Arrow, btnUpgrade (face + shadow) > txtCost, Icon."""
    image = node("Image", components=[rect(**STRETCH), {"type": "Image", "color": "#2B3245E0"},
                                      {"type": "Button", "transition": "ColorTint"}], children=[
        text_node("txtTitle", title, 24, "#C9D3E6", "UpperCenter", r={"anchorMin": [0, 1], "anchorMax": [1, 1],
                  "pivot": [0.5, 1], "anchoredPosition": [0, -4], "sizeDelta": [0, 30]}),
        text_node("txtLevel", "Lv 1", 30, "#FFFFFF", "MiddleLeft",
                  r={"anchorMin": [0, 0], "anchorMax": [0.42, 0.72], "anchoredPosition": [14, 0], "sizeDelta": [0, 0]}),
        node("btnUpgrade", components=[rect(anchorMin=[0.42, 0.1], anchorMax=[0.97, 0.68], sizeDelta=[0, 0]),
                                       {"type": "Image", "color": "#5D60FFFF"},
                                       {"type": "Shadow", "effectColor": "#5153D9FF", "effectDistance": [0, -6]}],
             children=[
                 node("Icon", components=[rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[20, 0],
                                               sizeDelta=[24, 24]), {"type": "Image", "color": icon_color,
                                                                    "raycastTarget": False}]),
                 text_node("txtCost", "0", 28, "#FFFFFF", "MiddleCenter",
                           r={"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [12, 0], "sizeDelta": [-24, 0]}),
             ]),
        node("Arrow", active=False, components=[rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-8, -8],
                                                     sizeDelta=[26, 26]), {"type": "Image", "color": "#7CFC5A",
                                                                          "raycastTarget": False}],
             children=[text_node("Up", "▲", 22, "#1E6B12")]),
    ])
    kids = [image]
    kids.append(fx if fx else particles("UpgradeFX", [0, 0, -10], playOnAwake=False, burst=24, lifetime=0.8,
                                       speed=[1.5, 3], spread=70, gravity=0.6, startSize=0.18, endSize=0.05,
                                       startColor="#FFE45C", endColor="#FFB02E00", shape="Box"))
    return world_canvas(name, pos, 250, 100, kids)

def lock_panel(name, pos, label, face="#19AFFFFF", shade="#0088FFFF"):
    """Root (button) > btnUnlock (face + shadow) > txtCost, Icon."""
    root = node("Root", components=[rect(**STRETCH), {"type": "Image", "color": "#FFFFFF00"},
                                    {"type": "Button", "transition": "ColorTint"}], children=[
        text_node("txtTitle", label, 26, "#FFFFFF", "UpperCenter", shadow="#00000080",
                  r={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 34]}),
        node("btnUnlock", components=[rect(anchorMin=[0.08, 0.05], anchorMax=[0.92, 0.62], sizeDelta=[0, 0]),
                                      {"type": "Image", "color": face},
                                      {"type": "Shadow", "effectColor": shade, "effectDistance": [0, -7]}],
             children=[
                 node("Icon", components=[rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[24, 0],
                                               sizeDelta=[26, 26]), {"type": "Image", "color": "#FFD23F",
                                                                    "raycastTarget": False}]),
                 text_node("txtCost", "Free", 34, "#FFFFFF", "MiddleCenter",
                           r={"anchorMin": [0, 0], "anchorMax": [1, 1], "anchoredPosition": [12, 0], "sizeDelta": [-24, 0]}),
             ]),
    ])
    return world_canvas(name, pos, 220, 110, [root])

# ---------------------------------------------------------------- product looks
RAW = "#F7B9A8"
SHAPES = {
    0: ["#F4A79A", "#E9897A"],   # after cut: pink meat
    1: ["#F4EEDD", "#E2D7BC"],   # dusted: floury cream
    2: ["#E7A23A", "#C9781F"],   # fried: golden brown
    3: ["#E7A23A", "#D62E2E"],   # tomato: golden with red sauce
}

def variants(rank):
    main, accent = SHAPES[rank]
    sauce = rank == 3
    drum = node("Drum", children=[
        shape("Meat", "Capsule", [0, 0.2, 0.05], [0.26, 0.46, 0.26], main, True, rot=[80, 0, 0]),
        shape("Bone", "Cylinder", [0, 0.16, -0.24], [0.07, 0.2, 0.07], "#FFF8EC", rot=[80, 0, 0]),
    ] + ([shape("Sauce", "Sphere", [0, 0.33, 0.08], [0.2, 0.08, 0.26], accent)] if sauce else []))
    wing = node("Wing", children=[
        shape("Left", "Sphere", [-0.1, 0.14, 0], [0.28, 0.18, 0.36], main, True, rot=[0, 25, 0]),
        shape("Right", "Sphere", [0.12, 0.14, 0.02], [0.24, 0.16, 0.32], accent if not sauce else main, True, rot=[0, -30, 0]),
    ] + ([shape("Sauce", "Sphere", [0, 0.24, 0], [0.3, 0.06, 0.2], accent)] if sauce else []))
    nug = node("Nugget", children=[
        box("A", [-0.12, 0.1, -0.06], [0.18, 0.16, 0.18], main, True, rot=[0, 20, 0]),
        box("B", [0.1, 0.1, 0.08], [0.18, 0.16, 0.18], accent if not sauce else main, True, rot=[0, -15, 0]),
        box("C", [0.02, 0.26, -0.02], [0.16, 0.14, 0.16], main, True, rot=[0, 40, 0]),
    ] + ([shape("Sauce", "Sphere", [0.02, 0.34, -0.02], [0.14, 0.06, 0.14], accent)] if sauce else []))
    return [drum, wing, nug]

def raw_look():
    return node("Whole", children=[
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
        node("Text", [0, 0.75, 0], components=[{"type": "TextMesh", "text": "20", "characterSize": 0.26,
                                                 "fontSize": 48, "color": "#FFE14D", "faceCamera": True}]),
        node("PlateRoot", children=[
            node("Cooked", active=False, children=[
                shape("Bucket", "Cylinder", [0, 0.12, 0], [0.56, 0.26, 0.56], "#E23B3B", True, segments=12),
                shape("Band", "Cylinder", [0, 0.2, 0], [0.58, 0.06, 0.58], "#FFFFFF", segments=12)]),
            node("Raw", active=False, children=[
                box("Tray", [0, 0.04, 0], [0.62, 0.08, 0.62], "#4D8FE8", True),
                box("Lip", [0, 0.1, 0.28], [0.62, 0.08, 0.06], "#3A74C4")]),
        ]),
        looks(True),
        particles("steamFX", [0, 0.4, 0], active=False, loop=True, duration=1, burst=0, rate=5, lifetime=1.2,
                  speed=[0.3, 0.6], spread=15, gravity=-0.05, startSize=0.18, endSize=0.45,
                  startColor="#FFFFFFB0", endColor="#FFFFFF00"),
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

def write_anims():
    head = lambda y0, y1, p="Body/Head": curve(p, "position", [key(0, [0, y0, 0]), key(0.2, [0, y1, 0]), key(0.9, [0, y1, 0]),
                                                          key(1.2, [0, y0, 0])])
    # Cut: the saw comes down and spins.
    write("Anim/Machine_Cut.json", machine_controller(
        [head(1.55, 1.05), curve("Body/Head/Blade", "rotation", [key(0, [0, 0, 0]), key(0.6, [0, 0, 720]), key(1.2, [0, 0, 1440])])],
        [curve("Body/Head/Blade", "rotation", [key(0, [0, 0, 0]), key(1, [0, 0, 90])])]))
    # Dusting: the sifter shakes over the piece.
    write("Anim/Machine_Dusting.json", machine_controller(
        [head(1.6, 1.25), curve("Body/Head/Sifter", "rotation", [key(0, [0, 0, 0]), key(0.3, [0, 0, 12]), key(0.45, [0, 0, -12]),
                                                             key(0.6, [0, 0, 12]), key(0.75, [0, 0, -12]), key(0.9, [0, 0, 0])])]))
    # Fry: the basket dips into the oil.
    write("Anim/Machine_Fry.json", machine_controller(
        [curve("Body/Head", "position", [key(0, [0, 1.3, 0]), key(0.25, [0, 0.75, 0]), key(0.8, [0, 0.75, 0]), key(1.2, [0, 1.3, 0])])],
        [curve("Body/Oil", "scale", [key(0, [1, 1, 1]), key(0.5, [1.03, 1.6, 1.03]), key(1, [1, 1, 1])])]))
    # Tomato: the nozzle presses down and squirts.
    write("Anim/Machine_Tomato.json", machine_controller(
        [head(1.7, 1.25), curve("Body/Head/Tomato", "scale", [key(0, [1, 1, 1]), key(0.5, [1.2, 0.8, 1.2]), key(0.8, [1, 1, 1])])],
        [curve("Body/Head/Tomato", "scale", [key(0, [1, 1, 1]), key(0.5, [1.05, 0.95, 1.05]), key(1, [1, 1, 1])])]))
    # The start machine: the press stamps and a piece drops out ("Create").
    write("Anim/StartMachine.json", {
        "parameters": [{"name": "Create", "type": "Trigger"}],
        "clips": {
            "Idle": {"duration": 1.5, "loop": True, "curves": [
                curve("Body/Hopper", "scale", [key(0, [1, 1, 1]), key(0.75, [1.04, 0.97, 1.04]), key(1.5, [1, 1, 1])])]},
            "Create": {"duration": 0.8, "curves": [
                curve("Body/Press", "position", [key(0, [0, 1.55, 0]), key(0.3, [0, 1.05, 0]), key(0.45, [0, 1.05, 0]), key(0.8, [0, 1.55, 0])]),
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

def getcash_fx():
    return node("FX_getCoin", [0, 0, -10], children=[particles(
        "getcash", playOnAwake=False, burst=26, lifetime=0.9, speed=[1.5, 3.2], spread=60, gravity=0.7,
        startSize=0.2, endSize=0.1, startColor="#FFD23F", endColor="#FFF3B0FF", shape="Box")])

# ---------------------------------------------------------------- machines and floors
MACHINES = {
    "Cut": {"color": "#E2574C", "dark": "#A8362E", "tile": "#E9A79C", "anim": "Anim/Machine_Cut"},
    "Dusting": {"color": "#6FB7E9", "dark": "#3C7FB5", "tile": "#9CC6E6", "anim": "Anim/Machine_Dusting"},
    "Fry": {"color": "#F2B233", "dark": "#B97A0F", "tile": "#E9C77A", "anim": "Anim/Machine_Fry"},
    "Tomato": {"color": "#58B35B", "dark": "#2F7A33", "tile": "#A5D394", "anim": "Anim/Machine_Tomato"},
}

def machine(kind, name, pos, shown):
    m = MACHINES[kind]
    c, d = m["color"], m["dark"]
    legs = [box("PostL", [-0.8, 0.8, 0], [0.22, 1.6, 0.9], d, True), box("PostR", [0.8, 0.8, 0], [0.22, 1.6, 0.9], d, True)]
    if kind == "Cut":
        body = legs + [box("Beam", [0, 1.95, 0], [1.85, 0.4, 1.0], c, True),
                       node("Head", [0, 1.55, 0], children=[
                           box("Arm", [0, 0.25, 0], [0.2, 0.5, 0.2], "#7B8794"),
                           shape("Blade", "Cylinder", [0, -0.05, 0], [0.75, 0.06, 0.75], "#DDE3EA", rot=[0, 0, 90]),
                           shape("Hub", "Cylinder", [0, -0.05, 0], [0.2, 0.1, 0.2], "#E2574C", rot=[0, 0, 90])])]
    elif kind == "Dusting":
        body = legs + [box("Beam", [0, 2.05, 0], [1.85, 0.3, 1.0], c, True),
                       node("Head", [0, 1.6, 0], children=[
                           shape("Hopper", "Cone", [0, 0.45, 0], [0.9, 0.7, 0.9], "#F4F7FA", rot=[180, 0, 0]),
                           shape("Sifter", "Cylinder", [0, 0.0, 0], [0.8, 0.12, 0.8], "#9FB3C4")]),
                       particles("Flour", [0, 1.4, 0], loop=True, rate=4, lifetime=0.9, speed=[0.2, 0.5],
                                 direction=[0, -1, 0], spread=25, startSize=0.12, endSize=0.3,
                                 startColor="#FFFFFFC0", endColor="#FFFFFF00")]
    elif kind == "Fry":
        body = [shape("Vat", "Cylinder", [0.0, 0.35, 0], [1.5, 0.7, 1.2], c, True),
                shape("Oil", "Cylinder", [0, 0.71, 0], [1.3, 0.04, 1.0], "#C47F12"),
                box("Hood", [0, 2.2, 0], [1.6, 0.35, 1.1], d, True),
                box("Chimney", [0.55, 2.7, 0.2], [0.3, 0.7, 0.3], "#8A8F96"),
                node("Head", [0, 1.3, 0], children=[
                    box("Rod", [0, 0.45, 0], [0.1, 0.9, 0.1], "#8A8F96"),
                    box("Basket", [0, 0.0, 0], [0.75, 0.12, 0.75], "#BFC6CE")]),
                particles("Bubbles", [0, 0.8, 0], loop=True, rate=6, lifetime=0.8, speed=[0.2, 0.5], spread=30,
                          startSize=0.14, endSize=0.3, startColor="#FFF3C8B0", endColor="#FFFFFF00")]
    else:
        body = legs + [box("Beam", [0, 2.1, 0], [1.85, 0.3, 1.0], c, True),
                       node("Head", [0, 1.7, 0], children=[
                           shape("Tomato", "Sphere", [0, 0.25, 0], [0.7, 0.6, 0.7], "#E23B3B", True),
                           shape("Leaf", "Cone", [0, 0.62, 0], [0.3, 0.18, 0.3], "#3E9B3E"),
                           shape("Nozzle", "Cone", [0, -0.15, 0], [0.22, 0.3, 0.22], "#C7252B", rot=[180, 0, 0])])]
    food_rank = looks(False, "FoodDisplay", [{"type": "FoodRank"}])
    food_rank["position"] = [0, 0.5 if kind != "Fry" else -0.12, 0]
    kids = [node("Body", children=body), node("HitPoint", [0, 2.6, 0])]
    if kind == "Fry":
        # The basket carries the piece down into the oil.
        kids[0]["children"][4]["children"].append(food_rank)
    else:
        kids.append(food_rank)
    return node(name, pos, active=shown, children=kids, components=[
        {"type": "MachineProxy"}, {"type": "Animator", "controller": m["anim"]}, {"type": "AnimEventMgr"}])

def decorations(kind, world):
    m = MACHINES[kind]
    plant = lambda n, p: node(n, p, children=[shape("Pot", "Cylinder", [0, 0.2, 0], [0.4, 0.4, 0.4], "#B5653A", True),
                                              shape("Leaves", "Sphere", [0, 0.65, 0], [0.6, 0.6, 0.6], world["leaf"], True)])
    lamp = lambda n, p: node(n, p, children=[box("Pole", [0, 0.9, 0], [0.12, 1.8, 0.12], "#5B6573", True),
                                             shape("Light", "Sphere", [0, 1.85, 0], [0.32, 0.32, 0.32], "#FFF2A8")])
    flag = lambda n, p, col: node(n, p, children=[box("Pole", [0, 1.2, 0], [0.08, 2.4, 0.08], "#E8E8E8", True),
                                                  box("Cloth", [0.3, 2.1, 0], [0.6, 0.4, 0.04], col)])
    return node("Deco", children=[
        node("Step0", children=[plant("PlantL", [-3.0, 0, 2.2]), box("Crate", [3.0, 0.3, -2.2], [0.6, 0.6, 0.6], "#C9954C", True)]),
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
        node("Sign", [-2.3, 0.06, 1.9], rot=[90, 0, 0], components=[
            {"type": "TextMesh", "text": "%dF %s" % (index + 1, kind), "characterSize": 0.34, "color": m["dark"],
             "faceCamera": False, "alignment": "MiddleCenter"}]),
        node("Machine", children=[machine(kind, "Machine%d" % k, [0, 0, z], k == 0)
                                  for k, z in enumerate([1.8, 0.0, -1.8])]),
        node("Model", children=[decorations(kind, world)]),
        beam_fx(),
        level_panel("Upgrade_UI", [-2.5, 1.9, 0.2], kind + " line", fx=getcash_fx()),
    ])

# ---------------------------------------------------------------- belt
def belt_piece(name, z0, z1, world):
    length = abs(z0 - z1)
    zc = (z0 + z1) / 2
    rollers = [shape("Roller%d" % i, "Cylinder", [0, 0.42, zc - length / 2 + 0.3 + i * 0.6], [0.12, 0.96, 0.12], "#9AA3AD",
                     rot=[0, 0, 90]) for i in range(int(length / 0.6))]
    return node(name, children=[
        box("Bed", [0, 0.22, zc], [1.0, 0.44, length], world["belt"], True),
        box("Top", [0, 0.46, zc], [0.86, 0.04, length], world["beltTop"]),
        box("RailL", [-0.52, 0.5, zc], [0.08, 0.14, length], world["rail"]),
        box("RailR", [0.52, 0.5, zc], [0.08, 0.14, length], world["rail"]),
    ] + rollers[:0])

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
            node("End_1", children=[box("Chute", [0, 0.28, -2.6], [0.8, 0.1, 1.4], "#B8C2CC", True, rot=[-12, 0, 0])]),
            node("End_2", active=False, children=[
                box("ChuteRaw", [-0.7, 0.28, -2.6], [0.7, 0.1, 1.4], "#8FB6E8", True, rot=[-12, 20, 0]),
                box("ChuteCooked", [0.7, 0.28, -2.6], [0.7, 0.1, 1.4], "#F0A07A", True, rot=[-12, -20, 0])]),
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
        box("StorageRaw", [0, 0.06, -5.1], [1.0, 0.12, 4.5], "#7D8A99"),
        box("StorageCooked", [1.2, 0.06, -5.1], [1.0, 0.12, 4.5], "#9A7D7D"),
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

def start_machine(world):
    return node("Hair remover", [0, 0, 21.3], components=[
        {"type": "Animator", "controller": "Anim/StartMachine"}, {"type": "AnimEventMgr"}], children=[
        node("Body", children=[
            box("Base", [0, 0.55, 0], [2.0, 1.1, 1.6], world["start"], True),
            box("Window", [0, 0.65, -0.81], [1.2, 0.5, 0.04], "#BFE8FF"),
            shape("RollerL", "Cylinder", [-0.5, 1.2, 0], [0.35, 1.5, 0.35], "#F2C230", rot=[90, 0, 0]),
            shape("RollerR", "Cylinder", [0.5, 1.2, 0], [0.35, 1.5, 0.35], "#F2C230", rot=[90, 0, 0]),
            node("Hopper", [0, 1.3, 0.2], children=[shape("Funnel", "Cone", [0, 0.6, 0], [1.3, 0.9, 1.3], world["startDark"], True,
                                                         rot=[180, 0, 0])]),
            box("Press", [0, 1.55, -0.55], [0.8, 0.15, 0.5], "#E8E8E8"),
            node("Fan", [0.85, 1.3, 0.82], components=[{"type": "RotateProxy", "speed": [0, 0, 180]}], children=[
                box("BladeA", [0, 0, 0], [0.6, 0.1, 0.04], "#FFFFFF"), box("BladeB", [0, 0, 0], [0.1, 0.6, 0.04], "#FFFFFF")]),
        ]),
        node("Label", [0, 1.15, -0.84], components=[{"type": "TextMesh", "text": "PLUCKER", "characterSize": 0.18,
                                                     "color": "#FFFFFF", "faceCamera": False}]),
        level_panel("Upgrade_UI", [2.3, 1.9, 0], "Plucker"),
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
    canvas = world_canvas("Canvas", [0, 2.9, 0.2], 240, 110, [
        node("Lock", components=[rect(**STRETCH), {"type": "Image", "color": "#27B35AF0"}, {"type": "Button"}], children=[
            text_node("txtTitle", "Truck", 26, "#E8FFE8", "UpperCenter",
                      r={"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 34]}),
            node("Icon", components=[rect(anchorMin=[0.2, 0.35], anchorMax=[0.2, 0.35], sizeDelta=[30, 30]),
                                     {"type": "Image", "color": "#5CE1FF", "raycastTarget": False}]),
            text_node("txtCost", "10", 40, "#FFFFFF", r={"anchorMin": [0.25, 0], "anchorMax": [1, 0.72], "sizeDelta": [0, 0]}),
        ]),
        node("Unlock", components=[rect(**STRETCH)], children=[
            node("btnUpgrade", components=[rect(anchorMin=[0.2, 0.1], anchorMax=[0.8, 0.6], sizeDelta=[0, 0]),
                                           {"type": "Image", "color": "#5D60FFE0"}, {"type": "Button"},
                                           {"type": "Shadow", "effectColor": "#5153D9FF", "effectDistance": [0, -5]}],
                 children=[text_node("Label", "▲ Truck", 28, "#FFFFFF")]),
        ]),
    ])
    return node("Car", children=[
        node("ModelRoot", tag="Car", components=[{"type": "BoxCollider", "size": [1.5, 1.8, 3.2], "center": [0, 0.9, 0]},
                                                 {"type": "TriggerProxy"}], children=[lv1, lv2]),
        node("SubmitPoint", [0, 0, 2.1]),
        box("Pad", [0, 0.015, 0.2], [2.2, 0.03, 4.2], "#9AA0A8"),
        canvas,
    ])

def seat():
    chairs = [box("Chair%d" % i, [x, 0.25, 0], [0.5, 0.5, 0.5], "#C9954C", True) for i, x in enumerate([-1.0, 1.0])]
    return node("seat", children=[
        shape("Top", "Cylinder", [0, 0.75, 0], [1.3, 0.08, 1.3], "#F4F1EA", True),
        box("Leg", [0, 0.37, 0], [0.15, 0.74, 0.15], "#8A5A34"),
        shape("Cloth", "Cylinder", [0, 0.8, 0], [0.9, 0.02, 0.9], "#E85D5D"),
    ] + chairs + [
        node("NavRoot", children=[node("0", [-1.5, 0, 0]), node("1", [1.5, 0, 0])]),
        node("SitRoot", children=[node("0", [-1.0, 0.5, 0], rot=[0, 90, 0]), node("1", [1.0, 0.5, 0], rot=[0, -90, 0])]),
        node("FoodRoot", children=[node("0", [-0.35, 0.8, 0]), node("1", [0.35, 0.8, 0])]),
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
WORLDS = {
    1: {"ground": "#74BF5A", "lane": "#AEB6C1", "belt": "#4F5966", "beltTop": "#3A424C", "rail": "#F2C230",
        "accent": "#35C27A", "start": "#8E5BD8", "startDark": "#6A3FB0", "leaf": "#4CAF50", "road": "#6B7280",
        "restFloor": "#E8C996", "restWall": "#E86A5C", "tree": "#3E9B4F", "trunk": "#8A5A34", "name": "FRY TOWN"},
    2: {"ground": "#E2BE72", "lane": "#C7B9A3", "belt": "#3D5A73", "beltTop": "#2C4357", "rail": "#3FC1C9",
        "accent": "#FF8C42", "start": "#1FA59A", "startDark": "#137A72", "leaf": "#2FA36B", "road": "#8C7B6B",
        "restFloor": "#A9DDE3", "restWall": "#3FA7C9", "tree": "#2E9E6A", "trunk": "#A9744F", "name": "TOMATO BAY"},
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
        node("SignText", [1.5, 0.07, 5.2], rot=[90, 0, 0], components=[
            {"type": "TextMesh", "text": "RESTAURANT", "characterSize": 0.5, "color": w["restWall"], "faceCamera": False}]),
        node("SeatRoot"),
        node("SeatPointRoot", children=seat_points),
        node("WaiterRoot", [-3.6, 0, 3.3]),
        node("MidPoint", [0, 0, 6.0]),
        lock_panel("Upgrade_UI", [-3.2, 0.6, 3.0], "Table", face="#FF9D55FF", shade="#E27D32FF"),
        level_panel("WaiterUI", [-3.6, 2.4, 4.2], "Waiter", icon_color="#5CE1FF"),
    ])

def farm(w):
    chickens = []
    spots = [(-1.2, 1.0), (0.0, 1.3), (1.2, 0.9), (-1.4, -0.1), (0.1, 0.0), (1.3, -0.2), (-1.0, -1.1), (0.4, -1.2), (1.4, -1.3)]
    for i, (x, z) in enumerate(spots):
        look = 1 if i % 2 == 0 else 2
        chickens.append(node("chickenTpose_%d" % look if i < 8 else "Nest", [x, 0, z], scale=0.25, rot=[0, 40 * i, 0], children=[
            shape("Body", "Sphere", [0, 1.1, 0], [1.6, 1.4, 1.9], "#FFFFFF" if look == 1 else "#F2E2C4", True),
            shape("Head", "Sphere", [0, 2.0, 0.8], [0.9, 0.9, 0.9], "#FFFFFF" if look == 1 else "#F2E2C4"),
            shape("Comb", "Sphere", [0, 2.5, 0.8], [0.3, 0.5, 0.6], "#E23B3B"),
            shape("Beak", "Cone", [0, 2.0, 1.35], [0.3, 0.4, 0.3], "#F2B233", rot=[90, 0, 0]),
        ]))
    fence = [box("Fence%d" % i, p, s, "#C9954C", True) for i, (p, s) in enumerate([
        ([0, 0.3, 2.0], [4.2, 0.6, 0.12]), ([0, 0.3, -2.0], [4.2, 0.6, 0.12]),
        ([-2.1, 0.3, 0], [0.12, 0.6, 4.0]), ([2.1, 0.3, 0], [0.12, 0.6, 4.0])])]
    return node("Farm", [-7.5, 0, 25.5], children=[
        box("Grass", [0, 0.02, 0], [4.2, 0.04, 4.0], "#7CC96A"),
        node("Coop", [0, 0, 3.2], children=[box("House", [0, 0.6, 0], [1.8, 1.2, 1.3], "#D9534F", True),
                                            shape("Roof", "Cone", [0, 1.6, 0], [2.2, 0.9, 1.8], "#8A3B2F", True, segments=4)]),
    ] + fence + [node("Chicken", children=chickens)])

def world(index):
    w = WORLDS[index]
    scenery = [tree("Tree%d" % i, p, w, palm=(index == 2)) for i, p in enumerate(
        [[-5.5, 0, 18], [5.5, 0, 15], [-6, 0, 8], [5.8, 0, 4], [-6.2, 0, -2], [6, 0, -6], [-5.5, 0, 29], [4.5, 0, 27],
         [-7, 0, 12], [7.5, 0, 10]])]
    factory = node("Factory", children=[
        box("Lane", [0, 0.01, 9.5], [7.4, 0.02, 33], w["lane"]),
        node("Title", [-3.0, 0.05, 24.6], rot=[90, 0, 0], components=[
            {"type": "TextMesh", "text": w["name"], "characterSize": 0.45, "color": w["startDark"], "faceCamera": False}]),
        node("FloorRoot", [0, 0, 16]),
        node("CreatePoint", [0, Y, 20.3]),
        node("FoodRoot"),
        start_machine(w),
        belt(w),
        lock_panel("Lock_UI", [2.5, 1.5, 23.3], "Unlock"),
    ])
    yard = node("Car", [0, 0, 7], children=[
        box("Asphalt", [-5.5, 0.012, -1.5], [10.0, 0.02, 8.5], w["road"]),
        node("CarRoot", [-2.5, 0, 0], rot=[0, 180, 0]),
        node("WorkerRoot", [-1.2, 0, 2.4]),
        level_panel("WorkerUI", [3.3, 1.9, 0.8], "Porter", icon_color="#5CE1FF"),
    ])
    return node("World_%d" % index, children=[
        node("Ground", components=[mesh("Plane", [70, 1, 90], w["ground"])], pos=[4, 0, 5]),
        node("CustomerRoot", [13, 0, -3.5]),
        node("OffsetParent"),
        node("SubmitChicken", [-5.0, 0, 23.5]),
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

main()
