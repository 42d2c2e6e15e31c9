"""Check pictures of the sounds: waveforms with the -1 dBFS line, spectrograms, and the loop seams."""
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/noto/NotoSans-Regular.ttf"
CEIL = 10 ** (-1 / 20)


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def save(img, path):
    img.save(path, optimize=True, pnginfo=None)


def waveform(d, box, draw, colour):
    x0, y0, w, h = box
    mid = y0 + h / 2
    draw.rectangle([x0, y0, x0 + w, y0 + h], fill=(250, 248, 255), outline=(200, 196, 220))
    for lv, c in ((CEIL, (235, 80, 90)), (0.5, (225, 222, 235))):
        for s in (-1, 1):
            yy = mid - s * lv * h / 2
            draw.line([x0, yy, x0 + w, yy], fill=c)
    cols = np.array_split(d, w)
    for i, c in enumerate(cols):
        if len(c):
            draw.line([x0 + i, mid - c.max() * h / 2, x0 + i, mid - c.min() * h / 2], fill=colour)
    clip = np.abs(d) >= CEIL
    if clip.any():
        for i in np.nonzero(clip)[0][:: max(1, int(clip.sum() // 50))]:
            xx = x0 + i * w / len(d)
            draw.line([xx, y0, xx, y0 + 6], fill=(255, 0, 0), width=2)


def spectrogram(d, sr, w, h):
    nfft, hop = 1024, max(64, len(d) // w)
    frames = []
    win = np.hanning(nfft)
    pad = np.concatenate([d, np.zeros(nfft)])
    for i in range(0, len(d), hop):
        frames.append(np.abs(np.fft.rfft(pad[i:i + nfft] * win)))
    s = 20 * np.log10(np.array(frames).T + 1e-9)
    s = np.clip((s - (s.max() - 80)) / 80, 0, 1)[::-1]
    img = Image.fromarray((s * 255).astype(np.uint8), "L").resize((w, h), Image.BILINEAR)
    lut = [(int(30 + 200 * v / 255), int(20 + 140 * (v / 255) ** 2), int(70 + 150 * (v / 255) ** 0.5)) for v in range(256)]
    return img.convert("P").point(lambda v: v).convert("L").point(lambda v: v).convert("RGB") if False else \
        Image.merge("RGB", [img.point([c[k] for c in lut]) for k in range(3)])


def draw(report, sr, out_dir):
    os.makedirs(out_dir, exist_ok=True)
    f, small = font(15), font(12)
    rows, W, H = len(report), 900, 64
    img = Image.new("RGB", (W + 230, rows * (H + 10) + 40), (255, 255, 255))
    g = ImageDraw.Draw(img)
    g.text((10, 8), "decoded waveforms; red lines at -1 dBFS", fill=(60, 50, 90), font=f)
    for k, (name, _, d, looping) in enumerate(report):
        y = 36 + k * (H + 10)
        peak = 20 * np.log10(np.max(np.abs(d)) + 1e-12)
        g.text((10, y + 8), name, fill=(40, 30, 70), font=f)
        g.text((10, y + 30), "%.2f s  peak %.1f dB%s" % (len(d) / sr, peak, "  loop" if looping else ""),
               fill=(110, 100, 140), font=small)
        waveform(d, (220, y, W, H), g, (120, 90, 200) if not looping else (40, 150, 170))
    save(img, os.path.join(out_dir, "sound_waveforms.png"))

    SW, SH = 420, 110
    cols = 3
    img = Image.new("RGB", (cols * (SW + 20) + 10, ((rows + cols - 1) // cols) * (SH + 34) + 10), (255, 255, 255))
    g = ImageDraw.Draw(img)
    for k, (name, _, d, _) in enumerate(report):
        x, y = 10 + (k % cols) * (SW + 20), 10 + (k // cols) * (SH + 34)
        g.text((x, y), name + "  (0 to %d Hz)" % (sr // 2), fill=(40, 30, 70), font=small)
        img.paste(spectrogram(d, sr, SW, SH), (x, y + 18))
    save(img, os.path.join(out_dir, "sound_frequencies.png"))

    loops = [r for r in report if r[3]]
    N = 400
    img = Image.new("RGB", (2 * N + 240, len(loops) * (110 + 10) + 40), (255, 255, 255))
    g = ImageDraw.Draw(img)
    g.text((10, 8), "loop seams: the last %d decoded samples, then the first %d (seam at the line)" % (N, N),
           fill=(60, 50, 90), font=f)
    for k, (name, _, d, _) in enumerate(loops):
        y = 36 + k * 120
        seg = np.concatenate([d[-N:], d[:N]])
        amp = np.max(np.abs(seg)) + 1e-9
        step = abs(d[-1] - d[0]) / (np.median(np.abs(np.diff(d))) + 1e-12)
        g.text((10, y + 20), name, fill=(40, 30, 70), font=f)
        g.text((10, y + 44), "seam step %.2f x median" % step, fill=(110, 100, 140), font=small)
        x0, h = 220, 100
        g.rectangle([x0, y, x0 + 2 * N, y + h], fill=(250, 248, 255), outline=(200, 196, 220))
        pts = [(x0 + i, y + h / 2 - v / amp * h * 0.45) for i, v in enumerate(seg)]
        g.line(pts, fill=(40, 150, 170), width=1)
        g.line([x0 + N, y, x0 + N, y + h], fill=(235, 80, 90))
    save(img, os.path.join(out_dir, "sound_seams.png"))
