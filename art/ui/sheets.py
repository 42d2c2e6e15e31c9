"""Contact sheets and composed screens for looking at the menu art."""
import os

from PIL import Image, ImageDraw, ImageFont

from kit import RES, save_sheet

LABEL_FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"


def _checker(w, h, q=16):
    img = Image.new("RGB", (w, h), (236, 232, 244))
    d = ImageDraw.Draw(img)
    for y in range(0, h, q):
        for x in range((y // q % 2) * q, w, 2 * q):
            d.rectangle([x, y, x + q - 1, y + q - 1], fill=(250, 248, 255))
    return img


def contact(images, name, cell=None, cols=None, max_cell=260):
    """Lays out {file: image} on a checker board with the file name and pixel size under each."""
    font = ImageFont.truetype(LABEL_FONT, 13)
    names = list(images)
    cols = cols or min(6, max(1, len(names)))
    cw = cell or min(max_cell, max(230, max(im.width for im in images.values()) + 20))
    ch = min(max_cell, max(im.height for im in images.values()) + 20) + 34
    rows = (len(names) + cols - 1) // cols
    sheet = _checker(cols * cw, rows * ch)
    d = ImageDraw.Draw(sheet)
    for k, n in enumerate(names):
        im = images[n]
        f = min(1.0, (cw - 20) / im.width, (ch - 54) / im.height)
        th = im.resize((max(1, int(im.width * f)), max(1, int(im.height * f))), Image.LANCZOS) if f < 1 else im
        x0 = (k % cols) * cw + (cw - th.width) // 2
        y0 = (k // cols) * ch + 10 + (ch - 54 - th.height) // 2
        sheet.paste(th, (x0, y0), th)
        label = "%s %dx%d" % (n, im.width, im.height)
        tw = d.textlength(label, font=font)
        d.text(((k % cols) * cw + (cw - tw) / 2, (k // cols) * ch + ch - 30), label, fill=(60, 40, 100),
               font=font)
    return save_sheet(sheet, name)


def load(name):
    """A resources/ image, or None when it is not there (yet)."""
    path = os.path.join(RES, name)
    if not os.path.exists(path):
        return None
    return Image.open(path).convert("RGBA")


def place(canvas, img, x, y, sx=1.0, sy=1.0, ax=0.5, ay=0.5, rot=0.0, opacity=1.0):
    """Draws img on a 768x1024 design canvas at design (x, y) (Y up) with scale and anchor."""
    if img is None:
        return
    w, h = max(1, round(img.width * abs(sx))), max(1, round(img.height * abs(sy)))
    im = img.resize((w, h), Image.LANCZOS) if (w, h) != img.size else img
    if rot:
        im = im.rotate(-rot, resample=Image.BICUBIC, expand=True)
    if opacity < 1.0:
        a = im.getchannel("A").point(lambda v: int(v * opacity))
        im.putalpha(a)
    left = x - w * ax - (im.width - w) / 2
    top = (1024 - y) - h * (1 - ay) - (im.height - h) / 2
    canvas.alpha_composite(im, (round(left), round(top))) if 0 else canvas.paste(im, (round(left), round(top)), im)


def screen():
    return Image.new("RGBA", (768, 1024), (0, 0, 0, 255))


def row(frames, name, scale=0.5, gap=12):
    """Puts composed 768x1024 screens side by side at a reduced scale and saves the sheet."""
    w, h = round(768 * scale), round(1024 * scale)
    sheet = Image.new("RGB", (len(frames) * (w + gap) + gap, h + 2 * gap), (40, 34, 70))
    for k, f in enumerate(frames):
        sheet.paste(f.convert("RGB").resize((w, h), Image.LANCZOS), (gap + k * (w + gap), gap))
    return save_sheet(sheet, name)


def panel(canvas, home, direction, names, opened, toggle_rot=0.0):
    """Draws a settings panel: five stacked buttons at home, or fanned out 120 apart."""
    hx, hy = home
    dx, dy = {2: (0, 120), 3: (120, 0)}[direction]
    # fold order 1 toggle .. 5 more; later-added menus draw on top, the toggle (added last) on top
    order = [2, 3, 4, 5, 1]
    for i in order:
        k = (i - 1) if opened else 0
        img = load(names[i - 1])
        sc = 1.2 if i == 1 else 1.0
        place(canvas, img, hx + dx * k, hy + dy * k, sc, sc, rot=toggle_rot if i == 1 else 0.0)
