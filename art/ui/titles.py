"""The eleven main-menu titles: the game's name in each language, on one shared design."""
import icons
from kit import P, Svg, esc, raster, save, text_width

# number: (script, first line, second line on the ribbon, language tag)
TITLES = {
    1: ("arabic", "عيد القمر", "إطلالة جديدة", "ar"),
    2: ("sc", "月宴", "美妆变身", "zh"),
    3: ("latin", "Moonfeast", "Makeover", "en"),
    4: ("latin", "Fête de la Lune", "Relooking", "fr"),
    5: ("latin", "Mondfest", "Verwandlung", "de"),
    6: ("latin", "Festa della Luna", "Trasformazione", "it"),
    7: ("latin", "Festa da Lua", "Transformação", "pt"),
    8: ("jp", "月のうたげ", "メイクアップ", "ja"),
    9: ("kr", "달잔치", "메이크오버", "ko"),
    10: ("latin", "Лунный пир", "Преображение", "ru"),
    11: ("latin", "Fiesta de la Luna", "Cambio de look", "es"),
}

W, H = 640, 230
FAMILY = {"latin": "Noto Sans", "arabic": "Noto Sans Arabic", "sc": "Noto Sans CJK SC",
          "jp": "Noto Sans CJK JP", "kr": "Noto Sans CJK KR"}


def _fit(script, text, box_w, max_size):
    width = text_width(script, text, 100)
    return min(max_size, 100.0 * box_w / max(width, 1.0))


def _line(s, script, lang, text, cx, baseline, size, fill, outline, halo, wide=16):
    fam = FAMILY[script]
    common = ('x="%.1f" y="%.1f" font-family="%s" font-weight="bold" font-size="%.1f" '
              'text-anchor="middle" xml:lang="%s"' % (cx, baseline, fam, size, lang))
    t = esc(text)
    s.add('<text %s fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round" '
          'transform="translate(0 5)" opacity="0.35">%s</text>' % (common, outline, outline, wide, t))
    s.add('<text %s fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round">%s</text>'
          % (common, outline, outline, wide, t))
    s.add('<text %s fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round">%s</text>'
          % (common, halo, halo, wide * 0.45, t))
    s.add('<text %s fill="%s">%s</text>' % (common, fill, t))


def title_svg(n):
    script, first, second, lang = TITLES[n]
    s = Svg(W, H)
    ink = P["ink"]
    # ribbon behind the second line
    rib = s.lin([(0, "#ff9ccb"), (1, "#e0508f")])
    ry, rh = 150, 62
    for side in (-1, 1):
        x_out = W / 2 + side * 250
        x_in = W / 2 + side * 190
        s.add('<polygon points="%.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f %.1f,%.1f" fill="%s" '
              'stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
              % (x_in, ry + 12, x_out, ry + 12, x_out - side * 22, ry + 12 + rh / 2,
                 x_out, ry + 12 + rh, x_in, ry + 12 + rh, "#c9407c", ink))
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s" '
          'stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
          % (W / 2 - 210, ry, W / 2, ry - 14, W / 2 + 210, ry, W / 2 + 210, ry + rh,
             W / 2, ry + rh - 14, W / 2 - 210, ry + rh, rib, ink))
    gl = s.lin([(0, "#ffffff", 0.55), (1, "#ffffff", 0)])
    s.add('<path d="M %.1f %.1f Q %.1f %.1f %.1f %.1f L %.1f %.1f Q %.1f %.1f %.1f %.1f Z" fill="%s"/>'
          % (W / 2 - 200, ry + 6, W / 2, ry - 8, W / 2 + 200, ry + 6, W / 2 + 200, ry + 24,
             W / 2, ry + 10, W / 2 - 200, ry + 24, gl))
    # decorations: a crescent moon at the upper left, twinkles at the right
    moon = s.lin([(0, "#fff6c8"), (1, "#ffcf4d")])
    s.add('<path d="M 44 26 A 36 36 0 1 0 82 86 A 46 46 0 0 1 44 26 Z" fill="%s" stroke="%s" '
          'stroke-width="4" stroke-linejoin="round"/>' % (moon, ink))
    icons.star(s, 594, 48, 17, fill=P["gold"], sw=3.5)
    icons.star(s, 610, 100, 10, fill=P["pink_l"], sw=3)
    icons.sparkle(s, 40, 120, 12, fill="#ffffff")
    # first line: big, moon-gold to pink
    size1 = _fit(script, first, 480 if len(first) > 6 else 440, 104)
    base1 = 118 if script != "arabic" else 112
    fill1 = s.lin([(0, "#fff4b0"), (0.45, "#ffd05a"), (1, "#ff8fc4")], 0, base1 - size1 * 0.8, 0,
                  base1, units="userSpaceOnUse")
    _line(s, script, lang, first, W / 2, base1, size1, fill1, ink, "#ffffff")
    # second line on the ribbon
    size2 = _fit(script, second, 330, 44)
    base2 = ry + rh / 2 + size2 * 0.36 - 6 + (4 if script == "arabic" else 0)
    _line(s, script, lang, second, W / 2, base2, size2, "#ffffff", ink, ink, wide=8)
    return s


def build_all():
    out = {}
    for n in TITLES:
        name = "Language_title_%d_starbloom.png" % n
        img = raster(title_svg(n))
        save(img, name)
        out[name] = img
    return out
