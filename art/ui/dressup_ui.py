"""Dress-up screen pieces: the six category buttons, the side panel and its two arrows."""
import math

import icons
from buttons import base
from kit import P, Svg, darken, lighten, raster, save

INK = P["ink"]


def draw_hair(s, cx, cy, r):
    """A girl's head with long wavy hair and a bow."""
    hair = s.lin([(0, "#a8694a"), (1, "#7a4a35")])
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f '
          'Q %.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
              cx - r * 0.95, cy + r * 0.95,
              cx - r * 1.15, cy - r * 0.2, cx - r * 0.6, cy - r * 0.8,
              cx, cy - r * 1.15, cx + r * 0.6, cy - r * 0.8,
              cx + r * 1.15, cy - r * 0.2, cx + r * 0.95, cy + r * 0.95,
              cx, cy + r * 0.7, cx - r * 0.95, cy + r * 0.95, hair, INK))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
          % (cx, cy + r * 0.05, r * 0.55, r * 0.6, P["skin"], INK))
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" '
          'stroke-width="4" stroke-linejoin="round"/>'
          % (cx - r * 0.62, cy - r * 0.05, cx - r * 0.4, cy - r * 0.85, cx + r * 0.2, cy - r * 0.7,
             cx + r * 0.7, cy - r * 0.5, cx + r * 0.62, cy, hair, INK))
    for side in (-1, 1):
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx + side * r * 0.24, cy + r * 0.12, r * 0.08, INK))
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" opacity="0.7"/>'
              % (cx + side * r * 0.36, cy + r * 0.32, r * 0.1, P["pink"]))
    s.add('<path d="M %.1f %.1f q %.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
          % (cx - r * 0.13, cy + r * 0.38, r * 0.13, r * 0.12, r * 0.26, INK))
    bx, by = cx + r * 0.55, cy - r * 0.72
    for side in (-1, 1):
        s.add('<path d="M %.1f %.1f L %.1f %.1f L %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="3" '
              'stroke-linejoin="round"/>' % (bx, by, bx + side * r * 0.34, by - r * 0.2, bx + side * r * 0.34,
                                            by + r * 0.2, P["pink"], INK))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (bx, by, r * 0.1, P["pink_l"], INK))


def draw_dress(s, cx, cy, r):
    body = s.lin([(0, "#ffb3d6"), (1, "#e0508f")])
    s.add('<path d="M %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f '
          'L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4" '
          'stroke-linejoin="round"/>' % (
              cx - r * 0.32, cy - r * 0.95, cx - r * 0.3, cy - r * 0.1,
              cx - r * 0.7, cy + r * 0.4, cx - r * 0.95, cy + r * 0.9,
              cx, cy + r * 1.0, cx + r * 0.95, cy + r * 0.9,
              cx + r * 0.3, cy - r * 0.1, cx + r * 0.32, cy - r * 0.95,
              cx, cy - r * 0.62, cx - r * 0.32, cy - r * 0.95, body, INK))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx - r * 0.34, cy - r * 0.2, r * 0.68, r * 0.18, r * 0.08, P["lilac"], INK))
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f" '
          'fill="none" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.9"/>'
          % (cx - r * 0.85, cy + r * 0.78, cx - r * 0.64, cy + r * 0.62, cx - r * 0.43, cy + r * 0.8,
             cx - r * 0.21, cy + r * 0.62, cx, cy + r * 0.8, cx + r * 0.21, cy + r * 0.62, cx + r * 0.43,
             cy + r * 0.8, cx + r * 0.64, cy + r * 0.62, cx + r * 0.85, cy + r * 0.78))
    for k in range(3):
        icons.heart(s, cx + (k - 1) * r * 0.32, cy + r * 0.38 - abs(k - 1) * r * 0.08, r * 0.08, fill="#ffffff",
                    stroke="none", sw=0)


