#!/usr/bin/env python3
"""Writes the HUD's and its windows' sprites (assets/Atlas/UI/) and templates (assets/ui/Win_<Window>.json,
assets/Prefab/UI/MissionItem.json, assets/Prefab/Particle/FxFly.json) from one description of their layout.

The HUD is laid out on a screen canvas 750 units wide (as tall as the screen's shape makes it: 1333 units at
540x960, 1625 at 1080x2340), so every size below is in those units. Sprites are drawn with the shapes of
tools/sprites/make_sprites.py; white parts are tinted by the image colour the template gives.

    python3 tools/hud/make_hud.py           # write every sprite and template
    python3 tools/hud/make_hud.py --check   # exit 1 when a committed file differs from a fresh one
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "sprites"))
sys.path.insert(0, os.path.join(HERE, "..", "ui"))
import make_sprites as sp  # noqa: E402  (the shared shapes and the PNG writer)
from ui_templates import obj, rect, run, stretch, template_bytes  # noqa: E402

ATLAS = "UI"
INK = "#2E3350"
NIGHT = "#1E2A4A"  # the dark backing of the balances and counters
WHITE = "#FFFFFF"


# ------------------------------------------------------------------------------------------ sprites


def bar(width, height):
    """A pill for balances, counters and bars: white, tinted by the template."""
    r = height / 2.0
    return sp.render(width, height, [(sp.rounded_rect(0, 0, width, height, r), sp.hex_color(WHITE))])


def round_button(size):
    """A round button face with a darker rim below, tinted by the template."""
    c = size / 2.0
    return sp.render(size, size, [
        (sp.circle(c, c + 3, c - 3), sp.hex_color("#B8B8B8")),
        (sp.circle(c, c, c - 4), sp.hex_color(WHITE)),
        (sp.intersect(sp.circle(c, c, c - 10), lambda x, y: y - c * 0.9), sp.hex_color("#FFFFFF", 0.0)),
    ])


def window_card(width, height, radius):
    """The face of a window: white with a soft rim and a coloured header band (tinted separately)."""
    outer = sp.rounded_rect(0, 0, width, height, radius)
    face = sp.rounded_rect(6, 6, width - 6, height - 10, radius - 6)
    return sp.render(width, height, [
        (outer, sp.hex_color("#B9C2DD")),
        (face, sp.vertical_gradient(sp.hex_color("#FFFFFF"), sp.hex_color("#EEF2FB"), 6, height - 10)),
    ])


def mission_card(width, height):
    return window_card(width, height, 22)


def bolt(size):
    s = float(size)
    shape = sp.polygon([(s * 0.58, s * 0.04), (s * 0.18, s * 0.56), (s * 0.46, s * 0.56), (s * 0.36, s * 0.96),
                        (s * 0.82, s * 0.40), (s * 0.54, s * 0.40), (s * 0.66, s * 0.04)])
    return sp.render(size, size, [
        (sp.inset(shape, -3.0), sp.hex_color("#7A3B00")),
        (shape, sp.vertical_gradient(sp.hex_color("#FFF176"), sp.hex_color("#FFB300"), 0, s)),
    ])


def map_icon(size):
    s = float(size)
    sheet = sp.polygon([(s * 0.08, s * 0.22), (s * 0.36, s * 0.12), (s * 0.64, s * 0.22), (s * 0.92, s * 0.12),
                        (s * 0.92, s * 0.78), (s * 0.64, s * 0.88), (s * 0.36, s * 0.78), (s * 0.08, s * 0.88)])
    mid = sp.polygon([(s * 0.36, s * 0.12), (s * 0.64, s * 0.22), (s * 0.64, s * 0.88), (s * 0.36, s * 0.78)])
    pin = sp.circle(s * 0.66, s * 0.42, s * 0.12)
    pin_tip = sp.polygon([(s * 0.56, s * 0.47), (s * 0.76, s * 0.47), (s * 0.66, s * 0.66)])
    return sp.render(size, size, [
        (sp.inset(sheet, -3.0), sp.hex_color("#1B4F7C")),
        (sheet, sp.hex_color("#F7F1DC")),
        (mid, sp.hex_color("#E2D8B4")),
        (pin, sp.hex_color("#F0473C")),
        (pin_tip, sp.hex_color("#F0473C")),
        (sp.circle(s * 0.66, s * 0.42, s * 0.045), sp.hex_color(WHITE)),
    ])


def bell(size):
    """The tip button: a speech bubble with a heart (a reviewer's compliment)."""
    s = float(size)
    bubble = sp.rounded_rect(s * 0.08, s * 0.12, s * 0.92, s * 0.72, s * 0.18)
    tail = sp.polygon([(s * 0.26, s * 0.66), (s * 0.46, s * 0.70), (s * 0.22, s * 0.92)])
    lobe_l = sp.circle(s * 0.40, s * 0.36, s * 0.11)
    lobe_r = sp.circle(s * 0.60, s * 0.36, s * 0.11)
    point = sp.polygon([(s * 0.30, s * 0.40), (s * 0.70, s * 0.40), (s * 0.50, s * 0.60)])
    return sp.render(size, size, [
        (sp.inset(bubble, -3.0), sp.hex_color("#8A4B00")),
        (sp.inset(tail, -3.0), sp.hex_color("#8A4B00")),
        (bubble, sp.hex_color(WHITE)),
        (tail, sp.hex_color(WHITE)),
        (lobe_l, sp.hex_color("#FF4F6D")),
        (lobe_r, sp.hex_color("#FF4F6D")),
        (point, sp.hex_color("#FF4F6D")),
    ])


def check(size):
    s = float(size)
    mark = sp.polygon([(s * 0.20, s * 0.50), (s * 0.32, s * 0.38), (s * 0.44, s * 0.52), (s * 0.72, s * 0.22),
                       (s * 0.84, s * 0.34), (s * 0.44, s * 0.76)])
    return sp.render(size, size, [
        (sp.circle(s / 2, s / 2, s / 2 - 1), sp.hex_color("#1E8E3E")),
        (sp.circle(s / 2, s / 2, s / 2 - 4), sp.hex_color("#34C759")),
        (mark, sp.hex_color(WHITE)),
    ])


def close_icon(size):
    s = float(size)
    w = s * 0.09
    def bar_at(angle):
        ca, sa = math.cos(angle), math.sin(angle)
        c = s / 2
        half = s * 0.26
        pts = [(-half, -w), (half, -w), (half, w), (-half, w)]
        return sp.polygon([(c + x * ca - y * sa, c + x * sa + y * ca) for x, y in pts])
    return sp.render(size, size, [
        (sp.circle(s / 2, s / 2, s / 2 - 1), sp.hex_color("#C0392B")),
        (sp.circle(s / 2, s / 2, s / 2 - 4), sp.hex_color("#F0584A")),
        (bar_at(math.pi / 4), sp.hex_color(WHITE)),
        (bar_at(-math.pi / 4), sp.hex_color(WHITE)),
    ])


def hand(width, height):
    """The guide's hand, its index finger pointing up; the fingertip is at (0.38, 0) of the picture."""
    w, h = float(width), float(height)
    finger = sp.rounded_rect(w * 0.28, h * 0.02, w * 0.48, h * 0.62, w * 0.10)
    palm = sp.rounded_rect(w * 0.22, h * 0.40, w * 0.90, h * 0.96, w * 0.18)
    knuckles = [sp.rounded_rect(w * (0.48 + 0.14 * k), h * 0.36, w * (0.62 + 0.14 * k), h * 0.62, w * 0.07)
                for k in range(3)]
    thumb = sp.rounded_rect(w * 0.06, h * 0.48, w * 0.34, h * 0.70, w * 0.10)
    layers = []
    for shape in [finger, palm, thumb] + knuckles:
        layers.append((sp.inset(shape, -4.0), sp.hex_color("#5A3A1A")))
    for shape in [palm, thumb] + knuckles + [finger]:
        layers.append((shape, sp.vertical_gradient(sp.hex_color("#FFE0BD"), sp.hex_color("#F5B98A"), 0, h)))
    layers.append((sp.rounded_rect(w * 0.31, h * 0.05, w * 0.45, h * 0.14, w * 0.05), sp.hex_color("#FFFFFF", 0.8)))
    return sp.render(width, height, layers)


def double_icon(size):
    """Double income: two stacked coins and an up arrow."""
    s = float(size)
    arrow = sp.polygon([(s * 0.72, s * 0.06), (s * 0.96, s * 0.34), (s * 0.82, s * 0.34), (s * 0.82, s * 0.56),
                        (s * 0.62, s * 0.56), (s * 0.62, s * 0.34), (s * 0.48, s * 0.34)])
    layers = []
    for k, cy in enumerate((0.74, 0.56)):
        layers.append((sp.circle(s * 0.38, s * cy + 2, s * 0.30), sp.hex_color("#9A6200")))
        layers.append((sp.circle(s * 0.38, s * cy, s * 0.30), sp.hex_color("#FFC531")))
        layers.append((sp.ring(s * 0.38, s * cy, s * 0.20, 1.5), sp.hex_color("#E29A00")))
    layers.append((sp.inset(arrow, -3.0), sp.hex_color("#116B22")))
    layers.append((arrow, sp.hex_color("#5BE15B")))
    return sp.render(size, size, layers)


def cash_icon(size):
    """Cash: a bundle of green notes."""
    s = float(size)
    layers = []
    for k in range(3):
        y0 = s * (0.30 + 0.12 * k)
        note = sp.rounded_rect(s * 0.08, y0, s * 0.92, y0 + s * 0.34, s * 0.05)
        layers.append((sp.inset(note, -2.0), sp.hex_color("#1E6B2E")))
        layers.append((note, sp.hex_color("#6FD66F" if k % 2 == 0 else "#5CC25C")))
    layers.append((sp.circle(s * 0.5, s * 0.71, s * 0.10), sp.hex_color("#2F9E44")))
    layers.append((sp.circle(s * 0.5, s * 0.71, s * 0.06), sp.hex_color("#A6F0A6")))
    return sp.render(size, size, layers)


def glow(size):
    """The flying reward's halo: a soft golden disc."""
    c = size / 2.0
    def paint(x, y):
        d = math.hypot(x - c, y - c) / c
        return (1.0, 0.92, 0.45, max(0.0, 0.85 * (1.0 - d * d)))
    return sp.render(size, size, [(sp.circle(c, c, c), paint)])


SPRITES = {
    "money2": lambda: (64, 64, sp.coin(64)),
    "diamond_11": lambda: (64, 64, sp.diamond(64)),
    "bar": lambda: (240, 60, bar(240, 60)),
    "round": lambda: (96, 96, round_button(96)),
    "card": lambda: (560, 560, window_card(560, 560, 40)),
    "mission_card": lambda: (232, 168, mission_card(232, 168)),
    "bolt": lambda: (56, 56, bolt(56)),
    "map": lambda: (64, 64, map_icon(64)),
    "tip": lambda: (64, 64, bell(64)),
    "check": lambda: (48, 48, check(48)),
    "close": lambda: (64, 64, close_icon(64)),
    "hand": lambda: (100, 128, hand(100, 128)),
    "double": lambda: (64, 64, double_icon(64)),
    "cash": lambda: (64, 64, cash_icon(64)),
    "glow": lambda: (128, 128, glow(128)),
}


def sprite(name):
    return "Atlas/%s/%s" % (ATLAS, name)


# ---------------------------------------------------------------------------------------- templates


def image(name, place, picture=None, color=None, hit=False, **extra):
    c = {"type": "Image", "raycastTarget": hit}
    if picture:
        c["sprite"] = sprite(picture)
    if color:
        c["color"] = color
    c.update(extra)
    return obj(name, [place, c])


def label(name, place, text, size, color=WHITE, align="MiddleCenter", shadow=True, wrap=False):
    comps = [place, {"type": "Text", "text": text, "fontSize": size, "alignment": align, "color": color,
                     "wrap": wrap, "raycastTarget": False}]
    if shadow:
        comps.append({"type": "Shadow", "effectColor": "#00000066", "effectDistance": [0, -2]})
    return obj(name, comps)


def button(name, place, picture, color, children, pressed="#D0D0D0"):
    return obj(name, [place, {"type": "Image", "sprite": sprite(picture), "color": color, "raycastTarget": True},
                      {"type": "Button", "pressedColor": pressed}], children)


def window(name, kind, root_children, info=None, root_place=None):
    """A window template: its component, its settings and the full-screen "Root"."""
    settings = {"type": "WindowInfo", "windowType": kind, "openAnimType": "None", "closeAnimType": "None"}
    settings.update(info or {})
    return {
        "name": "Win_" + name, "layer": "UI",
        "components": [stretch(), {"type": name}, settings],
        "children": [obj("Root", [root_place or stretch()], root_children)],
    }


def balance(name, x, width, icon, label_name, icon_name):
    """A balance on the top bar: its icon over the left end of a dark pill, the amount beside it."""
    return obj(name, [rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[x, -16],
                           sizeDelta=[width, 68]),
                      {"type": "Image", "sprite": sprite("bar"), "color": NIGHT + "C0", "raycastTarget": False}], [
        image(icon_name, rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[-6, 0],
                              sizeDelta=[72, 72]), icon, preserveAspect=True),
        label(label_name, rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-84, 0], anchoredPosition=[34, 0]),
              "0", 38, align="MiddleLeft"),
    ])


