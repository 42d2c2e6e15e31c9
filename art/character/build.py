#!/usr/bin/python3
"""Builds the girl, her face layers and her wardrobe into resources/, and the contact sheets.

Run alone or from art/build. Output is deterministic (no timestamps, no unseeded randomness).
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import numpy as np
from PIL import Image, ImageFilter

import palette as P
import layers as L
import figure as F
import dresses as D
import hair as H
import jewels as J
import shoes as S
from draw import render_layer, export_layer, save_png, edge_alpha, rounded_rect, lin, src, fill_stroke

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
SHEETS = os.path.join(ROOT, "art", "sheets")

WORN_DRAW = {
    "hair": lambda ctx, i: H.draw_hair(ctx, i),
    "dress": lambda ctx, i: D.draw_dress(ctx, i),
    "earring": lambda ctx, i: J.draw_earrings(ctx, i),
    "necklace": lambda ctx, i: J.draw_necklace(ctx, i),
    "bracelet": lambda ctx, i: J.draw_bracelets(ctx, i),
    "shoe": lambda ctx, i: S.draw_shoes(ctx, i),
}
CATEGORIES = ["hair", "dress", "earring", "necklace", "bracelet", "shoe"]


def build_face_and_body():
    export_layer(RES, "dress_Character.png", *L.BODY, draw=lambda c: F.draw_body(c))
    export_layer(RES, "Eye-Shadow-8_Use.png", *L.EYE_SHADOW, draw=lambda c: F.draw_eye_shadow(c))
    export_layer(RES, "dress_Eye-White-Part.png", *L.EYE_WHITE, draw=F.draw_eye_whites)
    export_layer(RES, "Eye-Lash-1_Use.png", *L.EYE_LASH, draw=F.draw_lashes)
    export_layer(RES, "Blusher-1_Use.png", *L.BLUSHER, draw=F.draw_blusher)
    export_layer(RES, "Left-Eye-Ball.png", *L.LEFT_EYE_BALL, draw=F.draw_left_eye_ball)
    export_layer(RES, "Right-Eye-Ball.png", *L.RIGHT_EYE_BALL, draw=F.draw_right_eye_ball)
    export_layer(RES, "Lips-1_Use.png", *L.LIPS, draw=F.draw_lips)


def build_worn(cat, items=range(1, 11)):
    x, y, w, h = L.WORN_RECT[cat]
    for i in items:
        export_layer(RES, L.WORN[cat] % i, x, y, w, h, draw=lambda c, i=i: WORN_DRAW[cat](c, i))


# ---------------------------------------------------------------------- side panel

PANEL_ONE_SIDE = {
    "earring": lambda c, i: J.EARRINGS[i](c, *J.LOBES[1]),
    "bracelet": lambda c, i: J.BRACELETS[i](c, *J.wrists()[0]),
}
PANEL_CONTEXT = {
    "hair": lambda c: (F.draw_body(c), F.draw_face_layers(c)),
    "earring": lambda c: (F.draw_body(c), F.draw_face_layers(c)),
    "necklace": lambda c: F.draw_body(c),
    "bracelet": lambda c: F.draw_body(c),
    "shoe": None,
    "dress": None,
}
PANEL_FRAME = {"hair": (231, -26, 561, 304)}   # design units, y down
PANEL_PAD = {"hair": 0.04, "dress": 0.03, "earring": 0.12, "necklace": 0.12, "bracelet": 0.45, "shoe": 0.05}
# share of the card the item may fill; a tall, narrow dress clears the rounded corners and can
# reach nearer the top and bottom edges
PANEL_FILL = {"dress": 0.90}


def card(w, h):
    """Soft rounded card with a gentle shadow: the item reads as a button."""
    m = 5
    def draw(ctx):
        rounded_rect(ctx, m, m - 1, w - 2 * m, h - 2 * m, min(w, h) * 0.2)
        fill_stroke(ctx, lin(0, m, 0, h - m, [(0, "#FFFFFF"), (1, P.PINK_PALE)]), P.CARD_EDGE, 3)
    img = render_layer(w / 2, 1024 - h / 2, w, h, draw)
    a = np.asarray(img)[..., 3].astype(np.float32)
    sh = Image.fromarray((a * 0.35).astype(np.uint8), "L").filter(ImageFilter.GaussianBlur(2.5))
    shadow = Image.new("RGBA", (w, h), tuple(int(v * 255) for v in P.rgb(P.CARD_SHADOW)) + (0,))
    shadow.putalpha(sh.transform((w, h), Image.AFFINE, (1, 0, 0, 0, 1, -2)))
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    out.alpha_composite(shadow)
    out.alpha_composite(img)
    return out


def bbox(img):
    a = np.asarray(img)[..., 3]
    ys, xs = np.nonzero(a > 6)
    return xs.min(), ys.min(), xs.max() + 1, ys.max() + 1


def panel_image(cat, i, scale=4):
    x, y, w, h = L.WORN_RECT[cat]
    item = PANEL_ONE_SIDE.get(cat, WORN_DRAW[cat])
    only = render_layer(x, y, w, h, lambda c: item(c, i), scale)
    ctxf = PANEL_CONTEXT[cat]
    full = render_layer(x, y, w, h, lambda c: (ctxf(c) if ctxf else None, item(c, i)), scale)
    x0, y0, x1, y1 = bbox(only)
    pad = PANEL_PAD[cat]
    side = max(x1 - x0, y1 - y0)
    px, py = int(side * pad), int(side * pad)
    cw, ch = L.PANEL[cat]
    # keep the crop's shape close to the card's so the item fills it
    bw, bh = (x1 - x0) + 2 * px, (y1 - y0) + 2 * py
    if bw / bh < cw / ch:
        bw = int(bh * cw / ch)
    else:
        bh = int(bw * ch / cw)
    cxm, cym = (x0 + x1) / 2, (y0 + y1) / 2
    box = (int(cxm - bw / 2), int(cym - bh / 2), int(cxm - bw / 2) + bw, int(cym - bh / 2) + bh)
    if cat in PANEL_FRAME:       # one framing for the whole category: same head size on every card
        left, top = x - w / 2.0, (1024 - y) - h / 2.0
        fx0, fy0, fx1, fy1 = PANEL_FRAME[cat]
        box = tuple(int(round(v * scale)) for v in (fx0 - left, fy0 - top, fx1 - left, fy1 - top))
    crop = full.crop(box)
    fill = PANEL_FILL.get(cat, 0.86)
    inner_w, inner_h = int(cw * fill), int(ch * fill)
    f = min(inner_w / crop.width, inner_h / crop.height)
    crop = crop.resize((max(1, int(crop.width * f)), max(1, int(crop.height * f))), Image.LANCZOS)
    # soften the crop's edges so a context (skin, face) fades out inside the card
    if PANEL_CONTEXT[cat] is not None:
        mask = Image.new("L", crop.size, 0)
        mw, mh = crop.size
        inset = max(2, int(min(mw, mh) * 0.06))
        mask.paste(255, (inset, inset, mw - inset, mh - inset))
        mask = mask.filter(ImageFilter.GaussianBlur(inset * 0.8))
        a = np.asarray(crop)[..., 3].astype(np.float32) * (np.asarray(mask).astype(np.float32) / 255.0)
        arr = np.asarray(crop).copy(); arr[..., 3] = a.astype(np.uint8)
        crop = Image.fromarray(arr, "RGBA")
    out = card(cw, ch)
    # clip the item to the card's rounded inside
    layer = Image.new("RGBA", (cw, ch), (0, 0, 0, 0))
    layer.alpha_composite(crop, ((cw - crop.width) // 2, (ch - crop.height) // 2))
    out.alpha_composite(layer)
    return out


def build_panels(cat, items=range(1, 11)):
    for i in items:
        save_png(panel_image(cat, i), os.path.join(RES, L.PANEL_FILE[cat] % i))


# ---------------------------------------------------------------------- main menu

def menu_frame(blink):
    start = L.DRESSUP_START
    def draw(ctx):
        ctx.translate(236, 244); ctx.scale(0.565, 0.565); ctx.translate(-396, -20)
        pose = "wave"
        F.draw_body(ctx, pose)
        F.draw_face_layers(ctx, blink=blink, smile=True)
        S.draw_shoes(ctx, start["shoe"])
        D.draw_dress(ctx, start["dress"])
        J.draw_necklace(ctx, start["necklace"])
        H.draw_hair(ctx, start["hair"], pose)
        J.draw_earrings(ctx, start["earring"])
        J.draw_bracelets(ctx, start["bracelet"], pose)
    return draw


def build_menu():
    x, y, w, h = L.MENU_CHARACTER
    export_layer(RES, "Character-1.png", x, y, w, h, draw=menu_frame(False))
    export_layer(RES, "Character-2.png", x, y, w, h, draw=menu_frame(True))


# Side-panel slots: the closest two shown items of each category (design units apart) and
# the scales the cards are shown at, on the dress-up screen and, for three of them, on makeup.
SLOT_GAP = {"hair": [(90, 0.6), (115, 0.6)], "dress": [(120, 0.6)], "earring": [(100, 0.6), (115, 1.0)],
            "necklace": [(100, 0.6), (105, 0.5)], "bracelet": [(110, 0.6)], "shoe": [(105, 0.6)]}
SLOT_X, SCREEN_W, CARD_MARGIN = 715, 768, 5


def image_box(x, y, w, h, scale=1.0):
    """Design-space box (left, bottom, right, top) of a w x h image centred at (x, y)."""
    return (x - w * scale / 2, y - h * scale / 2, x + w * scale / 2, y + h * scale / 2)


def boxes_touch(a, b):
    """True when two boxes share any point; a shared edge counts, as it does for a tap."""
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def arrow_problems(res=RES):
    """Every card whose box, at a shown position, touches the box of the arrow on screen."""
    problems = []
    arrows = {n: Image.open(os.path.join(res, n)).size for n in (L.NEXT_ARROW, L.BACK_ARROW)}
    for cat in CATEGORIES:
        for label, first, ys, arrow, ax, ay in L.side_pages(cat):
            abox = image_box(ax, ay, *arrows[arrow])
            for k, y in enumerate(ys):
                name = L.PANEL_FILE[cat] % (first + k)
                w, h = Image.open(os.path.join(res, name)).size
                cbox = image_box(L.SIDE_X, y, w, h, L.SIDE_SCALE)
                if boxes_touch(cbox, abox):
                    problems.append("%s at y %d (%s) touches %s: card %.1f..%.1f, arrow %.1f..%.1f"
                                    % (name, y, label, arrow, cbox[1], cbox[3], abox[1], abox[3]))
    return problems


def verify():
    """Checks what the screens rely on; returns a list of problems (empty when all is well)."""
    problems = []
    for name in L.outputs():
        if not os.path.exists(os.path.join(RES, name)):
            problems.append("missing %s" % name)
    if problems:
        return problems
    for cat in CATEGORIES:
        sizes = {Image.open(os.path.join(RES, L.WORN[cat] % i)).size for i in range(1, 11)}
        if len(sizes) != 1:
            problems.append("%s: worn images differ in size %s" % (cat, sorted(sizes)))
        for i in range(1, 11):
            img = Image.open(os.path.join(RES, L.WORN[cat] % i)).convert("RGBA")
            if edge_alpha(img) > 8:
                problems.append("%s: cut off at its image edge" % (L.WORN[cat] % i))
            p = Image.open(os.path.join(RES, L.PANEL_FILE[cat] % i))
            for gap, sc in SLOT_GAP[cat]:
                if (p.height - 2 * CARD_MARGIN) * sc > gap:
                    problems.append("%s: %.0f units tall at %.1f, slots are %d apart"
                                    % (L.PANEL_FILE[cat] % i, (p.height - 2 * CARD_MARGIN) * sc, sc, gap))
                if SLOT_X + (p.width - 2 * CARD_MARGIN) * sc / 2 > SCREEN_W:
                    problems.append("%s: runs off the right edge at %.1f" % (L.PANEL_FILE[cat] % i, sc))
    if all(os.path.exists(os.path.join(RES, n)) for n in (L.NEXT_ARROW, L.BACK_ARROW)):
        problems += arrow_problems()
    else:
        problems.append("the side panel's arrows are missing: build art/ui to check the cards against them")
    return problems


def main():
    os.makedirs(RES, exist_ok=True)
    os.makedirs(SHEETS, exist_ok=True)
    build_face_and_body()
    for cat in CATEGORIES:
        build_worn(cat)
        build_panels(cat)
    build_menu()
    import sheets
    sheets.build_all(RES, SHEETS)
    problems = verify()
    for p in problems:
        print("art/character: %s" % p)
    if problems:
        sys.exit(1)
    print("art/character: done, %d files" % len(L.outputs()))


if __name__ == "__main__":
    main()
