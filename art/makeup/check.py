#!/usr/bin/python3
"""Checks the makeup table's art against the screen: every file there and sized alike per
layer, every look landing on the portrait, and no two touch boxes sharing a point.

A touch on the makeup table runs every test of its handler on the same point, and a tap
where two boxes meet does both things; the boxes are the images' whole boxes, edges included.
Run by build.py, or alone; prints one line per problem and exits 1 if there is any."""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
if __name__ == "__main__":
    sys.path[:0] = [HERE, os.path.join(HERE, "..", "character"), os.path.join(HERE, "..", "ui")]

import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

import layout as L  # noqa: E402

RES = os.path.normpath(os.path.join(HERE, "..", "..", "resources"))
DESIGN_W, DESIGN_H = 768, 1024


# ------------------------------------------------------------------ images in design space

class Art:
    """The packaged images, loaded once."""

    def __init__(self, res):
        self.res = res
        self.cache = {}

    def image(self, name):
        if name not in self.cache:
            self.cache[name] = Image.open(os.path.join(self.res, name)).convert("RGBA")
        return self.cache[name]

    def size(self, name):
        return self.image(name).size

    def alpha_at(self, name, x, y):
        """The image's alpha (0..1) laid on the design space, drawn centred on (x, y)."""
        img = self.image(name)
        out = np.zeros((DESIGN_H, DESIGN_W), dtype=np.float32)
        lx, ty = int(round(x - img.width / 2.0)), int(round(DESIGN_H - y - img.height / 2.0))
        x0, y0 = max(0, lx), max(0, ty)
        x1, y1 = min(DESIGN_W, lx + img.width), min(DESIGN_H, ty + img.height)
        if x1 > x0 and y1 > y0:
            a = np.asarray(img)[..., 3].astype(np.float32) / 255.0
            out[y0:y1, x0:x1] = a[y0 - ty:y1 - ty, x0 - lx:x1 - lx]
        return out

    def layer_alpha(self, layer, name=None):
        _, first, x, y, _, _, _ = L.LAYER[layer]
        return self.alpha_at(name or first, x, y)


def row_of(y):
    return int(round(DESIGN_H - y))


def disk(cx, cy, r):
    yy, xx = np.mgrid[0:DESIGN_H, 0:DESIGN_W]
    return (xx + 0.5 - cx) ** 2 + (yy + 0.5 - (DESIGN_H - cy)) ** 2 <= r * r


def grow(mask, n):
    """The mask widened by n pixels (square neighbourhood)."""
    out = mask.copy()
    for _ in range(n):
        m = out.copy()
        m[1:, :] |= out[:-1, :]; m[:-1, :] |= out[1:, :]
        m[:, 1:] |= out[:, :-1]; m[:, :-1] |= out[:, 1:]
        out = m
    return out


def shrink(mask, n):
    return ~grow(~mask, n)


def centroid(a):
    total = a.sum()
    yy, xx = np.mgrid[0:DESIGN_H, 0:DESIGN_W]
    return (xx * a).sum() / total + 0.5, DESIGN_H - (yy * a).sum() / total - 0.5


# ------------------------------------------------------------------ files

def check_files(art):
    problems = []
    missing = [n for n in L.outputs() if not os.path.exists(os.path.join(art.res, n))]
    if missing:
        return ["missing %s" % n for n in missing]
    for n in L.outputs():
        try:
            art.image(n)
        except OSError as e:
            problems.append("%s does not decode: %s" % (n, e))
    if problems:
        return problems
    if art.size(L.LAYER["background"][1]) != (DESIGN_W, DESIGN_H):
        problems.append("the background is %dx%d, not 768x1024" % art.size(L.LAYER["background"][1]))
    for name in ("eye_white", "eye_ball", "character"):
        _, f, _, _, _, w, h = L.LAYER[name]
        if art.size(f) != (w, h):
            problems.append("%s is %dx%d, the layer is %dx%d" % ((f,) + art.size(f) + (w, h)))
    for cat in L.NAMES:
        layer = L.layer_of(cat)
        want = L.LAYER[layer][5:7]
        files = [L.applied_file(cat) % i for i in range(1, 11)]
        if layer == "eye_ball":
            files.append(L.LAYER["eye_ball"][1])     # the lenses take the plain eye ball's place
        sizes = {art.size(f) for f in files}
        if sizes != {tuple(want)}:
            problems.append("%s: the layer's images are %s, not all %dx%d" % (cat, sorted(sizes), want[0], want[1]))
        panels = {art.size(L.panel_file(cat) % i) for i in range(1, 11)}
        if len(panels) != 1:
            problems.append("%s: side-panel items differ in size %s" % (cat, sorted(panels)))
        if cat in L.PANEL_SIZE and panels != {L.PANEL_SIZE[cat]}:
            problems.append("%s: side-panel items are %s, not %s" % (cat, sorted(panels), L.PANEL_SIZE[cat]))
    return problems


