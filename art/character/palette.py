"""The one palette of Moonfeast Makeover: the girl, her wardrobe and the menus share it.

Colours are "#RRGGBB" strings; rgb() and rgba() turn them into 0..1 tuples for cairo.
"""

# Skin
SKIN = "#FFDCC8"          # face and body base
SKIN_LIGHT = "#FFEBDD"    # highlight on cheeks, nose tip, knees
SKIN_SHADE = "#F3B9A0"    # soft shading under chin, inner arms
SKIN_LINE = "#C98472"     # outline of skin shapes

# Face
EYE_WHITE = "#FFFFFF"
IRIS = "#4F8BEA"          # sky-blue eyes
IRIS_DEEP = "#2A4FA6"     # iris rim and lower shade
IRIS_GLOW = "#9FD3FF"     # lower iris glow
PUPIL = "#1D2047"
LASH = "#3A2332"          # lashes and brows' darkest tone
BROW = "#8A5A44"
LIPS = "#F2607E"
LIPS_LIGHT = "#FF9DB1"
BLUSH = "#FF8FA6"
EYE_SHADOW = "#C59BF2"    # the starting lavender shimmer

# Hair (each style picks one; CHESTNUT is her natural colour)
HAIR = {
    "chestnut": ("#A0583A", "#7A3E28", "#D08A62"),   # base, shade, shine
    "honey":    ("#E6A84E", "#B97B2E", "#FFD58C"),
    "dark":     ("#4A2E2A", "#2E1B1A", "#7C5248"),
    "strawberry": ("#E8735A", "#B94F3E", "#FFAC8E"),
    "lavender": ("#B79CEB", "#8A6CC8", "#E2D4FF"),
    "midnight": ("#34386E", "#1F2148", "#6A70B8"),
    "blonde":   ("#F6D47A", "#D9AE4C", "#FFF1C0"),
    "rose":     ("#F08BB4", "#C95F8C", "#FFC4DB"),
    "copper":   ("#C8663A", "#974522", "#F09A6A"),
    "cocoa":    ("#6E4030", "#4C2A1F", "#A06A50"),
}

# Accents (wardrobe and menus)
PINK = "#FF7EB6"
PINK_DEEP = "#E0518F"
PINK_PALE = "#FFD3E6"
LAVENDER = "#B49CFF"
LAVENDER_DEEP = "#7D63D8"
LAVENDER_PALE = "#E6DDFF"
MINT = "#6FE0C2"
MINT_DEEP = "#2FB596"
SKY = "#7CC8FF"
SKY_DEEP = "#3C8EDB"
SUN = "#FFD45C"
GOLD = "#F2B83B"
GOLD_DEEP = "#C98A1C"
PEACH = "#FFB38A"
CORAL = "#FF7A6B"
RED = "#F0475C"
MIDNIGHT = "#2B2D6E"      # the night sky of the Moonfeast
MIDNIGHT_DEEP = "#1A1B4B"
MOON = "#FFE9A8"          # moonlight, titles
CREAM = "#FFF7EC"
WHITE = "#FFFFFF"
SILVER = "#D9DEEA"
SILVER_DEEP = "#9AA3B8"
PEARL = "#FFF4F0"
OUTLINE = "#5B3A4E"       # soft plum outline used everywhere instead of black

# Cards behind side-panel items and buttons
CARD = "#FFFFFF"
CARD_EDGE = "#F3C6DC"
CARD_SHADOW = "#8C5A7A"


def rgb(hex_colour):
    """'#RRGGBB' -> (r, g, b) in 0..1."""
    h = hex_colour.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def rgba(hex_colour, alpha=1.0):
    """'#RRGGBB' and an alpha in 0..1 -> (r, g, b, a) in 0..1."""
    return rgb(hex_colour) + (alpha,)


def mix(a, b, t):
    """Blend two '#RRGGBB' colours, t = 0 gives a, t = 1 gives b."""
    ca, cb = rgb(a), rgb(b)
    c = [round((ca[i] * (1 - t) + cb[i] * t) * 255) for i in range(3)]
    return "#%02X%02X%02X" % tuple(c)
