"""The girl herself: body, face and the face layers, drawn once in design units (y down)."""
import math

import cairo

import palette as P
from draw import (smooth, ellipse, mirror, mirror_pts, lin, rad, src, fill_stroke, stroke,
                  line_of, sparkle)

CX = 396.0            # her centre line
EYE_Y = 1024 - 918.332642
EYE_L = (373.017639, EYE_Y)
EYE_R = (418.94223, EYE_Y)
LW = 2.2              # outline width at scale 1

HEAD_R = [(396, 34), (431, 38), (455, 57), (464, 90), (465, 120), (459, 143), (445, 159),
          (422, 168)]
HEAD = HEAD_R + [(396, 171)] + mirror(HEAD_R)[:-1]
HEAD = [(396, 34)] + HEAD_R[1:] + [(396, 171)] + mirror(HEAD_R[1:])

TORSO = [(381, 190), (360, 196), (344, 205), (338, 222), (343, 250), (351, 284), (363, 322),
         (355, 356), (350, 394), (354, 430), (396, 442), (438, 430), (442, 394), (437, 356),
         (429, 322), (441, 284), (449, 250), (454, 222), (448, 205), (432, 196), (411, 190)]
NECK = [(383, 148), (409, 148), (410, 175), (412, 196), (380, 196), (382, 175)]

ARM_DOWN_L = [(350, 214, 30), (332, 266, 25), (318, 318, 21), (304, 370, 19), (291, 420, 16)]
ARM_WAVE_R = [(442, 214, 30), (472, 198, 25), (496, 178, 21), (511, 142, 19), (517, 106, 16)]
LEG_L = [(376, 392, 48), (378, 510, 40), (380, 615, 30), (381, 700, 29), (382, 780, 23), (382, 846, 18)]
FOOT_L = [(372, 838), (391, 838), (393, 866), (393, 889), (374, 894), (350, 894), (341, 888),
          (348, 876), (368, 862)]

POSES = {
    # arms: (left arm joints, right arm joints); joints are (x, y, width)
    "stand": ([ARM_DOWN_L, [(2 * CX - x, y, w) for (x, y, w) in ARM_DOWN_L]]),
    "wave": ([ARM_DOWN_L, ARM_WAVE_R]),
}


def mirror_joints(j):
    return [(2 * CX - x, y, w) for (x, y, w) in j]


def limb_outline(joints):
    """Closed outline around a polyline of (x, y, width) joints, rounded at both ends."""
    left, right = [], []
    n = len(joints)
    for i, (x, y, w) in enumerate(joints):
        if i == 0:
            dx, dy = joints[1][0] - x, joints[1][1] - y
        elif i == n - 1:
            dx, dy = x - joints[i - 1][0], y - joints[i - 1][1]
        else:
            dx, dy = joints[i + 1][0] - joints[i - 1][0], joints[i + 1][1] - joints[i - 1][1]
        d = math.hypot(dx, dy) or 1.0
        nx, ny = -dy / d * w / 2, dx / d * w / 2
        left.append((x + nx, y + ny))
        right.append((x - nx, y - ny))
    x0, y0, w0 = joints[0]
    x1, y1, w1 = joints[-1]
    d0 = math.hypot(joints[1][0] - x0, joints[1][1] - y0)
    cap0 = (x0 - (joints[1][0] - x0) / d0 * w0 * 0.45, y0 - (joints[1][1] - y0) / d0 * w0 * 0.45)
    d1 = math.hypot(x1 - joints[-2][0], y1 - joints[-2][1])
    cap1 = (x1 + (x1 - joints[-2][0]) / d1 * w1 * 0.45, y1 + (y1 - joints[-2][1]) / d1 * w1 * 0.45)
    return [cap0] + left + [cap1] + list(reversed(right))


def arms(pose):
    a = POSES[pose]
    return a[0], a[1]


def wrist(joints):
    """Centre and direction (unit vector along the forearm) of a wrist."""
    (x0, y0, _), (x1, y1, w) = joints[-2], joints[-1]
    d = math.hypot(x1 - x0, y1 - y0)
    return (x1, y1), ((x1 - x0) / d, (y1 - y0) / d), w


def hand_centre(joints):
    (x, y), (ux, uy), w = wrist(joints)
    return (x + ux * 14, y + uy * 14), math.atan2(uy, ux)


