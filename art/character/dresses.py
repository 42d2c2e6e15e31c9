"""Ten dresses, each its own cut and pattern, drawn on the girl in design units (y down)."""
import math

import palette as P
from draw import (smooth, poly, ellipse, lin, rad, src, fill_stroke, stroke, line_of, sheen,
                  star_path, heart_path, moon_path, flower_path, sparkle, pearl)

CX = 396.0
WAIST_Y = 322.0


def bodice_pts(neck):
    left = [(340, 230), (345, 254), (353, 288), (362, 324)]
    right = [(430, 324), (439, 288), (447, 254), (452, 230)]
    if neck == "sweetheart":
        top = [(444, 222), (424, 222), (406, 230), (396, 238), (386, 230), (368, 222), (348, 222)]
    elif neck == "square":
        top = [(446, 222), (430, 220), (416, 224), (376, 224), (362, 220), (346, 222)]
    elif neck == "v":
        top = [(452, 214), (446, 202), (430, 196), (412, 198), (396, 232), (380, 198), (362, 196),
               (346, 202), (340, 214)]
    else:  # round neck with shoulders covered
        top = [(452, 214), (446, 202), (430, 196), (413, 196), (396, 210), (379, 196), (362, 196),
               (346, 202), (340, 214)]
    return left + [(396, 328)] + right + top


def skirt_pts(hem, hw, hipw=46, hem_style="curve", n=10, bulge=0.0):
    """Outline from the left waist round the hem to the right waist."""
    # the side of the skirt: straight for an A-line, rounded out like a bell when bulge > 0
    side = []
    for k in range(1, 5):
        t = k / 5.0
        prof = t + (bulge / 40.0) * math.sin(math.pi * t) * 0.6 * (1 - t) * 2
        side.append((CX - (hipw + (hw - hipw) * min(1.0, prof)), 372 + (hem - 6 - 372) * t))
    left = [(CX - 35, WAIST_Y), (CX - hipw, 372)] + side + [(CX - hw, hem - 6)]
    hem_pts = []
    for i in range(n + 1):
        t = i / n
        x = CX - hw + 2 * hw * t
        y = hem + 10 * math.sin(math.pi * t)           # gentle downward belly
        if hem_style == "scallop" and 0 < i < n:
            hem_pts.append((x - hw / n, y + 5))
        if hem_style == "zigzag":
            y += 10 if i % 2 else -6
        hem_pts.append((x, y))
    right = [(2 * CX - x, y) for (x, y) in reversed(left)]
    return left + hem_pts + right


def _clip_draw(ctx, builder, painter):
    ctx.save(); ctx.new_path(); builder(ctx); ctx.clip(); painter(ctx); ctx.restore()


def part(ctx, builder, fill, line=None, lw=2.2, shade=(300, 500), pattern=None, t=1.0):
    """Fill a dress part, paint its pattern inside it, shade it round and outline it."""
    ctx.new_path(); builder(ctx)
    src(ctx, fill); ctx.fill()
    if pattern:
        _clip_draw(ctx, builder, pattern)
    sheen(ctx, builder, shade[0], shade[1])
    ctx.new_path(); builder(ctx)
    base = fill if isinstance(fill, str) else P.OUTLINE
    stroke(ctx, line or line_of(base, 0.5), lw)


def folds(ctx, hem, hw, colour, n=4, alpha=0.35):
    for i in range(1, n + 1):
        t = i / (n + 1)
        x_hem = CX - hw + 2 * hw * t
        x_top = CX - 30 + 60 * t
        ctx.new_path(); ctx.move_to(x_top, WAIST_Y + 30)
        ctx.curve_to(x_top, WAIST_Y + 120, x_hem, hem - 120, x_hem, hem - 10)
        stroke(ctx, P.rgba(colour, alpha), 1.6)


