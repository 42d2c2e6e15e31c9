"""Writes the particle descriptions and their textures into resources/, and preview sheets into art/sheets/.

Each description is an XML property list of the usual particle keys. Rates follow the format's
rule (maxParticles / particleLifespan particles a second while the emitter runs), so a burst's
size is set by its duration, life and maxParticles together. The preview runs a small simulator
of the same rules (seeded) and draws a few frames of every description.
"""
import base64
import gzip
import math
import os
import sys
from xml.sax.saxutils import escape

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import textures  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
SHEETS = os.path.join(ROOT, "art", "sheets")

NORMAL = (770, 771)   # source alpha, one minus source alpha
ADDITIVE = (770, 1)   # source alpha, one


def colour(prefix, r, g, b, a):
    return {prefix + "Red": r, prefix + "Green": g, prefix + "Blue": b, prefix + "Alpha": a}


def desc(texture, blend=NORMAL, start=(1, 1, 1, 1), start_var=(0, 0, 0, 0), finish=(1, 1, 1, 0),
         finish_var=(0, 0, 0, 0), **keys):
    d = {
        "emitterType": 0, "maxParticles": 100, "duration": 1.0,
        "particleLifespan": 1.0, "particleLifespanVariance": 0.0,
        "angle": 90.0, "angleVariance": 0.0, "speed": 0.0, "speedVariance": 0.0,
        "gravityx": 0.0, "gravityy": 0.0,
        "radialAcceleration": 0.0, "radialAccelVariance": 0.0,
        "tangentialAcceleration": 0.0, "tangentialAccelVariance": 0.0,
        "sourcePositionx": 0.0, "sourcePositiony": 0.0,
        "sourcePositionVariancex": 0.0, "sourcePositionVariancey": 0.0,
        "startParticleSize": 32.0, "startParticleSizeVariance": 0.0,
        "finishParticleSize": 32.0, "finishParticleSizeVariance": 0.0,
        "rotationStart": 0.0, "rotationStartVariance": 0.0, "rotationEnd": 0.0, "rotationEndVariance": 0.0,
        "maxRadius": 0.0, "maxRadiusVariance": 0.0, "minRadius": 0.0, "minRadiusVariance": 0.0,
        "rotatePerSecond": 0.0, "rotatePerSecondVariance": 0.0,
        "blendFuncSource": blend[0], "blendFuncDestination": blend[1],
        "textureFileName": texture,
    }
    d.update(colour("startColor", *start))
    d.update(colour("startColorVariance", *start_var))
    d.update(colour("finishColor", *finish))
    d.update(colour("finishColorVariance", *finish_var))
    for k, v in keys.items():
        assert k in d, k
        d[k] = v
    return d


