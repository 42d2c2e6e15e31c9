"""The makeup portrait: her head and shoulders in a simple top, the eye openings, the eye
whites and the plain eye balls. Drawn in makeup design units (y down) from the dress-up
girl's own outlines (figure.py) laid on the portrait by warp.py, so hair made for her fits.
"""
import math

import cairo

import palette as P
import figure as F
import jewels as J
from draw import smooth, ellipse, lin, rad, src, fill_stroke, stroke, line_of, star_path
import warp as W

LINE = 7.0          # outline of the skin, drawn twice as wide and covered by the fill
DETAIL = 3.4        # inner lines (ears, nose)

# ------------------------------------------------------------------ the eyes

EX, EY = 3.7, 3.8                      # the dress-up eye, enlarged a little more than her face
EYE_Y = 1024 - W.EYES_UP
EYE_APART = 75.0                       # from her centre line to each eye's centre
EYES = ((W.AXIS - EYE_APART, EYE_Y, -1), (W.AXIS + EYE_APART, EYE_Y, 1))


def eye_pts(cx, cy, side, grow=0.0):
    """The eye opening (the dress-up eye's eight points, enlarged); side -1 is the viewer's left.

    grow widens the outline by that many units all round (the eye white reaches under the lid)."""
    out = []
    for (x, y) in F.eye_pts(0.0, 0.0, side):
        d = math.hypot(x * EX, y * EY) or 1.0
        out.append((cx + x * EX + x * EX / d * grow, cy + y * EY + y * EY / d * grow))
    return out


def eye_path(ctx, cx, cy, side, grow=0.0):
    smooth(ctx, eye_pts(cx, cy, side, grow))


def upper_lid(cx, cy, side, lift=0.0):
    """Outer corner, over the top, to the inner corner: the line the lashes grow from."""
    p = eye_pts(cx, cy, side)[0:5]
    return [(x, y - lift) for (x, y) in p]


def iris_centre(cx, cy, side):
    return cx + 0.5 * side * EX, cy + 1.5 * EY


def draw_eye_whites(ctx):
    for cx, cy, side in EYES:
        ctx.new_path(); eye_path(ctx, cx, cy, side, grow=4.0)
        src(ctx, lin(0, cy - 62, 0, cy + 54, [(0, "#DCD3EE"), (0.4, P.EYE_WHITE), (1, P.EYE_WHITE)]))
        ctx.fill()


def eye_ball(ctx, cx, cy, side, paint_iris):
    """Clips to the opening and lets paint_iris(ctx, icx, icy, rx, ry) draw the iris; adds the
    pupil's two highlights on top unless paint_iris returns False."""
    ctx.save()
    ctx.new_path(); eye_path(ctx, cx, cy, side, grow=1.5); ctx.clip()
    icx, icy = iris_centre(cx, cy, side)
    rx, ry = 12 * EX, 13 * EY
    highlights = paint_iris(ctx, icx, icy, rx, ry)
    if highlights is not False:
        catchlights(ctx, icx, icy)
    # the lid's soft shadow over the top of the eye ball
    ctx.new_path(); eye_path(ctx, cx, cy, side, grow=2)
    src(ctx, lin(0, cy - 16 * EY, 0, cy - 8 * EY, [(0, (0.35, 0.2, 0.35, 0.32)), (1, (0.35, 0.2, 0.35, 0.0))]))
    ctx.fill()
    ctx.restore()


def catchlights(ctx, icx, icy):
    ctx.new_path(); ellipse(ctx, icx - 4 * EX, icy - 5 * EY, 4.2 * EX, 4.6 * EY)
    src(ctx, (1, 1, 1, 0.97)); ctx.fill()
    ctx.new_path(); ellipse(ctx, icx + 4.5 * EX, icy + 5 * EY, 2.0 * EX, 2.0 * EY)
    src(ctx, (1, 1, 1, 0.9)); ctx.fill()


