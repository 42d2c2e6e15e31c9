"""The spa room behind the girl, and the shelf the tools stand on."""
import math

from kit import P, yd
from draw import ellipse, rounded_rect, lin, rad, src, fill_stroke, stroke, line_of, flower_path


def leaf_sprig(ctx, x, y, length, ang, colour="#7CCF8E"):
    """A sprig of round eucalyptus leaves along a curved stem."""
    ctx.save(); ctx.translate(x, y); ctx.rotate(ang)
    ctx.new_path(); ctx.move_to(0, 0); ctx.curve_to(length * 0.3, -12, length * 0.7, 12, length, 0)
    stroke(ctx, P.mix(colour, P.OUTLINE, 0.35), 4)
    for k in range(7):
        t = (k + 1) / 8.0
        lx = length * t
        ly = math.sin(t * math.pi * 2) * 6
        for s in (-1, 1):
            r = 20 - 10 * t
            ctx.new_path(); ellipse(ctx, lx, ly + s * (r + 3), r, r * 0.8)
            fill_stroke(ctx, lin(0, ly - 20, 0, ly + 20, [(0, P.mix(colour, "#FFFFFF", 0.35)), (1, colour)]),
                        line_of(colour, 0.45), 2.4)
    ctx.restore()


def draw_background(ctx):
    """spa_I Pad Size: a calm spa wall of mint tiles and lilac light, bubbles and leaves."""
    src(ctx, lin(0, 0, 0, 1024, [(0, "#D4F5EE"), (0.55, "#E9EEFB"), (1, "#F4DDF2")]))
    ctx.paint()
    # soft tiles
    for row in range(9):
        for col in range(7):
            x = col * 120 - (60 if row % 2 else 0)
            y = row * 120
            ctx.new_path(); rounded_rect(ctx, x + 4, y + 4, 112, 112, 16)
            src(ctx, P.rgba("#FFFFFF", 0.28)); ctx.fill()
    # a window of light behind her head
    ctx.new_path(); ellipse(ctx, 384, 360, 420, 380)
    src(ctx, rad(384, 360, 420, [(0, P.rgba("#FFFFFF", 0.7)), (1, P.rgba("#FFFFFF", 0))]))
    ctx.fill()
    # floating bubbles
    k = 17
    for i in range(26):
        k = (k * 1103515245 + 12345) & 0x7FFFFFFF
        x = k % 768
        y = (k >> 10) % 1024
        r = 8 + (k >> 4) % 22
        ctx.new_path(); ellipse(ctx, x, y, r, r)
        fill_stroke(ctx, P.rgba("#FFFFFF", 0.25), P.rgba("#FFFFFF", 0.8), 2)
        ctx.new_path(); ctx.arc(x - r * 0.3, y - r * 0.3, r * 0.45, math.pi, math.pi * 1.5)
        stroke(ctx, P.rgba("#FFFFFF", 0.9), 2)
    # eucalyptus at both sides, flowers in the top corners
    for (x, y, length, ang) in ((-10, 300, 150, -0.5), (-20, 520, 130, -0.15), (-10, 700, 140, 0.3),
                                (778, 330, 150, math.pi + 0.5), (788, 560, 130, math.pi + 0.15),
                                (778, 720, 140, math.pi - 0.3)):
        leaf_sprig(ctx, x, y, length, ang)
    for (x, y, r, c) in ((40, 40, 26, P.PINK), (100, 80, 18, P.LAVENDER), (720, 50, 24, P.LAVENDER),
                         (660, 96, 17, P.PINK), (30, 140, 15, P.SUN), (740, 150, 15, P.SUN)):
        ctx.new_path(); flower_path(ctx, x, y, r, 5, 0.4)
        fill_stroke(ctx, c, line_of(c, 0.45), 2.2)
        ctx.new_path(); ellipse(ctx, x, y, r * 0.3, r * 0.3)
        src(ctx, "#FFFFFF"); ctx.fill()
    draw_cupboard(ctx)


SHELF_H = 146
SHELF_BOARD = 34
SHELF_TRIM = 14


def rolled_towel(ctx, x, y, r, colour):
    """A rolled-up towel seen from its end: a soft spiral."""
    ctx.new_path(); ellipse(ctx, x, y, r, r)
    fill_stroke(ctx, rad(x - r * 0.3, y - r * 0.3, r * 1.2, [(0, P.mix(colour, "#FFFFFF", 0.5)), (1, colour)]),
                line_of(colour, 0.45), 2.5)
    ctx.new_path()
    for k in range(60):
        a = k * 0.3
        rr = r * 0.85 * k / 60.0
        pt = (x + math.cos(a) * rr, y + math.sin(a) * rr)
        ctx.line_to(*pt) if k else ctx.move_to(*pt)
    stroke(ctx, P.rgba(P.mix(colour, P.OUTLINE, 0.3), 0.7), 2.5)


