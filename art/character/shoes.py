"""Ten pairs of shoes. Her feet turn outwards, so each shoe is drawn in profile: the left one
pointing left, the right one its mirror image."""
import math

import cairo

import palette as P
from draw import (smooth, poly, ellipse, lin, rad, src, fill_stroke, stroke, line_of, star_path,
                  heart_path, flower_path, gem, pearl, sparkle, rounded_rect)
from dresses import bow_at

CX = 396.0
# the left foot: heel at x 393, toe at x 341, sole at y 894, ankle from y 838
SOLE = [(395, 884), (395, 896), (340, 897), (336, 891), (340, 886)]
LOW = [(342, 887), (338, 880), (346, 872), (362, 866), (374, 866), (382, 872), (393, 866), (397, 876),
       (396, 893), (344, 895)]


def upper(ctx, pts, fill, t=0.8, lw=1.8):
    ctx.new_path(); smooth(ctx, pts, t=t)
    fill_stroke(ctx, fill, line_of(fill if isinstance(fill, str) else P.OUTLINE, 0.5), lw)


def sole(ctx, colour, thick=4, heel=0):
    pts = [(398, 888), (398, 896 + heel), (388, 897 + heel), (386, 896), (340, 897), (334, 893), (338, 889)]
    ctx.new_path(); poly(ctx, pts)
    fill_stroke(ctx, colour, line_of(colour, 0.5), 1.4)


def shoe1(ctx):  # ballet flats with a little bow
    sole(ctx, P.PINK_DEEP)
    upper(ctx, LOW, lin(0, 864, 0, 896, [(0, P.PINK_PALE), (1, P.PINK)]))
    bow_at(ctx, 352, 872, 6, P.PINK_DEEP)


def shoe2(ctx):  # red Mary Janes with a strap and a button
    sole(ctx, "#8A2A36")
    upper(ctx, LOW, lin(0, 864, 0, 896, [(0, "#FF7A86"), (1, P.RED)]))
    ctx.new_path(); ctx.move_to(370, 866); ctx.curve_to(378, 852, 390, 852, 394, 862)
    stroke(ctx, "#8A2A36", 5.5); ctx.new_path(); ctx.move_to(370, 866); ctx.curve_to(378, 852, 390, 852, 394, 862)
    stroke(ctx, P.RED, 3.5)
    ctx.new_path(); ellipse(ctx, 391, 858, 2.6, 2.6); fill_stroke(ctx, P.SUN, P.GOLD_DEEP, 1)
    ctx.new_path(); ellipse(ctx, 350, 876, 7, 3.5, -0.3); src(ctx, (1, 1, 1, 0.5)); ctx.fill()


def shoe3(ctx):  # lavender glitter party shoes with a bow and a small heel (starting look)
    sole(ctx, P.LAVENDER_DEEP, heel=6)
    ctx.new_path(); poly(ctx, [(388, 894), (398, 894), (397, 905), (390, 905)])
    fill_stroke(ctx, P.LAVENDER_DEEP, line_of(P.LAVENDER_DEEP, 0.5), 1.3)
    body = [(342, 887), (338, 880), (346, 870), (362, 864), (376, 866), (386, 860), (396, 858), (399, 874),
            (397, 892), (344, 895)]
    upper(ctx, body, lin(0, 858, 0, 896, [(0, P.LAVENDER_PALE), (1, P.LAVENDER)]))
    ctx.save(); ctx.new_path(); smooth(ctx, body, t=0.8); ctx.clip()
    for k, (x, y) in enumerate(((350, 882), (362, 876), (372, 886), (384, 872), (390, 884), (358, 889), (344, 884))):
        sparkle(ctx, x, y, 2.6 + (k % 2))
    ctx.restore()
    bow_at(ctx, 354, 868, 8, P.PINK)


def shoe4(ctx):  # sneakers: white with sky stripes and laces
    ctx.new_path(); poly(ctx, [(399, 884), (400, 898), (336, 899), (332, 892), (336, 886)])
    fill_stroke(ctx, "#FFFFFF", P.SILVER_DEEP, 1.4)
    ctx.new_path(); ctx.move_to(334, 894); ctx.line_to(400, 894); stroke(ctx, P.SKY, 2)
    body = [(338, 888), (336, 878), (346, 868), (364, 860), (376, 850), (392, 848), (400, 860), (399, 886)]
    upper(ctx, body, lin(0, 848, 0, 890, [(0, "#FFFFFF"), (1, P.SILVER)]))
    ctx.new_path(); ctx.move_to(356, 884); ctx.curve_to(370, 874, 382, 870, 396, 872); stroke(ctx, P.SKY, 4)
    for k in range(3):
        ctx.new_path(); ctx.move_to(364 + k * 6, 864 - k * 3); ctx.line_to(372 + k * 6, 868 - k * 3)
        stroke(ctx, P.SKY_DEEP, 1.6)
    ctx.new_path(); ellipse(ctx, 394, 850, 6, 3); fill_stroke(ctx, P.SKY, P.SKY_DEEP, 1)


