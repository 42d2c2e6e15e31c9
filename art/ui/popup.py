"""Pieces of the photo popup: the dimming backdrop and the rose-gold phone frame."""
from PIL import Image

from kit import P, Svg, raster, save

INK = P["ink"]

# The saved picture is shown at (0.5, 0.68) of 768x1024 around design (384, 540) and the frame at
# 0.55 around (384, 550). In frame pixels the picture is 698 x 1266 and sits 18 px below the
# frame's centre; the window is a few pixels smaller so that the bezel hides the picture's edges.
WIN_W, WIN_H = 692, 1258
SIDE, TOP, BOTTOM, MARGIN = 46, 130, 94, 8
FRAME_W = WIN_W + 2 * SIDE + 2 * MARGIN
FRAME_H = WIN_H + TOP + BOTTOM + 2 * MARGIN


def window_box():
    """The transparent screen window (x, y, w, h) in frame pixels."""
    return (MARGIN + SIDE, MARGIN + TOP, WIN_W, WIN_H)


def phone_frame():
    s = Svg(FRAME_W, FRAME_H)
    x0, y0 = MARGIN, MARGIN
    w, h = FRAME_W - 2 * MARGIN, FRAME_H - 2 * MARGIN
    wx, wy, ww, wh = window_box()
    r_out, r_win = 118, 26
    rose = s.lin([(0, "#f7d3c9"), (0.25, "#e9a99b"), (0.5, "#f8d9cf"), (0.75, "#dc9484"), (1, "#f2c3b6")], 0, 0, 1, 1)
    # side buttons poke out of the rim
    for (bx, by, bw, bh) in ((x0 - 6, y0 + 250, 12, 60), (x0 - 6, y0 + 340, 12, 90), (x0 - 6, y0 + 450, 12, 90),
                             (x0 + w - 6, y0 + 300, 12, 110)):
        s.add('<rect x="%d" y="%d" width="%d" height="%d" rx="5" fill="#e2a192" stroke="%s" stroke-width="3"/>'
              % (bx, by, bw, bh, INK))
    ring = ('M %d %d h %d a %d %d 0 0 1 %d %d v %d a %d %d 0 0 1 %d %d h %d a %d %d 0 0 1 %d %d v %d '
            'a %d %d 0 0 1 %d %d Z' % (x0 + r_out, y0, w - 2 * r_out, r_out, r_out, r_out, r_out, h - 2 * r_out,
                                       r_out, r_out, -r_out, r_out, -(w - 2 * r_out), r_out, r_out, -r_out, -r_out,
                                       -(h - 2 * r_out), r_out, r_out, r_out, -r_out))
    hole = ('M %d %d h %d a %d %d 0 0 1 %d %d v %d a %d %d 0 0 1 %d %d h %d a %d %d 0 0 1 %d %d v %d '
            'a %d %d 0 0 1 %d %d Z' % (wx + r_win, wy, ww - 2 * r_win, r_win, r_win, r_win, r_win, wh - 2 * r_win,
                                       r_win, r_win, -r_win, r_win, -(ww - 2 * r_win), r_win, r_win, -r_win, -r_win,
                                       -(wh - 2 * r_win), r_win, r_win, r_win, -r_win))
    # metal rim, then the pale front glass, both with the screen cut out
    s.add('<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="%s" stroke-width="5"/>' % (ring, hole, rose, INK))
    inset = 20
    face = ('M %d %d h %d a %d %d 0 0 1 %d %d v %d a %d %d 0 0 1 %d %d h %d a %d %d 0 0 1 %d %d v %d '
            'a %d %d 0 0 1 %d %d Z' % (x0 + inset + r_out - 12, y0 + inset, w - 2 * inset - 2 * (r_out - 12),
                                       r_out - 12, r_out - 12, r_out - 12, r_out - 12,
                                       h - 2 * inset - 2 * (r_out - 12), r_out - 12, r_out - 12, -(r_out - 12),
                                       r_out - 12, -(w - 2 * inset - 2 * (r_out - 12)), r_out - 12, r_out - 12,
                                       -(r_out - 12), -(r_out - 12), -(h - 2 * inset - 2 * (r_out - 12)),
                                       r_out - 12, r_out - 12, r_out - 12, -(r_out - 12)))
    front = s.lin([(0, "#fdf0ea"), (0.5, "#f8e0d7"), (1, "#f1cdc1")], 0, 0, 1, 1)
    s.add('<path d="%s %s" fill="%s" fill-rule="evenodd" stroke="#c98a7c" stroke-width="3"/>' % (face, hole, front))
    s.add('<path d="%s" fill="none" stroke="%s" stroke-width="4"/>' % (hole, INK))
    cx = FRAME_W / 2
    # earpiece, camera and the round home button
    s.add('<rect x="%.1f" y="%d" width="120" height="14" rx="7" fill="#d9c4c0" stroke="%s" stroke-width="3"/>'
          % (cx - 60, y0 + 66, INK))
    s.add('<circle cx="%.1f" cy="%d" r="11" fill="#4a4060" stroke="%s" stroke-width="3"/>' % (cx - 100, y0 + 73, INK))
    s.add('<circle cx="%.1f" cy="%d" r="8" fill="#4a4060"/>' % (cx, y0 + 38))
    hy = wy + wh + BOTTOM / 2
    s.add('<circle cx="%.1f" cy="%.1f" r="34" fill="%s" stroke="%s" stroke-width="4"/>'
          % (cx, hy, s.lin([(0, "#f8ded6"), (1, "#e3a89a")]), INK))
    s.add('<circle cx="%.1f" cy="%.1f" r="25" fill="none" stroke="#c98a7c" stroke-width="3"/>' % (cx, hy))
    # glints on the metal
    s.add('<path d="M %d %d q 10 -60 70 -70" fill="none" stroke="#ffffff" stroke-width="8" stroke-linecap="round" '
          'opacity="0.8"/>' % (x0 + 30, y0 + 110))
    s.add('<path d="M %d %d q -10 60 -70 70" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
          'opacity="0.6"/>' % (x0 + w - 30, y0 + h - 110))
    return s


def build_all():
    out = {}
    frame = raster(phone_frame())
    save(frame, "IPhone_6S_Rose_Gold.png")
    out["IPhone_6S_Rose_Gold.png"] = frame
    black = Image.new("RGB", (77, 103), (0, 0, 0))
    save(black, "black_bg.png")
    out["black_bg.png"] = black.convert("RGBA")
    return out
