"""The desktop's exit dialog: a panel, the question in each language and two picture buttons.

The host draws it inside the game's window, centred over the game, each picture centred on its
design position below (768 x 1024 design units, origin bottom left, Y up; one pixel a unit).
"stay" is the large button on top, "leave" the smaller one under it: the same order in every
language, so nothing needs turning for right-to-left text."""
import os

import numpy as np
from PIL import Image

import icons
from buttons import base
from kit import P, RES, Svg, darken, esc, lighten, raster, save, text_width
from titles import FAMILY

# language: (script, question, word under "stay", word under "leave")
TEXTS = {
    "ar": ("arabic", "هل تريد الخروج؟", "واصل اللعب", "خروج"),
    "zh": ("sc", "要离开游戏吗？", "继续玩", "离开"),
    "en": ("latin", "Leave the game?", "Keep playing", "Leave"),
    "fr": ("latin", "Quitter le jeu\u202f?", "Continuer", "Quitter"),
    "de": ("latin", "Spiel beenden?", "Weiterspielen", "Beenden"),
    "it": ("latin", "Uscire dal gioco?", "Continua", "Esci"),
    "pt": ("latin", "Sair do jogo?", "Continuar", "Sair"),
    "ja": ("jp", "ゲームを やめる？", "つづける", "やめる"),
    "ko": ("kr", "게임을 그만할까요?", "계속하기", "그만하기"),
    "ru": ("latin", "Выйти из игры?", "Играть дальше", "Выйти"),
    "es": ("latin", "¿Salir del juego?", "Seguir jugando", "Salir"),
}

PANEL = "exit_dialog_panel.png"


def question_file(lang):
    return "exit_dialog_question_%s.png" % lang


def stay_file(lang):
    return "exit_dialog_stay_%s.png" % lang


def leave_file(lang):
    return "exit_dialog_leave_%s.png" % lang


# Picture sizes (pixels = design units) and where the host centres each one.
PANEL_SIZE = (640, 720)      # the body is 600 x 680, inside a 20 px margin for its shadow
QUESTION_SIZE = (460, 110)   # between the moon and the star of the panel's band
STAY_SIZE = (400, 270)
LEAVE_SIZE = (320, 196)
AT = {"panel": (384, 512), "question": (384, 759), "stay": (384, 556), "leave": (384, 306)}


def layout(lang):
    """(file, design x, design y) of every picture of the dialog in `lang`, in drawing order."""
    return [(PANEL,) + AT["panel"], (question_file(lang),) + AT["question"],
            (stay_file(lang),) + AT["stay"], (leave_file(lang),) + AT["leave"]]


def _fit(script, text, box_w, max_size):
    """The font size that fits a line into box_w, up to max_size."""
    return min(max_size, 100.0 * box_w / max(text_width(script, text, 100), 1.0))


def _text(s, script, lang, text, cx, baseline, size, fill, halo, halo_w):
    common = ('x="%.1f" y="%.1f" font-family="%s" font-weight="bold" font-size="%.1f" '
              'text-anchor="middle" xml:lang="%s"' % (cx, baseline, FAMILY[script], size, lang))
    if halo:
        s.add('<text %s fill="%s" stroke="%s" stroke-width="%.1f" stroke-linejoin="round">%s</text>'
              % (common, halo, halo, halo_w, esc(text)))
    s.add('<text %s fill="%s">%s</text>' % (common, fill, esc(text)))


def _baseline(script, box_mid, size):
    """A baseline that puts the line's ink optically in the middle of a box."""
    return box_mid + size * (0.36 if script == "latin" else 0.38 if script == "arabic" else 0.35)


def panel_svg():
    w, h = PANEL_SIZE
    s = Svg(w, h)
    ink = P["ink"]
    x, y, bw, bh = 20, 20, w - 40, h - 40
    s.add('<rect x="%d" y="%d" width="%d" height="%d" rx="56" fill="#1a1040" opacity="0.3" filter="%s"/>'
          % (x + 2, y + 10, bw - 4, bh - 4, s.blur(7)))
    body = s.lin([(0, "#fffaf2"), (0.55, P["cream"]), (1, P["lilac_l"])])
    s.add('<rect x="%d" y="%d" width="%d" height="%d" rx="56" fill="%s" stroke="%s" stroke-width="7"/>'
          % (x, y, bw, bh, body, ink))
    # the question's band: a soft pink ribbon of sky across the top, with the moon and twinkles
    band = s.lin([(0, lighten(P["pink_l"], 0.25)), (1, P["pink_l"])])
    s.add('<rect x="%d" y="%d" width="%d" height="%d" rx="38" fill="%s"/>' % (x + 18, y + 18, bw - 36, 150, band))
    moon = s.lin([(0, "#fff6c8"), (1, "#ffcf4d")])
    s.add('<path d="M 58 52 A 30 30 0 1 0 90 102 A 38 38 0 0 1 58 52 Z" fill="%s" stroke="%s" '
          'stroke-width="4" stroke-linejoin="round"/>' % (moon, ink))
    icons.star(s, w - 64, 62, 14, fill=P["gold"], sw=3.5)
    icons.sparkle(s, w - 92, 118, 9, fill="#ffffff")
    icons.sparkle(s, 96, 150, 8, fill="#ffffff")
    # dotted stitching inside the edge
    s.add('<rect x="%d" y="%d" width="%d" height="%d" rx="46" fill="none" stroke="%s" stroke-width="4" '
          'stroke-dasharray="2 14" stroke-linecap="round" opacity="0.7"/>'
          % (x + 10, y + 10, bw - 20, bh - 20, P["lilac"]))
    return s


