"""Every button a child sees takes the tap where it is seen: a per-point check of the photo view.

A tap goes to the topmost button whose whole image box holds the point (the screen's own touch
handler comes last); what the child sees there is the topmost button drawn solid (alpha >= 128)
at that point. The two must be the same button wherever a button shows. A band of 1.5 units
inside a box's edge is forgiven: the edge pixels of a shape drawn to its box are anti-aliased."""
import math
import os

import numpy as np
from PIL import Image

from kit import RES

W, H = 768, 1024
SOLID = 128
EDGE = 1.5

_ALPHA = {}


def _alpha(name):
    if name not in _ALPHA:
        _ALPHA[name] = np.asarray(Image.open(os.path.join(RES, name)).convert("RGBA"))[..., 3]
    return _ALPHA[name]


def _box(name, x, y, s):
    h, w = _alpha(name).shape
    return (x - w * s / 2, y - h * s / 2, x + w * s / 2, y + h * s / 2)


def problems(label, buttons):
    """buttons: (what, file, x, y, scale, rotation 0 or 180), bottom first, in drawing order.
    Returns one line per pair of buttons where one is seen and the other takes the tap."""
    taker = np.full((H, W), -1, np.int16)
    seen = np.full((H, W), -1, np.int16)
    boxes = []
    for k, (what, name, x, y, s, rot) in enumerate(buttons):
        a = _alpha(name)
        h, w = a.shape
        l, b, r, t = _box(name, x, y, s)
        boxes.append((l, b, r, t))
        # grid point (i, j) stands for the design point (i + 0.5, j + 0.5), Y up
        i0, i1 = max(0, math.ceil(l - 0.5)), min(W, math.floor(r - 0.5) + 1)
        j0, j1 = max(0, math.ceil(b - 0.5)), min(H, math.floor(t - 0.5) + 1)
        if i0 >= i1 or j0 >= j1:
            continue
        u = (np.arange(i0, i1) + 0.5 - x) / s + w / 2
        v = h / 2 - (np.arange(j0, j1) + 0.5 - y) / s
        if rot == 180:
            u, v = w - u, h - v
        ui = np.clip(np.floor(u).astype(int), 0, w - 1)
        vi = np.clip(np.floor(v).astype(int), 0, h - 1)
        solid = a[vi[:, None], ui[None, :]] >= SOLID
        taker[j0:j1, i0:i1] = k
        seen[j0:j1, i0:i1][solid] = k
    out = []
    bad = (seen >= 0) & (taker != seen)
    gx = np.arange(W) + 0.5
    gy = np.arange(H) + 0.5
    for k, (l, b, r, t) in enumerate(boxes):
        mask = bad & (taker == k)
        if not mask.any():
            continue
        inner = np.minimum(np.minimum(gx[None, :] - l, r - gx[None, :]),
                           np.minimum(gy[:, None] - b, t - gy[:, None])) >= EDGE
        mask &= inner
        for j in sorted(set(seen[mask].tolist())):
            ys, xs = np.nonzero(mask & (seen == j))
            out.append("%s: %s takes taps on %d units where %s is seen (x %.0f..%.0f, y %.0f..%.0f)"
                       % (label, buttons[k][0], len(xs), buttons[j][0],
                          xs.min(), xs.max() + 1, ys.min(), ys.max() + 1))
    return out


# The photo view, as its screen builds it (design units). The activity panel: home (60, 960),
# buttons 120 apart to the right when folded out, the toggle at 1.2 and turned 180 degrees out.
PANEL = [("the panel's menu button", "Menu-Button.png"), ("the sound button", "Sound-On.png"),
         ("the share button", "main_Share-Button.png"), ("the more-games button", "More.png")]
TOGGLE = ("the settings toggle", "Setting-Button.png")


def panel(folded_out):
    rows = [(what, name, 60 + (120 * (i + 1) if folded_out else 0), 960, 1.0, 0)
            for i, (what, name) in enumerate(PANEL)]
    return rows + [(TOGGLE[0], TOGGLE[1], 60, 960, 1.2, 180 if folded_out else 0)]


def photo_view_arrangements():
    """(label, buttons bottom first) for every way the photo view stands still."""
    out = []
    for folded_out in (False, True):
        for video in (0.9, 1.0):      # the video button pulses between the two
            tail = [("the video button", "video_ads_button.png", 700.430603, 968.23061, video, 0)]
            tail += panel(folded_out)
            where = "panel %s, video at %.1f" % ("out" if folded_out else "in", video)
            for changer in (1.0, 0.9):  # the background button stays at 0.9 after its first tap
                screen = [("the camera", "Camera-Button.png", 85, 750, 1.0, 0),
                          ("the background button", "Bg-Change-Button.png", 85, 600, changer, 0)]
                out.append(("photo view, %s, background button at %.1f" % (where, changer), screen + tail))
            # the open popup: its backdrop catches every other tap and hides the camera and the
            # background button; the popup's own buttons, then the screen's video button and panel
            popup = [("the popup's menu button", "Menu-Button.png", 100, 900, 0.8, 0),
                     ("the popup's close button", "Setting_close.png", 610, 950, 0.5, 0),
                     ("the popup's share button", "FaceBook_sharing.png", 260, 280, 0.8, 0),
                     ("the popup's video button", "video_ads_button.png", 390, 280, 0.8, 0),
                     ("the popup's post button", "Twitter_sharing.png", 510, 280, 0.8, 0)]
            out.append(("photo popup, %s" % where, popup + tail))
    return out


def run():
    out = []
    for label, buttons in photo_view_arrangements():
        for line in problems(label, buttons):
            if line not in out:
                out.append(line)
    return out
