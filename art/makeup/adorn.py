"""The wardrobe's hair styles, earrings and necklaces on the makeup portrait.

Hair: the dress-up's ten styles themselves (hair.py), laid on the portrait by warp.py; the
hair that falls behind her is cut away where her portrait's skin and top are in front of it.
Earrings: the dress-up's ten pairs, enlarged round her lobes. Necklaces: the same ten designs,
drawn again for her short portrait neck so that every one shows above the bottom bar.
"""
import contextlib
import math

import cairo

import palette as P
import hair as H
import jewels as J
from draw import (smooth, ellipse, lin, src, fill_stroke, stroke, line_of, star_path, heart_path,
                  moon_path, flower_path, gem, pearl, sparkle)
import portrait as PT
import warp as W

# ------------------------------------------------------------------ hair

@contextlib.contextmanager
def portrait_cutout():
    """While drawing a style, cut its back hair round the portrait (skin and top) instead of
    the standing girl and her dress."""
    standing = H.back

    def back(ctx, col, pts, pose="stand", t=0.9):
        ctx.push_group()
        H.hair_shape(ctx, lambda c: smooth(c, pts, t=t), col)
        ctx.set_operator(cairo.OPERATOR_DEST_OUT)
        src(ctx, (0, 0, 0, 1))
        for b in PT.du_silhouette():       # one at a time: overlapping outlines must not cancel
            ctx.new_path(); b(ctx); ctx.fill()
        ctx.set_operator(cairo.OPERATOR_OVER)
        ctx.pop_group_to_source(); ctx.paint()

    H.back = back
    try:
        yield
    finally:
        H.back = standing


def render_hair(i, rect, clip_below):
    """makeupHair i: the wardrobe's hair style i on the portrait, as an image of rect."""
    x, y, w, h = rect
    with portrait_cutout():
        return W.render_du(x, y, w, h, lambda c: H.draw_hair(c, i), clip_below=clip_below)


# ------------------------------------------------------------------ earrings

EAR_SCALE = 3.0


def draw_earrings(ctx, i):
    """The wardrobe's pair i, enlarged round each lobe of the portrait."""
    for (dx, dy), (mx, my) in zip(J.LOBES, PT.LOBES):
        ctx.save()
        ctx.translate(mx, my); ctx.scale(EAR_SCALE, EAR_SCALE); ctx.translate(-dx, -dy)
        J.EARRINGS[i](ctx, dx, dy)
        ctx.restore()


# ------------------------------------------------------------------ necklaces

CX = W.AXIS
NECK_SIDE = 52.0                 # half the neck's width where a chain lies on it
Y0 = W.y_down(190)               # where the chains start, at the sides of her neck
JS = 2.3                         # the dress-up's beads and pendants, enlarged


def wire(ctx, pts, colour="gold", lw=4.0):
    a, b = J.metal(colour)
    ctx.new_path(); smooth(ctx, pts, closed=False); stroke(ctx, b, lw + 3.2)
    ctx.new_path(); smooth(ctx, pts, closed=False); stroke(ctx, a, lw)


def chain_pts(depth, spread=NECK_SIDE, y0=Y0):
    return [(CX - spread, y0), (CX - spread * 0.7, y0 + (depth - y0) * 0.75), (CX, depth),
            (CX + spread * 0.7, y0 + (depth - y0) * 0.75), (CX + spread, y0)]


def chain(ctx, depth, spread=NECK_SIDE, colour="gold", lw=4.0, y0=Y0):
    wire(ctx, chain_pts(depth, spread, y0), colour, lw)


def along(depth, spread, n, y0=Y0):
    """n points along the U of a necklace, from one side of her neck to the other."""
    out = []
    for i in range(n):
        a = math.pi * i / (n - 1)
        out.append((CX - spread * math.cos(a), y0 + (depth - y0) * math.sin(a) ** 0.8))
    return out


def at(ctx, x, y, s=JS):
    """Moves the drawing to (x, y), enlarged s times, for a dress-up pendant drawn round (0, 0);
    the caller restores the context after it."""
    ctx.save(); ctx.translate(x, y); ctx.scale(s, s)


def neck1(ctx):  # pearl strand
    for x, y in along(Y0 + 44, NECK_SIDE + 4, 15):
        pearl(ctx, x, y, 4 * JS)


def neck2(ctx):  # heart locket
    chain(ctx, Y0 + 34)
    at(ctx, CX, Y0 + 54); gem(ctx, 0, 0, 13, P.GOLD, "heart")
    ctx.new_path(); heart_path(ctx, 0, 0, 7); stroke(ctx, P.GOLD_DEEP, 1.2)
    ctx.restore()


