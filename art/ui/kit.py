"""Small SVG toolkit for the menu art: documents with gradients, rasterising, saving PNGs."""
import importlib.util
import io
import os
import subprocess

from PIL import Image, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "resources")
SHEETS = os.path.join(ROOT, "art", "sheets")

# One palette for every menu, button and background: soft pinks, lilac, mint and moonlit blues.
P = {
    "ink": "#3b2a6b",        # outline colour of every button and icon
    "night": "#232a66",
    "night2": "#3a3f8f",
    "moonblue": "#5b6fd1",
    "sky": "#8fb4ff",
    "lilac": "#b59cf0",
    "lilac_l": "#e4d8ff",
    "pink": "#ff7fb8",
    "pink_d": "#e0508f",
    "pink_l": "#ffd1e6",
    "rose": "#ff9eb0",
    "mint": "#5fd6b0",
    "mint_d": "#2fae8a",
    "mint_l": "#c8f6e6",
    "gold": "#ffd766",
    "gold_d": "#e6a93a",
    "moon": "#fff1b8",
    "cream": "#fff8ec",
    "white": "#ffffff",
    "peach": "#ffc4a3",
    "coral": "#ff8a7a",
    "sea": "#4fc3e0",
    "sea_d": "#2a8fc0",
    "leaf": "#7ccf6a",
    "leaf_d": "#4fa64a",
    "skin": "#ffd9c2",
    "skin_d": "#f2b899",
    "hair": "#7a4a35",
}


def _shared_palette():
    """The character's palette (art/character/palette.py), so that menus and girl match."""
    path = os.path.join(ROOT, "art", "character", "palette.py")
    if not os.path.exists(path):
        return None
    spec = importlib.util.spec_from_file_location("character_palette", path)
    mod = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(mod)
    return mod


_SHARED = _shared_palette()
if _SHARED is not None:
    for key, attr in (("ink", "OUTLINE"), ("night", "MIDNIGHT"), ("skin", "SKIN"), ("skin_d", "SKIN_SHADE"),
                      ("pink", "PINK"), ("pink_d", "PINK_DEEP"), ("pink_l", "PINK_PALE"),
                      ("lilac", "LAVENDER"), ("lilac_l", "LAVENDER_PALE"), ("mint", "MINT"),
                      ("mint_d", "MINT_DEEP"), ("gold", "SUN"), ("gold_d", "GOLD"), ("moon", "MOON"),
                      ("cream", "CREAM"), ("coral", "CORAL"), ("peach", "PEACH")):
        if hasattr(_SHARED, attr):
            P[key] = getattr(_SHARED, attr).lower()
    if hasattr(_SHARED, "HAIR"):
        P["hair"] = _SHARED.HAIR["chestnut"][0].lower()

# Button colour sets: (light top, base, darker lip)
BTN = {
    "pink": ("#ffb3d6", "#ff7fb8", "#d94f8c"),
    "lilac": ("#d9c8ff", "#a98af0", "#7a5cc7"),
    "mint": ("#b8f5df", "#5fd6b0", "#2f9e7e"),
    "blue": ("#bcd2ff", "#6f8fe8", "#4761bf"),
    "gold": ("#fff0a8", "#ffcf4d", "#d99a1e"),
    "sky": ("#c9f0ff", "#5cc8f0", "#2f98c4"),
    "coral": ("#ffc9bd", "#ff8f7a", "#d9604f"),
    "royal": ("#a9b8ff", "#4f63d6", "#3345a8"),
}


