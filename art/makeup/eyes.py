"""Ten lenses, ten sets of eyelashes and ten eye shadows for the portrait's eyes.

Every look is drawn for both eyes at the places portrait.py gives them; lenses stay inside
the eye openings, lashes grow from the upper lid, shadow lies on the lid under the brow.
"""
import math

import cairo

import palette as P
from draw import (smooth, ellipse, lin, rad, src, fill_stroke, stroke, star_path, heart_path,
                  moon_path, sparkle)
import portrait as PT
from portrait import EX, EY, EYES

# ------------------------------------------------------------------ curves

def curve(points, n=12):
    """Points along the open Catmull-Rom curve that smooth() draws through `points`."""
    out = []
    m = len(points)
    for i in range(m - 1):
        p0 = points[i - 1] if i > 0 else points[0]
        p1, p2 = points[i], points[i + 1]
        p3 = points[i + 2] if i + 2 < m else points[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        for k in range(n):
            t = k / n
            a, b, c, d = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
            out.append((a * p1[0] + b * c1[0] + c * c2[0] + d * p2[0], a * p1[1] + b * c1[1] + c * c2[1] + d * p2[1]))
    out.append(points[-1])
    return out


def along(line, t):
    """Point and upward normal (y down, so "up" has a negative y) at t (0..1) of a sampled line."""
    n = len(line) - 1
    f = min(max(t, 0.0), 1.0) * n
    i = min(int(f), n - 1)
    u = f - i
    x = line[i][0] + (line[i + 1][0] - line[i][0]) * u
    y = line[i][1] + (line[i + 1][1] - line[i][1]) * u
    dx, dy = line[i + 1][0] - line[i][0], line[i + 1][1] - line[i][1]
    d = math.hypot(dx, dy) or 1.0
    nx, ny = dy / d, -dx / d
    if ny > 0:
        nx, ny = -nx, -ny
    return (x, y), (nx, ny)


def lid(cx, cy, side, lower=False):
    """The upper (or lower) lid of an eye, sampled from its outer corner to its inner corner."""
    p = PT.eye_pts(cx, cy, side)
    pts = p[0:5] if not lower else [p[0], p[7], p[6], p[5], p[4]]
    return curve(pts)


def lash(ctx, base, direction, length, width, curl, colour, taper=0.1):
    """One tapered lash from base along direction (a unit vector), bending by curl (radians)."""
    a0 = math.atan2(direction[1], direction[0])
    left, right = [], []
    x, y = base
    steps = 10
    for k in range(steps + 1):
        t = k / steps
        a = a0 + curl * t * t
        w = width * (1 - (1 - taper) * t)
        nx, ny = -math.sin(a), math.cos(a)
        left.append((x + nx * w / 2, y + ny * w / 2))
        right.append((x - nx * w / 2, y - ny * w / 2))
        x += math.cos(a) * length / steps
        y += math.sin(a) * length / steps
    ctx.new_path()
    ctx.move_to(*left[0])
    for p in left[1:]:
        ctx.line_to(*p)
    ctx.line_to(x, y)
    for p in reversed(right):
        ctx.line_to(*p)
    ctx.close_path()
    src(ctx, colour); ctx.fill()
    return x, y


def lash_row(ctx, cx, cy, side, n, t0, t1, length, width, curl, colour, lean=0.55, grow=0.0, lower=False):
    """n lashes along the lid between t0 and t1 (0 outer corner, 1 inner corner). Each leans
    toward the outer corner by lean and is (1 + grow) times longer at the outer end."""
    line = lid(cx, cy, side, lower)
    tips = []
    for k in range(n):
        t = t0 + (t1 - t0) * (k / (n - 1) if n > 1 else 0.5)
        (x, y), (nx, ny) = along(line, t)
        if lower:
            nx, ny = -nx, -ny
        ox = side * (1 - t) * lean            # outward, toward the outer corner
        dx, dy = nx + ox, ny
        d = math.hypot(dx, dy)
        ln = length * (1 + grow * (1 - t))
        c = side * curl * (-1 if lower else 1)
        tips.append(lash(ctx, (x, y), (dx / d, dy / d), ln, width, c, colour))
    return tips


def lid_line(ctx, cx, cy, side, width, colour, wing=0.0, wing_up=0.5):
    """The lash line along the upper lid, thicker in the middle; wing adds a flick beyond the
    outer corner, rising by wing_up of its length."""
    line = lid(cx, cy, side)
    top, bottom = [], []
    for k, (x, y) in enumerate(line):
        t = k / (len(line) - 1)
        (_, _), (nx, ny) = along(line, t)
        w = width * (0.45 + 0.55 * math.sin(math.pi * min(1.0, t * 1.15 + 0.1)))
        top.append((x + nx * w * 0.75, y + ny * w * 0.75))
        bottom.append((x - nx * w * 0.25, y - ny * w * 0.25))
    ctx.new_path()
    if wing:
        ox, oy = line[0]
        tip = (ox + side * wing, oy - wing * wing_up)
        ctx.move_to(*tip)
        for p in top:
            ctx.line_to(*p)
        for p in reversed(bottom):
            ctx.line_to(*p)
        ctx.line_to(ox + side * wing * 0.3, oy + width * 0.1)
    else:
        ctx.move_to(*top[0])
        for p in top[1:]:
            ctx.line_to(*p)
        for p in reversed(bottom):
            ctx.line_to(*p)
    ctx.close_path()
    src(ctx, colour); ctx.fill()
    return line


def lower_line(ctx, cx, cy, side, colour, width=2.6, t1=0.55):
    line = lid(cx, cy, side, lower=True)
    n = int(len(line) * t1)
    ctx.new_path(); ctx.move_to(*line[0])
    for p in line[1:n]:
        ctx.line_to(*p)
    stroke(ctx, colour, width)


LASH = P.LASH


def lashes1(ctx):  # natural: a fine line and short, even lashes
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 7, LASH)
        lash_row(ctx, cx, cy, side, 9, 0.02, 0.8, 16, 4.0, 0.5, LASH, lean=0.5)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.45))


