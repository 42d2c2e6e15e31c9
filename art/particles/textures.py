"""The particle textures, drawn with pycairo: white shapes (the particle colours tint them)."""
import io
import math

import cairo
import numpy as np
from PIL import Image, ImageFilter


def to_image(surface):
    """Cairo's premultiplied BGRA to a straight-alpha PIL image."""
    w, h = surface.get_width(), surface.get_height()
    a = np.ndarray((h, surface.get_stride() // 4, 4), np.uint8, surface.get_data())[:, :w].astype(np.float64)
    alpha = a[..., 3:4]
    # Transparent pixels keep a white colour, so filtered edges do not turn grey in the game.
    rgb = np.where(alpha > 0, a[..., :3] * 255 / np.maximum(alpha, 1), 255)
    out = np.concatenate([rgb[..., ::-1], alpha], axis=2)
    return Image.fromarray(np.clip(np.round(out), 0, 255).astype(np.uint8), "RGBA")


def canvas(size):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
    return s, cairo.Context(s)


def glow(img, radius, strength=0.6):
    """A soft halo of the shape's own alpha under it, so particles read on light and dark screens."""
    a = img.getchannel("A").filter(ImageFilter.GaussianBlur(radius))
    a = a.point(lambda v: int(v * strength))
    halo = Image.new("RGBA", img.size, (255, 255, 255, 0))
    halo.putalpha(a)
    return Image.alpha_composite(halo, img)


def star_path(c, cx, cy, r_out, r_in, points=5, rot=-math.pi / 2):
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = rot + i * math.pi / points
        (c.move_to if i == 0 else c.line_to)(cx + r * math.cos(a), cy + r * math.sin(a))
    c.close_path()


def star(size=64):
    s, c = canvas(size)
    m = size / 2
    star_path(c, m, m + size * 0.03, size * 0.42, size * 0.19)
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    g = cairo.RadialGradient(m * 0.8, m * 0.7, 0, m, m, size * 0.45)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 0.84, 0.84, 0.88, 1)
    c.set_source(g)
    c.fill_preserve()
    # A darker rim (it takes the particle's colour, deeper) so the star reads on light and dark.
    c.set_source_rgba(0.55, 0.55, 0.6, 1)
    c.set_line_width(size * 0.055)
    c.stroke()
    star_path(c, m - size * 0.05, m - size * 0.02, size * 0.11, size * 0.05)
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    return glow(to_image(s), size * 0.05, 0.5)


def sparkle(size=64):
    s, c = canvas(size)
    m = size / 2
    g = cairo.RadialGradient(m, m, 0, m, m, size * 0.3)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.9)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.paint()
    # Four long rays and four short ones: a twinkle.
    for k, (ln, wd) in enumerate(((0.48, 0.07), (0.26, 0.05))):
        for i in range(4):
            a = i * math.pi / 2 + k * math.pi / 4
            c.save()
            c.translate(m, m)
            c.rotate(a)
            c.move_to(0, -size * wd)
            c.curve_to(size * ln * 0.3, -size * wd * 0.4, size * ln * 0.8, 0, size * ln, 0)
            c.curve_to(size * ln * 0.8, 0, size * ln * 0.3, size * wd * 0.4, 0, size * wd)
            c.close_path()
            c.set_source_rgba(1, 1, 1, 1)
            c.fill()
            c.restore()
    c.arc(m, m, size * 0.08, 0, 2 * math.pi)
    c.fill()
    return to_image(s)


def heart_path(c, cx, cy, w):
    c.move_to(cx, cy + w * 0.42)
    c.curve_to(cx - w * 0.62, cy - w * 0.02, cx - w * 0.42, cy - w * 0.52, cx, cy - w * 0.22)
    c.curve_to(cx + w * 0.42, cy - w * 0.52, cx + w * 0.62, cy - w * 0.02, cx, cy + w * 0.42)
    c.close_path()


def heart(size=64):
    s, c = canvas(size)
    m = size / 2
    heart_path(c, m, m + size * 0.04, size * 0.86)
    g = cairo.LinearGradient(0, size * 0.1, 0, size * 0.9)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(1, 0.84, 0.84, 0.88, 1)
    c.set_source(g)
    c.fill_preserve()
    c.set_source_rgba(0.6, 0.6, 0.64, 1)
    c.set_line_width(size * 0.05)
    c.stroke()
    # A little shine on the left lobe.
    c.save()
    c.translate(m - size * 0.2, m - size * 0.12)
    c.rotate(-0.6)
    c.scale(1, 0.55)
    c.arc(0, 0, size * 0.08, 0, 2 * math.pi)
    c.restore()
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    return glow(to_image(s), size * 0.05, 0.45)


