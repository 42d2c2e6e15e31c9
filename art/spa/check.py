#!/usr/bin/python3
"""Checks the spa art against the screen's tables: every file is there, every layer lands on
its place, no two things one touch tests overlap, and a child can do every step.

Run by build.py after every rebuild, or alone; prints one line per problem and exits 1 if any.
"""
import itertools
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import cairo  # noqa: E402
import numpy as np  # noqa: E402
from PIL import Image  # noqa: E402

import compose as C  # noqa: E402
import face as F  # noqa: E402
import layout as L  # noqa: E402
import sim  # noqa: E402
from kit import RES  # noqa: E402

NOTES = []


def alpha(name, x, y, rot=0):
    """The image's alpha (0..1) over the whole design space, placed as the screen places it."""
    canvas = Image.new("RGBA", (L.W, L.H), (0, 0, 0, 0))
    C.place(canvas, name, x, y, rot=rot)
    return np.asarray(canvas)[..., 3].astype(np.float32) / 255.0


def row_alpha(member):
    _, name, x, y, f, z, note = L.ROW[member]
    return alpha(name, x, y, 180 if note == "rot180" else 0)


def drawn(path_fn):
    """A shape of the face drawing (a path builder) as a design-space mask."""
    surf = cairo.ImageSurface(cairo.FORMAT_A8, L.W, L.H)
    ctx = cairo.Context(surf)
    ctx.new_path(); path_fn(ctx)
    ctx.set_source_rgba(0, 0, 0, 1); ctx.fill()
    surf.flush()
    buf = np.frombuffer(surf.get_data(), dtype=np.uint8).reshape(L.H, surf.get_stride())[:, :L.W]
    return buf.astype(np.float32) / 255.0 > 0.5


def content_box(name):
    """Bounding box (l, t, r, b) of the visible pixels, relative to the image's centre, Y up."""
    im = C.image(name)
    l, t, r, b = im.getchannel("A").point(lambda v: 255 if v > 24 else 0).getbbox()
    w, h = im.size
    return (l - w / 2, h / 2 - b, r - w / 2, h / 2 - t)


def design_box(name, x, y, f=1.0):
    w, h = C.size(name)
    return sim.box(x, y, w * f, h * f)


# ---------------------------------------------------------------------------- files

def check_files(need):
    for name in L.outputs():
        path = os.path.join(RES, name)
        if not os.path.exists(path):
            need(False, "missing %s" % name)
            continue
        try:
            with Image.open(path) as im:
                im.load()
        except OSError as e:
            need(False, "%s does not decode: %s" % (name, e))
    bg = C.image("spa_I Pad Size.png")
    need(bg is not None and bg.size == (L.W, L.H), "spa_I Pad Size.png is not a full screen")
    for name in L.SHARED:
        if C.image(name) is None:
            NOTES.append("%s is not there yet (drawn with the makeup table's art): the page buttons are "
                         "left out of the touch checks" % name)


# ---------------------------------------------------------------------------- layers

