#!/usr/bin/env python3
"""Writes the building panels' templates, assets/Prefab/UI/<Panel>.json, from one description of their layout.

The four level panels share one card and the two lock panels another, so their sizes and places are kept here
once and the six templates are written from them. Each template's top object is a world-space canvas named as
the world views look it up ("Upgrade_UI", "Lock_UI", "WaiterUI", "WorkerUI") and carries its panel component;
a world template places a copy with {"template": "Prefab/UI/FactoryLockUI", "position": [...]}.
Sizes are canvas units; the canvas scale 0.012 makes one unit 1.2 cm, sized to be read from the factory camera.

    python3 tools/panels/make_panel_templates.py           # write the six templates
    python3 tools/panels/make_panel_templates.py --check   # exit 1 when a committed template differs
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from ui_templates import INK, REPO, obj, rect, run, stretch, template_bytes  # noqa: E402

OUT = os.path.join(REPO, "assets", "Prefab", "UI")


def canvas(w, h, panel, extra=None):
    """The panel's own object: a world canvas that turns to the camera, its hit test, the panel, and the fit
    that slides it in at the screen's sides (or hides it once its middle has left the screen)."""
    comps = [{"type": "Canvas", "renderMode": "WorldSpace", "faceCamera": True, "dynamicPixelsPerUnit": 2},
             rect(sizeDelta=[w, h]), {"type": "GraphicRaycaster"}]
    comps.append(dict({"type": panel}, **(extra or {})))
    comps.append({"type": "ScreenEdgeFit"})
    return comps


def cost_children(icon, icon_x, text_x, text_w, size):
    """The currency icon and the cost label of a button; the panel hides the icon for "Free" and "--"."""
    return [
        obj("Icon", [rect(anchoredPosition=[icon_x, 2], sizeDelta=[34, 34]),
                     {"type": "Image", "sprite": "Atlas/Panel/" + icon, "preserveAspect": True,
                      "raycastTarget": False}]),
        obj("txtCost", [rect(anchoredPosition=[text_x, 2], sizeDelta=[text_w, 50]),
                        {"type": "Text", "text": "0", "fontSize": size, "alignment": "MiddleCenter",
                         "color": "#FFFFFF", "wrap": False},
                        {"type": "Shadow", "effectColor": "#00000066", "effectDistance": [0, -2]}]),
    ]


def level_panel(top_name, panel, icon, face, shade, effect, caption=None):
    """The card of a level panel: "Lv n" on the left, the price button on the right, the arrow on top."""
    card_children = [
        obj("txtLevel", [rect(anchorMin=[0, 0], anchorMax=[0.42, 1], sizeDelta=[-6, 0], anchoredPosition=[5, 2]),
                         {"type": "Text", "text": "Lv 1", "fontSize": 28, "alignment": "MiddleCenter",
                          "color": INK, "wrap": False}]),
        obj("btnUpgrade", [rect(anchorMin=[0.42, 0], anchorMax=[1, 1], sizeDelta=[-12, -18],
                                anchoredPosition=[-3, 3]),
                           {"type": "Image", "sprite": "Atlas/Panel/pill_level", "color": face,
                            "raycastTarget": False},
                           {"type": "Shadow", "effectColor": shade, "effectDistance": [0, -5]}],
            cost_children(icon, -40, 16, 84, 28)),
        obj("Arrow", [rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-12, 0], sizeDelta=[30, 38]),
                      {"type": "Image", "sprite": "Atlas/Panel/arrow", "preserveAspect": True,
                       "raycastTarget": False}]),
    ]
    if caption:
        card_children.insert(0, obj("Caption", [
            rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 0], anchoredPosition=[0, -4],
                 sizeDelta=[128, 30]),
            {"type": "Image", "sprite": "Atlas/Panel/pill_lock", "color": INK, "raycastTarget": False}],
            [obj("Label", [stretch(anchoredPosition=[0, 1]),
                           {"type": "Text", "text": caption, "fontSize": 18, "alignment": "MiddleCenter",
                            "color": "#FFFFFF", "wrap": False}])]))
    children = [obj("Image", [stretch(), {"type": "Image", "sprite": "Atlas/Panel/card"},
                              {"type": "Button", "pressedColor": "#D2D6E4"}], card_children)]
    children.append(effect)
    return obj(top_name, canvas(240, 84, panel), children, scale=0.012)


