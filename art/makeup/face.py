"""Ten lip colours and ten blushers for the portrait: the mouth at portrait.MOUTH, the cheeks at
portrait.CHEEKS. Colour is the main difference; finishes (gloss, glitter, two tones, hearts,
stars) tell the near ones apart."""
import math

import palette as P
from draw import ellipse, lin, rad, src, fill_stroke, stroke, line_of, star_path, heart_path, sparkle
import portrait as PT

# ------------------------------------------------------------------ lips

LS = 4.0          # the dress-up lips, enlarged


def lips_path(ctx):
    """Her small closed smile (the dress-up lips, enlarged)."""
    cx, cy = PT.MOUTH
    s = LS
    ctx.new_path()
    ctx.move_to(cx - 11 * s, cy - 1 * s)
    ctx.curve_to(cx - 7 * s, cy - 5 * s, cx - 3 * s, cy - 5 * s, cx, cy - 3 * s)
    ctx.curve_to(cx + 3 * s, cy - 5 * s, cx + 7 * s, cy - 5 * s, cx + 11 * s, cy - 1 * s)
    ctx.curve_to(cx + 8 * s, cy + 7 * s, cx - 8 * s, cy + 7 * s, cx - 11 * s, cy - 1 * s)
    ctx.close_path()


def lips(ctx, top, bottom, gloss=0.6, line=None, seam=None, finish=None):
    """Lips from a top colour to a bottom colour, a gloss spot and an optional finish drawn
    inside them (glitter, hearts, stars)."""
    cx, cy = PT.MOUTH
    s = LS
    line = line or line_of(top, 0.45)
    lips_path(ctx)
    fill_stroke(ctx, lin(0, cy - 5 * s, 0, cy + 6 * s, [(0, top), (1, bottom)]), line, 3.4)
    if finish:
        ctx.save(); lips_path(ctx); ctx.clip(); finish(ctx, cx, cy, s); ctx.restore()
    ctx.new_path(); ctx.move_to(cx - 10 * s, cy - 1 * s)
    ctx.curve_to(cx - 4 * s, cy + 2 * s, cx + 4 * s, cy + 2 * s, cx + 10 * s, cy - 1 * s)
    stroke(ctx, seam or line_of(top, 0.5), 3.2)
    if gloss:
        ctx.new_path(); ellipse(ctx, cx + 3 * s, cy + 2.6 * s, 3.4 * s, 1.3 * s)
        src(ctx, (1, 1, 1, gloss)); ctx.fill()
        ctx.new_path(); ellipse(ctx, cx - 5 * s, cy - 2.6 * s, 1.6 * s, 0.7 * s, -0.3)
        src(ctx, (1, 1, 1, gloss * 0.7)); ctx.fill()


def dots(colours, spots, r):
    def finish(ctx, cx, cy, s):
        for k, (u, v) in enumerate(spots):
            sparkle(ctx, cx + u * s, cy + v * s, r * (1.4 if k % 3 == 0 else 1.0), colours[k % len(colours)])
    return finish


GLITTER_SPOTS = [(-7, 0.5), (-3, 3.5), (1, 1.2), (5, 3.2), (8, 0.4), (-5, -2.2), (4, -2.4), (-1, 4.6), (2.5, -0.6)]


def hearts(ctx, cx, cy, s):
    for u, v, r in ((-6, 2, 1.9), (6.5, 2.2, 1.7), (0, -2, 1.3)):
        ctx.new_path(); heart_path(ctx, cx + u * s, cy + v * s, r * s); src(ctx, (1, 1, 1, 0.9)); ctx.fill()


def stars(ctx, cx, cy, s):
    for u, v, r in ((-6, 1.8, 2.1), (5.5, 2.4, 1.8), (0.5, -2.2, 1.4)):
        ctx.new_path(); star_path(ctx, cx + u * s, cy + v * s, r * s); src(ctx, (1, 1, 1, 0.95)); ctx.fill()


LIPS = [
    None,
    lambda c: lips(c, P.LIPS, P.LIPS_LIGHT),                                          # rose (her own)
    lambda c: lips(c, "#D7263D", "#F0475C", gloss=0.85),                              # cherry gloss
    lambda c: lips(c, "#FF6A3D", "#FF9A6B"),                                          # coral
    lambda c: lips(c, "#8E2C6B", "#B8478F", gloss=0.45),                              # berry
    lambda c: lips(c, "#E98A7A", "#F7B9A4", gloss=0.9),                               # peach nude gloss
    lambda c: lips(c, "#B0123A", "#FF8FB1", gloss=0.5),                               # red to pink
    lambda c: lips(c, "#A77BE0", "#D3B8FF", finish=dots([(1, 1, 1, 0.95)], GLITTER_SPOTS, 4.5)),  # lilac glitter
    lambda c: lips(c, "#FF8CC6", "#FFC2DF", finish=hearts),                           # bubblegum hearts
    lambda c: lips(c, "#D99A1E", "#FFD45C", line="#9A6A12",
                   finish=dots([(1, 1, 1, 0.95), (1, 0.95, 0.75, 1)], GLITTER_SPOTS, 4.5)),  # gold glitter
    lambda c: lips(c, "#1E9EA8", "#6FE0D8", finish=stars),                            # mermaid teal
]
LIP_NAMES = [None, "rose", "cherry gloss", "coral", "berry", "peach gloss", "red to pink", "lilac glitter",
             "bubblegum hearts", "gold glitter", "mermaid stars"]


def draw_lips(ctx, i):
    LIPS[i](ctx)


# ------------------------------------------------------------------ blusher

BR = (52.0, 30.0)     # a cheek's blush, half width and half height