def lashes2(ctx):  # long and curled, all along the lid
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 9, LASH)
        lash_row(ctx, cx, cy, side, 11, 0.0, 0.88, 30, 5.0, 1.1, LASH, lean=0.6, grow=0.4)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.45))


def lashes3(ctx):  # cat-eye: a bold line with a long wing
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 13, LASH, wing=44, wing_up=0.8)
        lash_row(ctx, cx, cy, side, 5, 0.12, 0.6, 18, 4.6, 0.6, LASH, lean=0.8)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.5), 3)


def lashes4(ctx):  # three bold flicks at the outer corner (her everyday look)
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 10, LASH, wing=10, wing_up=0.3)
        line = lid(cx, cy, side)
        for t, ln, a in ((0.0, 34, 0.95), (0.12, 32, 0.8), (0.26, 26, 0.6)):
            (x, y), (nx, ny) = along(line, t)
            dx, dy = nx + side * a, ny
            d = math.hypot(dx, dy)
            lash(ctx, (x, y), (dx / d, dy / d), ln, 7.5, side * 0.9, LASH)
        lash_row(ctx, cx, cy, side, 5, 0.4, 0.8, 12, 3.4, 0.4, LASH, lean=0.3)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.5))


def lashes5(ctx):  # doll lashes: spiky top and bottom
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 8, LASH)
        lash_row(ctx, cx, cy, side, 8, 0.02, 0.85, 24, 6.0, 0.15, LASH, lean=0.4, grow=0.3)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.7), 3)
        lash_row(ctx, cx, cy, side, 6, 0.08, 0.7, 14, 4.4, 0.1, LASH, lean=0.3, grow=0.4, lower=True)


def lashes6(ctx):  # violet mascara with pink tips
    deep, tip = "#6A3FC2", P.PINK
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 10, deep, wing=14, wing_up=0.4)
        for x, y in lash_row(ctx, cx, cy, side, 9, 0.0, 0.85, 28, 5.4, 0.9, deep, lean=0.6, grow=0.35):
            ctx.new_path(); ellipse(ctx, x, y, 3.6, 3.6); src(ctx, tip); ctx.fill()
        lower_line(ctx, cx, cy, side, P.rgba(deep, 0.6), 3)


def lashes7(ctx):  # glitter: lashes with little gems along the line
    for cx, cy, side in EYES:
        line = lid_line(ctx, cx, cy, side, 9, LASH, wing=12, wing_up=0.4)
        lash_row(ctx, cx, cy, side, 8, 0.0, 0.8, 24, 4.6, 0.9, LASH, lean=0.6, grow=0.3)
        for k in range(6):
            (x, y), (nx, ny) = along(line, 0.1 + 0.14 * k)
            colour = (P.PINK, "#FFFFFF", P.SKY)[k % 3]
            ctx.new_path(); ellipse(ctx, x + nx * 4, y + ny * 4, 3.4, 3.4)
            fill_stroke(ctx, colour, P.rgba("#FFFFFF", 0.9), 1.2)
        (x, y), _ = along(line, 0.0)
        sparkle(ctx, x + side * 22, y - 26, 9)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.5))


