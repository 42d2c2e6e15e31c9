#!/usr/bin/env python3
"""The game's icon: the girl's face before the Moonfeast moon, as an SVG and as PNGs at the
freedesktop sizes, laid out as the hicolor theme folders under resources/icon/.

One drawing in a 512 unit square, at three levels of detail: 16 and 24 px are flat shapes in
whole pixels (night, moon, hair, face, two dark eyes with a shine, the cheeks and a smile); from
32 px the shapes are smooth, with her bow and the twinkles; from 64 px (and in the SVG) the
outlines, lashes, brows and lids join them."""
import io
import math
import os
import subprocess
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, os.path.join(ROOT, "art", "character"))

import palette as C  # noqa: E402

ICON_DIR = os.path.join(ROOT, "resources", "icon", "hicolor")
SHEETS = os.path.join(ROOT, "art", "sheets")
NAME = "moonfeast-makeover"
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]
HAIR, HAIR_SHADE, HAIR_SHINE = C.HAIR["chestnut"]


# The shapes every size shares, in the 512 unit square (y down): the night tile, the crescent
# moon at the upper left, her hair (crown and locks), her top, the face and the fringe swept
# to her right.
TILE = '<rect x="0" y="0" width="512" height="512" rx="96" fill="%s"/>'
MOON = "M 150 40 A 118 118 0 1 0 250 200 A 100 100 0 0 1 150 40 Z"
HAIR_BACK = "M 256 64 C 388 64 448 150 448 270 L 448 512 L 64 512 L 64 270 C 64 150 124 64 256 64 Z"
FACE = (256, 288, 150)
FRINGE_EDGE = "C 384 200 340 180 296 180 C 240 180 170 200 96 240"
FRINGE = "M 96 240 C 110 140 170 92 256 92 C 342 92 402 140 416 240 " + FRINGE_EDGE + " Z"
EYES = [(192, 304), (320, 304)]
CHEEKS = [(150, 358), (362, 358)]
MOUTH_Y = 396

# The small sizes' features, in whole pixels of their own grid (x, y, width, height):
# the eyes (their shine and the light lower iris inside), the smile and the cheeks.
SMALL = {
    16: {"eyes": [(5, 8, 2, 3), (9, 8, 2, 3)], "iris": 1, "mouth": (7, 12, 2, 1),
         "cheeks": [(4, 11, 1, 1), (11, 11, 1, 1)]},
    24: {"eyes": [(7, 12, 3, 4), (14, 12, 3, 4)], "iris": 2, "mouth": (11, 18, 2, 1),
         "cheeks": [(5, 16, 2, 1), (17, 16, 2, 1)]},
}


def _svg(body, defs="", crisp=False):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512"%s>'
            '<defs>%s</defs>%s</svg>' % (' shape-rendering="crispEdges"' if crisp else "", defs, "".join(body)))


def small_svg(size):
    """The 16 and 24 px drawing: flat shapes without outlines and without smoothing, so every
    pixel is one colour; the face large, two dark eyes with a shine, one pink smile."""
    g = 512.0 / size
    f = SMALL[size]

    def px(x, y, w, h, fill):
        return '<rect x="%.2f" y="%.2f" width="%.2f" height="%.2f" fill="%s"/>' % (x * g, y * g, w * g, h * g, fill)

    d = [TILE % C.MIDNIGHT, '<path d="%s" fill="%s"/>' % (MOON, C.SUN),
         '<path d="%s" fill="%s"/>' % (HAIR_BACK, HAIR),
         '<rect x="128" y="448" width="256" height="64" fill="%s"/>' % C.LAVENDER,
         '<circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (FACE + (C.SKIN,)),
         '<path d="%s" fill="%s"/>' % (FRINGE, HAIR)]
    for x, y, w, h in f["eyes"]:
        d.append(px(x, y, w, h, C.PUPIL))
        d.append(px(x, y + h - f["iris"], w, f["iris"], C.IRIS))
        d.append(px(x, y, 1, 1, "#ffffff"))
    d.append(px(*f["mouth"], C.LIPS))
    for c in f["cheeks"]:
        d.append(px(*c, C.BLUSH))
    return _svg(d, crisp=True)