def check_layers(need):
    face = drawn(F.face_path)
    char = row_alpha("character")
    towel = row_alpha("head_towel")
    openings = face & (char < 0.5)
    labels = [drawn(lambda c, e=e: F.eye_path(c, e)) for e in F.EYES]
    eyes = labels[0] | labels[1]
    need((openings & ~eyes).sum() == 0 and all((openings & m).sum() > 0.8 * m.sum() for m in labels),
         "the face's see-through openings (%d px) are not its two eyes (%d px)" % (openings.sum(), eyes.sum()))
    skin = face & (char > 0.9) & (towel < 0.1)
    white = row_alpha("eye_white")
    need((white[openings] > 0.9).mean() > 0.995, "the eye white does not fill the eye openings")
    for k, member in enumerate(("left_eye_ball", "right_eye_ball")):
        x, y = L.ROW[member][2:4]
        need(labels[k][round(L.H - y), round(x)], "%s is not centred in its eye opening" % member)
        ball = row_alpha(member) > 0.5
        need((white[ball & labels[k]] > 0.9).all(), "%s shows where there is no eye white" % member)
        need((ball & labels[k]).sum() > 0.6 * labels[k].sum(), "%s fills too little of its eye" % member)
    for k, member in enumerate(("left_eye_cucumber", "right_eye_cucumber")):
        cover = row_alpha(member)
        need((cover[labels[k]] > 0.95).mean() > 0.99, "%s does not cover its eye" % member)
    # masks, dirt and lips sit on the skin and leave the eyes open
    for member in ("mask_layer_1", "mask_layer_2", "dirt_layer", "lips"):
        a = row_alpha(member) > 0.1
        off = a & ~(face & (towel < 0.5))
        need(off.sum() <= 0.002 * a.sum(), "%s runs off the face or onto the towel (%d px)" % (member, off.sum()))
        need((a & openings).sum() == 0, "%s covers the eyes" % member)
    dirt = row_alpha("dirt_layer") > 0.1
    mask1 = row_alpha("mask_layer_1")
    need((mask1[dirt] > 0.8).mean() > 0.98, "the first mask does not hide the dirt")
    lx, ly = L.ROW["lips"][2:4]
    need(abs(lx - F.MOUTH[0]) < 1 and abs(L.H - ly - F.MOUTH[1]) < 1, "the lips are not on her mouth")
    # spots: pimples on their dots, all spots on bare skin (not in an eye, not under the towel)
    pimple, dot = content_box("Pimple.png"), content_box("Pimple-Dots'.png")
    need(all(abs(p) <= abs(d) for p, d in zip(pimple, dot)), "a pimple is larger than its dot %s %s" % (pimple, dot))
    for group, n in (("pimple", 6), ("pimple_dot", 6), ("water_drop", 10), ("brow_hair", 6)):
        for i in range(1, n + 1):
            _, name, x, y, f, z, note = L.ROW["%s_%d" % (group, i)]
            l, b, r, t = content_box(name)
            if note == "rot180":
                l, b, r, t = -r, -t, -l, -b
            ys = slice(max(0, round(L.H - y - t)), round(L.H - y - b))
            xs = slice(max(0, round(x + l)), round(x + r))
            on_skin = skin[ys, xs].mean()
            need(on_skin > (0.9 if group != "brow_hair" else 0.75),
                 "%s %d at (%.0f, %.0f) is only %.0f%% on bare skin" % (group, i, x, y, 100 * on_skin))
    # stray hairs start on the brows and stick out of them
    brows = drawn(F.brows_path)
    for i in range(1, 7):
        a = row_alpha("brow_hair_%d" % i) > 0.3
        on = (a & brows).sum() / max(1, a.sum())
        need(0.1 < on < 0.7, "stray hair %d is %.0f%% on its brow (it should start on it and stick out)" % (i, 100 * on))
    # dark circles: under the eyes, never over them
    for k, member in enumerate(("left_dark_circle", "right_dark_circle")):
        a = row_alpha(member) > 0.1
        need((a & openings).sum() == 0, "%s covers the eye" % member)
        eye_y = L.H - F.EYES[k][1]
        ys = np.nonzero(a.any(axis=1))[0]
        need(L.H - ys.max() < eye_y - 40, "%s does not reach under the eye" % member)
        need(((a & skin).sum() / a.sum()) > 0.95, "%s is not on her skin" % member)
    # the towel covers her crown, the cabinet shelves tile from the bottom, her robe hides under them
    crown = face.copy(); crown[L.H - 880:, :] = False
    need((towel[crown] > 0.9).mean() > 0.995, "the head towel leaves her crown showing")
    ph = C.size("Penal.png")[1]
    low, high = L.ROW["bottom_panel_low"][3], L.ROW["bottom_panel_high"][3]
    need(low - ph / 2 <= 0 and low + ph / 2 >= high - ph / 2, "the two shelves leave a gap (%d tall)" % ph)
    shelf = C.image("Penal.png")
    trim = np.asarray(shelf)[:, :, 3]
    top_opaque = next(r for r in range(ph) if trim[r].min() < 250)
    robe_foot = L.H - np.nonzero((char > 0.1).any(axis=1))[0].max()
    need(robe_foot >= high + ph / 2 - top_opaque, "her robe shows below the upper shelf's trim (foot at %.1f)" % robe_foot)


