"""The spa close-up: the girl's face filling the screen, drawn once in design space.

Every layer of the face (whites, eye balls, face, head towel, lips, dirt, stray hairs, pimples
and their dots, dark circles, the two masks, the cucumbers on the eyes, a water drop) is its
own function here, drawn where the screen's tables put it. y is down (yd = 1024 - Y).
"""
import math

import cairo

from kit import P, yd
from draw import smooth, ellipse, lin, rad, src, fill_stroke, stroke, line_of

CX = 371.0                      # her centre line (between the eye balls 274.2 and 466.9)
LW = 6.0                        # outline width of the close-up

# Eye openings: centre (x, y down) and side (-1: the eye on the viewer's left, outer corner -x).
EYE_L = (274.18, yd(708.0), -1)
EYE_R = (466.86, yd(709.0), 1)
EYES = (EYE_L, EYE_R)
EYE_SX, EYE_SY = 3.73, 3.2      # the girl's 30 x 30 eye, opened to 112 x 96
BALL_L = (274.179962, yd(704.683533))
BALL_R = (466.863495, yd(705.681885))
IRIS_RX, IRIS_RY = 43.0, 46.0

# Face outline, right half (y down), from the crown to the chin; the left half is its mirror.
FACE_R = [(CX, yd(1004)), (CX + 108, yd(994)), (CX + 194, yd(957)), (CX + 256, yd(888)),
          (CX + 286, yd(800)), (CX + 293, yd(720)), (CX + 291, yd(650)), (CX + 277, yd(590)),
          (CX + 247, yd(535)), (CX + 199, yd(490)), (CX + 134, yd(460)), (CX + 64, yd(447))]
CHIN = (CX, yd(444))


def mirror_x(pts, cx=CX):
    return [(2 * cx - x, y) for (x, y) in reversed(pts)]


FACE = FACE_R + [CHIN] + mirror_x(FACE_R[1:])

# Brows: centre line (Y up) and thickness; the right brow mirrors the left about the eyes' middle.
EYES_MID = (274.179962 + 466.863495) / 2
BROW_L = [(204, 771), (236, 786), (270, 792), (305, 790), (338, 783)]
BROW_R = [(2 * EYES_MID - x, y) for (x, y) in reversed(BROW_L)]
BROW_W = 13.0

# Lower edge of the head towel across the forehead (Y up), left to right.
TOWEL_RIM = [(CX - 306, 690), (CX - 296, 745), (CX - 272, 792), (CX - 232, 828), (CX - 170, 852),
             (CX - 90, 866), (CX, 871), (CX + 90, 866), (CX + 170, 852), (CX + 232, 828),
             (CX + 272, 792), (CX + 296, 745), (CX + 306, 690)]

MOUTH = (374.015961, yd(553.931152))
NOSE = (CX + 1, yd(628))
CHEEKS = ((CX - 176, yd(612)), (CX + 176, yd(612)))


# ------------------------------------------------------------------------------ shapes

def eye_pts(cx, cy, side, grow=0.0):
    """The eye opening (the girl's eye shape, opened up), grown outwards by grow units."""
    base = [(-15, 1), (-11, -11), (0, -16), (11, -12), (15, -1), (11, 10), (0, 14), (-11, 10)]
    pts = []
    for (x, y) in base:
        x, y = x * EYE_SX, y * EYE_SY
        if side > 0:
            x = -x
        d = math.hypot(x, y) or 1.0
        pts.append((cx + x + x / d * grow, cy + y + y / d * grow))
    return pts


def eye_path(ctx, eye, grow=0.0):
    smooth(ctx, eye_pts(eye[0], eye[1], eye[2], grow))


def face_path(ctx):
    smooth(ctx, FACE, t=0.9)


def brow_outline(centre):
    """A tapered brow around its centre line (Y up points), as a closed y-down outline."""
    pts = [(x, yd(y)) for (x, y) in centre]
    n = len(pts)
    top, bottom = [], []
    for i, (x, y) in enumerate(pts):
        a = pts[max(0, i - 1)]
        b = pts[min(n - 1, i + 1)]
        dx, dy = b[0] - a[0], b[1] - a[1]
        d = math.hypot(dx, dy) or 1.0
        w = BROW_W * (0.5 + 0.5 * math.sin(math.pi * (i + 0.6) / (n + 0.2)))
        nx, ny = dy / d * w / 2, -dx / d * w / 2
        top.append((x + nx, y + ny))
        bottom.append((x - nx, y - ny))
    return top + list(reversed(bottom))


