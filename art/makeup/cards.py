"""The side-panel items of lenses, eyelashes, eye shadows, lips and blushers: each card shows
its look as it sits on her, cut from the portrait itself (one eye, the mouth or one cheek)."""
import importlib.util
import os

import numpy as np
from PIL import Image, ImageFilter

from draw import render_layer
import layout as L
import looks

HERE = os.path.dirname(os.path.abspath(__file__))


def _wardrobe_build():
    """The wardrobe's build (art/character/build.py), for its card."""
    path = os.path.join(HERE, "..", "character", "build.py")
    spec = importlib.util.spec_from_file_location("wardrobe_build", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


card = _wardrobe_build().card

# what each card shows: the part of the portrait (centre x, y up, width, height) and which of
# the portrait's layers are drawn there besides the category's own look
EYE_L = looks.EYE_CENTRES[0]
MOUTH = looks.MOUTH_UP
CHEEK_L = looks.CHEEK_UP[0]
VIEW = {
    "lens": ((EYE_L[0], EYE_L[1] + 2), 150, 121),
    "eyelash": ((EYE_L[0] - 10, EYE_L[1] + 14), 196, 158),
    "eyeshadow": ((EYE_L[0] - 4, EYE_L[1] + 18), 176, 142),
    "lips": ((MOUTH[0], MOUTH[1] - 1), 120, 97),
    "blusher": ((CHEEK_L[0] - 2, CHEEK_L[1] - 10), 150, 121),
}
FILL = 0.9          # share of the card the view fills


def soft_edges(img, inset_share=0.11):
    """Fades a view's edges so that the skin round the look melts into the card."""
    w, h = img.size
    inset = max(2, int(min(w, h) * inset_share))
    mask = Image.new("L", img.size, 0)
    mask.paste(255, (inset, inset, w - inset, h - inset))
    mask = mask.filter(ImageFilter.GaussianBlur(inset * 0.8))
    arr = np.asarray(img).copy()
    arr[..., 3] = (arr[..., 3].astype(np.float32) * np.asarray(mask, dtype=np.float32) / 255.0).astype(np.uint8)
    return Image.fromarray(arr, "RGBA")


def view(cat, i, scale=4):
    (cx, cy), w, h = VIEW[cat]
    out = None
    for draw in looks.card_layers(cat, i):
        img = render_layer(cx, cy, w, h, draw, scale)
        out = img if out is None else Image.alpha_composite(out, img)
    return out


def panel_image(cat, i):
    cw, ch = L.PANEL_SIZE[cat]
    v = soft_edges(view(cat, i))
    f = min(cw * FILL / v.width, ch * FILL / v.height)
    v = v.resize((max(1, round(v.width * f)), max(1, round(v.height * f))), Image.LANCZOS)
    out = card(cw, ch)
    out.alpha_composite(v, ((cw - v.width) // 2, (ch - v.height) // 2 - 1))
    return out
