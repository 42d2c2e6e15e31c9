"""Contact sheets of the makeup table (art/sheets/), composed from the packaged files at the
screen's positions, scales and stacking, the way the game draws them."""
import os

from PIL import Image, ImageDraw, ImageFont

from compose import compose
import check
import layout as L

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
INK = (91, 58, 78, 255)
STRIP = (214, 196, 240, 255)
PAPER = (255, 247, 252, 255)


def font(size):
    return ImageFont.truetype(FONT, size)


def save(img, path):
    """Sheets are for looking at: a 256-colour palette keeps them small in the repository."""
    img.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG).save(
        path, "PNG", optimize=True)


def portrait_rows(worn=None, lens=0):
    """The portrait's sprites in the screen's order: (file, x, y, z), with `worn` overriding the
    starting look ({category: item})."""
    look = dict(L.START)
    look.update(worn or {})
    rows = []
    for layer, first, x, y, z, _, _ in L.LAYERS:
        name = first
        for cat in L.NAMES:
            if L.layer_of(cat) == layer and cat in look:
                name = L.applied_file(cat) % look[cat]
        if layer == "eye_ball" and lens:
            name = L.applied_file("lens") % lens
        rows.append((name, x, y, z))
    return rows


def bar_rows(page):
    _, buttons, nxt, back = L.BAR_PAGES[page]
    rows = [(L.BOTTOM_PANEL, x, y, 0) for x, y in L.BOTTOM_PANEL_AT]
    rows += [(L.BAR_NEXT, nxt[0], nxt[1], 0), (L.BAR_BACK, back[0], back[1], 0)]
    rows += [(L.button_file(c), x, y, 0) for c, (x, y) in buttons.items()]
    return rows


def side_rows(cat, how, scale=None):
    for label, first, ys, arrow, ax, ay in L.side_pages(cat):
        if label == how:
            f, px, py, sx, sy = L.SIDE_PANEL
            s = scale or L.item_scales(cat)[-1]
            rows = [(f, px, py, 0, sx, sy), (arrow, ax, ay, 0)]
            rows += [(L.panel_file(cat) % (first + k), L.SLOT_X, y, 0, s) for k, y in enumerate(ys)]
            return rows
    raise KeyError(how)


def top_rows(folded_out=False):
    rows = []
    # the panel adds the second, sound, share and more buttons first and its toggle last
    order = L.settings_buttons(folded_out)
    for n, x, y, s in order[1:] + order[:1]:
        rows.append((n, x, y, 5, s))
    rows.append((L.VIDEO[0], L.VIDEO[1], L.VIDEO[2], 100))
    return rows


def screen(res, rows):
    return compose([r for r in rows if os.path.exists(os.path.join(res, r[0]))], res)


# ------------------------------------------------------------------ one sheet per category

CROPS = {   # design box (left, bottom, right, top) shown for each category's looks
    "lens": (205, 600, 525, 790), "eyelash": (185, 590, 545, 800), "eyeshadow": (205, 600, 525, 800),
    "lips": (285, 480, 445, 570), "blusher": (165, 490, 565, 640), "earring": (90, 430, 650, 680),
    "necklace": (235, 265, 495, 450), "hair": (0, 226, 768, 1024),
}