def twinkle(cx, cy, r, fill):
    """A four-pointed twinkle."""
    pts = []
    for k in range(8):
        rr = r if k % 2 == 0 else r * 0.3
        a = math.radians(-90 + k * 45)
        pts.append("%.1f,%.1f" % (cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s"/>' % (" ".join(pts), fill)


def bow(cx, cy, r, line):
    """Her pink bow with its gold middle."""
    d = []
    for side in (-1, 1):
        d.append('<path d="M %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f C %.1f %.1f %.1f %.1f %.1f %.1f Z" '
                 'fill="%s"%s/>' % (cx, cy, cx + side * r * 0.6, cy - r * 0.9, cx + side * r * 1.5, cy - r * 0.6,
                                     cx + side * r * 1.4, cy, cx + side * r * 1.5, cy + r * 0.6, cx + side * r * 0.6,
                                     cy + r * 0.9, cx, cy, C.PINK, line))
    d.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"%s/>' % (cx, cy, r * 0.42, C.GOLD, line))
    return d


def icon_svg(full):
    """The drawing from 32 px up; `full` (64 px and up) adds the outlines, lashes, brows and
    the second shine that would only blur at 32 and 48."""
    ink = C.OUTLINE
    line = ' stroke="%s" stroke-width="8" stroke-linejoin="round"' % ink if full else ""
    defs = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="#4b45a6"/></linearGradient>'
            '<linearGradient id="moon" x1="0" y1="0" x2="1" y2="1"><stop offset="0" stop-color="#fff6c8"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="hair" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></linearGradient>'
            '<radialGradient id="skin" cx="0.5" cy="0.4" r="0.62"><stop offset="0" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>'
            '<linearGradient id="iris" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/>'
            '<stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<clipPath id="tile"><rect x="0" y="0" width="512" height="512" rx="96"/></clipPath>'
            % (C.MIDNIGHT_DEEP, C.SUN, HAIR, HAIR_SHADE, C.SKIN_LIGHT, C.SKIN, C.PUPIL, C.IRIS_DEEP,
               C.IRIS_GLOW))
    d = [TILE % "url(#sky)", '<g clip-path="url(#tile)">',
         '<path d="%s" fill="url(#moon)"%s/>' % (MOON, line),
         twinkle(440, 84, 30, "#ffffff"), twinkle(474, 190, 14, C.MOON)]
    if full:
        d += [twinkle(40, 300, 12, "#ffffff"), twinkle(300, 36, 10, C.MOON)]
    d.append('<path d="%s" fill="url(#hair)"%s/>' % (HAIR_BACK, line))
    d.append('<path d="M 214 420 L 298 420 L 300 470 L 212 470 Z" fill="%s"/>' % C.SKIN_SHADE)
    d.append('<path d="M 100 540 C 108 476 170 452 256 452 C 342 452 404 476 412 540 Z" fill="%s"%s/>'
             % (C.LAVENDER, line))
    d.append('<circle cx="%d" cy="%d" r="%d" fill="url(#skin)"%s/>'
             % (FACE + ((' stroke="%s" stroke-width="6"' % C.SKIN_LINE) if full else "",)))
    if full:   # lavender lids under the fringe
        for ex, ey in EYES:
            d.append('<ellipse cx="%d" cy="%d" rx="46" ry="26" fill="%s" opacity="0.6"/>' % (ex, ey - 40, C.EYE_SHADOW))
    d.append('<path d="%s" fill="url(#hair)"/>' % FRINGE)
    if full:   # only the fringe's lower edge is drawn: its top is the crown's own outline
        d.append('<path d="M 416 240 %s" fill="none"%s stroke-linecap="round"/>' % (FRINGE_EDGE, line))
    d.append('<path d="M 150 150 C 190 118 236 108 280 110" fill="none" stroke="%s" stroke-width="%d" '
             'stroke-linecap="round" opacity="0.85"/>' % (HAIR_SHINE, 12 if full else 16))
    for ex, ey in EYES:
        side = -1 if ex < 256 else 1
        d.append('<ellipse cx="%d" cy="%d" rx="36" ry="48" fill="%s"/>' % (ex, ey, "#ffffff" if full else C.PUPIL))
        d.append('<ellipse cx="%d" cy="%d" rx="%d" ry="%d" fill="url(#iris)"/>'
                 % (ex, ey + (4 if full else 0), 30 if full else 36, 42 if full else 48))
        d.append('<ellipse cx="%d" cy="%d" rx="13" ry="17" fill="%s"/>' % (ex, ey + 6, C.PUPIL))
        d.append('<circle cx="%d" cy="%d" r="%d" fill="#ffffff"/>' % (ex - side * 2 - 11, ey - 16, 11 if full else 13))
        if full:
            d.append('<circle cx="%d" cy="%d" r="5" fill="#ffffff"/>' % (ex + 12, ey + 20))
            d.append('<path d="M %d %d C %d %d %d %d %d %d" fill="none" stroke="%s" stroke-width="11" '
                     'stroke-linecap="round"/>' % (ex - 42, ey - 6, ex - 24, ey - 58, ex + 24, ey - 58, ex + 42,
                                                   ey - 6, C.LASH))
            ox = ex + side * 40
            for k in range(3):
                d.append('<path d="M %d %d l %d %d" stroke="%s" stroke-width="6" stroke-linecap="round"/>'
                         % (ox - side * k * 9, ey - 14 - k * 11, side * 15, -10, C.LASH))
    for cx, cy in CHEEKS:
        d.append('<ellipse cx="%d" cy="%d" rx="30" ry="18" fill="%s" opacity="0.65"/>' % (cx, cy, C.BLUSH))
    if full:
        d.append('<path d="M 250 350 q 6 6 12 0" fill="none" stroke="%s" stroke-width="5" '
                 'stroke-linecap="round"/>' % C.SKIN_LINE)
    d.append('<path d="M 230 %d Q 256 %d 282 %d Z" fill="%s" stroke="%s" stroke-width="%d" '
             'stroke-linejoin="round"/>' % (MOUTH_Y - 8, MOUTH_Y + 20, MOUTH_Y - 8, C.LIPS, C.LIPS_LIGHT if not full
                                            else ink, 6 if full else 8))
    d += bow(378, 122, 40 if full else 46, line)
    if full:
        d.append('<path d="M 374 108 A 13 13 0 1 0 388 130 A 10 10 0 0 1 374 108 Z" fill="#fff6c8"/>')
    d.append('</g>')
    return _svg(d, defs)


def raster(svg, size):
    out = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(size), "-h", str(size)],
                         input=svg.encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    img = Image.open(io.BytesIO(out)).convert("RGBA")
    img.load()
    return img