def question_svg(lang):
    script, question = TEXTS[lang][0], TEXTS[lang][1]
    w, h = QUESTION_SIZE
    s = Svg(w, h)
    size = _fit(script, question, w - 20, 60)
    _text(s, script, lang, question, w / 2, _baseline(script, h / 2, size), size, P["ink"], "#ffffff", 10)
    return s


def heart_play(s, cx, cy, r):
    """A big pink heart with a play triangle: go on playing."""
    icons.heart(s, cx, cy, r, fill=P["pink"], sw=6)
    gloss = s.lin([(0, "#ffffff", 0.7), (1, "#ffffff", 0)])
    s.add('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s" transform="rotate(-25 %.1f %.1f)"/>'
          % (cx - r * 0.5, cy - r * 0.45, r * 0.28, r * 0.16, gloss, cx - r * 0.5, cy - r * 0.45))
    icons.play(s, cx + r * 0.05, cy - r * 0.02, r * 0.44, fill="#ffffff", sw=5)
    icons.sparkle(s, cx + r * 1.25, cy - r * 0.75, r * 0.28)
    icons.sparkle(s, cx - r * 1.3, cy + r * 0.2, r * 0.2)


def door_wave(s, cx, cy, r):
    """An open door onto the moonlit night and a hand waving goodbye."""
    ink = P["ink"]
    dw, dh = r * 1.05, r * 1.7
    x0, y0 = cx - r * 0.95, cy - dh / 2
    # the doorway with the night and the moon in it
    night = s.lin([(0, P["night"]), (1, "#4a4fa8")])
    arch = ("M %.1f %.1f V %.1f A %.1f %.1f 0 0 1 %.1f %.1f V %.1f Z"
            % (x0, y0 + dh, y0 + dw / 2, dw / 2, dw / 2, x0 + dw, y0 + dw / 2, y0 + dh))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>' % (arch, night, ink))
    mx, my = x0 + dw * 0.62, y0 + dh * 0.32
    s.add('<path d="M %.1f %.1f A %.1f %.1f 0 1 0 %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f Z" fill="%s"/>'
          % (mx, my - r * 0.2, r * 0.2, r * 0.2, mx + r * 0.17, my + r * 0.12, r * 0.24, r * 0.24,
             mx, my - r * 0.2, P["moon"]))
    icons.sparkle(s, x0 + dw * 0.28, y0 + dh * 0.55, r * 0.1)
    # the door itself, swung open towards us on the left
    leaf = ("M %.1f %.1f L %.1f %.1f L %.1f %.1f L %.1f %.1f Z"
            % (x0, y0 + dw * 0.35, x0 - dw * 0.42, y0 + dw * 0.12, x0 - dw * 0.42, y0 + dh + r * 0.12,
               x0, y0 + dh))
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="5" stroke-linejoin="round"/>'
          % (leaf, s.lin([(0, "#e9d2ff"), (1, P["lilac"])], 0, 0, 1, 0), ink))
    s.add('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s" stroke="%s" stroke-width="3"/>'
          % (x0 - dw * 0.3, y0 + dh * 0.6, r * 0.07, P["gold"], ink))
    s.add('<line x1="%.1f" y1="%.1f" x2="%.1f" y2="%.1f" stroke="%s" stroke-width="5" stroke-linecap="round"/>'
          % (x0 - dw * 0.55, y0 + dh + r * 0.02, x0 + dw + r * 0.1, y0 + dh + r * 0.02, ink))
    # a hand waving bye-bye beside the door
    hx, hy, q = cx + r * 0.78, cy + r * 0.1, r * 0.34
    skin = P["skin"]
    g = '<g transform="rotate(14 %.1f %.1f)">' % (hx, hy)
    for k, (fx, length) in enumerate(((-0.62, 1.05), (-0.2, 1.25), (0.22, 1.2), (0.62, 1.0))):
        g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" '
              'stroke-width="4"/>' % (hx + fx * q - q * 0.21, hy - q * length - q * 0.3, q * 0.42,
                                      q * length + q * 0.5, q * 0.21, skin, ink))
    g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" '
          'stroke-width="4" transform="rotate(-50 %.1f %.1f)"/>'
          % (hx - q * 1.05, hy - q * 0.05, q * 0.42, q * 0.95, q * 0.21, skin, ink, hx - q * 0.84, hy + q * 0.4))
    g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" stroke-width="4"/>'
          % (hx - q * 0.85, hy - q * 0.45, q * 1.7, q * 1.35, q * 0.55, skin, ink))
    # the fingers' lower ends, drawn over the palm without the outline
    for fx in (-0.62, -0.2, 0.22, 0.62):
        g += ('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" fill="%s"/>'
              % (hx + fx * q - q * 0.21 + 2, hy - q * 0.5, q * 0.42 - 4, q * 0.3, skin))
    g += '</g>'
    s.add(g)
    for k, rr in enumerate((1.5, 1.85)):
        s.add('<path d="M %.1f %.1f A %.1f %.1f 0 0 1 %.1f %.1f" fill="none" stroke="%s" stroke-width="5" '
              'stroke-linecap="round" opacity="%.2f"/>'
              % (hx + q * rr * 0.5, hy - q * rr * 0.95, q * rr, q * rr, hx + q * rr * 1.0, hy - q * rr * 0.2,
                 P["lilac"] if k else ink, 0.9 - 0.3 * k))


