"""Contact sheets of the spa art and the spa screen composed at a few moments (art/sheets/)."""
import os

from PIL import Image, ImageDraw, ImageFont

import compose as C
import layout as L
from kit import ROOT, SHEETS
from draw import save_png as _save_png

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf"
INK = (91, 58, 78, 255)


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def save_sheet(img, name):
    """Sheets are for looking at: a 256-colour palette keeps them small in the repository."""
    img = img.convert("RGB").quantize(256, method=Image.Quantize.MEDIANCUT, kmeans=1)
    _save_png(img, os.path.join(SHEETS, name))


def checker(w, h, q=12):
    img = Image.new("RGBA", (w, h), (236, 230, 244, 255))
    d = ImageDraw.Draw(img)
    for y in range(0, h, q):
        for x in range((y // q % 2) * q, w, 2 * q):
            d.rectangle([x, y, x + q - 1, y + q - 1], fill=(250, 247, 255, 255))
    return img


def box_px(cx, cy, w, h, ox, oy):
    """A design box centred on (cx, cy) as pixel corners of a picture whose design origin
    (0, 0) sits at pixel (ox, oy) (Y up)."""
    return (ox + cx - w / 2, oy - cy - h / 2, ox + cx + w / 2 - 1, oy - cy + h / 2 - 1)


def star_box(f):
    w, h = C.size(L.STAR)
    return w * f, h * f


# ---------------------------------------------------------------------------- tools

def tools_sheet():
    """Every tool as held (cross: the finger; red box: the tip's active spot; blue: the spray)
    and every panel icon at its scale."""
    held = []
    for s in sorted(L.TOOLS):
        member, name, tip, off, f = L.TOOLS[s]
        if name not in [h[0] for h in held]:
            held.append((name, off, f, "step %s" % s))
        else:
            held = [(n, o, ff, lab + ", %d" % s if n == name else lab) for n, o, ff, lab in held]
    cell_w, cell_h = 300, 300
    icons = [(r[1], r[4], r[0]) for r in L.ICONS]
    cols = 6
    rows_held = (len(held) + cols - 1) // cols
    rows_icons = (len(icons) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell_w, 60 + (rows_held + rows_icons) * cell_h + 50), (255, 247, 252, 255))
    d = ImageDraw.Draw(sheet)
    d.text((16, 14), "spa tools as held: + finger, red box = active spot (star x f), blue = spray",
           fill=INK, font=font(22))
    for k, (name, off, f, label) in enumerate(held):
        x0, y0 = (k % cols) * cell_w, 60 + (k // cols) * cell_h
        cell = checker(cell_w - 8, cell_h - 50)
        img = C.image(name)
        ox, oy = cell.width // 2, cell.height // 2
        cell.alpha_composite(img, (ox - img.width // 2, oy - img.height // 2))
        g = ImageDraw.Draw(cell)
        g.rectangle((ox - img.width / 2, oy - img.height / 2, ox + img.width / 2 - 1, oy + img.height / 2 - 1),
                    outline=(150, 150, 190, 255))
        g.line((ox - 8, oy, ox + 8, oy), fill=(40, 40, 40, 255), width=2)
        g.line((ox, oy - 8, ox, oy + 8), fill=(40, 40, 40, 255), width=2)
        if off is not None:
            bw, bh = star_box(f)
            g.rectangle(box_px(off[0], off[1], bw, bh, ox, oy), outline=(230, 40, 60, 255), width=2)
        if name == "Shower.png":
            sx, sy = L.SPRAY_OFFSET
            g.ellipse((ox + sx - 4, oy - sy - 4, ox + sx + 4, oy - sy + 4), outline=(40, 120, 230, 255), width=2)
        sheet.alpha_composite(cell, (x0 + 4, y0))
        tip = "" if off is None else "  tip (%d, %+d) x%.1f" % (off[0], off[1], f)
        d.text((x0 + 8, y0 + cell_h - 46), "%s %dx%d" % (name, img.width, img.height), fill=INK, font=font(13))
        d.text((x0 + 8, y0 + cell_h - 28), label + tip, fill=INK, font=font(13))
    base = 60 + rows_held * cell_h
    d.text((16, base + 8), "panel icons at their scale (the box a tap tests)", fill=INK, font=font(22))
    for k, (name, f, member) in enumerate(icons):
        x0, y0 = (k % cols) * cell_w, base + 44 + (k // cols) * cell_h
        cell = checker(cell_w - 8, cell_h - 50)
        C.place(cell, name, cell.width / 2, L.H - cell.height / 2, f)
        img = C.image(name)
        w, h = img.width * f, img.height * f
        g = ImageDraw.Draw(cell)
        g.rectangle((cell.width / 2 - w / 2, cell.height / 2 - h / 2, cell.width / 2 + w / 2 - 1, cell.height / 2 + h / 2 - 1),
                    outline=(240, 90, 150, 255))
        sheet.alpha_composite(cell, (x0 + 4, y0))
        d.text((x0 + 8, y0 + cell_h - 46), "%s x%.1f" % (name, f), fill=INK, font=font(13))
        d.text((x0 + 8, y0 + cell_h - 28), "%s  %.0fx%.0f" % (member, w, h), fill=INK, font=font(13))
    return sheet


# ---------------------------------------------------------------------------- face layers

FACE_LAYERS = ["spa_character.png", "Eye White part.png", "Left Eye Balla.png", "Right Eye Ball.png",
               "Towel.png", "Lips.png", "Face-Dirty-Mask.png", "Face Mask.png", "Cream 2 Face mask.png",
               "Left Eye Dark part.png", "Right Eye Dark Part.png", "LEft Cuce Use.png", "Right Cuce Use.png",
               "Hair-1_Left-Eye-Brow'.png", "Hair-2_Left-Eye-Brow.png", "hair-3_Left-Eye-Brow.png",
               "Hair-1_Right-Wyw-Brow.png", "Hair-2_Right-Eye-Brow.png", "Hair-3_Right-Eye-Brow.png",
               "Pimple-Dots'.png", "Pimple.png", "Water_Drop.png", "Penal.png", "spa_I Pad Size.png"]


def target_boxes(state):
    """(box in design units (l, b, r, t), colour) of what the tools test on the face."""
    out = []
    colours = {"pimple": (230, 40, 60), "pimple_dot": (150, 80, 40), "brow_hair": (40, 30, 30),
               "water_drop": (40, 140, 230)}
    named = {"left_dark_circle": (120, 60, 200), "right_dark_circle": (120, 60, 200),
             "left_eye_cucumber": (40, 160, 70), "right_eye_cucumber": (40, 160, 70)}
    for member, name, x, y, f, z, note in L.TABLE:
        col = named.get(member) or next((c for g, c in colours.items() if C.indexed(member, g)), None)
        if col:
            w, h = C.size(name)
            out.append(((x - w / 2, y - h / 2, x + w / 2, y + h / 2), col))
    return out


def face_sheet():
    """Each face layer alone (at half size when large), and the whole face with the boxes
    the tools test: pimples red, dots brown, hairs dark, drops blue, dark circles violet,
    the eye cucumbers green."""
    state = C.State()
    state.drops = [1.0] * 10
    full = C.screen(state)
    g = ImageDraw.Draw(full)
    for (l, b, r, t), col in target_boxes(state):
        g.rectangle((l, L.H - t, r - 1, L.H - b - 1), outline=col + (255,), width=2)
    cols, cw, ch = 6, 200, 230
    rows = (len(FACE_LAYERS) + cols - 1) // cols
    W = cols * cw + 16 + full.width // 2 * 2
    sheet = Image.new("RGBA", (max(W, 1200), max(rows * ch + 60, full.height + 60)), (255, 247, 252, 255))
    d = ImageDraw.Draw(sheet)
    d.text((16, 14), "spa face layers (each cut centred on its place) and the boxes the tools test",
           fill=INK, font=font(22))
    for k, name in enumerate(FACE_LAYERS):
        img = C.image(name)
        x0, y0 = (k % cols) * cw, 60 + (k // cols) * ch
        cell = checker(cw - 8, ch - 40)
        f = min(1.0, (cell.width - 8) / img.width, (cell.height - 8) / img.height)
        th = img.resize((max(1, round(img.width * f)), max(1, round(img.height * f))), Image.LANCZOS)
        cell.alpha_composite(th, ((cell.width - th.width) // 2, (cell.height - th.height) // 2))
        sheet.alpha_composite(cell, (x0 + 4, y0))
        d.text((x0 + 6, y0 + ch - 36), name, fill=INK, font=font(12))
        d.text((x0 + 6, y0 + ch - 20), "%dx%d%s" % (img.width, img.height, "" if f == 1 else "  (shown x%.2f)" % f),
               fill=INK, font=font(12))
    sheet.alpha_composite(full.crop((0, 0, L.W, 800)), (cols * cw + 16, 60))
    return sheet


# ---------------------------------------------------------------------------- the screen

def states():
    """The screen at the start, after the first mask, with both cucumbers on, after the
    removers and at the end."""
    out = []
    s = C.State()
    out.append(("spa_start.png", s))

    s = C.State()
    s.step, s.mask1 = 2, 255
    s.held = (2, 470, 760)
    s.parked_icons = {"shower1_icon"}
    out.append(("spa_mask.png", s))

    s = C.State()
    s.step, s.page, s.dirt = 8, 3, False
    s.eye_cucumbers = [True, True]
    s.parked_icons = {"left_cucumber_icon", "right_cucumber_icon"}
    s.next_at, s.back_at = L.NEXT_AT[0], L.BACK_AT[0]
    out.append(("spa_cucumbers.png", s))

    s = C.State()
    s.step, s.page, s.dirt = 14, 5, False
    s.pimples = [0.0] * 6
    s.dots = [0.0] * 6
    s.hairs = [0.0] * 6
    s.dark = [0.0, 1.0]
    s.held = (14, 472.85 + 45, 660 - 80)
    s.parked_icons = {"left_cucumber_icon", "right_cucumber_icon", "dark_remover_icon"}
    out.append(("spa_removers.png", s))

    s = C.State()
    s.step, s.page, s.dirt = 18, 6, False
    s.pimples, s.dots, s.hairs, s.dark = [0.0] * 6, [0.0] * 6, [0.0] * 6, [0.0, 0.0]
    s.parked_icons = {"left_cucumber_icon", "right_cucumber_icon"}
    s.settings_open = True
    out.append(("spa_end.png", s))
    return out


def in_use_sheet():
    """Each tool at work, its active spot (red) on what it works on."""
    cases = [
        (1, 300, 700, "cream: anywhere on the face"),
        (2, 470, 760, "shower: the spray lands left of the rose"),
        (3, 380, 700, "towel: dries every drop it touches"),
        (7, L.ROW["left_eye_cucumber"][2] + 20, L.ROW["left_eye_cucumber"][3] + 30, "slice onto the left eye"),
        (11, L.PIMPLES[0][0] + 110, L.PIMPLES[0][1] - 15, "pimple remover's loop on pimple 1"),
        (12, L.PIMPLES[3][0] + 70, L.PIMPLES[3][1] - 5, "dot pen on dot 4"),
        (13, L.ROW["brow_hair_5"][2] + 80, L.ROW["brow_hair_5"][3] - 10, "tweezers on hair 5"),
        (14, L.ROW["left_dark_circle"][2] + 45, L.ROW["left_dark_circle"][3] - 35 - 80, "roller under the left eye"),
        (15, 400, 620, "lotion puff"),
        (16, 380, 470, "steamer under the chin"),
    ]
    tiles = []
    for step, fx, fy, label in cases:
        s = C.State()
        s.step = step
        s.page = {1: 1, 2: 1, 3: 1, 7: 3, 11: 4, 12: 4, 13: 4, 14: 5, 15: 5, 16: 6}[step]
        s.dirt = step <= 2
        s.drops = [1.0] * 10 if step == 3 else [0.0] * 10
        s.pimples = [0.0] * 6 if step > 11 else [1.0] * 6
        s.dots = [0.0] * 6 if step > 12 else [1.0] * 6
        s.hairs = [0.0] * 6 if step > 13 else [1.0] * 6
        s.held = (step, fx, fy)
        img = C.screen(s)
        g = ImageDraw.Draw(img)
        for (l, b, r, t), col in target_boxes(s):
            g.rectangle((l, L.H - t, r - 1, L.H - b - 1), outline=col + (200,), width=1)
        member, name, tip, off, f = L.TOOLS[step]
        if off is not None:
            bw, bh = star_box(f)
            g.rectangle(box_px(fx + off[0], fy + off[1], bw, bh, 0, L.H), outline=(230, 40, 60, 255), width=3)
        else:
            w, h = C.size(name)
            g.rectangle(box_px(fx, fy, w, h, 0, L.H), outline=(230, 40, 60, 255), width=2)
        g.line((fx - 8, L.H - fy, fx + 8, L.H - fy), fill=(0, 0, 0, 255), width=2)
        g.line((fx, L.H - fy - 8, fx, L.H - fy + 8), fill=(0, 0, 0, 255), width=2)
        cx, cy = min(max(fx - 60, 190), L.W - 190), min(max(L.H - fy, 170), L.H - 170)
        tile = img.crop((int(cx - 190), int(cy - 170), int(cx + 190), int(cy + 170)))
        ImageDraw.Draw(tile).text((8, 6), label, fill=INK, font=font(16))
        tiles.append(tile)
    cols = 5
    tw, th = tiles[0].size
    sheet = Image.new("RGBA", (cols * (tw + 8) + 8, ((len(tiles) + cols - 1) // cols) * (th + 8) + 8), (40, 34, 70, 255))
    for k, t in enumerate(tiles):
        sheet.alpha_composite(t, (8 + (k % cols) * (tw + 8), 8 + (k // cols) * (th + 8)))
    return sheet


def pages_sheet():
    """The bottom of the screen with each of the six pages of the panel on show, every icon home."""
    strips = []
    for page in range(1, 7):
        st = C.State()
        st.page = page
        st.step = 19          # nothing held, nothing parked
        img = C.screen(st).crop((0, L.H - 420, L.W, L.H))
        ImageDraw.Draw(img).text((10, 8), "page %d" % page, fill=INK, font=font(20))
        strips.append(img)
    sheet = Image.new("RGBA", (2 * (L.W + 8) + 8, 3 * (420 + 8) + 8), (40, 34, 70, 255))
    for k, img in enumerate(strips):
        sheet.alpha_composite(img, (8 + (k % 2) * (L.W + 8), 8 + (k // 2) * (420 + 8)))
    return sheet


def particles_module():
    """art/particles/build.py as a module (its simulator of the particle descriptions)."""
    import importlib.util
    path = os.path.join(ROOT, "art", "particles", "build.py")
    found = importlib.util.spec_from_file_location("particles_build", path)
    mod = importlib.util.module_from_spec(found)
    found.loader.exec_module(mod)
    return mod


def particles_sheet():
    """The spa's emitters over the composed screen, where the tools put them: the shower's spray
    from the rose onto the wet spot, the steam out of the steamer's funnel, a plucked hair's
    twinkle, the lotion's sparkle and the reward burst."""
    import numpy as np
    pb = particles_module()
    tex = {n: d() for n, d in pb.textures.TEXTURES.items()}
    tex.update({n: d() for n, d in pb.textures.EMBEDDED.items()})
    hair = L.ROW["brow_hair_5"]
    cases = [
        (2, (470, 760), "shower_particle.plist", L.SPRAY_OFFSET, 1.0, "shower spray onto the wet spot"),
        (16, (380, 470), "steam.plist", (0, 0), 1.5, "steam out of the funnel"),
        (13, (hair[2] + 80, hair[3] - 10), "eyebrow.plist", (-80, 10), 0.25, "a plucked hair"),
        (15, (400, 620), "multicolor_shine_star copy.plist", (0, 0), 1.0, "lotion sparkle"),
        (None, (384, 600), "attrection_star.plist", (0, 0), 0.5, "reward burst at (384, 600)"),
    ]
    tiles = []
    for step, (fx, fy), name, off, t, label in cases:
        st = C.State()
        st.step = step or 5
        st.page = {2: 1, 16: 6, 13: 4, 15: 5, None: 2}[step]
        st.dirt = step == 2
        st.mask1 = 180 if step == 2 else 0
        later = step in (13, 15, 16)
        st.pimples = [0.0] * 6 if later else [1.0] * 6
        st.dots = [0.0] * 6 if later else [1.0] * 6
        st.hairs = [1.0, 1.0, 1.0, 1.0, 0.0, 1.0] if step == 13 else [0.0] * 6 if later else [1.0] * 6
        st.dark = [0.0, 0.0] if step in (15, 16) else [1.0, 1.0]
        st.drops = [1.0] * 10 if step == 16 else [0.0] * 10
        if step:
            st.held = (step, fx, fy)
        img = np.asarray(C.screen(st).convert("RGB"), dtype=np.float64) / 255
        d = pb.DESCRIPTIONS[name]
        sim = pb.Sim(d, seed=sum(map(ord, name)))
        for _ in range(int(round(t * 60))):
            sim.step(1 / 60)
        ex, ey = fx + off[0], fy + off[1]
        img = img.copy()
        pb.draw_particles(img, sim, tex[d["textureFileName"]], (ex, L.H - ey), 1.0, d["blendFuncDestination"] == 1)
        out = Image.fromarray(np.clip(np.round(img * 255), 0, 255).astype(np.uint8), "RGB").convert("RGBA")
        cx, cy = min(max(ex, 200), L.W - 200), min(max(L.H - ey, 180), L.H - 180)
        tile = out.crop((int(cx - 200), int(cy - 180), int(cx + 200), int(cy + 180)))
        ImageDraw.Draw(tile).text((8, 6), "%s, %.2f s" % (label, t), fill=INK, font=font(16))
        tiles.append(tile)
    tw, th = tiles[0].size
    sheet = Image.new("RGBA", (len(tiles) * (tw + 8) + 8, th + 16), (40, 34, 70, 255))
    for k, tile in enumerate(tiles):
        sheet.alpha_composite(tile, (8 + k * (tw + 8), 8))
    return sheet


def build_all():
    save_sheet(particles_sheet(), "spa_particles.png")
    save_sheet(pages_sheet(), "spa_panel_pages.png")
    save_sheet(tools_sheet(), "spa_tools.png")
    save_sheet(face_sheet(), "spa_face_layers.png")
    save_sheet(in_use_sheet(), "spa_tools_in_use.png")
    for name, state in states():
        save_sheet(C.screen(state), name)