def sleeves(ctx, kind, colour, line=None):
    line = line or line_of(colour, 0.5)
    for sx, s in ((350, -1), (442, 1)):
        if kind == "puff":
            ctx.new_path(); ellipse(ctx, sx + 2 * s, 216, 19, 16, 0.25 * s)
            fill_stroke(ctx, lin(0, 200, 0, 232, [(0, P.mix(colour, "#FFFFFF", 0.35)), (1, colour)]), line, 2)
            for k in (-1, 0, 1):
                ctx.new_path(); ctx.move_to(sx + 2 * s + k * 7, 203); ctx.line_to(sx + 2 * s + k * 5, 212)
                stroke(ctx, P.rgba(line, 0.5), 1.2)
        elif kind == "cap":
            ctx.new_path()
            smooth(ctx, [(sx - 4 * s, 200), (sx + 16 * s, 204), (sx + 20 * s, 226), (sx + 4 * s, 236),
                         (sx - 10 * s, 226)])
            fill_stroke(ctx, colour, line, 2)
        elif kind == "flutter":
            ctx.new_path()
            smooth(ctx, [(sx - 4 * s, 199), (sx + 14 * s, 204), (sx + 24 * s, 230), (sx + 12 * s, 226),
                         (sx + 6 * s, 238), (sx - 6 * s, 230), (sx - 14 * s, 236), (sx - 12 * s, 214)], t=0.8)
            fill_stroke(ctx, colour, line, 2)
        elif kind == "sheer":
            ctx.new_path(); ellipse(ctx, sx + 2 * s, 218, 20, 17, 0.25 * s)
            fill_stroke(ctx, P.rgba(colour, 0.55), P.rgba(line, 0.7), 1.6)
            sparkle(ctx, sx + 2 * s, 214, 4)


def straps(ctx, colour, width=5):
    for x0, x1 in ((358, 356), (434, 436)):
        ctx.new_path(); ctx.move_to(x0, 226); ctx.line_to(x1, 198)
        stroke(ctx, line_of(colour, 0.5), width + 2.4)
        ctx.new_path(); ctx.move_to(x0, 226); ctx.line_to(x1, 198)
        stroke(ctx, colour, width)


def waistband(ctx, colour, bow=None):
    ctx.new_path(); smooth(ctx, [(361, 316), (396, 321), (431, 316), (433, 330), (396, 336), (359, 330)], t=0.5)
    fill_stroke(ctx, colour, line_of(colour, 0.5), 1.8)
    if bow:
        bow_at(ctx, CX, 326, 16, bow)


def bow_at(ctx, x, y, s, colour):
    line = line_of(colour, 0.5)
    for d in (-1, 1):
        ctx.new_path()
        ctx.move_to(x, y)
        ctx.curve_to(x + d * s * 0.6, y - s * 0.9, x + d * s * 1.3, y - s * 0.6, x + d * s * 1.2, y)
        ctx.curve_to(x + d * s * 1.3, y + s * 0.6, x + d * s * 0.6, y + s * 0.8, x, y)
        fill_stroke(ctx, colour, line, 1.6)
        ctx.new_path(); ctx.move_to(x, y + 2)
        ctx.curve_to(x + d * s * 0.3, y + s * 0.6, x + d * s * 0.5, y + s * 1.1, x + d * s * 0.7, y + s * 1.4)
        ctx.line_to(x + d * s * 0.35, y + s * 1.3)
        ctx.curve_to(x + d * s * 0.2, y + s * 0.9, x, y + s * 0.5, x, y + 2)
        fill_stroke(ctx, colour, line, 1.4)
    ctx.new_path(); ellipse(ctx, x, y, s * 0.3, s * 0.34)
    fill_stroke(ctx, P.mix(colour, "#FFFFFF", 0.2), line, 1.4)


def scatter(ctx, x0, y0, x1, y1, step, draw_one, jitter=0.5):
    row = 0
    y = y0
    while y <= y1:
        off = step * jitter if row % 2 else 0
        x = x0 + off
        while x <= x1:
            draw_one(ctx, x, y, row)
            x += step
        y += step * 0.8
        row += 1


# --------------------------------------------------------------------------- the ten