def lashes8(ctx):  # volume: a thick line and dense lashes
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 15, LASH, wing=16, wing_up=0.35)
        lash_row(ctx, cx, cy, side, 16, 0.0, 0.9, 26, 5.6, 0.9, LASH, lean=0.55, grow=0.35)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.6), 3.4)
        lash_row(ctx, cx, cy, side, 5, 0.05, 0.45, 10, 3.6, 0.2, LASH, lean=0.3, lower=True)


def lashes9(ctx):  # star tips: five long lashes ending in gold stars
    for cx, cy, side in EYES:
        lid_line(ctx, cx, cy, side, 9, LASH)
        for x, y in lash_row(ctx, cx, cy, side, 5, 0.0, 0.7, 30, 4.4, 0.8, LASH, lean=0.6, grow=0.2):
            ctx.new_path(); star_path(ctx, x, y, 7.5)
            fill_stroke(ctx, P.SUN, P.GOLD_DEEP, 1.4)
        lash_row(ctx, cx, cy, side, 4, 0.75, 0.9, 12, 3.4, 0.3, LASH, lean=0.3)
        lower_line(ctx, cx, cy, side, P.rgba(LASH, 0.5))


def lashes10(ctx):  # a plum wing ending in a heart, pink lower lashes
    plum = "#7A2E6A"
    for cx, cy, side in EYES:
        line = lid_line(ctx, cx, cy, side, 11, plum, wing=34, wing_up=0.5)
        lash_row(ctx, cx, cy, side, 7, 0.15, 0.8, 20, 4.6, 0.7, plum, lean=0.5)
        ox, oy = line[0]
        ctx.new_path(); heart_path(ctx, ox + side * 38, oy - 19, 8)
        fill_stroke(ctx, P.PINK, P.PINK_DEEP, 1.8)
        lower_line(ctx, cx, cy, side, P.rgba(P.PINK_DEEP, 0.7), 3)
        lash_row(ctx, cx, cy, side, 5, 0.05, 0.55, 12, 3.6, 0.15, P.PINK_DEEP, lean=0.3, lower=True)


LASHES = [None, lashes1, lashes2, lashes3, lashes4, lashes5, lashes6, lashes7, lashes8, lashes9, lashes10]
LASH_NAMES = [None, "natural", "long and curled", "cat-eye wing", "outer flicks", "doll", "violet mascara",
              "glitter", "volume", "star tips", "heart wing"]


def draw_lashes(ctx, i):
    LASHES[i](ctx)


# ------------------------------------------------------------------ eye shadow

def lid_area(cx, cy, side, height=34.0):
    """The lid from the lash line up toward the brow: a band over the upper lid, highest above
    the iris and thinning to both corners, reaching a little past the outer corner."""
    lower = PT.upper_lid(cx, cy, side, lift=1.0)
    top = []
    for k, (x, y) in enumerate(reversed(lower)):
        u = abs(x - cx) / (15 * EX)
        top.append((x + (x - cx) * 0.14, y - height * (1.05 - 0.55 * u * u)))
    ox, oy = lower[0]
    tail = (ox + side * 12, oy - 6)
    return [tail] + lower + top


def shadow_paths(ctx, height=34.0):
    for cx, cy, side in EYES:
        ctx.new_sub_path(); smooth(ctx, lid_area(cx, cy, side, height), t=0.8)


def fade(colour, cy, height, strong=0.92, deep=None):
    """A lid colour strongest at the lashes, fading out toward the brow."""
    deep = deep or P.mix(colour, P.OUTLINE, 0.25)
    return lin(0, cy - 15 * EY - height * 1.1, 0, cy - 8 * EY,
               [(0, P.rgba(colour, 0.0)), (0.45, P.rgba(colour, strong * 0.8)), (1, P.rgba(deep, strong))])


def shade(ctx, paint, height=34.0):
    ctx.new_path(); shadow_paths(ctx, height)
    src(ctx, paint); ctx.fill()


