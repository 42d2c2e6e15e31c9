"""Icon glyphs for the menu buttons, each drawn into an Svg around a centre point at a size."""
import math

from kit import P


def _pts(points):
    return " ".join("%.2f,%.2f" % p for p in points)


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = r_out if k % 2 == 0 else r_in
        a = math.radians(rot + k * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def star(s, cx, cy, r, fill=None, stroke=None, sw=4, inner=0.48):
    fill = fill or P["gold"]
    stroke = stroke or P["ink"]
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
          % (_pts(star_points(cx, cy, r, r * inner)), fill, stroke, sw))


def sparkle(s, cx, cy, r, fill="#ffffff", opacity=1.0):
    """A four-pointed twinkle."""
    pts = []
    for k in range(8):
        rr = r if k % 2 == 0 else r * 0.22
        a = math.radians(-90 + k * 45)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    s.add('<polygon points="%s" fill="%s" opacity="%s"/>' % (_pts(pts), fill, opacity))


def heart_path(cx, cy, r):
    """Heart of width about 2r centred on (cx, cy)."""
    return ("M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f "
            "C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" % (
                cx, cy + r * 0.95,
                cx - r * 0.3, cy + r * 0.65, cx - r * 1.05, cy + r * 0.2, cx - r * 1.0, cy - r * 0.35,
                cx - r * 0.95, cy - r * 0.9, cx - r * 0.25, cy - r * 1.0, cx, cy - r * 0.5,
                cx + r * 0.25, cy - r * 1.0, cx + r * 0.95, cy - r * 0.9, cx + r * 1.0, cy - r * 0.35,
                cx + r * 1.05, cy + r * 0.2, cx + r * 0.3, cy + r * 0.65, cx, cy + r * 0.95))


def heart(s, cx, cy, r, fill=None, stroke=None, sw=4):
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
          % (heart_path(cx, cy, r), fill or P["pink"], stroke or P["ink"], sw))


def play(s, cx, cy, r, fill="#ffffff", stroke=None, sw=5):
    """Play triangle with rounded corners, optically centred."""
    stroke = stroke or P["ink"]
    x0 = cx - r * 0.55
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>'
          % (_pts([(x0, cy - r * 0.8), (x0, cy + r * 0.8), (cx + r * 0.85, cy)]), fill, stroke, sw))


def video_screen(s, cx, cy, size):
    """A little film screen with a play triangle: reads as 'watch a video'."""
    w, h = size, size * 0.74
    x, y = cx - w / 2, cy - h / 2
    ink = P["ink"]
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#ffffff" stroke="%s" '
          'stroke-width="5"/>' % (x, y, w, h, h * 0.18, ink))
    scr = s.lin([(0, "#4d5fd0"), (1, "#2a2f7a")])
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
          % (x + w * 0.1, y + h * 0.17, w * 0.8, h * 0.66, h * 0.1, scr))
    # film perforations along the top and bottom rims
    for k in range(6):
        px = x + w * (0.14 + k * 0.145)
        for py in (y + h * 0.045, y + h * 0.865):
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="2" fill="%s"/>'
                  % (px, py, w * 0.07, h * 0.09, P["lilac"]))
    play(s, cx + w * 0.03, cy, h * 0.27, fill=P["gold"], sw=3.5)
    sparkle(s, x + w * 0.8, y + h * 0.3, h * 0.1)


def gear(s, cx, cy, r, fill="#ffffff", stroke=None, teeth=8):
    stroke = stroke or P["ink"]
    pts = []
    r_in, r_out = r * 0.74, r
    for k in range(teeth):
        a0 = 2 * math.pi * k / teeth
        step = 2 * math.pi / teeth
        for frac, rr in ((0.0, r_in), (0.12, r_out), (0.38, r_out), (0.5, r_in)):
            a = a0 + frac * step
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
        a = a0 + 0.75 * step
        pts.append((cx + r_in * math.cos(a), cy + r_in * math.sin(a)))
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (_pts(pts), fill, stroke))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="5"/>'
          % (cx, cy, r * 0.32, P["lilac"], stroke))


def home(s, cx, cy, r):
    ink = P["ink"]
    pts = [(cx, cy - r * 0.9), (cx + r * 0.95, cy - r * 0.05), (cx + r * 0.7, cy - r * 0.05),
           (cx + r * 0.7, cy + r * 0.8), (cx - r * 0.7, cy + r * 0.8), (cx - r * 0.7, cy - r * 0.05),
           (cx - r * 0.95, cy - r * 0.05)]
    s.add('<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (_pts(pts), ink))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" '
          'stroke-width="4"/>' % (cx - r * 0.22, cy + r * 0.25, r * 0.44, r * 0.55, r * 0.2,
                                  P["pink"], ink))
    heart(s, cx, cy - r * 0.28, r * 0.17, fill=P["pink"], sw=2.5)