def dress1(ctx):  # ball gown: pink, swagged overskirt with roses, off-shoulder puffs
    hem, hw = 852, 168
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 52, "scallop", 8, bulge=26), t=0.9)
    part(ctx, sk, lin(0, 330, 0, hem, [(0, P.PINK_PALE), (1, P.PINK)]), shade=(CX - hw, CX + hw))
    folds(ctx, hem, hw, P.PINK_DEEP, 6, 0.3)
    # overskirt swags
    over = [(CX - 35, WAIST_Y), (CX - 70, 420), (CX - 118, 560), (CX - 80, 600), (CX - 40, 560),
            (CX, 600), (CX + 40, 560), (CX + 80, 600), (CX + 118, 560), (CX + 70, 420), (CX + 35, WAIST_Y)]
    oc = lambda c: smooth(c, over, t=0.7)
    ctx.new_path(); oc(ctx); src(ctx, P.rgba("#FFFFFF", 0.45)); ctx.fill_preserve()
    stroke(ctx, P.rgba(P.PINK_DEEP, 0.6), 1.6)
    ctx.save(); ctx.new_path(); oc(ctx); ctx.clip()
    for k in range(-5, 6):
        ctx.new_path(); ctx.move_to(CX + k * 8, WAIST_Y); ctx.line_to(CX + k * 22, 600)
        stroke(ctx, P.rgba("#FFFFFF", 0.5), 1.2)
    ctx.restore()
    for rx, ry in ((CX - 118, 560), (CX - 40, 560), (CX + 40, 560), (CX + 118, 560)):
        rose(ctx, rx, ry, 9, P.PINK_DEEP)
    bd = lambda c: smooth(c, bodice_pts("sweetheart"), t=0.6)
    part(ctx, bd, lin(0, 222, 0, 328, [(0, P.PINK), (1, P.PINK_DEEP)]), shade=(340, 452))
    for sx in (350, 442):
        ctx.new_path(); ellipse(ctx, sx, 236, 16, 9, 0.0)
        fill_stroke(ctx, P.PINK_PALE, line_of(P.PINK_PALE, 0.5), 1.8)
    waistband(ctx, P.PINK_DEEP, bow=P.PINK_PALE)
    for i in range(7):
        pearl(ctx, CX - hw + 10 + i * (2 * hw - 20) / 6, hem + 12 + 8 * math.sin(math.pi * i / 6), 3.2)


def rose(ctx, x, y, r, colour):
    ctx.new_path(); ellipse(ctx, x, y, r, r * 0.9)
    fill_stroke(ctx, colour, line_of(colour, 0.5), 1.3)
    ctx.new_path(); ctx.arc(x, y, r * 0.55, 0.3, 4.8)
    stroke(ctx, P.mix(colour, "#FFFFFF", 0.45), 1.3)
    ctx.new_path(); ctx.arc(x + 1, y, r * 0.25, 2, 7)
    stroke(ctx, P.mix(colour, "#FFFFFF", 0.45), 1.2)


def dress2(ctx):  # A-line, sky blue with white polka dots, Peter Pan collar
    hem, hw = 590, 108
    def dots(c):
        scatter(c, CX - hw - 10, 200, CX + hw + 10, hem + 20, 22,
                lambda c2, x, y, r: (c2.new_path(), ellipse(c2, x, y, 5.2, 5.2), src(c2, "#FFFFFF"), c2.fill()))
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 48), t=0.9)
    part(ctx, sk, P.SKY, pattern=dots, shade=(CX - hw, CX + hw))
    folds(ctx, hem, hw, P.SKY_DEEP, 3)
    bd = lambda c: smooth(c, bodice_pts("round"), t=0.6)
    part(ctx, bd, P.SKY, pattern=dots, shade=(340, 452))
    sleeves(ctx, "cap", P.SKY)
    for s in (-1, 1):
        ctx.new_path()
        smooth(ctx, [(CX, 211), (CX + 16 * s, 198), (CX + 32 * s, 200), (CX + 30 * s, 214), (CX + 14 * s, 224)], t=0.8)
        fill_stroke(ctx, "#FFFFFF", line_of(P.SKY, 0.4), 1.8)
    ctx.new_path(); ctx.move_to(CX - hw + 4, hem + 2); ctx.curve_to(CX - 40, hem + 16, CX + 40, hem + 16, CX + hw - 4, hem + 2)
    stroke(ctx, "#FFFFFF", 4)
    for by in (240, 262, 284):
        ctx.new_path(); ellipse(ctx, CX, by, 3.4, 3.4)
        fill_stroke(ctx, "#FFFFFF", line_of(P.SKY, 0.4), 1.2)