DESCRIPTIONS = {
    # Activity tile taps and the photo background change: a burst of blue stars.
    "Complete_Star_Blue_Particle.plist": desc(
        "fx_star.png", start=(0.25, 0.7, 1.0, 1.0), start_var=(0.1, 0.12, 0.0, 0.0),
        finish=(0.72, 0.88, 1.0, 0.0), finish_var=(0.1, 0.05, 0, 0),
        maxParticles=150, duration=0.5, particleLifespan=1.2, particleLifespanVariance=0.3,
        angleVariance=180.0, speed=260.0, speedVariance=90.0, gravityy=-160.0, radialAcceleration=-60.0,
        sourcePositionVariancex=10.0, sourcePositionVariancey=10.0,
        startParticleSize=46.0, startParticleSizeVariance=14.0, finishParticleSize=14.0, finishParticleSizeVariance=6.0,
        rotationStartVariance=180.0, rotationEnd=180.0, rotationEndVariance=180.0),
    # The spa tile: a ring of pink and violet sparkles that spins outwards.
    "ExplodingRing.plist": desc(
        "fx_sparkle.png", start=(1.0, 0.45, 0.85, 1.0), start_var=(0.0, 0.25, 0.15, 0.0),
        finish=(0.7, 0.5, 1.0, 0.0), finish_var=(0.1, 0.1, 0.0, 0.0),
        emitterType=1, maxParticles=220, duration=0.4, particleLifespan=1.0, particleLifespanVariance=0.05,
        angleVariance=180.0, maxRadius=30.0, maxRadiusVariance=10.0, minRadius=330.0,
        rotatePerSecond=70.0, rotatePerSecondVariance=15.0,
        startParticleSize=40.0, startParticleSizeVariance=10.0, finishParticleSize=18.0, finishParticleSizeVariance=6.0,
        rotationStartVariance=45.0, rotationEnd=90.0, rotationEndVariance=45.0),
    # The celebration after an item: a fountain of curled confetti in every colour.
    "ToolCompleteParticle.plist": desc(
        "fx_confetti.png", start=(1.0, 0.5, 0.6, 1.0), start_var=(0.0, 0.5, 0.4, 0.0),
        finish=(1.0, 0.7, 0.8, 0.0), finish_var=(0.0, 0.3, 0.2, 0.0),
        maxParticles=170, duration=0.6, particleLifespan=1.4, particleLifespanVariance=0.3,
        angleVariance=55.0, speed=430.0, speedVariance=120.0, gravityy=-720.0,
        sourcePositionVariancex=30.0, sourcePositionVariancey=10.0,
        startParticleSize=46.0, startParticleSizeVariance=12.0, finishParticleSize=36.0, finishParticleSizeVariance=8.0,
        rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=360.0),
    # The spa step reward: golden stars swirl in and gather to the middle.
    "attrection_star.plist": desc(
        "fx_star.png", start=(1.0, 0.82, 0.25, 1.0), start_var=(0.0, 0.1, 0.15, 0.0),
        finish=(1.0, 0.98, 0.75, 0.0),
        emitterType=1, maxParticles=120, duration=0.8, particleLifespan=1.2, particleLifespanVariance=0.2,
        angleVariance=180.0, maxRadius=320.0, maxRadiusVariance=40.0, minRadius=0.0,
        rotatePerSecond=120.0, rotatePerSecondVariance=30.0,
        startParticleSize=44.0, startParticleSizeVariance=12.0, finishParticleSize=16.0, finishParticleSizeVariance=4.0,
        rotationStartVariance=180.0, rotationEnd=360.0, rotationEndVariance=90.0),
    # The makeup tile and the third celebration: little bows tumble out and drift down.
    "dress.plist": desc(
        "fx_bow.png", start=(1.0, 0.5, 0.78, 1.0), start_var=(0.0, 0.25, 0.2, 0.0),
        finish=(0.9, 0.7, 1.0, 0.0), finish_var=(0.1, 0.2, 0.0, 0.0),
        maxParticles=140, duration=0.5, particleLifespan=1.4, particleLifespanVariance=0.3,
        angleVariance=180.0, speed=230.0, speedVariance=60.0, gravityy=-260.0, radialAcceleration=-50.0,
        sourcePositionVariancex=12.0, sourcePositionVariancey=12.0,
        startParticleSize=50.0, startParticleSizeVariance=10.0, finishParticleSize=36.0, finishParticleSizeVariance=6.0,
        rotationStartVariance=30.0, rotationEnd=0.0, rotationEndVariance=60.0),
    # A plucked brow hair: a tiny puff of twinkles (one comes on every move over a plucked spot).
    "eyebrow.plist": desc(
        "fx_pluck_twinkle.png", start=(1.0, 0.5, 0.82, 1.0), start_var=(0.0, 0.15, 0.1, 0.0),
        finish=(0.75, 0.55, 1.0, 0.0),
        maxParticles=24, duration=0.5, particleLifespan=0.5, particleLifespanVariance=0.15,
        angleVariance=180.0, speed=95.0, speedVariance=30.0, gravityy=-80.0,
        sourcePositionVariancex=4.0, sourcePositionVariancey=4.0,
        startParticleSize=28.0, startParticleSizeVariance=8.0, finishParticleSize=6.0,
        rotationStartVariance=90.0, rotationEnd=180.0),
    # The first celebration: hearts float up.
    "like.plist": desc(
        "fx_heart.png", start=(1.0, 0.32, 0.52, 1.0), start_var=(0.0, 0.12, 0.12, 0.0),
        finish=(1.0, 0.62, 0.78, 0.0),
        maxParticles=130, duration=0.6, particleLifespan=1.5, particleLifespanVariance=0.3,
        angleVariance=40.0, speed=260.0, speedVariance=80.0, gravityy=-150.0,
        sourcePositionVariancex=40.0, sourcePositionVariancey=10.0,
        startParticleSize=48.0, startParticleSizeVariance=14.0, finishParticleSize=30.0, finishParticleSizeVariance=8.0,
        rotationStartVariance=25.0, rotationEndVariance=25.0),
    # The lotion applier: many-coloured twinkles shine round it all the time it is held.
    "multicolor_shine_star copy.plist": desc(
        "fx_sparkle.png", start=(0.8, 0.75, 0.8, 1.0), start_var=(0.2, 0.25, 0.2, 0.0),
        finish=(0.9, 0.9, 0.9, 0.0), finish_var=(0.1, 0.1, 0.1, 0.0),
        maxParticles=50, duration=-1.0, particleLifespan=0.8, particleLifespanVariance=0.3,
        angleVariance=180.0, speed=40.0, speedVariance=20.0,
        sourcePositionVariancex=40.0, sourcePositionVariancey=30.0,
        startParticleSize=32.0, startParticleSizeVariance=12.0, finishParticleSize=6.0, finishParticleSizeVariance=2.0,
        rotationStartVariance=90.0, rotationEnd=180.0, rotationEndVariance=90.0),
    # The shower head's spray: drops run down and to the left, towards the tool's active spot.
    "shower_particle.plist": desc(
        "fx_drop.png", start=(0.62, 0.86, 1.0, 0.95), start_var=(0.08, 0.06, 0.0, 0.05),
        finish=(0.78, 0.92, 1.0, 0.15),
        maxParticles=90, duration=-1.0, particleLifespan=0.55, particleLifespanVariance=0.1,
        angle=215.0, angleVariance=10.0, speed=300.0, speedVariance=50.0, gravityy=-350.0,
        sourcePositionVariancex=12.0, sourcePositionVariancey=8.0,
        startParticleSize=20.0, startParticleSizeVariance=6.0, finishParticleSize=14.0, finishParticleSizeVariance=4.0,
        rotationStart=55.0, rotationStartVariance=6.0, rotationEnd=60.0, rotationEndVariance=6.0),
    # The steamer: soft white puffs rise, grow and fade.
    "steam.plist": desc(
        "fx_puff.png", start=(0.9, 0.95, 1.0, 0.8), start_var=(0.0, 0.0, 0.0, 0.1),
        finish=(1.0, 1.0, 1.0, 0.0),
        maxParticles=60, duration=-1.0, particleLifespan=2.2, particleLifespanVariance=0.5,
        angle=90.0, angleVariance=18.0, speed=70.0, speedVariance=25.0, gravityy=20.0,
        tangentialAccelVariance=15.0,
        sourcePositionVariancex=25.0, sourcePositionVariancey=8.0,
        startParticleSize=50.0, startParticleSizeVariance=15.0, finishParticleSize=130.0, finishParticleSizeVariance=30.0,
        rotationStartVariance=180.0, rotationEnd=0.0, rotationEndVariance=180.0),
}
EMBED = {"eyebrow.plist"}  # carry their texture inside, as gzip + base64


