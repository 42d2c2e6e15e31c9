"""Where the spa screen puts each of its images: the face and tool table, the spots, the tool
panel's icons, the page buttons, the video-ad button and the settings panel.

Positions are the game's design positions (768 x 1024, Y up), copied from the screen's tables;
every image is drawn centred on its position, so an image's pixel size is its box on screen.
"""

W, H = 768, 1024

# The face and tool table in build order: (member, file, x, y, f, z, note).
# note: "hidden" (created invisible), "opacity0", "scale0" or "rot180".
TABLE = [
    ("background", "spa_I Pad Size.png", 384, 512, 1.0, 0, ""),
    ("eye_white", "Eye White part.png", 368.025818, 708.677002, 1.0, 0, ""),
    ("left_eye_ball", "Left Eye Balla.png", 274.179962, 704.683533, 1.0, 0, ""),
    ("right_eye_ball", "Right Eye Ball.png", 466.863495, 705.681885, 1.0, 0, ""),
    ("character", "spa_character.png", 373.017639, 552.9328, 1.0, 0, ""),
    ("head_towel", "Towel.png", 368.025818, 842.457214, 1.0, 0, ""),
    ("lips", "Lips.png", 374.015961, 553.931152, 1.0, 0, ""),
    ("bottom_panel_low", "Penal.png", 384, 57, 1.0, 0, ""),
    ("bottom_panel_high", "Penal.png", 384.997955, 200.483749, 1.0, 0, ""),
    ("dirt_layer", "Face-Dirty-Mask.png", 372.019257, 667.744202, 1.0, 0, ""),
    ("brow_hair_1", "Hair-1_Left-Eye-Brow'.png", 248.222595, 800.526123, 1.0, 0, ""),
    ("brow_hair_2", "Hair-2_Left-Eye-Brow.png", 293.148804, 783.554016, 1.0, 0, ""),
    ("brow_hair_3", "hair-3_Left-Eye-Brow.png", 303.132416, 785.55072, 1.0, 0, "rot180"),
    ("brow_hair_4", "Hair-1_Right-Wyw-Brow.png", 445.897919, 783.554016, 1.0, 0, ""),
    ("brow_hair_5", "Hair-2_Right-Eye-Brow.png", 475.848755, 793.537598, 1.0, 0, ""),
    ("brow_hair_6", "Hair-3_Right-Eye-Brow.png", 517.779846, 788.545776, 1.0, 0, ""),
]

PIMPLES = [(253.214417, 650.714722), (296.14389, 585.831116), (496.814331, 650.729431),
           (436.912689, 545.904907), (392.984833, 685.673706), (407.960205, 840.414612)]
DROPS = [(318.107819, 808.513), (383.999573, 805.517883), (454.883179, 814.503174),
         (505.79953, 604.847534), (463.868408, 536.958984), (330.088135, 509.004913),
         (270.186523, 564.913086), (299.138977, 632.801575), (381.004486, 630.804871),
         (377.011047, 726.647461)]