# ---------------------------------------------------------------------------- touches

def touch_boxes():
    """Every box one touch tests, in every arrangement the screen can show: the page buttons
    at each of their places, the icons of each page, the video button, the settings buttons.
    Returns [(arrangement, [(label, box)])]."""
    fixed = []
    name, vx, vy, scales = L.VIDEO
    fixed.append(("video button", design_box(name, vx, vy, max(scales))))
    buttons = []
    for name, places in ((L.NEXT_BUTTON, L.NEXT_AT), (L.BACK_BUTTON, L.BACK_AT)):
        if C.image(name) is not None:
            buttons.append([(name + " at (%.0f, %.0f)" % p, design_box(name, *p)) for p in places])
    screen = (0, 0, L.W, L.H)
    out = []
    for opened in (False, True):
        settings = []
        for i, name in enumerate(L.SETTINGS_FILES):
            x = L.SETTINGS_HOME[0] + (L.SETTINGS_STEP * i if opened else 0)
            for alt in [name] + ([L.SETTINGS_ALT[name]] if name in L.SETTINGS_ALT else []):
                if C.image(alt) is not None:
                    settings.append(("settings %s" % alt, design_box(alt, x, L.SETTINGS_HOME[1], 1.2 if i == 0 else 1.0)))
        for page in range(0, 8):
            shift = -L.PAGE_W * (page - 1)
            icons = []       # at their largest: the hint pulse takes an icon to 1.0 whatever it was built at
            for member, name, x, y, f, pg, step in L.ICONS:
                if step is None:
                    continue          # the plate under the cucumbers answers no touch
                b = design_box(name, x + shift + L.PANEL_OFFSET[0], y + L.PANEL_OFFSET[1], max(f, 1.0))
                if sim.touch(b, screen):
                    icons.append((member, b))
            for combo in itertools.product(*buttons):
                out.append(("page %d, settings %s" % (page, "out" if opened else "in"),
                            icons + fixed + settings + list(combo)))
    return out


def check_touches(need):
    seen = set()
    for label, boxes in touch_boxes():
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                (a, ba), (b, bb) = boxes[i], boxes[j]
                if a.startswith("settings") and b.startswith("settings") and label.endswith("settings in"):
                    continue       # folded in, the five buttons are stacked on purpose
                if a.startswith("settings Sound") and b.startswith("settings Sound"):
                    continue       # the two pictures of one button
                if sim.touch(ba, bb) and (a, b) not in seen:
                    seen.add((a, b))
                    need(False, "%s: %s %s touches %s %s" % (label, a, tuple(round(v) for v in ba),
                                                            b, tuple(round(v) for v in bb)))


# ---------------------------------------------------------------------------- the child

REMOVED = {11: ("pimple", 6), 12: ("pimple_dot", 6), 13: ("brow_hair", 6)}
LIMIT = 20.0


