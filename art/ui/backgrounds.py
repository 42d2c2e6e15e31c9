"""Full-screen backgrounds: main menu, activity choice, dressing room and the five photo scenes."""
import math
import random

import icons
from kit import P, Svg, darken, lighten, raster, save

W, H = 768, 1024


def sky(s, stops):
    s.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (W, H, s.lin(stops)))


def stars(s, rnd, n, y0, y1, colors=("#ffffff", "#fff3b0", "#ffd6ec"), rmin=1.2, rmax=3.2, twinkles=8):
    for _ in range(n):
        x, y = rnd.uniform(0, W), rnd.uniform(y0, y1)
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="%.2f"/>'
              % (x, y, rnd.uniform(rmin, rmax), rnd.choice(colors), rnd.uniform(0.5, 1.0)))
    for _ in range(twinkles):
        icons.sparkle(s, rnd.uniform(20, W - 20), rnd.uniform(y0, y1), rnd.uniform(8, 16),
                      fill=rnd.choice(colors), opacity=0.9)


def glow(s, cx, cy, r, color, opacity=0.6):
    g = s.rad([(0, color, opacity), (1, color, 0)])
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, cy, r, g))


def moon(s, cx, cy, r, crescent=False):
    glow(s, cx, cy, r * 2.4, "#fff6d0", 0.45)
    face = s.rad([(0, "#fffbe6"), (0.7, "#fff0b0"), (1, "#ffe08a")], fx=0.4, fy=0.35)
    if crescent:
        s.add('<path d="M %.1f %.1f A %.1f %.1f 0 1 0 %.1f %.1f A %.1f %.1f 0 1 1 %.1f %.1f Z" fill="%s"/>'
              % (cx - r * 0.2, cy - r, r, r, cx + r * 0.75, cy + r * 0.65, r * 0.82, r * 0.82,
                 cx - r * 0.2, cy - r, face))
    else:
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx, cy, r, face))
        for dx, dy, rr in ((-0.3, -0.2, 0.16), (0.25, 0.2, 0.22), (0.35, -0.35, 0.1), (-0.2, 0.4, 0.1)):
            s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#f5dc8e" opacity="0.55"/>'
                  % (cx + dx * r, cy + dy * r, rr * r))


def cloud(s, cx, cy, w, color="#ffffff", opacity=0.9, shade=None):
    h = w * 0.42
    shade = shade or color
    parts = [(-0.32, 0.1, 0.26), (-0.08, -0.12, 0.34), (0.22, -0.02, 0.28), (0.38, 0.14, 0.2),
             (0.0, 0.16, 0.3)]
    g = '<g opacity="%.2f">' % opacity
    g += '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>' % (
        cx - w * 0.45, cy, w * 0.9, h * 0.5, h * 0.25, shade)
    for dx, dy, rr in parts:
        g += '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx + dx * w, cy + dy * w, rr * w * 0.62, color)
    g += '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>' % (
        cx - w * 0.45, cy - h * 0.05, w * 0.9, h * 0.45, h * 0.22, color)
    g += '</g>'
    s.add(g)


def hills(s, y, amp, color, phase=0.0, waves=2.0, stroke=None):
    pts = []
    for k in range(0, 65):
        x = W * k / 64.0
        pts.append((x, y - amp * (0.5 + 0.5 * math.sin(phase + waves * 2 * math.pi * k / 64.0))))
    d = "M 0 %d " % H + " ".join("L %.1f %.1f" % p for p in pts) + " L %d %d Z" % (W, H)
    s.add('<path d="%s" fill="%s"%s/>' % (d, color, ' stroke="%s" stroke-width="3"' % stroke if stroke else ""))