def bow(size=64):
    s, c = canvas(size)
    m = size / 2
    c.set_line_join(cairo.LINE_JOIN_ROUND)
    grey = (0.5, 0.5, 0.56)
    # Tails, loops and knot; the outlines are a light grey so the shape reads once tinted.
    for sx in (-1, 1):
        c.move_to(m, m + size * 0.02)
        c.line_to(m + sx * size * 0.2, m + size * 0.42)
        c.line_to(m + sx * size * 0.07, m + size * 0.36)
        c.line_to(m + sx * size * 0.02, m + size * 0.44)
        c.close_path()
        c.set_source_rgb(0.93, 0.93, 0.96)
        c.fill_preserve()
        c.set_source_rgb(*grey)
        c.set_line_width(size * 0.035)
        c.stroke()
        c.move_to(m, m)
        c.curve_to(m + sx * size * 0.2, m - size * 0.34, m + sx * size * 0.5, m - size * 0.2, m + sx * size * 0.42, m + size * 0.04)
        c.curve_to(m + sx * size * 0.36, m + size * 0.2, m + sx * size * 0.16, m + size * 0.12, m, m)
        c.close_path()
        c.set_source_rgb(1, 1, 1)
        c.fill_preserve()
        c.set_source_rgb(*grey)
        c.stroke()
        c.move_to(m + sx * size * 0.08, m - size * 0.04)
        c.curve_to(m + sx * size * 0.2, m - size * 0.14, m + sx * size * 0.3, m - size * 0.08, m + sx * size * 0.3, m)
        c.set_line_width(size * 0.025)
        c.stroke()
    c.arc(m, m, size * 0.085, 0, 2 * math.pi)
    c.set_source_rgb(1, 1, 1)
    c.fill_preserve()
    c.set_source_rgb(*grey)
    c.set_line_width(size * 0.035)
    c.stroke()
    return glow(to_image(s), size * 0.04, 0.4)


def confetti(size=48):
    s, c = canvas(size)
    m = size / 2
    # A curled paper strip.
    c.set_line_cap(cairo.LINE_CAP_ROUND)
    c.set_line_width(size * 0.16)
    c.move_to(m - size * 0.32, m + size * 0.12)
    c.curve_to(m - size * 0.12, m - size * 0.3, m + size * 0.1, m + size * 0.3, m + size * 0.32, m - size * 0.12)
    c.set_source_rgb(1, 1, 1)
    c.stroke()
    c.set_line_width(size * 0.04)
    c.move_to(m - size * 0.28, m + size * 0.06)
    c.curve_to(m - size * 0.12, m - size * 0.26, m + size * 0.1, m + size * 0.24, m + size * 0.28, m - size * 0.16)
    c.set_source_rgb(0.85, 0.85, 0.9)
    c.stroke()
    return to_image(s)


def drop(size=48):
    s, c = canvas(size)
    m = size / 2
    # A teardrop, point up.
    c.move_to(m, size * 0.08)
    c.curve_to(m + size * 0.08, size * 0.3, m + size * 0.3, size * 0.48, m + size * 0.3, size * 0.64)
    c.arc(m, size * 0.64, size * 0.3, 0, math.pi)
    c.curve_to(m - size * 0.3, size * 0.48, m - size * 0.08, size * 0.3, m, size * 0.08)
    c.close_path()
    g = cairo.RadialGradient(m - size * 0.08, size * 0.6, 0, m, size * 0.62, size * 0.36)
    g.add_color_stop_rgba(0, 1, 1, 1, 0.55)
    g.add_color_stop_rgba(0.8, 0.9, 0.94, 1, 0.8)
    g.add_color_stop_rgba(1, 0.8, 0.86, 0.95, 1)
    c.set_source(g)
    c.fill_preserve()
    c.set_source_rgba(0.78, 0.84, 0.94, 1)
    c.set_line_width(size * 0.04)
    c.stroke()
    c.save()
    c.translate(m - size * 0.12, size * 0.58)
    c.scale(0.55, 1)
    c.arc(0, 0, size * 0.09, 0, 2 * math.pi)
    c.restore()
    c.set_source_rgba(1, 1, 1, 1)
    c.fill()
    return to_image(s)


def puff(size=64):
    s, c = canvas(size)
    m = size / 2
    for dx, dy, r in ((0, 0.04, 0.22), (-0.14, 0.08, 0.15), (0.15, 0.07, 0.16), (-0.05, -0.1, 0.16), (0.08, -0.06, 0.14)):
        c.arc(m + dx * size, m + dy * size, r * size, 0, 2 * math.pi)
        c.set_source_rgba(1, 1, 1, 0.55)
        c.fill()
    a = to_image(s).getchannel("A").filter(ImageFilter.GaussianBlur(size * 0.06))
    img = Image.new("RGBA", (size, size), (255, 255, 255, 0))
    img.putalpha(a)
    return img


def dot(size=32):
    s, c = canvas(size)
    m = size / 2
    g = cairo.RadialGradient(m, m, 0, m, m, m)
    g.add_color_stop_rgba(0, 1, 1, 1, 1)
    g.add_color_stop_rgba(0.35, 1, 1, 1, 0.85)
    g.add_color_stop_rgba(1, 1, 1, 1, 0)
    c.set_source(g)
    c.paint()
    return to_image(s)


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


# file name in resources/ -> drawing; "embedded" ones ride inside their description only.
TEXTURES = {
    "fx_star.png": star,
    "fx_sparkle.png": sparkle,
    "fx_heart.png": heart,
    "fx_bow.png": bow,
    "fx_confetti.png": confetti,
    "fx_drop.png": drop,
    "fx_puff.png": puff,
}
EMBEDDED = {
    "fx_pluck_twinkle.png": lambda: sparkle(32),
}