def plain_iris(ctx, icx, icy, rx, ry, iris=P.IRIS, deep=P.IRIS_DEEP, glow=P.IRIS_GLOW, pupil=P.PUPIL):
    """Her own sky-blue eyes, the dress-up iris enlarged."""
    ctx.new_path(); ellipse(ctx, icx, icy, rx, ry)
    src(ctx, lin(0, icy - ry, 0, icy + ry, [(0, deep), (0.55, iris), (1, glow)]))
    ctx.fill_preserve()
    stroke(ctx, deep, 4.2)
    # fine rays round the pupil
    for k in range(24):
        a = k * math.pi / 12
        ctx.new_path()
        ctx.move_to(icx + math.cos(a) * rx * 0.55, icy + math.sin(a) * ry * 0.55)
        ctx.line_to(icx + math.cos(a) * rx * 0.86, icy + math.sin(a) * ry * 0.86)
        stroke(ctx, P.rgba(glow, 0.35), 1.6)
    ctx.new_path(); ellipse(ctx, icx, icy + 0.5 * EY, 6.2 * EX, 7 * EY)
    src(ctx, pupil); ctx.fill()


def draw_eye_balls(ctx):
    for cx, cy, side in EYES:
        eye_ball(ctx, cx, cy, side, plain_iris)


# ------------------------------------------------------------------ the face's places

MOUTH = (W.AXIS + 1.0, 1024 - 527.0)        # her lips' centre (y down)
CHEEKS = ((W.AXIS - 113.0, 1024 - 562.0), (W.AXIS + 113.0, 1024 - 562.0))
LOBES = tuple(W.pt(p) for p in J.LOBES)


# ------------------------------------------------------------------ her top

# a simple top with a round neckline, in dress-up units (left half, from the neckline's middle)
TOP_LEFT = [(396, 216), (380, 213.5), (366, 208), (357, 201), (347, 201), (337, 206), (329, 220),
            (323, 240), (318, 262), (322, 300), (340, 330)]


def top_outline():
    left = TOP_LEFT
    right = [(2 * F.CX - x, y) for (x, y) in reversed(left[1:])]
    return left[1:] + [(396, 336)] + right + [left[0]]


def du_silhouette():
    """Builders (dress-up units) of everything her hair falls behind: skin and top."""
    out = list(F.skin_builders("stand"))
    out.append(lambda c: smooth(c, top_outline(), t=0.6))
    return out


# ------------------------------------------------------------------ the character

def _ear_pts(ex, ey, rx=8, ry=13, n=20):
    return [(ex + rx * math.cos(2 * math.pi * k / n), ey + ry * math.sin(2 * math.pi * k / n)) for k in range(n)]


def skin_parts():
    """Her skin shapes on the portrait, back to front: (points, y down; curve tension)."""
    la, ra = F.arms("stand")
    parts = [(W.pts(F.NECK), 0.6), (W.pts(F.TORSO), 1.0)]
    parts += [(W.pts(F.limb_outline(j)), 0.7) for j in (la, ra)]
    parts += [(W.pts(_ear_pts(x, 116)), 1.0) for x in (329, 463)]
    parts.append((W.pts(F.HEAD), 1.0))
    return parts