def skin_builders(pose):
    la, ra = arms(pose)
    out = []
    out.append(lambda c: smooth(c, NECK, t=0.6))
    out.append(lambda c: smooth(c, TORSO))
    for j in (la, ra):
        out.append(lambda c, j=j: smooth(c, limb_outline(j), t=0.7))
        (hx, hy), ang = hand_centre(j)
        out.append(lambda c, hx=hx, hy=hy, ang=ang: ellipse(c, hx, hy, 16, 11.5, ang))
    for leg in (LEG_L, mirror_joints(LEG_L)):
        out.append(lambda c, leg=leg: smooth(c, limb_outline(leg), t=0.7))
    out.append(lambda c: smooth(c, FOOT_L))
    out.append(lambda c: smooth(c, mirror(FOOT_L)))
    out.append(lambda c: ellipse(c, 329, 116, 8, 13))
    out.append(lambda c: ellipse(c, 463, 116, 8, 13))
    out.append(lambda c: smooth(c, HEAD))
    return out


def silhouette(ctx, pose="stand"):
    """Path of everything skin-coloured (used to hide hair that falls behind her)."""
    for b in skin_builders(pose):
        b(ctx)


def draw_body(ctx, pose="stand"):
    """The bare girl: skin, simple pale under-clothes, ears, brows and nose."""
    builders = skin_builders(pose)
    line = P.SKIN_LINE
    for b in builders:                     # outline all first, fill after: one clean union
        ctx.new_path(); b(ctx)
        stroke(ctx, line, LW * 2)
    skin = lin(0, 30, 0, 900, [(0, P.SKIN), (1, P.mix(P.SKIN, P.SKIN_SHADE, 0.35))])
    for i, b in enumerate(builders):
        ctx.new_path(); b(ctx)
        src(ctx, skin); ctx.fill()
        if i == 0:   # neck shadow under the chin, before the head covers its top
            ctx.save(); ctx.new_path(); smooth(ctx, NECK, t=0.6); ctx.clip()
            src(ctx, lin(0, 160, 0, 188, [(0, P.rgba(P.SKIN_SHADE, 0.95)), (1, P.rgba(P.SKIN_SHADE, 0.0))]))
            ctx.paint(); ctx.restore()
    # inner ears
    for ex, s in ((329, 1), (463, -1)):
        ctx.new_path(); ctx.move_to(ex + 3 * s, 108)
        ctx.curve_to(ex - 3 * s, 108, ex - 4 * s, 122, ex + 1 * s, 124)
        stroke(ctx, P.SKIN_SHADE, 2)
    # knees
    for kx in (380, 412):
        ctx.new_path(); ctx.arc(kx, 618, 6, 0.3, math.pi - 0.3)
        stroke(ctx, P.rgba(P.SKIN_LINE, 0.5), 1.4)
    # under-clothes: a pale camisole and shorts, always under a dress
    under = [(356, 226), (436, 226), (444, 252), (436, 300), (433, 340), (441, 392), (444, 456),
             (400, 462), (396, 450), (392, 462), (348, 456), (351, 392), (359, 340), (356, 300),
             (348, 252)]
    ctx.new_path(); smooth(ctx, under, t=0.5)
    fill_stroke(ctx, P.PINK_PALE, line_of(P.PINK_PALE, 0.5), 1.6)
    # brows
    for pts in ([(357, 84), (371, 77), (386, 81)], [(406, 81), (421, 77), (435, 84)]):
        ctx.new_path(); smooth(ctx, pts, closed=False)
        stroke(ctx, P.BROW, 3.2)
    # nose
    ctx.new_path(); ctx.move_to(393, 127); ctx.curve_to(395, 130, 398, 130, 400, 127)
    stroke(ctx, P.SKIN_LINE, 1.8)
    # soft cheek light
    for cx in (360, 432):
        ctx.new_path(); ellipse(ctx, cx, 120, 16, 10)
        src(ctx, rad(cx, 120, 16, [(0, P.rgba(P.SKIN_LIGHT, 0.7)), (1, P.rgba(P.SKIN_LIGHT, 0))]))
        ctx.fill()


# ------------------------------------------------------------------------------ face

def eye_pts(cx, cy, side):
    """Eye opening; side -1 for her right eye on the viewer's left (outer corner at -x)."""
    pts = [(cx - 15, cy + 1), (cx - 11, cy - 11), (cx, cy - 16), (cx + 11, cy - 12),
           (cx + 15, cy - 1), (cx + 11, cy + 10), (cx, cy + 14), (cx - 11, cy + 10)]
    if side > 0:
        pts = [(2 * cx - x, y) for (x, y) in pts]
    return pts


def eye_path(ctx, cx, cy, side, inset=0.0):
    pts = eye_pts(cx, cy, side)
    if inset:
        s = 1 - inset
        pts = [(cx + (x - cx) * s, cy + (y - cy) * s) for (x, y) in pts]
    smooth(ctx, pts)


