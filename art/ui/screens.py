"""Composed mock-ups of the menu screens at their table positions, for looking at the art."""
from PIL import Image

import exit_dialog as dialog
from sheets import load, panel, place, row, screen
from titles import TITLES

MAIN_PANEL = ["Setting-Button.png", "Rate-Us.png", "Sound-On.png", "main_Share-Button.png", "More.png"]
ACT_PANEL = ["Setting-Button.png", "Menu-Button.png", "Sound-On.png", "main_Share-Button.png", "More.png"]


def main_menu(title=3, opened=False):
    c = screen()
    place(c, load("main_bg.png"), 384, 512)
    place(c, load("Language_title_%d_starbloom.png" % title), 375.810974, 912.319458, rot=-3 if title % 2 else 3)
    place(c, load("Character-1.png"), 266.193085, 417.155792)
    place(c, load("Play-Button.png"), 384, 200)
    place(c, load("video_ads_button.png"), 100, 200, 1.1, 1.1)
    panel(c, (700, 200), 2, MAIN_PANEL, opened)
    return c


def level_page(k):
    c = screen()
    place(c, load("level_Background.png"), 384, 512)
    place(c, load("Level-%d.png" % (k + 1)), 384, 900, 0.8, 0.8, ay=1.0)
    place(c, load("video_ads_button.png"), 700.430603, 958.25061)
    place(c, load("Home-Button.png"), 60, 940)
    if k < 3:
        place(c, load("Level-Next.png"), 700, 220)
    if k > 0:
        place(c, load("Level-Previous.png"), 70, 220)
    return c


def build_all():
    row([main_menu(3), main_menu(1, opened=True), main_menu(8)], "screen_main.png")
    row([level_page(k) for k in range(4)], "screen_level.png")
    build_more()
    build_exit_dialog()


# dress-up layers: member rows 2..15 of the screen's sprite table, in drawing order
DRESS_FACE = [
    ("dress_Character.png", 384, 520, 0),
    ("Eye-Shadow-8_Use.png", 395.979919, 924.322815, 0),
    ("dress_Eye-White-Part.png", 395.979919, 919.330933, 0),
    ("Eye-Lash-1_Use.png", 396.978241, 919.330933, 0),
    ("Blusher-1_Use.png", 397.976654, 890.378479, 0),
    ("Left-Eye-Ball.png", 373.017639, 918.332642, 0),
    ("Right-Eye-Ball.png", 418.94223, 918.332642, 0),
    ("Lips-1_Use.png", 396.978241, 879.396606, 0),
]


def character(c, worn, dress_x=398.974976, dress_y=446.109894, bracelet_z=500):
    """Draws the standing girl with her worn layers, z-order first, then order of addition."""
    rows = [(f, x, y, z) for f, x, y, z in DRESS_FACE]
    rows += [(worn["shoe"], 460.873352, 146.600174, 0), (worn["dress"], dress_x, dress_y, 5),
             (worn["necklace"], 399.974976, 793.539185, 5), (worn["hair"], 399.973328, 875.403137, 6),
             (worn["earring"], 396.978241, 876.401489, 10), (worn["bracelet"], 395, 977, bracelet_z)]
    return rows


def draw_rows(c, rows):
    for f, x, y, z in sorted(rows, key=lambda r: r[3]):
        place(c, load(f), x, y)


DRESS_BUTTONS = [("Dress button.png", 820), ("Earing Button.png", 690), ("Hair Button.png", 560),
                 ("Neckless button.png", 430), ("Braclate Button.png", 300), ("Shoe_Buttoon.png", 170)]
HAIR_SHOWN = [755, 650, 530, 400, 280]


