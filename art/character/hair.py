"""Ten hair styles. Each has a back part (hidden wherever her body is in front of it) and a
front part (cap, fringe, locks and ornaments) drawn over her face and dress."""
import math

import cairo

import palette as P
from draw import (smooth, ellipse, mirror, mirror_pts, lin, rad, src, fill_stroke, stroke, line_of,
                  star_path, moon_path, flower_path, gem, pearl, sparkle)
import figure as F
from dresses import bow_at

CX = 396.0
DOME = [(326, 114), (317, 80), (328, 44), (358, 21), (396, 13), (434, 21), (464, 44), (475, 80), (466, 114)]
FRINGE = {
    "blunt": [(462, 80), (452, 70), (432, 72), (414, 68), (396, 72), (378, 68), (360, 72), (340, 70), (330, 80)],
    "swept": [(464, 84), (457, 62), (440, 52), (420, 56), (400, 62), (380, 68), (360, 72), (342, 74), (331, 84)],
    "middle": [(461, 80), (448, 58), (428, 44), (404, 36), (396, 40), (388, 36), (364, 44), (344, 58), (331, 80)],
    "wispy": [(462, 80), (453, 64), (444, 72), (432, 58), (420, 70), (408, 57), (396, 68), (384, 57),
              (372, 70), (360, 58), (348, 72), (339, 64), (330, 80)],
}


def colours(name):
    base, shade, shine = P.HAIR[name]
    return base, shade, shine


def hair_fill(base, shade, y0=10, y1=460):
    return lin(0, y0, 0, y1, [(0, P.mix(base, "#FFFFFF", 0.12)), (0.5, base), (1, shade)])


def hair_shape(ctx, builder, col, lw=2.2, y0=10, y1=460):
    base, shade, shine = col
    ctx.new_path(); builder(ctx)
    fill_stroke(ctx, hair_fill(base, shade, y0, y1), line_of(shade, 0.45), lw)


def strands(ctx, lines, col, alpha=0.5, lw=1.6):
    base, shade, shine = col
    for pts in lines:
        ctx.new_path(); smooth(ctx, pts, closed=False)
        stroke(ctx, P.rgba(shade, alpha), lw)


def shine_arc(ctx, col, y=30, w=40):
    base, shade, shine = col
    ctx.new_path(); ctx.arc(CX - 6, 78, 62, math.pi * 1.22, math.pi * 1.42)
    stroke(ctx, P.rgba(shine, 0.85), 5)
    ctx.new_path(); ctx.arc(CX - 6, 78, 62, math.pi * 1.47, math.pi * 1.55)
    stroke(ctx, P.rgba(shine, 0.85), 5)


def cap(ctx, col, fringe, dome=DOME):
    pts = dome + FRINGE[fringe]
    hair_shape(ctx, lambda c: smooth(c, pts, t=0.8), col, y0=10, y1=120)
    shine_arc(ctx, col)


def back(ctx, col, pts, pose="stand", t=0.9):
    """Hair behind her: drawn in its own group, then her body is cut out of it."""
    ctx.push_group()
    hair_shape(ctx, lambda c: smooth(c, pts, t=t), col)
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    src(ctx, (0, 0, 0, 1))
    for b in F.skin_builders(pose):        # one at a time: overlapping outlines must not cancel
        ctx.new_path(); b(ctx); ctx.fill()
    # the top of every dress and skirt is in front of the hair as well
    ctx.new_path()
    smooth(ctx, [(338, 200), (454, 200), (456, 260), (440, 330), (470, 470), (322, 470), (352, 330), (336, 260)], t=0.5)
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source(); ctx.paint()


def long_back(bottom=430, width=104, wave=0.0):
    right = []
    for k, y in enumerate(range(60, bottom + 1, 40)):
        x = CX + width * min(1.0, 0.55 + (y - 40) / 160.0) + (wave * (8 if k % 2 else -8))
        right.append((x, y))
    right = [(CX + 34, 20), (CX + 56, 38)] + right
    bottom_pts = [(CX + width * 0.6, bottom + 14), (CX, bottom - 10), (CX - width * 0.6, bottom + 14)]
    return right + bottom_pts + mirror(right)


def lock(side, top=(330, 80), bottom=320, width=22, wave=0.0, out=0.0):
    """A front lock from the temple over the shoulder; side -1 is the viewer's left."""
    x0, y0 = top if side < 0 else (2 * CX - top[0], top[1])
    s = side
    outer, inner = [], []
    n = 6
    for i in range(n + 1):
        t = i / n
        y = y0 + (bottom - y0) * t
        w = width * (1 - 0.55 * t) + 4
        x = x0 + s * (out * t + (wave * math.sin(t * math.pi * 3)))
        outer.append((x + s * w * 0.5 + s * 8 * math.sin(t * math.pi), y))
        inner.append((x - s * w * 0.5 + s * 6 * math.sin(t * math.pi), y))
    tip = (x0 + s * (out + 4), bottom + 14)
    return outer + [tip] + list(reversed(inner))


