"""The makeup table's background: a dressing-room wall and a big mirror ringed with round
lights behind her, moonlit through a little window; bright and calm so her face stands out."""
import math
import random

import backgrounds as B
import icons
from kit import P, Svg, raster

W, H = 768, 1024
# the mirror behind her head (SVG pixels, y down): centre, half width and half height
MX, MY, MRX, MRY = 364.0, 420.0, 318.0, 390.0


def mirror_path(grow=0.0):
    """An arched mirror: a half-round top on straight sides, cut off by the table below."""
    x0, x1 = MX - MRX - grow, MX + MRX + grow
    top = MY - MRY - grow
    r = MRX + grow
    return ("M %.1f %.1f L %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f L %.1f %.1f Z"
            % (x0, H, x0, top + r, r, r, x1, top + r, x1, H))


def makeup_room():
    s = Svg(W, H)
    rnd = random.Random(53)
    ink = P["ink"]
    # wall: lilac to pink with soft stripes and little hearts
    s.add('<rect width="%d" height="%d" fill="%s"/>' % (W, H, s.lin([(0, "#eadcff"), (1, "#ffd6e8")])))
    for k in range(0, W, 64):
        s.add('<rect x="%d" y="0" width="32" height="%d" fill="#ffffff" opacity="0.25"/>' % (k, H))
    for k in range(13):
        for j in range(17):
            if (k + j) % 2 == 0:
                icons.heart(s, 16 + k * 64, 30 + j * 62, 5, fill="#ffffff", stroke="none", sw=0)
    # the mirror: a wide frame of pink and gold, a pale glass with a moonlit reflection
    s.add('<path d="%s" fill="#1a1040" opacity="0.22" filter="%s"/>' % (mirror_path(34), s.blur(10)))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4"/>'
          % (mirror_path(30), s.lin([(0, "#ffd1e6"), (1, "#ff9ccb")]), ink))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (mirror_path(8), P["gold"], ink))
    glass = s.lin([(0, "#cfe0ff"), (0.5, "#e8e6ff"), (1, "#fbe8ff")])
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="3"/>' % (mirror_path(), glass, ink))
    clip = s.clip('<path d="%s"/>' % mirror_path())
    s.add('<g clip-path="%s">' % clip)
    B.stars(s, rnd, 26, 40, 500, colors=("#ffffff", "#fff3b0"), twinkles=5)
    B.moon(s, 560, 190, 34, crescent=True)
    for x, w in ((150, 60), (250, 26), (520, 40)):
        s.add('<path d="M %d %d L %d %d L %d %d L %d %d Z" fill="#ffffff" opacity="0.45"/>'
              % (x, 0, x + w, 0, x + w - 420, H, x - 420, H))
    s.add('</g>')
    # round lights along the frame: up the left side, over the arch, down the right side
    r = MRX + 19
    side = MRY * 2 - MRX
    length = 2 * side + math.pi * r
    n = 19
    for k in range(n):
        d = length * k / (n - 1)
        if d < side:
            x, y = MX - r, MY - MRY + r + side - d
        elif d < side + math.pi * r:
            a = math.pi + (d - side) / r
            x, y = MX + r * math.cos(a), MY - MRY + r + r * math.sin(a)
        else:
            x, y = MX + r, MY - MRY + r + (d - side - math.pi * r)
        B.glow(s, x, y, 22, "#fff3b0", 0.75)
        s.add('<circle cx="%.1f" cy="%.1f" r="9" fill="#fffbe0" stroke="%s" stroke-width="2.5"/>' % (x, y, ink))
    return s


def build():
    return raster(makeup_room())