def dressup(page=0, opened=False):
    c = screen()
    place(c, load("Dress_I Pad Size.png"), 384, 512)
    worn = {"shoe": "Shoe 3_use.png", "dress": "Dress 4_Use.png", "necklace": "Neckless-8_Use.png",
            "hair": "Hair-8_Use.png", "earring": "Earing-4_Use.png", "bracelet": "Braclate 10_Use.png"}
    rows = character(c, worn)
    below = [r for r in rows if r[3] == 0]
    above = [r for r in rows if r[3] > 0]
    draw_rows(c, below)
    for f, y in DRESS_BUTTONS:
        place(c, load(f), 70, y)
    place(c, load("Side-Penal.png"), 700, 500, 1.0, 0.9)
    if page == 0:
        place(c, load("dress_up_next_button.png"), 726.437134, 171.559189)
        items = range(1, 6)
    else:
        place(c, load("dress_up_back_button.png"), 716, 839.46051)
        items = range(6, 11)
    for i, y in zip(items, HAIR_SHOWN):
        place(c, load("Hair %d_Penal.png" % i), 715, y, 0.6, 0.6)
    draw_rows(c, above[:-1])
    place(c, load("video_ads_button.png"), 200, 820)
    draw_rows(c, above[-1:])
    panel(c, (60, 960), 3, ACT_PANEL, opened, toggle_rot=180 if opened else 0)
    return c


def photo(bg="Background-1.png", popup=False, opened=False):
    def scene(with_buttons):
        c = screen()
        place(c, load(bg), 384, 512)
        worn = {"shoe": "Shoe 10_use.png", "dress": "Dress 4_Use.png", "necklace": "Neckless-10_Use.png",
                "hair": "Hair-10_Use.png", "earring": "Earing-10_Use.png", "bracelet": "Braclate 10_Use.png"}
        # the photo view's bracelets share the popup's z-order 10, added before it
        draw_rows(c, character(c, worn, 401.970062, 445.103302, bracelet_z=10))
        if with_buttons:
            place(c, load("Camera-Button.png"), 85, 750)
            place(c, load("Bg-Change-Button.png"), 85, 600, 0.9, 0.9)
        return c

    c = scene(True)
    if popup:
        shot = scene(False)
        place(shot, load("video_ads_button.png"), 700.430603, 968.23061)
        place(c, load("black_bg.png"), 384, 512, 10, 10, opacity=150 / 255)
        place(c, load("Menu-Button.png"), 100, 900, 0.8, 0.8)
        place(c, load("Setting_close.png"), 610, 950, 0.5, 0.5)
        place(c, shot, 384, 540, 0.5, 0.68)
        place(c, load("IPhone_6S_Rose_Gold.png"), 384, 550, 0.55, 0.55)
        place(c, load("FaceBook_sharing.png"), 260, 280, 0.8, 0.8)
        place(c, load("video_ads_button.png"), 390, 280, 0.8, 0.8)
        place(c, load("Twitter_sharing.png"), 510, 280, 0.8, 0.8)
    place(c, load("video_ads_button.png"), 700.430603, 968.23061)
    panel(c, (60, 960), 3, ACT_PANEL, opened, toggle_rot=180 if opened else 0)
    return c


def build_more():
    row([dressup(0), dressup(1, opened=True)], "screen_dressup.png")
    row([photo("Dress_I Pad Size.png"), photo("Background-4.png", opened=True),
         photo("Background-1.png", popup=True), photo("Background-1.png", popup=True, opened=True)],
        "screen_photo.png")


def exit_dialog(lang):
    """The main menu in `lang` with the desktop's exit dialog over it, dimmed behind."""
    title = next(n for n, t in TITLES.items() if t[3] == lang)
    c = main_menu(title)
    c.alpha_composite(Image.new("RGBA", c.size, (20, 12, 48, 115)))
    for name, x, y in dialog.layout(lang):
        place(c, load(name), x, y)
    return c


def build_exit_dialog():
    row([exit_dialog(lang) for lang in ("en", "ar", "ja")], "screen_exit_dialog.png")
    row([exit_dialog(lang) for lang in ("zh", "fr", "de", "it")], "screen_exit_dialog_more.png")
    row([exit_dialog(lang) for lang in ("pt", "ko", "ru", "es")], "screen_exit_dialog_rest.png")