def brows_path(ctx):
    for centre in (BROW_L, BROW_R):
        smooth(ctx, brow_outline(centre), t=0.8)


def rim_path(ctx, lift=0.0):
    smooth(ctx, [(x, yd(y + lift)) for (x, y) in TOWEL_RIM], closed=False)


# ------------------------------------------------------------------------------ layers

def draw_eye_white(ctx):
    for eye in EYES:
        ctx.new_path(); eye_path(ctx, eye, grow=7)
        cy = eye[1]
        src(ctx, lin(0, cy - 58, 0, cy + 50, [(0, "#DCD2EE"), (0.3, "#FFFFFF"), (1, "#FFFFFF")]))
        ctx.fill()


def draw_eye_ball(ctx, ball):
    x, y = ball
    ctx.new_path(); ellipse(ctx, x, y, IRIS_RX, IRIS_RY)
    src(ctx, lin(0, y - IRIS_RY, 0, y + IRIS_RY, [(0, P.IRIS_DEEP), (0.5, P.IRIS), (1, P.IRIS_GLOW)]))
    ctx.fill_preserve()
    stroke(ctx, P.IRIS_DEEP, 4)
    # a ring of lighter flecks round the pupil
    for k in range(12):
        a = k * math.pi / 6 + 0.2
        ctx.new_path()
        ctx.move_to(x + math.cos(a) * 27, y + 2 + math.sin(a) * 29)
        ctx.line_to(x + math.cos(a) * 37, y + 2 + math.sin(a) * 39)
        stroke(ctx, P.rgba(P.IRIS_GLOW, 0.45), 3)
    ctx.new_path(); ellipse(ctx, x, y + 2, 22, 24)
    src(ctx, P.PUPIL); ctx.fill()
    ctx.new_path(); ellipse(ctx, x - 15, y - 17, 14, 15)
    src(ctx, (1, 1, 1, 0.97)); ctx.fill()
    ctx.new_path(); ellipse(ctx, x + 16, y + 17, 7, 7)
    src(ctx, (1, 1, 1, 0.9)); ctx.fill()


def draw_left_eye_ball(ctx):
    draw_eye_ball(ctx, BALL_L)


def draw_right_eye_ball(ctx):
    draw_eye_ball(ctx, BALL_R)


HAIR = P.HAIR["chestnut"]
ROBE = "#F7C6DE"
ROBE_TRIM = "#FFF4FA"


def draw_hair_behind(ctx):
    """Her chestnut hair falls from under the towel behind her ears and neck."""
    base, shade, shine = HAIR
    for s in (-1, 1):
        pts = [(CX + s * 262, yd(860)), (CX + s * 318, yd(760)), (CX + s * 344, yd(640)),
               (CX + s * 346, yd(520)), (CX + s * 326, yd(420)), (CX + s * 272, yd(352)),
               (CX + s * 150, yd(360)), (CX + s * 210, yd(620))]
        ctx.new_path(); smooth(ctx, pts, t=0.9)
        fill_stroke(ctx, lin(0, yd(860), 0, yd(350), [(0, base), (1, shade)]), line_of(shade, 0.45), LW)
        for k in range(3):
            ctx.new_path()
            ctx.move_to(CX + s * (300 + 12 * k), yd(720 - 20 * k))
            ctx.curve_to(CX + s * (318 + 10 * k), yd(620), CX + s * (318 + 8 * k), yd(520), CX + s * (290 + 10 * k), yd(420 + 15 * k))
            stroke(ctx, P.rgba(shine, 0.55), 5)


