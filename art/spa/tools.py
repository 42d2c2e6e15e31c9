"""The spa's tools, each drawn around the point the finger holds, (0, 0), with y down.

A tool's working end is drawn where its active spot travels (the tip offsets of the screen,
turned y down here): the child sees the tool itself do the work.
"""
import math

import cairo

from kit import P
from draw import smooth, ellipse, rounded_rect, lin, rad, src, fill_stroke, stroke, line_of, heart_path, star_path
import face as F

LW = 3.0
STEEL = ("#F4F7FC", "#C5CCDA", "#8E97AB")      # light, base, deep


def local(offset):
    """A tip offset (x, Y up) as a point of the tool's drawing (y down)."""
    return (offset[0], -offset[1])


def along(ctx, x0, y0, x1, y1):
    """Turns the drawing so that x runs from (x0, y0) to (x1, y1); returns its length."""
    ctx.translate(x0, y0)
    ctx.rotate(math.atan2(y1 - y0, x1 - x0))
    return math.hypot(x1 - x0, y1 - y0)


def capsule(ctx, x0, x1, r):
    """A rounded bar on the x axis from x0 to x1, r thick on each side."""
    ctx.new_sub_path()
    ctx.arc(x1, 0, r, -math.pi / 2, math.pi / 2)
    ctx.arc(x0, 0, r, math.pi / 2, 3 * math.pi / 2)
    ctx.close_path()


def bar(ctx, x0, x1, r, colours, lw=LW):
    light, base, deep = colours
    ctx.new_path(); capsule(ctx, x0, x1, r)
    fill_stroke(ctx, lin(0, -r, 0, r, [(0, light), (0.45, base), (1, deep)]), line_of(deep, 0.5), lw)


def shine(ctx, x0, x1, y, lw=3.0, alpha=0.8):
    ctx.new_path(); ctx.move_to(x0, y); ctx.line_to(x1, y)
    stroke(ctx, P.rgba("#FFFFFF", alpha), lw)


def sparkle(ctx, x, y, r):
    ctx.new_path(); star_path(ctx, x, y, r, inner=0.3, points=4, rot=0)
    src(ctx, P.rgba("#FFFFFF", 0.95)); ctx.fill()


# ------------------------------------------------------------------------------ creams

def draw_mask_brush(ctx):
    """Cream Applier: a wide mask brush, its creamy bristle tips on the finger's point."""
    ctx.save()
    length = along(ctx, -4, -4, 84, 84)
    bar(ctx, 60, length, 10, ("#E6DDFF", P.LAVENDER, P.LAVENDER_DEEP))
    shine(ctx, 66, length - 4, -4)
    ctx.new_path(); rounded_rect(ctx, 40, -17, 24, 34, 5)
    fill_stroke(ctx, lin(0, -17, 0, 17, [(0, "#FFF4C8"), (0.5, P.GOLD), (1, P.GOLD_DEEP)]), line_of(P.GOLD_DEEP, 0.5), LW)
    ctx.new_path()
    ctx.move_to(41, -15); ctx.curve_to(24, -22, 8, -34, 0, -38)
    ctx.curve_to(-9, -14, -9, 14, 0, 38); ctx.curve_to(8, 34, 24, 22, 41, 15)
    ctx.close_path()
    fill_stroke(ctx, lin(0, 0, 40, 0, [(0, "#F6E9D8"), (1, "#D9B58E")]), line_of("#C49A70", 0.5), LW)
    for k in range(-4, 5):
        ctx.new_path(); ctx.move_to(38, k * 3); ctx.line_to(6, k * 8)
        stroke(ctx, P.rgba("#B78B62", 0.45), 1.5)
    ctx.restore()
    # the mint cream on the bristle tips
    cream = F.MINT_CREAM
    ctx.new_path(); ellipse(ctx, 0, 0, 34, 17, math.pi / 4 + math.pi / 2)
    fill_stroke(ctx, rad(-8, -8, 34, [(0, cream[1]), (1, cream[0])]), line_of(cream[2], 0.4), LW)
    ctx.new_path(); ctx.arc(-8, 4, 12, math.pi * 1.0, math.pi * 1.5)
    stroke(ctx, P.rgba("#FFFFFF", 0.9), 3.5)