def draw_earrings(s, cx, cy, r):
    for side in (-1, 1):
        x = cx + side * r * 0.45
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="8"/>'
              % (x, cy - r * 0.55, r * 0.2, INK))
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="none" stroke="%s" stroke-width="4"/>'
              % (x, cy - r * 0.55, r * 0.2, P["gold"]))
        gem = s.lin([(0, "#c9f0ff"), (1, "#5cc8f0")])
        top, bc, br = cy - r * 0.35, cy + r * 0.32, r * 0.3
        s.add('<path d="M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f A %.1f %.1f 0 0 0 %.1f %.1f '
              'C %.1f %.1f %.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
              % (x, top, x - r * 0.05, top + r * 0.25, x - br, bc - r * 0.2, x - br, bc, br, br, x + br, bc,
                 x + br, bc - r * 0.2, x + r * 0.05, top + r * 0.25, x, top, gem, INK))
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.8"/>'
              % (x - r * 0.1, cy + r * 0.35, r * 0.07, r * 0.12))
    icons.sparkle(s, cx, cy + r * 0.85, r * 0.18)


def draw_necklace(s, cx, cy, r):
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="5"/>'
          % (cx - r * 0.85, cy - r * 0.85, cx, cy + r * 0.9, cx + r * 0.85, cy - r * 0.85, INK))
    for k in range(11):
        t = k / 10.0
        x = (1 - t) ** 2 * (cx - r * 0.85) + 2 * (1 - t) * t * cx + t * t * (cx + r * 0.85)
        y = (1 - t) ** 2 * (cy - r * 0.85) + 2 * (1 - t) * t * (cy + r * 0.9) + t * t * (cy - r * 0.85)
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2.5"/>'
              % (x, y, r * 0.11, "#ffffff" if k % 2 else P["pink_l"], INK))
    icons.heart(s, cx, cy + r * 0.38, r * 0.3, fill=P["pink"], sw=4)
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.7"/>'
          % (cx - r * 0.12, cy + r * 0.28, r * 0.07, r * 0.05))


def draw_bracelet(s, cx, cy, r):
    band = s.lin([(0, "#fff0a8"), (1, "#e6a93a")])
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>'
          % (cx, cy, r * 0.85, r * 0.5, INK, r * 0.36))
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="none" stroke="%s" stroke-width="%.1f"/>'
          % (cx, cy, r * 0.85, r * 0.5, band, r * 0.26))
    cols = [P["pink"], P["mint"], P["sky"], P["lilac"], P["coral"], P["pink"], P["mint"]]
    for k in range(7):
        a = math.radians(20 + k * 23.3)
        x, y = cx + r * 0.85 * math.cos(a), cy + r * 0.5 * math.sin(a)
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="2.5"/>'
              % (x, y, r * 0.14, cols[k], INK))
    icons.sparkle(s, cx + r * 0.55, cy - r * 0.7, r * 0.2)


def draw_shoe(s, cx, cy, r):
    """A heeled party shoe with a bow, seen from the side."""
    body = s.lin([(0, "#ffb3d6"), (1, "#ff7fb8")])
    s.add('<path d="M %.1f %.1f L %.1f %.1f L %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4" '
          'stroke-linejoin="round"/>' % (cx + r * 0.55, cy - r * 0.05, cx + r * 0.78, cy + r * 0.85,
                                        cx + r * 0.62, cy + r * 0.85, darken(P["pink"], 0.2), INK))
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f '
          'Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="4" '
          'stroke-linejoin="round"/>' % (
              cx - r * 0.95, cy + r * 0.55,
              cx - r * 0.95, cy + r * 0.05, cx - r * 0.4, cy + r * 0.05,
              cx + r * 0.35, cy - r * 0.55, cx + r * 0.85, cy - r * 0.6,
              cx + r * 0.9, cy - r * 0.1, cx + r * 0.62, cy + r * 0.05,
              cx + r * 0.1, cy + r * 0.65, cx - r * 0.5, cy + r * 0.65,
              cx - r * 0.95, cy + r * 0.65, cx - r * 0.95, cy + r * 0.55, body, INK))
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="#ffffff" stroke-width="4" '
          'stroke-linecap="round" opacity="0.8"/>'
          % (cx - r * 0.7, cy + r * 0.22, cx - r * 0.1, cy + r * 0.2, cx + r * 0.35, cy - r * 0.3))
    bx, by = cx - r * 0.3, cy + r * 0.12
    for side in (-1, 1):
        s.add('<path d="M %.1f %.1f L %.1f %.1f L %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="3" '
              'stroke-linejoin="round"/>' % (bx, by, bx + side * r * 0.3, by - r * 0.2, bx + side * r * 0.3,
                                            by + r * 0.18, P["lilac"], INK))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>' % (bx, by, r * 0.09, P["lilac_l"], INK))


