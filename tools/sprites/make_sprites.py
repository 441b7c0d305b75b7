#!/usr/bin/env python3
"""Draws the interface sprites of the building panels into assets/Atlas/<atlas>/<sprite>.png.

Only the Python standard library is used: shapes are signed-distance functions, edges are smoothed by
their distance to the pixel centre, layers are blended over each other, and the PNG is written with
zlib and struct. Run it from anywhere; it writes beside this repository's assets folder:

    python3 tools/sprites/make_sprites.py            # every sprite
    python3 tools/sprites/make_sprites.py --check    # exit 1 when a committed PNG differs from a fresh one
"""

import math
import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui"))
from ui_templates import REPO, run  # noqa: E402

ATLAS_DIR = os.path.join(REPO, "assets", "Atlas")


# ---------------------------------------------------------------------------------------------- PNG


def png_bytes(width, height, rgba):
    """rgba: a bytearray of width * height * 4 bytes, rows top to bottom."""

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    stride = width * 4
    raw = bytearray()
    for y in range(height):
        raw.append(0)  # filter: none
        raw += rgba[y * stride:(y + 1) * stride]
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) +
            chunk(b"IEND", b""))


# ------------------------------------------------------------------------------------------- shapes
# Each shape is a function (x, y) -> signed distance in pixels, negative inside.


def rounded_rect(x0, y0, x1, y1, radius):
    cx, cy = (x0 + x1) / 2.0, (y0 + y1) / 2.0
    hx, hy = (x1 - x0) / 2.0 - radius, (y1 - y0) / 2.0 - radius

    def sdf(x, y):
        qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
        outside = math.hypot(max(qx, 0.0), max(qy, 0.0))
        return outside + min(max(qx, qy), 0.0) - radius

    return sdf


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, half_width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - half_width


def polygon(points):
    """A closed polygon (any winding): distance to the nearest edge, negative inside (even-odd rule)."""
    n = len(points)

    def sdf(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best

    return sdf


def inset(shape, amount):
    return lambda x, y: shape(x, y) + amount


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def half_plane_below(y_line):
    """Everything below the line y = y_line (image rows grow downwards)."""
    return lambda x, y: y_line - y


# ------------------------------------------------------------------------------------------ drawing


def hex_color(text, alpha=1.0):
    text = text.lstrip("#")
    return (int(text[0:2], 16) / 255.0, int(text[2:4], 16) / 255.0, int(text[4:6], 16) / 255.0, alpha)


def vertical_gradient(top, bottom, y0, y1):
    """A paint that blends from top (at y0) to bottom (at y1)."""

    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / float(y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))

    return paint


def render(width, height, layers):
    """layers: (shape, paint) from the bottom up; paint is an RGBA tuple or a function (x, y) -> RGBA."""
    out = bytearray(width * height * 4)
    for py in range(height):
        for px in range(width):
            x, y = px + 0.5, py + 0.5
            r = g = b = a = 0.0  # premultiplied
            for shape, paint in layers:
                coverage = 0.5 - shape(x, y)
                if coverage <= 0.0:
                    continue
                coverage = min(coverage, 1.0)
                cr, cg, cb, ca = paint(x, y) if callable(paint) else paint
                sa = ca * coverage
                r = cr * sa + r * (1.0 - sa)
                g = cg * sa + g * (1.0 - sa)
                b = cb * sa + b * (1.0 - sa)
                a = sa + a * (1.0 - sa)
            i = (py * width + px) * 4
            if a > 0.0:
                out[i] = int(round(min(r / a, 1.0) * 255))
                out[i + 1] = int(round(min(g / a, 1.0) * 255))
                out[i + 2] = int(round(min(b / a, 1.0) * 255))
                out[i + 3] = int(round(min(a, 1.0) * 255))
    return out


# ------------------------------------------------------------------------------------------ sprites
# Sizes are twice the panels' canvas units, so the pictures stay sharp when a panel is seen up close.
# White parts are tinted by the image colour the game sets (button faces); the rest keeps its colours.


def card(width, height, radius):
    """The white card behind a panel: a soft blue-grey rim and a white face."""
    outer = rounded_rect(0, 0, width, height, radius)
    face = rounded_rect(5, 5, width - 5, height - 9, radius - 5)
    return render(width, height, [
        (outer, hex_color("#B9C2DD")),
        (face, vertical_gradient(hex_color("#FFFFFF"), hex_color("#F1F4FB"), 5, height - 9)),
    ])