def counter(name, y, color, icon):
    """A running boost's counter: its icon and the time left on a coloured pill."""
    return obj(name, [rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[0, y],
                           sizeDelta=[196, 56]),
                      {"type": "Image", "sprite": sprite("bar"), "color": color, "raycastTarget": False}], [
        image("Icon", rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[6, 0],
                           sizeDelta=[48, 48]), icon, preserveAspect=True),
        label("Text", rect(anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[-60, 0], anchoredPosition=[26, 0]),
              "00:00", 30),
    ], active=False)


def side_button(name, y, color, icon, caption):
    """A round button of the right-hand column with its caption below it."""
    return button(name, rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, y],
                             sizeDelta=[96, 96]), "round", color, [
        image("Icon", rect(sizeDelta=[60, 60], anchoredPosition=[0, 2]), icon, preserveAspect=True),
        label("Caption", rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 1], anchoredPosition=[0, 2],
                              sizeDelta=[120, 28]), caption, 22),
    ])


def battle_window():
    top = obj("Top", [rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 400])], [
        obj("Left", [rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[16, -98],
                          sizeDelta=[200, 120])], [
            counter("Boost", 0, "#FF8A2AE6", "bolt"),
            counter("Double", -62, "#2EB872E6", "double"),
        ]),
        obj("Right", [rect(anchorMin=[1, 1], anchorMax=[1, 1], pivot=[1, 1], anchoredPosition=[-14, -14],
                           sizeDelta=[110, 390])], [
            side_button("Map", 0, "#3FA9F5", "map", "MAP"),
            side_button("Button", -128, "#2EB872", "double", "x2 INCOME"),
            side_button("Tips", -256, "#FF9D55", "tip", "REVIEW"),
        ]),
    ])
    mission = obj("Mission", [rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], anchoredPosition=[0, 10],
                                   sizeDelta=[0, 222])], [
        # Set right of centre so the title at its left starts level with the mission cards below.
        obj("Rate", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[10, 0],
                          sizeDelta=[500, 36]),
                     {"type": "Image", "sprite": sprite("bar"), "color": NIGHT + "C0", "raycastTarget": False}], [
            image("imgFill", stretch(sizeDelta=[-8, -8]), "bar", "#FFC531", imageType="Filled",
                  fillMethod="Horizontal", fillAmount=0),
            label("txtRate", stretch(), "0 / 0", 24),
            label("Title", rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[1, 0.5], anchoredPosition=[-8, 0],
                                sizeDelta=[110, 36]), "MISSIONS", 22, align="MiddleRight"),
        ]),
        obj("PlaceRoot", [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], sizeDelta=[732, 172])]),
        label("FinishHint", rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 60],
                                 sizeDelta=[700, 60]), "Every mission here is done!", 32),
    ])
    mission["children"][2]["active"] = False
    fly = obj("FlyReward", [rect(sizeDelta=[136, 136])], [
        obj("Button", [stretch(), {"type": "Image", "sprite": sprite("glow"), "raycastTarget": True},
                       {"type": "Button", "transition": "None"}], [
            obj("fly", [stretch()], [
                image("Bonus_1", rect(sizeDelta=[88, 88]), "double", preserveAspect=True),
                image("Bonus_2", rect(sizeDelta=[88, 88]), "bolt", preserveAspect=True),
                image("Bonus_3", rect(sizeDelta=[88, 88]), "cash", preserveAspect=True),
            ]),
        ]),
    ], active=False)
    return window("BattleWindow", "Normal", [top, mission, fly])