def draw_neck_and_robe(ctx):
    skin = P.mix(P.SKIN, P.SKIN_SHADE, 0.25)
    neck = [(CX - 66, yd(500)), (CX + 66, yd(500)), (CX + 72, yd(350)), (CX - 72, yd(350))]
    ctx.new_path(); smooth(ctx, neck, t=0.4)
    fill_stroke(ctx, skin, P.SKIN_LINE, LW)
    ctx.save(); ctx.new_path(); smooth(ctx, neck, t=0.4); ctx.clip()
    src(ctx, lin(0, yd(470), 0, yd(420), [(0, P.rgba(P.SKIN_SHADE, 0.95)), (1, P.rgba(P.SKIN_SHADE, 0))]))
    ctx.paint(); ctx.restore()
    # a soft bath robe over the shoulders, its white collar crossing under the chin
    robe = [(CX - 420, yd(300)), (CX - 330, yd(352)), (CX - 190, yd(392)), (CX - 80, yd(402)),
            (CX, yd(300)), (CX + 80, yd(402)), (CX + 190, yd(392)), (CX + 330, yd(352)),
            (CX + 420, yd(300)), (CX + 420, yd(100)), (CX - 420, yd(100))]
    ctx.new_path(); smooth(ctx, robe, t=0.5)
    fill_stroke(ctx, lin(0, yd(400), 0, yd(150), [(0, ROBE), (1, P.mix(ROBE, P.PINK, 0.35))]), line_of(ROBE, 0.5), LW)
    for s in (-1, 1):
        collar = [(CX + s * 96, yd(410)), (CX + s * 40, yd(340)), (CX - s * 30, yd(200)),
                  (CX - s * 10, yd(170)), (CX + s * 60, yd(290)), (CX + s * 150, yd(398))]
        ctx.new_path(); smooth(ctx, collar, t=0.6)
        fill_stroke(ctx, ROBE_TRIM, line_of(ROBE, 0.45), LW * 0.8)
        for k in range(5):     # terry loops on the collar
            t = (k + 0.5) / 5
            x = CX + s * (86 - 120 * t)
            y = yd(396 - 190 * t)
            ctx.new_path(); ellipse(ctx, x, y, 6, 4)
            src(ctx, P.rgba(P.PINK_PALE, 0.9)); ctx.fill()


def draw_ears(ctx):
    for s in (-1, 1):
        ex, ey = CX + s * 290, yd(664)
        ctx.new_path(); ellipse(ctx, ex, ey, 34, 56)
        fill_stroke(ctx, P.SKIN, P.SKIN_LINE, LW)
        ctx.new_path()
        ctx.move_to(ex + s * 10, ey - 34)
        ctx.curve_to(ex - s * 16, ey - 30, ex - s * 18, ey + 22, ex + s * 2, ey + 30)
        stroke(ctx, P.SKIN_SHADE, 6)


def draw_face_skin(ctx):
    ctx.new_path(); face_path(ctx)
    skin = lin(0, yd(1000), 0, yd(440), [(0, P.SKIN), (0.7, P.SKIN), (1, P.mix(P.SKIN, P.SKIN_SHADE, 0.3))])
    fill_stroke(ctx, skin, P.SKIN_LINE, LW)
    # soft light on the forehead and the cheeks, rosy cheeks with three little strokes
    for (x, y, rx, ry) in ((CX, yd(830), 170, 60), (CX - 150, yd(650), 70, 40), (CX + 150, yd(650), 70, 40)):
        ctx.new_path(); ellipse(ctx, x, y, rx, ry)
        src(ctx, rad(x, y, max(rx, ry), [(0, P.rgba(P.SKIN_LIGHT, 0.7)), (1, P.rgba(P.SKIN_LIGHT, 0))]))
        ctx.fill()
    for (x, y) in CHEEKS:
        ctx.new_path(); ellipse(ctx, x, y, 62, 34)
        src(ctx, rad(x, y, 62, [(0, P.rgba(P.BLUSH, 0.55)), (0.6, P.rgba(P.BLUSH, 0.3)), (1, P.rgba(P.BLUSH, 0))]))
        ctx.fill()
        for k in range(3):
            ctx.new_path(); ctx.move_to(x - 24 + k * 20, y + 10); ctx.line_to(x - 16 + k * 20, y - 8)
            stroke(ctx, P.rgba("#FF6F8E", 0.45), 4)
    # nose: a tiny curve with a light dot
    nx, ny = NOSE
    ctx.new_path(); ctx.move_to(nx - 14, ny - 2); ctx.curve_to(nx - 6, ny + 10, nx + 6, ny + 10, nx + 14, ny - 2)
    stroke(ctx, P.SKIN_LINE, 5)
    ctx.new_path(); ellipse(ctx, nx - 4, ny - 14, 6, 4)
    src(ctx, P.rgba("#FFFFFF", 0.5)); ctx.fill()
    # brows
    ctx.new_path(); brows_path(ctx)
    src(ctx, P.BROW); ctx.fill()


def cut_eye_openings(ctx):
    ctx.set_operator(cairo.OPERATOR_CLEAR)
    for eye in EYES:
        ctx.new_path(); eye_path(ctx, eye)
        ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)


