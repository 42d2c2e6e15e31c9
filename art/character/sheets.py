"""Contact sheets and composed looks (art/sheets/), built from the exported files themselves."""
import os

from PIL import Image, ImageDraw, ImageFont

import layers as L
from compose import compose, soft_background, paste
from draw import save_png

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


def build_all(res, out):
    save_png(look_screen(res, False).convert("RGB"), os.path.join(out, "look_dressup.png"))
    save_png(look_screen(res, True).convert("RGB"), os.path.join(out, "look_photo.png"))
    for cat in ("hair", "dress", "earring", "necklace", "bracelet", "shoe"):
        save_png(category_sheet(res, cat).convert("RGB"), os.path.join(out, "wardrobe_%s.png" % cat))