def check_edges(art):
    """A look touching its image's edge where the player can see it is cut off."""
    problems = []
    names = [(row[0], row[1]) for row in L.LAYERS if row[0] != "background"]
    for cat in L.NAMES:
        names += [(L.layer_of(cat), L.applied_file(cat) % i) for i in range(1, 11)]
    for layer, n in names:
        _, _, x, y, _, w, h = L.LAYER[layer]
        a = np.asarray(art.image(n))[..., 3]
        cols = x - w / 2.0 + np.arange(w) + 0.5
        rows = y + h / 2.0 - np.arange(h) - 0.5
        seen_c = (cols >= 0) & (cols <= DESIGN_W)
        seen_r = (rows >= L.HIDDEN_BELOW) & (rows <= DESIGN_H)
        # an edge on or past the screen's own edge cuts nothing the player could see
        inside_c = (cols > 1) & (cols < DESIGN_W - 1)
        inside_r = (rows > L.HIDDEN_BELOW) & (rows < DESIGN_H - 1)
        edges = [(a[0, :], seen_c & inside_r[0]), (a[-1, :], seen_c & inside_r[-1]),
                 (a[:, 0], seen_r & inside_c[0]), (a[:, -1], seen_r & inside_c[-1])]
        if any((e[s] > 8).any() for e, s in edges):
            problems.append("%s is cut off at its image's edge where it shows" % n)
    return problems


# ------------------------------------------------------------------ the looks on the portrait