def draw_spatula(ctx):
    """Cream 2 Applier: a round spatula, its pink dollop on the finger's point."""
    ctx.save()
    length = along(ctx, 0, 0, 80, 66)
    bar(ctx, 36, length, 8, ("#FFE3F0", P.PINK, P.PINK_DEEP))
    shine(ctx, 42, length - 2, -3)
    ctx.new_path(); ellipse(ctx, 0, 0, 38, 28)
    fill_stroke(ctx, lin(0, -28, 0, 28, [(0, "#FFFFFF"), (1, "#E4DDF2")]), line_of("#B9AED0", 0.5), LW)
    ctx.new_path(); capsule(ctx, 30, 42, 6)
    fill_stroke(ctx, "#EDE7F7", line_of("#B9AED0", 0.5), LW * 0.8)
    ctx.restore()
    cream = F.PINK_CREAM
    ctx.new_path()
    smooth(ctx, [(-26, 5), (-21, -13), (-5, -21), (10, -16), (24, -3), (18, 13), (0, 18), (-16, 15)], t=0.9)
    fill_stroke(ctx, rad(-8, -8, 30, [(0, cream[1]), (1, cream[0])]), line_of(cream[2], 0.4), LW)
    ctx.new_path(); ctx.move_to(-9, -5); ctx.curve_to(-1, -18, 10, -10, 5, -2)
    stroke(ctx, P.rgba("#FFFFFF", 0.85), 3.5)


def draw_mint_jar(ctx):
    """Face Mask Cream: an open jar of mint cream with a cucumber on its label."""
    cream = F.MINT_CREAM
    body = [(-50, -14), (50, -14), (52, 40), (42, 52), (-42, 52), (-52, 40)]
    ctx.new_path(); smooth(ctx, body, t=0.4)
    fill_stroke(ctx, lin(-52, 0, 52, 0, [(0, "#E9FBF4"), (0.35, "#FFFFFF"), (1, "#BDEEDD")]), line_of(P.MINT_DEEP, 0.4), LW)
    ctx.new_path(); rounded_rect(ctx, -32, 2, 64, 38, 10)
    fill_stroke(ctx, P.PINK_PALE, line_of(P.PINK, 0.5), 2.2)
    F.draw_cucumber(ctx, 0, 21, 14, 0.5)
    ctx.new_path(); ellipse(ctx, 0, -14, 52, 12)
    fill_stroke(ctx, "#DDF6EC", line_of(P.MINT_DEEP, 0.4), LW)
    ctx.new_path()
    smooth(ctx, [(-44, -16), (-30, -30), (-10, -34), (-2, -54), (6, -36), (28, -32), (44, -18), (0, -8)], t=0.8)
    fill_stroke(ctx, lin(0, -54, 0, -10, [(0, cream[1]), (1, cream[0])]), line_of(cream[2], 0.4), LW)
    ctx.new_path(); ctx.move_to(-24, -24); ctx.curve_to(-14, -32, -4, -30, 4, -26)
    stroke(ctx, P.rgba("#FFFFFF", 0.85), 3)
    # the lid, leaning on the jar's side
    ctx.save(); ctx.translate(-54, 36); ctx.rotate(-1.2)
    ctx.new_path(); rounded_rect(ctx, -22, -7, 44, 14, 6)
    fill_stroke(ctx, lin(0, -7, 0, 7, [(0, "#B8F5DF"), (1, P.MINT_DEEP)]), line_of(P.MINT_DEEP, 0.5), LW * 0.8)
    ctx.restore()