def draw_lids(ctx):
    """Upper lash line with three flicks and a soft lower lid, over the edge of each opening."""
    for eye in EYES:
        cx, cy, side = eye
        pts = eye_pts(cx, cy, side)
        upper = pts[0:5]
        ctx.new_path(); smooth(ctx, upper, closed=False)
        stroke(ctx, P.LASH, 11)
        ox, oy = upper[0]
        out = -1 if side < 0 else 1       # the outer side, in x
        for k, (dx, dy, length) in enumerate(((1.0, -0.3, 30), (0.9, -0.8, 26))):    # outer flicks only: the brows' stray hairs must not look like lashes
            bx, by = upper[k][0] - out * (6 if k else 0), upper[k][1] + (3 if k else 0)
            ex, ey = bx + out * dx * length, by + dy * length
            ctx.new_path(); ctx.move_to(bx, by)
            ctx.curve_to(bx + (ex - bx) * 0.4, by + (ey - by) * 0.15, ex, ey + 4, ex, ey)
            stroke(ctx, P.LASH, 8)
        ctx.new_path(); smooth(ctx, [pts[0], pts[7], pts[6], pts[5], pts[4]], closed=False)
        stroke(ctx, P.rgba(P.LASH, 0.45), 4)
        # lid crease
        ctx.new_path()
        ctx.move_to(cx - 40, cy - 64); ctx.curve_to(cx - 14, cy - 76, cx + 14, cy - 76, cx + 40, cy - 64)
        stroke(ctx, P.rgba(P.SKIN_LINE, 0.35), 3.5)


def draw_character(ctx):
    draw_hair_behind(ctx)
    draw_neck_and_robe(ctx)
    draw_ears(ctx)
    ctx.push_group()
    draw_face_skin(ctx)
    cut_eye_openings(ctx)
    draw_lids(ctx)
    ctx.pop_group_to_source(); ctx.paint()
    # temple locks of her chestnut hair, peeping out under the towel
    base, shade, shine = HAIR
    for s in (-1, 1):
        pts = [(CX + s * 250, yd(830)), (CX + s * 292, yd(790)), (CX + s * 300, yd(730)),
               (CX + s * 284, yd(700)), (CX + s * 276, yd(760))]
        ctx.new_path(); smooth(ctx, pts, t=0.8)
        fill_stroke(ctx, base, line_of(shade, 0.45), LW * 0.8)


TOWEL = "#FFB8D6"
TOWEL_SHADE = "#F08DB8"
TOWEL_LIGHT = "#FFE3F0"


def terry(ctx, x0, y0, x1, y1, step=22, alpha=0.45, seed=1):
    """Little loops of terry cloth over the current clip."""
    k = seed
    y = y0
    row = 0
    while y <= y1:
        x = x0 + (step / 2 if row % 2 else 0)
        while x <= x1:
            k = (k * 1103515245 + 12345) & 0x7FFFFFFF
            jx, jy = (k % 7) - 3, ((k >> 8) % 7) - 3
            ctx.new_path(); ellipse(ctx, x + jx, y + jy, 4.5, 3.5)
            src(ctx, P.rgba("#FFFFFF", alpha)); ctx.fill()
            ctx.new_path(); ellipse(ctx, x + jx + 2, y + jy + 3, 3, 2)
            src(ctx, P.rgba(TOWEL_SHADE, alpha * 0.6)); ctx.fill()
            x += step
        y += step * 0.8
        row += 1


def bumpy(pts, amp=5.0, every=26.0):
    """A fluffy outline: points along a closed polyline pushed in and out a little."""
    out = []
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % n]
        d = math.hypot(x1 - x0, y1 - y0)
        m = max(1, int(d / every))
        for j in range(m):
            t = j / m
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            nx, ny = (y1 - y0) / (d or 1), -(x1 - x0) / (d or 1)
            s = amp if (len(out) % 2) else -amp * 0.4
            out.append((x + nx * s, y + ny * s))
    return out


def towel_outline():
    """The wrapped towel: over the crown from one side of her head to the other, its rolled rim
    across the top of the forehead."""
    outer = [(CX - 318, yd(684)), (CX - 334, yd(770)), (CX - 318, yd(860)), (CX - 270, yd(935)),
             (CX - 190, yd(984)), (CX - 90, yd(1004)), (CX, yd(1008)), (CX + 90, yd(1004)),
             (CX + 190, yd(984)), (CX + 270, yd(935)), (CX + 318, yd(860)), (CX + 334, yd(770)),
             (CX + 318, yd(684))]
    inner = [(x, yd(y)) for (x, y) in reversed(TOWEL_RIM)]
    return outer + inner[1:-1]