def arrow(s, cx, cy, r, direction=1, fill="#ffffff"):
    """A chunky arrow pointing right (direction 1) or left (-1)."""
    d = direction
    pts = [(-0.75, -0.28), (0.05, -0.28), (0.05, -0.72), (0.85, 0.0), (0.05, 0.72),
           (0.05, 0.28), (-0.75, 0.28)]
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (_pts([(cx + d * x * r, cy + y * r) for x, y in pts]), fill, P["ink"]))


def arrow_v(s, cx, cy, r, direction=1, fill="#ffffff"):
    """A chunky arrow pointing down (direction 1) or up (-1)."""
    d = direction
    pts = [(-0.28, -0.75), (-0.28, 0.05), (-0.72, 0.05), (0.0, 0.85), (0.72, 0.05),
           (0.28, 0.05), (0.28, -0.75)]
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (_pts([(cx + x * r, cy + d * y * r) for x, y in pts]), fill, P["ink"]))


def grid(s, cx, cy, r):
    """Four little picture tiles: back to the activity choice."""
    cols = [P["pink"], P["mint"], P["gold"], P["sky"]]
    q = r * 0.82
    k = 0
    for dy in (-1, 1):
        for dx in (-1, 1):
            x = cx + dx * q * 0.55 - q * 0.45
            y = cy + dy * q * 0.55 - q * 0.45
            s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" '
                  'stroke="%s" stroke-width="4"/>' % (x, y, q * 0.9, q * 0.9, q * 0.25, cols[k], P["ink"]))
            k += 1


def speaker(s, cx, cy, r, on=True):
    ink = P["ink"]
    pts = [(-0.8, -0.3), (-0.4, -0.3), (0.1, -0.75), (0.1, 0.75), (-0.4, 0.3), (-0.8, 0.3)]
    s.add('<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (_pts([(cx + x * r - r * 0.1, cy + y * r) for x, y in pts]), ink))
    if on:
        x0 = cx + r * 0.05
        a = math.radians(45)
        for rr in (0.45, 0.8):
            arc = ("M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f"
                   % (x0 + rr * r * math.cos(-a), cy + rr * r * math.sin(-a), rr * r, rr * r,
                      x0 + rr * r * math.cos(a), cy + rr * r * math.sin(a)))
            for col, wdt in ((ink, r * 0.16 + 7), ("#ffffff", r * 0.16)):
                s.add('<path d="%s" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                      % (arc, col, wdt))
    else:
        x0, q = cx + r * 0.52, r * 0.36
        for (ax, ay, bx, by) in ((-q, -q, q, q), (-q, q, q, -q)):
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" '
                  'stroke-linecap="round"/>' % (x0 + ax, cy + ay, x0 + bx, cy + by, ink, r * 0.3))
            s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="#ffffff" stroke-width="%.1f" '
                  'stroke-linecap="round"/>' % (x0 + ax, cy + ay, x0 + bx, cy + by, r * 0.15))


def share_glyph(s, cx, cy, r, fill="#ffffff"):
    """Three joined dots: the usual sign for passing something on."""
    ink = P["ink"]
    a = (cx + r * 0.55, cy - r * 0.55)
    b = (cx - r * 0.55, cy)
    c = (cx + r * 0.55, cy + r * 0.55)
    for p, q in ((a, b), (b, c)):
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" '
              'stroke-linecap="round"/>' % (p[0], p[1], q[0], q[1], ink, r * 0.3))
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" '
              'stroke-linecap="round"/>' % (p[0], p[1], q[0], q[1], fill, r * 0.14))
    for p in (a, b, c):
        s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
              % (p[0], p[1], r * 0.3, fill, ink))


def gamepad(s, cx, cy, r):
    ink = P["ink"]
    w, h = r * 1.9, r * 1.15
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f '
          'Q %.1f %.1f %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f '
          'Q %.1f %.1f %.1f %.1f Z" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (
              cx - w * 0.3, cy - h / 2,
              cx - w / 2, cy - h / 2, cx - w / 2, cy,
              cx - w * 0.45, cy + h * 0.55,
              cx - w * 0.36, cy + h * 0.7, cx - w * 0.22, cy + h * 0.35,
              cx, cy + h * 0.3, cx + w * 0.22, cy + h * 0.35,
              cx + w * 0.36, cy + h * 0.7, cx + w * 0.45, cy + h * 0.55,
              cx + w / 2, cy,
              cx + w / 2, cy - h / 2, cx + w * 0.3, cy - h / 2,
              cx, cy - h * 0.62, cx - w * 0.3, cy - h / 2, ink))
    dx, dy, q = cx - w * 0.25, cy - h * 0.02, r * 0.15
    s.add('<path d="M %.1f %.1f h %.1f v %.1f h %.1f v %.1f h %.1f v %.1f h %.1f v %.1f h %.1f v %.1f '
          'h %.1f Z" fill="%s"/>' % (dx - q / 2, dy - q * 1.5, q, q, q, q, -q, q, -q, -q, -q, -q, q,
                                     P["lilac"]))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx + w * 0.2, cy - h * 0.12, q * 0.75, P["pink"]))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (cx + w * 0.32, cy + h * 0.08, q * 0.75, P["mint"]))


