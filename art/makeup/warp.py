"""The portrait is the dress-up girl's head and shoulders, enlarged onto the makeup screen.

The screen fixes her eyes (y 674.7) and her mouth (y 525) far apart for the size her hair may
take under the top edge, so the enlargement is not uniform in height: 2.9 times above the eyes
(her hair and its buns stay on screen), 3.8 times from the eyes to the chin (the mouth lands on
its layer) and 2.4 times below the chin (a short neck, so that a necklace shows above the bar).
Across, it is 3.1 times everywhere. The slope changes smoothly, so curves stay smooth.

Units: "du" are the dress-up's design units, y DOWN from the top of its screen; the portrait
is drawn in the makeup screen's design units, also y down (yd = 1024 - y).
"""
import cairo
import numpy as np
from PIL import Image

DESIGN_H = 1024

DU_AXIS, AXIS = 396.0, 364.5           # her centre line in the dress-up and on the portrait
ACROSS = 3.1
DU_EYES, EYES_UP = 105.67, 674.73      # the eye line, dress-up y and makeup y (up)
# (du y, slope) knots; the slope is linear between them and constant outside
KNOTS = [(90.0, 2.9), (110.0, 3.8), (160.0, 3.8), (185.0, 2.4)]

_DU = np.linspace(-200.0, 700.0, 90001)


def _slopes(y):
    ys = [k[0] for k in KNOTS]
    ss = [k[1] for k in KNOTS]
    return np.interp(y, ys, ss)


def _build_table():
    s = _slopes(_DU)
    steps = (s[1:] + s[:-1]) / 2 * np.diff(_DU)
    down = np.concatenate([[0.0], np.cumsum(steps)])      # makeup units below the table's start
    at_eyes = np.interp(DU_EYES, _DU, down)
    return EYES_UP + at_eyes - down                         # makeup y (up) of every du y


_UP = _build_table()


def y_up(yd):
    """Makeup y (up) of a dress-up y (down)."""
    return float(np.interp(yd, _DU, _UP)) if np.isscalar(yd) else np.interp(yd, _DU, _UP)


def y_down(yd):
    """Makeup y (down) of a dress-up y (down)."""
    return DESIGN_H - y_up(yd)


def du_of_up(y):
    """Dress-up y (down) of a makeup y (up): the inverse of y_up."""
    return np.interp(-np.asarray(y, dtype=float), -_UP, _DU)


def x_of(xd):
    return AXIS + (xd - DU_AXIS) * ACROSS


def pt(p):
    """A dress-up point (x, y down) on the portrait (x, y down)."""
    return (x_of(p[0]), y_down(p[1]))


def pts(points):
    return [pt(p) for p in points]


def slope_at(yd):
    return float(_slopes(yd))


def render_du(cx, cy_up, w, h, draw, du_top=-30.0, du_bottom=None, ss=2, clip_below=None):
    """Draws draw(ctx) in dress-up units and lays it on the portrait: an image of w x h design
    units centred on (cx, cy_up), as render_layer() makes for plain drawings.

    The drawing is rendered upright in dress-up units with ss times the portrait's largest
    slope rows per unit, then every row is moved to its place on the portrait. clip_below
    (makeup y, up) leaves everything lower transparent."""
    top_up = cy_up + h / 2.0
    bottom_up = cy_up - h / 2.0
    if clip_below is not None:
        bottom_up = max(bottom_up, clip_below)
    du_top = max(du_top, float(du_of_up(top_up)) - 2)
    du_bot = float(du_of_up(bottom_up)) + 2 if du_bottom is None else du_bottom
    rows_per_du = ss * max(k[1] for k in KNOTS)
    sw, sh = int(round(w * ss)), int(np.ceil((du_bot - du_top) * rows_per_du))
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, sw, sh)
    ctx = cairo.Context(surf)
    left = cx - w / 2.0
    # source pixel x = (x_of(xd) - left) * ss ; source row = (yd - du_top) * rows_per_du
    ctx.translate((AXIS - DU_AXIS * ACROSS - left) * ss, -du_top * rows_per_du)
    ctx.scale(ACROSS * ss, rows_per_du)
    draw(ctx)
    surf.flush()
    src = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(sh, surf.get_stride())[:, :sw * 4]
    src = src.reshape(sh, sw, 4).astype(np.float32)
    # output rows (ss per unit), each taken from its dress-up row by linear interpolation
    oh = int(round(h * ss))
    ups = top_up - (np.arange(oh) + 0.5) / ss
    f = (du_of_up(ups) - du_top) * rows_per_du - 0.5
    i0 = np.clip(np.floor(f).astype(int), 0, sh - 1)
    i1 = np.clip(i0 + 1, 0, sh - 1)
    t = np.clip(f - np.floor(f), 0, 1)[:, None, None]
    out = src[i0] * (1 - t) + src[i1] * t
    out[(ups < bottom_up) | (f < -1) | (f > sh)] = 0
    # back to one pixel a unit, averaging ss x ss blocks (premultiplied, so edges stay clean)
    out = out.reshape(int(round(h)), ss, int(round(w)), ss, 4).mean(axis=(1, 3))
    b, g, r, a = out[..., 0], out[..., 1], out[..., 2], out[..., 3]
    safe = np.where(a > 0, a, 1.0)
    img = np.zeros(out.shape, dtype=np.uint8)
    img[..., 0] = np.clip(np.round(r * 255.0 / safe), 0, 255)
    img[..., 1] = np.clip(np.round(g * 255.0 / safe), 0, 255)
    img[..., 2] = np.clip(np.round(b * 255.0 / safe), 0, 255)
    img[..., 3] = np.clip(np.round(a), 0, 255)
    img[img[..., 3] == 0] = 0
    return Image.fromarray(img, "RGBA")