def draw_pink_tube(ctx):
    """Cream 2: a squeezy tube of pink cream standing on its cap, with a heart on it."""
    cream = F.PINK_CREAM
    ctx.new_path()
    ctx.move_to(-36, -72); ctx.line_to(36, -72); ctx.line_to(30, 8); ctx.line_to(14, 20); ctx.line_to(-14, 20)
    ctx.line_to(-30, 8); ctx.close_path()
    fill_stroke(ctx, lin(-36, 0, 36, 0, [(0, "#FFE6F0"), (0.4, "#FFFFFF"), (1, "#F6BCD4")]), line_of(P.PINK_DEEP, 0.5), LW)
    ctx.new_path(); rounded_rect(ctx, -38, -78, 76, 12, 4)
    fill_stroke(ctx, "#F7D5E5", line_of(P.PINK_DEEP, 0.5), LW * 0.8)
    for k in range(6):
        ctx.new_path(); ctx.move_to(-32 + k * 12.8, -76); ctx.line_to(-32 + k * 12.8, -68)
        stroke(ctx, P.rgba(P.PINK_DEEP, 0.4), 1.5)
    ctx.new_path(); heart_path(ctx, 0, -32, 17)
    fill_stroke(ctx, P.PINK, line_of(P.PINK_DEEP, 0.4), 2.2)
    ctx.new_path(); rounded_rect(ctx, -20, 18, 40, 22, 6)
    fill_stroke(ctx, lin(-20, 0, 20, 0, [(0, P.LAVENDER), (1, P.LAVENDER_DEEP)]), line_of(P.LAVENDER_DEEP, 0.5), LW)
    shine(ctx, -12, -12, 22, 3, 0.6)
    ctx.new_path(); ellipse(ctx, 32, 36, 12, 6)
    fill_stroke(ctx, cream[0], line_of(cream[2], 0.4), 2.2)


# ------------------------------------------------------------------------------ showers

SPRAY = local((-10, 50))


def draw_shower(ctx):
    """Shower: a hand shower, its rose at the spray's point, facing down and left to the wet spot."""
    sx, sy = SPRAY
    tip = local((-65, 15))
    nx, ny = tip[0] - sx, tip[1] - sy
    d = math.hypot(nx, ny)
    nx, ny = nx / d, ny / d
    ang = math.atan2(ny, nx)
    # handle from behind the rose down to the right
    ctx.save()
    length = along(ctx, sx - nx * 20, sy - ny * 20, 64, 72)
    ctx.new_path()
    ctx.move_to(0, -15); ctx.line_to(length, -11); ctx.arc(length, 0, 11, -math.pi / 2, math.pi / 2)
    ctx.line_to(0, 15); ctx.close_path()
    fill_stroke(ctx, lin(0, -15, 0, 15, [(0, "#FFFFFF"), (0.5, "#DDF1FF"), (1, "#9CCBEB")]), line_of(P.SKY_DEEP, 0.5), LW)
    ctx.new_path(); rounded_rect(ctx, length * 0.45, -14, 16, 27, 5)
    fill_stroke(ctx, P.MINT, line_of(P.MINT_DEEP, 0.5), LW * 0.8)
    shine(ctx, 10, length - 6, -7, 3.5, 0.9)
    ctx.restore()
    # the rose: a cup behind a round face full of little holes
    ctx.save(); ctx.translate(sx, sy); ctx.rotate(ang)
    ctx.new_path()
    ctx.move_to(-30, -40); ctx.curve_to(-4, -42, 6, -38, 6, 0); ctx.curve_to(6, 38, -4, 42, -30, 40)
    ctx.curve_to(-40, 20, -40, -20, -30, -40); ctx.close_path()
    fill_stroke(ctx, lin(0, -40, 0, 40, [(0, "#FFFFFF"), (0.5, "#E4F4FF"), (1, "#A7D3F0")]), line_of(P.SKY_DEEP, 0.5), LW)
    ctx.new_path(); ellipse(ctx, 4, 0, 12, 38)
    fill_stroke(ctx, lin(0, -38, 0, 38, [(0, "#D2F1FF"), (1, P.SKY)]), line_of(P.SKY_DEEP, 0.5), LW)
    for k in range(-3, 4):
        for j in (-1, 1) if k % 2 else (0,):
            ctx.new_path(); ellipse(ctx, 4 + j * 4.5, k * 9.5, 1.8, 2.4)
            src(ctx, P.rgba(P.SKY_DEEP, 0.8)); ctx.fill()
    ctx.new_path(); ctx.arc(-14, -8, 18, math.pi * 1.1, math.pi * 1.45)
    stroke(ctx, P.rgba("#FFFFFF", 0.9), 4)
    ctx.restore()
    # a few drops already on their way to the wet spot
    for t, off in ((0.45, -8), (0.7, 9), (0.9, -2)):
        x = sx + (tip[0] - sx) * t + ny * off
        y = sy + (tip[1] - sy) * t - nx * off
        ctx.new_path(); ellipse(ctx, x, y, 3.2, 4.5, ang + math.pi / 2)
        src(ctx, P.rgba(P.SKY, 0.85)); ctx.fill()


# ------------------------------------------------------------------------------ towels