EYES = ((EYE_L[0], EYE_L[1], -1), (EYE_R[0], EYE_R[1], 1))


def draw_eye_whites(ctx):
    for cx, cy, side in EYES:
        ctx.new_path(); eye_path(ctx, cx, cy, side)
        src(ctx, lin(0, cy - 16, 0, cy + 14, [(0, "#E4DDF2"), (0.35, P.EYE_WHITE), (1, P.EYE_WHITE)]))
        ctx.fill_preserve()
        stroke(ctx, P.rgba(P.LASH, 0.35), 1.2)


def draw_eye_ball(ctx, cx, cy, side, iris=P.IRIS, deep=P.IRIS_DEEP, glow=P.IRIS_GLOW):
    ctx.save()
    ctx.new_path(); eye_path(ctx, cx, cy, side, inset=0.1); ctx.clip()
    icx, icy = cx + 0.5 * side, cy + 1.5
    ctx.new_path(); ellipse(ctx, icx, icy, 12, 13)
    src(ctx, lin(0, icy - 13, 0, icy + 13, [(0, deep), (0.55, iris), (1, glow)]))
    ctx.fill_preserve()
    stroke(ctx, deep, 1.4)
    ctx.new_path(); ellipse(ctx, icx, icy + 0.5, 6.2, 7)
    src(ctx, P.PUPIL); ctx.fill()
    ctx.new_path(); ellipse(ctx, icx - 4, icy - 5, 4.2, 4.6)
    src(ctx, (1, 1, 1, 0.97)); ctx.fill()
    ctx.new_path(); ellipse(ctx, icx + 4.5, icy + 5, 2.0, 2.0)
    src(ctx, (1, 1, 1, 0.9)); ctx.fill()
    ctx.restore()


def draw_left_eye_ball(ctx):
    draw_eye_ball(ctx, *EYES[0])


def draw_right_eye_ball(ctx):
    draw_eye_ball(ctx, *EYES[1])


def draw_lashes(ctx):
    for cx, cy, side in EYES:
        s = side
        # upper lid from the inner corner over the top to the outer corner
        inner = (cx - 15 * s * -1, cy - 1) if False else None
        pts = eye_pts(cx, cy, side)
        # pts[0] is outer corner for side -1 (left); for side 1 pts are mirrored
        upper = pts[0:5]
        ctx.new_path(); smooth(ctx, upper, closed=False)
        stroke(ctx, P.LASH, 3.4)
        ox, oy = upper[0]
        # outer flicks
        for k, (dx, dy, l) in enumerate(((-1.0, -0.35, 8), (-0.85, -0.9, 8), (-0.4, -1.0, 6))):
            bx, by = upper[k][0] + (2 * s if k else 0), upper[k][1] + (1 if k else 0)
            ex, ey = bx + dx * l * -s * -1 if False else bx + (dx * l) * (1 if s < 0 else -1), by + dy * l
            ctx.new_path(); ctx.move_to(bx, by)
            ctx.curve_to(bx + (ex - bx) * 0.4, by + (ey - by) * 0.2, ex, ey + 1, ex, ey)
            stroke(ctx, P.LASH, 2.4)
        # lower lash line, outer half
        ctx.new_path(); smooth(ctx, [pts[0], pts[7], pts[6]] if s < 0 else [pts[0], pts[7], pts[6]],
                               closed=False)
        stroke(ctx, P.rgba(P.LASH, 0.55), 1.3)


def draw_eye_shadow(ctx, colour=P.EYE_SHADOW, glitter=True):
    for cx, cy, side in EYES:
        pts = eye_pts(cx, cy, side)
        upper = pts[0:5]
        lid = [(x, y - 1) for (x, y) in upper]
        top = [(x + (x - cx) * 0.12, y - 10 - 4 * (1 - abs(x - cx) / 15.0)) for (x, y) in reversed(upper)]
        ctx.new_path(); smooth(ctx, lid + top, t=0.8)
        src(ctx, lin(0, cy - 30, 0, cy - 8, [(0, P.rgba(colour, 0.0)), (0.55, P.rgba(colour, 0.75)),
                                            (1, P.rgba(P.mix(colour, P.LAVENDER_DEEP, 0.3), 0.95))]))
        ctx.fill()
        if glitter:
            for gx, gy, r in ((-8, -20, 1.6), (2, -23, 1.2), (9, -19, 1.4), (-2, -18, 1.0)):
                sparkle(ctx, cx + gx * -side, cy + gy, r * 1.6)