def path_of(size):
    folder = "scalable" if size is None else "%dx%d" % (size, size)
    ext = "svg" if size is None else "png"
    return os.path.join(ICON_DIR, folder, "apps", "%s.%s" % (NAME, ext))


def sheet(images):
    """Every size at its own pixels on a light and a dark strip, and 16, 24, 32 blown up."""
    font = ImageFont.truetype("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 14)
    w = max(sum(s for s in SIZES[:-1]) + 20 * len(SIZES) + 20, 192 * 4 + 40 * 4)
    h = 256 + 60
    rows = []
    for bg in ((248, 246, 252), (44, 40, 60)):
        row = Image.new("RGB", (w, h), bg)
        dr = ImageDraw.Draw(row)
        x = 20
        for s in SIZES[:-1]:
            row.paste(images[s], (x, 20 + (256 - s) // 2), images[s])
            dr.text((x, 290), "%d" % s, fill=(120, 110, 140), font=font)
            x += s + 20
        rows.append(row)
    big = Image.new("RGB", (w, 16 * 12 + 40), (248, 246, 252))
    x = 20
    for s in (16, 24, 32):
        f = 192 // s
        im = images[s].resize((s * f, s * f), Image.NEAREST)
        big.paste(im, (x, 20), im)
        x += s * f + 40
    im = images[512].resize((192, 192), Image.LANCZOS)
    big.paste(im, (x, 20), im)
    out = Image.new("RGB", (w, 2 * h + big.height), (255, 255, 255))
    out.paste(rows[0], (0, 0))
    out.paste(rows[1], (0, h))
    out.paste(big, (0, 2 * h))
    os.makedirs(SHEETS, exist_ok=True)
    out = out.quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    out.save(os.path.join(SHEETS, "icon.png"), optimize=True)


def main():
    images = {}
    for size in SIZES:
        img = raster(small_svg(size) if size in SMALL else icon_svg(size >= 64), size)
        os.makedirs(os.path.dirname(path_of(size)), exist_ok=True)
        img.save(path_of(size), format="PNG", optimize=True, pnginfo=None)
        images[size] = img
    os.makedirs(os.path.dirname(path_of(None)), exist_ok=True)
    with open(path_of(None), "w", encoding="utf-8") as f:
        f.write(icon_svg(True) + "\n")
    sheet(images)
    problems = [("%s is %dx%d" % (path_of(s), *images[s].size)) for s in SIZES if images[s].size != (s, s)]
    for p in problems:
        print("art/icon: " + p)
    if problems:
        sys.exit(1)
    print("art/icon: %d sizes and the SVG" % len(SIZES))


if __name__ == "__main__":
    main()
