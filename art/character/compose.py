"""Stacks sprites the way the game does (centre anchor, z-order, then order of addition).

This is the check of the layer trick: a look composed from the exported files must look
like the girl drawn once.
"""
import os
import sys

from PIL import Image

DESIGN_W, DESIGN_H = 768, 1024


def compose(rows, res_dir, background=None, size=(DESIGN_W, DESIGN_H)):
    """rows: (file, x, y_up, z[, scale[, y scale]]). Missing files are reported and skipped.

    Returns an RGBA image of the design space."""
    canvas = Image.new("RGBA", size, (0, 0, 0, 0))
    if background is not None:
        canvas.alpha_composite(background.convert("RGBA").resize(size))
    order = sorted(range(len(rows)), key=lambda i: (rows[i][3], i))
    for i in order:
        row = rows[i]
        name, x, y, z = row[:4]
        scale = row[4] if len(row) > 4 else 1.0
        scale_y = row[5] if len(row) > 5 else scale
        path = os.path.join(res_dir, name)
        if not os.path.exists(path):
            print("compose: missing %s" % name, file=sys.stderr)
            continue
        img = Image.open(path).convert("RGBA")
        if scale != 1.0 or scale_y != 1.0:
            img = img.resize((max(1, round(img.width * scale)), max(1, round(img.height * scale_y))),
                             Image.LANCZOS)
        left = x - img.width / 2.0
        top = (DESIGN_H - y) - img.height / 2.0
        paste(canvas, img, left, top)
    return canvas


def paste(canvas, img, left, top):
    """Alpha-composite img at a fractional position (rounded to the nearest pixel), clipped."""
    lx, ty = int(round(left)), int(round(top))
    x0, y0 = max(0, lx), max(0, ty)
    x1, y1 = min(canvas.width, lx + img.width), min(canvas.height, ty + img.height)
    if x1 <= x0 or y1 <= y0:
        return
    part = img.crop((x0 - lx, y0 - ty, x1 - lx, y1 - ty))
    canvas.alpha_composite(part, (x0, y0))


def soft_background(size=(DESIGN_W, DESIGN_H)):
    """A plain stand-in backdrop for sheets when the real background is not there."""
    import numpy as np
    h = size[1]
    t = np.linspace(0, 1, h)[:, None]
    top = np.array([255, 236, 246]); bot = np.array([226, 214, 255])
    rows = (top * (1 - t) + bot * t).astype(np.uint8)
    arr = np.repeat(rows[:, None, :], size[0], axis=1).reshape(h, size[0], 3)
    return Image.fromarray(arr, "RGB").convert("RGBA")