def button_svg(lang, which):
    """One of the two picture buttons with its word in `lang` under the picture."""
    script = TEXTS[lang][0]
    word = TEXTS[lang][2 if which == "stay" else 3]
    w, h = STAY_SIZE if which == "stay" else LEAVE_SIZE
    s = Svg(w, h)
    lip = 12 if which == "stay" else 9
    pad = 6
    fw, fh = w - 2 * pad, h - 2 * pad - lip - 4
    colors = "mint" if which == "stay" else ("#ece6fa", "#cbbfe8", "#9a8cc4")
    base(s, pad, pad, fw, fh, colors, rx=min(fw, fh) * 0.3, lip=lip)
    word_h = fh * 0.27
    pic_mid = pad + (fh - word_h) * 0.54
    if which == "stay":
        heart_play(s, w / 2, pic_mid, (fh - word_h) * 0.4)
    else:
        door_wave(s, w / 2, pic_mid - 4, (fh - word_h) * 0.44)
    size = _fit(script, word, fw - 40, word_h * 0.82)
    label_mid = pad + fh - word_h * 0.62
    fill = darken(P["mint_d"], 0.35) if which == "stay" else P["ink"]
    _text(s, script, lang, word, w / 2, _baseline(script, label_mid, size), size, fill, "#ffffff", 8)
    return s


def problems():
    """What the host and a child rely on: big buttons, "stay" the larger, every picture inside
    the panel's body and apart from the others, and no text cut at its picture's edge."""
    out = []
    (pw, ph), (px, py) = PANEL_SIZE, AT["panel"]
    body = (px - pw / 2 + 20, py - ph / 2 + 20, px + pw / 2 - 20, py + ph / 2 - 20)
    if body[0] < 0 or body[2] > 768 or body[1] < 0 or body[3] > 1024:
        out.append("the exit dialog's panel leaves the screen")
    for lang in TEXTS:
        boxes = []
        for name, x, y in layout(lang)[1:]:
            w, h = Image.open(os.path.join(RES, name)).size
            box = (x - w / 2, y - h / 2, x + w / 2, y + h / 2)
            if box[0] < body[0] or box[1] < body[1] or box[2] > body[2] or box[3] > body[3]:
                out.append("%s sticks out of the dialog's panel" % name)
            if any(box[0] < b[2] and b[0] < box[2] and box[1] < b[3] and b[1] < box[3] for b in boxes):
                out.append("%s overlaps another picture of the dialog" % name)
            boxes.append(box)
        sizes = [Image.open(os.path.join(RES, f(lang))).size for f in (stay_file, leave_file)]
        if min(min(sz) for sz in sizes) < 140:
            out.append("%s: a button of the exit dialog is under 140 units on its short side" % lang)
        if sizes[0][0] * sizes[0][1] < 1.5 * sizes[1][0] * sizes[1][1]:
            out.append("%s: \"stay\" is not the prominent button" % lang)
        a = np.asarray(Image.open(os.path.join(RES, question_file(lang))).convert("RGBA"))[..., 3]
        if a[:, :3].max() > 0 or a[:, -3:].max() > 0 or a[:3].max() > 0 or a[-3:].max() > 0:
            out.append("%s: the question is cut at its picture's edge" % question_file(lang))
    return out


def build_all():
    """Writes every picture of the dialog; returns {file name: image} for the contact sheet."""
    out = {}
    out[PANEL] = raster(panel_svg())
    save(out[PANEL], PANEL)
    for lang in TEXTS:
        for name, svg in ((question_file(lang), question_svg(lang)), (stay_file(lang), button_svg(lang, "stay")),
                          (leave_file(lang), button_svg(lang, "leave"))):
            out[name] = raster(svg)
            save(out[name], name)
    return out