def check_portrait(art):
    import looks
    import warp as W
    problems = []
    face = art.layer_alpha("character")
    eyes = looks.EYE_CENTRES
    box = np.zeros_like(face, dtype=bool)
    for ex, ey in eyes:
        box[row_of(ey + 75):row_of(ey - 75), int(ex - 75):int(ex + 75)] = True
    open_ = box & (face < 0.98)               # the eye openings, to their soft edges
    inner = shrink(box & (face < 0.5), 4)      # well inside them
    halves = []
    for ex, _ in eyes:
        side = np.zeros_like(open_)
        side[:, int(ex - 75):int(ex + 75)] = True
        halves.append(side)
        if (open_ & side).sum() < 6000:
            problems.append("the portrait's eye opening at x %.0f is missing or small" % ex)
    white = art.layer_alpha("eye_white")
    if (white[open_] < 0.98).any():
        problems.append("the eye white does not fill the eye openings")
    skin = face > 0.98

    def share_on(a, mask):
        return a[mask].sum() / max(a.sum(), 1e-6)

    balls = [L.LAYER["eye_ball"][1]] + [L.applied_file("lens") % i for i in range(1, 11)]
    for n in balls:
        a = art.layer_alpha("eye_ball", n)
        if (a[~grow(open_, 2)] > 0.03).any():
            problems.append("%s shows outside the eye openings" % n)
        for side in halves:
            if (a[inner & side] > 0.5).sum() < 0.3 * (inner & side).sum():
                problems.append("%s leaves an eye without its iris" % n)
    for i in range(1, 11):
        n = L.applied_file("eyelash") % i
        a = art.layer_alpha("eye_lash", n)
        for ex, ey in eyes:                   # along the middle of each upper lid
            hits = 0
            cols = range(int(ex - 35), int(ex + 35))
            for c in cols:
                rows = np.nonzero(open_[:, c])[0]
                if rows.size:
                    top = rows.min()
                    hits += a[max(0, top - 6):top + 3, c].max() > 0.5
            if hits < 0.9 * len(cols):
                problems.append("%s does not lie along the upper lid of the eye at x %.0f" % (n, ex))
        if share_on(a, inner) > 0.03:
            problems.append("%s covers the eye itself" % n)
    for i in range(1, 11):
        n = L.applied_file("eyeshadow") % i
        a = art.layer_alpha("eye_shadow", n)
        if share_on(a, face > 0.5) < 0.97 or share_on(a, inner) > 0.01:
            problems.append("%s is not on the lids" % n)
        for (ex, ey), side in zip(eyes, halves):
            part = a * side
            if part.sum() < 300:
                problems.append("%s leaves the eye at x %.0f bare" % (n, ex))
                continue
            cx, cy = centroid(part)
            if not (abs(cx - ex) < 35 and ey + 20 < cy < ey + 110):
                problems.append("%s sits at (%.0f, %.0f), not on the lid above (%.0f, %.0f)" % (n, cx, cy, ex, ey))
    mx, my = looks.MOUTH_UP
    for i in range(1, 11):
        n = L.applied_file("lips") % i
        a = art.layer_alpha("lips", n)
        cx, cy = centroid(a)
        if share_on(a, skin) < 0.98 or abs(cx - mx) > 4 or abs(cy - my) > 6:
            problems.append("%s is not on her mouth (centre %.0f, %.0f)" % (n, cx, cy))
    for i in range(1, 11):
        n = L.applied_file("blusher") % i
        a = art.layer_alpha("blusher", n)
        if share_on(a, skin) < 0.98:
            problems.append("%s runs off her cheeks" % n)
        for (qx, qy) in looks.CHEEK_UP:
            part = a.copy()
            if qx > mx:
                part[:, :int(mx)] = 0
            else:
                part[:, int(mx):] = 0
            cx, cy = centroid(part)
            if abs(cx - qx) > 14 or abs(cy - qy) > 14:
                problems.append("%s: a cheek's blush is at (%.0f, %.0f), not (%.0f, %.0f)" % (n, cx, cy, qx, qy))
    for i in range(1, 11):
        n = L.applied_file("earring") % i
        a = art.layer_alpha("earring", n)
        for lx, ly in looks.LOBES_UP:
            if a[disk(lx, ly, 14)].max() < 0.5:
                problems.append("%s does not hang from the lobe at (%.0f, %.0f)" % (n, lx, ly))
        cols = np.nonzero(a.max(axis=0) > 0.03)[0]
        if cols.max() + 1 > PANEL_EDGE:
            problems.append("%s reaches x %d, over the side panel's edge at %d (it draws above the panel)"
                            % (n, cols.max() + 1, PANEL_EDGE))
    neck = np.zeros_like(skin)
    neck[row_of(400):row_of(360), int(W.AXIS - 60):int(W.AXIS + 60)] = True
    lowest_bar_top = max(art.size(L.button_file(c))[1] / 2.0 + y for _, page, _, _ in L.BAR_PAGES
                         for c, (x, y) in page.items() if 250 < x < 500)
    for i in range(1, 11):
        n = L.applied_file("necklace") % i
        a = art.layer_alpha("necklace", n)
        if share_on(a, face > 0.5) < 0.97:
            problems.append("%s is not on her neck and neckline" % n)
        if a[neck].max() < 0.5:
            problems.append("%s does not lie round her neck" % n)
        rows = np.nonzero(a.max(axis=1) > 0.03)[0]
        bottom = DESIGN_H - rows.max() - 1
        if bottom < lowest_bar_top:
            problems.append("%s hangs to y %d, behind the bar's buttons (their tops at %.0f)" % (n, bottom, lowest_bar_top))
    rim = skin & ~shrink(skin, 14) & ~grow(box, 20)     # the edge of her head above her eyes
    rim[row_of(720):, :] = False
    mouth = np.zeros_like(skin)
    mouth[row_of(my + 25):row_of(my - 25), int(mx - 45):int(mx + 45)] = True
    for i in range(1, 11):
        n = L.applied_file("hair") % i
        a = art.layer_alpha("hair", n)
        if (a[grow(open_, 6)] > 0.03).any() or (a[mouth] > 0.03).any():
            problems.append("%s covers her eyes or her mouth" % n)
        for qx, qy in looks.CHEEK_UP:
            if a[disk(qx, qy, 20)].max() > 0.03:
                problems.append("%s covers a cheek" % n)
        if (a[rim] > 0.9).mean() < 0.9:
            problems.append("%s does not go round the top of her head" % n)
    return problems


# ------------------------------------------------------------------ touch boxes

PANEL_EDGE = 640      # where the side panel's rounded edge starts, x 700 - 80 + its 20 px margin


def box(w, h, x, y, s=1.0, sy=None):
    """Design-space box (left, bottom, right, top) of a w x h image centred at (x, y)."""
    sy = s if sy is None else sy
    return (x - w * s / 2.0, y - h * sy / 2.0, x + w * s / 2.0, y + h * sy / 2.0)


def touch(a, b):
    """Two boxes share a point; a shared edge counts, as it does for a tap."""
    return a[0] <= b[2] and b[0] <= a[2] and a[1] <= b[3] and b[1] <= a[3]


def on_screen(b):
    return touch(b, (0, 0, DESIGN_W, DESIGN_H))


