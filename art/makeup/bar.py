"""The makeup table's bottom bar: its panel (used twice, one above the other), the eight
category buttons of the wardrobe's button family, and the two small round page arrows."""
import dressup_ui
import icons
from buttons import base
from kit import P, Svg, darken, lighten, raster

import layout as L

INK = P["ink"]


def _g(rotate, cx, cy):
    return '<g transform="rotate(%.1f %.1f %.1f)">' % (rotate, cx, cy)


def draw_lens(s, cx, cy, r):
    """An eye with a bright lens in it."""
    w, h = r * 1.05, r * 0.62
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="#ffffff" stroke="%s" '
          'stroke-width="4" stroke-linejoin="round"/>'
          % (cx - w, cy, cx, cy - h * 1.6, cx + w, cy, cx, cy + h * 1.6, cx - w, cy, INK))
    clip = s.clip('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z"/>'
                  % (cx - w, cy, cx, cy - h * 1.6, cx + w, cy, cx, cy + h * 1.6, cx - w, cy))
    iris = s.rad([(0, "#d8fffb"), (0.55, "#3fd0c9"), (1, "#0f8a8a")])
    s.add('<g clip-path="%s"><circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>'
          '<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff"/></g>'
          % (clip, cx, cy, r * 0.5, iris, INK, cx, cy, r * 0.22, P["night"], cx - r * 0.16, cy - r * 0.16, r * 0.1))
    for k in range(5):
        x = cx - w * 0.7 + k * w * 0.35
        top = cy - h * 1.6 * (1 - ((k - 2) / 2.6) ** 2) * 0.5 - 2
        s.add('<path d="M %.1f %.1f L %.1f %.1f" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
              % (x, top, x + (k - 2) * 3, top - r * 0.28, INK))
    icons.sparkle(s, cx + r * 0.8, cy - r * 0.7, r * 0.22)


def draw_comb(s, cx, cy, r):
    """A pink comb with a heart on its back."""
    g = _g(-20, cx, cy)
    x0, x1, y0 = cx - r * 0.95, cx + r * 0.95, cy - r * 0.42
    g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
          % (x0, y0, x1 - x0, r * 0.42, r * 0.2, s.lin([(0, "#ffc2de"), (1, P["pink"])]), INK))
    for k in range(10):
        x = x0 + r * 0.14 + k * (x1 - x0 - r * 0.28) / 9
        g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="2.5" fill="%s" stroke="%s" stroke-width="3"/>'
              % (x - 3.2, y0 + r * 0.38, 6.4, r * 0.62, P["pink_l"], INK))
    g += '</g>'
    s.add(g)
    icons.heart(s, cx - r * 0.05, cy - r * 0.32, r * 0.2, fill="#ffffff", sw=3)
    icons.sparkle(s, cx + r * 0.75, cy + r * 0.55, r * 0.22)


def draw_lashes(s, cx, cy, r):
    """A closed eye with long curled lashes."""
    w = r * 0.95
    y = cy - r * 0.05
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
          % (cx - w, y - r * 0.1, cx, y + r * 0.7, cx + w, y - r * 0.1, INK))
    for k in range(7):
        t = k / 6.0
        bx = (1 - t) ** 2 * (cx - w) + 2 * (1 - t) * t * cx + t * t * (cx + w)
        by = (1 - t) ** 2 * (y - r * 0.1) + 2 * (1 - t) * t * (y + r * 0.7) + t * t * (y - r * 0.1)
        dx = (t - 0.5) * r * 0.7
        s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
              % (bx, by, bx + dx * 0.4, by + r * 0.35, bx + dx, by + r * 0.55, INK))
    icons.sparkle(s, cx + r * 0.7, cy - r * 0.6, r * 0.24)
    icons.heart(s, cx - r * 0.7, cy - r * 0.55, r * 0.16, fill=P["pink"], sw=3)