TOWEL_USE = "#CDB8FF"


def folded_towel(ctx, x, y, w, h, colour, stripe, seed=3, tilt=0.0):
    """A thick folded towel seen from the front: a rounded fold on the left, terry loops, a stripe."""
    ctx.save(); ctx.translate(x, y); ctx.rotate(tilt)
    deep = P.mix(colour, P.OUTLINE, 0.25)
    outline = [(-w / 2, -h / 2), (w / 2, -h / 2), (w / 2, h / 2), (-w / 2, h / 2)]
    ctx.new_path(); smooth(ctx, F.bumpy(outline, 2.5, 18), t=0.6)
    fill_stroke(ctx, lin(0, -h / 2, 0, h / 2, [(0, P.mix(colour, "#FFFFFF", 0.45)), (0.6, colour), (1, deep)]),
                line_of(deep, 0.45), LW)
    ctx.save(); ctx.new_path(); rounded_rect(ctx, -w / 2, -h / 2, w, h, min(w, h) * 0.25); ctx.clip()
    k = seed
    yy = -h / 2 + 6
    while yy < h / 2:
        xx = -w / 2 + 6 + (k % 5)
        while xx < w / 2:
            k = (k * 1103515245 + 12345) & 0x7FFFFFFF
            ctx.new_path(); ellipse(ctx, xx + (k % 5) - 2, yy + ((k >> 7) % 5) - 2, 3.2, 2.4)
            src(ctx, P.rgba("#FFFFFF", 0.4)); ctx.fill()
            xx += 13
        yy += 11
    ctx.new_path(); ctx.rectangle(w * 0.18, -h / 2, w * 0.14, h)
    src(ctx, P.rgba(stripe, 0.85)); ctx.fill()
    ctx.new_path(); ctx.rectangle(w * 0.36, -h / 2, w * 0.04, h)
    src(ctx, P.rgba(stripe, 0.85)); ctx.fill()
    # the fold: a soft roll along the left edge
    ctx.new_path(); ctx.move_to(-w / 2 + 16, -h / 2); ctx.curve_to(-w / 2 + 26, -h / 6, -w / 2 + 26, h / 6, -w / 2 + 16, h / 2)
    stroke(ctx, P.rgba(deep, 0.5), 4)
    ctx.restore()
    ctx.restore()


def draw_towel_use(ctx):
    """Towel Use: a big, fluffy towel folded in two, held in its middle."""
    folded_towel(ctx, 0, 0, 196, 136, TOWEL_USE, "#FFFFFF", seed=5, tilt=-0.06)


def draw_towel_stack(ctx):
    """Towle penal: two folded towels on each other, tied with a ribbon."""
    folded_towel(ctx, 0, 20, 128, 50, "#FFB8D6", "#FFFFFF", seed=2)
    folded_towel(ctx, 2, -22, 118, 46, TOWEL_USE, "#FFFFFF", seed=9, tilt=-0.03)
    ctx.new_path(); ctx.rectangle(-8, -46, 16, 92)
    fill_stroke(ctx, P.MINT, line_of(P.MINT_DEEP, 0.5), 2.0)
    from dresses import bow_at
    bow_at(ctx, 0, -44, 12, P.MINT)


# ------------------------------------------------------------------------------ cucumbers

PLATE_DROP = 14


def draw_plate(ctx):
    """Plate: a round white plate with a pink rim, seen from a little above, lying on the shelf
    (drawn low in its image, so that it rests on the board under the slices)."""
    ctx.save(); ctx.translate(0, PLATE_DROP)
    ctx.new_path(); ellipse(ctx, 0, 6, 96, 30)
    src(ctx, P.rgba(P.OUTLINE, 0.18)); ctx.fill()
    ctx.new_path(); ellipse(ctx, 0, 0, 96, 32)
    fill_stroke(ctx, lin(0, -32, 0, 32, [(0, "#FFFFFF"), (1, "#E7E2F2")]), line_of("#C9C0DA", 0.4), LW)
    ctx.new_path(); ellipse(ctx, 0, -2, 82, 25)
    stroke(ctx, P.PINK, 4)
    ctx.new_path(); ellipse(ctx, 0, -2, 64, 17)
    src(ctx, "#F6F3FB"); ctx.fill()
    ctx.restore()


def draw_plate_slice(turn):
    def draw(ctx):
        F.draw_cucumber(ctx, 0, 0, 33, turn)
    return draw