def lantern(s, x, y, r, color):
    ink = P["ink"]
    glow(s, x, y + r * 0.2, r * 2.2, "#fff2b0", 0.35)
    s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="2"/>' % (x, y - r * 1.4, x, y - r, ink))
    body = s.rad([(0, lighten(color, 0.55)), (1, color)], fx=0.45, fy=0.4)
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (x, y, r, r * 1.12, body, ink))
    for dx in (-0.5, 0, 0.5):
        s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="1.6" opacity="0.5"/>'
              % (x + dx * r * 0.5, y - r * 1.05, x + dx * r * 1.6, y, x + dx * r * 0.5, y + r * 1.05, ink))
    for yy in (y - r * 1.12, y + r * 1.12):
        s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="2" fill="%s" stroke="%s" stroke-width="2.5"/>'
              % (x - r * 0.4, yy - 4, r * 0.8, 8, P["gold"], ink))
    s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
          % (x, y + r * 1.2, x, y + r * 1.7, P["pink_d"]))


def lantern_string(s, x0, y0, x1, y1, sag, n, colors):
    ink = P["ink"]
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="3"/>'
          % (x0, y0, mx, my + sag, x1, y1, ink))
    for k in range(n):
        t = (k + 0.5) / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (my + sag) + t * t * y1
        lantern(s, x, y + 22, 16 + (k % 2) * 3, colors[k % len(colors)])


def bunting(s, x0, y0, x1, y1, sag, n, colors):
    ink = P["ink"]
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 + sag * 2
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="3"/>'
          % (x0, y0, mx, my, x1, y1, ink))
    for k in range(n):
        t = (k + 0.5) / n
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * my + t * t * y1
        s.add('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s" stroke="%s" stroke-width="2.5" '
              'stroke-linejoin="round"/>' % (x - 18, y - 2, x + 18, y - 2, x, y + 36, colors[k % len(colors)], ink))


def flower(s, x, y, r, color, center=None):
    for k in range(5):
        a = math.radians(k * 72 - 90)
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2"/>'
              % (x + r * 0.62 * math.cos(a), y + r * 0.62 * math.sin(a), r * 0.5, color, P["ink"]))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2"/>'
          % (x, y, r * 0.38, center or P["gold"], P["ink"]))


def bush(s, x, y, w, color, flowers=(), rnd=None):
    ink = P["ink"]
    g = s.lin([(0, lighten(color, 0.25)), (1, color)])
    for dx, dy, rr in ((-0.3, 0.05, 0.3), (0.0, -0.12, 0.38), (0.3, 0.04, 0.3)):
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
              % (x + dx * w, y + dy * w, rr * w, g, darken(color, 0.35)))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>' % (x - w * 0.55, y + w * 0.05, w * 1.1, w * 0.4, g))
    if rnd:
        for c in flowers:
            flower(s, x + rnd.uniform(-0.4, 0.4) * w, y + rnd.uniform(-0.35, 0.1) * w, w * 0.09, c)
    return ink


def tree(s, x, y, h, leaf, trunk="#a8735a"):
    ink = P["ink"]
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="6" fill="%s" stroke="%s" stroke-width="3"/>'
          % (x - h * 0.06, y - h * 0.45, h * 0.12, h * 0.45, trunk, ink))
    g = s.rad([(0, lighten(leaf, 0.3)), (1, leaf)], fx=0.4, fy=0.3)
    for dx, dy, rr in ((-0.18, -0.55, 0.22), (0.18, -0.55, 0.22), (0, -0.75, 0.26)):
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
              % (x + dx * h, y + dy * h, rr * h, g, darken(leaf, 0.35)))


def floor(s, y, top, bottom, stripes=None):
    s.add('<rect x="0" y="%.1f" width="%d" height="%.1f" fill="%s"/>' % (y, W, H - y, s.lin([(0, top), (1, bottom)])))
    if stripes:
        for k in range(-8, 17):
            x0 = W / 2 + k * 90
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%d" stroke="%s" stroke-width="2.5" opacity="0.35"/>'
                  % (W / 2 + k * 30, y, x0 + (x0 - W / 2) * 0.4, H, stripes))
    s.add('<rect x="0" y="%.1f" width="%d" height="6" fill="%s" opacity="0.25"/>' % (y, W, P["ink"]))


def rug(s, cx, cy, rx, ry, c1, c2):
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx, cy, rx, ry, c1, P["ink"]))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="6" '
          'stroke-dasharray="4 10" stroke-linecap="round"/>' % (cx, cy, rx * 0.82, ry * 0.78, c2))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" opacity="0.6"/>'
          % (cx, cy, rx * 0.55, ry * 0.5, c2))