def front_locks(ctx, col, bottom=320, width=24, wave=0.0, out=0.0):
    """Two locks falling in front of the shoulders; draw them before the cap so that their
    tops tuck under it."""
    base, shade, shine = col
    for s in (-1, 1):
        pts = lock(s, (328, 70), bottom, width, wave, out)
        b = lambda c, pts=pts: smooth(c, pts, t=0.8)
        hair_shape(ctx, b, col)
        # shade along the inner edge, a shine along the outer one
        ctx.save(); ctx.new_path(); b(ctx); ctx.clip()
        n = len(pts) // 2
        inner = [p for p in pts[n + 1:]]
        ctx.new_path(); smooth(ctx, inner, closed=False)
        stroke(ctx, P.rgba(shade, 0.55), width * 0.45)
        outer = [(x - s * width * 0.22, y) for (x, y) in pts[1:n - 1]]
        ctx.new_path(); smooth(ctx, outer, closed=False)
        stroke(ctx, P.rgba(shine, 0.45), 2.6)
        ctx.restore()
        mid = [((pts[i][0] + pts[-1 - i][0]) / 2, (pts[i][1] + pts[-1 - i][1]) / 2) for i in range(1, n)]
        strands(ctx, [mid[1:]], col, 0.45, 1.4)


# --------------------------------------------------------------------------- the ten

def hair1(ctx, pose="stand"):  # long straight with a blunt fringe, dark brown
    col = colours("dark")
    back(ctx, col, long_back(420, 100), pose, t=0.6)
    front_locks(ctx, col, 330, 24)
    cap(ctx, col, "blunt")
    strands(ctx, [[(360, 40), (350, 60), (348, 72)], [(430, 40), (440, 60), (442, 72)]], col, 0.4)


def hair2(ctx, pose="stand"):  # high pigtails with pink ribbons, honey
    col = colours("honey")
    back(ctx, col, [(CX, 20), (450, 40), (470, 100), (462, 160), (CX, 176), (330, 160), (322, 100), (342, 40)], pose)
    for s in (-1, 1):
        bx, by = CX + s * 70, 46
        tail = [(bx, by - 10), (bx + s * 36, by + 10), (bx + s * 52, by + 70), (bx + s * 44, by + 140),
                (bx + s * 56, by + 200), (bx + s * 34, by + 240), (bx + s * 26, by + 180),
                (bx + s * 20, by + 120), (bx + s * 14, by + 60), (bx, by + 14)]
        hair_shape(ctx, lambda c, tail=tail: smooth(c, tail, t=0.9), col)
        strands(ctx, [[(bx + s * 14, by + 20), (bx + s * 34, by + 90), (bx + s * 32, by + 180)]], col)
    cap(ctx, col, "wispy")
    for s in (-1, 1):
        bow_at(ctx, CX + s * 68, 44, 15, P.PINK)


