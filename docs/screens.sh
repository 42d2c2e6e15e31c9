#!/bin/sh
# Remakes docs/screens.png, the README's picture of the screens, from the headless demo's
# shots: the main menu, the activity strip, the spa, the makeup table, the wardrobe and the
# photo view, side by side. Needs a built game (./play --headless builds one) and ImageMagick.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
MF_PROBE_URL=http://127.0.0.1:9/ SDL_AUDIODRIVER=dummy \
  "${MF_BUILD:-$root/build}/apps/moonfeast" --headless --shots "$shots" >/dev/null 2>&1
cd "$shots"
convert 01_main_menu.png 02_activities.png 04_spa_shower.png 06_makeup_look.png \
  08_dressup_dressed.png 09_photo.png -resize 256x341! +append "$root/docs/screens.png"
