"""Lays out the engine's own pictures of the particle descriptions (made by the packaged-particles
test into <build>/packaged_shots/) as art/sheets/particles_engine.png.

Usage: /usr/bin/python3 art/particles/engine_sheet.py BUILD_DIR
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from build import DESCRIPTIONS  # noqa: E402

MOMENTS = ("0.3", "0.8", "1.5")


def main(build_dir):
    shots = os.path.join(build_dir, "packaged_shots")
    cw, ch = 192, 256  # each 384 x 512 shot at half size: the middle of the screen matters
    label = 230
    names = list(DESCRIPTIONS)
    img = Image.new("RGB", (label + len(MOMENTS) * (cw + 6), 30 + len(names) * (ch + 6)), (255, 255, 255))
    g = ImageDraw.Draw(img)
    f = ImageFont.truetype("/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf", 12)
    g.text((8, 8), "drawn by the engine (headless), centre of the screen, at 0.3 / 0.8 / 1.5 s", fill=(60, 50, 90), font=f)
    for i, name in enumerate(names):
        y = 30 + i * (ch + 6)
        g.text((8, y + 8), name, fill=(40, 30, 70), font=f)
        for k, t in enumerate(MOMENTS):
            path = os.path.join(shots, "%s_%s.png" % (name.rsplit(".", 1)[0].replace(" ", "_"), t))
            shot = Image.open(path).convert("RGB")
            box = ((384 - cw) // 2, (512 - ch) // 2, (384 + cw) // 2, (512 + ch) // 2)
            img.paste(shot.crop(box), (label + k * (cw + 6), y))
    img.save(os.path.join(HERE, "..", "sheets", "particles_engine.png"), optimize=True, pnginfo=None)


if __name__ == "__main__":
    main(sys.argv[1])
