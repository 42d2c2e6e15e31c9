"""Where each character layer sits on the dress-up and photo screens, and its image size.

Positions are the game's design positions (Y up); sizes are the image sizes in pixels, the
same for all ten images of a wardrobe category so that a layer never jumps when it changes.
"""

# name: (x, y_up, width, height)
BODY = (384.0, 520.0, 520, 1000)
EYE_SHADOW = (395.979919, 924.322815, 112, 52)
EYE_WHITE = (395.979919, 919.330933, 96, 44)
EYE_LASH = (396.978241, 919.330933, 124, 56)
BLUSHER = (397.976654, 890.378479, 136, 40)
LEFT_EYE_BALL = (373.017639, 918.332642, 30, 34)
RIGHT_EYE_BALL = (418.94223, 918.332642, 30, 34)
LIPS = (396.978241, 879.396606, 40, 26)

SHOE = (460.873352, 146.600174, 300, 120)
DRESS = (398.974976, 446.109894, 400, 790)
NECKLACE = (399.974976, 793.539185, 180, 150)
HAIR = (399.973328, 875.403137, 360, 690)
EARRING = (396.978241, 876.401489, 196, 130)
BRACELET = (395.0, 977.0, 290, 800)

# The photo view puts the dress three units to the right; the same image serves both.
PHOTO_DRESS_POS = (401.970062, 445.103302)

# Side-panel card sizes (pixels); the game shows them at 0.6 (dress-up) and at 0.6, 1.0 and
# 0.5 (makeup: hair, earrings, necklace), in slots 90 to 130 units apart. The earring cards are
# no taller than the makeup table's other cards (84): at 1.0 in its top slot (y 925) they stay
# under the back arrow parked over the panel's top (from y 968). The dress and shoe
# cards are no taller than the gap between their lowest slot and the page arrow allows (dress 5
# at y 255, shoes 5 at y 250, above the arrow at y 171): the shoes lose nothing, being wide.
PANEL = {
    "hair": (150, 150),
    "dress": (156, 168),
    "earring": (112, 84),
    "necklace": (160, 160),
    "bracelet": (170, 170),
    "shoe": (170, 150),
}

# Where the dress-up screen shows each category's cards (x 715, scale 0.6), by how the page was
# reached, and the one page arrow on screen then. A tap is tested against whole image boxes,
# edges included, and every box that holds the finger fires: a card touching the arrow's box
# would be put on with every page turn.
SIDE_X, SIDE_SCALE = 715.0, 0.6
NEXT_ARROW, BACK_ARROW = "dress_up_next_button.png", "dress_up_back_button.png"
SIDE_SHOWN = {   # category: (Y of items 1..5 opened by its button, 1..5 paged back, 6..10)
    "hair": ([755, 650, 530, 400, 280], [750, 650, 530, 400, 280], [740, 630, 540, 400, 280]),
    "dress": ([750, 620, 495, 375, 255], [750, 620, 495, 375, 255], [750, 620, 495, 375, 255]),
    "earring": ([750, 630, 515, 415, 300], [750, 630, 515, 415, 300], [750, 630, 515, 415, 300]),
    "necklace": ([730, 630, 530, 420, 300], [730, 630, 530, 420, 300], [730, 630, 530, 420, 300]),
    "bracelet": ([730, 620, 500, 370, 260], [730, 620, 500, 370, 260], [730, 620, 500, 370, 260]),
    "shoe": ([745, 610, 485, 365, 250], [740, 610, 485, 365, 250], [725, 610, 485, 365, 260]),
}
NEXT_AT = (726.437134, 171.559189)
NEXT_AT_DRESS = (726.437134, 170.559189)   # the dress button sends it one unit lower
BACK_AT = (716.0, 839.46051)