# ------------------------------------------------------------------------------ removers

def draw_pimple_remover(ctx, s=1.0):
    """Pimple Remover: a slim steel stick with a little loop at its working end, a pink grip."""
    tx, ty = local((-110, 15))
    ctx.save(); ctx.scale(s, s)
    length = along(ctx, tx, ty, 104, 30)
    bar(ctx, 16, 104, 3.2, STEEL, 1.6)
    ctx.new_path(); ctx.arc(0, 0, 11, 0, 2 * math.pi)
    ctx.new_sub_path(); ctx.arc(0, 0, 6.5, 0, 2 * math.pi)
    ctx.set_fill_rule(cairo.FILL_RULE_EVEN_ODD)
    fill_stroke(ctx, lin(0, -9, 0, 9, [(0, STEEL[0]), (1, STEEL[2])]), line_of(STEEL[2], 0.5), 1.6)
    ctx.set_fill_rule(cairo.FILL_RULE_WINDING)
    ctx.new_path(); ctx.move_to(10, 0); ctx.line_to(18, 0)
    stroke(ctx, STEEL[1], 4)
    bar(ctx, 98, length, 12, ("#FFD3E6", P.PINK, P.PINK_DEEP))
    for k in range(5):
        ctx.new_path(); ctx.move_to(112 + k * 16, -10); ctx.line_to(112 + k * 16, 10)
        stroke(ctx, P.rgba(P.PINK_DEEP, 0.45), 3)
    shine(ctx, 104, length - 4, -6, 3, 0.8)
    ctx.new_path(); heart_path(ctx, length - 2, 0, 6)
    src(ctx, "#FFFFFF"); ctx.fill()
    ctx.restore()
    sparkle(ctx, tx * s - 10, ty * s - 12, 7)


def draw_pimple_remover_icon(ctx):
    draw_pimple_remover(ctx, 0.8)


def draw_dot_remover(ctx):
    """Pimple Dot remover: a chunky spot pen with a fluffy cotton tip, a bow at its end."""
    tx, ty = local((-70, 5))
    ctx.save()
    length = along(ctx, tx, ty, 74, 6)
    ctx.new_path(); ctx.move_to(8, -5); ctx.line_to(26, -9); ctx.line_to(26, 9); ctx.line_to(8, 5); ctx.close_path()
    fill_stroke(ctx, "#EDE7F7", line_of("#B9AED0", 0.5), 1.6)
    bar(ctx, 30, length - 10, 14, ("#F1EBFF", P.LAVENDER, P.LAVENDER_DEEP))
    ctx.new_path(); rounded_rect(ctx, 24, -15, 14, 30, 4)
    fill_stroke(ctx, lin(0, -15, 0, 15, [(0, "#C8F6E6"), (1, P.MINT_DEEP)]), line_of(P.MINT_DEEP, 0.5), LW * 0.8)
    shine(ctx, 42, length - 16, -7, 3.5, 0.8)
    ctx.new_path(); heart_path(ctx, 70, 0, 7)
    src(ctx, P.PINK); ctx.fill()
    # fluffy cotton tip with a dab of mint
    ctx.new_path()
    pts = [(math.cos(a) * (12 + (2 if k % 2 else 0)), math.sin(a) * (11 + (2 if k % 2 else 0)))
           for k, a in enumerate([i * math.pi / 6 for i in range(12)])]
    smooth(ctx, pts)
    fill_stroke(ctx, rad(-3, -3, 14, [(0, "#FFFFFF"), (1, "#E8E4F0")]), line_of("#B9AED0", 0.5), 1.6)
    ctx.new_path(); ellipse(ctx, -2, 1, 6, 5)
    src(ctx, P.rgba(P.MINT, 0.9)); ctx.fill()
    ctx.restore()
    from dresses import bow_at
    ex, ey = 66, 2
    bow_at(ctx, ex, ey - 16, 13, P.PINK)