def lighten(hexcol, f):
    """Mixes a #rrggbb colour towards white by f (0..1)."""
    r, g, b = (int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (round(c + (255 - c) * f) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


def darken(hexcol, f):
    """Mixes a #rrggbb colour towards black by f (0..1)."""
    r, g, b = (int(hexcol[i:i + 2], 16) for i in (1, 3, 5))
    r, g, b = (round(c * (1 - f)) for c in (r, g, b))
    return "#%02x%02x%02x" % (r, g, b)


class Svg:
    """An SVG document being built: defs get unique ids in creation order (deterministic)."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self.n = 0

    def uid(self, kind):
        self.n += 1
        return "%s%d" % (kind, self.n)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        """Linear gradient; stops are (offset, colour[, opacity]). Returns a url() paint."""
        i = self.uid("g")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                     % (s[0], s[1], s[2] if len(s) > 2 else 1) for s in stops)
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s" '
                         'gradientUnits="%s">%s</linearGradient>' % (i, x1, y1, x2, y2, units, st))
        return "url(#%s)" % i

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units="objectBoundingBox"):
        """Radial gradient; returns a url() paint."""
        i = self.uid("r")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>'
                     % (s[0], s[1], s[2] if len(s) > 2 else 1) for s in stops)
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s" '
                         'gradientUnits="%s">%s</radialGradient>' % (i, cx, cy, r, fx, fy, units, st))
        return "url(#%s)" % i

    def blur(self, sd):
        """A plain Gaussian blur filter (librsvg-safe); returns the filter attribute value."""
        i = self.uid("f")
        self.defs.append('<filter id="%s" x="-50%%" y="-50%%" width="200%%" height="200%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (i, sd))
        return "url(#%s)" % i

    def shadow(self, sd=4, dy=5, opacity=0.3):
        """A soft drop shadow built from blur + offset + merge (no feDropShadow)."""
        i = self.uid("f")
        self.defs.append(
            '<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="%s" result="b"/>'
            '<feOffset in="b" dx="0" dy="%s" result="o"/>'
            '<feComponentTransfer in="o" result="s"><feFuncA type="linear" slope="%s"/></feComponentTransfer>'
            '<feMerge><feMergeNode in="s"/><feMergeNode in="SourceGraphic"/></feMerge></filter>'
            % (i, sd, dy, opacity))
        return "url(#%s)" % i

    def clip(self, inner):
        """A clip path from raw SVG shapes; returns the clip-path attribute value."""
        i = self.uid("c")
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (i, inner))
        return "url(#%s)" % i

    def add(self, *parts):
        self.body.extend(parts)

    def text(self):
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
                '<defs>%s</defs>%s</svg>' % (self.w, self.h, self.w, self.h,
                                              "".join(self.defs), "".join(self.body)))


def raster(svg):
    """Rasterises an Svg with rsvg-convert at 1 px per unit; returns an RGBA PIL image."""
    out = subprocess.run(["rsvg-convert", "-f", "png", "-w", str(svg.w), "-h", str(svg.h)],
                         input=svg.text().encode("utf-8"), stdout=subprocess.PIPE, check=True).stdout
    img = Image.open(io.BytesIO(out)).convert("RGBA")
    img.load()
    return img


WRITTEN = []  # resources/ file names written by this run, in order


def save(img, name, opaque=False, colors=0):
    """Writes resources/<name> with fixed settings and no metadata, so rebuilds give equal bytes.

    opaque drops the alpha channel (full-screen pictures); colors > 0 quantises to a palette
    (used only where it does not band a gradient)."""
    path = os.path.join(RES, name)
    if opaque:
        img = img.convert("RGB")
    if colors:
        img = img.quantize(colors=colors, method=Image.Quantize.FASTOCTREE, dither=Image.Dither.NONE)
    img.save(path, format="PNG", optimize=True, pnginfo=None)
    WRITTEN.append(name)
    return path


def save_sheet(img, name):
    """Writes art/sheets/<name> (contact sheets and composed screens)."""
    os.makedirs(SHEETS, exist_ok=True)
    path = os.path.join(SHEETS, name)
    # sheets are for looking only: a 256-colour palette keeps them small in the repository
    img = img.convert("RGB").quantize(colors=256, method=Image.Quantize.MEDIANCUT, dither=Image.Dither.NONE)
    img.save(path, format="PNG", optimize=True, pnginfo=None)
    return path


FONTS = {
    "latin": ("Noto Sans", "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf", 0),
    "arabic": ("Noto Sans Arabic", "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf", 0),
    "sc": ("Noto Sans CJK SC", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 2),
    "jp": ("Noto Sans CJK JP", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 0),
    "kr": ("Noto Sans CJK KR", "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc", 1),
}


def text_width(script, text, size):
    """Advance width of a shaped line in px (PIL with the same font file the SVG text uses)."""
    _, path, index = FONTS[script]
    font = ImageFont.truetype(path, size, index=index, layout_engine=ImageFont.Layout.RAQM)
    direction = "rtl" if script == "arabic" else None
    return font.getlength(text, direction=direction)


def esc(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