def glitter(ctx, colours, n=7, height=34.0, r=3.2, seed=0):
    spots = [(-0.55, 0.55), (-0.25, 0.75), (0.05, 0.85), (0.35, 0.7), (0.6, 0.45), (-0.4, 0.3), (0.2, 0.45),
             (-0.05, 0.55), (0.45, 0.25)]
    for cx, cy, side in EYES:
        base = cy - 15 * EY
        for k, (u, v) in enumerate(spots[:n]):
            x = cx + u * 15 * EX * -side
            y = base - v * height * 0.8
            sparkle(ctx, x, y, r * (1.6 if (k + seed) % 3 == 0 else 1.0), colours[(k + seed) % len(colours)])


def shadow1(ctx):  # lavender shimmer with white glitter (her everyday look)
    cy = EYES[0][1]
    shade(ctx, fade(P.EYE_SHADOW, cy, 34, deep=P.mix(P.EYE_SHADOW, P.LAVENDER_DEEP, 0.35)))
    glitter(ctx, [(1, 1, 1, 0.95)])


def shadow2(ctx):  # soft pink, matte
    cy = EYES[0][1]
    shade(ctx, fade("#FF8FB8", cy, 34, strong=0.8, deep="#F06A9E"))


def shadow3(ctx):  # ocean blue fading to pale sky
    cy = EYES[0][1]
    h = 40
    shade(ctx, lin(0, cy - 15 * EY - h, 0, cy - 8 * EY,
                   [(0, P.rgba("#CFEFFF", 0.0)), (0.3, P.rgba("#A9E0FF", 0.8)), (0.7, P.rgba(P.SKY, 0.95)),
                    (1, P.rgba("#2F6FD0", 1.0))]), h)


def shadow4(ctx):  # mint with gold glitter
    cy = EYES[0][1]
    shade(ctx, fade(P.MINT, cy, 34, deep=P.MINT_DEEP))
    glitter(ctx, [P.rgba(P.SUN, 1.0), P.rgba(P.GOLD, 1.0)], n=9, r=3.4)


def shadow5(ctx):  # gold metallic
    cy = EYES[0][1]
    shade(ctx, lin(0, cy - 15 * EY - 38, 0, cy - 8 * EY,
                   [(0, P.rgba(P.MOON, 0.0)), (0.35, P.rgba(P.SUN, 0.85)), (0.75, P.rgba(P.GOLD, 1.0)),
                    (1, P.rgba(P.GOLD_DEEP, 1.0))]), 36)
    for cx, cy2, side in EYES:      # a metal sheen across the lid
        ctx.save(); ctx.new_path(); smooth(ctx, lid_area(cx, cy2, side, 36), t=0.8); ctx.clip()
        ctx.new_path(); ellipse(ctx, cx + side * 10, cy2 - 15 * EY - 14, 30, 8, -0.2 * side)
        src(ctx, (1, 1, 1, 0.6)); ctx.fill(); ctx.restore()
    glitter(ctx, [(1, 1, 1, 0.95)], n=5)


def across_lid(ctx, stops, reach=0.6, height=36):
    """A colour laid across each lid from its outer corner to its inner one, fading toward the
    brow; stops run from the outer corner (0) to the inner (1)."""
    for cx, cy, side in EYES:
        ctx.save(); ctx.new_path(); smooth(ctx, lid_area(cx, cy, side, height), t=0.8); ctx.clip()
        ctx.new_path(); ctx.rectangle(cx - 90, cy - 130, 180, 130)
        src(ctx, lin(cx + side * (15 * EX + 12), 0, cx - side * 15 * EX, 0, stops)); ctx.fill()
        ctx.new_path(); ctx.rectangle(cx - 90, cy - 130, 180, 130)
        src(ctx, lin(0, cy - 15 * EY - 42, 0, cy - 15 * EY + 4, [(0, (1, 1, 1, 1)), (reach, (1, 1, 1, 0.0))]))
        ctx.set_operator(cairo.OPERATOR_DEST_OUT); ctx.fill()
        ctx.restore()


def shadow6(ctx):  # rainbow across the lid
    colours = ["#FF6B6B", "#FFA24C", "#FFD45C", "#7ED67A", "#5CC8F0", "#A98AF0"]
    across_lid(ctx, [(k / 5.0, colours[k]) for k in range(6)])


def shadow7(ctx):  # two-tone: purple on the outer half, pink on the inner
    across_lid(ctx, [(0, "#8A4FD8"), (0.5, "#A86BE8"), (0.56, "#FF8FC4"), (1, "#FFB3D6")], reach=0.55)