def draw_palette(s, cx, cy, r):
    """An eye-shadow palette of four colours and a little brush."""
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
          % (cx - r * 0.95, cy - r * 0.62, r * 1.9, r * 1.24, r * 0.3, P["pink_l"], INK))
    for k, col in enumerate((P["lilac"], "#5cc8f0", P["mint"], P["gold"])):
        x = cx - r * 0.52 + (k % 2) * r * 1.04
        y = cy - r * 0.28 + (k // 2) * r * 0.6
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
              % (x, y, r * 0.38, r * 0.24, col, INK))
        s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.6"/>'
              % (x - r * 0.12, y - r * 0.08, r * 0.12, r * 0.06))
    g = _g(35, cx + r * 0.62, cy + r * 0.5)
    g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="3" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx + r * 0.56, cy + r * 0.3, r * 0.14, r * 0.78, P["gold_d"], INK))
    g += ('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx + r * 0.54, cy + r * 0.32, cx + r * 0.63, cy - r * 0.1, cx + r * 0.63, cy - r * 0.12,
             cx + r * 0.63, cy - r * 0.1, cx + r * 0.72, cy + r * 0.32, P["pink"], INK))
    g += '</g>'
    s.add(g)


def draw_lipstick(s, cx, cy, r):
    """A golden lipstick tube with a pink stick."""
    g = _g(18, cx, cy)
    s.add(g + '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="5" fill="%s" stroke="%s" stroke-width="4"/>'
          '<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="#fff0a8" stroke="%s" stroke-width="4"/>'
          '<path d="M %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Z" fill="%s" stroke="%s" '
          'stroke-width="4" stroke-linejoin="round"/>'
          '<path d="M %.1f %.1f L %.1f %.1f" stroke="#ffffff" stroke-width="4" stroke-linecap="round" opacity="0.7"/></g>'
          % (cx - r * 0.36, cy + r * 0.15, r * 0.72, r * 0.8, s.lin([(0, "#fff0a8"), (1, "#e6a93a")], 0, 0, 1, 0), INK,
             cx - r * 0.28, cy - r * 0.12, r * 0.56, r * 0.3, INK,
             cx - r * 0.22, cy - r * 0.12, cx - r * 0.22, cy - r * 0.6, cx - r * 0.05, cy - r * 0.98,
             cx + r * 0.22, cy - r * 0.8, cx + r * 0.22, cy - r * 0.12, s.lin([(0, "#ff8fc0"), (1, "#d13f7f")], 0, 0, 1, 0),
             INK, cx - r * 0.1, cy - r * 0.2, cx - r * 0.1, cy - r * 0.6))
    icons.heart(s, cx - r * 0.72, cy + r * 0.45, r * 0.18, fill=P["pink"], sw=3)
    icons.sparkle(s, cx + r * 0.72, cy - r * 0.55, r * 0.22)