def pill(width, height, radius):
    """A button face, tinted by the game: white upper half, a slightly darker lower half and rim."""
    outer = rounded_rect(0, 0, width, height, radius)
    face = rounded_rect(3, 3, width - 3, height - 3, radius - 3)
    upper = intersect(face, lambda x, y: y - height * 0.5)
    return render(width, height, [
        (outer, hex_color("#D2D2D2")),
        (face, hex_color("#ECECEC")),
        (upper, hex_color("#FFFFFF")),
    ])


def coin(size):
    c = size / 2.0
    r = size / 2.0 - 2
    star = []
    for k in range(10):
        ang = -math.pi / 2 + k * math.pi / 5
        rr = r * (0.42 if k % 2 == 0 else 0.19)
        star.append((c + rr * math.cos(ang), c + 1 + rr * math.sin(ang)))
    shine = intersect(ring(c, c, r * 0.70, r * 0.07),
                      lambda x, y: max(x - c + r * 0.05, y - c + r * 0.05))  # upper-left quarter
    return render(size, size, [
        (circle(c, c + 1.5, r), hex_color("#9A6200")),          # rim shade below
        (circle(c, c, r), hex_color("#E8A100")),                 # rim
        (circle(c, c, r * 0.84), vertical_gradient(hex_color("#FFE169"), hex_color("#FFB81C"), c - r, c + r)),
        (ring(c, c, r * 0.62, r * 0.045), hex_color("#E29A00")),
        (polygon(star), hex_color("#E29A00")),
        (shine, hex_color("#FFFFFF", 0.75)),
    ])


def diamond(size):
    s = float(size)
    top_y, girdle_y, tip_y = s * 0.16, s * 0.40, s * 0.92
    left, right = s * 0.06, s * 0.94
    crown_l, crown_r = s * 0.28, s * 0.72
    outline = polygon([(crown_l, top_y), (crown_r, top_y), (right, girdle_y), (s / 2, tip_y), (left, girdle_y)])
    crown_mid = polygon([(s * 0.38, top_y), (s * 0.62, top_y), (s * 0.66, girdle_y), (s * 0.34, girdle_y)])
    pavilion_l = polygon([(left, girdle_y), (s * 0.34, girdle_y), (s / 2, tip_y)])
    pavilion_r = polygon([(s * 0.66, girdle_y), (right, girdle_y), (s / 2, tip_y)])
    glint = polygon([(s * 0.30, s * 0.22), (s * 0.37, s * 0.22), (s * 0.28, s * 0.36), (s * 0.20, s * 0.36)])
    return render(size, size, [
        (inset(outline, -2.0), hex_color("#1B4F9C")),
        (outline, hex_color("#4FC3FF")),
        (intersect(outline, half_plane_below(girdle_y)), hex_color("#2F8DF0")),
        (intersect(outline, crown_mid), hex_color("#9BE3FF")),
        (intersect(outline, pavilion_l), hex_color("#2279DB")),
        (intersect(outline, pavilion_r), hex_color("#56A8FF")),
        (glint, hex_color("#FFFFFF", 0.9)),
    ])


def arrow(width, height):
    w, h = float(width), float(height)
    shape = polygon([(w * 0.5, h * 0.05), (w * 0.95, h * 0.50), (w * 0.68, h * 0.50), (w * 0.68, h * 0.95),
                     (w * 0.32, h * 0.95), (w * 0.32, h * 0.50), (w * 0.05, h * 0.50)])
    return render(width, height, [
        (inset(shape, -3.0), hex_color("#116B22")),
        (shape, vertical_gradient(hex_color("#8CF25A"), hex_color("#25B33C"), 0, h)),
        (intersect(inset(shape, 5.0), lambda x, y: x - w * 0.5), hex_color("#FFFFFF", 0.35)),
    ])


def padlock(width, height):
    w, h = float(width), float(height)
    body = rounded_rect(w * 0.12, h * 0.42, w * 0.88, h * 0.96, w * 0.12)
    shackle = intersect(ring(w / 2, h * 0.40, w * 0.25, w * 0.075), lambda x, y: y - h * 0.42)
    shackle_legs = rounded_rect(w * 0.175, h * 0.36, w * 0.325, h * 0.50, 1.0)
    shackle_legs_r = rounded_rect(w * 0.675, h * 0.36, w * 0.825, h * 0.50, 1.0)
    keyhole = circle(w / 2, h * 0.62, w * 0.08)
    key_slot = polygon([(w * 0.46, h * 0.64), (w * 0.54, h * 0.64), (w * 0.57, h * 0.84), (w * 0.43, h * 0.84)])
    dark = hex_color("#3A4268")
    return render(width, height, [
        (shackle, dark),
        (shackle_legs, dark),
        (shackle_legs_r, dark),
        (body, vertical_gradient(hex_color("#FFC83A"), hex_color("#F29A0E"), h * 0.42, h * 0.96)),
        (subtract(body, inset(body, 3.0)), hex_color("#B86B00")),
        (keyhole, dark),
        (key_slot, dark),
    ])