def top_data_window():
    # The guide's pivot and the picture's pivot are both the fingertip, so the hand's bob (a position of the
    # picture in Anim/GuideHand) moves it toward and away from the point it marks.
    tip = [0.38, 1]
    hand_obj = obj("guide", [rect(anchorMin=[0, 0], anchorMax=[0, 0], pivot=tip, sizeDelta=[100, 128]),
                             {"type": "Animator", "controller": "Anim/GuideHand"}], [
        image("Hand", rect(anchorMin=tip, anchorMax=tip, pivot=tip, sizeDelta=[100, 128]), "hand"),
    ], active=False)
    return window("TopDataWindow", "Normal", [
        balance("Money", 16, 300, "money2", "txtMoney", "imgMoney"),
        balance("Diamond", 334, 220, "diamond_11", "txtDiamond", "imgDiamond"),
        hand_obj,
        obj("Fly", [rect(sizeDelta=[8, 8])]),
    ])


def big_button(name, y, color, text, width=360, icon=None):
    children = [label("Text", stretch(sizeDelta=[-20, 0]), text, 32)]
    if icon:
        children.insert(0, image("Icon", rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                                               anchoredPosition=[14, 2], sizeDelta=[52, 52]), icon,
                                 preserveAspect=True))
        children[1] = label("Text", stretch(sizeDelta=[-80, 0], anchoredPosition=[30, 0]), text, 32)
    return button(name, rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, y],
                             sizeDelta=[width, 84]), "bar", color, children)


