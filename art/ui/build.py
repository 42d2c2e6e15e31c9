#!/usr/bin/env python3
"""Rebuilds the menu, button, background and popup images of resources/ and their sheets."""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import buttons  # noqa: E402
import check  # noqa: E402
import dressup_ui  # noqa: E402
import exit_dialog  # noqa: E402
import popup  # noqa: E402
import screens  # noqa: E402
import sheets  # noqa: E402
import tiles  # noqa: E402
import titles  # noqa: E402
import kit  # noqa: E402
from kit import RES  # noqa: E402


def main():
    os.makedirs(RES, exist_ok=True)
    count = 0
    for module, sheet, cols, cell in ((buttons, "ui_buttons.png", 6, 260),
                                      (dressup_ui, "ui_dressup.png", 5, 300),
                                      (popup, "ui_popup.png", 2, 420),
                                      (titles, "ui_titles.png", 3, 700),
                                      (tiles, "ui_tiles.png", 4, 420),
                                      (backgrounds, "ui_backgrounds.png", 4, 420),
                                      (exit_dialog, "ui_exit_dialog.png", 6, 420)):
        made = module.build_all()
        sheets.contact(made, sheet, cols=cols, max_cell=cell)
        count += len(made)
    screens.build_all()
    if not check.run():
        sys.exit(1)
    if "--list" in sys.argv:
        print("\n".join(kit.WRITTEN))
    else:
        print("ui: %d images" % count)


if __name__ == "__main__":
    main()
