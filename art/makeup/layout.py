"""Where everything on the makeup table sits: the portrait's layers, the bottom bar's three
pages, the side panel's slots and page arrows, the settings panel and the video button.

Positions are the game's design positions (768 x 1024, Y up). Image sizes are pixels; every
image of one layer shares its size so that a layer never jumps when an item is applied.
"""

# ------------------------------------------------------------------ the portrait's layers

# layer: (file of the starting look, x, y, z, image width, height), in the screen's drawing order
LAYERS = [
    ("background", "makeup_I-Pad-Size.png", 384.0, 512.0, 0, 768, 1024),
    ("eye_white", "Eye-White-Part.png", 360.03894, 674.726135, 0, 288, 136),
    ("eye_ball", "Eye-Ball.png", 362.035675, 674.732727, 0, 288, 136),
    ("character", "makeup_Character.png", 365.0, 523.0, 0, 496, 760),
    ("eye_shadow", "Eye Shadow 1_Use.png", 362.035675, 692.703186, 0, 304, 176),
    ("eye_lash", "Eye Lash 4_Use.png", 362.0, 674.0, 0, 384, 216),
    ("necklace", "Neckless 3_Use.png", 383.999573, 217.483749, 0, 256, 424),
    ("earring", "Earing 10_Use.png", 371.020905, 516.991821, 10, 560, 248),
    ("hair", "makeupHair 4_Use.png", 376.00943, 504.011505, 0, 784, 1040),
    ("lips", "Lips 1_Use.png", 367.027466, 524.978699, 0, 112, 64),
    ("blusher", "Blusher 1_Use.png", 368.0242, 556.92627, 0, 384, 112),
]
LAYER = {row[0]: row for row in LAYERS}


def layer_rect(name):
    """(x, y, w, h) of a layer: its design position and image size."""
    _, _, x, y, _, w, h = LAYER[name]
    return x, y, w, h


# The bottom bar's panel, twice, one above the other: a solid band up to BAR_TOP (y 231.6). The
# portrait's layers stop at HIDDEN_BELOW, a few units under that edge.
BOTTOM_PANEL = "Bottom-Penall.png"
BOTTOM_PANEL_AT = [(384.0, 20.578857), (384.0, 159.578857)]
BOTTOM_PANEL_SIZE = (768, 144)
BAR_TOP = BOTTOM_PANEL_AT[1][1] + BOTTOM_PANEL_SIZE[1] / 2.0
HIDDEN_BELOW = 226.0

# ------------------------------------------------------------------ the eight categories

# category, bar button file, panel file, applied file, layer, item scale, the scales a tap's bounce
# dips to and settles at
CATEGORIES = [
    ("lens", "Lence-Tool-Penal.png", "Lence %d_Penal.png", "Lence %d_Use.png", "eye_ball", 1.0, (0.8, 1.0)),
    ("hair", "Comb-Tool-penal.png", "Hair %d_Penal.png", "makeupHair %d_Use.png", "hair", 0.6, (0.5, 0.6)),
    ("eyelash", "Eye-Lash-Tool-Penal.png", "Eye Lash %d_Penal.png", "Eye Lash %d_Use.png", "eye_lash", 0.8,
     (0.5, 0.8)),
    ("eyeshadow", "Eye-Shadow-Tool.png", "Eye Shadow %d_Penal.png", "Eye Shadow %d_Use.png", "eye_shadow", 0.7,
     (0.5, 0.7)),
    ("lips", "Lipstick-Penal.png", "Lip %d_Penal.png", "Lips %d_Use.png", "lips", 1.0, (0.5, 1.0)),
    ("blusher", "Blusher-Tool-Penal.png", "Blusher %d_Penal.png", "Blusher %d_Use.png", "blusher", 1.0, (0.5, 1.0)),
    ("earring", "Earing-Tool-Penal.png", "Earing %d_Penal.png", "Earing %d_Use.png", "earring", 1.0, (0.5, 0.7)),
    ("necklace", "Neckless-Tool-Penal.png", "neckless_panel_%d.png", "Neckless %d_Use.png", "necklace", 0.5,
     (0.3, 0.5)),
]
CAT = {row[0]: row for row in CATEGORIES}
NAMES = [row[0] for row in CATEGORIES]


def button_file(cat):
    return CAT[cat][1]


def panel_file(cat):
    return CAT[cat][2]


def applied_file(cat):
    return CAT[cat][3]


def layer_of(cat):
    return CAT[cat][4]


def item_scales(cat):
    """Every scale a shown item rests at: as built, and where its first tap's bounce leaves it
    (the earrings settle at 0.7); the dip between is smaller than both."""
    built, (_, settle) = CAT[cat][5], CAT[cat][6]
    return [built] if settle == built else [built, settle]