def close_button():
    return button("btnClose", rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-18, -18],
                                   sizeDelta=[64, 64]), "close", WHITE, [])


def popup(name, height, title_children, extra_children, info=None):
    bg = obj("BG", [rect(sizeDelta=[560, height]),
                    {"type": "Image", "sprite": sprite("card"), "raycastTarget": True}],
             title_children + extra_children)
    settings = {"mask": True}
    settings.update(info or {})
    return window(name, "Modal", [bg], settings)


def ad_note():
    return label("AdNote", rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 18],
                                sizeDelta=[500, 30]), "Watching an advertisement gives the reward", 20,
                 color="#7A809C", shadow=False)


def fly_reward_window():
    header = [
        label("txtTitle", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -28],
                               sizeDelta=[420, 64]), "", 46, color=INK, shadow=False),
        label("txtDesc", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -100],
                              sizeDelta=[480, 50]), "", 32, color="#5A6080", shadow=False),
        label("txtReward", rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, -46],
                                sizeDelta=[480, 70]), "", 56, color="#E29A00"),
    ]

    def group(name, icon, btn_name, color):
        return obj(name, [stretch()], [
            image("Icon", rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 70],
                               sizeDelta=[150, 150]), icon, preserveAspect=True),
            big_button(btn_name, 60, color, "Watch AD", icon=None),
        ], active=False)

    groups = [group("Ac", "double", "btnAutoCollect", "#2EB872"), group("Fr", "cash", "btnCollect", "#3FA9F5"),
              group("Sb", "bolt", "btnBoost", "#FF8A2A")]
    # The duration reads below the picture for the boosts, the amount for cash.
    return popup("FlyRewardWindow", 600, header + groups, [close_button(), ad_note()])