def disc(size):
    """A round face, tinted by the game (the eating countdown, the reviewer's tip button)."""
    c = size / 2.0
    r = size / 2.0 - 1
    return render(size, size, [
        (circle(c, c, r), hex_color("#D8D8D8")),
        (circle(c, c, r - 3), hex_color("#FFFFFF")),
    ])


SPRITES = {
    ("Panel", "card"): lambda: (480, 168, card(480, 168, 40)),
    ("Panel", "lock_card"): lambda: (440, 200, card(440, 200, 40)),
    ("Panel", "pill_level"): lambda: (254, 136, pill(254, 136, 30)),
    ("Panel", "pill_lock"): lambda: (400, 92, pill(400, 92, 26)),
    ("Panel", "coin"): lambda: (64, 64, coin(64)),
    ("Panel", "diamond"): lambda: (64, 64, diamond(64)),
    ("Panel", "arrow"): lambda: (48, 60, arrow(48, 60)),
    ("Panel", "padlock"): lambda: (48, 56, padlock(48, 56)),
    ("Panel", "disc"): lambda: (96, 96, disc(96)),
}


# ------------------------------------------------------------------- truck, map and card windows
# The windows' own art, in their own atlases: "Window" (frames and the close button), "Truck" (the truck of
# each level as the truck window shows it), "Map" (the map, its world icons and the travel pin) and "UI" (the
# upgrade cards' icons, named by the upgrade table's Icon column). White parts are tinted by the game.


def window_frame(width, height, radius, header):
    """A window's card: a dark rim, a white face and a coloured header band of `header` pixels."""
    outer = rounded_rect(0, 0, width, height, radius)
    face = rounded_rect(8, 8, width - 8, height - 14, radius - 8)
    band = intersect(face, lambda x, y: y - (8 + header))
    return render(width, height, [
        (outer, hex_color("#3A4268")),
        (face, vertical_gradient(hex_color("#FFFFFF"), hex_color("#EEF1F8"), 8, height - 14)),
        (band, vertical_gradient(hex_color("#FFB83D"), hex_color("#F28B30"), 8, 8 + header)),
        (intersect(band, lambda x, y: y - (8 + header * 0.45)), hex_color("#FFFFFF", 0.25)),
    ])


def close_button(size):
    c = size / 2.0
    r = size / 2.0 - 3
    bar = 0.16 * size

    def cross(x, y):
        u, v = (x - c + y - c) / math.sqrt(2), (x - c - (y - c)) / math.sqrt(2)
        a = max(abs(u) - r * 0.5, abs(v) - bar / 2)
        b = max(abs(v) - r * 0.5, abs(u) - bar / 2)
        return min(a, b)

    return render(size, size, [
        (circle(c, c + 2, r), hex_color("#8E2323")),
        (circle(c, c, r), hex_color("#F25C54")),
        (circle(c, c, r - 4), vertical_gradient(hex_color("#FF8A80"), hex_color("#E53935"), c - r, c + r)),
        (cross, hex_color("#FFFFFF")),
    ])


