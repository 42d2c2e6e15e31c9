"""Contact sheets and composed looks (art/sheets/), built from the exported files themselves."""
import os

from PIL import Image, ImageDraw, ImageFont

import layers as L
from compose import compose, soft_background, paste
from draw import save_png as _save_png


def save_png(img, path):
    """Sheets are for looking at: a 256-colour palette keeps them small in the repository."""
    _save_png(img.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.FLOYDSTEINBERG), path)

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def background(res):
    p = os.path.join(res, "Dress_I Pad Size.png")
    return Image.open(p) if os.path.exists(p) else soft_background()


def look_screen(res, photo):
    start = L.PHOTO_START if photo else L.DRESSUP_START
    rows = [("Dress_I Pad Size.png", 384, 512, 0)] if os.path.exists(os.path.join(res, "Dress_I Pad Size.png")) else []
    rows += L.look(photo=photo, **start)
    if not photo:
        for f, yy in (("Dress button.png", 820), ("Earing Button.png", 690), ("Hair Button.png", 560),
                      ("Neckless button.png", 430), ("Braclate Button.png", 300), ("Shoe_Buttoon.png", 170)):
            if os.path.exists(os.path.join(res, f)):
                rows.append((f, 70, yy, 0))
    else:
        for f, xx, yy in (("Camera-Button.png", 85, 750), ("Bg-Change-Button.png", 85, 600)):
            if os.path.exists(os.path.join(res, f)):
                rows.append((f, xx, yy, 0))
    bg = None if rows and rows[0][0] == "Dress_I Pad Size.png" else soft_background()
    return compose(rows, res, background=bg)


def category_sheet(res, cat):
    """Top: the ten worn forms on the girl. Bottom: the side-panel cards at 0.6 and at full size."""
    start = dict(L.DRESSUP_START)
    key = {"hair": "hair", "dress": "dress", "earring": "earring", "necklace": "necklace",
           "bracelet": "bracelet", "shoe": "shoe"}[cat]
    crops = {"hair": (200, 0, 600, 480), "dress": (150, 150, 650, 950), "earring": (300, 60, 500, 220),
             "necklace": (300, 150, 500, 320), "bracelet": (240, 360, 560, 480), "shoe": (300, 800, 500, 920)}
    x0, y0, x1, y1 = crops[cat]
    cw, ch = x1 - x0, y1 - y0
    f = min(1.0, 300.0 / ch) if cat in ("hair", "dress") else min(3.0, 150.0 / ch, 240.0 / cw)
    tw, th = int(cw * f), int(ch * f)
    pw, ph = L.PANEL[cat]
    W = 10 * (tw + 8) + 8
    H = th + 40 + int(ph * 0.6) + 30 + ph + 40
    sheet = Image.new("RGBA", (max(W, 10 * (pw + 8) + 8), H), (255, 247, 252, 255))
    d = ImageDraw.Draw(sheet)
    for i in range(1, 11):
        start[key] = i
        img = compose(L.look(**start), res, background=soft_background())
        img = img.crop((x0, y0, x1, y1)).resize((tw, th), Image.LANCZOS)
        sheet.alpha_composite(img, (8 + (i - 1) * (tw + 8), 24))
        d.text((8 + (i - 1) * (tw + 8) + 4, 4), "%d" % i, fill=(91, 58, 78, 255), font=font(16))
    yb = 24 + th + 16
    strip = Image.new("RGBA", (sheet.width, int(ph * 0.6) + 20), (214, 196, 240, 255))
    sheet.alpha_composite(strip, (0, yb))
    for i in range(1, 11):
        p = Image.open(os.path.join(res, L.PANEL_FILE[cat] % i)).convert("RGBA")
        s = p.resize((round(p.width * 0.6), round(p.height * 0.6)), Image.LANCZOS)
        sheet.alpha_composite(s, (8 + (i - 1) * (tw + 8), yb + 10))
        sheet.alpha_composite(p, (8 + (i - 1) * (pw + 8), yb + strip.height + 20))
    return sheet