def draw_towel(ctx):
    outline = towel_outline()
    ctx.new_path(); smooth(ctx, bumpy(outline, 3.0, 30), t=0.7)
    fill_stroke(ctx, lin(0, yd(1008), 0, yd(690), [(0, TOWEL_LIGHT), (0.55, TOWEL), (1, TOWEL_SHADE)]),
                line_of(TOWEL_SHADE, 0.45), LW)
    ctx.save(); ctx.new_path(); smooth(ctx, outline, t=0.7); ctx.clip()
    terry(ctx, CX - 340, yd(1010), CX + 340, yd(680), seed=7)
    # folds sweeping up to the twist at the front
    for s in (-1, 1):
        for k in range(3):
            ctx.new_path()
            ctx.move_to(CX + s * (300 - 40 * k), yd(760 + 50 * k))
            ctx.curve_to(CX + s * (250 - 50 * k), yd(900 + 10 * k), CX + s * (150 - 30 * k), yd(960 - 10 * k), CX + s * 30, yd(950 - 8 * k))
            stroke(ctx, P.rgba(TOWEL_SHADE, 0.55), 6)
    ctx.restore()
    # the rolled rim: a fat white-striped roll along the forehead
    ctx.new_path(); rim_path(ctx, 16)
    stroke(ctx, line_of(TOWEL_SHADE, 0.45), 40)
    ctx.new_path(); rim_path(ctx, 16)
    stroke(ctx, TOWEL, 34)
    ctx.new_path(); rim_path(ctx, 19)
    stroke(ctx, P.rgba("#FFFFFF", 0.9), 9)
    ctx.new_path(); rim_path(ctx, 8)
    stroke(ctx, P.rgba(TOWEL_SHADE, 0.7), 4)
    # the twist at the front of the crown
    for s in (-1, 1):
        pts = [(CX, yd(905)), (CX + s * 50, yd(950)), (CX + s * 64, yd(985)), (CX + s * 20, yd(975))]
        ctx.new_path(); smooth(ctx, pts, t=0.8)
        fill_stroke(ctx, lin(0, yd(990), 0, yd(900), [(0, TOWEL_LIGHT), (1, TOWEL)]), line_of(TOWEL_SHADE, 0.45), LW * 0.8)
    ctx.new_path(); ellipse(ctx, CX, yd(925), 26, 24)
    fill_stroke(ctx, rad(CX - 6, yd(932), 30, [(0, TOWEL_LIGHT), (1, TOWEL)]), line_of(TOWEL_SHADE, 0.45), LW * 0.8)


def draw_lips(ctx):
    cx, cy = MOUTH
    s = 3.6
    ctx.new_path()
    ctx.move_to(cx - 11 * s, cy - 1 * s)
    ctx.curve_to(cx - 7 * s, cy - 5 * s, cx - 3 * s, cy - 5 * s, cx, cy - 3 * s)
    ctx.curve_to(cx + 3 * s, cy - 5 * s, cx + 7 * s, cy - 5 * s, cx + 11 * s, cy - 1 * s)
    ctx.curve_to(cx + 8 * s, cy + 7 * s, cx - 8 * s, cy + 7 * s, cx - 11 * s, cy - 1 * s)
    ctx.close_path()
    fill_stroke(ctx, lin(0, cy - 5 * s, 0, cy + 6 * s, [(0, P.LIPS), (1, P.LIPS_LIGHT)]), line_of(P.LIPS, 0.45), 4.5)
    ctx.new_path(); ctx.move_to(cx - 10 * s, cy - 1 * s)
    ctx.curve_to(cx - 4 * s, cy + 2 * s, cx + 4 * s, cy + 2 * s, cx + 10 * s, cy - 1 * s)
    stroke(ctx, line_of(P.LIPS, 0.5), 4)
    ctx.new_path(); ellipse(ctx, cx + 3 * s, cy + 2.6 * s, 10, 4.5)
    src(ctx, (1, 1, 1, 0.6)); ctx.fill()


# ------------------------------------------------------------------------------ the dirt