def draw_tweezers(ctx, s=1.0, turn=0.0):
    """Twizzer: rose-gold tweezers, their two points meeting at the working end."""
    tx, ty = local((-80, 10))
    ctx.save(); ctx.rotate(turn); ctx.scale(s, s)
    length = along(ctx, tx, ty, 82, -8)
    rose = ("#FFD6E8", "#F08DB8", "#B4568A")
    for sgn in (-1, 1):
        ctx.new_path()
        ctx.move_to(-1, 0)
        ctx.curve_to(20, sgn * 3, 40, sgn * 12, 70, sgn * 16)
        ctx.line_to(length, sgn * 11)
        ctx.line_to(length, sgn * 1.5)
        ctx.line_to(70, sgn * 6)
        ctx.curve_to(40, sgn * 4, 20, sgn * 1, -1, 0)
        ctx.close_path()
        fill_stroke(ctx, lin(0, sgn * 16, 0, 0, [(0, rose[2]), (0.5, rose[1]), (1, rose[0])]), line_of(rose[2], 0.5), 2.0)
        for k in range(4):
            x = 84 + k * 10
            ctx.new_path(); ctx.move_to(x, sgn * 5); ctx.line_to(x, sgn * 12)
            stroke(ctx, P.rgba(rose[2], 0.6), 2)
    ctx.new_path(); rounded_rect(ctx, length - 8, -12, 12, 24, 4)
    fill_stroke(ctx, lin(0, -8, 0, 8, [(0, rose[0]), (1, rose[2])]), line_of(rose[2], 0.4), 1.6)
    ctx.new_path(); heart_path(ctx, 100, -19, 7)
    fill_stroke(ctx, P.PINK, line_of(P.PINK_DEEP, 0.4), 1.2)
    ctx.restore()
    sparkle(ctx, tx * s - 6, ty * s - 12, 7)


def draw_tweezers_icon(ctx):
    draw_tweezers(ctx, 0.92, -0.12)


def draw_dark_remover(ctx):
    """Eye Dark Part Remover: a cooling roller, its lilac ball rolling at the working end."""
    tx, ty = local((-45, 80))
    ctx.save()
    length = along(ctx, tx, ty, 40, 80)
    bar(ctx, 56, length, 14, ("#F2FFFB", "#C8F6E6", P.MINT_DEEP))
    shine(ctx, 62, length - 6, -7, 3.5, 0.9)
    for k in range(3):      # little snowflakes: it is cool on the skin
        cx = 80 + k * 22
        for a in range(3):
            ctx.save(); ctx.translate(cx, 2); ctx.rotate(a * math.pi / 3)
            ctx.new_path(); ctx.move_to(-5, 0); ctx.line_to(5, 0)
            stroke(ctx, P.rgba(P.SKY_DEEP, 0.8), 1.8)
            ctx.restore()
    ctx.new_path(); ctx.move_to(48, -13); ctx.curve_to(30, -22, 10, -22, 0, -20)
    ctx.move_to(48, 13); ctx.curve_to(30, 22, 10, 22, 0, 20)
    stroke(ctx, STEEL[2], 7)
    ctx.new_path(); ctx.move_to(48, -13); ctx.curve_to(30, -22, 10, -22, 0, -20)
    ctx.move_to(48, 13); ctx.curve_to(30, 22, 10, 22, 0, 20)
    stroke(ctx, STEEL[0], 3.5)
    ctx.new_path(); rounded_rect(ctx, 44, -16, 14, 32, 5)
    fill_stroke(ctx, lin(0, -16, 0, 16, [(0, STEEL[0]), (1, STEEL[2])]), line_of(STEEL[2], 0.5), 1.6)
    ctx.restore()
    ctx.new_path(); ellipse(ctx, tx, ty, 18, 18)
    fill_stroke(ctx, rad(tx - 6, ty - 6, 22, [(0, "#FFFFFF"), (0.35, "#E3D6FF"), (1, "#A88BEA")]),
                line_of(P.LAVENDER_DEEP, 0.45), 2.0)
    ctx.new_path(); ellipse(ctx, tx - 6, ty - 7, 5, 3.5, -0.6)
    src(ctx, P.rgba("#FFFFFF", 0.95)); ctx.fill()


# ------------------------------------------------------------------------------ lotion