def side_pages(cat):
    """The three ways a page of `cat` is on screen: (how, first item, card Ys, arrow file, x, y)."""
    opened, back, forward = SIDE_SHOWN[cat]
    nx, ny = NEXT_AT_DRESS if cat == "dress" else NEXT_AT
    return [("opened", 1, opened, NEXT_ARROW, nx, ny),
            ("paged back", 1, back, NEXT_ARROW) + NEXT_AT,
            ("paged forward", 6, forward, BACK_ARROW) + BACK_AT]


# Main-menu character (two frames, the second with closed eyes).
MENU_CHARACTER = (266.193085, 417.155792, 400, 800)

# file patterns of the worn layers and the side-panel cards
WORN = {
    "hair": "Hair-%d_Use.png",
    "dress": "Dress %d_Use.png",
    "earring": "Earing-%d_Use.png",
    "necklace": "Neckless-%d_Use.png",
    "bracelet": "Braclate %d_Use.png",
    "shoe": "Shoe %d_use.png",
}
PANEL_FILE = {
    "hair": "Hair %d_Penal.png",
    "dress": "Dress %d_Penal.png",
    "earring": "Earing %d_Penal.png",
    "necklace": "neckless_panel_%d.png",
    "bracelet": "Braclate %d_Penal.png",
    "shoe": "Shoe_panel_%d.png",
}
WORN_RECT = {"hair": HAIR, "dress": DRESS, "earring": EARRING, "necklace": NECKLACE,
             "bracelet": BRACELET, "shoe": SHOE}
Z = {"shoe": 0, "dress": 5, "necklace": 5, "hair": 6, "earring": 10, "bracelet": 500}


def face_and_body():
    """The fixed rows of the dress-up table: (file, x, y_up, z), in drawing order."""
    return [
        ("dress_Character.png", BODY[0], BODY[1], 0),
        ("Eye-Shadow-8_Use.png", EYE_SHADOW[0], EYE_SHADOW[1], 0),
        ("dress_Eye-White-Part.png", EYE_WHITE[0], EYE_WHITE[1], 0),
        ("Eye-Lash-1_Use.png", EYE_LASH[0], EYE_LASH[1], 0),
        ("Blusher-1_Use.png", BLUSHER[0], BLUSHER[1], 0),
        ("Left-Eye-Ball.png", LEFT_EYE_BALL[0], LEFT_EYE_BALL[1], 0),
        ("Right-Eye-Ball.png", RIGHT_EYE_BALL[0], RIGHT_EYE_BALL[1], 0),
        ("Lips-1_Use.png", LIPS[0], LIPS[1], 0),
    ]


def look(shoe, dress, necklace, hair, earring, bracelet, photo=False):
    """A whole look as the screens stack it: (file, x, y_up, z) in drawing order."""
    dx, dy = PHOTO_DRESS_POS if photo else DRESS[:2]
    rows = face_and_body()
    rows += [
        (WORN["shoe"] % shoe, SHOE[0], SHOE[1], 0),
        (WORN["dress"] % dress, dx, dy, 5),
        (WORN["necklace"] % necklace, NECKLACE[0], NECKLACE[1], 5),
        (WORN["hair"] % hair, HAIR[0], HAIR[1], 6),
        (WORN["earring"] % earring, EARRING[0], EARRING[1], 10),
        (WORN["bracelet"] % bracelet, BRACELET[0], BRACELET[1], 500),
    ]
    return rows


DRESSUP_START = dict(shoe=3, dress=4, necklace=8, hair=8, earring=4, bracelet=10)
PHOTO_START = dict(shoe=10, dress=4, necklace=10, hair=10, earring=10, bracelet=10)


def outputs():
    """Every file in resources/ that the character build writes."""
    names = [r[0] for r in face_and_body()]
    for cat in WORN:
        names += [WORN[cat] % i for i in range(1, 11)]
        names += [PANEL_FILE[cat] % i for i in range(1, 11)]
    names += ["Character-1.png", "Character-2.png"]
    return names