MUD = "#8C5E3F"
# mud spots: (x, Y up, radius)
MUD_SPOTS = [(300, 830, 20), (452, 826, 17), (176, 684, 28), (568, 692, 24), (210, 594, 32),
             (546, 588, 28), (262, 520, 22), (486, 506, 24), (372, 486, 22), (344, 642, 15),
             (371, 764, 15), (186, 766, 16), (562, 772, 15), (430, 612, 12)]


def blob(ctx, x, y, r, seed):
    pts = []
    for k in range(9):
        a = k * 2 * math.pi / 9 + seed
        rr = r * (1 + 0.14 * math.sin(seed * 3.1 + k * 2.3))
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr * 0.86))
    smooth(ctx, pts)


def draw_dirt(ctx):
    for i, (x, y, r) in enumerate(MUD_SPOTS):
        y = yd(y)
        ctx.new_path(); blob(ctx, x, y, r, i * 0.7)
        src(ctx, rad(x - r * 0.2, y - r * 0.2, r * 1.15, [(0, P.rgba(MUD, 0.62)), (0.7, P.rgba(MUD, 0.5)),
                                                         (1, P.rgba(MUD, 0.15))]))
        ctx.fill()
        for k in range(3):   # little splashes round each spot
            a = i * 1.7 + k * 2.1
            ctx.new_path(); ellipse(ctx, x + math.cos(a) * r * 1.45, y + math.sin(a) * r * 1.3, r * 0.16, r * 0.14)
            src(ctx, P.rgba(MUD, 0.5)); ctx.fill()


# ------------------------------------------------------------------------------ brows, spots

# Stray hairs: (x, Y up) from the table, the angle they point to (degrees, Y up), a curl.
HAIRS = [(248.222595, 800.526123, 112, 1), (293.148804, 783.554016, 78, -1), (303.132416, 785.55072, -62, 1),
         (445.897919, 783.554016, 100, 1), (475.848755, 793.537598, 84, -1), (517.779846, 788.545776, 58, 1)]
HAIR_LEN = 32.0
HAIR_COLOUR = "#5A3528"


def draw_stray_hair(ctx, i):
    x, y, ang, curl = HAIRS[i]
    y = yd(y)
    a = math.radians(ang)
    ux, uy = math.cos(a), -math.sin(a)
    nx, ny = -uy, ux
    h = HAIR_LEN / 2
    x0, y0 = x - ux * h, y - uy * h
    x1, y1 = x + ux * h, y + uy * h
    bend = 7 * curl
    ctx.new_path(); ctx.move_to(x0, y0)
    ctx.curve_to(x0 + ux * h * 0.7 + nx * bend, y0 + uy * h * 0.7 + ny * bend,
                 x1 - ux * h * 0.5 + nx * bend * 1.4, y1 - uy * h * 0.5 + ny * bend * 1.4, x1, y1)
    stroke(ctx, P.rgba("#FFF4EC", 0.8), 6.5)     # a light edge: the hair reads on the brow too
    ctx.new_path(); ctx.move_to(x0, y0)
    ctx.curve_to(x0 + ux * h * 0.7 + nx * bend, y0 + uy * h * 0.7 + ny * bend,
                 x1 - ux * h * 0.5 + nx * bend * 1.4, y1 - uy * h * 0.5 + ny * bend * 1.4, x1, y1)
    stroke(ctx, HAIR_COLOUR, 3.4)


def draw_pimple_dot(ctx, x, y):
    """The sore spot under a pimple: a soft darker red mark, still there once it is gone."""
    y = yd(y)
    ctx.new_path(); ellipse(ctx, x, y, 16, 15)
    src(ctx, rad(x, y, 16, [(0, P.rgba("#A8464F", 0.9)), (0.6, P.rgba("#C0625F", 0.75)), (1, P.rgba("#D98F84", 0.0))]))
    ctx.fill()


def draw_pimple(ctx, x, y):
    """A small red pimple: a shiny round bump."""
    y = yd(y)
    ctx.new_path(); ellipse(ctx, x, y, 11, 10.5)
    src(ctx, rad(x - 3, y - 3, 13, [(0, "#FFB0B6"), (0.35, "#FF6B78"), (0.8, P.RED), (1, "#C8344B")]))
    ctx.fill_preserve()
    stroke(ctx, P.rgba("#A52A45", 0.85), 1.8)
    ctx.new_path(); ellipse(ctx, x - 3.5, y - 4, 3.4, 2.6)
    src(ctx, (1, 1, 1, 0.9)); ctx.fill()


DARK = "#7E6A9E"