def dress3(ctx):  # tiered ruffles: three coral-to-peach tiers on straps
    tiers = [(430, 78, P.CORAL), (530, 104, P.PEACH), (650, 130, P.mix(P.PEACH, "#FFFFFF", 0.4))]
    prev_y, prev_w = WAIST_Y, 36
    shapes = []
    for (y, w, col) in tiers:
        shapes.append((prev_y, prev_w, y, w, col))
        prev_y, prev_w = y - 12, w - 14
    for (y0, w0, y1, w1, col) in reversed(shapes):
        pts = [(CX - w0, y0)]
        n = 8
        for i in range(n + 1):
            x = CX - w1 + 2 * w1 * i / n
            pts.append((x, y1 + 7 * math.sin(math.pi * i / n)))
            if i < n:
                pts.append((x + w1 / n, y1 + 9 + 7 * math.sin(math.pi * (i + 0.5) / n)))
        pts.append((CX + w0, y0))
        b = lambda c, pts=pts: smooth(c, pts, t=0.8)
        part(ctx, b, lin(0, y0, 0, y1, [(0, col), (1, P.mix(col, P.CORAL, 0.3))]), shade=(CX - w1, CX + w1))
        for i in range(n):
            x = CX - w1 + 2 * w1 * (i + 0.5) / n
            ctx.new_path(); ctx.move_to(x, y1 - 14); ctx.line_to(x + 1, y1 + 8)
            stroke(ctx, P.rgba(line_of(col, 0.4), 0.45), 1.3)
    bd = lambda c: smooth(c, bodice_pts("sweetheart"), t=0.6)
    part(ctx, bd, P.CORAL, shade=(340, 452))
    straps(ctx, P.CORAL, 5)
    # ruffle trim across the neckline
    for i in range(9):
        x = 350 + i * 11.5
        ctx.new_path(); ellipse(ctx, x, 226 + 8 * math.sin(math.pi * i / 8) * 0.8, 6.5, 4.5)
        fill_stroke(ctx, P.PEACH, line_of(P.PEACH, 0.45), 1.2)
    waistband(ctx, P.SUN, None)


