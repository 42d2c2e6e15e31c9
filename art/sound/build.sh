#!/bin/sh
# Rebuilds every sound of the game in resources/ (and the sound check sheets in art/sheets/).
set -eu
cd "$(dirname "$0")"
need=""
for t in espeak-ng:espeak-ng sox:sox lame:lame ffmpeg:ffmpeg; do
  command -v "${t%%:*}" >/dev/null 2>&1 || need="$need ${t#*:}"
done
/usr/bin/python3 -c "import numpy, PIL" 2>/dev/null || need="$need python3-numpy python3-pil"
if [ -n "$need" ]; then
  SUDO=""; [ "$(id -u)" = 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq $need
fi
exec /usr/bin/python3 sounds.py