def draw_puff(ctx):
    """Applier: a soft pink puff for the lotion, with a satin strap to hold."""
    ctx.new_path()
    pts = [(math.cos(a) * (50 + (3 if k % 2 else 0)), math.sin(a) * (42 + (3 if k % 2 else 0)))
           for k, a in enumerate([i * math.pi / 9 for i in range(18)])]
    smooth(ctx, pts)
    fill_stroke(ctx, rad(-12, -12, 60, [(0, "#FFF1F7"), (0.6, "#FFC9DF"), (1, "#F59CC2")]), line_of(P.PINK_DEEP, 0.5), LW)
    for k in range(14):
        a = k * 2.4
        r = 10 + (k * 7) % 30
        ctx.new_path(); ellipse(ctx, math.cos(a) * r, math.sin(a) * r * 0.8, 3, 2)
        src(ctx, P.rgba("#FFFFFF", 0.6)); ctx.fill()
    ctx.new_path(); rounded_rect(ctx, -40, -10, 80, 20, 8)
    fill_stroke(ctx, lin(0, -10, 0, 10, [(0, "#F1EBFF"), (1, P.LAVENDER)]), line_of(P.LAVENDER_DEEP, 0.5), LW * 0.8)
    shine(ctx, -30, 30, -4, 3, 0.8)
    from dresses import bow_at
    bow_at(ctx, 30, -8, 11, P.LAVENDER)


def draw_lotion_bottle(ctx):
    """Face Lotion: a pump bottle of lotion with a flower on its label, on a little dish (the
    icon hangs above the shelf's board; the dish reaches down to it)."""
    ctx.new_path(); ctx.move_to(-30, 78); ctx.line_to(30, 78); ctx.line_to(22, 104); ctx.line_to(-22, 104)
    ctx.close_path()
    fill_stroke(ctx, lin(0, 78, 0, 104, [(0, P.MINT), (1, P.MINT_DEEP)]), line_of(P.MINT_DEEP, 0.5), LW)
    ctx.new_path(); ellipse(ctx, 0, 78, 50, 10)
    fill_stroke(ctx, lin(0, 68, 0, 88, [(0, "#E9FBF4"), (1, P.MINT)]), line_of(P.MINT_DEEP, 0.5), LW)
    body = [(-40, -30), (40, -30), (46, 60), (36, 78), (-36, 78), (-46, 60)]
    ctx.new_path(); smooth(ctx, body, t=0.35)
    fill_stroke(ctx, lin(-46, 0, 46, 0, [(0, "#F3ECFF"), (0.35, "#FFFFFF"), (1, "#D6C8FA")]), line_of(P.LAVENDER_DEEP, 0.45), LW)
    ctx.new_path(); rounded_rect(ctx, -30, 0, 60, 56, 12)
    fill_stroke(ctx, P.PINK_PALE, line_of(P.PINK, 0.5), 2.2)
    from draw import flower_path
    ctx.new_path(); flower_path(ctx, 0, 26, 18, 5, 0.3)
    fill_stroke(ctx, P.PINK, line_of(P.PINK_DEEP, 0.4), 1.6)
    ctx.new_path(); ellipse(ctx, 0, 26, 5, 5)
    src(ctx, P.SUN); ctx.fill()
    shine(ctx, -32, -32, -20, 4, 0.7)
    ctx.new_path(); ctx.move_to(-34, -18); ctx.line_to(-36, 50)
    stroke(ctx, P.rgba("#FFFFFF", 0.8), 4)
    # neck, pump and spout
    ctx.new_path(); rounded_rect(ctx, -18, -46, 36, 18, 5)
    fill_stroke(ctx, lin(0, -46, 0, -28, [(0, "#E6DDFF"), (1, P.LAVENDER)]), line_of(P.LAVENDER_DEEP, 0.5), LW * 0.8)
    ctx.new_path(); rounded_rect(ctx, -6, -70, 12, 26, 3)
    fill_stroke(ctx, "#F1EBFF", line_of(P.LAVENDER_DEEP, 0.5), LW * 0.8)
    ctx.new_path(); rounded_rect(ctx, -22, -82, 44, 14, 6)
    fill_stroke(ctx, lin(0, -82, 0, -68, [(0, "#E6DDFF"), (1, P.LAVENDER)]), line_of(P.LAVENDER_DEEP, 0.5), LW * 0.8)
    ctx.new_path(); ctx.move_to(-20, -76); ctx.line_to(-42, -74); ctx.line_to(-42, -68); ctx.line_to(-20, -70)
    ctx.close_path()
    fill_stroke(ctx, "#F1EBFF", line_of(P.LAVENDER_DEEP, 0.5), LW * 0.8)
    ctx.new_path(); ellipse(ctx, -45, -66, 4, 5)
    src(ctx, "#FFFFFF"); ctx.fill_preserve(); stroke(ctx, P.rgba(P.LAVENDER_DEEP, 0.5), 1.2)


