"""The bursts drawn over the composed screens (art/sheets/look_*.png) where the game shows them,
with the preview simulator: art/sheets/particles_in_context.png. Skips a screen not yet drawn."""
import os
import sys

import numpy as np
from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import textures  # noqa: E402
from build import DESCRIPTIONS, SHEETS, Sim, draw_particles  # noqa: E402

# screen picture (768 x 1024 design space), description, design position, seconds after the start
SCENES = [
    ("look_dressup.png", "like.plist", (398.97, 446.11), 0.7, "dress chosen: hearts"),
    ("look_dressup.png", "ToolCompleteParticle.plist", (398.97, 446.11), 0.7, "dress chosen: confetti"),
    ("look_dressup.png", "dress.plist", (398.97, 446.11), 0.7, "dress chosen: bows"),
    ("look_photo.png", "Complete_Star_Blue_Particle.plist", (384, 512), 0.6, "new background: blue stars"),
]


def main():
    tex = {n: d() for n, d in textures.TEXTURES.items()}
    tex.update({n: d() for n, d in textures.EMBEDDED.items()})
    panels = []
    for screen, name, pos, t, label in SCENES:
        path = os.path.join(SHEETS, screen)
        if not os.path.exists(path):
            continue
        bg = Image.open(path).convert("RGB")
        if bg.size != (768, 1024):
            continue
        d = DESCRIPTIONS[name]
        sim = Sim(d, seed=sum(map(ord, name)))
        for _ in range(int(round(t * 60))):
            sim.step(1 / 60)
        img = np.asarray(bg, dtype=np.float64) / 255
        img = img.copy()
        draw_particles(img, sim, tex[d["textureFileName"]], pos, 1.0, d["blendFuncDestination"] == 1)
        out = Image.fromarray(np.clip(np.round(img * 255), 0, 255).astype(np.uint8), "RGB")
        panels.append((out.resize((384, 512), Image.LANCZOS), "%s  %s at %.1f s" % (label, name, t)))
    if not panels:
        return
    sheet = Image.new("RGB", (len(panels) * 392 + 8, 512 + 34), (255, 255, 255))
    g = ImageDraw.Draw(sheet)
    f = ImageFont.truetype("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 11)
    for i, (p, label) in enumerate(panels):
        sheet.paste(p, (8 + i * 392, 26))
        g.text((8 + i * 392, 6), label, fill=(40, 30, 70), font=f)
    sheet.save(os.path.join(SHEETS, "particles_in_context.png"), optimize=True, pnginfo=None)


if __name__ == "__main__":
    main()