def draw_cupboard(ctx):
    """What is kept on the lower shelf, seen through its frosted glass: rolled towels, a
    candle, pebbles, a little plant (the cabinet's lower board is at Y 18)."""
    floor = yd(18)
    for k, (x, c) in enumerate(((70, P.PINK), (140, P.LAVENDER), (105, P.MINT))):
        y = floor - 36 - (56 if k == 2 else 0)
        rolled_towel(ctx, x, y, 34, c)
    # a candle in a glass
    ctx.new_path(); rounded_rect(ctx, 250, floor - 70, 60, 70, 12)
    fill_stroke(ctx, lin(250, 0, 310, 0, [(0, "#FFFFFF"), (1, "#E6DDFF")]), line_of(P.LAVENDER, 0.5), 2.5)
    ctx.new_path(); ellipse(ctx, 280, floor - 84, 7, 12)
    src(ctx, rad(280, floor - 80, 14, [(0, "#FFFFFF"), (0.4, P.SUN), (1, P.rgba(P.GOLD, 0))])); ctx.fill()
    # pebbles
    for (x, y, rx, ry, c) in ((420, 14, 44, 14, "#B8B2C8"), (424, 38, 34, 12, "#D3CDE0"), (418, 58, 24, 10, "#C4BED4")):
        ctx.new_path(); ellipse(ctx, x, floor - y, rx, ry)
        fill_stroke(ctx, lin(0, floor - y - ry, 0, floor - y + ry, [(0, "#FFFFFF"), (1, c)]), line_of(c, 0.45), 2.2)
    # a little plant in a pot
    for k in range(5):
        a = -math.pi / 2 + (k - 2) * 0.45
        ctx.new_path(); ellipse(ctx, 560 + math.cos(a) * 30, floor - 70 + math.sin(a) * 34, 12, 24, a + math.pi / 2)
        fill_stroke(ctx, "#8EDC9E", line_of("#6FBF80", 0.5), 2.2)
    ctx.new_path(); ctx.move_to(532, floor - 56); ctx.line_to(588, floor - 56); ctx.line_to(580, floor); ctx.line_to(540, floor)
    ctx.close_path()
    fill_stroke(ctx, P.PEACH, line_of(P.PEACH, 0.5), 2.5)
    # a bottle of bath salts
    ctx.new_path(); rounded_rect(ctx, 660, floor - 80, 50, 80, 14)
    fill_stroke(ctx, lin(660, 0, 710, 0, [(0, "#E9FBF4"), (1, "#A6EDD5")]), line_of(P.MINT_DEEP, 0.5), 2.5)
    ctx.new_path(); rounded_rect(ctx, 672, floor - 96, 26, 18, 5)
    fill_stroke(ctx, P.PINK, line_of(P.PINK, 0.5), 2.2)


def draw_shelf(ctx, w=768, h=SHELF_H):
    """Penal: one shelf of the tool cabinet, drawn in its own image (0, 0 at the top left):
    a lace trim at the top, frosted glass and a rounded wooden board at the bottom. Two of
    them stacked make the cabinet; what stands behind the glass is in the background."""
    board = SHELF_BOARD
    src(ctx, lin(0, 0, 0, h - board, [(0, P.rgba("#FFFFFF", 0.5)), (1, P.rgba("#F1EAFF", 0.62))]))
    ctx.rectangle(0, 0, w, h - board); ctx.fill()
    for x in range(-40, w, 150):            # light on the glass
        ctx.new_path(); ctx.move_to(x, h - board); ctx.line_to(x + 60, 0); ctx.line_to(x + 84, 0)
        ctx.line_to(x + 24, h - board); ctx.close_path()
        src(ctx, P.rgba("#FFFFFF", 0.35)); ctx.fill()
    # lace trim along the top
    ctx.new_path(); ctx.rectangle(0, 0, w, SHELF_TRIM - 2)
    src(ctx, P.PINK_PALE); ctx.fill()
    for x in range(0, w + 24, 24):
        ctx.new_path(); ctx.arc(x + 12, SHELF_TRIM - 2, 10, 0, math.pi)
        src(ctx, P.PINK_PALE); ctx.fill()
        ctx.new_path(); ellipse(ctx, x + 12, SHELF_TRIM - 1, 3, 3)
        src(ctx, "#FFFFFF"); ctx.fill()
    ctx.new_path(); ctx.move_to(0, SHELF_TRIM - 2); ctx.line_to(w, SHELF_TRIM - 2)
    stroke(ctx, P.rgba(P.PINK, 0.6), 2)
    # the board, with its shadow on the glass
    ctx.new_path(); ctx.rectangle(0, h - board - 12, w, 12)
    src(ctx, lin(0, h - board - 12, 0, h - board, [(0, P.rgba(P.LAVENDER_DEEP, 0)), (1, P.rgba(P.LAVENDER_DEEP, 0.25))]))
    ctx.fill()
    ctx.new_path(); ctx.rectangle(0, h - board, w, board)
    src(ctx, lin(0, h - board, 0, h, [(0, "#FFF3E6"), (0.3, "#FFE2C6"), (0.75, "#F3C59C"), (1, "#D9A27A")]))
    ctx.fill()
    ctx.new_path(); ctx.move_to(0, h - board + 1.5); ctx.line_to(w, h - board + 1.5)
    stroke(ctx, P.rgba("#FFFFFF", 0.9), 3)
    ctx.new_path(); ctx.move_to(0, h - board + 12); ctx.line_to(w, h - board + 12)
    stroke(ctx, P.rgba("#C98E66", 0.5), 2)
    for x in range(60, w, 160):            # a little wood grain
        ctx.new_path(); ctx.move_to(x, h - 10); ctx.curve_to(x + 30, h - 14, x + 60, h - 6, x + 100, h - 10)
        stroke(ctx, P.rgba("#C98E66", 0.4), 1.6)
