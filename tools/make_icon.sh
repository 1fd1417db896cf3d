#!/usr/bin/env bash
# Draws the program icon (a map pin over a ruler) into data/Data/zelmar.png.
set -euo pipefail
out=${1:-$(dirname "$0")/../data/Data/zelmar.png}
convert -size 64x64 xc:none \
  -fill '#2e7d32' -draw 'roundrectangle 2,40 62,58 4,4' \
  -stroke white -strokewidth 2 \
  -draw 'line 10,40 10,48' -draw 'line 20,40 20,45' -draw 'line 30,40 30,48' \
  -draw 'line 40,40 40,45' -draw 'line 50,40 50,48' \
  -stroke none -fill '#d32f2f' -draw 'circle 32,18 32,4' \
  -draw 'polygon 22,24 42,24 32,40' \
  -fill white -draw 'circle 32,18 32,12' \
  "$out"
