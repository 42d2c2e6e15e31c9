"""The spa screen put together from the packaged images, as the screen builds and stacks them:
table rows at their positions, scales and z-orders, the tool panel with its icons, the settings
panel and the video-ad button. A state says what the child has done so far."""
import os
import re

from PIL import Image

import layout as L
from kit import RES

_CACHE = {}


def image(name):
    """A packaged image (RGBA), or None when it is not there."""
    if name not in _CACHE:
        path = os.path.join(RES, name)
        _CACHE[name] = Image.open(path).convert("RGBA") if os.path.exists(path) else None
    return _CACHE[name]


def size(name):
    img = image(name)
    return None if img is None else img.size


def place(canvas, name, x, y, sx=1.0, sy=None, opacity=1.0, rot=0):
    """Draws a packaged image centred on design (x, y) (Y up)."""
    img = image(name)
    if img is None or sx == 0 or opacity <= 0:
        return
    sy = sx if sy is None else sy
    w, h = max(1, round(img.width * sx)), max(1, round(img.height * sy))
    im = img if (w, h) == img.size else img.resize((w, h), Image.LANCZOS)
    if rot:
        im = im.rotate(-rot, resample=Image.BICUBIC, expand=True)
    if opacity < 1.0:
        im = im.copy()
        im.putalpha(im.getchannel("A").point(lambda v: int(round(v * opacity))))
    left, top = round(x - im.width / 2.0), round(L.H - y - im.height / 2.0)
    x0, y0 = max(0, left), max(0, top)
    x1, y1 = min(canvas.width, left + im.width), min(canvas.height, top + im.height)
    if x1 > x0 and y1 > y0:
        canvas.alpha_composite(im.crop((x0 - left, y0 - top, x1 - left, y1 - top)), (x0, y0))


class State:
    """What is on screen: the step, the panel's page, the face's looks, a tool in the hand."""

    def __init__(self):
        self.step = 1
        self.page = 1                      # the panel page on show
        self.mask1 = self.mask2 = 0        # opacities 0..255
        self.dirt = True
        self.drops = [0.0] * 10
        self.pimples = [1.0] * 6
        self.dots = [1.0] * 6
        self.hairs = [1.0] * 6
        self.dark = [1.0, 1.0]
        self.eye_cucumbers = [False, False]
        self.parked_icons = set()          # icons parked at (2000, 2000) in the panel
        self.held = None                   # (step, finger x, finger y)
        self.settings_open = False
        self.next_at = L.NEXT_AT[0]
        self.back_at = L.BACK_AT[0]


def indexed(member, group):
    """i when member is the i-th of group ("pimple_3" of "pimple"), else 0."""
    m = re.fullmatch(group + r"_(\d+)", member)
    return int(m.group(1)) if m else 0


def sprites(state):
    """(file, x, y, scale, opacity, rot, z) of everything drawn, in drawing order."""
    rows = []
    held_members = {}
    if state.held:
        s, fx, fy = state.held
        member, _, tip, off, _ = L.TOOLS[s]
        held_members[member] = (fx, fy)
    for k, (member, name, x, y, f, z, note) in enumerate(L.TABLE):
        if not name.endswith(".png") or note == "hidden" and not member.endswith("eye_cucumber"):
            continue
        sc, op, rot = f, 1.0, 180 if note == "rot180" else 0
        if member in held_members:
            x, y = held_members[member]
        if member == "mask_layer_1":
            op = state.mask1 / 255.0
        elif member == "mask_layer_2":
            op = state.mask2 / 255.0
        elif member == "dirt_layer" and not state.dirt:
            continue
        elif indexed(member, "water_drop"):
            sc = state.drops[indexed(member, "water_drop") - 1]
        elif indexed(member, "pimple_dot"):
            sc = state.dots[indexed(member, "pimple_dot") - 1]
        elif indexed(member, "pimple"):
            sc = state.pimples[indexed(member, "pimple") - 1]
        elif indexed(member, "brow_hair"):
            sc = state.hairs[indexed(member, "brow_hair") - 1]
        elif member == "left_dark_circle":
            sc = op = state.dark[0]
        elif member == "right_dark_circle":
            sc = op = state.dark[1]
        elif member == "left_eye_cucumber" and not state.eye_cucumbers[0]:
            continue
        elif member == "right_eye_cucumber" and not state.eye_cucumbers[1]:
            continue
        elif member == "bottom_next":
            x, y = state.next_at
        elif member == "bottom_back":
            x, y = state.back_at
        rows.append((name, x, y, sc, op, rot, z, k))
    n = len(L.TABLE)
    # the tool panel (z 100), the settings panel (z 5) and the video-ad button (z 100, last)
    rows.append(("<panel>", 0, 0, 1, 1, 0, 100, n))
    rows.append(("<settings>", 0, 0, 1, 1, 0, 5, n + 1))
    name, vx, vy, _ = L.VIDEO
    rows.append((name, vx, vy, 1.0, 1.0, 0, 100, n + 2))
    rows.sort(key=lambda r: (r[6], r[7]))
    out = []
    for r in rows:
        if r[0] == "<panel>":
            out += icon_sprites(state)
        elif r[0] == "<settings>":
            out += settings_sprites(state.settings_open)
        else:
            out.append(r[:6])
    return out


def icon_sprites(state):
    """The icons of the panel, shifted to the page on show (panel container at screen (0, 10))."""
    shift = -L.PAGE_W * (state.page - 1)
    out = []
    for member, name, x, y, f, page, step in L.ICONS:
        if member in state.parked_icons:
            x, y = 2000, 2000
        out.append((name, x + shift + L.PANEL_OFFSET[0], y + L.PANEL_OFFSET[1], f, 1.0, 0))
    return out


def settings_sprites(opened):
    """The five settings buttons: stacked on the home, or folded out to the right, 120 apart;
    the toggle (added last, on top) at 1.2 and turned half round when out."""
    hx, hy = L.SETTINGS_HOME
    out = []
    for i in (2, 3, 4, 5, 1):
        k = (i - 1) if opened else 0
        sc = 1.2 if i == 1 else 1.0
        out.append((L.SETTINGS_FILES[i - 1], hx + L.SETTINGS_STEP * k, hy, sc, 1.0, 180 if (i == 1 and opened) else 0))
    return out


def screen(state):
    canvas = Image.new("RGBA", (L.W, L.H), (0, 0, 0, 255))
    for name, x, y, sc, op, rot in sprites(state):
        place(canvas, name, x, y, sc, sc, op, rot)
    return canvas