# ------------------------------------------------------------------------------ steamer

def draw_steamer(ctx):
    """Stemer: a smiling little facial steamer, its funnel opening on the finger's point, where
    the steam comes out; a painted wisp of steam rises from it."""
    # steam wisps first, drawn behind the funnel's rim
    for k, (dx, top, w) in enumerate(((-12, -92, 9), (10, -74, 8), (0, -50, 7))):
        ctx.new_path(); ctx.move_to(dx * 0.2, -6)
        ctx.curve_to(dx - 14, top * 0.35, dx + 16, top * 0.65, dx, top)
        stroke(ctx, P.rgba("#B9C8E8", 0.6), w + 4)
        ctx.new_path(); ctx.move_to(dx * 0.2, -6)
        ctx.curve_to(dx - 14, top * 0.35, dx + 16, top * 0.65, dx, top)
        stroke(ctx, P.rgba("#FFFFFF", 0.95), w)
    # feet and tank
    for s in (-1, 1):
        ctx.new_path(); ellipse(ctx, s * 26, 100, 12, 7)
        fill_stroke(ctx, P.LAVENDER, line_of(P.LAVENDER_DEEP, 0.5), LW * 0.8)
    ctx.new_path(); ellipse(ctx, 0, 56, 50, 44)
    fill_stroke(ctx, rad(-14, 40, 60, [(0, "#F4FFFB"), (0.6, "#C8F6E6"), (1, "#8FDCC4")]), line_of(P.MINT_DEEP, 0.5), LW)
    for s in (-1, 1):           # little side handles
        ctx.new_path(); ctx.arc(s * 50, 56, 10, math.pi / 2 if s > 0 else -math.pi / 2, 3 * math.pi / 2 if s > 0 else math.pi / 2)
        stroke(ctx, P.MINT_DEEP, 5)
    # a friendly face on the tank
    for s in (-1, 1):
        ctx.new_path(); ctx.arc(s * 16, 54, 6, math.pi * 1.1, math.pi * 1.9)
        stroke(ctx, P.OUTLINE, 3.2)
        ctx.new_path(); ellipse(ctx, s * 26, 66, 7, 4.5)
        src(ctx, P.rgba(P.BLUSH, 0.7)); ctx.fill()
    ctx.new_path(); ctx.arc(0, 64, 8, math.pi * 0.15, math.pi * 0.85)
    stroke(ctx, P.OUTLINE, 3.2)
    ctx.new_path(); ctx.arc(-18, 36, 16, math.pi * 1.05, math.pi * 1.45)
    stroke(ctx, P.rgba("#FFFFFF", 0.9), 4)
    # the funnel: its open rim on the finger's point
    ctx.new_path(); ctx.move_to(-24, -1); ctx.curve_to(-14, 6, -10, 10, -9, 16); ctx.line_to(9, 16)
    ctx.curve_to(10, 10, 14, 6, 24, -1); ctx.close_path()
    fill_stroke(ctx, lin(0, 0, 0, 16, [(0, "#FFFFFF"), (1, "#D9CFF5")]), line_of(P.LAVENDER_DEEP, 0.45), LW)
    ctx.new_path(); ellipse(ctx, 0, -1, 24, 7)
    fill_stroke(ctx, "#EDE7F7", line_of(P.LAVENDER_DEEP, 0.45), LW)
    ctx.new_path(); ellipse(ctx, 0, -1, 16, 4)
    src(ctx, "#9D8FC4"); ctx.fill()


# ------------------------------------------------------------------------------ marker

# The tip marker's size: scaled by 0.8 its box is 40 across, so a pass of the tip within 30
# or so of a pimple, dot or hair works, while a pass a finger's width (60) away cannot touch
# it, whichever way the finger moves.
STAR_SIZE = 50


def draw_star(ctx):
    """The tip marker: a red star (never shown; only its box counts)."""
    ctx.new_path(); star_path(ctx, 0, 1.5, STAR_SIZE / 2 - 2, inner=0.45)
    fill_stroke(ctx, rad(-6, -6, 30, [(0, "#FF8A8A"), (1, "#D92A3A")]), "#9E1F2E", 1.6)