def category_sheet(res, cat):
    """Ten cells in two rows: the look on her, and under it its card as the side panel shows it
    (at each scale it is shown at) and at full size."""
    l, b, r, t = CROPS[cat]
    f = min(300.0 / (r - l), 230.0 / (t - b))
    tw, th = int((r - l) * f), int((t - b) * f)
    cards = [Image.open(os.path.join(res, L.panel_file(cat) % i)).convert("RGBA") for i in range(1, 11)]
    pw, ph = cards[0].size
    scales = L.item_scales(cat)
    shown = [[c.resize((round(c.width * s), round(c.height * s)), Image.LANCZOS) for s in scales] for c in cards]
    cw = max(tw, sum(x.width + 8 for x in shown[0]) + pw) + 16
    ch = 26 + th + 8 + max(ph, max(x.height for x in shown[0])) + 20
    sheet = Image.new("RGBA", (5 * cw + 8, 2 * ch + 30), PAPER)
    d = ImageDraw.Draw(sheet)
    d.text((10, 4), "%s: the look on her; its card on the side panel (%s) and at full size %dx%d"
           % (cat, ", ".join("x%.1f" % s for s in scales), pw, ph), fill=INK, font=font(16))
    for i in range(1, 11):
        x0, y0 = 8 + (i - 1) % 5 * cw, 30 + (i - 1) // 5 * ch
        worn = {} if cat == "lens" else {cat: i}
        img = screen(res, portrait_rows(worn, lens=i if cat == "lens" else 0))
        img = img.crop((l, 1024 - t, r, 1024 - b)).resize((tw, th), Image.LANCZOS)
        sheet.alpha_composite(img, (x0, y0 + 22))
        d.text((x0 + 2, y0), "%d" % i, fill=INK, font=font(16))
        y = y0 + 26 + th + 8
        strip_w = sum(x.width + 8 for x in shown[i - 1]) + 8
        sheet.alpha_composite(Image.new("RGBA", (strip_w, ph + 8), STRIP), (x0, y - 4))
        x = x0 + 8
        for im in shown[i - 1]:
            sheet.alpha_composite(im, (x, y + (ph - im.height) // 2))
            x += im.width + 8
        sheet.alpha_composite(cards[i - 1], (x + 8, y))
    return sheet


# ------------------------------------------------------------------ the whole screen

def start_screen(res):
    """The starting look with the bar's first page, as the screen opens."""
    return screen(res, portrait_rows() + bar_rows(0) + top_rows())


def outline(img, boxes, known):
    d = ImageDraw.Draw(img)
    for name, (l, b, r, t) in boxes:
        colour = (230, 40, 90, 255) if name in known else (40, 150, 230, 255)
        d.rectangle((l, 1024 - t, r - 1, 1024 - b - 1), outline=colour, width=2)
    return img


BOXED = [   # (bar page, open category, how its page was reached, item scale, settings folded out)
    (0, "lens", "opened", None, True),
    (1, "lips", "paged forward", None, False),
    (2, "earring", "paged forward", 1.0, False),
    (3, "eyelash", "paged back", None, True),
    (4, "necklace", "opened", None, False),
]


def boxes_sheet(res, art):
    """The screen in five states with every touch box outlined (blue), the known overlaps red."""
    frames = []
    for page, cat, how, scale, out in BOXED:
        rows = portrait_rows() + bar_rows(page) + side_rows(cat, how, scale) + top_rows(out)
        img = screen(res, rows)
        plain = {r[0] for r in portrait_rows()} | {L.BOTTOM_PANEL, L.SIDE_PANEL[0]}
        boxes = []
        for r in rows:
            if r[0] not in plain:
                w, h = art.size(r[0])
                boxes.append((r[0], check.box(w, h, r[1], r[2], r[4] if len(r) > 4 else 1.0)))
        known = set()
        for i, (na, ba) in enumerate(boxes):
            for nb, bb in boxes[i + 1:]:
                if check.touch(ba, bb):
                    known.update((na, nb))
        outline(img, boxes, known)
        ImageDraw.Draw(img).text((8, 1000), "%s; %s %s" % (L.BAR_PAGES[page][0], cat, how), fill=INK, font=font(18))
        frames.append(img)
    return row(frames, 0.5)


def row(frames, scale, gap=12):
    w, h = round(768 * scale), round(1024 * scale)
    out = Image.new("RGBA", (len(frames) * (w + gap) + gap, h + 2 * gap), (40, 34, 70, 255))
    for k, f in enumerate(frames):
        out.alpha_composite(f.resize((w, h), Image.LANCZOS), (gap + k * (w + gap), gap))
    return out


def ui_sheet(res):
    """The bar's files with their sizes, and the bar's three pages as they show."""
    names = [L.button_file(c) for c in L.NAMES] + [L.BAR_NEXT, L.BAR_BACK]
    cell = 210
    sheet = Image.new("RGBA", (5 * cell + 20, 2 * 170 + 190 + 3 * 240 + 40), PAPER)
    d = ImageDraw.Draw(sheet)
    for k, n in enumerate(names):
        img = Image.open(os.path.join(res, n)).convert("RGBA")
        x, y = 10 + (k % 5) * cell, 10 + (k // 5) * 170
        sheet.alpha_composite(img, (x + (cell - img.width) // 2, y + (130 - img.height) // 2))
        label = "%s %dx%d" % (n, img.width, img.height)
        d.text((x + 4, y + 134), label, fill=INK, font=font(11))
    panel = Image.open(os.path.join(res, L.BOTTOM_PANEL)).convert("RGBA")
    y = 2 * 170 + 10
    sheet.alpha_composite(panel, (10, y))
    d.text((12, y + panel.height + 4), "%s %dx%d" % (L.BOTTOM_PANEL, panel.width, panel.height),
           fill=INK, font=font(14))
    y += 190
    for page in (0, 1, 2):
        img = screen(res, portrait_rows() + bar_rows(page) + top_rows())
        img = img.crop((0, 1024 - 360, 768, 1024)).resize((int(768 * 0.62), int(360 * 0.62)), Image.LANCZOS)
        sheet.alpha_composite(img, (10, y))
        d.text((10 + img.width + 10, y + 10), L.BAR_PAGES[page][0], fill=INK, font=font(16))
        y += 240
    return sheet


def build_all(res, out):
    art = check.Art(res)
    for cat in L.NAMES:
        save(category_sheet(res, cat), os.path.join(out, "makeup_%s.png" % cat))
    save(ui_sheet(res), os.path.join(out, "makeup_ui.png"))
    save(start_screen(res), os.path.join(out, "makeup_start.png"))
    save(boxes_sheet(res, art), os.path.join(out, "makeup_boxes.png"))