def glow(ctx, colour, alpha=0.6, grow=1.0, dx=0.0):
    for cx, cy in PT.CHEEKS:
        rx, ry = BR[0] * grow, BR[1] * grow
        ctx.new_path(); ellipse(ctx, cx + dx * (1 if cx > PT.MOUTH[0] else -1), cy, rx, ry)
        src(ctx, rad(cx, cy, rx, [(0, P.rgba(colour, alpha)), (0.6, P.rgba(colour, alpha * 0.6)),
                                  (1, P.rgba(colour, 0.0))]))
        ctx.fill()


def strokes(ctx, colour, alpha=0.55):
    for cx, cy in PT.CHEEKS:
        for k in range(3):
            x = cx - 18 + k * 16
            ctx.new_path(); ctx.move_to(x, cy + 7); ctx.line_to(x + 7, cy - 7)
            stroke(ctx, P.rgba(colour, alpha), 3.6)


def blush1(ctx):  # soft pink with three little strokes (her everyday look)
    glow(ctx, P.BLUSH, 0.65)
    strokes(ctx, "#FF6F8E")


def blush2(ctx):  # peach glow, wide and soft
    glow(ctx, "#FFA27A", 0.7, grow=1.2)


def blush3(ctx):  # coral hearts
    glow(ctx, "#FF8A7A", 0.35)
    for cx, cy in PT.CHEEKS:
        ctx.new_path(); heart_path(ctx, cx, cy - 2, 22)
        src(ctx, rad(cx, cy, 28, [(0, P.rgba("#FF6F61", 0.85)), (1, P.rgba("#FF6F61", 0.55))])); ctx.fill()


def blush4(ctx):  # doll cheeks: round and rosy red
    for cx, cy in PT.CHEEKS:
        ctx.new_path(); ellipse(ctx, cx, cy, 30, 27)
        src(ctx, rad(cx, cy, 30, [(0, P.rgba(P.RED, 0.75)), (0.8, P.rgba(P.RED, 0.6)), (1, P.rgba(P.RED, 0.25))]))
        ctx.fill()
        ctx.new_path(); ellipse(ctx, cx - 9, cy - 9, 7, 5); src(ctx, (1, 1, 1, 0.6)); ctx.fill()


def blush5(ctx):  # lilac shimmer
    glow(ctx, "#B98CFF", 0.65, grow=1.05)
    for cx, cy in PT.CHEEKS:
        for u, v, r in ((-22, -6, 5), (4, -14, 4), (20, 4, 5), (-6, 10, 3.6)):
            sparkle(ctx, cx + u, cy + v, r, (1, 1, 1, 0.95))


def blush6(ctx):  # golden glow with sparkles
    glow(ctx, "#FFC23D", 0.7, grow=1.05)
    for cx, cy in PT.CHEEKS:
        for u, v, r in ((-20, -8, 7), (10, -12, 5), (22, 8, 6), (-4, 12, 4)):
            sparkle(ctx, cx + u, cy + v, r, (1, 0.98, 0.85, 1))


def blush7(ctx):  # pink cheeks with star stickers
    glow(ctx, P.PINK, 0.45)
    for cx, cy in PT.CHEEKS:
        for u, v, r, col in ((-14, -4, 13, P.SUN), (16, 8, 9, P.SKY), (10, -16, 6, "#FFFFFF")):
            ctx.new_path(); star_path(ctx, cx + u, cy + v, r)
            fill_stroke(ctx, col, line_of(col, 0.45), 2.2)


def blush8(ctx):  # strawberry freckles
    glow(ctx, "#FF7E9A", 0.5)
    for cx, cy in PT.CHEEKS:
        for u, v in ((-22, -4), (-10, -10), (2, -4), (14, -10), (-16, 6), (-2, 8), (12, 4), (24, 0)):
            ctx.new_path(); ellipse(ctx, cx + u, cy + v, 3.2, 3.2)
            src(ctx, P.rgba("#B8584A", 0.8)); ctx.fill()


def blush9(ctx):  # a little rainbow on each cheek
    glow(ctx, "#FFB3C8", 0.35)
    for cx, cy in PT.CHEEKS:
        for k, col in enumerate(("#FF6B6B", "#FFA24C", "#FFD45C", "#7ED67A", "#5CC8F0", "#A98AF0")):
            ctx.new_path(); ctx.arc(cx, cy + 12, 30 - k * 4.2, math.pi * 1.05, math.pi * 1.95)
            stroke(ctx, P.rgba(col, 0.9), 4.4)


def blush10(ctx):  # sunset: orange to pink, swept up toward the ears
    for cx, cy in PT.CHEEKS:
        side = 1 if cx > PT.MOUTH[0] else -1
        ctx.save(); ctx.translate(cx, cy); ctx.rotate(-0.35 * side)
        ctx.new_path(); ellipse(ctx, 0, 0, 56, 22)
        g = lin(-56 * side, 0, 56 * side, 0, [(0, P.rgba("#FF5FA2", 0.05)), (0.35, P.rgba("#FF5FA2", 0.7)),
                                              (0.75, P.rgba("#FF9A3C", 0.7)), (1, P.rgba("#FF9A3C", 0.0))])
        src(ctx, g); ctx.fill()
        ctx.restore()


BLUSHES = [None, blush1, blush2, blush3, blush4, blush5, blush6, blush7, blush8, blush9, blush10]
BLUSH_NAMES = [None, "soft pink", "peach glow", "coral hearts", "doll cheeks", "lilac shimmer", "golden glow",
               "star stickers", "strawberry freckles", "rainbows", "sunset"]


def draw_blusher(ctx, i):
    BLUSHES[i](ctx)
