#!/usr/bin/env python3
"""Writes the truck, map and upgrade-card windows' templates from one description of their layout.

    assets/ui/Win_TruckWindow.json    the truck window: the truck of each level, its name, level, capacity and price
    assets/ui/Win_MapWindow.json      the map: one icon and one entry per row of the world table, in key order
    assets/ui/Win_UpgradeWindow.json  the card window sliding up from the bottom, with its two tabs
    assets/Prefab/UI/WorkerItem.json  one upgrade card of the porters' tab (taken from the pool under "UI")
    assets/Prefab/UI/WaiterItem.json  one upgrade card of the waiters' tab

Sizes are screen-canvas units (the screen is 750 units wide). The map's entries follow the world table
(assets/refdata/world.txt), so a world added there gets its icon and entry here. The child names are the ones
the window classes look up.

    python3 tools/panels/make_window_templates.py           # write the five templates
    python3 tools/panels/make_window_templates.py --check   # exit 1 when a committed template differs
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from ui_templates import INK, REPO, obj, rect, run, stretch, template_bytes  # noqa: E402

UI_DIR = os.path.join(REPO, "assets", "ui")
PREFAB_DIR = os.path.join(REPO, "assets", "Prefab", "UI")
WORLD_TABLE = os.path.join(REPO, "assets", "refdata", "world.txt")

GREY = "#B4B4B4FF"  # the disabled face every button starts with until its window refreshes it
GREY_SHADE = "#848484FF"
HEADER = 96  # the coloured band at the top of a window frame (Atlas/Window/*_frame)


def image(sprite, **kw):
    c = {"type": "Image", "sprite": sprite}
    c.update(kw)
    return c


def text(value, size, color=INK, align="MiddleCenter", **kw):
    c = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color, "wrap": False}
    c.update(kw)
    return c


def label(name, value, size, r, color=INK, align="MiddleCenter", shadow=False):
    comps = [r, text(value, size, color, align)]
    if shadow:
        comps.append({"type": "Shadow", "effectColor": "#00000066", "effectDistance": [0, -2]})
    return obj(name, comps)


def window(cls, children, mask=True):
    """A window's top object: full screen, its class and its settings (the window pops its own Root)."""
    return obj("Win_" + cls, [stretch(), {"type": cls},
                              {"type": "WindowInfo", "windowType": "Modal", "openAnimType": "None",
                               "closeAnimType": "None", "mask": mask}], children)


def title(value):
    return label("Title", value, 44, rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                          anchoredPosition=[0, -10], sizeDelta=[-160, HEADER - 12]),
                 "#FFFFFF", shadow=True)


def close_button(name):
    return obj(name, [rect(anchorMin=[1, 1], anchorMax=[1, 1], anchoredPosition=[-22, -22], sizeDelta=[80, 80]),
                      image("Atlas/Window/close"), {"type": "Button", "pressedColor": "#D2D6E4"}])


def price_button(name, w, h, icon, face=GREY, shade=GREY_SHADE, r=None, text_name="txtCost", size=36):
    """A pill button with a currency icon and its price label, centred in the room right of the icon (so a
    long price never runs over the icon)."""
    icon_x, icon_size = -w * 0.22, h * 0.55
    text_left, text_right = icon_x + icon_size / 2 + 6, w / 2 - 12
    return obj(name, [r or rect(sizeDelta=[w, h]), image("Atlas/Panel/pill_lock", color=face),
                      {"type": "Shadow", "effectColor": shade, "effectDistance": [0, -6]},
                      {"type": "Button", "pressedColor": "#D2D6E4"}], [
        obj("Icon", [rect(anchoredPosition=[icon_x, 2], sizeDelta=[icon_size, icon_size]),
                     image("Atlas/Panel/" + icon, preserveAspect=True, raycastTarget=False)]),
        label(text_name, "0", size, rect(anchoredPosition=[round((text_left + text_right) / 2, 2), 2],
                                         sizeDelta=[round(text_right - text_left, 2), h]), "#FFFFFF", shadow=True),
    ])


# ---------------------------------------------------------------------------------------------- truck


def truck_window():
    models = obj("ModelRoot", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                    anchoredPosition=[0, -HEADER - 24], sizeDelta=[320, 200])], [
        obj("Lv%d" % level, [stretch(), image("Atlas/Truck/truck_lv%d" % level, preserveAspect=True,
                                               raycastTarget=False)], active=(level == 1))
        for level in (1, 2)])
    desc = obj("Desc", [rect(anchoredPosition=[0, -60], sizeDelta=[520, 150])], [
        label("txtName", "汽车1", 40, rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1], sizeDelta=[0, 52])),
        label("txtLevel", "Level 1", 32, rect(anchoredPosition=[0, -6], sizeDelta=[520, 44]), "#5D60FF"),
        label("txtDesc", "容量: 4", 32, rect(anchorMin=[0, 0], anchorMax=[1, 0], pivot=[0.5, 0], sizeDelta=[0, 44])),
    ])
    buy = price_button("btnBuy", 300, 96, "diamond",
                       r=rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0], anchoredPosition=[0, 48],
                              sizeDelta=[300, 96]))
    bg = obj("BG", [stretch(), image("Atlas/Window/truck_frame")],
             [title("TRUCK"), close_button("btnClose"), models, desc, buy])
    root = obj("Root", [rect(anchoredPosition=[0, 40], sizeDelta=[600, 640])], [bg])
    return window("TruckWindow", [root])