def draw_character(ctx, brows=True):
    """makeup_Character.png: skin, top, brows, nose and the two eye openings (transparent).

    brows=False leaves the brows out (the side-panel cards of the eyes)."""
    parts = skin_parts()
    for p, t in parts:                     # outline all first, fill after: one clean union
        ctx.new_path(); smooth(ctx, p, t=t)
        stroke(ctx, P.SKIN_LINE, LINE * 2)
    skin = lin(0, 130, 0, 900, [(0, P.SKIN), (1, P.mix(P.SKIN, P.SKIN_SHADE, 0.3))])
    for i, (p, t) in enumerate(parts):
        ctx.new_path(); smooth(ctx, p, t=t)
        src(ctx, skin); ctx.fill()
        if i == 0:     # the shadow the chin throws on her neck
            ctx.save(); ctx.new_path(); smooth(ctx, p, t=0.6); ctx.clip()
            top, bot = W.y_down(165), W.y_down(188)
            src(ctx, lin(0, top, 0, bot, [(0, P.rgba(P.SKIN_SHADE, 0.95)), (1, P.rgba(P.SKIN_SHADE, 0.0))]))
            ctx.paint(); ctx.restore()
    # inner ears
    for ex, s in ((329, 1), (463, -1)):
        a = W.pt((ex + 3 * s, 106)); b = W.pt((ex - 3 * s, 106)); c = W.pt((ex - 4 * s, 122)); d = W.pt((ex + 1 * s, 125))
        ctx.new_path(); ctx.move_to(*a); ctx.curve_to(*b, *c, *d)
        stroke(ctx, P.SKIN_SHADE, 5)
    # a soft shade under the jaw line and light on the cheeks
    for cx, cy in CHEEKS:
        ctx.new_path(); ellipse(ctx, cx, cy - 30, 62, 40)
        src(ctx, rad(cx, cy - 30, 62, [(0, P.rgba(P.SKIN_LIGHT, 0.75)), (1, P.rgba(P.SKIN_LIGHT, 0))]))
        ctx.fill()
    draw_top(ctx)
    # brows, a little above the dress-up's so that the lids have room for colour
    for du in ([(354, 79), (370, 71), (386, 74.5)], [(406, 74.5), (422, 71), (438, 79)]) if brows else ():
        ctx.new_path(); smooth(ctx, W.pts(du), closed=False)
        stroke(ctx, line_of(P.BROW, 0.2), 12)
        ctx.new_path(); smooth(ctx, W.pts(du), closed=False)
        stroke(ctx, P.BROW, 8.5)
    # nose
    nx, ny = W.AXIS, W.y_down(128)
    ctx.new_path(); ctx.move_to(nx - 9, ny - 3); ctx.curve_to(nx - 3, ny + 5, nx + 3, ny + 5, nx + 9, ny - 3)
    stroke(ctx, P.SKIN_LINE, DETAIL)
    ctx.new_path(); ellipse(ctx, nx - 4, ny - 14, 6, 4)
    src(ctx, P.rgba(P.SKIN_LIGHT, 0.9)); ctx.fill()
    # the eye openings: cut out, then a fine lid line round each and a crease above it
    ctx.save()
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    for cx, cy, side in EYES:
        ctx.new_path(); eye_path(ctx, cx, cy, side); ctx.fill()
    ctx.restore()
    for cx, cy, side in EYES:
        ctx.new_path(); eye_path(ctx, cx, cy, side)
        stroke(ctx, P.rgba(P.LASH, 0.55), 3.0)
        crease = [(x + (x - cx) * 0.08, y - 12 - 6 * (1 - abs(x - cx) / (15 * EX))) for (x, y) in upper_lid(cx, cy, side)[1:4]]
        ctx.new_path(); smooth(ctx, crease, closed=False)
        stroke(ctx, P.rgba(P.SKIN_LINE, 0.45), 2.6)


def draw_top(ctx):
    """A lavender top with a round, ribbon-trimmed neckline and a few little stars."""
    outline = W.pts(top_outline())
    ctx.new_path(); smooth(ctx, outline, t=0.6)
    fill_stroke(ctx, lin(0, W.y_down(200), 0, W.y_down(262), [(0, "#EFE8FF"), (1, P.LAVENDER)]),
                line_of(P.LAVENDER, 0.55), 5)
    ctx.save(); ctx.new_path(); smooth(ctx, outline, t=0.6); ctx.clip()
    # puffed sleeves: a gathered seam at each shoulder
    for s in (-1, 1):
        seam = [W.pt((F.CX + s * (F.CX - x), y)) for (x, y) in ((343, 202), (336, 222), (333, 246))]
        ctx.new_path(); smooth(ctx, seam, closed=False)
        stroke(ctx, P.rgba(P.LAVENDER_DEEP, 0.5), 3.4)
    for k, (x, y) in enumerate(((352, 236), (380, 240), (412, 240), (440, 236), (366, 226), (426, 226), (396, 232))):
        px, py = W.pt((x, y))
        ctx.new_path(); star_path(ctx, px, py, 9 if k % 2 else 7)
        src(ctx, (1, 1, 1, 0.85)); ctx.fill()
    ctx.restore()
    # the ribbon trim along the neckline
    neck = W.pts(TOP_LEFT[:4])
    neck = list(reversed(neck)) + [(2 * W.AXIS - x, y) for (x, y) in neck[1:]]
    ctx.new_path(); smooth(ctx, neck, closed=False)
    stroke(ctx, line_of(P.PINK, 0.5), 11)
    ctx.new_path(); smooth(ctx, neck, closed=False)
    stroke(ctx, P.PINK, 7)