def truck_side(width, height, cab, body, box_body=False):
    """The truck seen from its side, facing left: cab, bed or box, wheels."""
    w, h = float(width), float(height)
    ground = h * 0.80
    wheel_r = h * 0.13
    cab_top = h * (0.22 if box_body else 0.30)
    cab_shape = rounded_rect(w * 0.05, cab_top, w * 0.36, ground - wheel_r * 0.3, 14)
    window = rounded_rect(w * 0.09, cab_top + h * 0.07, w * 0.28, cab_top + h * 0.26, 8)
    layers = [(rounded_rect(w * 0.04, ground - 6, w * 0.96, ground + 4, 4), hex_color("#000000", 0.18))]
    if box_body:
        cargo = rounded_rect(w * 0.34, h * 0.08, w * 0.95, ground - wheel_r * 0.3, 10)
        stripe = intersect(cargo, lambda x, y: abs(y - h * 0.40) - h * 0.06)
        layers += [(inset(cargo, -3.0), hex_color("#3A4268")), (cargo, hex_color("#F7F7F7")),
                   (stripe, hex_color(cab))]
    else:
        bed = rounded_rect(w * 0.34, h * 0.48, w * 0.95, ground - wheel_r * 0.3, 8)
        rail = rounded_rect(w * 0.34, h * 0.44, w * 0.95, h * 0.52, 4)
        layers += [(inset(bed, -3.0), hex_color("#3A4268")), (bed, hex_color(body)), (rail, hex_color(cab))]
    layers += [(inset(cab_shape, -3.0), hex_color("#3A4268")), (cab_shape, hex_color(cab)),
               (window, hex_color("#BFE8FF")),
               (intersect(window, lambda x, y: x - w * 0.17), hex_color("#FFFFFF", 0.45))]
    wheels = [w * 0.20, w * 0.62, w * 0.82] if box_body else [w * 0.20, w * 0.78]
    for x in wheels:
        layers += [(circle(x, ground - wheel_r * 0.6, wheel_r), hex_color("#2A2D33")),
                   (circle(x, ground - wheel_r * 0.6, wheel_r * 0.45), hex_color("#B9BEC5"))]
    return render(width, height, layers)