# --- the scenes ------------------------------------------------------------------------------

def main_bg():
    """Main menu: a moonlit garden party with lanterns; the girl stands on the left stage."""
    s = Svg(W, H)
    rnd = random.Random(11)
    sky(s, [(0, "#1f2463"), (0.35, "#4b4aa8"), (0.62, "#b48be0"), (0.75, "#ffb8d6")])
    stars(s, rnd, 70, 10, 560, twinkles=10)
    moon(s, 600, 345, 82)
    cloud(s, 140, 520, 210, "#f3e6ff", 0.55)
    cloud(s, 650, 470, 170, "#ffe3f1", 0.6)
    hills(s, 700, 60, "#9a86d8", 0.4, 1.2)
    hills(s, 735, 40, "#7f6fc6", 2.0, 1.6)
    # lawn and a round stage of light for the girl
    floor(s, 760, "#b7e8c8", "#7fcf9f")
    # the girl's feet rest at about (235, 805)
    glow(s, 240, 700, 300, "#fff5d0", 0.45)
    rug(s, 236, 806, 150, 34, "#ffc2dc", "#ffffff")
    # a little feast table on the right
    ink = P["ink"]
    s.add('<ellipse cx="610" cy="742" rx="120" ry="26" fill="%s" stroke="%s" stroke-width="3"/>' % ("#fff1f7", ink))
    s.add('<path d="M 490 742 Q 610 800 730 742 L 722 830 Q 610 860 498 830 Z" fill="%s" stroke="%s" '
          'stroke-width="3" stroke-linejoin="round"/>' % (s.lin([(0, "#ffd1e6"), (1, "#ff9ec8")]), ink))
    for k, x in enumerate((506, 546, 586, 626, 666, 706)):
        s.add('<path d="M %d 820 q 20 18 40 0" fill="none" stroke="#ffffff" stroke-width="4" opacity="0.8"/>' % x)
    # mooncakes on a plate, a teapot, a fruit bowl
    s.add('<ellipse cx="570" cy="734" rx="52" ry="12" fill="#ffffff" stroke="%s" stroke-width="3"/>' % ink)
    for dx, dy in ((-24, -6), (22, -6), (0, -22)):
        s.add('<ellipse cx="%d" cy="%d" rx="20" ry="12" fill="#e9a95a" stroke="%s" stroke-width="3"/>'
              % (570 + dx, 726 + dy, ink))
        s.add('<ellipse cx="%d" cy="%d" rx="11" ry="5" fill="#f6c983"/>' % (570 + dx, 723 + dy))
    s.add('<path d="M 640 735 q -4 -46 34 -46 q 38 0 34 46 Z" fill="%s" stroke="%s" stroke-width="3"/>' % (P["mint"], ink))
    s.add('<path d="M 708 708 q 22 -6 18 -28" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % ink)
    s.add('<path d="M 644 708 q -22 4 -20 -16" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>' % ink)
    s.add('<circle cx="674" cy="686" r="7" fill="%s" stroke="%s" stroke-width="3"/>' % (P["gold"], ink))
    # lanterns swing across under the title
    lantern_string(s, -10, 240, 778, 250, 40, 7, [P["pink"], P["gold"], P["mint"], P["lilac"], P["coral"]])
    # foreground flower bushes at both edges
    bush(s, 40, 980, 150, "#5fb77f", [P["pink"], "#ffffff", P["gold"]], rnd)
    bush(s, 740, 990, 160, "#5fb77f", [P["pink_l"], P["lilac"], "#ffffff"], rnd)
    for _ in range(14):
        flower(s, rnd.uniform(120, 720), rnd.uniform(960, 1015), rnd.uniform(7, 11),
               rnd.choice([P["pink"], "#ffffff", P["lilac"], P["gold"]]))
    return s


def level_bg():
    """Activity choice: a soft dream sky with clouds and twinkles behind the hanging tiles."""
    s = Svg(W, H)
    rnd = random.Random(23)
    sky(s, [(0, "#6e7fe0"), (0.45, "#b79cf0"), (1, "#ffc4dd")])
    stars(s, rnd, 40, 0, 700, twinkles=14)
    moon(s, 110, 190, 46, crescent=True)
    for (x, y, w, c, o) in ((640, 170, 220, "#ffffff", 0.55), (120, 420, 260, "#fbe9ff", 0.5),
                            (680, 560, 240, "#ffffff", 0.45), (200, 760, 300, "#ffe6f2", 0.6),
                            (600, 860, 340, "#ffffff", 0.8), (120, 930, 300, "#ffffff", 0.85)):
        cloud(s, x, y, w, c, o)
    s.add('<rect x="0" y="960" width="%d" height="64" fill="#ffffff" opacity="0.6"/>' % W)
    for k in range(0, W + 60, 60):
        s.add('<circle cx="%d" cy="962" r="34" fill="#ffffff" opacity="0.7"/>' % k)
    return s


def dress_room():
    """Dressing room: striped wall, curtains, a mirror frame glow and a round rug at her feet."""
    s = Svg(W, H)
    rnd = random.Random(31)
    s.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, s.lin([(0, "#f6dcff"), (1, "#ffd9ea")])))
    for k in range(0, W, 64):
        s.add('<rect x="%d" y="0" width="32" height="820" fill="#ffffff" opacity="0.28"/>' % k)
    for k in range(14):
        for j in range(13):
            if (k + j) % 2 == 0:
                icons.heart(s, 32 + k * 64 + (j % 2) * 32 - 16, 40 + j * 62, 6, fill="#ffffff", stroke="none", sw=0)
    # arched window with the moon behind the girl
    ink = P["ink"]
    # a twilight window, light enough that her dresses stand out against it
    win = s.lin([(0, "#9fb0f5"), (0.6, "#d6cbff"), (1, "#ffe3f0")])
    s.add('<path d="M 244 470 L 244 230 A 140 140 0 0 1 524 230 L 524 470 Z" fill="%s" stroke="#ffffff" stroke-width="14"/>' % win)
    s.add('<path d="M 244 470 L 244 230 A 140 140 0 0 1 524 230 L 524 470 Z" fill="none" stroke="%s" stroke-width="3"/>' % ink)
    clip = s.clip('<path d="M 244 470 L 244 230 A 140 140 0 0 1 524 230 L 524 470 Z"/>')
    s.add('<g clip-path="%s">' % clip)
    stars(s, rnd, 30, 90, 470, twinkles=4)
    moon(s, 440, 200, 40)
    s.add('</g>')
    s.add('<line x1="384" y1="90" x2="384" y2="470" stroke="#ffffff" stroke-width="8"/>')
    s.add('<line x1="244" y1="300" x2="524" y2="300" stroke="#ffffff" stroke-width="8"/>')
    # curtains and a valance
    for side in (-1, 1):
        x = 384 + side * 384
        cur = s.lin([(0, "#ff9ccb"), (1, "#e0508f")], 0, 0, 1, 0)
        s.add('<path d="M %d 0 L %d 0 Q %d 400 %d 760 L %d 760 Z" fill="%s" stroke="%s" stroke-width="3"/>'
              % (x, x - side * 190, x - side * 110, x - side * 130, x, cur, ink))
    for k in range(9):
        s.add('<path d="M %d 0 Q %d 90 %d 0 Z" fill="%s" stroke="%s" stroke-width="3"/>'
              % (k * 86 - 4, k * 86 + 39, k * 86 + 82, P["pink_d"] if k % 2 else P["pink"], ink))
    # floor, skirting and rug
    s.add('<rect x="0" y="800" width="%d" height="22" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (W, ink))
    floor(s, 822, "#e9c6a6", "#d7a988", stripes="#b07f60")
    glow(s, 384, 880, 300, "#fff6d8", 0.5)
    rug(s, 392, 900, 250, 60, "#c9b6ff", "#ffffff")
    # bulb lights along the valance
    for k in range(12):
        x = 40 + k * 63
        y = 96 + 14 * math.sin(k * 1.3)
        glow(s, x, y, 20, "#fff3b0", 0.7)
        s.add('<circle cx="%.1f" cy="%.1f" r="7" fill="#fff3b0" stroke="%s" stroke-width="2"/>' % (x, y, ink))
    return s


def garden():
    s = Svg(W, H)
    rnd = random.Random(41)
    sky(s, [(0, "#7cc4ff"), (0.6, "#d6efff"), (0.75, "#fff6e6")])
    glow(s, 640, 140, 170, "#fff6b0", 0.7)
    s.add('<circle cx="640" cy="140" r="62" fill="%s"/>' % s.rad([(0, "#fffbe0"), (1, "#ffd95a")]))
    for k in range(12):
        a = math.radians(k * 30)
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#ffe07a" stroke-width="8" stroke-linecap="round"/>'
              % (640 + 78 * math.cos(a), 140 + 78 * math.sin(a), 640 + 100 * math.cos(a), 140 + 100 * math.sin(a)))
    cloud(s, 160, 170, 230)
    cloud(s, 430, 300, 170, opacity=0.8)
    hills(s, 640, 70, "#9fde8f", 0.2, 1.1)
    hills(s, 690, 50, "#7ccf6a", 1.8, 1.4)
    tree(s, 90, 700, 300, "#5fbf5a")
    tree(s, 690, 690, 280, "#6fcf6a")
    # picket fence
    for k in range(0, W, 48):
        s.add('<path d="M %d 770 L %d 690 L %d 676 L %d 690 L %d 770 Z" fill="#ffffff" stroke="%s" stroke-width="3"/>'
              % (k + 6, k + 6, k + 20, k + 34, k + 34, P["ink"]))
    s.add('<rect x="0" y="705" width="%d" height="14" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (W, P["ink"]))
    floor(s, 760, "#9fe07f", "#6cc35f")
    glow(s, 390, 900, 260, "#fffbe0", 0.4)
    s.add('<ellipse cx="392" cy="905" rx="230" ry="50" fill="#d9f3b8" stroke="%s" stroke-width="3" opacity="0.9"/>' % P["ink"])
    for _ in range(30):
        flower(s, rnd.uniform(10, 758), rnd.uniform(780, 1010), rnd.uniform(8, 14),
               rnd.choice([P["pink"], "#ffffff", P["lilac"], P["gold"], P["coral"]]))
    bush(s, 40, 760, 150, "#4fae5a", [P["pink"], "#ffffff"], rnd)
    bush(s, 730, 770, 150, "#4fae5a", [P["gold"], P["pink_l"]], rnd)
    # butterflies
    for x, y, c in ((220, 430, P["pink"]), (560, 470, P["lilac"])):
        for side in (-1, 1):
            s.add('<ellipse cx="%d" cy="%d" rx="16" ry="12" fill="%s" stroke="%s" stroke-width="2.5" '
                  'transform="rotate(%d %d %d)"/>' % (x + side * 14, y, c, P["ink"], side * 25, x + side * 14, y))
        s.add('<rect x="%d" y="%d" width="5" height="22" rx="2.5" fill="%s"/>' % (x - 2, y - 11, P["ink"]))
    return s


def bedroom():
    s = Svg(W, H)
    rnd = random.Random(43)
    ink = P["ink"]
    s.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, s.lin([(0, "#2d3478"), (1, "#5a4fb0")])))
    for k in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(0, 760)
        icons.star(s, x, y, rnd.uniform(4, 8), fill="#fff3b0", stroke="none", sw=0)
    # window with the full moon
    s.add('<rect x="470" y="130" width="240" height="300" rx="120" fill="%s" stroke="#f6e6ff" stroke-width="14"/>'
          % s.lin([(0, "#141a4d"), (1, "#3a3f8f")]))
    clip = s.clip('<rect x="470" y="130" width="240" height="300" rx="120"/>')
    s.add('<g clip-path="%s">' % clip)
    stars(s, rnd, 20, 130, 430, twinkles=3)
    moon(s, 590, 250, 62)
    s.add('</g>')
    s.add('<line x1="590" y1="130" x2="590" y2="430" stroke="#f6e6ff" stroke-width="8"/>')
    s.add('<line x1="470" y1="300" x2="710" y2="300" stroke="#f6e6ff" stroke-width="8"/>')
    # moonbeam onto the floor
    s.add('<polygon points="480,430 700,430 760,1024 300,1024" fill="#fff6c8" opacity="0.12"/>')
    # bed on the left
    s.add('<rect x="-20" y="560" width="230" height="240" rx="40" fill="%s" stroke="%s" stroke-width="4"/>' % ("#c9b6ff", ink))
    s.add('<rect x="-20" y="690" width="260" height="140" rx="26" fill="%s" stroke="%s" stroke-width="4"/>'
          % (s.lin([(0, "#ffd1e6"), (1, "#ff9ec8")]), ink))
    s.add('<ellipse cx="90" cy="680" rx="80" ry="30" fill="#ffffff" stroke="%s" stroke-width="3"/>' % ink)
    for k in range(5):
        icons.star(s, 20 + k * 48, 760, 10, fill="#fff3b0", sw=2.5)
    # bedside lamp
    glow(s, 690, 610, 110, "#ffe9a0", 0.55)
    s.add('<rect x="650" y="700" width="90" height="110" rx="12" fill="#b68fe0" stroke="%s" stroke-width="3"/>' % ink)
    s.add('<rect x="684" y="630" width="14" height="72" fill="%s" stroke="%s" stroke-width="3"/>' % (P["gold"], ink))
    s.add('<path d="M 648 640 L 668 580 L 714 580 L 734 640 Z" fill="#fff0b8" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % ink)
    floor(s, 810, "#7b6acb", "#5a4fb0", stripes="#3a3f8f")
    rug(s, 392, 905, 240, 58, "#ffc2dc", "#ffffff")
    # bunting of little moons over the bed
    bunting(s, -10, 40, 460, 60, 40, 8, [P["pink"], P["gold"], P["mint"], P["lilac"]])
    return s


def beach():
    s = Svg(W, H)
    rnd = random.Random(47)
    ink = P["ink"]
    sky(s, [(0, "#6f62c9"), (0.3, "#ff8fb8"), (0.52, "#ffc38a"), (0.58, "#ffe3a0")])
    glow(s, 384, 590, 260, "#fff0a0", 0.65)
    s.add('<circle cx="384" cy="590" r="92" fill="%s"/>' % s.rad([(0, "#fff7c8"), (1, "#ffb84d")]))
    cloud(s, 150, 230, 220, "#ffd6e8", 0.75)
    cloud(s, 600, 320, 200, "#ffe4c8", 0.7)
    # sea with the sun's path on it
    s.add('<rect x="0" y="590" width="%d" height="230" fill="%s"/>' % (W, s.lin([(0, "#7d7fe0"), (1, "#4fc3e0")])))
    for k in range(12):
        y = 605 + k * 18
        w = 110 - k * 4
        s.add('<rect x="%.1f" y="%d" width="%.1f" height="5" rx="2.5" fill="#fff3b0" opacity="%.2f"/>'
              % (384 - w / 2 + (k % 3 - 1) * 10, y, w, 0.85 - k * 0.05))
    for k in range(7):
        y = 640 + k * 28
        s.add('<path d="M %d %d q 20 -10 40 0 q 20 10 40 0" fill="none" stroke="#ffffff" stroke-width="3" opacity="0.5"/>'
              % (40 + (k * 137) % 640, y))
    # sand and foam
    s.add('<path d="M 0 820 Q 200 790 384 815 T 768 805 L 768 1024 L 0 1024 Z" fill="%s"/>'
          % s.lin([(0, "#ffe7b8"), (1, "#f5c98e")]))
    s.add('<path d="M 0 820 Q 200 790 384 815 T 768 805" fill="none" stroke="#ffffff" stroke-width="10" opacity="0.8"/>')
    # palm tree at the left: an outlined trunk with rings, and five pointed fronds
    trunk = "M 70 960 Q 90 760 150 600"
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="32" stroke-linecap="round"/>' % (trunk, ink))
    s.add('<path d="%s" fill="none" stroke="#a8735a" stroke-width="24" stroke-linecap="round"/>' % trunk)
    s.add('<path d="%s" fill="none" stroke="#7a4f3a" stroke-width="24" stroke-dasharray="4 26"/>' % trunk)
    for a in (-165, -125, -80, -35, 5):
        r = math.radians(a)
        tx, ty = 150 + 165 * math.cos(r), 600 + 120 * math.sin(r) + 70
        mx, my = (150 + tx) / 2, min(600.0, ty) - 45
        nx, ny = (ty - 600) * 0.3, -(tx - 150) * 0.3
        s.add('<path d="M 150 600 Q %.1f %.1f %.1f %.1f Q %.1f %.1f 150 600 Z" fill="%s" stroke="%s" '
              'stroke-width="3.5" stroke-linejoin="round"/>'
              % (mx + nx, my + ny, tx, ty, mx - nx, my - ny, "#4fb36a", ink))
        s.add('<path d="M 150 600 Q %.1f %.1f %.1f %.1f" fill="none" stroke="#9fe0a8" stroke-width="3"/>'
              % (mx, my, tx, ty))
    for dx in (-10, 10):
        s.add('<circle cx="%d" cy="612" r="13" fill="#8a5a3c" stroke="%s" stroke-width="3"/>' % (150 + dx, ink))
    # shells and a starfish
    icons.star(s, 640, 950, 30, fill=P["coral"], sw=3, inner=0.45)
    for x, y in ((520, 990), (250, 975)):
        s.add('<path d="M %d %d a 20 20 0 0 1 40 0 Z" fill="#ffd1e6" stroke="%s" stroke-width="3"/>' % (x, y, ink))
    glow(s, 392, 905, 240, "#fff6d8", 0.4)
    return s


def fairground():
    s = Svg(W, H)
    rnd = random.Random(53)
    ink = P["ink"]
    sky(s, [(0, "#3a2f8f"), (0.5, "#9a6fd6"), (0.8, "#ffb3c9")])
    stars(s, rnd, 40, 0, 450, twinkles=6)
    # ferris wheel on the left
    cx, cy, r = 190, 430, 170
    s.add('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="#ffffff" stroke-width="10"/>' % (cx, cy, r))
    s.add('<circle cx="%d" cy="%d" r="%d" fill="none" stroke="%s" stroke-width="3"/>' % (cx, cy, r + 5, ink))
    for k in range(12):
        a = math.radians(k * 30)
        s.add('<line x1="%d" y1="%d" x2="%.1f" y2="%.1f" stroke="#ffffff" stroke-width="4"/>'
              % (cx, cy, cx + r * math.cos(a), cy + r * math.sin(a)))
    for k in range(8):
        a = math.radians(k * 45 + 10)
        x, y = cx + r * math.cos(a), cy + r * math.sin(a)
        c = [P["pink"], P["gold"], P["mint"], P["sky"]][k % 4]
        s.add('<rect x="%.1f" y="%.1f" width="40" height="34" rx="10" fill="%s" stroke="%s" stroke-width="3"/>'
              % (x - 20, y, c, ink))
    s.add('<polygon points="%d,%d %d,820 %d,820" fill="#c9b6ff" stroke="%s" stroke-width="3"/>' % (cx, cy, cx - 90, cx + 90, ink))
    s.add('<circle cx="%d" cy="%d" r="16" fill="%s" stroke="%s" stroke-width="3"/>' % (cx, cy, P["gold"], ink))
    # striped carousel tent on the right
    tx, ty = 600, 520
    for k in range(8):
        c = P["pink"] if k % 2 == 0 else "#ffffff"
        x0 = tx - 170 + k * 42.5
        s.add('<polygon points="%d,%d %.1f,%d %.1f,%d" fill="%s" stroke="%s" stroke-width="2.5"/>'
              % (tx, ty - 150, x0, ty, x0 + 42.5, ty, c, ink))
    for k in range(8):
        s.add('<path d="M %.1f %d a 21.25 21.25 0 0 0 42.5 0 Z" fill="%s" stroke="%s" stroke-width="2.5"/>'
              % (tx - 170 + k * 42.5, ty, P["gold"] if k % 2 else P["mint"], ink))
    s.add('<rect x="%d" y="%d" width="300" height="260" fill="#ffe9f3" stroke="%s" stroke-width="3"/>' % (tx - 150, ty + 20, ink))
    for k in range(4):
        s.add('<rect x="%d" y="%d" width="10" height="260" fill="%s"/>' % (tx - 120 + k * 80, ty + 20, P["gold"]))
    s.add('<line x1="%d" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3"/>' % (tx, ty - 150, tx, ty - 190, ink))
    s.add('<polygon points="%d,%d %d,%d %d,%d" fill="%s" stroke="%s" stroke-width="2"/>'
          % (tx, ty - 190, tx + 34, ty - 180, tx, ty - 168, P["coral"], ink))
    # string lights and bunting
    bunting(s, -10, 70, 778, 80, 50, 12, [P["pink"], P["gold"], P["mint"], P["sky"], P["lilac"]])
    for k in range(16):
        x = 20 + k * 48
        y = 690 + 20 * math.sin(k * 0.8)
        glow(s, x, y, 16, "#fff3b0", 0.8)
        s.add('<circle cx="%.1f" cy="%.1f" r="6" fill="#fff3b0"/>' % (x, y))
    floor(s, 800, "#c8a0e0", "#9a7fd0", stripes="#7a5cc7")
    rug(s, 392, 905, 240, 58, "#ffd766", "#ffffff")
    # balloons
    for x, y, c in ((700, 800, P["pink"]), (735, 760, P["sky"]), (60, 860, P["gold"])):
        s.add('<path d="M %d %d q 8 60 -6 120" fill="none" stroke="%s" stroke-width="2"/>' % (x, y + 34, ink))
        s.add('<ellipse cx="%d" cy="%d" rx="26" ry="32" fill="%s" stroke="%s" stroke-width="3"/>' % (x, y, c, ink))
        s.add('<ellipse cx="%d" cy="%d" rx="7" ry="10" fill="#ffffff" opacity="0.6"/>' % (x - 9, y - 10))
    return s


def starry():
    s = Svg(W, H)
    rnd = random.Random(59)
    sky(s, [(0, "#0f1445"), (0.5, "#2f3590"), (1, "#7a5cc7")])
    band = s.lin([(0, "#b59cf0", 0), (0.5, "#ffd1e6", 0.35), (1, "#b59cf0", 0)], 0, 0, 1, 1)
    s.add('<path d="M -50 700 Q 300 380 820 120 L 820 300 Q 340 520 -50 880 Z" fill="%s"/>' % band)
    stars(s, rnd, 160, 0, 900, rmin=0.8, rmax=2.6, twinkles=16)
    moon(s, 560, 230, 105, crescent=True)
    # shooting star
    s.add('<path d="M 120 180 L 300 260" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
          % s.lin([(0, "#ffffff", 0), (1, "#ffffff", 0.9)], 0, 0, 1, 0))
    icons.star(s, 305, 262, 16, fill="#fff3b0", sw=3)
    # soft clouds to stand on
    for (x, y, w, o) in ((120, 880, 340, 0.85), (640, 870, 360, 0.85), (384, 960, 520, 0.95),
                         (680, 620, 200, 0.35), (90, 540, 220, 0.3)):
        cloud(s, x, y, w, "#f0e6ff", o)
    s.add('<rect x="0" y="950" width="%d" height="74" fill="#f0e6ff" opacity="0.95"/>' % W)
    return s


SCENES = [
    ("main_bg.png", main_bg),
    ("level_Background.png", level_bg),
    ("Dress_I Pad Size.png", dress_room),
    ("Background-1.png", garden),
    ("Background-2.png", bedroom),
    ("Background-3.png", beach),
    ("Background-4.png", fairground),
    ("Background-5.png", starry),
]


def build_all(only=None):
    out = {}
    for name, fn in SCENES:
        if only and name not in only:
            continue
        img = raster(fn())
        save(img, name, opaque=True)
        out[name] = img
    return out