def check_child(need, report):
    sizes = {n: C.size(n) for n in set(r[1] for r in L.TABLE if r[1].endswith(".png")) | {r[1] for r in L.ICONS}
             if C.size(n) is not None}
    spa = sim.Spa(sizes)
    times = sim.step_times(spa)
    for child, per_step in times.items():
        for s in range(1, 18):
            t = per_step[s]
            need(t is not None and t < LIMIT, "step %d: the %s child is not done after %.0f s of dragging" % (s, child, LIMIT))
        report.append("seconds of dragging per step, %s child: " % child +
                      ", ".join("%d: %s" % (s, "-" if per_step[s] is None else "%.1f" % per_step[s]) for s in range(1, 18)))
    # the removers and the tweezers: a pass over a target works, a finger's width away does not
    widest = {}
    for step, (group, n) in REMOVED.items():
        targets = spa.targets(group, n)
        reach = []
        for i, (x, y, w, h) in enumerate(targets, start=1):
            b = sim.box(x, y, w, h)
            reach.append(sim.reach(spa, step, b, (x, y)))
            need(sim.misses(spa, step, b, (x, y), lambda nrm: sim.FINGER),
                 "step %d: a pass %d units from %s %d still touches it" % (step, sim.FINGER, group, i))
        widest[step] = min(reach)
        need(widest[step] >= 25, "step %d: a pass must come within %d of a %s" % (step, widest[step], group))
    for k, member in enumerate(("left_dark_circle", "right_dark_circle")):
        _, name, x, y, f, z, note = L.ROW[member]
        b = design_box(name, x, y)
        l, bt, r, t = content_box(name)
        support = lambda nrm: max(nrm[0] * cx + nrm[1] * cy for cx in (l, r) for cy in (bt, t)) + sim.FINGER
        need(sim.misses(spa, 14, b, (x, y), support),
             "step 14: a pass %d units beyond the shadow of %s still touches it" % (sim.FINGER, member))
        widest.setdefault(14, 999)
        widest[14] = min(widest[14], sim.reach(spa, 14, b, (x, y)))
    report.append("tip passes that work, in every direction: within %s units of the target's centre; "
                  "%d units away they miss" % (", ".join("step %d: %d" % kv for kv in sorted(widest.items())), sim.FINGER))


# ---------------------------------------------------------------------------- the tools

def check_tools(need):
    """Each tool's working end is drawn where its tip marker travels."""
    for s, (member, name, tip, off, f) in sorted(L.TOOLS.items()):
        im = C.image(name)
        a = np.asarray(im)[..., 3]
        w, h = im.size
        if off is not None and s in (1, 4, 11, 12, 13, 14):
            x, y = round(w / 2 + off[0]), round(h / 2 - off[1])
            need(a[max(0, y - 7):y + 8, max(0, x - 7):x + 8].max() > 200,
                 "%s: nothing drawn at its tip (%d, %+d)" % (name, off[0], off[1]))
    im = C.image("Shower.png")
    a = np.asarray(im)[..., 3]
    x, y = round(im.width / 2 + L.SPRAY_OFFSET[0]), round(im.height / 2 - L.SPRAY_OFFSET[1])
    need(a[y, x] > 200, "Shower.png: its rose is not at the spray (%d, %+d)" % L.SPRAY_OFFSET)
    im = C.image("Stemer.png")
    a = np.asarray(im)[..., 3]
    need(a[im.height // 2 - 2:im.height // 2 + 3, im.width // 2 - 2:im.width // 2 + 3].min() > 200,
         "Stemer.png: its funnel is not where the steam comes out")
    sw, sh = C.size(L.STAR)
    need(sw == sh, "the tip marker is not square")


def run():
    problems, report = [], []

    def need(ok, msg):
        if not ok:
            problems.append(msg)

    check_files(need)
    if not problems:
        check_layers(need)
        check_touches(need)
        check_tools(need)
        check_child(need, report)
    total = sum(os.path.getsize(os.path.join(RES, n)) for n in L.outputs() if os.path.exists(os.path.join(RES, n)))
    report.append("%d images, %.0f KB" % (len(L.outputs()), total / 1024.0))
    for line in report + NOTES:
        print("art/spa: " + line)
    for line in problems:
        print("art/spa check: " + line)
    return not problems


if __name__ == "__main__":
    sys.exit(0 if run() else 1)