STAR = "1471709227_Star Red.png"
TABLE += [("pimple_dot_%d" % (i + 1), "Pimple-Dots'.png", x, y, 1.0, 0, "") for i, (x, y) in enumerate(PIMPLES)]
TABLE += [("pimple_%d" % (i + 1), "Pimple.png", x, y, 1.0, 0, "") for i, (x, y) in enumerate(PIMPLES)]
TABLE += [
    ("left_dark_circle", "Left Eye Dark part.png", 270.186523, 690.719604, 1.0, 0, ""),
    ("right_dark_circle", "Right Eye Dark Part.png", 472.853668, 690.718018, 1.0, 0, ""),
    ("bottom_next", "down_panal_next_button.png", 735000.422363, 380.334534, 1.0, 0, ""),
    ("bottom_back", "down_panal_back_button.png", -50, 360.334534, 1.0, 0, ""),
    ("mask_layer_1", "Face Mask.png", 381, 660, 1.0, 0, "opacity0"),
    ("cream1_tip", STAR, 154.376724, -2000, 0.7, 500, "hidden"),
    ("cream1_applier", "Cream Applier.png", 154.376724, -2000, 1.0, 500, ""),
]
TABLE += [("water_drop_%d" % (i + 1), "Water_Drop.png", x, y, 1.0, 0, "scale0") for i, (x, y) in enumerate(DROPS)]
TABLE += [
    ("shower1_tip", STAR, 414.948761, -2000, 0.6, 0, "hidden"),
    ("shower1_spray", "shower_particle.plist", 414.948761, -2000, 1.0, 500, ""),
    ("shower1", "Shower.png", 514.948761, -5000, 1.0, 500, ""),
    ("towel1", "Towel Use.png", 665.53717, -5000, 1.0, 500, ""),
    ("dark_remover_tip", STAR, 665.53717, -2000, 0.8, 0, "hidden"),
    ("dark_remover", "Eye Dark Part Remover.png", 665.53717, -2000, 1.0, 500, ""),
    ("dot_remover_tip", STAR, 665.53717, -2000, 0.9, 0, "hidden"),
    ("dot_remover", "Pimple Dot remover.png", 665.53717, -2000, 1.0, 500, ""),
    ("pimple_remover_tip", STAR, 665.53717, -2000, 0.8, 0, "hidden"),
    ("pimple_remover", "Pimple Remover_Use.png", 665.53717, -2000, 1.0, 500, ""),
    ("tweezers_tip", STAR, 665.53717, -2000, 0.8, 0, "hidden"),
    ("tweezers", "Twizzer_use.png", 665.53717, -2000, 1.0, 500, ""),
    ("steamer", "Stemer.png", 665.53717, -2000, 1.0, 500, ""),
    ("steam", "steam.plist", 665.53717, -2200, 1.0, 501, ""),
    ("towel4", "Towel Use.png", 665.53717, -2000, 1.0, 500, ""),
    ("left_eye_cucumber", "LEft Cuce Use.png", 276.176697, 705.681885, 1.0, 0, "hidden"),
    ("right_eye_cucumber", "Right Cuce Use.png", 471.855286, 697.695007, 1.0, 0, "hidden"),
    ("left_cucumber", "LEft Cuce Use.png", 665.53717, -2000, 1.0, 101, ""),
    ("right_cucumber", "Right Cuce Use.png", 665.53717, -2000, 1.0, 101, ""),
    ("shower3_star", STAR, 414.948761, -2000, 0.6, 0, "hidden"),
    ("shower3_spray", "shower_particle.plist", 414.948761, -2000, 1.0, 500, ""),
    ("shower3", "Shower.png", 414.948761, -5000, 1.0, 500, ""),
    ("towel3", "Towel Use.png", 665.53717, -2000, 1.0, 500, ""),
    ("mask_layer_2", "Cream 2 Face mask.png", 379, 657, 1.0, 0, "opacity0"),
    ("cream2_tip", STAR, 364.03241, -2000, 0.8, 0, "hidden"),
    ("cream2_applier", "Cream 2 Applier.png", 364.03241, -2000, 1.0, 500, ""),
    ("shower2_tip", STAR, 4140.948761, -2000, 0.6, 0, "hidden"),
    ("shower2_spray", "shower_particle.plist", 414.948761, -2000, 1.0, 500, ""),
    ("shower2", "Shower.png", 414.948761, -5000, 1.0, 500, ""),
    ("towel2", "Towel Use.png", 6650.53717, -2000, 1.0, 500, ""),
    ("lotion_sparkle", "multicolor_shine_star copy.plist", 2000 * W / 1024.0, 2000 * H / 768.0, 1.0, 0, ""),
    ("lotion_applier", "Applier.png", 665.53717, -2000, 1.0, 500, ""),
]
ROW = {r[0]: r for r in TABLE}