def sparkle(name):
    """The level-up burst of the start, waiter and porter panels."""
    return obj(name, [{"type": "ParticleSystem", "playOnAwake": False, "duration": 0.3, "burst": 18,
                       "lifetime": 0.8, "speed": [1.2, 2.4], "direction": [0, 1, 0], "spread": 70,
                       "gravity": 0.15, "startSize": 0.28, "endSize": 0.04, "startColor": "#FFF27AFF",
                       "endColor": "#7DF9FF00"}])


def coins():
    """The floor panel's coin burst, "FX_getCoin/getcash"."""
    return obj("FX_getCoin", [], [obj("getcash", [
        {"type": "ParticleSystem", "playOnAwake": False, "duration": 0.3, "burst": 14, "lifetime": 0.9,
         "speed": [2.0, 3.4], "direction": [0, 1, 0], "spread": 35, "gravity": 0.7, "startSize": 0.16,
         "endSize": 0.12, "startColor": "#FFD23FFF", "endColor": "#FFB81C00", "shape": "Box"}])])


def lock_panel(top_name, panel, title, face, shade, lock_x, extra=None):
    """The card of a lock panel: a padlock and a title above the price button."""
    root_children = [
        obj("Padlock", [rect(anchorMin=[0.5, 0.79], anchorMax=[0.5, 0.79], anchoredPosition=[lock_x, -2],
                             sizeDelta=[22, 26]),
                        {"type": "Image", "sprite": "Atlas/Panel/padlock", "preserveAspect": True,
                         "raycastTarget": False}]),
        obj("Title", [rect(anchorMin=[0, 0.58], anchorMax=[1, 1], sizeDelta=[0, 0], anchoredPosition=[14, -3]),
                      {"type": "Text", "text": title, "fontSize": 24, "alignment": "MiddleCenter", "color": INK,
                       "wrap": False}]),
        obj("btnUnlock", [rect(anchorMin=[0, 0], anchorMax=[1, 0.6], sizeDelta=[-20, -12], anchoredPosition=[0, 5]),
                          {"type": "Image", "sprite": "Atlas/Panel/pill_lock", "color": face, "raycastTarget": False},
                          {"type": "Shadow", "effectColor": shade, "effectDistance": [0, -5]}],
            cost_children("coin", -48, 14, 120, 28)),
    ]
    children = [obj("Root", [stretch(), {"type": "Image", "sprite": "Atlas/Panel/lock_card"},
                             {"type": "Button", "pressedColor": "#D2D6E4"}], root_children)]
    return obj(top_name, canvas(220, 100, panel, extra), children, scale=0.012)


TEMPLATES = {
    "FactoryUI": level_panel("Upgrade_UI", "FactoryUI", "coin", "#5D60FFFF", "#5153D9FF", sparkle("UpgradeFX")),
    "UpgradeUI": level_panel("Upgrade_UI", "UpgradeUI", "coin", "#5D60FFFF", "#5153D9FF", coins()),
    "WaiterUI": level_panel("WaiterUI", "WaiterUI", "diamond", "#5D60FFFF", "#5153D9FF", sparkle("UpgradeFX"),
                            caption="WAITERS"),
    "WorkerUI": level_panel("WorkerUI", "WorkerUI", "diamond", "#5D60FFFF", "#5153D9FF", sparkle("UpgradeFX"),
                            caption="PORTERS"),
    "FactoryLockUI": lock_panel("Lock_UI", "FactoryLockUI", "UNLOCK", "#19AFFFFF", "#0088FFFF", -56),
    "RestaurantLockUI": lock_panel("Upgrade_UI", "RestaurantLockUI", "NEW TABLE", "#FF9D55FF", "#E27D32FF", -72),
}


def outputs():
    for name, tree in sorted(TEMPLATES.items()):
        yield os.path.relpath(os.path.join(OUT, name + ".json"), REPO), template_bytes(tree)


def main():
    return run(__doc__, outputs)


if __name__ == "__main__":
    sys.exit(main())