def screens(art):
    """Every set of touch boxes on screen together: (label, [(what, box)])."""
    def sized(name, x, y, s=1.0):
        w, h = art.size(name)
        return box(w, h, x, y, s)

    video = ("video button", sized(L.VIDEO[0], L.VIDEO[1], L.VIDEO[2], L.VIDEO[3]))
    settings = {}
    for out in (False, True):
        settings[out] = [("settings %s" % n, sized(n, x, y, s)) for n, x, y, s in L.settings_buttons(out)]
    sides = [("side panel closed", [])]
    for cat in L.NAMES:
        for label, first, ys, arrow, ax, ay in L.side_pages(cat):
            for s in L.item_scales(cat):
                items = [("%s at %.1f" % (L.panel_file(cat) % (first + k), s),
                          sized(L.panel_file(cat) % (first + k), L.SLOT_X, y, s)) for k, y in enumerate(ys)]
                sides.append(("%s %s" % (cat, label), items + [(arrow, sized(arrow, ax, ay))]))
    out = []
    for page, buttons, nxt, back in L.BAR_PAGES:
        bar = [(L.button_file(c), sized(L.button_file(c), x, y)) for c, (x, y) in buttons.items()]
        bar += [(L.BAR_NEXT, sized(L.BAR_NEXT, *nxt)), (L.BAR_BACK, sized(L.BAR_BACK, *back))]
        for side_label, side in sides:
            for folded_out in (False, True):
                boxes = [b for b in bar + side + [video] + settings[folded_out] if on_screen(b[1])]
                out.append(("%s, %s, settings %s" % (page, side_label, "out" if folded_out else "in"), boxes))
    return out


def check_boxes(art):
    problems = []
    for label, boxes in screens(art):
        settings_in = label.endswith("settings in")
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                (na, ba), (nb, bb) = boxes[i], boxes[j]
                if settings_in and na.startswith("settings ") and nb.startswith("settings "):
                    continue            # folded in, the panel's buttons are stacked on purpose
                if not touch(ba, bb):
                    continue
                depth = min(ba[2], bb[2]) - max(ba[0], bb[0]), min(ba[3], bb[3]) - max(ba[1], bb[1])
                problems.append("%s: %s and %s overlap by %.1f x %.1f" % (label, na, nb, depth[0], depth[1]))
    # the bar's arrows: tabs no taller than the room under the side next arrow, and the back
    # tab wide enough for the spa's start at x -50 to leave a finger's hold on the screen
    for n in (L.BAR_NEXT, L.BAR_BACK):
        w, h = art.size(n)
        if h > 54:
            problems.append("%s is %d tall: the bar's next arrow would reach the side next arrow" % (n, h))
    w, _ = art.size(L.BAR_BACK)
    if -50 + w / 2.0 < 30:
        problems.append("%s at x -50 shows %.0f units: too little to tap" % (L.BAR_BACK, -50 + w / 2.0))
    # the two bottom panels make one solid band up to the bar's top edge
    panel = np.asarray(art.image(L.BOTTOM_PANEL))[..., 3]
    (lx, ly), (hx, hy) = L.BOTTOM_PANEL_AT
    ph = panel.shape[0]
    if (panel < 255).any() or ly + ph / 2.0 < hy - ph / 2.0 or ly - ph / 2.0 > 0 or panel.shape[1] < DESIGN_W:
        problems.append("the bottom panels do not make one solid band from the screen's foot to y %.1f" % L.BAR_TOP)
    if abs(hy + ph / 2.0 - L.BAR_TOP) > 0.01 or L.HIDDEN_BELOW > L.BAR_TOP - 4:
        problems.append("the portrait's layers do not end under the bar's top edge")
    return problems


def visible_right(art, name, s):
    a = np.asarray(art.image(name))[..., 3]
    cols = np.nonzero(a.max(axis=0) > 128)[0]
    return L.SLOT_X + (cols.max() + 1 - a.shape[1] / 2.0) * s


def check_slots(art):
    """Every side-panel item in full view at every scale it is shown at."""
    problems = []
    for cat in L.NAMES:
        for s in L.item_scales(cat):
            for i in range(1, 11):
                n = L.panel_file(cat) % i
                if visible_right(art, n, s) > DESIGN_W + 0.5:
                    problems.append("%s at %.1f runs off the right edge" % (n, s))
    return problems


def run(res=RES):
    art = Art(res)
    problems = check_files(art)
    if problems:
        return problems
    problems += check_edges(art)
    problems += check_portrait(art)
    problems += check_boxes(art)
    problems += check_slots(art)
    return problems


if __name__ == "__main__":
    found = run()
    for line in found:
        print("makeup check: " + line)
    sys.exit(1 if found else 0)