def embedded_data(texture):
    png = textures.png_bytes(textures.EMBEDDED[texture]())
    return base64.b64encode(gzip.compress(png, compresslevel=9, mtime=0)).decode("ascii")


def plist_text(d, embedded=None):
    lines = ['<?xml version="1.0" encoding="UTF-8"?>', '<plist version="1.0">', "<dict>"]
    items = dict(d)
    if embedded:
        items["textureImageData"] = embedded
    for k in sorted(items):
        v = items[k]
        lines.append("\t<key>%s</key>" % k)
        if isinstance(v, str):
            lines.append("\t<string>%s</string>" % escape(v))
        elif isinstance(v, int) and not isinstance(v, bool):
            lines.append("\t<integer>%d</integer>" % v)
        else:
            lines.append("\t<real>%s</real>" % repr(float(v)))
    lines += ["</dict>", "</plist>", ""]
    return "\n".join(lines)


# ---------------------------------------------------------------- the preview simulator


class Sim:
    """The emitter rules: gravity and radius modes, colours, sizes and spins eased linearly over life."""

    def __init__(self, d, seed):
        self.d, self.rng = d, np.random.default_rng(seed)
        self.ps, self.elapsed, self.counter, self.active = [], 0.0, 0.0, True
        self.pos = np.zeros(2)

    def r(self):
        return self.rng.uniform(-1, 1)

    def spawn(self):
        d, r = self.d, self.r
        life = max(0.0, d["particleLifespan"] + d["particleLifespanVariance"] * r())
        if life <= 0:
            return
        p = {"life": life, "start": self.pos.copy()}
        p["pos"] = np.array([d["sourcePositionVariancex"] * r(), d["sourcePositionVariancey"] * r()])
        c0 = np.clip([d["startColor" + k] + d["startColorVariance" + k] * r() for k in ("Red", "Green", "Blue", "Alpha")], 0, 1)
        c1 = np.clip([d["finishColor" + k] + d["finishColorVariance" + k] * r() for k in ("Red", "Green", "Blue", "Alpha")], 0, 1)
        p["col"], p["dcol"] = c0, (c1 - c0) / life
        s0 = max(0.0, d["startParticleSize"] + d["startParticleSizeVariance"] * r())
        s1 = s0 if d["finishParticleSize"] == -1 else max(0.0, d["finishParticleSize"] + d["finishParticleSizeVariance"] * r())
        p["size"], p["dsize"] = s0, (s1 - s0) / life
        a0 = d["rotationStart"] + d["rotationStartVariance"] * r()
        a1 = d["rotationEnd"] + d["rotationEndVariance"] * r()
        p["rot"], p["drot"] = a0, (a1 - a0) / life
        ang = math.radians(d["angle"] + d["angleVariance"] * r())
        if d["emitterType"] == 0:
            sp = d["speed"] + d["speedVariance"] * r()
            p["dir"] = np.array([math.cos(ang), math.sin(ang)]) * sp
            p["ra"] = d["radialAcceleration"] + d["radialAccelVariance"] * r()
            p["ta"] = d["tangentialAcceleration"] + d["tangentialAccelVariance"] * r()
        else:
            r0 = d["maxRadius"] + d["maxRadiusVariance"] * r()
            r1 = d["minRadius"] + d["minRadiusVariance"] * r()
            p["radius"], p["drad"] = r0, (r1 - r0) / life
            p["ang"] = ang
            p["dps"] = math.radians(d["rotatePerSecond"] + d["rotatePerSecondVariance"] * r())
        self.ps.append(p)

    def step(self, dt):
        d = self.d
        if self.active:
            rate = d["maxParticles"] / d["particleLifespan"]
            self.counter += dt * rate
            while len(self.ps) < d["maxParticles"] and self.counter > 1:
                self.spawn()
                self.counter -= 1
            self.elapsed += dt
            if d["duration"] != -1 and self.elapsed > d["duration"]:
                self.active = False
        g = np.array([d["gravityx"], d["gravityy"]])
        alive = []
        for p in self.ps:
            p["life"] -= dt
            if p["life"] <= 0:
                continue
            if d["emitterType"] == 0:
                n = np.linalg.norm(p["pos"])
                radial = p["pos"] / n if n > 1e-6 else np.zeros(2)
                tang = np.array([-radial[1], radial[0]]) * p["ta"]
                p["dir"] = p["dir"] + (radial * p["ra"] + tang + g) * dt
                p["pos"] = p["pos"] + p["dir"] * dt
            else:
                p["ang"] += p["dps"] * dt
                p["radius"] += p["drad"] * dt
                p["pos"] = np.array([-math.cos(p["ang"]) * p["radius"], -math.sin(p["ang"]) * p["radius"]])
            p["col"] = p["col"] + p["dcol"] * dt
            p["size"] = max(0.0, p["size"] + p["dsize"] * dt)
            p["rot"] += p["drot"] * dt
            alive.append(p)
        self.ps = alive

    def world(self, p):
        """Particles keep the place they were born at when the emitter moves (free positions)."""
        return p["start"] + p["pos"]