def draw_dark_circle(ctx, eye):
    """A lilac-grey shadow hugging the lower lid and rising up both sides of the eye."""
    cx, cy, side = eye
    ctx.save()
    ctx.rectangle(cx - 120, cy - 20, 240, 200)       # only below the eye's upper third
    ctx.clip()
    ctx.push_group()
    ctx.new_path(); ellipse(ctx, cx, cy + 10, 73, 66)
    src(ctx, rad(cx, cy + 2, 76, [(0, P.rgba(DARK, 0.7)), (0.72, P.rgba(DARK, 0.55)), (1, P.rgba(DARK, 0.0))]))
    ctx.fill()
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    ctx.new_path(); eye_path(ctx, eye, grow=2)
    src(ctx, (0, 0, 0, 1)); ctx.fill()
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source(); ctx.paint()
    ctx.restore()
    # two tired little lines under the lid
    for k, (w, d) in enumerate(((36, 54), (26, 66))):
        ctx.new_path()
        ctx.move_to(cx - w, cy + d - 8); ctx.curve_to(cx - w / 2, cy + d, cx + w / 2, cy + d, cx + w, cy + d - 8)
        stroke(ctx, P.rgba("#6A5689", 0.45 - 0.12 * k), 3)


# ------------------------------------------------------------------------------ masks

def mask_outline(cx):
    """The cream spread over her face: inside the face, below the towel's rim, with a soft
    wavy edge; cx is the middle the mask is spread round."""
    pts = []
    for k in range(40):
        t = k / 40.0
        a = 2 * math.pi * t
        rx = 262 + 8 * math.sin(a * 7)
        ry = (204 if math.cos(a) < 0 else 188) + 7 * math.cos(a * 5)
        x = cx + math.sin(a) * rx
        y = yd(660) - math.cos(a) * ry
        if y > yd(664):      # the lower half narrows towards the chin
            f = (y - yd(664)) / 204.0
            x = cx + (x - cx) * (1 - 0.22 * f * f)
        pts.append((x, y))
    return pts


def mask_holes(ctx):
    for eye in EYES:
        ctx.new_path(); eye_path(ctx, eye, grow=15)
        ctx.fill()
    mx, my = MOUTH
    ctx.new_path(); ellipse(ctx, mx, my, 58, 34); ctx.fill()
    ctx.new_path(); ellipse(ctx, NOSE[0], NOSE[1] + 2, 18, 9); ctx.fill()


def draw_mask(ctx, base, light, deep, cx, seed):
    ctx.push_group()
    outline = mask_outline(cx)
    ctx.new_path(); smooth(ctx, outline, t=0.9)
    src(ctx, lin(0, yd(870), 0, yd(450), [(0, P.rgba(light, 0.97)), (0.5, P.rgba(base, 0.97)), (1, P.rgba(deep, 0.97))]))
    ctx.fill_preserve()
    stroke(ctx, P.rgba(deep, 0.9), 5)
    ctx.save(); ctx.new_path(); smooth(ctx, outline, t=0.9); ctx.clip()
    # swirls of cream
    k = seed
    for i in range(22):
        k = (k * 1103515245 + 12345) & 0x7FFFFFFF
        x = cx - 220 + (k % 440)
        y = yd(480) - ((k >> 9) % 360)
        r = 16 + (k >> 4) % 14
        ctx.new_path(); ctx.arc(x, y, r, math.pi * (0.9 + (i % 3) * 0.2), math.pi * (1.9 + (i % 2) * 0.3))
        stroke(ctx, P.rgba("#FFFFFF", 0.55), 5)
        ctx.new_path(); ctx.arc(x + 2, y + 4, r, math.pi * 0.1, math.pi * 0.7)
        stroke(ctx, P.rgba(deep, 0.35), 4)
    ctx.restore()
    ctx.set_operator(cairo.OPERATOR_DEST_OUT)
    src(ctx, (0, 0, 0, 1))
    mask_holes(ctx)
    ctx.set_operator(cairo.OPERATOR_OVER)
    ctx.pop_group_to_source(); ctx.paint()
    # a creamy rim round each hole
    for eye in EYES:
        ctx.new_path(); eye_path(ctx, eye, grow=15)
        stroke(ctx, P.rgba(deep, 0.8), 4)
    ctx.new_path(); ellipse(ctx, MOUTH[0], MOUTH[1], 58, 34)
    stroke(ctx, P.rgba(deep, 0.8), 4)