def camera(s, cx, cy, r):
    ink = P["ink"]
    w, h = r * 2.0, r * 1.4
    x, y = cx - w / 2, cy - h / 2 + r * 0.1
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" '
          'stroke-width="5"/>' % (x + w * 0.3, y - h * 0.2, w * 0.4, h * 0.3, h * 0.08, "#ffffff", ink))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#ffffff" stroke="%s" '
          'stroke-width="5"/>' % (x, y, w, h, h * 0.2, ink))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
          % (x + 3, y + h * 0.3, w - 6, h * 0.16, P["pink_l"]))
    lens = s.rad([(0, "#9fb6ff"), (0.6, "#4b5cc9"), (1, "#2a2f7a")], fx=0.35, fy=0.35)
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" stroke="%s" stroke-width="5"/>'
          % (cx, y + h * 0.52, h * 0.38, ink))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (cx, y + h * 0.52, h * 0.26, lens, ink))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.85"/>'
          % (cx - h * 0.09, y + h * 0.43, h * 0.07))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (x + w * 0.83, y + h * 0.2, h * 0.07, P["gold"], ink))


def picture_swap(s, cx, cy, r):
    """A little landscape picture with a turning arrow: change the background."""
    ink = P["ink"]
    w, h = r * 1.6, r * 1.25
    x, y = cx - w / 2 - r * 0.1, cy - h / 2 - r * 0.1
    clip = s.clip('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f"/>' % (x, y, w, h, h * 0.15))
    sky = s.lin([(0, "#9fd2ff"), (1, "#e8d9ff")])
    s.add('<g clip-path="%s"><rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
          % (clip, x, y, w, h, sky))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (x + w * 0.72, y + h * 0.3, h * 0.14, P["gold"]))
    s.add('<path d="M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z" fill="%s"/>'
          % (x, y + h, x + w * 0.3, y + h * 0.45, x + w * 0.55, y + h * 0.75, x + w * 0.75,
             y + h * 0.55, x + w, y + h, P["leaf"]))
    s.add('</g>')
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="none" stroke="%s" '
          'stroke-width="5"/>' % (x, y, w, h, h * 0.15, ink))
    # turning arrow at the lower right
    ax, ay, ar = cx + r * 0.62, cy + r * 0.55, r * 0.42
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
          % (ax, ay, ar, P["gold"], ink))
    s.add('<path d="M %.1f %.1f A %.1f %.1f 0 1 1 %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" '
          'stroke-linecap="round"/>' % (ax - ar * 0.5, ay + ar * 0.1, ar * 0.5, ar * 0.5,
                                        ax + ar * 0.15, ay + ar * 0.5, ink, ar * 0.22))
    s.add('<polygon points="%s" fill="%s"/>' % (_pts([(ax - ar * 0.78, ay - ar * 0.05),
                                                      (ax - ar * 0.22, ay - ar * 0.05),
                                                      (ax - ar * 0.5, ay + ar * 0.42)]), ink))


def cross(s, cx, cy, r, color="#ffffff"):
    ink = P["ink"]
    for (ax, ay, bx, by) in ((-r, -r, r, r), (-r, r, r, -r)):
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" '
              'stroke-linecap="round"/>' % (cx + ax, cy + ay, cx + bx, cy + by, ink, r * 0.62))
    for (ax, ay, bx, by) in ((-r, -r, r, r), (-r, r, r, -r)):
        s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="%.1f" '
              'stroke-linecap="round"/>' % (cx + ax, cy + ay, cx + bx, cy + by, color, r * 0.38))


def speech_bubble(s, cx, cy, r, fill="#ffffff"):
    ink = P["ink"]
    s.add('<path d="M %.1f %.1f A %.1f %.1f 0 1 1 %.1f %.1f L %.1f %.1f Z" fill="%s" stroke="%s" '
          'stroke-width="4.5" stroke-linejoin="round"/>'
          % (cx - r * 0.55, cy + r * 0.62, r, r * 0.82, cx - r * 0.2, cy + r * 0.8,
             cx - r * 0.85, cy + r * 1.05, fill, ink))


def paper_plane(s, cx, cy, r):
    """A folded paper plane: 'send it'."""
    ink = P["ink"]
    a = (cx + r, cy - r * 0.75)
    b = (cx - r, cy - r * 0.05)
    c = (cx - r * 0.25, cy + r * 0.2)
    d = (cx + r * 0.05, cy + r * 0.85)
    s.add('<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (_pts([a, b, c]), ink))
    s.add('<polygon points="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (_pts([a, c, d]), "#dfe9ff", ink))
    s.add('<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
          % (_pts([a, c, (cx - r * 0.05, cy + r * 0.35)]), ink))
