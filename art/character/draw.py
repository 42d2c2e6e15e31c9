"""Small cairo drawing kit for the character art: smooth outlines, gradients, layer export.

Everything is authored in screen-style design units: x to the right, y DOWN from the top of
the 768 x 1024 design space (yd = 1024 - y). export_layer() maps that onto a sprite image
centred on its position, which is how every layer lands where it belongs in the game.
"""
import io
import math
import os

import cairo
import numpy as np
from PIL import Image

from palette import rgb, rgba, mix, OUTLINE

DESIGN_H = 1024


def smooth(ctx, pts, closed=True, t=1.0):
    """Add a Catmull-Rom curve through pts (list of (x, y)) to the current path."""
    n = len(pts)
    ctx.move_to(*pts[0])
    last = n if closed else n - 1
    for i in range(last):
        p0 = pts[(i - 1) % n] if (closed or i > 0) else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if (closed or i + 2 < n) else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6 * t, p1[1] + (p2[1] - p0[1]) / 6 * t)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6 * t, p2[1] - (p3[1] - p1[1]) / 6 * t)
        ctx.curve_to(c1[0], c1[1], c2[0], c2[1], p2[0], p2[1])
    if closed:
        ctx.close_path()


def poly(ctx, pts, closed=True):
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    if closed:
        ctx.close_path()


def ellipse(ctx, cx, cy, rx, ry, angle=0.0):
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.scale(rx, ry)
    ctx.new_sub_path()
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()


def rounded_rect(ctx, x, y, w, h, r):
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 1.5 * math.pi)
    ctx.close_path()


def mirror(pts, cx=396.0):
    """Mirror points about the vertical line x = cx (order reversed so outlines stay closed)."""
    return [(2 * cx - x, y) for (x, y) in reversed(pts)]


def mirror_pts(pts, cx=396.0):
    """Mirror points about x = cx keeping their order."""
    return [(2 * cx - x, y) for (x, y) in pts]


def lin(x0, y0, x1, y1, stops):
    g = cairo.LinearGradient(x0, y0, x1, y1)
    for off, col in stops:
        g.add_color_stop_rgba(off, *(col if isinstance(col, tuple) else rgba(col)))
    return g


def rad(cx, cy, r, stops, r0=0.0, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r)
    for off, col in stops:
        g.add_color_stop_rgba(off, *(col if isinstance(col, tuple) else rgba(col)))
    return g


def src(ctx, paint):
    if isinstance(paint, str):
        ctx.set_source_rgb(*rgb(paint))
    elif isinstance(paint, tuple):
        ctx.set_source_rgba(*paint)
    else:
        ctx.set_source(paint)


def line_of(colour, amount=0.55):
    """The outline tone that goes with a fill colour."""
    return mix(colour, OUTLINE, amount)


def fill_stroke(ctx, fill, line=None, lw=2.0, keep=False):
    """Fill the current path, then stroke it (line None: no stroke)."""
    src(ctx, fill)
    if line is None:
        ctx.fill_preserve() if keep else ctx.fill()
        return
    ctx.fill_preserve()
    src(ctx, line)
    ctx.set_line_width(lw)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke_preserve() if keep else ctx.stroke()


def stroke(ctx, colour, lw=2.0, keep=False):
    src(ctx, colour)
    ctx.set_line_width(lw)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.stroke_preserve() if keep else ctx.stroke()


def shape(ctx, builder, fill, line="auto", lw=2.0):
    """Build a path with builder(ctx), fill it and outline it in a matching tone."""
    ctx.new_path()
    builder(ctx)
    if line == "auto":
        base = fill if isinstance(fill, str) else OUTLINE
        line = line_of(base)
    fill_stroke(ctx, fill, line, lw)


def sheen(ctx, builder, x0, x1, light=0.32, dark=0.18):
    """Soft round shading over a path: light band left of centre, darker edges."""
    ctx.save()
    ctx.new_path()
    builder(ctx)
    ctx.clip()
    g = lin(x0, 0, x1, 0, [(0.0, (0.2, 0.05, 0.2, dark)), (0.3, (1, 1, 1, light)),
                           (0.55, (1, 1, 1, 0.0)), (1.0, (0.2, 0.05, 0.2, dark))])
    ctx.set_source(g)
    ctx.paint()
    ctx.restore()


def star_path(ctx, cx, cy, r, inner=0.45, points=5, rot=-math.pi / 2):
    ctx.new_sub_path()
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = rot + i * math.pi / points
        x, y = cx + rr * math.cos(a), cy + rr * math.sin(a)
        ctx.line_to(x, y) if i else ctx.move_to(x, y)
    ctx.close_path()


def heart_path(ctx, cx, cy, s):
    """A heart of width about 2 s centred near (cx, cy)."""
    ctx.new_sub_path()
    ctx.move_to(cx, cy + s * 0.9)
    ctx.curve_to(cx - s * 1.2, cy + s * 0.1, cx - s * 1.0, cy - s * 0.9, cx, cy - s * 0.35)
    ctx.curve_to(cx + s * 1.0, cy - s * 0.9, cx + s * 1.2, cy + s * 0.1, cx, cy + s * 0.9)
    ctx.close_path()


def moon_path(ctx, cx, cy, r, angle=0.0, thick=0.45):
    """A crescent moon of radius r; its hollow faces the direction angle (0 = +x)."""
    d, r2 = r * thick, r * 0.86
    x = (d * d + r * r - r2 * r2) / (2 * d)
    y = math.sqrt(max(0.0, r * r - x * x))
    a1 = math.atan2(y, x)
    b = math.atan2(y, x - d)
    ctx.save()
    ctx.translate(cx, cy)
    ctx.rotate(angle)
    ctx.new_sub_path()
    ctx.arc(0, 0, r, a1, 2 * math.pi - a1)
    ctx.arc_negative(d, 0, r2, -b, b)
    ctx.close_path()
    ctx.restore()