def draw_blusher(s, cx, cy, r):
    """A round blush compact with a heart pressed in it, and a fluffy brush."""
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
          % (cx - r * 0.2, cy + r * 0.15, r * 0.72, P["lilac_l"], INK))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx - r * 0.2, cy + r * 0.15, r * 0.52, s.rad([(0, "#ffc2d4"), (1, "#ff7fa2")]), INK))
    icons.heart(s, cx - r * 0.2, cy + r * 0.17, r * 0.24, fill="#ff9cbc", stroke=darken("#ff7fa2", 0.2), sw=2)
    g = _g(40, cx + r * 0.55, cy - r * 0.35)
    g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="4" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx + r * 0.47, cy - r * 0.3, r * 0.16, r * 0.7, P["gold_d"], INK))
    g += ('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx + r * 0.55, cy - r * 0.55, r * 0.2, r * 0.3, "#ffd1e6", INK))
    g += '</g>'
    s.add(g)


# file: (face colours light, base, lip), icon
ICONS = {
    "lens": (("#d2f8f4", "#7fe0d8", "#2f9e96"), draw_lens),
    "hair": (("#fff3c2", "#ffd766", "#d99a1e"), draw_comb),
    "eyelash": (("#ece2ff", "#c2a9f5", "#7a5cc7"), draw_lashes),
    "eyeshadow": (("#e6eeff", "#a9c0ff", "#5b78d6"), draw_palette),
    "lips": (("#ffd6ea", "#ff9ccb", "#d94f8c"), draw_lipstick),
    "blusher": (("#ffe0d8", "#ffab99", "#d9604f"), draw_blusher),
    "earring": (("#d8f3ff", "#8fd8f5", "#3f9ccc"), dressup_ui.draw_earrings),
    "necklace": (("#d2f8ea", "#7fe0c2", "#2f9e7e"), dressup_ui.draw_necklace),
}


def category_button(cat):
    colors, draw = ICONS[cat]
    return dressup_ui.category_button(colors, draw)


def bottom_panel():
    """The table's front: a rounded rim on top and a quilted face. Solid over its whole width
    and its top rows, so the portrait ends behind it cleanly; shown twice, one above the other."""
    w, h = L.BOTTOM_PANEL_SIZE
    s = Svg(w, h)
    s.add('<rect x="0" y="0" width="%d" height="%d" fill="%s"/>' % (w, h, s.lin([(0, "#ffd1e6"), (1, "#e9b3f0")])))
    # the rim: a glossy strip along the top
    s.add('<rect x="0" y="0" width="%d" height="22" fill="%s"/>' % (w, s.lin([(0, "#fff4fa"), (1, "#ffb3d6")])))
    s.add('<line x1="0" y1="22" x2="%d" y2="22" stroke="%s" stroke-width="4"/>' % (w, INK))
    s.add('<line x1="0" y1="1.5" x2="%d" y2="1.5" stroke="%s" stroke-width="3"/>' % (w, INK))
    # lace scallops hanging under the rim
    for k in range(17):
        x = k * 48
        s.add('<path d="M %d 24 Q %d 50 %d 24 Z" fill="#ffffff" opacity="0.85" stroke="%s" stroke-width="2"/>'
              % (x, x + 24, x + 48, lighten(INK, 0.55)))
    # quilted face: a diamond stitch with small hearts and stars where the stitches cross
    for k in range(-1, 17):
        x = k * 48
        s.add('<path d="M %d 44 L %d 140 M %d 44 L %d 140" stroke="#ffffff" stroke-width="2.5" '
              'stroke-dasharray="3 7" stroke-linecap="round" opacity="0.8"/>' % (x, x + 96, x + 96, x))
    for k in range(16):
        x = 24 + k * 48
        if k % 2:
            icons.heart(s, x + 24, 92, 7, fill="#ffffff", stroke="none", sw=0)
        else:
            icons.sparkle(s, x + 24, 92, 10, fill=P["moon"])
    s.add('<line x1="0" y1="%d" x2="%d" y2="%d" stroke="%s" stroke-width="3" opacity="0.6"/>'
          % (h - 1.5, w, h - 1.5, darken("#e9b3f0", 0.3)))
    return s


def bar_arrow(direction):
    """A page tab: right for the next page (its arrow at the left, inner end), left for the one
    before (its arrow at the right end)."""
    w, h = L.BAR_ARROW_SIZE
    s = Svg(w, h)
    base(s, 3, 2, w - 6, h - 11, ("#d2f8ea", "#5fd6b0", "#2f9e7e"), lip=5)
    cx = L.BAR_ARROW_INSET + 3 if direction > 0 else w - 3 - L.BAR_ARROW_INSET
    icons.arrow(s, cx, 2 + (h - 11) / 2, 15, direction)
    return s


def build_all():
    """{file: image} of every bar file."""
    out = {}
    for cat in L.NAMES:
        out[L.button_file(cat)] = raster(category_button(cat))
    out[L.BOTTOM_PANEL] = raster(bottom_panel())
    out[L.BAR_NEXT] = raster(bar_arrow(1))
    out[L.BAR_BACK] = raster(bar_arrow(-1))
    return out