def map_picture(width, height):
    """The map: sea, a path of dashes between two islands (where the world icons stand)."""
    w, h = float(width), float(height)
    sea = rounded_rect(0, 0, w, h, 28)
    isle1 = lambda x, y: math.hypot((x - w * 0.28) / 1.25, y - h * 0.62) - h * 0.25
    isle2 = lambda x, y: math.hypot((x - w * 0.73) / 1.2, y - h * 0.36) - h * 0.23
    beach = lambda s: inset(s, -7.0)

    def dashes(x, y):
        # along the straight line from island 1 to island 2, every other 18 px
        ax, ay, bx, by = w * 0.36, h * 0.55, w * 0.64, h * 0.43
        ex, ey = bx - ax, by - ay
        length = math.hypot(ex, ey)
        t = ((x - ax) * ex + (y - ay) * ey) / length
        d = abs((x - ax) * ey - (y - ay) * ex) / length - 3.0
        if t < 0 or t > length or (t // 18) % 2:
            return max(d, 1.0)
        return d

    return render(width, height, [
        (sea, vertical_gradient(hex_color("#7FD3F5"), hex_color("#3FA8E0"), 0, h)),
        (beach(isle1), hex_color("#F6E3A8")),
        (isle1, hex_color("#8BD36B")),
        (beach(isle2), hex_color("#F6E3A8")),
        (isle2, hex_color("#E9C98D")),
        (dashes, hex_color("#FFFFFF", 0.85)),
    ])


def world_icon(size, kind):
    """A world's white mark on the map (tinted by its state): a factory for world 1, a harbour crane for 2."""
    s = float(size)
    if kind == 1:
        body = polygon([(s * 0.10, s * 0.90), (s * 0.10, s * 0.50), (s * 0.30, s * 0.36), (s * 0.30, s * 0.50),
                        (s * 0.50, s * 0.36), (s * 0.50, s * 0.50), (s * 0.70, s * 0.36), (s * 0.70, s * 0.14),
                        (s * 0.84, s * 0.14), (s * 0.84, s * 0.90)])
        holes = [rounded_rect(s * 0.18, s * 0.62, s * 0.30, s * 0.74, 2), rounded_rect(s * 0.40, s * 0.62,
                                                                                     s * 0.52, s * 0.74, 2)]
    else:
        body = polygon([(s * 0.14, s * 0.90), (s * 0.14, s * 0.80), (s * 0.34, s * 0.80), (s * 0.34, s * 0.20),
                        (s * 0.90, s * 0.20), (s * 0.90, s * 0.30), (s * 0.44, s * 0.30), (s * 0.44, s * 0.80),
                        (s * 0.62, s * 0.80), (s * 0.62, s * 0.90)])
        holes = [rounded_rect(s * 0.74, s * 0.30, s * 0.78, s * 0.52, 1)]
    shape = body
    for hole in holes:
        shape = subtract(shape, hole)
    if kind == 2:
        shape_with_box = lambda x, y: min(shape(x, y), rounded_rect(s * 0.66, s * 0.52, s * 0.86, s * 0.66, 3)(x, y))
    else:
        shape_with_box = shape
    return render(size, size, [
        (inset(shape_with_box, -4.0), hex_color("#3A4268", 0.55)),
        (shape_with_box, hex_color("#FFFFFF")),
    ])


def travel_pin(width, height):
    w, h = float(width), float(height)
    head = circle(w / 2, h * 0.36, w * 0.40)
    tip = polygon([(w * 0.16, h * 0.46), (w * 0.84, h * 0.46), (w / 2, h * 0.97)])
    pin = lambda x, y: min(head(x, y), tip(x, y))
    return render(width, height, [
        (inset(pin, -3.0), hex_color("#8E2323")),
        (pin, vertical_gradient(hex_color("#FF6F61"), hex_color("#E53935"), 0, h)),
        (circle(w / 2, h * 0.36, w * 0.17), hex_color("#FFFFFF")),
    ])


def card_icon(size, kind, badge):
    """An upgrade card's icon: a round badge with the card kind's symbol in white."""
    s = float(size)
    c = s / 2
    if kind == "hire":  # a person with a plus
        symbol = lambda x, y: min(circle(s * 0.42, s * 0.34, s * 0.13)(x, y),
                                  rounded_rect(s * 0.22, s * 0.50, s * 0.62, s * 0.80, s * 0.12)(x, y))
        plus = lambda x, y: min(rounded_rect(s * 0.64, s * 0.44, s * 0.82, s * 0.50, 2)(x, y),
                                rounded_rect(s * 0.70, s * 0.38, s * 0.76, s * 0.56, 2)(x, y))
        mark = lambda x, y: min(symbol(x, y), plus(x, y))
    elif kind == "speed":  # a lightning bolt
        mark = polygon([(s * 0.56, s * 0.14), (s * 0.26, s * 0.54), (s * 0.46, s * 0.54), (s * 0.38, s * 0.86),
                        (s * 0.74, s * 0.42), (s * 0.53, s * 0.42)])
    else:  # capacity: three stacked boxes
        boxes = [rounded_rect(s * 0.22, s * 0.54, s * 0.48, s * 0.78, 3),
                 rounded_rect(s * 0.52, s * 0.54, s * 0.78, s * 0.78, 3),
                 rounded_rect(s * 0.37, s * 0.26, s * 0.63, s * 0.50, 3)]
        mark = lambda x, y: min(b(x, y) for b in boxes)
    return render(size, size, [
        (circle(c, c + 2, c - 2), hex_color("#3A4268", 0.6)),
        (circle(c, c, c - 3), hex_color(badge)),
        (circle(c, c, c - 9), vertical_gradient(hex_color("#FFFFFF", 0.25), hex_color("#FFFFFF", 0.0), 0, s)),
        (mark, hex_color("#FFFFFF")),
    ])


def window_sprites():
    sprites = {
        ("Window", "truck_frame"): lambda: (600, 640, window_frame(600, 640, 44, 96)),
        ("Window", "map_frame"): lambda: (680, 980, window_frame(680, 980, 44, 96)),
        ("Window", "upgrade_frame"): lambda: (720, 760, window_frame(720, 760, 44, 96)),
        ("Window", "close"): lambda: (80, 80, close_button(80)),
        ("Truck", "truck_lv1"): lambda: (320, 200, truck_side(320, 200, "#F28B30", "#E06B1F")),
        ("Truck", "truck_lv2"): lambda: (320, 200, truck_side(320, 200, "#2F6FC9", "#F4F4F4", box_body=True)),
        ("Map", "map"): lambda: (600, 420, map_picture(600, 420)),
        ("Map", "pin"): lambda: (64, 80, travel_pin(64, 80)),
    }
    for index in (1, 2):
        sprites[("Map", "world_%d" % index)] = (lambda i: lambda: (120, 120, world_icon(120, i)))(index)
    for who, badge in (("worker", "#F28B30"), ("waiter", "#1A9C91")):
        for kind in ("hire", "speed", "capacity"):
            sprites[("UI", "card_%s_%s" % (who, kind))] = (
                lambda k, b: lambda: (96, 96, card_icon(96, k, b)))(kind, badge)
    return sprites


SPRITES.update(window_sprites())


def outputs():
    for (atlas, name), make in sorted(SPRITES.items()):
        width, height, pixels = make()
        yield os.path.relpath(os.path.join(ATLAS_DIR, atlas, name + ".png"), REPO), png_bytes(width, height, pixels)


def main():
    return run(__doc__, outputs)


if __name__ == "__main__":
    sys.exit(main())
