"""Every pressable button of the menus, settings panels, dress-up and photo screens."""
import icons
from kit import BTN, P, Svg, raster, save


def base(s, x, y, w, h, colors, rx=None, lip=8, rim=None):
    """A pressable body: soft shadow, a darker lip below, a gradient face, a gloss and an outline.

    (x, y, w, h) is the face's box in SVG pixels; the lip and shadow hang below it."""
    top, mid, dark = BTN[colors] if isinstance(colors, str) else colors
    rx = min(w, h) / 2 if rx is None else rx
    ink = P["ink"]
    blur = s.blur(4)
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="#1a1040" opacity="0.28" '
          'filter="%s"/>' % (x + 1, y + lip + 3, w - 2, h, rx, blur))
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" '
          'stroke-width="4"/>' % (x, y + lip, w, h, rx, dark, ink))
    face = s.lin([(0, top), (0.55, mid), (1, mid)])
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" stroke="%s" '
          'stroke-width="4"/>' % (x, y, w, h, rx, face, ink))
    if rim:
        s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s" />'
              % (x + 9, y + 9, w - 18, h - 18, max(rx - 9, 4), rim))
    gloss = s.lin([(0, "#ffffff", 0.75), (1, "#ffffff", 0.0)])
    s.add('<rect x="%.1f" y="%.1f" width="%.1f" height="%.1f" rx="%.1f" fill="%s"/>'
          % (x + w * 0.12, y + h * 0.06, w * 0.76, h * 0.4, min(rx, h * 0.2), gloss))


def square(w, h, colors, rx=None, lip=8, pad=6, rim=None):
    """A new Svg of w x h holding one button face that fills it, less the padding and the lip.

    Returns (svg, cx, cy, face_w, face_h): the icon centre and the face size."""
    s = Svg(w, h)
    fw, fh = w - 2 * pad, h - 2 * pad - lip - 2
    base(s, pad, pad, fw, fh, colors, rx=rx, lip=lip, rim=rim)
    return s, w / 2, pad + fh / 2, fw, fh


def build_round(name, size, colors, draw, rx=None, lip=8, pad=6, height=None):
    s, cx, cy, fw, fh = square(size, height or size, colors, rx=rx, lip=lip, pad=pad)
    draw(s, cx, cy, min(fw, fh))
    img = raster(s)
    save(img, name)
    return img


# The settings panels' buttons meet other buttons where their screens place them (the photo
# popup's menu and close buttons lie under the activity panel): a tap takes the topmost whole
# image box, so the four action buttons are drawn to the edges of their width (2 px for the
# outline), with only the soft shadow below, and the toggle fills its box (art/ui/taps.py).
PANEL_W = 86


def build_panel_button(name, colors, draw):
    """One of the four action buttons: PANEL_W wide, the face to the image's sides."""
    return build_round(name, PANEL_W, colors, draw, pad=2, height=PANEL_W + 6)


def leaf_path(x, y, w, h, r_round, r_sharp):
    """A leaf: a rectangle whose top-right and bottom-left corners are round and whose top-left
    and bottom-right ones are all but square, so it reads the same turned half a turn."""
    return ("M %.1f %.1f H %.1f A %.1f %.1f 0 0 1 %.1f %.1f V %.1f A %.1f %.1f 0 0 1 %.1f %.1f "
            "H %.1f A %.1f %.1f 0 0 1 %.1f %.1f V %.1f A %.1f %.1f 0 0 1 %.1f %.1f Z" % (
                x + r_sharp, y, x + w - r_round, r_round, r_round, x + w, y + r_round,
                y + h - r_sharp, r_sharp, r_sharp, x + w - r_sharp, y + h,
                x + r_round, r_round, r_round, x, y + h - r_round,
                y + r_sharp, r_sharp, r_sharp, x + r_sharp, y))


def build_toggle(name, size, colors):
    """The panels' toggle: a leaf drawn to the very edge of its box, the lip inside it, with the
    gear. Square where another button may lie under its box (bottom right, and top left once it
    has turned), so whatever its box covers is covered by the toggle itself."""
    top, mid, dark = BTN[colors]
    ink = P["ink"]
    s = Svg(size, size)
    lip, r_round, r_sharp = 8, size * 0.42, 1
    x = y = 2
    w = h = size - 4
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
          % (leaf_path(x, y, w, h, r_round, r_sharp), dark, ink))
    face = s.lin([(0, top), (0.55, mid), (1, mid)])
    s.add('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
          % (leaf_path(x, y, w, h - lip, r_round, r_sharp), face, ink))
    gloss = s.lin([(0, "#ffffff", 0.75), (1, "#ffffff", 0.0)])
    s.add('<path d="%s" fill="%s"/>' % (leaf_path(x + w * 0.12, y + 5, w * 0.62, h * 0.34, h * 0.17, 2), gloss))
    icons.gear(s, size / 2, y + (h - lip) / 2, (h - lip) * 0.33)
    img = raster(s)
    save(img, name)
    return img