# ------------------------------------------------------------------------------------------------ map

MAP_W, MAP_H = 600, 420
# Where each world's icon stands on the map picture (Atlas/Map/map): the islands, by world key.
ICON_PLACES = {1: [-132, -50], 2: [138, 59]}
ENTRY_H, ENTRY_GAP = 150, 16


def world_rows():
    """(key, name, icon, desc) for every row of the world table, in key order."""
    rows = []
    with open(WORLD_TABLE, encoding="utf-8") as f:
        lines = f.read().splitlines()
    columns = lines[1].split("\t")
    for line in lines[2:]:
        if not line.strip():
            continue
        cells = dict(zip(columns, line.split("\t")))
        rows.append((int(cells["Index"]), cells["Name"], cells["Icon"], cells.get("Desc", "")))
    return sorted(rows)


def map_icon(key, icon):
    place = ICON_PLACES.get(key, [0, 0])
    return obj("Icon%d" % key, [rect(anchoredPosition=place, sizeDelta=[120, 120]),
                                image("Atlas/Map/" + icon, color="#BCBCBCFF", raycastTarget=False)])


def world_entry(index, key, name, icon, desc):
    y = -index * (ENTRY_H + ENTRY_GAP)
    return obj("World%d" % key, [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                      anchoredPosition=[0, y], sizeDelta=[600, ENTRY_H]),
                                 image("Atlas/Panel/card", raycastTarget=False)], [
        obj("Icon", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[72, 2], sizeDelta=[96, 96]),
                     image("Atlas/Map/" + icon, color="#F28B30FF", preserveAspect=True, raycastTarget=False)]),
        label("txtName", name, 36, rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                                        anchoredPosition=[136, 24], sizeDelta=[260, 48]), align="MiddleLeft"),
        obj("txtDesc", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5], anchoredPosition=[136, -24],
                             sizeDelta=[220, 56]),
                        text(desc, 19, "#6B7190", "MiddleLeft", wrap=True)]),
        obj("location", [rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], anchoredPosition=[-100, 4],
                              sizeDelta=[150, 100]),
                         image("Atlas/Panel/pill_lock", color="#19AFFFFF"),
                         {"type": "Outline", "effectColor": "#FFFFFFFF", "effectDistance": [4, -4]},
                         {"type": "Button", "pressedColor": "#D2D6E4"}], [
            obj("Pin", [rect(anchoredPosition=[-38, 2], sizeDelta=[40, 50]),
                        image("Atlas/Map/pin", preserveAspect=True, raycastTarget=False)]),
            label("Label", "GO", 34, rect(anchoredPosition=[20, 2], sizeDelta=[70, 60]), "#FFFFFF", shadow=True),
        ], active=False),
        price_button("btn", 190, 90, "coin", text_name="Text", size=32,
                     r=rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], anchoredPosition=[-115, 4],
                            sizeDelta=[190, 90])),
    ])


def map_window():
    rows = world_rows()
    map_top = -HEADER - 20
    picture = obj("Map", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, map_top],
                               sizeDelta=[MAP_W, MAP_H]), image("Atlas/Map/map", raycastTarget=False)])
    icons = obj("MapIcon", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                 anchoredPosition=[0, map_top], sizeDelta=[MAP_W, MAP_H])],
                [map_icon(key, icon) for key, _, icon, _ in rows])
    entries = obj("WorldRoot", [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                                     anchoredPosition=[0, map_top - MAP_H - 20],
                                     sizeDelta=[600, len(rows) * (ENTRY_H + ENTRY_GAP)])],
                  [world_entry(i, *row) for i, row in enumerate(rows)])
    frame = obj("frame", [stretch(), image("Atlas/Window/map_frame")],
                [title("WORLD MAP"), picture, icons, entries, close_button("close")])
    height = HEADER + 20 + MAP_H + 20 + len(rows) * (ENTRY_H + ENTRY_GAP) + 30
    root = obj("Root", [rect(anchoredPosition=[0, 20], sizeDelta=[680, max(height, 620)])], [frame])
    return window("MapWindow", [root])


# -------------------------------------------------------------------------------------------- upgrades

CARD_W, CARD_H = 660, 150


def tab(holder, button, caption, x, lock=False):
    children = [label("Label", caption, 28, stretch(anchoredPosition=[0, 2]), "#FFFFFF", shadow=True)]
    if lock:
        children.append(obj("imgLock", [rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], anchoredPosition=[-26, 4],
                                             sizeDelta=[30, 36]),
                                        image("Atlas/Panel/padlock", preserveAspect=True, raycastTarget=False)]))
    btn = obj(button, [stretch(), image("Atlas/Panel/pill_lock", color="#5D60FFFF"),
                       {"type": "Shadow", "effectColor": "#5153D9FF", "effectDistance": [0, -5]},
                       {"type": "Button", "pressedColor": "#D2D6E4"}], children)
    return obj(holder, [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1],
                             anchoredPosition=[x, -HEADER - 22], sizeDelta=[300, 70])], [btn])