MINT_CREAM = ("#A6EDD5", "#E2FBF1", "#5FCDA8")
PINK_CREAM = ("#FFB0CD", "#FFE1EC", "#F07AA8")


def draw_mask_1(ctx):
    draw_mask(ctx, *MINT_CREAM, cx=CX + 4, seed=11)


def draw_mask_2(ctx):
    draw_mask(ctx, *PINK_CREAM, cx=CX + 2, seed=23)


# ------------------------------------------------------------------------------ cucumbers, drops

def draw_cucumber(ctx, x, y, r, turn=0.0):
    """A round cucumber slice: dark rind, pale ring, juicy flesh and a star of seeds."""
    ctx.new_path(); ellipse(ctx, x, y, r, r)
    fill_stroke(ctx, rad(x, y, r, [(0, "#4FAE55"), (1, "#2E8A43")]), "#2A5E3A", max(2.0, r * 0.05))
    ctx.new_path(); ellipse(ctx, x, y, r * 0.9, r * 0.9)
    src(ctx, "#BDE89A"); ctx.fill()
    ctx.new_path(); ellipse(ctx, x, y, r * 0.82, r * 0.82)
    src(ctx, rad(x - r * 0.2, y - r * 0.2, r * 0.9, [(0, "#F2FFD9"), (0.6, "#D8F4B0"), (1, "#C3EA95")]))
    ctx.fill()
    for k in range(3):     # the three seed chambers
        a = turn + k * 2 * math.pi / 3
        ctx.new_path(); ellipse(ctx, x + math.cos(a) * r * 0.3, y + math.sin(a) * r * 0.3, r * 0.26, r * 0.13, a)
        src(ctx, P.rgba("#E9FAD2", 0.95)); ctx.fill()
        for j in (-1, 0, 1):
            sx = x + math.cos(a) * r * (0.3 + 0.12 * j)
            sy = y + math.sin(a) * r * (0.3 + 0.12 * j)
            ctx.new_path(); ellipse(ctx, sx, sy, r * 0.06, r * 0.035, a)
            src(ctx, "#A9D98A"); ctx.fill()
    ctx.new_path(); ctx.arc(x, y, r * 0.7, math.pi * 1.1, math.pi * 1.45)
    stroke(ctx, P.rgba("#FFFFFF", 0.8), max(1.5, r * 0.07))


CUCUMBER_R = 70.0
LEFT_EYE_CUCUMBER = (276.176697, 705.681885)
RIGHT_EYE_CUCUMBER = (471.855286, 697.695007)


def draw_left_slice(ctx):
    draw_cucumber(ctx, LEFT_EYE_CUCUMBER[0], yd(LEFT_EYE_CUCUMBER[1]), CUCUMBER_R, 0.3)


def draw_right_slice(ctx):
    draw_cucumber(ctx, RIGHT_EYE_CUCUMBER[0], yd(RIGHT_EYE_CUCUMBER[1]), CUCUMBER_R, 1.2)


def draw_drop(ctx, x, y, s=1.0):
    """A fat, shiny water drop, point up."""
    y = yd(y)
    ctx.new_path()
    ctx.move_to(x, y - 20 * s)
    ctx.curve_to(x + 5 * s, y - 10 * s, x + 14 * s, y - 2 * s, x + 14 * s, y + 7 * s)
    ctx.curve_to(x + 14 * s, y + 15 * s, x + 7 * s, y + 20 * s, x, y + 20 * s)
    ctx.curve_to(x - 7 * s, y + 20 * s, x - 14 * s, y + 15 * s, x - 14 * s, y + 7 * s)
    ctx.curve_to(x - 14 * s, y - 2 * s, x - 5 * s, y - 10 * s, x, y - 20 * s)
    ctx.close_path()
    fill_stroke(ctx, lin(0, y - 20 * s, 0, y + 20 * s, [(0, P.rgba("#D8F3FF", 0.9)), (1, P.rgba(P.SKY, 0.95))]),
                P.rgba(P.SKY_DEEP, 0.9), 2.0 * s)
    ctx.new_path(); ellipse(ctx, x - 5 * s, y + 5 * s, 3.6 * s, 6 * s, 0.3)
    src(ctx, (1, 1, 1, 0.9)); ctx.fill()
    ctx.new_path(); ellipse(ctx, x + 6 * s, y + 12 * s, 2 * s, 2 * s)
    src(ctx, (1, 1, 1, 0.7)); ctx.fill()
