"""Ten pairs of earrings, ten necklaces and ten bracelets, worn at her ears, neck and wrists."""
import math

import palette as P
from draw import (smooth, poly, ellipse, lin, rad, src, fill_stroke, stroke, line_of, star_path,
                  heart_path, moon_path, flower_path, gem, pearl, sparkle, rounded_rect)
import figure as F
from dresses import bow_at

CX = 396.0
LOBES = ((329.0, 127.0), (463.0, 127.0))


def metal(colour="gold"):
    return (P.GOLD, P.GOLD_DEEP) if colour == "gold" else (P.SILVER, P.SILVER_DEEP)


def wire(ctx, pts, colour="gold", lw=1.8):
    a, b = metal(colour)
    ctx.new_path(); smooth(ctx, pts, closed=False); stroke(ctx, b, lw + 1.4)
    ctx.new_path(); smooth(ctx, pts, closed=False); stroke(ctx, a, lw)


# ------------------------------------------------------------------------- earrings

def ear1(ctx, x, y):  # pearl drops
    pearl(ctx, x, y + 1, 4); wire(ctx, [(x, y + 5), (x, y + 12)], "silver", 1.2); pearl(ctx, x, y + 18, 6.5)


def ear2(ctx, x, y):  # big gold hoops
    ctx.new_path(); ellipse(ctx, x, y + 15, 11, 14); stroke(ctx, P.GOLD_DEEP, 4.6)
    ctx.new_path(); ellipse(ctx, x, y + 15, 11, 14); stroke(ctx, P.GOLD, 2.6)
    ctx.new_path(); ctx.arc(x - 3, y + 13, 8, 3.4, 4.4); stroke(ctx, (1, 1, 1, 0.8), 1.2)


def ear3(ctx, x, y):  # heart drops
    wire(ctx, [(x, y), (x, y + 8)]); gem(ctx, x, y + 17, 8.5, P.RED, "heart")