# The tool panel: a container at screen (0, 10) holding the icons in pages of 768 units.
PANEL_OFFSET = (0, 10)
PAGE_W = 768
# (member, file, panel x, panel y, f, page, step)
ICONS = [
    ("cream1_icon", "Face Mask Cream .png", 140.376724, 220.416504, 1.0, 1, 1),
    ("shower1_icon", "Shower.png", 414.948761, 240.496857, 1.0, 1, 2),
    ("towel1_icon", "Towle penal.png", 665.53717, 195.519821, 1.0, 1, 3),
    ("cream2_icon", "Cream 2.png", 768 + 154, 187.549347, 0.9, 2, 4),
    ("shower2_icon", "Shower.png", 768 + 414, 240.549347, 1.0, 2, 5),
    ("towel2_icon", "Towle penal.png", 768 + 665, 195.549347, 1.0, 2, 6),
    ("plate", "Plate.png", 1686, 200.416504, 1.0, 3, None),
    ("left_cucumber_icon", "Cuce 1 Plate.png", 1646, 230.416504, 1.0, 3, 7),
    ("right_cucumber_icon", "Cuce 2 Plate.png", 1721, 230.416504, 1.0, 3, 8),
    ("shower3_icon", "Shower.png", 1936, 240.549347, 1.0, 3, 9),
    ("towel3_icon", "Towle penal.png", 2191, 185.549347, 1.0, 3, 10),
    ("pimple_remover_icon", "Pimple Remover Penal.png", 2458, 177.549347, 1.0, 4, 11),
    ("dot_remover_icon", "Pimple Dot remover.png", 2718, 177.549347, 1.0, 4, 12),
    ("tweezers_icon", "Twizzer.png", 2969, 177.549347, 1.0, 4, 13),
    ("dark_remover_icon", "Eye Dark Part Remover.png", 3222, 220.416504, 0.9, 5, 14),
    ("lotion_icon", "Face Lotion Penal.png", 3642, 250.416504, 0.9, 5, 15),
    ("steamer_icon", "Stemer.png", 4040, 258.416504, 1.0, 6, 16),
    ("towel4_icon", "Towle penal.png", 4505, 195.519821, 1.0, 6, 17),
]

# Every place the two page buttons are put, parked ones included (design units).
NEXT_BUTTON = "down_panal_next_button.png"
BACK_BUTTON = "down_panal_back_button.png"
NEXT_AT = [(735000.422363, 380.334534), (735.422363, 380.334534), (1500, 360.334534)]
BACK_AT = [(-50, 360.334534), (30, 380.334534), (-30, 360.334534)]

VIDEO = ("video_ads_button.png", 700.430603, 948.25061, (0.9, 1.0))   # pulses between the two scales
# The settings panel: home, the fold-out row, the toggle at 1.2 and the other four at 1.0.
SETTINGS_HOME = (60, 960)
SETTINGS_STEP = 120
SETTINGS_FILES = ["Setting-Button.png", "Menu-Button.png", "Sound-On.png", "main_Share-Button.png", "More.png"]
SETTINGS_ALT = {"Sound-On.png": "Sound-Off.png"}

# Tools while held: the tool sprite sits under the finger; the tip marker (the star, scaled by
# its row's f) is its active spot, at these offsets from the tool's centre (design units, Y up).
# step: (tool member, tool file, tip member, tip offset, f)
TOOLS = {
    1: ("cream1_applier", "Cream Applier.png", "cream1_tip", (0, 0), 0.7),
    2: ("shower1", "Shower.png", "shower1_tip", (-65, 15), 0.6),
    3: ("towel1", "Towel Use.png", None, None, None),
    4: ("cream2_applier", "Cream 2 Applier.png", "cream2_tip", (0, 0), 0.8),
    5: ("shower2", "Shower.png", "shower2_tip", (-65, 15), 0.6),
    6: ("towel2", "Towel Use.png", None, None, None),
    7: ("left_cucumber", "LEft Cuce Use.png", None, None, None),
    8: ("right_cucumber", "Right Cuce Use.png", None, None, None),
    9: ("shower3", "Shower.png", "shower3_star", (-65, 15), 0.6),
    10: ("towel3", "Towel Use.png", None, None, None),
    11: ("pimple_remover", "Pimple Remover_Use.png", "pimple_remover_tip", (-110, 15), 0.8),
    12: ("dot_remover", "Pimple Dot remover.png", "dot_remover_tip", (-70, 5), 0.9),
    13: ("tweezers", "Twizzer_use.png", "tweezers_tip", (-80, 10), 0.8),
    14: ("dark_remover", "Eye Dark Part Remover.png", "dark_remover_tip", (-45, 80), 0.8),
    15: ("lotion_applier", "Applier.png", None, None, None),
    16: ("steamer", "Stemer.png", None, None, None),
    17: ("towel4", "Towel Use.png", None, None, None),
}
SPRAY_OFFSET = (-10, 50)      # the shower's spray emitter

# Files drawn for the shared bottom bar by the makeup table's art, not here.
SHARED = [NEXT_BUTTON, BACK_BUTTON]


def outputs():
    """Every image file the spa build writes into resources/."""
    names = []
    for r in TABLE:
        if r[1].endswith(".png") and r[1] not in SHARED and r[1] not in names:
            names.append(r[1])
    for r in ICONS:
        if r[1] not in names:
            names.append(r[1])
    return names