def draw_particles(img, sim, tex, origin, k, additive):
    """Composites the particles into img (float RGB, rows top first); design point (0, 0) of the
    emitter's frame lands at pixel `origin`, k pixels per design unit, Y up."""
    base = tex.convert("RGBA")
    H, W = img.shape[:2]
    for p in sim.ps:
        s = int(round(p["size"] * k))
        if s < 1:
            continue
        spr = base.resize((s, s), Image.BILINEAR).rotate(-p["rot"], resample=Image.BILINEAR, expand=True)
        a = np.asarray(spr, dtype=np.float64) / 255
        col = np.clip(p["col"], 0, 1)
        rgb, alpha = a[..., :3] * col[:3], a[..., 3:4] * col[3]
        w = sim.world(p)
        cx, cy = origin[0] + w[0] * k, origin[1] - w[1] * k
        x0, y0 = int(round(cx - spr.width / 2)), int(round(cy - spr.height / 2))
        xa, ya, xb, yb = max(0, x0), max(0, y0), min(W, x0 + spr.width), min(H, y0 + spr.height)
        if xa >= xb or ya >= yb:
            continue
        src_rgb = rgb[ya - y0:yb - y0, xa - x0:xb - x0]
        src_a = alpha[ya - y0:yb - y0, xa - x0:xb - x0]
        dst = img[ya:yb, xa:xb]
        if additive:
            dst[...] = np.minimum(1, dst + src_rgb * src_a)
        else:
            dst[...] = src_rgb * src_a + dst * (1 - src_a)