def neck3(ctx):  # ribbon choker with a cameo, round the middle of her neck
    y = W.y_down(178)
    half = 47
    band = [(CX - half, y - 9), (CX, y - 2), (CX + half, y - 9), (CX + half, y + 11), (CX, y + 18), (CX - half, y + 11)]
    ctx.new_path(); smooth(ctx, band, t=0.5)
    fill_stroke(ctx, P.PINK, P.PINK_DEEP, 3.2)
    ctx.new_path(); smooth(ctx, [(CX - half + 4, y + 1), (CX, y + 8), (CX + half - 4, y + 1)], closed=False)
    stroke(ctx, P.rgba("#FFFFFF", 0.55), 2.4)
    at(ctx, CX, y + 20); ctx.new_path(); ellipse(ctx, 0, 0, 7, 8.5)
    fill_stroke(ctx, P.PINK_PALE, P.GOLD_DEEP, 2)
    ctx.new_path(); heart_path(ctx, 0, 0, 3.5); src(ctx, P.PINK); ctx.fill()
    ctx.restore()


def neck4(ctx):  # rainbow beads
    cols = (P.RED, "#FF9F43", P.SUN, "#7ED67A", P.SKY, P.LAVENDER_DEEP, P.PINK)
    for k, (x, y) in enumerate(along(Y0 + 48, NECK_SIDE + 6, 17)):
        gem(ctx, x, y, 4.4 * JS, cols[k % len(cols)])


def neck5(ctx):  # star pendant on a fine chain
    chain(ctx, Y0 + 34, colour="silver", lw=3.2)
    at(ctx, CX, Y0 + 49); ctx.new_path(); star_path(ctx, 0, 0, 14)
    fill_stroke(ctx, lin(0, -14, 0, 14, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.6)
    sparkle(ctx, -4, -4, 4)
    ctx.restore()


def neck6(ctx):  # flower garland
    for k, (x, y) in enumerate(along(Y0 + 50, NECK_SIDE + 16, 9, Y0 + 30)):
        colr = (P.PINK, "#FFFFFF", P.SUN)[k % 3]
        at(ctx, x, y); ctx.new_path(); flower_path(ctx, 0, 0, 10.5, 5, rot=k)
        fill_stroke(ctx, colr, line_of(colr, 0.4), 1)
        ctx.new_path(); ellipse(ctx, 0, 0, 2.4, 2.4); src(ctx, P.GOLD); ctx.fill()
        ctx.restore()


def neck7(ctx):  # jewelled bib
    chain(ctx, Y0 + 26)
    for k, (x, y) in enumerate(along(Y0 + 40, NECK_SIDE - 2, 7, Y0 + 12)):
        gem(ctx, x, y + 8, 4.2 * JS, (P.SKY, P.LAVENDER, P.PINK)[k % 3], "drop")
    at(ctx, CX, Y0 + 62); gem(ctx, 0, 0, 8, P.LAVENDER_DEEP, "drop")
    ctx.restore()


def neck8(ctx):  # gold chain with a big pink gem
    chain(ctx, Y0 + 32, lw=4.4)
    for x, y in along(Y0 + 28, NECK_SIDE, 7, Y0 + 4)[1:-1]:
        ctx.new_path(); ellipse(ctx, x, y, 5, 5); src(ctx, P.GOLD); ctx.fill()
    at(ctx, CX, Y0 + 40)
    ctx.new_path(); ellipse(ctx, 0, 0, 11, 13)
    fill_stroke(ctx, P.GOLD, P.GOLD_DEEP, 1.6)
    gem(ctx, 0, 1, 8.5, P.PINK)
    for s in (-1, 1):
        pearl(ctx, s * 13, -4, 3)
    gem(ctx, 0, 15.5, 3.6, P.PINK, "drop")
    ctx.restore()


def neck9(ctx):  # seashell
    chain(ctx, Y0 + 40, colour="silver", lw=3.2)
    at(ctx, CX, Y0 + 58)
    ctx.new_path(); ctx.move_to(0, 6)
    for k in range(7):
        a = math.pi * (1.05 + 0.9 * k / 6)
        ctx.line_to(math.cos(a) * 14, math.sin(a) * 14)
    ctx.close_path()
    fill_stroke(ctx, lin(0, -14, 0, 6, [(0, P.PEARL), (1, P.PEACH)]), line_of(P.PEACH, 0.5), 1.4)
    for k in range(5):
        a = math.pi * (1.15 + 0.7 * k / 4)
        ctx.new_path(); ctx.move_to(0, 4); ctx.line_to(math.cos(a) * 12, math.sin(a) * 12)
        stroke(ctx, line_of(P.PEACH, 0.4), 1)
    pearl(ctx, 0, 4, 3)
    ctx.restore()


def neck10(ctx):  # crescent-moon pendant with pearls
    chain(ctx, Y0 + 34, lw=3.8)
    for x, y in along(Y0 + 28, NECK_SIDE, 9, Y0 + 3)[1:-1]:
        pearl(ctx, x, y, 2.8 * JS)
    at(ctx, CX, Y0 + 48)
    ctx.new_path(); moon_path(ctx, 0, 0, 15, angle=-math.pi / 2 + 0.3, thick=0.5)
    fill_stroke(ctx, lin(0, -16, 0, 16, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.6)
    gem(ctx, 3, 2, 4.5, P.SKY)
    sparkle(ctx, -9, -6, 4)
    ctx.restore()


NECKLACES = [None, neck1, neck2, neck3, neck4, neck5, neck6, neck7, neck8, neck9, neck10]


def draw_necklace(ctx, i):
    NECKLACES[i](ctx)
