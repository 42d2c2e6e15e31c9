#!/usr/bin/python3
"""Builds the makeup table into resources/: the background, the portrait and its eight layers
of ten looks, the side-panel cards it adds, the bottom bar, its buttons and arrows; then the
contact sheets and the checks. Run alone or from art/build; the output is deterministic."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ART = os.path.normpath(os.path.join(HERE, ".."))
# this folder first (its module names are its own), then the girl's and the menus' kits
sys.path[:0] = [HERE, os.path.join(ART, "character"), os.path.join(ART, "ui")]

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

from draw import render_layer, save_png  # noqa: E402
import adorn  # noqa: E402
import bar  # noqa: E402
import cards  # noqa: E402
import check  # noqa: E402
import layout as L  # noqa: E402
import looks  # noqa: E402
import room  # noqa: E402

RES = os.path.normpath(os.path.join(ART, "..", "resources"))
SHEETS = os.path.join(ART, "sheets")


def on_screen_only(img, x, y):
    """Clears what the player can never see: outside the screen and behind the bottom bar."""
    w, h = img.size
    left, top = x - w / 2.0, y + h / 2.0
    cols = left + np.arange(w) + 0.5
    rows = top - np.arange(h) - 0.5
    keep = ((rows >= L.HIDDEN_BELOW) & (rows <= 1024))[:, None] & ((cols >= 0) & (cols <= 768))[None, :]
    arr = np.asarray(img).copy()
    arr[~keep] = 0
    return Image.fromarray(arr, "RGBA")


def layer_image(name, draw):
    x, y, w, h = L.layer_rect(name)
    return on_screen_only(render_layer(x, y, w, h, draw), x, y)


def hair_image(i):
    x, y, w, h = L.layer_rect("hair")
    return on_screen_only(adorn.render_hair(i, (x, y, w, h), L.HIDDEN_BELOW), x, y)


def write(img, name):
    save_png(img, os.path.join(RES, name))


def build_portrait():
    write(room.build().convert("RGB"), L.LAYER["background"][1])
    for name in ("eye_white", "eye_ball", "character"):
        write(layer_image(name, looks.FIXED[name]), L.LAYER[name][1])
    for cat in L.NAMES:
        for i in range(1, 11):
            img = hair_image(i) if cat == "hair" else layer_image(L.layer_of(cat), looks.look(cat, i))
            write(img, L.applied_file(cat) % i)


def build_panels():
    for cat in L.NEW_PANELS:
        for i in range(1, 11):
            write(cards.panel_image(cat, i), L.panel_file(cat) % i)


def build_bar():
    made = bar.build_all()
    for name, img in made.items():
        write(img, name)
    return made


def main():
    os.makedirs(RES, exist_ok=True)
    os.makedirs(SHEETS, exist_ok=True)
    build_portrait()
    build_panels()
    build_bar()
    import makeup_sheets
    makeup_sheets.build_all(RES, SHEETS)
    problems = check.run(RES)
    for p in problems:
        print("art/makeup: %s" % p)
    if problems:
        sys.exit(1)
    print("art/makeup: done, %d files" % len(L.outputs()))


if __name__ == "__main__":
    main()
