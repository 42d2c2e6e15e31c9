"""The spa art's drawing kit: the girl's palette and cairo helpers, and the centred export.

Drawings are made in design units with y DOWN from the top of the 768 x 1024 design space, as
the girl's own drawing is (yd = 1024 - y). A tool is drawn around its own centre, (0, 0), with
y down. An image is cut square around its position, just large enough for what it shows.
"""
import math
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
SHEETS = os.path.join(ROOT, "art", "sheets")
sys.path.append(os.path.join(ROOT, "art", "character"))  # after the spa: its compose and sheets win

import palette as P  # noqa: E402,F401  (re-exported for the spa modules)
from draw import render_layer, save_png  # noqa: E402,F401

DESIGN_H = 1024


def yd(y):
    """A design Y (up) as the drawing's y (down)."""
    return DESIGN_H - y


def centred(cx, cy_up, draw, reach=(420, 560), pad=2, threshold=3):
    """Renders draw(ctx) around design (cx, cy_up) and cuts the smallest image centred there
    that holds every pixel above threshold alpha. Sizes come out even, so the centre of the
    image is exactly the position."""
    rx, ry = reach
    big = render_layer(cx, cy_up, 2 * rx, 2 * ry, draw)
    a = np.asarray(big)[..., 3]
    ys, xs = np.nonzero(a > threshold)
    if len(xs) == 0:
        raise ValueError("nothing drawn around (%.1f, %.1f)" % (cx, cy_up))
    hx = int(math.ceil(max(rx - xs.min(), xs.max() + 1 - rx))) + pad
    hy = int(math.ceil(max(ry - ys.min(), ys.max() + 1 - ry))) + pad
    if hx > rx or hy > ry:
        raise ValueError("drawing around (%.1f, %.1f) reaches past %s" % (cx, cy_up, reach))
    return big.crop((rx - hx, ry - hy, rx + hx, ry + hy))


def tool(draw, reach=(200, 200), pad=2):
    """A tool drawn around its own centre (0, 0), y down: the image centred on that point."""
    return centred(0, DESIGN_H, draw, reach, pad)


def sized(cx, cy_up, w, h, draw):
    """An image of a fixed size centred on design (cx, cy_up)."""
    return render_layer(cx, cy_up, w, h, draw)


WRITTEN = {}


def save(img, name):
    """Writes resources/<name> (optimised, no metadata: rebuilds give the same bytes)."""
    save_png(img, os.path.join(RES, name))
    WRITTEN[name] = img
    return img