def card_root(name, active):
    return obj(name, [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], anchoredPosition=[0, -HEADER - 116],
                           sizeDelta=[CARD_W, 3 * CARD_H + 2 * 14])], active=active)


def upgrade_window():
    panel = obj("UpgradeRoot", [rect(anchorMin=[0.5, 0], anchorMax=[0.5, 0], pivot=[0.5, 0],
                                     anchoredPosition=[0, 300], sizeDelta=[700, 760]),
                                image("Atlas/Window/upgrade_frame")], [
        label("txtTitle", "Worker", 44, rect(anchorMin=[0, 1], anchorMax=[1, 1], pivot=[0.5, 1],
                                             anchoredPosition=[0, -10], sizeDelta=[-160, HEADER - 12]),
              "#FFFFFF", shadow=True),
        close_button("btnClose"),
        tab("Worker", "btnWorker", "PORTERS", -160),
        tab("Waiter", "btnWaiter", "WAITERS", 160, lock=True),
        card_root("WorkerRoot", True),
        card_root("WaiterRoot", False),
    ])
    root = obj("Root", [stretch()], [panel])
    return window("UpgradeWindow", [root])


def value_label(accent):
    """The card's current value, with the card's icon beside it ("txtValue/imgValue")."""
    value = label("txtValue", "0", 28, rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5],
                                            anchoredPosition=[336, 38], sizeDelta=[90, 40]), accent, align="MiddleLeft")
    value["children"] = [obj("imgValue", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[-20, 0],
                                               sizeDelta=[34, 34]),
                                          image("Atlas/UI/card_worker_hire", preserveAspect=True, raycastTarget=False)])]
    return value


def upgrade_card(name, accent):
    """One card: icon, kind and description, level bar, current value, the price and the advertisement offer."""
    left = dict(anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5])
    return obj(name, [rect(anchorMin=[0.5, 1], anchorMax=[0.5, 1], pivot=[0.5, 1], sizeDelta=[CARD_W, CARD_H]),
                      image("Atlas/Panel/card", raycastTarget=False)], [
        obj("icon_BG", [rect(anchorMin=[0, 0.5], anchorMax=[0, 0.5], anchoredPosition=[72, 2], sizeDelta=[104, 104])],
            [obj("icon", [stretch(), image("Atlas/UI/card_worker_hire", preserveAspect=True, raycastTarget=False)])]),
        label("txtTitle", "Hire", 34, rect(anchoredPosition=[136, 38], sizeDelta=[150, 44], **left), align="MiddleLeft"),
        label("txtDesc", "", 20, rect(anchoredPosition=[136, 2], sizeDelta=[290, 30], **left), "#6B7190",
              align="MiddleLeft"),
        obj("Rate", [rect(anchoredPosition=[136, -40], sizeDelta=[280, 34], **left),
                     image("Atlas/Panel/pill_lock", color="#D9DDEA", raycastTarget=False)], [
            obj("imgFill", [stretch(), image("Atlas/Panel/pill_lock", color=accent + "B0", imageType="Filled",
                                             fillMethod="Horizontal", fillAmount=0.0, raycastTarget=False)]),
            label("txtLevel", "Lv 0", 22, stretch(anchoredPosition=[0, 1])),
        ]),
        value_label(accent),
        price_button("btnUpgrade", 180, 70, "coin", size=30,
                     r=rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], anchoredPosition=[-104, 26], sizeDelta=[180, 70])),
        obj("btnAD", [rect(anchorMin=[1, 0.5], anchorMax=[1, 0.5], anchoredPosition=[-104, -42], sizeDelta=[180, 52]),
                      image("Atlas/Panel/pill_lock", color="#FF9D55FF"),
                      {"type": "Shadow", "effectColor": "#E27D32FF", "effectDistance": [0, -4]},
                      {"type": "Button", "pressedColor": "#D2D6E4"}],
            [label("Label", "WATCH AD", 24, stretch(anchoredPosition=[0, 2]), "#FFFFFF", shadow=True)],
            active=False),
    ])


TEMPLATES = {
    os.path.join(UI_DIR, "Win_TruckWindow.json"): truck_window,
    os.path.join(UI_DIR, "Win_MapWindow.json"): map_window,
    os.path.join(UI_DIR, "Win_UpgradeWindow.json"): upgrade_window,
    os.path.join(PREFAB_DIR, "WorkerItem.json"): lambda: upgrade_card("WorkerItem", "#F28B30"),
    os.path.join(PREFAB_DIR, "WaiterItem.json"): lambda: upgrade_card("WaiterItem", "#1A9C91"),
}


def outputs():
    for path, make in sorted(TEMPLATES.items()):
        # The truck window's Chinese texts have always been written escaped (\\uXXXX): the same strings.
        yield os.path.relpath(path, REPO), template_bytes(make(), ensure_ascii=True)


def main():
    return run(__doc__, outputs)


if __name__ == "__main__":
    sys.exit(main())