def dress4(ctx):  # moon-and-stars party dress: midnight to lavender, gold moons and stars
    hem, hw = 646, 142
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 54, "scallop", 9, bulge=10), t=0.9)
    # lace petticoat peeking under the hem
    pk = lambda c: smooth(c, skirt_pts(hem + 14, hw - 6, 50, "scallop", 12, bulge=8), t=0.9)
    part(ctx, pk, P.LAVENDER_PALE, shade=(CX - hw, CX + hw))

    def sky(c):
        for i, (x, y, r) in enumerate(((340, 420, 10), (430, 460, 13), (372, 540, 8), (300, 600, 11),
                                       (470, 580, 9), (400, 610, 7), (350, 380, 6), (455, 390, 7),
                                       (285, 520, 7), (500, 500, 8), (420, 520, 5), (330, 480, 5))):
            if i % 3 == 0:
                c.new_path(); moon_path(c, x, y, r, angle=-0.6 + i * 0.4)
                fill_stroke(c, lin(0, y - r, 0, y + r, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.2)
            else:
                c.new_path(); star_path(c, x, y, r, rot=-math.pi / 2 + i * 0.2)
                fill_stroke(c, lin(0, y - r, 0, y + r, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.1)
        for x, y in ((318, 450), (380, 470), (445, 430), (410, 580), (330, 570), (480, 630), (260, 610), (395, 400)):
            sparkle(c, x, y, 4)
    part(ctx, sk, lin(0, WAIST_Y, 0, hem, [(0, P.MIDNIGHT), (0.7, P.LAVENDER_DEEP), (1, P.LAVENDER)]),
         pattern=sky, shade=(CX - hw, CX + hw))
    folds(ctx, hem, hw, "#FFFFFF", 4, 0.18)
    # gold hem trim
    ctx.new_path()
    pts = skirt_pts(hem, hw, 54, "scallop", 9, bulge=10)[6:-6]
    smooth(ctx, pts, closed=False, t=0.9)
    stroke(ctx, P.GOLD, 3.2)
    bd = lambda c: smooth(c, bodice_pts("sweetheart"), t=0.6)

    def bodice_stars(c):
        for x, y in ((372, 262), (414, 276), (390, 300), (360, 300), (430, 246)):
            sparkle(c, x, y, 4.5, (1, 0.95, 0.7, 0.95))
    part(ctx, bd, lin(0, 222, 0, 328, [(0, P.LAVENDER_DEEP), (1, P.MIDNIGHT)]), pattern=bodice_stars, shade=(340, 452))
    sleeves(ctx, "sheer", P.LAVENDER)
    waistband(ctx, P.GOLD)
    ctx.new_path(); moon_path(ctx, CX, 326, 10, angle=0.5)
    fill_stroke(ctx, lin(0, 316, 0, 336, [(0, P.MOON), (1, P.GOLD)]), P.GOLD_DEEP, 1.4)
    ctx.new_path(); star_path(ctx, CX + 4, 324, 4)
    src(ctx, "#FFFFFF"); ctx.fill()


def dress5(ctx):  # sailor dress: white top, navy collar, red bow, pleated navy skirt
    hem, hw = 572, 104
    navy = "#2E3F8F"
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 46, "zigzag", 12), t=0.6)

    def pleats(c):
        for i in range(13):
            x = CX - hw + i * 2 * hw / 12
            c.new_path(); c.move_to(CX - 30 + i * 5, WAIST_Y + 10); c.line_to(x, hem + 10)
            stroke(c, P.rgba("#1B2760", 0.55), 1.5)
        for k, y in enumerate((hem - 28, hem - 18)):
            c.new_path(); c.move_to(CX - hw - 20, y + 6); c.curve_to(CX - 40, y + 18, CX + 40, y + 18, CX + hw + 20, y + 6)
            stroke(c, "#FFFFFF", 3.2)
    part(ctx, sk, navy, pattern=pleats, shade=(CX - hw, CX + hw))
    bd = lambda c: smooth(c, bodice_pts("round"), t=0.6)
    part(ctx, bd, "#FFFFFF", shade=(340, 452))
    sleeves(ctx, "puff", "#FFFFFF")
    for sx in (338, 454):
        ctx.new_path(); ctx.move_to(sx - 10, 226); ctx.line_to(sx + 10, 228)
        stroke(ctx, navy, 3)
    # big square collar
    for s in (-1, 1):
        ctx.new_path()
        poly(ctx, [(CX, 246), (CX + 8 * s, 206), (CX + 20 * s, 196), (CX + 50 * s, 200), (CX + 54 * s, 222), (CX + 22 * s, 232)])
        fill_stroke(ctx, navy, line_of(navy, 0.5), 1.8)
        ctx.new_path(); poly(ctx, [(CX + 4 * s, 236), (CX + 10 * s, 210), (CX + 22 * s, 202), (CX + 46 * s, 205), (CX + 48 * s, 219), (CX + 21 * s, 227)], closed=True)
        stroke(ctx, "#FFFFFF", 1.6)
    bow_at(ctx, CX, 246, 14, P.RED)
    waistband(ctx, navy)