def ear4(ctx, x, y):  # star dangles on a little chain (starting look)
    gem(ctx, x, y + 1, 3, P.SKY)
    wire(ctx, [(x, y + 4), (x + 1, y + 10), (x, y + 15)], "gold", 1.2)
    ctx.new_path(); star_path(ctx, x, y + 24, 10)
    fill_stroke(ctx, lin(0, y + 14, 0, y + 34, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.4)
    sparkle(ctx, x - 3, y + 21, 3)


def ear5(ctx, x, y):  # cherries
    wire(ctx, [(x, y), (x - 5, y + 12)], "gold", 1.0)
    ctx.new_path(); ctx.move_to(x, y); ctx.curve_to(x + 2, y + 6, x + 6, y + 10, x + 6, y + 15)
    stroke(ctx, "#4E9A3A", 1.6)
    ctx.new_path(); ellipse(ctx, x + 4, y + 3, 5, 2.4, 0.4); fill_stroke(ctx, "#7ED67A", "#4E9A3A", 1)
    for cx in (x - 5, x + 6):
        gem(ctx, cx, y + 19, 6, P.RED)


def ear6(ctx, x, y):  # little rainbows
    wire(ctx, [(x, y), (x, y + 6)], "silver", 1.2)
    for k, col in enumerate((P.RED, P.SUN, "#7ED67A", P.SKY)):
        ctx.new_path(); ctx.arc(x, y + 22, 13 - k * 3, math.pi, 2 * math.pi)
        stroke(ctx, col, 3)
    for s in (-1, 1):
        ctx.new_path(); ellipse(ctx, x + s * 9, y + 22, 6, 4)
        fill_stroke(ctx, "#FFFFFF", P.SILVER_DEEP, 1)


def ear7(ctx, x, y):  # flower studs
    ctx.new_path(); flower_path(ctx, x, y + 4, 15, 5)
    fill_stroke(ctx, P.PINK, P.PINK_DEEP, 1.2)
    gem(ctx, x, y + 4, 3.4, P.SUN)


def ear8(ctx, x, y):  # long crystal drops
    gem(ctx, x, y + 1, 3, "#FFFFFF")
    wire(ctx, [(x, y + 4), (x, y + 14)], "silver", 1.2)
    gem(ctx, x, y + 18, 3.2, P.LAVENDER)
    wire(ctx, [(x, y + 21), (x, y + 25)], "silver", 1.2)
    gem(ctx, x, y + 34, 7, P.SKY, "drop")


def ear9(ctx, x, y):  # satin bows
    bow_at(ctx, x, y + 6, 10, P.LAVENDER)


def ear10(ctx, x, y):  # crescent moon with a hanging star (photo look)
    ctx.new_path(); moon_path(ctx, x, y + 14, 12, angle=0.0 if x > CX else math.pi, thick=0.5)
    fill_stroke(ctx, lin(0, y, 0, y + 28, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.4)
    wire(ctx, [(x, y), (x, y + 4)], "gold", 1.2)
    wire(ctx, [(x + (4 if x > CX else -4), y + 20), (x + (4 if x > CX else -4), y + 28)], "gold", 1)
    ctx.new_path(); star_path(ctx, x + (4 if x > CX else -4), y + 33, 5.5)
    fill_stroke(ctx, "#FFFFFF", P.GOLD_DEEP, 1)


EARRINGS = [None, ear1, ear2, ear3, ear4, ear5, ear6, ear7, ear8, ear9, ear10]
EAR_NAMES = [None, "pearl drops", "gold hoops", "heart drops", "star dangles", "cherries",
             "rainbows", "flower studs", "crystal drops", "bows", "moon and star"]


def draw_earrings(ctx, i):
    for x, y in LOBES:
        EARRINGS[i](ctx, x, y)


# ------------------------------------------------------------------------ necklaces

def chain_pts(depth=222, spread=20, y0=190):
    return [(CX - spread, y0), (CX - spread * 0.7, depth - 14), (CX, depth), (CX + spread * 0.7, depth - 14),
            (CX + spread, y0)]


def chain(ctx, depth=222, spread=20, colour="gold", lw=1.8, y0=190):
    wire(ctx, chain_pts(depth, spread, y0), colour, lw)


def along(depth, spread, n, y0=190):
    """n points spread along the U of a necklace."""
    out = []
    for i in range(n):
        t = i / (n - 1)
        a = math.pi * t
        x = CX - spread * math.cos(a)
        y = y0 + (depth - y0) * math.sin(a) ** 0.8
        out.append((x, y))
    return out


def neck1(ctx):  # pearl strand
    for x, y in along(226, 26, 15, 192):
        pearl(ctx, x, y, 4)


def neck2(ctx):  # heart locket
    chain(ctx, 228, 22)
    gem(ctx, CX, 244, 13, P.GOLD, "heart")
    ctx.new_path(); heart_path(ctx, CX, 244, 7); stroke(ctx, P.GOLD_DEEP, 1.2)


def neck3(ctx):  # ribbon choker with a cameo
    ctx.new_path(); smooth(ctx, [(381, 176), (396, 182), (411, 176), (411, 184), (396, 190), (381, 184)], t=0.5)
    fill_stroke(ctx, P.PINK, P.PINK_DEEP, 1.4)
    ctx.new_path(); ellipse(ctx, CX, 192, 7, 8.5)
    fill_stroke(ctx, P.PINK_PALE, P.GOLD_DEEP, 2)
    ctx.new_path(); heart_path(ctx, CX, 192, 3.5); src(ctx, P.PINK); ctx.fill()


def neck4(ctx):  # rainbow beads
    cols = (P.RED, "#FF9F43", P.SUN, "#7ED67A", P.SKY, P.LAVENDER_DEEP, P.PINK)
    for k, (x, y) in enumerate(along(230, 28, 17, 192)):
        gem(ctx, x, y, 4.4, cols[k % len(cols)])


def neck5(ctx):  # star pendant on a fine chain
    chain(ctx, 232, 22, "silver", 1.4)
    ctx.new_path(); star_path(ctx, CX, 248, 14)
    fill_stroke(ctx, lin(0, 234, 0, 262, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.6)
    sparkle(ctx, CX - 4, 244, 4)


def neck6(ctx):  # flower garland
    for k, (x, y) in enumerate(along(232, 30, 9, 192)):
        colr = (P.PINK, "#FFFFFF", P.SUN)[k % 3]
        ctx.new_path(); flower_path(ctx, x, y, 12, 5, rot=k)
        fill_stroke(ctx, colr, line_of(colr, 0.4), 1)
        ctx.new_path(); ellipse(ctx, x, y, 2.4, 2.4); src(ctx, P.GOLD); ctx.fill()


def neck7(ctx):  # jewelled bib
    chain(ctx, 214, 24)
    for k, (x, y) in enumerate(along(226, 24, 7, 200)):
        gem(ctx, x, y + 4, 4.2, (P.SKY, P.LAVENDER, P.PINK)[k % 3], "drop")
    gem(ctx, CX, 246, 8, P.LAVENDER_DEEP, "drop")


def neck8(ctx):  # gold chain with a big pink gem (starting look)
    chain(ctx, 234, 22, "gold", 2)
    for x, y in along(228, 22, 7, 196)[1:-1]:
        ctx.new_path(); ellipse(ctx, x, y, 2.2, 2.2); src(ctx, P.GOLD); ctx.fill()
    ctx.new_path(); ellipse(ctx, CX, 240, 11, 13)
    fill_stroke(ctx, P.GOLD, P.GOLD_DEEP, 1.6)
    gem(ctx, CX, 241, 8.5, P.PINK)
    for s in (-1, 1):
        pearl(ctx, CX + s * 13, 236, 3)
    gem(ctx, CX, 258, 4, P.PINK, "drop")


def neck9(ctx):  # seashell
    chain(ctx, 230, 22, "silver", 1.4)
    ctx.new_path()
    ctx.move_to(CX, 252)
    for k in range(7):
        a = math.pi * (1.05 + 0.9 * k / 6)
        ctx.line_to(CX + math.cos(a) * 14, 246 + math.sin(a) * 14)
    ctx.close_path()
    fill_stroke(ctx, lin(0, 232, 0, 252, [(0, P.PEARL), (1, P.PEACH)]), line_of(P.PEACH, 0.5), 1.4)
    for k in range(5):
        a = math.pi * (1.15 + 0.7 * k / 4)
        ctx.new_path(); ctx.move_to(CX, 250); ctx.line_to(CX + math.cos(a) * 12, 246 + math.sin(a) * 12)
        stroke(ctx, line_of(P.PEACH, 0.4), 1)
    pearl(ctx, CX, 250, 3)


def neck10(ctx):  # crescent-moon pendant with pearls (photo look)
    chain(ctx, 232, 24, "gold", 1.6)
    for x, y in along(226, 24, 9, 194)[1:-1]:
        pearl(ctx, x, y, 2.8)
    ctx.new_path(); moon_path(ctx, CX, 250, 15, angle=-math.pi / 2 + 0.3, thick=0.5)
    fill_stroke(ctx, lin(0, 234, 0, 266, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.6)
    gem(ctx, CX + 3, 252, 4.5, P.SKY)
    sparkle(ctx, CX - 9, 244, 4)


NECKLACES = [None, neck1, neck2, neck3, neck4, neck5, neck6, neck7, neck8, neck9, neck10]
NECK_NAMES = [None, "pearl strand", "heart locket", "ribbon choker", "rainbow beads", "star pendant",
              "flower garland", "jewelled bib", "pink gem", "seashell", "crescent moon"]


def draw_necklace(ctx, i):
    NECKLACES[i](ctx)


# ------------------------------------------------------------------------ bracelets

def band(ctx, c, ang, w, h, fill, line, r=None):
    ctx.save(); ctx.translate(*c); ctx.rotate(ang)
    ctx.new_path(); rounded_rect(ctx, -w / 2, -h / 2, w, h, r if r is not None else h / 2)
    fill_stroke(ctx, fill, line, 1.3)
    ctx.restore()


def wrists(pose="stand"):
    out = []
    for j in F.arms(pose):
        (x, y), (ux, uy), w = F.wrist(j)
        out.append(((x - ux * 3, y - uy * 3), math.atan2(uy, ux) + math.pi / 2, w))
    return out


def on_band(c, ang, t, off=0.0):
    """Point at position t (-0.5..0.5 across the wrist) on a band, shifted off along the arm."""
    ca, sa = math.cos(ang), math.sin(ang)
    return (c[0] + ca * t - sa * off, c[1] + sa * t + ca * off)


def brace1(ctx, c, ang, w):  # gold bangle
    band(ctx, c, ang, w + 8, 6, lin(0, c[1] - 3, 0, c[1] + 3, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP)


def brace2(ctx, c, ang, w):  # pearls
    for k in range(5):
        x, y = on_band(c, ang, (k - 2) * (w + 6) / 5)
        pearl(ctx, x, y, 3.2)


def brace3(ctx, c, ang, w):  # charm bracelet with hearts
    band(ctx, c, ang, w + 6, 3.4, P.SILVER, P.SILVER_DEEP)
    for k, col in ((-1, P.RED), (0, P.PINK), (1, P.RED)):
        x, y = on_band(c, ang, k * (w / 3), 6)
        gem(ctx, x, y, 3.4, col, "heart")


def brace4(ctx, c, ang, w):  # rainbow beads
    cols = (P.RED, P.SUN, "#7ED67A", P.SKY, P.LAVENDER_DEEP)
    for k in range(5):
        x, y = on_band(c, ang, (k - 2) * (w + 6) / 5)
        gem(ctx, x, y, 3.3, cols[k])


def brace5(ctx, c, ang, w):  # ribbon cuff with a bow
    band(ctx, c, ang, w + 6, 7, P.PINK, P.PINK_DEEP, 2)
    bow_at(ctx, c[0], c[1], 6.5, P.PINK_PALE)


def brace6(ctx, c, ang, w):  # a cute watch
    band(ctx, c, ang, w + 6, 5, P.SKY, P.SKY_DEEP, 2)
    ctx.new_path(); ellipse(ctx, c[0], c[1], 6.5, 6.5)
    fill_stroke(ctx, "#FFFFFF", P.SKY_DEEP, 1.8)
    ctx.new_path(); ctx.move_to(c[0], c[1]); ctx.line_to(c[0], c[1] - 4); ctx.move_to(c[0], c[1]); ctx.line_to(c[0] + 3, c[1])
    stroke(ctx, P.OUTLINE, 1.1)


def brace7(ctx, c, ang, w):  # flower band
    band(ctx, c, ang, w + 6, 3, P.MINT, P.MINT_DEEP)
    for k, col in ((-1, P.SUN), (0, P.PINK), (1, "#FFFFFF")):
        x, y = on_band(c, ang, k * w / 2.6)
        ctx.new_path(); flower_path(ctx, x, y, 7.5, 5)
        fill_stroke(ctx, col, line_of(col, 0.45), 0.8)


def brace8(ctx, c, ang, w):  # star links
    for k in range(3):
        x, y = on_band(c, ang, (k - 1) * (w + 4) / 3)
        ctx.new_path(); star_path(ctx, x, y, 5.2, rot=ang - math.pi / 2)
        fill_stroke(ctx, P.MOON, P.GOLD_DEEP, 1)


def brace9(ctx, c, ang, w):  # jewelled silver cuff
    band(ctx, c, ang, w + 7, 8, lin(0, c[1] - 4, 0, c[1] + 4, [(0, "#FFFFFF"), (1, P.SILVER)]), P.SILVER_DEEP, 2.5)
    for k, col in ((-1, P.SKY), (0, P.LAVENDER_DEEP), (1, P.SKY)):
        x, y = on_band(c, ang, k * w / 3)
        gem(ctx, x, y, 2.6, col)


def brace10(ctx, c, ang, w):  # gold and silver bangles with a moon charm (both looks)
    band(ctx, on_band(c, ang, 0, -3), ang, w + 7, 3.6, P.GOLD, P.GOLD_DEEP)
    band(ctx, on_band(c, ang, 0, 2), ang, w + 7, 3.6, P.SILVER, P.SILVER_DEEP)
    x, y = on_band(c, ang, 2, 9)
    ctx.new_path(); moon_path(ctx, x, y, 5, angle=ang, thick=0.5)
    fill_stroke(ctx, P.MOON, P.GOLD_DEEP, 1)


BRACELETS = [None, brace1, brace2, brace3, brace4, brace5, brace6, brace7, brace8, brace9, brace10]
BRACE_NAMES = [None, "gold bangle", "pearls", "heart charms", "rainbow beads", "ribbon cuff",
               "watch", "flower band", "star links", "jewelled cuff", "moon bangles"]


def draw_bracelets(ctx, i, pose="stand"):
    for c, ang, w in wrists(pose):
        BRACELETS[i](ctx, c, ang, w)