def build_all():
    """Writes every button file; returns {file name: image} for the contact sheet."""
    out = {}

    def put(name, img):
        out[name] = img

    # video advert: a film screen with a play triangle on a coral button
    put("video_ads_button.png", build_round(
        "video_ads_button.png", 120, "coral",
        lambda s, cx, cy, f: icons.video_screen(s, cx, cy + 1, f * 0.74)))

    # the main play button: a wide pill with a big play triangle and twinkles; narrow enough
    # that the girl's feet beside it stay in view
    s = Svg(236, 150)
    base(s, 7, 7, 222, 124, "pink", lip=10)
    s.add('<circle cx="118" cy="69" r="46" fill="#ffffff" stroke="%s" stroke-width="5"/>' % P["ink"])
    icons.play(s, 122, 69, 33, fill=P["pink"], sw=5)
    for (x, y, r) in ((40, 52, 14), (58, 92, 8), (196, 52, 14), (178, 92, 8)):
        icons.sparkle(s, x, y, r)
    put("Play-Button.png", raster(s))
    save(out["Play-Button.png"], "Play-Button.png")

    # settings panels: a leaf of a toggle and four round buttons of one family, small enough that
    # they stay apart from the buttons their screens put beside them
    put("Setting-Button.png", build_toggle("Setting-Button.png", 82, "lilac"))
    put("Menu-Button.png", build_panel_button(
        "Menu-Button.png", "mint", lambda s, cx, cy, f: icons.grid(s, cx, cy, f * 0.36)))
    put("Rate-Us.png", build_panel_button(
        "Rate-Us.png", "gold", lambda s, cx, cy, f: icons.star(s, cx, cy + 2, f * 0.38, fill="#ffffff", sw=5)))
    put("Sound-On.png", build_panel_button(
        "Sound-On.png", "blue", lambda s, cx, cy, f: icons.speaker(s, cx, cy, f * 0.42, True)))
    put("Sound-Off.png", build_panel_button(
        "Sound-Off.png", ("#d8d4ea", "#a7a0c8", "#7b73a3"),
        lambda s, cx, cy, f: icons.speaker(s, cx, cy, f * 0.42, False)))
    put("main_Share-Button.png", build_panel_button(
        "main_Share-Button.png", "pink", lambda s, cx, cy, f: icons.share_glyph(s, cx, cy, f * 0.38)))
    put("More.png", build_panel_button(
        "More.png", "sky", lambda s, cx, cy, f: icons.gamepad(s, cx, cy + 2, f * 0.38)))

    # activity selection: home and the two page arrows
    put("Home-Button.png", build_round(
        "Home-Button.png", 108, "gold", lambda s, cx, cy, f: icons.home(s, cx, cy + 2, f * 0.36)))
    put("Level-Next.png", build_round(
        "Level-Next.png", 116, "mint", lambda s, cx, cy, f: icons.arrow(s, cx, cy, f * 0.38, 1)))
    put("Level-Previous.png", build_round(
        "Level-Previous.png", 116, "mint", lambda s, cx, cy, f: icons.arrow(s, cx, cy, f * 0.38, -1)))

    # photo view
    put("Camera-Button.png", build_round(
        "Camera-Button.png", 136, "pink", lambda s, cx, cy, f: icons.camera(s, cx, cy, f * 0.36),
        rx=34))
    put("Bg-Change-Button.png", build_round(
        "Bg-Change-Button.png", 136, "mint", lambda s, cx, cy, f: icons.picture_swap(s, cx, cy, f * 0.38),
        rx=34))

    # popup: close cross and the two share buttons (our own designs, no logos)
    # the close button keeps its 124 px box but is drawn 104 wide, inside the space that the
    # activity panel's more-games button (at x 540, folded out) and the screen's video button
    # leave it at 0.5: the margin still takes a tap for it where nothing else is seen
    put("Setting_close.png", build_round(
        "Setting_close.png", 124, "pink", lambda s, cx, cy, f: icons.cross(s, cx, cy, f * 0.22),
        pad=12, lip=7))

    def fb(s, cx, cy, f):
        icons.speech_bubble(s, cx - f * 0.02, cy - f * 0.04, f * 0.34)
        icons.share_glyph(s, cx - f * 0.02, cy - f * 0.06, f * 0.2, fill=P["moonblue"])

    put("FaceBook_sharing.png", build_round(
        "FaceBook_sharing.png", 128, "royal", fb, rx=32))
    put("Twitter_sharing.png", build_round(
        "Twitter_sharing.png", 128, "sky",
        lambda s, cx, cy, f: icons.paper_plane(s, cx - 2, cy + 2, f * 0.33), rx=32))
    return out