def draw_blusher(ctx):
    for bx in (362, 434):
        ctx.new_path(); ellipse(ctx, bx, 134, 15, 8.5)
        src(ctx, rad(bx, 134, 15, [(0, P.rgba(P.BLUSH, 0.6)), (0.6, P.rgba(P.BLUSH, 0.35)),
                                    (1, P.rgba(P.BLUSH, 0.0))]))
        ctx.fill()
        for k in range(3):
            ctx.new_path(); ctx.move_to(bx - 6 + k * 5, 136); ctx.line_to(bx - 4 + k * 5, 132)
            stroke(ctx, P.rgba("#FF6F8E", 0.45), 1.1)


def draw_lips(ctx):
    cx, cy = 396.978241, 1024 - 879.396606
    ctx.new_path()
    ctx.move_to(cx - 11, cy - 1)
    ctx.curve_to(cx - 7, cy - 5, cx - 3, cy - 5, cx, cy - 3)
    ctx.curve_to(cx + 3, cy - 5, cx + 7, cy - 5, cx + 11, cy - 1)
    ctx.curve_to(cx + 8, cy + 7, cx - 8, cy + 7, cx - 11, cy - 1)
    ctx.close_path()
    fill_stroke(ctx, lin(0, cy - 5, 0, cy + 6, [(0, P.LIPS), (1, P.LIPS_LIGHT)]), line_of(P.LIPS, 0.45), 1.3)
    ctx.new_path(); ctx.move_to(cx - 10, cy - 1); ctx.curve_to(cx - 4, cy + 2, cx + 4, cy + 2, cx + 10, cy - 1)
    stroke(ctx, line_of(P.LIPS, 0.5), 1.2)
    ctx.new_path(); ellipse(ctx, cx + 3, cy + 2.5, 3, 1.3)
    src(ctx, (1, 1, 1, 0.6)); ctx.fill()


def draw_closed_eyes(ctx):
    """Blink frame: happy closed lids in place of the open eyes."""
    for cx, cy, side in EYES:
        ctx.new_path()
        ctx.move_to(cx - 14, cy)
        ctx.curve_to(cx - 7, cy + 7, cx + 7, cy + 7, cx + 14, cy)
        stroke(ctx, P.LASH, 3.2)
        ox = cx - 14 if side < 0 else cx + 14
        ctx.new_path(); ctx.move_to(ox, cy); ctx.line_to(ox - 5 * (1 if side < 0 else -1), cy - 3)
        stroke(ctx, P.LASH, 2.4)


def draw_face_layers(ctx, blink=False, smile=False):
    """All face layers in the game's order (shadow, whites, lashes, blusher, eye balls, lips).

    blink: closed eyes instead of open ones; smile: a wide open smile instead of the lips."""
    mouth = draw_open_smile if smile else draw_lips
    if blink:
        draw_eye_shadow(ctx); draw_blusher(ctx); draw_closed_eyes(ctx); mouth(ctx)
        return
    draw_eye_shadow(ctx)
    draw_eye_whites(ctx)
    draw_lashes(ctx)
    draw_blusher(ctx)
    draw_left_eye_ball(ctx)
    draw_right_eye_ball(ctx)
    mouth(ctx)


def draw_open_smile(ctx):
    """A wide happy smile for the main menu (same place as the lips)."""
    cx, cy = 396.978241, 1024 - 879.396606
    ctx.new_path()
    ctx.move_to(cx - 11, cy - 3)
    ctx.curve_to(cx - 4, cy - 1, cx + 4, cy - 1, cx + 11, cy - 3)
    ctx.curve_to(cx + 9, cy + 9, cx - 9, cy + 9, cx - 11, cy - 3)
    ctx.close_path()
    fill_stroke(ctx, "#B8405C", line_of(P.LIPS, 0.55), 1.4)
    ctx.save(); ctx.new_path()
    ctx.move_to(cx - 11, cy - 3); ctx.curve_to(cx + 9, cy + 9, cx - 9, cy + 9, cx + 11, cy - 3); ctx.close_path()
    ctx.new_path(); ellipse(ctx, cx, cy + 5, 6, 3.2); src(ctx, P.LIPS_LIGHT); ctx.fill()
    ctx.restore()
    ctx.new_path(); ctx.move_to(cx - 9, cy - 2); ctx.curve_to(cx - 3, cy, cx + 3, cy, cx + 9, cy - 2)
    ctx.line_to(cx + 8, cy + 1); ctx.curve_to(cx + 3, cy + 2.5, cx - 3, cy + 2.5, cx - 8, cy + 1); ctx.close_path()
    src(ctx, "#FFFFFF"); ctx.fill()