# file, face colours (light, base, lip), icon
CATEGORIES = [
    ("Hair Button.png", ("#fff3c2", "#ffd766", "#d99a1e"), draw_hair),
    ("Dress button.png", ("#ffd6ea", "#ff9ccb", "#d94f8c"), draw_dress),
    ("Earing Button.png", ("#d8f3ff", "#8fd8f5", "#3f9ccc"), draw_earrings),
    ("Neckless button.png", ("#d2f8ea", "#7fe0c2", "#2f9e7e"), draw_necklace),
    ("Braclate Button.png", ("#ece2ff", "#c2a9f5", "#7a5cc7"), draw_bracelet),
    ("Shoe_Buttoon.png", ("#ffe0d8", "#ffab99", "#d9604f"), draw_shoe),
]

BW, BH = 124, 118


def category_button(colors, draw):
    s = Svg(BW, BH)
    base(s, 5, 5, BW - 10, BH - 20, colors, rx=30, lip=8)
    # a cream disc behind the icon keeps every icon clear on its colour
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#fffaf2" stroke="%s" stroke-width="3" opacity="0.95"/>'
          % (BW / 2, 5 + (BH - 20) / 2, 42, INK))
    draw(s, BW / 2, 5 + (BH - 20) / 2, 34)
    return s


def side_panel():
    """A tall shelf tucked into the right edge (y scale 0.9 in dress-up, 0.8 in makeup, at x 700).

    The items rest at x 715, so the shelf's body is 15 px right of the image centre and runs on
    past the screen edge; only its rounded left side shows."""
    w, h = 160, 744
    s = Svg(w, h)
    s.add('<rect x="16" y="12" width="200" height="724" rx="50" fill="#1a1040" opacity="0.28" filter="%s"/>'
          % s.blur(6))
    s.add('<rect x="20" y="6" width="200" height="724" rx="50" fill="%s" stroke="%s" stroke-width="5"/>'
          % (s.lin([(0, "#ffd1e6"), (0.5, "#e9dcff"), (1, "#c9b6ff")]), INK))
    s.add('<rect x="32" y="20" width="200" height="696" rx="40" fill="%s" stroke="#ffffff" stroke-width="3" '
          'stroke-dasharray="2 10" stroke-linecap="round"/>' % s.lin([(0, "#fff8fc"), (1, "#f3edff")]))
    glow = s.rad([(0, "#ffffff", 0.9), (1, "#ffffff", 0)])
    s.add('<ellipse cx="95" cy="368" rx="60" ry="342" fill="%s"/>' % glow)
    for k in range(9):
        y = 48 + k * 81
        if k % 2:
            icons.heart(s, 40, y, 6, fill=P["pink_l"], stroke="none", sw=0)
        else:
            icons.sparkle(s, 40, y, 9, fill=P["lilac"])
    return s


def side_arrow(direction):
    """Page arrow of the side panel: down for the next five items, up for the first five.

    A wide, flat pill: the cards above and below it sit close, and a tap tests the whole image,
    so the image stays 64 tall while 100 wide keeps it an easy target for a small finger. The
    face is 84 wide so that, centred near x 726, it ends at the right screen edge."""
    w, h = ARROW_W, ARROW_H
    s = Svg(w, h)
    base(s, 4, 4, 84, 46, ("#d2f8ea", "#5fd6b0", "#2f9e7e"), lip=6)
    cx, cy = 46, 27 + (1 if direction > 0 else -1)
    icons.arrow_v(s, cx, cy, 18, direction)
    # two small dots each side hint at "more cards this way"
    for side in (-1, 1):
        for k, r in ((0, 3.2), (1, 2.4)):
            s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" stroke="%s" stroke-width="1.5"/>'
                  % (cx + side * (24 + k * 9), cy, r, INK))
    return s


ARROW_W, ARROW_H = 100, 64


def build_all():
    out = {}
    for name, colors, draw in CATEGORIES:
        img = raster(category_button(colors, draw))
        save(img, name)
        out[name] = img
    for name, svg in (("Side-Penal.png", side_panel()), ("dress_up_next_button.png", side_arrow(1)),
                      ("dress_up_back_button.png", side_arrow(-1))):
        img = raster(svg)
        save(img, name)
        out[name] = img
    return out