def shoe5(ctx):  # brown ankle boots with a cosy fur trim
    sole(ctx, "#4C2A1F", heel=3)
    body = [(340, 888), (338, 878), (348, 868), (364, 862), (370, 836), (396, 834), (400, 860), (398, 892), (344, 895)]
    upper(ctx, body, lin(0, 834, 0, 896, [(0, "#B57A52"), (1, "#8A5436")]))
    ctx.new_path(); smooth(ctx, [(366, 840), (368, 828), (384, 824), (400, 828), (402, 840), (384, 844)], t=0.9)
    fill_stroke(ctx, P.CREAM, line_of(P.CREAM, 0.4), 1.3)
    for k in range(3):
        ctx.new_path(); ctx.move_to(368, 850 + k * 7); ctx.line_to(376, 852 + k * 7); stroke(ctx, P.CREAM, 1.6)


def shoe6(ctx):  # mint jelly sandals: see-through straps
    sole(ctx, P.MINT_DEEP, thick=5)
    for pts in ([(344, 886), (350, 874), (360, 872), (358, 888)], [(366, 870), (374, 866), (380, 872), (378, 890)],
                [(380, 858), (392, 854), (398, 862), (394, 870), (384, 868)]):
        ctx.new_path(); smooth(ctx, pts, t=0.8)
        fill_stroke(ctx, P.rgba(P.MINT, 0.75), P.MINT_DEEP, 1.4)
    ctx.new_path(); flower_path(ctx, 352, 879, 9, 5); fill_stroke(ctx, "#FFFFFF", P.MINT_DEEP, 1)
    ctx.new_path(); ellipse(ctx, 352, 879, 2, 2); src(ctx, P.SUN); ctx.fill()


def shoe7(ctx):  # yellow rain boots
    sole(ctx, "#C98A1C", heel=2)
    body = [(340, 888), (338, 878), (350, 868), (364, 864), (366, 826), (400, 824), (400, 860), (398, 892), (344, 895)]
    upper(ctx, body, lin(0, 824, 0, 896, [(0, P.SUN), (1, P.GOLD)]))
    ctx.new_path(); rounded_rect(ctx, 364, 822, 38, 9, 4); fill_stroke(ctx, "#FFFFFF", P.GOLD_DEEP, 1.3)
    ctx.new_path(); ellipse(ctx, 376, 850, 3, 12, 0.1); src(ctx, (1, 1, 1, 0.55)); ctx.fill()
    ctx.new_path(); heart_path(ctx, 388, 852, 5); src(ctx, P.RED); ctx.fill()


def shoe8(ctx):  # bunny slippers
    body = [(334, 890), (336, 874), (352, 862), (374, 858), (392, 862), (400, 876), (398, 894), (338, 897)]
    upper(ctx, body, rad(360, 872, 40, [(0, "#FFFFFF"), (1, P.PINK_PALE)]), lw=2)
    for dx, ang in ((0, -0.5), (10, -0.2)):
        ctx.new_path(); ellipse(ctx, 352 + dx, 848, 5.5, 14, ang)
        fill_stroke(ctx, "#FFFFFF", line_of(P.PINK_PALE, 0.5), 1.5)
        ctx.new_path(); ellipse(ctx, 352 + dx, 849, 2.4, 9, ang); src(ctx, P.PINK); ctx.fill()
    ctx.new_path(); ellipse(ctx, 344, 874, 2, 2); src(ctx, P.OUTLINE); ctx.fill()
    ctx.new_path(); ellipse(ctx, 338, 880, 2.5, 2); src(ctx, P.PINK); ctx.fill()


def shoe9(ctx):  # crystal slippers
    ctx.new_path(); poly(ctx, [(388, 892), (398, 892), (396, 905), (392, 905)])
    fill_stroke(ctx, P.rgba(P.SKY, 0.7), P.SKY_DEEP, 1.2)
    body = [(342, 887), (338, 880), (346, 870), (364, 866), (378, 868), (392, 858), (399, 872), (397, 892), (344, 895)]
    upper(ctx, body, lin(0, 858, 0, 896, [(0, (0.9, 0.97, 1, 0.8)), (1, P.rgba(P.SKY, 0.8))]))
    for x, y, r in ((356, 878, 4), (382, 870, 3), (390, 884, 3.5)):
        sparkle(ctx, x, y, r)
    gem(ctx, 350, 870, 3.5, "#FFFFFF", "diamond")


def shoe10(ctx):  # gold pumps with a star on the toe (photo look)
    sole(ctx, P.GOLD_DEEP, heel=6)
    ctx.new_path(); poly(ctx, [(388, 894), (398, 894), (397, 905), (390, 905)])
    fill_stroke(ctx, P.GOLD_DEEP, line_of(P.GOLD_DEEP, 0.5), 1.3)
    body = [(342, 887), (338, 880), (346, 870), (362, 866), (378, 870), (390, 860), (397, 858), (399, 874),
            (397, 892), (344, 895)]
    upper(ctx, body, lin(0, 858, 0, 896, [(0, P.MOON), (1, P.GOLD)]))
    ctx.new_path(); star_path(ctx, 352, 876, 8, rot=-1.8)
    fill_stroke(ctx, "#FFFFFF", P.GOLD_DEEP, 1.2)
    sparkle(ctx, 386, 878, 3)


SHOES = [None, shoe1, shoe2, shoe3, shoe4, shoe5, shoe6, shoe7, shoe8, shoe9, shoe10]
NAMES = [None, "ballet flats", "Mary Janes", "party shoes", "sneakers", "ankle boots", "jelly sandals",
         "rain boots", "bunny slippers", "crystal slippers", "star pumps"]


def draw_shoes(ctx, i):
    SHOES[i](ctx)
    ctx.save()
    ctx.translate(2 * CX, 0); ctx.scale(-1, 1)
    SHOES[i](ctx)
    ctx.restore()