def shadow8(ctx):  # peach and coral with little white stars
    cy = EYES[0][1]
    shade(ctx, fade(P.PEACH, cy, 36, deep=P.CORAL), 36)
    for cx, cy2, side in EYES:
        for u, v, r in ((-0.5, 0.6, 6), (0.1, 0.85, 5), (0.55, 0.5, 4.5), (-0.1, 0.4, 3.6)):
            x, y = cx - side * u * 15 * EX, cy2 - 15 * EY - v * 30
            ctx.new_path(); star_path(ctx, x, y, r); src(ctx, (1, 1, 1, 0.95)); ctx.fill()


def shadow9(ctx):  # hot pink with tiny hearts
    cy = EYES[0][1]
    shade(ctx, fade("#FF4FA3", cy, 36, deep="#D42C83"), 36)
    for cx, cy2, side in EYES:
        for u, v, r in ((-0.5, 0.55, 5.5), (0.05, 0.85, 5), (0.5, 0.5, 4.5), (-0.15, 0.35, 3.6)):
            x, y = cx - side * u * 15 * EX, cy2 - 15 * EY - v * 30
            ctx.new_path(); heart_path(ctx, x, y, r); src(ctx, (1, 1, 1, 0.95)); ctx.fill()


def shadow10(ctx):  # midnight sky with silver stars and a little moon
    cy = EYES[0][1]
    shade(ctx, lin(0, cy - 15 * EY - 40, 0, cy - 8 * EY,
                   [(0, P.rgba("#6A70B8", 0.0)), (0.35, P.rgba("#4A4FA0", 0.85)), (1, P.rgba(P.MIDNIGHT, 1.0))]), 38)
    for cx, cy2, side in EYES:
        x, y = cx - side * 0.55 * 15 * EX, cy2 - 15 * EY - 22
        ctx.new_path(); moon_path(ctx, x, y, 8, angle=0.0 if side > 0 else math.pi, thick=0.5)
        src(ctx, P.MOON); ctx.fill()
        for u, v, r in ((0.0, 0.8, 3.4), (0.4, 0.55, 2.6), (-0.2, 0.45, 2.2), (0.65, 0.3, 2.2)):
            sparkle(ctx, cx - side * u * 15 * EX, cy2 - 15 * EY - v * 32, r * 1.7, (0.92, 0.94, 1.0, 1.0))


SHADOWS = [None, shadow1, shadow2, shadow3, shadow4, shadow5, shadow6, shadow7, shadow8, shadow9, shadow10]
SHADOW_NAMES = [None, "lavender glitter", "soft pink", "ocean blue", "mint and gold", "gold", "rainbow",
                "purple and pink", "peach stars", "pink hearts", "midnight sky"]


def draw_shadow(ctx, i):
    SHADOWS[i](ctx)


# ------------------------------------------------------------------ lenses

def ring_iris(stops, rim, pupil=P.PUPIL, rays=0.35, ray_colour="#FFFFFF"):
    """A radial iris: stops from the pupil to the rim."""
    def paint(ctx, icx, icy, rx, ry):
        ctx.save(); ctx.translate(icx, icy); ctx.scale(rx, ry)
        ctx.new_path(); ctx.arc(0, 0, 1, 0, 2 * math.pi)
        src(ctx, rad(0, 0, 1, stops)); ctx.fill()
        ctx.restore()
        ctx.new_path(); ellipse(ctx, icx, icy, rx, ry); stroke(ctx, rim, 4.4)
        for k in range(24):
            a = k * math.pi / 12
            ctx.new_path()
            ctx.move_to(icx + math.cos(a) * rx * 0.55, icy + math.sin(a) * ry * 0.55)
            ctx.line_to(icx + math.cos(a) * rx * 0.86, icy + math.sin(a) * ry * 0.86)
            stroke(ctx, P.rgba(ray_colour, rays), 1.6)
        ctx.new_path(); ellipse(ctx, icx, icy + 0.5 * EY, 6.2 * EX, 7 * EY)
        src(ctx, pupil); ctx.fill()
    return paint


def heart_iris(ctx, icx, icy, rx, ry):
    ring_iris([(0, "#FFD1E6"), (0.5, "#FF6FA8"), (1, "#C2185B")], "#8E1450")(ctx, icx, icy, rx, ry)
    ctx.new_path(); ellipse(ctx, icx, icy + 0.5 * EY, 6.6 * EX, 7.4 * EY); src(ctx, "#FF6FA8"); ctx.fill()
    ctx.new_path(); heart_path(ctx, icx, icy + 2, 6.6 * EX); src(ctx, "#5A0F33"); ctx.fill()


