"""Composed mock-ups of the menu screens at their table positions, for looking at the art."""
from sheets import load, panel, place, row, screen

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