def panel_screen(res, cats):
    """The dress-up side panel with each category open, page by page, beside its page arrow.

    Every card and the arrow on screen carry a thin outline of their image box (what a tap
    tests): the boxes must stay apart."""
    tiles = []
    for cat in cats:
        pages = L.side_pages(cat)
        for label, first, ys, arrow, ax, ay in (pages[0], pages[2]):
            rows = [("Dress_I Pad Size.png", 384, 512, 0)]
            rows += L.look(**L.DRESSUP_START)
            rows.append(("Side-Penal.png", 700, 500, 0, 1.0, 0.9))
            rows.append((arrow, ax, ay, 0))
            cards = [(L.PANEL_FILE[cat] % (first + k), L.SIDE_X, y, 0, L.SIDE_SCALE) for k, y in enumerate(ys)]
            rows += cards
            img = compose([r for r in rows if os.path.exists(os.path.join(res, r[0]))], res,
                          background=soft_background())
            d = ImageDraw.Draw(img)
            for name, x, y, _, sc in cards + [(arrow, ax, ay, 0, 1.0)]:
                p = os.path.join(res, name)
                if not os.path.exists(p):
                    continue
                w, h = Image.open(p).size
                box = (x - w * sc / 2, 1024 - y - h * sc / 2, x + w * sc / 2 - 1, 1024 - y + h * sc / 2 - 1)
                d.rectangle(box, outline=(40, 170, 230, 255) if name == arrow else (240, 90, 150, 255))
            tile = img.crop((560, 60, 768, 1000))
            ImageDraw.Draw(tile).text((6, 4), "%s %s" % (cat, "1-5" if first == 1 else "6-10"),
                                      fill=(91, 58, 78, 255), font=font(18))
            tiles.append(tile)
    tw, th = tiles[0].size
    out = Image.new("RGBA", (tw * len(tiles), th))
    for k, t in enumerate(tiles):
        out.alpha_composite(t, (tw * k, 0))
    return out


def makeup_slots(res):
    """The three cards the makeup screen shares, at its item scales, in its 115-unit slots."""
    cols = [("hair", 0.6), ("earring", 1.0), ("earring", 0.7), ("necklace", 0.5)]
    out = Image.new("RGBA", (150 * len(cols), 620), (214, 196, 240, 255))
    d = ImageDraw.Draw(out)
    for k, (cat, sc) in enumerate(cols):
        for j, y in enumerate((925, 810, 695, 580, 465)):
            p = Image.open(os.path.join(res, L.PANEL_FILE[cat] % (j + 1))).convert("RGBA")
            p = p.resize((round(p.width * sc), round(p.height * sc)), Image.LANCZOS)
            cy = 30 + (925 - y) + 57
            d.line((k * 150, cy - 57, k * 150 + 150, cy - 57), fill=(150, 120, 190, 255))
            paste(out, p, k * 150 + 75 - p.width / 2, cy - p.height / 2)
        d.text((k * 150 + 6, 4), "%s x%.1f" % (cat, sc), fill=(91, 58, 78, 255), font=font(16))
    return out


def build_all(res, out):
    save_png(makeup_slots(res).convert("RGB"), os.path.join(out, "look_makeup_slots.png"))
    save_png(panel_screen(res, ["hair", "dress", "earring", "necklace", "bracelet", "shoe"]).convert("RGB"),
             os.path.join(out, "look_side_panels.png"))
    save_png(look_screen(res, False).convert("RGB"), os.path.join(out, "look_dressup.png"))
    save_png(look_screen(res, True).convert("RGB"), os.path.join(out, "look_photo.png"))
    for cat in ("hair", "dress", "earring", "necklace", "bracelet", "shoe"):
        save_png(category_sheet(res, cat).convert("RGB"), os.path.join(out, "wardrobe_%s.png" % cat))
    save_png(character_sheet(res).convert("RGB"), os.path.join(out, "character_sheet.png"))


