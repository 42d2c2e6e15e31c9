#!/usr/bin/python3
"""Builds the spa's images into resources/ and its contact sheets, then checks them.

Run alone or from art/build. Output is deterministic (no timestamps, no unseeded randomness).
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import kit  # noqa: E402
from kit import RES, centred, tool, sized, save, yd  # noqa: E402
import face as F  # noqa: E402
import layout as L  # noqa: E402
import room  # noqa: E402
import tools as T  # noqa: E402


def at(member, draw, **kw):
    """The layer of a table row, cut centred on the row's position."""
    _, name, x, y, _, _, _ = L.ROW[member]
    return name, centred(x, y, draw, **kw)


# her robe ends under the lace of the upper shelf, so the cabinet's glass shows what it holds
CHARACTER_FOOT = L.ROW["bottom_panel_high"][3] + room.SHELF_H / 2 - room.SHELF_TRIM + 4


def character(ctx):
    ctx.save()
    ctx.rectangle(0, 0, L.W, yd(CHARACTER_FOOT)); ctx.clip()
    F.draw_character(ctx)
    ctx.restore()


def layers():
    """(file, image) of every face layer, in the table's order."""
    out = [("spa_I Pad Size.png", sized(384, 512, L.W, L.H, room.draw_background).convert("RGB"))]
    out.append(at("eye_white", F.draw_eye_white))
    out.append(at("left_eye_ball", F.draw_left_eye_ball))
    out.append(at("right_eye_ball", F.draw_right_eye_ball))
    out.append(at("character", character, reach=(420, 560)))
    out.append(at("head_towel", F.draw_towel))
    out.append(at("lips", F.draw_lips))
    out.append(("Penal.png", sized(L.W / 2, L.H - room.SHELF_H / 2, L.W, room.SHELF_H, room.draw_shelf)))
    out.append(at("dirt_layer", F.draw_dirt))
    for i in range(6):
        name, img = at("brow_hair_%d" % (i + 1), lambda c, i=i: F.draw_stray_hair(c, i))
        if L.ROW["brow_hair_%d" % (i + 1)][6] == "rot180":
            img = img.rotate(180)       # the screen turns it back
        out.append((name, img))
    x, y = L.PIMPLES[0]
    out.append(at("pimple_dot_1", lambda c: F.draw_pimple_dot(c, x, y)))
    out.append(at("pimple_1", lambda c: F.draw_pimple(c, x, y)))
    out.append(at("left_dark_circle", lambda c: F.draw_dark_circle(c, F.EYE_L)))
    out.append(at("right_dark_circle", lambda c: F.draw_dark_circle(c, F.EYE_R)))
    out.append(at("mask_layer_1", F.draw_mask_1))
    dx, dy = L.DROPS[0]
    out.append(at("water_drop_1", lambda c: F.draw_drop(c, dx, dy)))
    out.append(at("left_eye_cucumber", F.draw_left_slice))
    out.append(at("right_eye_cucumber", F.draw_right_slice))
    out.append(at("mask_layer_2", F.draw_mask_2))
    return out


TOOLS = [
    ("1471709227_Star Red.png", lambda: sized(0, L.H, T.STAR_SIZE, T.STAR_SIZE, T.draw_star)),
    ("Cream Applier.png", lambda: tool(T.draw_mask_brush)),
    ("Face Mask Cream .png", lambda: tool(T.draw_mint_jar)),
    ("Shower.png", lambda: tool(T.draw_shower)),
    ("Towel Use.png", lambda: tool(T.draw_towel_use)),
    ("Towle penal.png", lambda: tool(T.draw_towel_stack)),
    ("Cream 2 Applier.png", lambda: tool(T.draw_spatula)),
    ("Cream 2.png", lambda: tool(T.draw_pink_tube)),
    ("Plate.png", lambda: tool(T.draw_plate)),
    ("Cuce 1 Plate.png", lambda: tool(T.draw_plate_slice(0.3))),
    ("Cuce 2 Plate.png", lambda: tool(T.draw_plate_slice(1.2))),
    ("Pimple Remover_Use.png", lambda: tool(T.draw_pimple_remover)),
    ("Pimple Remover Penal.png", lambda: tool(T.draw_pimple_remover_icon)),
    ("Pimple Dot remover.png", lambda: tool(T.draw_dot_remover)),
    ("Twizzer_use.png", lambda: tool(T.draw_tweezers)),
    ("Twizzer.png", lambda: tool(T.draw_tweezers_icon)),
    ("Eye Dark Part Remover.png", lambda: tool(T.draw_dark_remover)),
    ("Applier.png", lambda: tool(T.draw_puff)),
    ("Face Lotion Penal.png", lambda: tool(T.draw_lotion_bottle)),
    ("Stemer.png", lambda: tool(T.draw_steamer)),
]


def main():
    os.makedirs(RES, exist_ok=True)
    os.makedirs(kit.SHEETS, exist_ok=True)
    for name, img in layers():
        save(img, name)
    for name, make in TOOLS:
        save(make(), name)
    missing = [n for n in L.outputs() if n not in kit.WRITTEN]
    extra = [n for n in kit.WRITTEN if n not in L.outputs()]
    if missing or extra:
        print("art/spa: the build and the screen's tables disagree: missing %s, extra %s" % (missing, extra))
        sys.exit(1)
    import sheets
    sheets.build_all()
    import check
    if not check.run():
        sys.exit(1)
    print("art/spa: done, %d images" % len(kit.WRITTEN))


if __name__ == "__main__":
    main()