def render(sim, tex, view, px, bg, additive):
    """Draws the particles into a px-square picture of a view-unit square centred on the emitter's start."""
    img = np.array(bg, dtype=np.float64)
    draw_particles(img, sim, tex, (px / 2, px / 2), px / view, additive)
    return Image.fromarray(np.clip(np.round(img * 255), 0, 255).astype(np.uint8), "RGB")


def backdrop(px):
    """A soft pastel wash like the game's screens, with a darker band so pale particles show too."""
    y = np.linspace(0, 1, px)[:, None]
    top, bottom = np.array([0.98, 0.86, 0.93]), np.array([0.86, 0.84, 0.98])
    img = top * (1 - y[..., None]) + bottom * y[..., None]
    img = np.repeat(img, px, axis=1)
    img[:, : px // 8] *= 0.55
    return img


def font(size):
    try:
        return ImageFont.truetype("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", size)
    except OSError:
        return ImageFont.load_default()


def preview(name, d, tex, times, path_fn=None, view=760, px=260):
    sim = Sim(d, seed=sum(map(ord, name)))
    bg = backdrop(px)
    frames, t, dt = [], 0.0, 1 / 60
    for target in times:
        while t < target - 1e-9:
            if path_fn:
                sim.pos = path_fn(t)
            sim.step(dt)
            t += dt
        frames.append((target, render(sim, tex, view, px, bg, d["blendFuncDestination"] == 1), len(sim.ps)))
    return frames


def sheet(rows, path, title):
    px, pad, label_w = 260, 8, 250
    cols = max(len(f) for _, _, f in rows)
    img = Image.new("RGB", (label_w + cols * (px + pad), 40 + len(rows) * (px + 26 + pad)), (255, 255, 255))
    g = ImageDraw.Draw(img)
    f, small = font(16), font(12)
    g.text((10, 8), title, fill=(60, 50, 90), font=f)
    for i, (name, note, frames) in enumerate(rows):
        y = 40 + i * (px + 26 + pad)
        g.text((10, y + 10), name, fill=(40, 30, 70), font=small)
        for j, line in enumerate(note):
            g.text((10, y + 34 + 16 * j), line, fill=(110, 100, 140), font=small)
        for k, (t, fr, count) in enumerate(frames):
            x = label_w + k * (px + pad)
            img.paste(fr, (x, y))
            g.text((x + 4, y + px + 4), "t = %.2f s   %d particles" % (t, count), fill=(90, 80, 120), font=small)
    img.save(path, optimize=True, pnginfo=None)


def texture_sheet(images, path):
    cell = 120
    img = Image.new("RGB", (len(images) * cell, cell * 2 + 30), (255, 255, 255))
    g = ImageDraw.Draw(img)
    for i, (name, tex) in enumerate(images):
        for row, bgc in enumerate(((250, 236, 244), (70, 60, 100))):
            tile = Image.new("RGBA", (cell, cell), bgc + (255,))
            t = tex.resize((96, 96), Image.BILINEAR) if tex.width < 96 else tex
            tile.alpha_composite(t, ((cell - t.width) // 2, (cell - t.height) // 2))
            img.paste(tile.convert("RGB"), (i * cell, row * cell))
        g.text((i * cell + 4, 2 * cell + 8), name, fill=(40, 30, 70), font=font(10))
    img.save(path, optimize=True, pnginfo=None)


def main(previews=True):
    os.makedirs(RES, exist_ok=True)
    made = {}
    for name, draw in textures.TEXTURES.items():
        img = draw()
        img.save(os.path.join(RES, name), optimize=True, pnginfo=None)
        made[name] = img
    for name, draw in textures.EMBEDDED.items():
        made[name] = draw()
    for name, d in DESCRIPTIONS.items():
        tex = d["textureFileName"]
        assert tex in made, tex
        assert (tex in textures.EMBEDDED) == (name in EMBED), name
        emb = embedded_data(tex) if name in EMBED else None
        with open(os.path.join(RES, name), "w", encoding="utf-8", newline="\n") as fh:
            fh.write(plist_text(d, emb))
    if not previews:
        return
    os.makedirs(SHEETS, exist_ok=True)
    texture_sheet(list(made.items()), os.path.join(SHEETS, "particles_textures.png"))
    bursts, tools = [], []
    for name, d in DESCRIPTIONS.items():
        note = ["%s, %d max" % ("radius" if d["emitterType"] else "gravity", d["maxParticles"]),
                "duration %s s, life %.2f s" % ("endless" if d["duration"] == -1 else "%.2f" % d["duration"], d["particleLifespan"]),
                "texture " + d["textureFileName"] + (" (embedded)" if name in EMBED else "")]
        if d["duration"] == -1:
            # Dragged along a small loop, as the child moves the tool.
            path = lambda t: np.array([120 * math.sin(t * 1.6), 60 * math.sin(t * 3.2)])
            tools.append((name, note, preview(name, d, made[d["textureFileName"]], (0.3, 0.8, 1.5, 2.5, 4.0), path, view=560)))
        else:
            view = {"eyebrow.plist": 300, "attrection_star.plist": 760, "ExplodingRing.plist": 760}.get(name, 600)
            bursts.append((name, note + ["view %d design units" % view],
                           preview(name, d, made[d["textureFileName"]], (0.1, 0.3, 0.6, 1.0, 1.6, 2.4), view=view)))
    sheet(bursts, os.path.join(SHEETS, "particles_bursts.png"), "bursts: frames after the emitter starts (views of 300 to 760 design units, see each row)")
    sheet(tools, os.path.join(SHEETS, "particles_tools.png"), "tool emitters dragged along a loop (560-unit views)")


if __name__ == "__main__":
    main(previews="--no-previews" not in sys.argv)