def flower_path(ctx, cx, cy, r, petals=5, rot=0.0):
    for i in range(petals):
        a = rot + i * 2 * math.pi / petals
        ellipse(ctx, cx + math.cos(a) * r * 0.55, cy + math.sin(a) * r * 0.55, r * 0.5, r * 0.36, a)


def gem(ctx, cx, cy, r, colour, cut="round"):
    """A faceted gem with a white sparkle."""
    ctx.new_path()
    if cut == "drop":
        ctx.move_to(cx, cy - r * 1.3)
        ctx.curve_to(cx + r * 0.9, cy - r * 0.2, cx + r, cy + r * 0.9, cx, cy + r)
        ctx.curve_to(cx - r, cy + r * 0.9, cx - r * 0.9, cy - r * 0.2, cx, cy - r * 1.3)
        ctx.close_path()
    elif cut == "heart":
        heart_path(ctx, cx, cy, r)
    elif cut == "diamond":
        poly(ctx, [(cx, cy - r * 1.2), (cx + r, cy), (cx, cy + r * 1.2), (cx - r, cy)])
    else:
        ellipse(ctx, cx, cy, r, r)
    g = rad(cx, cy, r * 1.3, [(0, mix(colour, "#FFFFFF", 0.55)), (0.6, colour), (1, mix(colour, OUTLINE, 0.35))],
            fx=cx - r * 0.35, fy=cy - r * 0.4)
    fill_stroke(ctx, g, line_of(colour, 0.5), max(0.8, r * 0.16))
    ctx.new_path()
    ellipse(ctx, cx - r * 0.35, cy - r * 0.38, r * 0.28, r * 0.2, -0.6)
    src(ctx, (1, 1, 1, 0.9))
    ctx.fill()


def pearl(ctx, cx, cy, r, colour="#FFF4F0"):
    ctx.new_path()
    ellipse(ctx, cx, cy, r, r)
    g = rad(cx, cy, r * 1.2, [(0, "#FFFFFF"), (0.55, colour), (1, mix(colour, "#B89AB0", 0.6))],
            fx=cx - r * 0.35, fy=cy - r * 0.4)
    fill_stroke(ctx, g, mix(colour, OUTLINE, 0.45), max(0.6, r * 0.18))


def sparkle(ctx, cx, cy, r, colour=(1, 1, 1, 0.95)):
    ctx.new_path()
    ctx.move_to(cx, cy - r)
    ctx.curve_to(cx + r * 0.12, cy - r * 0.12, cx + r * 0.12, cy - r * 0.12, cx + r, cy)
    ctx.curve_to(cx + r * 0.12, cy + r * 0.12, cx + r * 0.12, cy + r * 0.12, cx, cy + r)
    ctx.curve_to(cx - r * 0.12, cy + r * 0.12, cx - r * 0.12, cy + r * 0.12, cx - r, cy)
    ctx.curve_to(cx - r * 0.12, cy - r * 0.12, cx - r * 0.12, cy - r * 0.12, cx, cy - r)
    ctx.close_path()
    src(ctx, colour)
    ctx.fill()


# ---------------------------------------------------------------------------- export

def surface_to_image(surf):
    """Cairo ARGB32 (premultiplied) -> PIL RGBA (straight alpha)."""
    surf.flush()
    w, h = surf.get_width(), surf.get_height()
    stride = surf.get_stride()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(h, stride)[:, :w * 4]
    buf = buf.reshape(h, w, 4).astype(np.float32)
    b, g, r, a = buf[..., 0], buf[..., 1], buf[..., 2], buf[..., 3]
    safe = np.where(a > 0, a, 1.0)
    out = np.zeros((h, w, 4), dtype=np.uint8)
    out[..., 0] = np.clip(np.round(r * 255.0 / safe), 0, 255)
    out[..., 1] = np.clip(np.round(g * 255.0 / safe), 0, 255)
    out[..., 2] = np.clip(np.round(b * 255.0 / safe), 0, 255)
    out[..., 3] = a.astype(np.uint8)
    out[a == 0] = 0
    return Image.fromarray(out, "RGBA")


def save_png(img, path):
    """Deterministic, optimised PNG with no metadata."""
    img.save(path, "PNG", optimize=True, pnginfo=None)


def render_layer(cx, cy_up, w, h, draw, scale=1.0):
    """Draw a layer into an image of w x h design units centred on (cx, cy_up) (Y up).

    draw(ctx) paints in y-down design units. scale > 1 renders a sharper, larger image of
    the same area (used for the side-panel cards)."""
    pw, ph = int(round(w * scale)), int(round(h * scale))
    surf = cairo.ImageSurface(cairo.FORMAT_ARGB32, pw, ph)
    ctx = cairo.Context(surf)
    ctx.scale(scale, scale)
    ctx.translate(w / 2.0 - cx, h / 2.0 - (DESIGN_H - cy_up))
    draw(ctx)
    return surface_to_image(surf)


def edge_alpha(img):
    """Largest alpha on the image border: > 0 means something was cut off."""
    a = np.asarray(img)[..., 3]
    return int(max(a[0, :].max(), a[-1, :].max(), a[:, 0].max(), a[:, -1].max()))


def export_layer(out_dir, name, cx, cy_up, w, h, draw, check_edges=True):
    img = render_layer(cx, cy_up, w, h, draw)
    if check_edges and edge_alpha(img) > 8:
        print("art/character: warning: %s touches its image edge (cut off?)" % name)
    save_png(img, os.path.join(out_dir, name))
    return img