def offline_window():
    children = [
        label("Title", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -30],
                            sizeDelta=[480, 60]), "Welcome back!", 46, color=INK, shadow=False),
        label("Desc", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -98],
                           sizeDelta=[480, 70]), "Your factory kept working while you were away", 28,
              color="#5A6080", shadow=False, wrap=True),
        obj("missionsBg", [rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 30],
                                sizeDelta=[420, 110]),
                           {"type": "Image", "sprite": sprite("bar"), "color": NIGHT + "E0", "raycastTarget": False}], [
            image("Icon", rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[20, 0],
                               sizeDelta=[80, 80]), "money2", preserveAspect=True),
            label("txtCash", stretch(sizeDelta=[-120, 0], anchoredPosition=[50, 0]), "0", 52, color="#FFC531"),
        ]),
        big_button("btnAD", 150, "#2EB872", "x2 Watch AD", width=400, icon="double"),
        big_button("btnClose", 50, "#3FA9F5", "Collect", width=400, icon="money2"),
    ]
    return popup("OfflineWindow", 560, children, [])


def extra_diamond_window():
    children = [
        label("Title", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -30],
                            sizeDelta=[480, 60]), "A happy customer!", 44, color=INK, shadow=False),
        label("Desc", rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -96],
                           sizeDelta=[480, 60]), "The reviewer leaves you a tip", 28, color="#5A6080", shadow=False),
        image("Icon", rect(anchorMin=[0.5, 0.5], anchorMax=[0.5, 0.5], anchoredPosition=[0, 40],
                           sizeDelta=[120, 120]), "diamond_11", preserveAspect=True),
        big_button("btnAD", 150, "#2EB872", "10 with AD", width=400, icon="diamond_11"),
        big_button("btnCollect", 50, "#3FA9F5", "Take 1", width=400, icon="diamond_11"),
        close_button(),
    ]
    root = popup("ExtraDiamondWindow", 560, children, [])
    # The window pops in by scaling "Root", which holds the card.
    root["children"][0]["components"] = [stretch()]
    return root


