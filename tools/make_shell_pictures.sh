#!/usr/bin/env bash
# Draws the pictures and cursors the windows load from the Data folder: the slider track, the
# map centre mark, and the pointer shapes for measuring, drawing, dragging and colour picking.
# Needs ImageMagick and python3. Output: data/Data/ (or the folder given as $1).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here/../data/Data}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Slider track 95 x 20: a sunken groove with tick marks.
convert -size 95x20 xc:none \
  -fill '#c8ccd2' -stroke '#7a808a' -strokewidth 1 -draw 'roundrectangle 1,7 93,12 3,3' \
  -stroke '#9aa0a8' -draw 'line 1,16 1,19' -draw 'line 24,16 24,19' -draw 'line 47,16 47,19' \
  -draw 'line 70,16 70,19' -draw 'line 93,16 93,19' \
  "$out/slider.png"

# Centre mark 32 x 32: a red ring with a cross.
convert -size 32x32 xc:none \
  -stroke '#e01010' -strokewidth 2 -fill none -draw 'circle 16,16 16,5' \
  -draw 'line 16,0 16,10' -draw 'line 16,22 16,31' -draw 'line 0,16 10,16' -draw 'line 22,16 31,16' \
  -fill '#e01010' -stroke none -draw 'circle 16,16 16,14' \
  "$out/Marker2.png"

cur() { # name hotx hoty convert-drawing-args...
  local name=$1 hx=$2 hy=$3; shift 3
  convert -size 32x32 xc:none "$@" "$tmp/$name.png"
  convert "$tmp/$name.png" -depth 8 "rgba:$tmp/$name.raw"
  python3 "$here/png_to_cur.py" "$tmp/$name.raw" 32 32 "$hx" "$hy" "$out/$name.cur"
}

# Pen: a slanted pen whose tip is the hot spot (bottom left).
cur pen 1 30 -stroke black -strokewidth 1 -fill '#3060c0' -draw 'polygon 4,24 24,4 28,8 8,28' \
  -fill '#f0d080' -draw 'polygon 1,30 4,24 8,28' -fill black -draw 'point 1,30'
# Eraser: a two-coloured block, hot spot at its left edge.
cur keshigomu 2 16 -stroke black -strokewidth 1 -fill '#f07890' -draw 'rectangle 2,10 18,22' \
  -fill '#5a8ce0' -draw 'rectangle 18,10 29,22'
# Drag: four arrows, hot spot in the middle.
cur Drag 16 16 -stroke black -strokewidth 2 -draw 'line 16,2 16,30' -draw 'line 2,16 30,16' \
  -fill black -stroke none -draw 'polygon 16,0 11,6 21,6' -draw 'polygon 16,31 11,25 21,25' \
  -draw 'polygon 0,16 6,11 6,21' -draw 'polygon 31,16 25,11 25,21'
# Dropper for colour picking: tip at the bottom left.
cur spoit 1 30 -stroke black -strokewidth 1 -fill '#d0e8ff' -draw 'polygon 2,29 18,13 22,17 6,31' \
  -fill '#404040' -draw 'roundrectangle 19,4 28,13 2,2' -draw 'line 17,12 23,18'

# Direction cursors: the hot spot is the arrow's tip, the figure sits on the other side.
car() { # name hx hy
  local name=$1 hx=$2 hy=$3
  cur "$name" "$hx" "$hy" -stroke black -strokewidth 2 -draw "line $hx,$hy 16,16" \
    -fill black -stroke none -draw "circle $hx,$hy $((hx > 16 ? hx - 2 : hx + 2)),$hy" \
    -fill '#d02020' -stroke black -strokewidth 1 -draw 'roundrectangle 8,14 24,22 2,2' \
    -draw 'polygon 11,14 14,9 20,9 22,14' -fill black -draw 'circle 12,23 12,21' -draw 'circle 21,23 21,21'
}
car car_UpLeft 0 0
car car_UpRight 31 0
car car_DownLeft 0 31
car car_DownRight 31 31
person() { # name hx hy
  local name=$1 hx=$2 hy=$3
  cur "$name" "$hx" "$hy" -stroke black -strokewidth 2 -draw "line $hx,$hy 16,12" \
    -fill '#206020' -stroke '#206020' -draw 'circle 16,8 16,5' -strokewidth 3 \
    -draw 'line 16,11 16,21' -draw 'line 16,21 11,30' -draw 'line 16,21 21,30' -draw 'line 10,15 22,15'
}
person man_L 0 0
person man_R 31 0
bike() { # name hx hy
  local name=$1 hx=$2 hy=$3
  cur "$name" "$hx" "$hy" -stroke black -strokewidth 2 -draw "line $hx,$hy 16,14" \
    -fill none -stroke '#1040a0' -strokewidth 2 -draw 'circle 9,24 9,19' -draw 'circle 23,24 23,19' \
    -draw 'line 9,24 16,17' -draw 'line 16,17 23,24' -draw 'line 16,17 14,13'
}
bike bike_L 0 0
bike bike_R 31 0
echo "pictures written to $out"