def dress6(ctx):  # star-sprinkled tutu: leotard top, layered tulle with silver stars
    hem, hw = 520, 138
    base = P.mix(P.LAVENDER, P.PINK, 0.45)
    for k, (d, alpha) in enumerate(((0, 0.55), (14, 0.7), (28, 0.85))):
        pts = skirt_pts(hem - d, hw - d * 1.3, 66, "zigzag", 16, bulge=14)
        b = lambda c, pts=pts: smooth(c, pts, t=0.4)
        col = P.mix(base, "#FFFFFF", 0.2 + k * 0.2)
        ctx.new_path(); b(ctx); src(ctx, P.rgba(col, alpha)); ctx.fill_preserve()
        stroke(ctx, P.rgba(line_of(base, 0.5), 0.7), 1.5)

    def stars(c, x, y, row):
        c.new_path(); star_path(c, x, y, 5.5, rot=-math.pi / 2 + row * 0.3)
        fill_stroke(c, P.SILVER if (int(x) + row) % 2 else P.MOON, P.SILVER_DEEP, 1)
    ctx.save(); ctx.new_path(); smooth(ctx, skirt_pts(hem, hw, 66, "zigzag", 16, bulge=14), t=0.4); ctx.clip()
    scatter(ctx, CX - hw, 345, CX + hw, hem, 30, stars)
    ctx.restore()
    bd = lambda c: smooth(c, bodice_pts("sweetheart"), t=0.6)
    part(ctx, bd, lin(0, 222, 0, 328, [(0, P.LAVENDER), (1, base)]), shade=(340, 452),
         pattern=lambda c: [sparkle(c, x, y, 3.5) for (x, y) in ((370, 250), (420, 270), (395, 298))])
    straps(ctx, P.LAVENDER, 4)
    waistband(ctx, P.SILVER)
    ctx.new_path(); star_path(ctx, CX, 326, 9)
    fill_stroke(ctx, P.MOON, P.GOLD_DEEP, 1.3)


def dress7(ctx):  # striped sundress: sunny yellow and white stripes, thin straps, daisies
    hem, hw = 604, 112

    def stripes(c):
        for i in range(-8, 9):
            x_top, x_hem = CX + i * 9, CX + i * 26
            c.new_path(); c.move_to(x_top - 3, 200); c.line_to(x_top + 3, 200)
            c.line_to(x_hem + 8, hem + 30); c.line_to(x_hem - 8, hem + 30); c.close_path()
            src(c, "#FFFFFF"); c.fill()
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 46), t=0.9)
    part(ctx, sk, P.SUN, pattern=stripes, shade=(CX - hw, CX + hw))
    bd = lambda c: smooth(c, bodice_pts("square"), t=0.5)

    def hstripes(c):
        for y in range(224, 330, 14):
            c.new_path(); c.rectangle(330, y, 140, 6); src(c, "#FFFFFF"); c.fill()
    part(ctx, bd, P.SUN, pattern=hstripes, shade=(340, 452))
    straps(ctx, P.SUN, 3.5)
    waistband(ctx, P.MINT_DEEP)
    for x, y in ((CX, 326), (360, 224), (432, 224)):
        daisy(ctx, x, y, 8)
    ctx.new_path(); ctx.move_to(CX - hw + 4, hem + 2); ctx.curve_to(CX - 40, hem + 16, CX + 40, hem + 16, CX + hw - 4, hem + 2)
    stroke(ctx, P.MINT_DEEP, 3.5)


def daisy(ctx, x, y, r):
    ctx.new_path(); flower_path(ctx, x, y, r * 1.6, 8)
    fill_stroke(ctx, "#FFFFFF", line_of("#FFFFFF", 0.35), 1.0)
    ctx.new_path(); ellipse(ctx, x, y, r * 0.4, r * 0.4)
    fill_stroke(ctx, P.GOLD, P.GOLD_DEEP, 1.0)


def dress8(ctx):  # heart-print: white with red and pink hearts, red piping, puff sleeves
    hem, hw = 600, 118

    def hearts(c, x, y, row):
        c.new_path(); heart_path(c, x, y, 6.5)
        src(c, P.RED if (row + int(x / 20)) % 2 else P.PINK); c.fill()
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 50, "scallop", 8), t=0.9)
    part(ctx, sk, "#FFFFFF", pattern=lambda c: scatter(c, CX - hw - 10, 335, CX + hw + 10, hem + 20, 28, hearts),
         shade=(CX - hw, CX + hw), line=line_of(P.RED, 0.3))
    folds(ctx, hem, hw, P.PINK_DEEP, 3, 0.25)
    bd = lambda c: smooth(c, bodice_pts("round"), t=0.6)
    part(ctx, bd, P.RED, shade=(340, 452),
         pattern=lambda c: scatter(c, 330, 200, 470, 330, 24,
                                   lambda c2, x, y, r: (c2.new_path(), heart_path(c2, x, y, 4.5), src(c2, P.PINK_PALE), c2.fill())))
    sleeves(ctx, "puff", P.PINK)
    waistband(ctx, P.PINK_DEEP)
    ctx.new_path(); heart_path(ctx, CX, 326, 9)
    fill_stroke(ctx, P.RED, line_of(P.RED, 0.5), 1.4)