def msg_tip_window():
    # Above the middle of the screen, clear of the windows' cards (560 units tall, centred) it may cover.
    strip = obj("imgBG", [rect(anchorMin=[0.5, 0.77], anchorMax=[0.5, 0.77],
                               sizeDelta=[620, 92]),
                          {"type": "Image", "sprite": sprite("bar"), "color": NIGHT + "E6", "raycastTarget": False}], [
        label("txtTitle", stretch(sizeDelta=[-40, 0]), "", 34),
    ])
    return window("MsgTipWindow", "Tips", [strip])


def loading_window():
    curtain = obj("Curtain", [stretch(), {"type": "Image", "color": "#2B3A67", "raycastTarget": True}], [
        image("Coin", rect(anchoredPosition=[0, 60], sizeDelta=[120, 120]), "money2", preserveAspect=True),
        label("Text", rect(anchoredPosition=[0, -40], sizeDelta=[600, 70]), "Loading...", 44),
    ])
    bg = obj("BG", [stretch(), {"type": "Animator", "controller": "Anim/Loading"}, {"type": "AnimEventMgr"}],
             [curtain])
    # The curtain's animation sits on the window's own child "BG", where the window looks for its events.
    loading = window("LoadingWindow", "System", [])
    loading["children"] = [bg]
    return loading


def mission_item():
    return obj("MissionItem", [rect(sizeDelta=[232, 168]),
                               {"type": "Image", "sprite": sprite("mission_card"), "raycastTarget": True},
                               {"type": "Button", "pressedColor": "#D2D6E4"}], [
        image("imgIcon", rect(anchorMin=[0, 1], anchorMax=[0, 1], pivot=[0, 1], anchoredPosition=[10, -10],
                              sizeDelta=[44, 44]), "money2", preserveAspect=True),
        # Between the reward icon and the finished mark in the top-right corner, so a long description
        # wraps before it reaches the mark.
        label("txtDesc", rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], anchoredPosition=[15, -10],
                              sizeDelta=[-94, 96]), "", 22, color=INK, align="UpperLeft", shadow=False, wrap=True),
        obj("Rate", [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 14],
                          sizeDelta=[206, 36]),
                     {"type": "Image", "sprite": sprite("bar"), "color": "#D7DCEB", "raycastTarget": False}], [
            image("imgFill", stretch(sizeDelta=[-6, -6]), "bar", "#4CC35A", imageType="Filled",
                  fillMethod="Horizontal", fillAmount=0),
            label("txtRate", stretch(), "0/0", 24, color=INK, shadow=False),
        ]),
        image("Yes", rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-8, -8], sizeDelta=[40, 40]),
              "check", preserveAspect=True),
    ])


def fx_fly():
    o = obj("FxFly", [rect(sizeDelta=[52, 52]), {"type": "FxCoinProxy"}], [
        image("imgIcon", stretch(), "money2", preserveAspect=True),
    ])
    # Pooled world content opens with a note for whoever edits it, as every prefab does.
    return {"comment": "A coin or diamond that flies from where it was earned to its balance at the top.", **o}


TEMPLATES = {
    "ui/Win_BattleWindow": battle_window,
    "ui/Win_TopDataWindow": top_data_window,
    "ui/Win_LoadingWindow": loading_window,
    "ui/Win_MsgTipWindow": msg_tip_window,
    "ui/Win_ExtraDiamondWindow": extra_diamond_window,
    "ui/Win_FlyRewardWindow": fly_reward_window,
    "ui/Win_OfflineWindow": offline_window,
    "Prefab/UI/MissionItem": mission_item,
    "Prefab/Particle/FxFly": fx_fly,
}


def outputs():
    for name, make in sorted(SPRITES.items()):
        width, height, pixels = make()
        yield os.path.join("assets", "Atlas", ATLAS, name + ".png"), sp.png_bytes(width, height, pixels)
    for path, make in sorted(TEMPLATES.items()):
        yield os.path.join("assets", path + ".json"), template_bytes(make())


def main():
    return run(__doc__, outputs)


if __name__ == "__main__":
    sys.exit(main())