def character_sheet(res):
    """Palette, the girl, her face, and how the spa close-up and the makeup portrait match her."""
    import math
    import palette as P
    import figure as F
    import hair as H
    import dresses as D
    import jewels as J
    from draw import render_layer, ellipse, src, stroke, smooth
    W, Hh = 1600, 1180
    sheet = Image.new("RGBA", (W, Hh), (255, 247, 252, 255))
    d = ImageDraw.Draw(sheet)
    d.text((24, 16), "Moonfeast Makeover: the girl", fill=(91, 58, 78, 255), font=font(34))
    # palette
    groups = [("skin", [P.SKIN, P.SKIN_LIGHT, P.SKIN_SHADE, P.SKIN_LINE]),
              ("eyes", [P.IRIS, P.IRIS_DEEP, P.IRIS_GLOW, P.PUPIL, P.LASH]),
              ("face", [P.LIPS, P.LIPS_LIGHT, P.BLUSH, P.EYE_SHADOW, P.BROW]),
              ("hair", [v[0] for v in P.HAIR.values()]),
              ("accents", [P.PINK, P.LAVENDER, P.MINT, P.SKY, P.SUN, P.GOLD, P.PEACH, P.CORAL, P.MIDNIGHT, P.MOON, P.OUTLINE])]
    y = 70
    for name, cols in groups:
        d.text((24, y + 6), name, fill=(91, 58, 78, 255), font=font(20))
        for k, c in enumerate(cols):
            x = 130 + k * 44
            d.rounded_rectangle((x, y, x + 38, y + 38), 8, fill=c, outline=P.OUTLINE, width=2)
        y += 50
    # the whole girl in her starting look, from the exported layers
    full = compose(L.look(**L.DRESSUP_START), res, background=soft_background())
    full = full.crop((200, 0, 600, 920)).resize((300, 690), Image.LANCZOS)
    sheet.alpha_composite(full, (40, 340))
    d.text((40, 1040), "6.5 heads tall; eyes 46 apart; feet at y 127", fill=(91, 58, 78, 255), font=font(18))
    # face close-up
    def face(ctx):
        F.draw_body(ctx); F.draw_face_layers(ctx); H.draw_hair(ctx, 8)
    f = render_layer(396, 1024 - 100, 200, 200, face, 2.2)
    sheet.alpha_composite(f, (400, 330))
    d.text((400, 780), "face: big sky-blue eyes, tiny nose, small smile", fill=(91, 58, 78, 255), font=font(18))
    # spa close-up: the same face filling the screen, hair held back, dirty for cleaning
    def spa(ctx):
        F.draw_body(ctx); F.draw_face_layers(ctx)
        H.cap(ctx, H.colours("chestnut"), "middle")
        ctx.new_path(); ctx.arc(396, 80, 70, math.pi * 1.05, math.pi * 1.95)
        stroke(ctx, P.PINK, 12)
        for x, y, r in ((350, 60, 10), (430, 66, 8), (360, 150, 7), (440, 140, 9), (396, 96, 5)):
            ctx.new_path(); ellipse(ctx, x, y, r, r * 0.8); src(ctx, (0.55, 0.4, 0.3, 0.55)); ctx.fill()
        for x, y in ((345, 118), (447, 124), (420, 155)):
            ctx.new_path(); ellipse(ctx, x, y, 3, 3); src(ctx, P.rgba(P.RED, 0.85)); ctx.fill()
        for cx in (373, 419):
            ctx.new_path(); ellipse(ctx, cx, 124, 12, 4); src(ctx, (0.45, 0.35, 0.55, 0.35)); ctx.fill()
        for x in (360, 380, 430):
            ctx.new_path(); ctx.move_to(x, 76); ctx.line_to(x + 2, 68); stroke(ctx, P.BROW, 1.4)
    s = render_layer(396, 1024 - 100, 200, 190, spa, 2.0)
    sheet.alpha_composite(s, (880, 330))
    for k, t in enumerate(("spa close-up: the face fills the screen,", "hair in a band; mud spots, pimples,",
                           "dark circles, stray brow hairs")):
        d.text((880, 720 + 24 * k), t, fill=(91, 58, 78, 255), font=font(18))
    # makeup portrait: head and shoulders
    def portrait(ctx):
        F.draw_body(ctx); F.draw_face_layers(ctx); D.draw_dress(ctx, 4); J.draw_necklace(ctx, 8)
        H.draw_hair(ctx, 8); J.draw_earrings(ctx, 4)
    p = render_layer(396, 1024 - 170, 300, 340, portrait, 1.0)
    sheet.alpha_composite(p.resize((300, 340), Image.LANCZOS), (1280, 330))
    d.text((1280, 690), "makeup portrait:", fill=(91, 58, 78, 255), font=font(18))
    d.text((1280, 714), "head and shoulders", fill=(91, 58, 78, 255), font=font(18))
    # outfits side by side: the two starting looks
    photo = compose(L.look(photo=True, **L.PHOTO_START), res, background=soft_background())
    photo = photo.crop((200, 0, 600, 920)).resize((180, 414), Image.LANCZOS)
    sheet.alpha_composite(photo, (1380, 750))
    d.text((1100, 1000), "photo look:", fill=(91, 58, 78, 255), font=font(18))
    d.text((1100, 1024), "princess hair, moon jewels", fill=(91, 58, 78, 255), font=font(18))
    return sheet