# The side-panel items this build draws; hair, earring and necklace cards are the wardrobe's.
NEW_PANELS = ["lens", "eyelash", "eyeshadow", "lips", "blusher"]
# their image sizes: every one shows at about 104 x 84 at its item scale, so that the top slot
# (y 925) stays clear of the back arrow parked over the panel's top at y 1000
PANEL_SIZE = {"lens": (104, 84), "eyelash": (130, 105), "eyeshadow": (148, 120), "lips": (104, 84),
              "blusher": (104, 84)}
# The portrait's starting look (no lens: the plain eye ball)
START = {"eyeshadow": 1, "eyelash": 4, "necklace": 3, "earring": 10, "hair": 4, "lips": 1, "blusher": 1}

# ------------------------------------------------------------------ the bottom bar

BAR_NEXT, BAR_BACK = "down_panal_next_button.png", "down_panal_back_button.png"
# The page arrows are tabs that stand out from the screen's edges, shared with the spa, whose
# back arrow starts at x -50 on the left edge and must be reachable there; 54 tall, so the
# bar's next arrow ends below the side next arrow. The arrow is drawn at the tab's inner end.
BAR_ARROW_SIZE = (168, 54)
BAR_ARROW_INSET = 18  # from the inner end to the arrow's centre, in pixels

# What the bar shows after each way of reaching a page: (label, buttons with positions, next, back)
_Y1 = 310.334534
BAR_PAGES = [
    ("page 1 at the start", {"lens": (150, 190), "eyelash": (370, 230), "eyeshadow": (650, 200)},
     (735.422363, _Y1), (-30, _Y1)),
    ("page 2 forward", {"hair": (150, 200), "lips": (380, 230), "blusher": (650, 200)},
     (735.422363, _Y1), (30, _Y1)),
    ("page 3", {"earring": (150, 200), "necklace": (620, 200)}, (7350.422363, _Y1), (30, _Y1)),
    ("page 2 back", {"hair": (150, 200), "lips": (370, 230), "blusher": (650, 200)},
     (735.422363, _Y1), (30, _Y1)),
    ("page 1 back", {"lens": (150, 190), "eyelash": (370, 230), "eyeshadow": (650, 200)},
     (735.422363, _Y1), (-30, 320.334534)),
]

# ------------------------------------------------------------------ the side panel

SIDE_PANEL = ("Side-Penal.png", 700.0, 680.0, 1.0, 0.8)
SIDE_NEXT, SIDE_BACK = "dress_up_next_button.png", "dress_up_back_button.png"
SLOT_X = 715.0
SLOTS = [925, 810, 695, 580, 465]
# items 6..10 paged forward, by category
FORWARD = {
    "lens": [925, 810, 695, 580, 465], "eyelash": [920, 810, 695, 580, 465],
    "eyeshadow": [925, 810, 695, 580, 465], "hair": [915, 800, 685, 570, 455],
    "lips": [925, 810, 695, 580, 465], "blusher": [925, 810, 695, 580, 465],
    "earring": [925, 810, 695, 580, 465], "necklace": [915, 810, 695, 580, 450],
}


def side_pages(cat):
    """Each way a page of `cat` is on screen: (label, first item, Ys, arrow file, arrow x, y)."""
    opened = list(SLOTS)
    back = list(SLOTS)
    if cat == "eyelash":
        opened[0] = back[0] = 915
    if cat == "necklace":
        back[0] = 920
    next_y = 370 if cat == "lens" else 375
    return [("opened", 1, opened, SIDE_NEXT, 725.437134, next_y),
            ("paged forward", 6, FORWARD[cat], SIDE_BACK, 716.0, 1000.0),
            ("paged back", 1, back, SIDE_NEXT, 726.437134, 370.0)]


# ------------------------------------------------------------------ settings panel, video button

VIDEO = ("video_ads_button.png", 60.430603, 850.25061, 1.0)   # pulses between 0.9 and 1.0
SETTINGS_HOME = (60.0, 960.0)
SETTINGS_FILES = ["Setting-Button.png", "Menu-Button.png", "Sound-On.png", "main_Share-Button.png", "More.png"]


def settings_buttons(folded_out):
    """(file, x, y, scale) of the panel's five buttons, folded in (stacked) or out (a row)."""
    hx, hy = SETTINGS_HOME
    out = []
    for i, name in enumerate(SETTINGS_FILES):
        x = hx + (120 * i if folded_out else 0)
        out.append((name, x, hy, 1.2 if i == 0 else 1.0))
    return out


# ------------------------------------------------------------------ every file this build writes

def outputs():
    names = [row[1] for row in LAYERS if row[0] in ("background", "eye_white", "eye_ball", "character")]
    for cat in NAMES:
        names += [applied_file(cat) % i for i in range(1, 11)]
    for cat in NEW_PANELS:
        names += [panel_file(cat) % i for i in range(1, 11)]
    names += [button_file(cat) for cat in NAMES]
    names += [BOTTOM_PANEL, BAR_NEXT, BAR_BACK]
    return names
