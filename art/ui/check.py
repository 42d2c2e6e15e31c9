#!/usr/bin/env python3
"""Checks the menu art against the screens' layout: sizes, spacing and what must stay on screen.

Run by build.py after every rebuild, or alone; prints one line per problem and exits 1 if any."""
import importlib.util
import math
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import exit_dialog  # noqa: E402
import taps  # noqa: E402
from kit import RES  # noqa: E402


def _img(name):
    return Image.open(os.path.join(RES, name)).convert("RGBA")


def visible_box(name, x, y, sx=1.0, sy=1.0):
    """Design-space box (left, bottom, right, top) of the image's non-transparent pixels, drawn
    centred at design (x, y) with scale (sx, sy)."""
    im = _img(name)
    l, t, r, b = im.getchannel("A").point(lambda v: 255 if v > 24 else 0).getbbox()
    w, h = im.size
    return (x + (l - w / 2) * sx, y + (h / 2 - b) * sy, x + (r - w / 2) * sx, y + (h / 2 - t) * sy)


def _wardrobe_build():
    """art/character/build.py as a module, or None when it is not there."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "character", "build.py")
    if not os.path.exists(path):
        return None
    spec = importlib.util.spec_from_file_location("wardrobe_build", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


def overlaps(a, b):
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


def run():
    problems = []

    def need(ok, msg):
        if not ok:
            problems.append(msg)

    full = ["main_bg.png", "level_Background.png", "Dress_I Pad Size.png"] + \
        ["Background-%d.png" % k for k in range(1, 6)]
    for n in full:
        im = Image.open(os.path.join(RES, n))
        need(im.size == (768, 1024), "%s is %dx%d, not a full screen" % ((n,) + im.size))

    bw, bh = Image.open(os.path.join(RES, "black_bg.png")).size
    need(bw * 10 >= 768 and bh * 10 >= 1024, "black_bg.png at 10x does not cover the screen")

    # main menu: the title rocks by 3 degrees and must stay on screen; buttons must not collide
    for k in range(1, 12):
        n = "Language_title_%d_starbloom.png" % k
        l, b, r, t = visible_box(n, 375.810974, 912.319458)
        for deg in (-3, 3):
            a = math.radians(deg)
            pts = [(375.810974 + (px - 375.810974) * math.cos(a) + (py - 912.319458) * math.sin(a),
                    912.319458 - (px - 375.810974) * math.sin(a) + (py - 912.319458) * math.cos(a))
                   for px in (l, r) for py in (b, t)]
            need(min(p[0] for p in pts) >= 0 and max(p[0] for p in pts) <= 768 and
                 max(p[1] for p in pts) <= 1024, "%s leaves the screen when it rocks" % n)
    play = visible_box("Play-Button.png", 384, 200)
    video = visible_box("video_ads_button.png", 100, 200, 1.1, 1.1)
    toggle = visible_box("Setting-Button.png", 700, 200, 1.2, 1.2)
    need(not overlaps(play, video) and not overlaps(play, toggle), "main menu buttons overlap")

    # settings panels fan out 120 apart: neighbours, with the toggle at 1.2 x, must stay apart
    for n in ("Menu-Button.png", "Rate-Us.png", "Sound-On.png", "Sound-Off.png",
              "main_Share-Button.png", "More.png"):
        l, b, r, t = visible_box(n, 0, 0)
        tl, tb, tr, tt = visible_box("Setting-Button.png", 0, 0, 1.2, 1.2)
        need(r - l <= 110 and t - b <= 110, "%s is larger than the 120 spacing allows" % n)
        need(tr + (r - l) / 2 < 120 and tt + (t - b) / 2 < 120, "%s touches the toggle when folded out" % n)
    need(visible_box("Setting-Button.png", 60, 960, 1.2, 1.2)[3] <= 1024, "the toggle leaves the top edge")
    # touches test whole image boxes: the photo popup's menu button, centred at (100, 900),
    # must take a tap on its centre, not the activity panel's toggle above it
    th = Image.open(os.path.join(RES, "Setting-Button.png")).size[1]
    need(960 - th * 1.2 / 2 > 900, "the settings toggle covers the centre of the popup's menu button")
    # the makeup screen's video button sits just under the activity panel's toggle: shadows may touch
    need(visible_box("video_ads_button.png", 60.430603, 850.25061)[3] -
         visible_box("Setting-Button.png", 60, 960, 1.2, 1.2)[1] <= 4,
         "the makeup video button runs into the settings toggle")

    # activity selection: tiles hang from y 900 at 0.8 and end above the arrows
    for k in range(1, 5):
        n = "Level-%d.png" % k
        im = _img(n)
        w, h = im.size
        l, b, r, t = visible_box(n, 384, 900 - h * 0.8 / 2, 0.8, 0.8)
        need(560 <= r - l <= 620 and 600 <= t - b <= 700,
             "%s at 0.8 covers %.0fx%.0f" % (n, r - l, t - b))
        need(t <= 900.5, "%s rises above its hanging point" % n)
        for arrow, x in (("Level-Next.png", 700), ("Level-Previous.png", 70)):
            need(b > visible_box(arrow, x, 220)[3] or not overlaps((l, b, r, t), visible_box(arrow, x, 220)),
                 "%s runs into %s" % (n, arrow))
    for n, x, y in (("Home-Button.png", 60, 940), ("video_ads_button.png", 700.430603, 958.25061),
                    ("Level-Next.png", 700, 220), ("Level-Previous.png", 70, 220)):
        l, b, r, t = visible_box(n, x, y)
        need(l >= 0 and r <= 768 and t <= 1024, "%s leaves the screen" % n)

    # dress-up: category buttons at x 70, 130 apart; the side panel's arrows near the right edge
    cats = [("Dress button.png", 820), ("Earing Button.png", 690), ("Hair Button.png", 560),
            ("Neckless button.png", 430), ("Braclate Button.png", 300), ("Shoe_Buttoon.png", 170)]
    boxes = []
    for n, y in cats:
        w, h = Image.open(os.path.join(RES, n)).size
        need(min(w, h) >= 100 and w <= 130 and h <= 125, "%s is %dx%d" % (n, w, h))
        box = visible_box(n, 70, y)
        need(box[0] >= 0, "%s leaves the left edge" % n)
        boxes.append(box)
    for a, b in zip(boxes, boxes[1:]):
        need(not overlaps(a, b), "category buttons overlap")
    need(not overlaps(boxes[0], visible_box("video_ads_button.png", 200, 820)),
         "the dress button runs into the video button")
    for n, x, y in (("dress_up_next_button.png", 726.437134, 171.559189),
                    ("dress_up_back_button.png", 716, 839.46051)):
        w, h = Image.open(os.path.join(RES, n)).size
        l, b, r, t = visible_box(n, x, y)
        # wide and flat: the cards above and below leave no more than 64 of height
        need(r <= 770 and w >= 100 and 60 <= h <= 64, "%s leaves the right edge or is not 100 wide and 60 to 64 tall" % n)
    l, b, r, t = visible_box("Side-Penal.png", 700, 500, 1.0, 0.9)
    need(b <= 220 and t >= 790 and 120 <= min(r, 768) - l <= 150,
         "the side panel does not hold the dress-up item column from y 255 to 755")
    l, b, r, t = visible_box("Side-Penal.png", 700, 680, 1.0, 0.8)
    need(b <= 420 and t >= 970, "the side panel does not hold the makeup slots from y 465 to 925")

    # photo popup: the frame's see-through window surrounds the 384x696 picture at (384, 540)
    frame = _img("IPhone_6S_Rose_Gold.png")
    fw, fh = frame.size
    a = frame.getchannel("A")
    cx, cy = fw // 2, fh // 2
    need(a.getpixel((cx, cy)) == 0, "the phone frame's screen is not transparent")
    row = [a.getpixel((x, cy)) for x in range(fw)]
    col = [a.getpixel((cx, y)) for y in range(fh)]
    wl = cx - next(i for i in range(cx) if row[cx - i] > 0)
    wr = next(x for x in range(cx, fw) if row[x] > 0)
    wt = cy - next(i for i in range(cy) if col[cy - i] > 0)
    wb = next(y for y in range(cy, fh) if col[y] > 0)
    s = 0.55
    win = (384 + (wl - fw / 2) * s, 550 - (wb - fh / 2) * s, 384 + (wr - fw / 2) * s, 550 - (wt - fh / 2) * s)
    pic = (384 - 192, 540 - 348.16, 384 + 192, 540 + 348.16)
    need(all(abs(p - w) <= 6 for p, w in zip(pic, win)) and
         win[0] >= pic[0] and win[1] >= pic[1] and win[2] <= pic[2] and win[3] <= pic[3],
         "the phone window %s does not fit the picture %s" % (tuple(round(v, 1) for v in win), pic))
    for n, x, y, sc in (("Menu-Button.png", 100, 900, 0.8), ("Setting_close.png", 610, 950, 0.5)):
        l, b, r, t = visible_box(n, x, y, sc, sc)
        need(l >= 0 and r <= 768 and t <= 1024, "%s leaves the screen in the popup" % n)
    # every button the photo view shows takes the taps where it is seen, popup open or not
    problems += taps.run()
    problems += exit_dialog.problems()
    # the arrows and the wardrobe cards share the side panel: no card box may touch the box of
    # the arrow on screen (the wardrobe build owns that table and its check)
    wardrobe = _wardrobe_build()
    if wardrobe is not None:
        problems += wardrobe.arrow_problems(RES)
    for line in problems:
        print("ui check: " + line)
    return not problems


if __name__ == "__main__":
    sys.exit(0 if run() else 1)