def dress9(ctx):  # rainbow: curved colour bands, white top with a cloud, flutter sleeves
    hem, hw = 664, 126
    bands = [P.RED, "#FF9F43", P.SUN, "#7ED67A", P.SKY, P.LAVENDER_DEEP]

    def rainbow(c):
        for i, col in enumerate(bands):
            y = WAIST_Y + 10 + i * (hem - WAIST_Y + 10) / len(bands)
            c.new_path(); c.move_to(CX - 200, y - 20); c.curve_to(CX - 80, y + 20, CX + 80, y + 20, CX + 200, y - 20)
            c.line_to(CX + 200, hem + 60); c.line_to(CX - 200, hem + 60); c.close_path()
            src(c, col); c.fill()
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 50), t=0.9)
    part(ctx, sk, P.RED, pattern=rainbow, shade=(CX - hw, CX + hw), line=P.OUTLINE)
    bd = lambda c: smooth(c, bodice_pts("round"), t=0.6)
    part(ctx, bd, P.SKY, shade=(340, 452))
    sleeves(ctx, "flutter", "#FFFFFF")
    cloud = [(374, 272), (380, 260), (392, 256), (402, 252), (414, 258), (422, 272), (414, 282), (380, 282)]
    ctx.new_path(); smooth(ctx, cloud, t=0.9)
    fill_stroke(ctx, "#FFFFFF", line_of(P.SKY, 0.4), 1.4)
    sparkle(ctx, 430, 244, 5, (1, 0.95, 0.6, 1)); sparkle(ctx, 364, 300, 4, (1, 0.95, 0.6, 1))
    waistband(ctx, P.LAVENDER_DEEP)


def dress10(ctx):  # floral maxi: long mint dress with flowers and leaves
    hem, hw = 826, 132

    def flowers(c, x, y, row):
        col = (P.PINK, "#FFFFFF", P.SUN, P.LAVENDER)[(row + int(x / 30)) % 4]
        c.new_path(); flower_path(c, x, y, 12, 5, rot=row)
        fill_stroke(c, col, line_of(col, 0.4), 0.9)
        c.new_path(); ellipse(c, x, y, 2.6, 2.6); src(c, P.GOLD); c.fill()
        c.new_path(); ellipse(c, x + 11, y + 8, 5, 2.4, 0.6); src(c, P.MINT_DEEP); c.fill()
    sk = lambda c: smooth(c, skirt_pts(hem, hw, 46, "curve", 10, bulge=-6), t=0.9)
    part(ctx, sk, lin(0, WAIST_Y, 0, hem, [(0, P.MINT), (1, P.mix(P.MINT, P.MINT_DEEP, 0.5))]),
         pattern=lambda c: scatter(c, CX - hw - 10, 340, CX + hw + 10, hem + 20, 40, flowers),
         shade=(CX - hw, CX + hw))
    folds(ctx, hem, hw, P.MINT_DEEP, 4, 0.35)
    bd = lambda c: smooth(c, bodice_pts("v"), t=0.6)
    part(ctx, bd, P.MINT, shade=(340, 452),
         pattern=lambda c: [flowers(c, x, y, k) for k, (x, y) in enumerate(((372, 262), (420, 292)))])
    sleeves(ctx, "flutter", P.MINT)
    waistband(ctx, "#FFFFFF", bow=P.PINK)


DRESSES = [None, dress1, dress2, dress3, dress4, dress5, dress6, dress7, dress8, dress9, dress10]
NAMES = [None, "ball gown", "polka-dot A-line", "tiered ruffles", "moon-and-stars party dress",
         "sailor dress", "star tutu", "striped sundress", "heart print", "rainbow", "floral maxi"]


def draw_dress(ctx, i):
    DRESSES[i](ctx)
