"""The four hanging activity tiles: spa, makeup, dress-up and photo, one picture each."""
import math
import random

import dressup_ui
import icons
from kit import P, Svg, darken, lighten, raster, save

W, H = 720, 800


def card(s, c_top, c_bottom, frame):
    """The tile's card: a shadowed rounded frame, an inner picture panel and a bow at the top."""
    ink = P["ink"]
    s.add('<rect x="14" y="38" width="692" height="736" rx="70" fill="#1a1040" opacity="0.25" filter="%s"/>'
          % s.blur(8))
    s.add('<rect x="8" y="26" width="704" height="743" rx="70" fill="%s" stroke="%s" stroke-width="6"/>'
          % (s.lin([(0, lighten(frame, 0.35)), (1, frame)]), ink))
    s.add('<rect x="36" y="56" width="648" height="683" rx="50" fill="%s" stroke="%s" stroke-width="5"/>'
          % (s.lin([(0, c_top), (1, c_bottom)]), ink))
    # dotted stitching along the frame
    s.add('<rect x="22" y="40" width="676" height="715" rx="60" fill="none" stroke="#ffffff" stroke-width="4" '
          'stroke-dasharray="2 14" stroke-linecap="round" opacity="0.9"/>')
    glow = s.rad([(0, "#ffffff", 0.65), (1, "#ffffff", 0)])
    s.add('<ellipse cx="360" cy="390" rx="300" ry="300" fill="%s"/>' % glow)


def bow(s, cx, cy, r, color):
    ink = P["ink"]
    for side in (-1, 1):
        s.add('<path d="M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" '
              'fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
              % (cx, cy, cx + side * r * 0.6, cy - r * 0.9, cx + side * r * 1.5, cy - r * 0.6,
                 cx + side * r * 1.4, cy, cx + side * r * 1.5, cy + r * 0.6, cx + side * r * 0.6,
                 cy + r * 0.9, cx, cy, color, ink))
        s.add('<path d="M %.1f %.1f L %.1f %.1f L %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4" '
              'stroke-linejoin="round"/>' % (cx, cy, cx + side * r * 0.7, cy + r * 1.6,
                                            cx + side * r * 0.15, cy + r * 1.35, darken(color, 0.15), ink))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
          % (cx, cy, r * 0.38, lighten(color, 0.2), ink))


def sparkles(s, rnd, n, color="#ffffff"):
    for _ in range(n):
        icons.sparkle(s, rnd.uniform(90, 630), rnd.uniform(110, 700), rnd.uniform(10, 22), fill=color)


def bubble(s, x, y, r):
    g = s.rad([(0, "#ffffff", 0.1), (0.8, "#dff8ff", 0.5), (1, "#ffffff", 0.95)])
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (x, y, r, g, "#6fb8d8"))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.9" transform="rotate(-35 %.1f %.1f)"/>'
          % (x - r * 0.35, y - r * 0.4, r * 0.28, r * 0.14, x - r * 0.35, y - r * 0.4))