def star_iris(ctx, icx, icy, rx, ry):
    ring_iris([(0, "#FFF6C8"), (0.5, P.SUN), (1, "#C98A1C")], "#8C5A10")(ctx, icx, icy, rx, ry)
    ctx.new_path(); ellipse(ctx, icx, icy + 0.5 * EY, 6.6 * EX, 7.4 * EY); src(ctx, P.SUN); ctx.fill()
    ctx.new_path(); star_path(ctx, icx, icy + 2, 8 * EX, inner=0.5); src(ctx, "#4A2A10"); ctx.fill()


def two_tone_iris(ctx, icx, icy, rx, ry):
    """Sky blue above, mint green below, a sun-yellow ring round the pupil."""
    ctx.new_path(); ellipse(ctx, icx, icy, rx, ry)
    src(ctx, lin(0, icy - ry, 0, icy + ry, [(0, "#2F6FD0"), (0.48, "#5CC8F0"), (0.52, "#4FD6A0"),
                                            (1, "#1E9E70")]))
    ctx.fill_preserve(); stroke(ctx, "#1D4F7A", 4.4)
    ctx.new_path(); ellipse(ctx, icx, icy + 0.5 * EY, 9.5 * EX, 10.5 * EY); src(ctx, P.rgba(P.SUN, 0.9)); ctx.fill()
    ctx.new_path(); ellipse(ctx, icx, icy + 0.5 * EY, 6.2 * EX, 7 * EY); src(ctx, P.PUPIL); ctx.fill()


def rainbow_iris(ctx, icx, icy, rx, ry):
    colours = ["#FF6B6B", "#FFA24C", "#FFD45C", "#7ED67A", "#5CC8F0", "#A98AF0"]
    for k, c in enumerate(colours):
        a0, a1 = k * math.pi / 3 - math.pi / 2, (k + 1) * math.pi / 3 - math.pi / 2
        ctx.save(); ctx.translate(icx, icy); ctx.scale(rx, ry)
        ctx.new_path(); ctx.move_to(0, 0); ctx.arc(0, 0, 1, a0, a1); ctx.close_path()
        ctx.restore()
        src(ctx, c); ctx.fill()
    ctx.new_path(); ellipse(ctx, icx, icy, rx, ry); stroke(ctx, "#5B3A8E", 4.4)
    ctx.new_path(); ellipse(ctx, icx, icy, rx * 0.62, ry * 0.62)
    src(ctx, rad(icx, icy, rx * 0.62, [(0, (1, 1, 1, 0.8)), (1, (1, 1, 1, 0.0))])); ctx.fill()
    ctx.new_path(); ellipse(ctx, icx, icy + 0.5 * EY, 6.2 * EX, 7 * EY); src(ctx, "#3A2A6B"); ctx.fill()


LENSES = [
    None,
    ring_iris([(0, "#D8FFFB"), (0.5, "#3FD0C9"), (1, "#0F8A8A")], "#0B5E66"),           # aqua
    ring_iris([(0, "#D9FFC9"), (0.5, "#43B85C"), (1, "#1E7A3A")], "#155A2A"),           # emerald
    ring_iris([(0, "#F0DDFF"), (0.5, "#9B5CE8"), (1, "#5B2AA8")], "#3F1C7A"),           # violet
    ring_iris([(0, "#FFE7A8"), (0.5, "#C98A3C"), (1, "#7A4A1C")], "#5A3210"),           # honey
    ring_iris([(0, "#FFE0EE"), (0.5, "#FF7EB6"), (1, "#C94A86")], "#8E2C5E"),           # rose pink
    ring_iris([(0, "#FFFFFF"), (0.5, "#B8C2D8"), (1, "#6E7A96")], "#4A5470", rays=0.6),  # silver
    star_iris,                                                                          # golden star
    heart_iris,                                                                         # hearts
    two_tone_iris,                                                                      # sky and mint
    rainbow_iris,                                                                       # rainbow
]
LENS_NAMES = [None, "aqua", "emerald", "violet", "honey", "rose", "silver", "golden star", "hearts",
              "sky and mint", "rainbow"]


def draw_lens(ctx, i):
    for cx, cy, side in EYES:
        PT.eye_ball(ctx, cx, cy, side, LENSES[i])