def hair3(ctx, pose="stand"):  # short bob with a star headband, midnight blue
    col = colours("midnight")
    bob = [(CX, 14), (440, 22), (474, 60), (484, 120), (480, 168), (462, 182), (446, 170), (CX, 176),
           (346, 170), (330, 182), (312, 168), (308, 120), (318, 60), (352, 22)]
    back(ctx, col, bob, pose)
    for s in (-1, 1):
        side = [(CX + s * 62, 70), (CX + s * 80, 110), (CX + s * 86, 160), (CX + s * 72, 184),
                (CX + s * 60, 166), (CX + s * 62, 120)]
        hair_shape(ctx, lambda c, side=side: smooth(c, side, t=0.9), col)
    cap(ctx, col, "blunt")
    ctx.new_path(); ctx.arc(CX, 86, 70, math.pi * 1.08, math.pi * 1.92)
    stroke(ctx, P.GOLD_DEEP, 8); ctx.new_path(); ctx.arc(CX, 86, 70, math.pi * 1.08, math.pi * 1.92)
    stroke(ctx, P.SUN, 5)
    ctx.new_path(); star_path(ctx, CX + 34, 26, 13, rot=-1.3)
    fill_stroke(ctx, lin(0, 12, 0, 40, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.6)


def curls_outline(cx, cy, rx, ry, n, bumps=6.0, start=0.0, end=2 * math.pi):
    pts = []
    for i in range(n):
        a = start + (end - start) * i / n
        r = 1.0 + (0.07 if i % 2 else -0.02)
        pts.append((cx + math.cos(a) * rx * r, cy + math.sin(a) * ry * r))
    return pts


def hair4(ctx, pose="stand"):  # curly shoulder-length, strawberry
    col = colours("strawberry")
    back(ctx, col, curls_outline(CX, 120, 112, 128, 28), pose, t=1.0)
    for s in (-1, 1):
        for k in range(4):
            cx, cy = CX + s * (74 + k * 6), 104 + k * 34
            hair_shape(ctx, lambda c, cx=cx, cy=cy: ellipse(c, cx, cy, 17, 19), col)
            ctx.new_path(); ctx.arc(cx, cy, 8, 0.5, 4.0); stroke(ctx, P.rgba(col[1], 0.6), 1.6)
    cap(ctx, col, "wispy", dome=[(326, 114), (312, 80), (322, 40), (356, 14), (396, 6), (436, 14),
                                 (470, 40), (480, 80), (466, 114)])
    for k in range(7):
        cx = 336 + k * 20
        ctx.new_path(); ctx.arc(cx, 30 + 14 * abs(k - 3) / 3, 7, 3.6, 6.2)
        stroke(ctx, P.rgba(col[1], 0.55), 1.6)


def hair5(ctx, pose="stand"):  # long waves with a flower crown, lavender
    col = colours("lavender")
    back(ctx, col, long_back(430, 108, wave=1.0), pose, t=1.0)
    front_locks(ctx, col, 320, 26, wave=5)
    cap(ctx, col, "middle")
    for k in range(7):
        a = math.pi * (1.12 + 0.76 * k / 6)
        x, y = CX + math.cos(a) * 76, 90 + math.sin(a) * 76
        colr = (P.PINK, "#FFFFFF", P.SUN, P.PINK_PALE)[k % 4]
        ctx.new_path(); flower_path(ctx, x, y, 15, 5, rot=k)
        fill_stroke(ctx, colr, line_of(colr, 0.45), 1.2)
        ctx.new_path(); ellipse(ctx, x, y, 3.4, 3.4); src(ctx, P.GOLD); ctx.fill()
        if k < 6:
            a2 = math.pi * (1.12 + 0.76 * (k + 0.5) / 6)
            ctx.new_path(); ellipse(ctx, CX + math.cos(a2) * 78, 90 + math.sin(a2) * 78, 7, 3.4, a2 + 1.57)
            fill_stroke(ctx, P.MINT, P.MINT_DEEP, 1)


def hair6(ctx, pose="stand"):  # high ponytail swinging to one side, copper
    col = colours("copper")
    back(ctx, col, [(CX, 16), (450, 34), (470, 96), (462, 150), (CX, 164), (330, 150), (322, 96), (342, 34)], pose)
    tail = [(430, 24), (470, 10), (510, 30), (526, 90), (520, 170), (534, 250), (506, 300), (500, 230),
            (488, 160), (482, 96), (462, 56), (436, 44)]
    hair_shape(ctx, lambda c: smooth(c, tail, t=0.9), col)
    strands(ctx, [[(470, 30), (500, 80), (505, 180), (514, 270)], [(460, 42), (490, 100), (496, 200)]], col)
    cap(ctx, col, "swept")
    ctx.new_path(); ellipse(ctx, 452, 30, 13, 10, 0.5)
    fill_stroke(ctx, P.MINT, P.MINT_DEEP, 1.6)
    for k in range(3):
        ctx.new_path(); ctx.arc(452, 30, 6 + k * 2, 0.6 + k, 2.2 + k); stroke(ctx, P.rgba("#FFFFFF", 0.6), 1.2)


def braid(ctx, col, x0, y0, x1, y1, n=15, w=27):
    """A braid: leaf-shaped sections slanting left and right in turn, overlapping."""
    base, shade, shine = col
    for i in range(n):
        t = i / (n - 1)
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        ww = w * (1 - 0.3 * t)
        d = 1 if i % 2 else -1
        b = lambda c, x=x, y=y, ww=ww, d=d: ellipse(c, x + d * ww * 0.16, y, ww * 0.46, ww * 0.4, d * 0.6)
        hair_shape(ctx, b, col, 1.5, y0=y - 10, y1=y + 10)
        ctx.new_path(); ctx.move_to(x + d * ww * 0.05, y - ww * 0.12); ctx.line_to(x + d * ww * 0.4, y + ww * 0.1)
        stroke(ctx, P.rgba(shine, 0.7), 1.3)
    tip = [(x1 - 6, y1 + 6), (x1 + 6, y1 + 6), (x1 + 4, y1 + 22), (x1, y1 + 30), (x1 - 4, y1 + 22)]
    hair_shape(ctx, lambda c: smooth(c, tip, t=0.8), col, 1.5)


def hair7(ctx, pose="stand"):  # two braids over the shoulders, blonde
    col = colours("blonde")
    back(ctx, col, [(CX, 14), (452, 32), (474, 96), (470, 180), (CX, 196), (322, 180), (318, 96), (340, 32)], pose)
    cap(ctx, col, "middle")
    for s in (-1, 1):
        braid(ctx, col, CX + s * 66, 118, CX + s * 60, 318)
        bow_at(ctx, CX + s * 60, 326, 11, P.SKY)


def hair8(ctx, pose="stand"):  # long flowing chestnut waves with a big pink bow
    col = colours("chestnut")
    back(ctx, col, long_back(440, 112, wave=1.0), pose, t=1.0)
    front_locks(ctx, col, 336, 28, wave=6, out=6)
    cap(ctx, col, "swept")
    strands(ctx, [[(440, 30), (456, 60), (462, 84)], [(350, 40), (338, 70), (334, 90)]], col, 0.4)
    bow_at(ctx, 444, 30, 22, P.PINK)


def hair9(ctx, pose="stand"):  # two space buns on top, cocoa
    col = colours("cocoa")
    back(ctx, col, [(CX, 20), (448, 36), (468, 96), (460, 156), (CX, 168), (332, 156), (324, 96), (344, 36)], pose)
    for s in (-1, 1):
        bx = CX + s * 46
        hair_shape(ctx, lambda c, bx=bx: ellipse(c, bx, 16, 28, 26), col)
        ctx.new_path(); ctx.arc(bx, 16, 16, 3.5, 5.8); stroke(ctx, P.rgba(col[2], 0.8), 3)
        ctx.new_path(); ctx.arc(bx, 18, 10, 0.4, 3.2); stroke(ctx, P.rgba(col[1], 0.6), 1.6)
    cap(ctx, col, "blunt")
    for s in (-1, 1):       # scrunchies round the base of each bun
        ctx.new_path(); ctx.arc(CX + s * 46, 16, 25, 0.2 * math.pi, 0.8 * math.pi)
        stroke(ctx, P.PINK_DEEP, 9)
        ctx.new_path(); ctx.arc(CX + s * 46, 16, 25, 0.2 * math.pi, 0.8 * math.pi)
        stroke(ctx, P.PINK, 6)
        for k in range(4):
            a = math.pi * (0.28 + 0.15 * k)
            ctx.new_path(); ctx.arc(CX + s * 46 + math.cos(a) * 25, 16 + math.sin(a) * 25, 2, 0, 6.3)
            src(ctx, (1, 1, 1, 0.6)); ctx.fill()
        pts = [(CX + s * 64, 84), (CX + s * 70, 120), (CX + s * 64, 150), (CX + s * 68, 164)]
        ctx.new_path(); smooth(ctx, pts, closed=False); stroke(ctx, line_of(col[1], 0.4), 6.5)
        ctx.new_path(); smooth(ctx, pts, closed=False); stroke(ctx, col[0], 4)


def hair10(ctx, pose="stand"):  # very long golden princess hair with a crescent tiara
    col = colours("honey")
    col = (P.mix(col[0], P.HAIR["blonde"][0], 0.5), col[1], P.HAIR["blonde"][2])
    back(ctx, col, long_back(456, 120, wave=1.0), pose, t=1.0)
    front_locks(ctx, col, 350, 30, wave=6, out=8)
    cap(ctx, col, "middle")
    # tiara: a silver band with a crescent moon and gems
    ctx.new_path(); ctx.arc(CX, 92, 66, math.pi * 1.15, math.pi * 1.85)
    stroke(ctx, P.SILVER_DEEP, 6.5); ctx.new_path(); ctx.arc(CX, 92, 66, math.pi * 1.15, math.pi * 1.85)
    stroke(ctx, P.SILVER, 4)
    for k, a in enumerate((1.28, 1.38, 1.62, 1.72)):
        x, y = CX + math.cos(math.pi * a) * 66, 92 + math.sin(math.pi * a) * 66
        gem(ctx, x, y - 6, 4.5, P.PINK if k % 2 else P.SKY, "drop")
    ctx.new_path(); moon_path(ctx, CX, 14, 15, angle=-math.pi / 2, thick=0.5)
    fill_stroke(ctx, lin(0, 0, 0, 30, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.8)
    ctx.new_path(); star_path(ctx, CX, 6, 6)
    fill_stroke(ctx, "#FFFFFF", P.GOLD_DEEP, 1)
    sparkle(ctx, CX + 22, 10, 5)


HAIRS = [None, hair1, hair2, hair3, hair4, hair5, hair6, hair7, hair8, hair9, hair10]
NAMES = [None, "long straight with fringe", "high pigtails", "bob with star band", "curly",
         "waves with flower crown", "side ponytail", "two braids", "long waves with bow", "space buns",
         "princess with crescent tiara"]


def draw_hair(ctx, i, pose="stand"):
    HAIRS[i](ctx, pose)