def spa():
    s = Svg(W, H)
    rnd = random.Random(5)
    ink = P["ink"]
    card(s, "#c8f6e6", "#8fe3c8", P["mint"])
    cx, cy = 360, 430
    # towel wrapped round the head
    towel = s.lin([(0, "#ffffff"), (1, "#ffd1e6")])
    s.add('<ellipse cx="%d" cy="%d" rx="200" ry="150" fill="%s" stroke="%s" stroke-width="6"/>' % (cx, cy - 120, towel, ink))
    # chestnut hair peeking out under the towel at both sides
    for side in (-1, 1):
        s.add('<path d="M %d %d Q %d %d %d %d Q %d %d %d %d Z" fill="%s" stroke="%s" stroke-width="5"/>'
              % (cx + side * 150, cy - 80, cx + side * 215, cy + 40, cx + side * 170, cy + 150,
                 cx + side * 120, cy + 40, cx + side * 150, cy - 80, P["hair"], ink))
    # face
    skin = s.rad([(0, "#ffe8d8"), (1, P["skin"])], fx=0.45, fy=0.4)
    s.add('<ellipse cx="%d" cy="%d" rx="170" ry="180" fill="%s" stroke="%s" stroke-width="6"/>' % (cx, cy + 30, skin, ink))
    # towel's front fold over the forehead
    s.add('<path d="M %d %d Q %d %d %d %d Q %d %d %d %d Q %d %d %d %d Z" fill="%s" stroke="%s" stroke-width="6" '
          'stroke-linejoin="round"/>' % (cx - 190, cy - 90, cx - 100, cy - 30, cx, cy - 70, cx + 100, cy - 30,
                                         cx + 190, cy - 90, cx, cy - 200, cx - 190, cy - 90, towel, ink))
    s.add('<path d="M %d %d Q %d %d %d %d" fill="none" stroke="%s" stroke-width="4" opacity="0.5"/>'
          % (cx - 120, cy - 110, cx, cy - 150, cx + 120, cy - 110, P["pink_d"]))
    # a soft pink clay mask on the cheeks
    for side in (-1, 1):
        s.add('<ellipse cx="%d" cy="%d" rx="48" ry="32" fill="%s" opacity="0.7"/>' % (cx + side * 105, cy + 80, P["pink_l"]))
    # cucumber slices over the eyes
    for side in (-1, 1):
        x, y = cx + side * 72, cy + 10
        s.add('<circle cx="%d" cy="%d" r="52" fill="#4fae5a" stroke="%s" stroke-width="5"/>' % (x, y, ink))
        s.add('<circle cx="%d" cy="%d" r="42" fill="#c9f2a8"/>' % (x, y))
        s.add('<circle cx="%d" cy="%d" r="26" fill="#e6fbcf"/>' % (x, y))
        for k in range(7):
            a = math.radians(k * 360 / 7)
            s.add('<ellipse cx="%.1f" cy="%.1f" rx="4" ry="7" fill="#9fd27a" transform="rotate(%d %.1f %.1f)"/>'
                  % (x + 16 * math.cos(a), y + 16 * math.sin(a), k * 360 / 7 + 90, x + 16 * math.cos(a),
                     y + 16 * math.sin(a)))
    # smile and nose
    s.add('<path d="M %d %d q 6 8 12 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % (cx - 6, cy + 78, ink))
    s.add('<path d="M %d %d Q %d %d %d %d" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (cx - 50, cy + 122, cx, cy + 175, cx + 50, cy + 122, "#ff8fa8", ink))
    s.add('<path d="M %d %d L %d %d" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % (cx - 50, cy + 122, cx + 50, cy + 122, ink))
    # bubbles and a flower
    for (x, y, r) in ((120, 180, 30), (590, 160, 38), (610, 560, 26), (110, 520, 22), (150, 660, 40),
                      (560, 690, 30), (640, 300, 18), (90, 360, 16)):
        bubble(s, x, y, r)
    for (x, y) in ((500, 250),):
        for k in range(5):
            a = math.radians(k * 72 - 90)
            s.add('<ellipse cx="%.1f" cy="%.1f" rx="20" ry="13" fill="%s" stroke="%s" stroke-width="3" transform="rotate(%d %.1f %.1f)"/>'
                  % (x + 20 * math.cos(a), y + 20 * math.sin(a), P["pink"], ink, k * 72, x + 20 * math.cos(a), y + 20 * math.sin(a)))
        s.add('<circle cx="%d" cy="%d" r="11" fill="%s" stroke="%s" stroke-width="3"/>' % (x, y, P["gold"], ink))
    sparkles(s, rnd, 6)
    bow(s, 360, 52, 40, P["mint"])
    return s


def makeup():
    s = Svg(W, H)
    rnd = random.Random(7)
    ink = P["ink"]
    card(s, "#ffe0ef", "#ffb3d6", P["pink"])
    # open palette compact
    s.add('<rect x="110" y="170" width="330" height="230" rx="40" fill="#ffd1e6" stroke="%s" stroke-width="6" '
          'transform="rotate(-8 275 285)"/>' % ink)
    mirror = s.lin([(0, "#e8f4ff"), (1, "#b9d7ff")])
    s.add('<rect x="135" y="192" width="280" height="186" rx="28" fill="%s" stroke="%s" stroke-width="4" '
          'transform="rotate(-8 275 285)"/>' % (mirror, ink))
    s.add('<path d="M 170 330 L 250 210 M 220 350 L 300 230" stroke="#ffffff" stroke-width="12" stroke-linecap="round" '
          'opacity="0.8" transform="rotate(-8 275 285)"/>')
    s.add('<rect x="110" y="400" width="330" height="230" rx="40" fill="%s" stroke="%s" stroke-width="6" '
          'transform="rotate(-8 275 515)"/>' % (s.lin([(0, "#ff9ccb"), (1, "#e0508f")]), ink))
    pans = ["#b59cf0", "#ff7fb8", "#ffd766", "#5fd6b0", "#8fb4ff", "#ff8a7a"]
    for k, c in enumerate(pans):
        x = 165 + (k % 3) * 110
        y = 470 + (k // 3) * 95
        s.add('<g transform="rotate(-8 275 515)"><circle cx="%d" cy="%d" r="38" fill="#ffffff" stroke="%s" stroke-width="4"/>'
              '<circle cx="%d" cy="%d" r="30" fill="%s"/><ellipse cx="%d" cy="%d" rx="12" ry="7" fill="#ffffff" opacity="0.55"/></g>'
              % (x, y, ink, x, y, c, x - 9, y - 11))
    # lipstick
    g = '<g transform="rotate(14 545 430)">'
    g += '<rect x="500" y="440" width="90" height="230" rx="16" fill="%s" stroke="%s" stroke-width="6"/>' % (
        s.lin([(0, "#fff0a8"), (1, "#e6a93a")], 0, 0, 1, 0), ink)
    g += '<rect x="510" y="370" width="70" height="80" rx="10" fill="#ffe6a0" stroke="%s" stroke-width="5"/>' % ink
    g += '<path d="M 518 375 L 518 260 Q 540 215 572 240 L 572 375 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
        s.lin([(0, "#ff5f9e"), (1, "#d13f7f")], 0, 0, 1, 0), ink)
    g += '<path d="M 530 360 L 530 270" stroke="#ffffff" stroke-width="7" stroke-linecap="round" opacity="0.6"/>'
    g += '</g>'
    s.add(g)
    # brush
    g = '<g transform="rotate(-28 600 220)">'
    g += '<rect x="585" y="220" width="30" height="190" rx="12" fill="%s" stroke="%s" stroke-width="5"/>' % (P["lilac"], ink)
    g += '<rect x="580" y="180" width="40" height="50" rx="6" fill="#e6e6f0" stroke="%s" stroke-width="5"/>' % ink
    g += '<path d="M 578 185 Q 570 110 600 80 Q 630 110 622 185 Z" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
        s.lin([(0, P["pink"]), (1, "#ffe0c0")]), ink)
    g += '</g>'
    s.add(g)
    icons.heart(s, 180, 690, 30, fill=P["pink"])
    icons.heart(s, 600, 700, 22, fill="#ffffff")
    sparkles(s, rnd, 8)
    bow(s, 360, 52, 40, P["pink"])
    return s


def dressup():
    s = Svg(W, H)
    rnd = random.Random(9)
    ink = P["ink"]
    card(s, "#ece2ff", "#c9b6ff", P["lilac"])
    # hanger
    s.add('<path d="M 360 150 q 0 -40 30 -40 q 28 0 28 28 q 0 20 -30 30 L 360 200" fill="none" stroke="%s" '
          'stroke-width="12" stroke-linecap="round"/>' % ink)
    s.add('<path d="M 360 150 q 0 -40 30 -40 q 28 0 28 28 q 0 20 -30 30 L 360 200" fill="none" stroke="%s" '
          'stroke-width="6" stroke-linecap="round"/>' % P["gold"])
    s.add('<path d="M 360 196 L 180 270 L 540 270 Z" fill="none" stroke="%s" stroke-width="14" stroke-linejoin="round"/>' % ink)
    s.add('<path d="M 360 196 L 180 270 L 540 270 Z" fill="none" stroke="%s" stroke-width="7" stroke-linejoin="round"/>' % P["gold"])
    # the dress: bodice with straps, a wide layered skirt
    dress = s.lin([(0, "#ff9ccb"), (1, "#e0508f")])
    s.add('<path d="M 300 262 L 290 300 M 420 262 L 430 300" stroke="%s" stroke-width="16" stroke-linecap="round"/>' % ink)
    s.add('<path d="M 300 262 L 290 300 M 420 262 L 430 300" stroke="%s" stroke-width="9" stroke-linecap="round"/>' % P["pink"])
    s.add('<path d="M 285 300 Q 360 330 435 300 L 420 420 Q 360 440 300 420 Z" fill="%s" stroke="%s" stroke-width="6" '
          'stroke-linejoin="round"/>' % (dress, ink))
    s.add('<path d="M 300 420 Q 360 440 420 420 Q 520 560 560 690 Q 360 740 160 690 Q 200 560 300 420 Z" fill="%s" '
          'stroke="%s" stroke-width="6" stroke-linejoin="round"/>' % (s.lin([(0, "#ffb3d6"), (1, "#ff7fb8")]), ink))
    s.add('<path d="M 160 690 Q 200 660 240 695 Q 280 660 320 702 Q 360 664 400 702 Q 440 660 480 695 Q 520 660 560 690" '
          'fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" opacity="0.8"/>')
    s.add('<path d="M 230 600 Q 360 640 490 600" fill="none" stroke="%s" stroke-width="5" opacity="0.7"/>' % "#ffffff")
    for k in range(9):
        x = 230 + k * 33
        y = 540 + 30 * math.sin(k * 0.7)
        icons.heart(s, x, y + (k % 2) * 50, 9, fill="#ffffff", stroke="none", sw=0)
    # a bow at the waist
    bow(s, 360, 425, 34, P["lilac"])
    # a party shoe beside it, drawn like the shoe category's button
    dressup_ui.draw_shoe(s, 590, 585, 78)
    icons.star(s, 140, 220, 34, fill=P["gold"])
    icons.star(s, 600, 380, 22, fill=P["pink_l"])
    sparkles(s, rnd, 7)
    bow(s, 360, 52, 40, P["lilac"])
    return s


def photo():
    s = Svg(W, H)
    rnd = random.Random(13)
    ink = P["ink"]
    card(s, "#d8ecff", "#9fc9ff", P["sky"])
    # polaroid picture popping up behind the camera
    g = '<g transform="rotate(-10 400 260)">'
    g += '<rect x="270" y="120" width="260" height="290" rx="16" fill="#ffffff" stroke="%s" stroke-width="6"/>' % ink
    g += '<rect x="292" y="142" width="216" height="200" rx="8" fill="%s"/>' % s.lin([(0, "#b7dcff"), (1, "#ffd1e6")])
    g += '<path d="M 292 342 L 352 270 L 392 312 L 440 250 L 508 342 Z" fill="%s"/>' % P["leaf"]
    g += '<circle cx="470" cy="190" r="22" fill="%s"/>' % P["gold"]
    g += '</g>'
    s.add(g)
    icons.heart(s, 345, 225, 26, fill=P["pink"], sw=4)
    # big camera
    cam = s.lin([(0, "#ffb3d6"), (1, "#ff7fb8")])
    s.add('<rect x="210" y="350" width="150" height="70" rx="20" fill="#ffffff" stroke="%s" stroke-width="6"/>' % ink)
    s.add('<rect x="120" y="390" width="480" height="320" rx="60" fill="%s" stroke="%s" stroke-width="7"/>' % (cam, ink))
    s.add('<rect x="124" y="470" width="472" height="60" fill="#ffffff" opacity="0.35"/>')
    s.add('<circle cx="360" cy="555" r="120" fill="#ffffff" stroke="%s" stroke-width="7"/>' % ink)
    lens = s.rad([(0, "#aac0ff"), (0.6, "#4b5cc9"), (1, "#1f2463")], fx=0.35, fy=0.35)
    s.add('<circle cx="360" cy="555" r="88" fill="%s" stroke="%s" stroke-width="5"/>' % (lens, ink))
    s.add('<circle cx="330" cy="522" r="24" fill="#ffffff" opacity="0.85"/>')
    s.add('<circle cx="395" cy="590" r="10" fill="#ffffff" opacity="0.6"/>')
    s.add('<rect x="480" y="420" width="80" height="46" rx="12" fill="#fff6c8" stroke="%s" stroke-width="5"/>' % ink)
    s.add('<circle cx="170" cy="440" r="16" fill="%s" stroke="%s" stroke-width="4"/>' % (P["gold"], ink))
    # flash burst
    for k in range(8):
        a = math.radians(k * 45)
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#ffffff" stroke-width="9" stroke-linecap="round"/>'
              % (520 + 60 * math.cos(a), 443 + 60 * math.sin(a), 520 + 85 * math.cos(a), 443 + 85 * math.sin(a)))
    icons.star(s, 140, 180, 30, fill=P["gold"])
    icons.star(s, 610, 660, 24, fill="#ffffff")
    sparkles(s, rnd, 6)
    bow(s, 360, 52, 40, P["sky"])
    return s


TILES = [("Level-1.png", spa), ("Level-2.png", makeup), ("Level-3.png", dressup), ("Level-4.png", photo)]


def build_all():
    out = {}
    for name, fn in TILES:
        img = raster(fn())
        save(img, name)
        out[name] = img
    return out
