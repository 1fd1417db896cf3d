#!/usr/bin/env bash
# Memo drawing end to end: memo mode; pen, line, single and double arrow, ellipse and rectangle
# drawn with the right button and committed; a fill inside the rectangle; the eraser across the
# pen line; a highlighter stroke; the map dragged by a known offset (the drawings must move with
# it); a copy selection whose menu item under the pointer turns dark green and whose "コピー"
# puts on the clipboard a picture of the frame's size showing what was on the screen there
# (read back with xclip); a selection whose "クリア" erases exactly the framed area. Pixels come
# from screenshots of the root window. KEEP_WORK=1 keeps the work folder with the screenshots.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() {
  show_output "$work/run.out"
}

start_private_display 240 290
use_private_home
export ZELMAR_DUMP_STATE=$work/state.ini
export ZELMAR_FILE_ANSWER=$work/route.txt # closing offers to save the route table

use_offline_map_pages

mkdir -p "$data_folder"
cat >"$config" <<INI
[Form]
Width=1400
Height=900
Left=0
Top=0
INI

right_click_at() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 3; sleep 0.4; }
# A right-button drag on the canvas from (x1, y1) to (x2, y2) in ten steps; "ctrl" as a fifth
# argument holds [Ctrl] (a copy selection).
right_drag() {
  local i
  [ "${5:-}" = ctrl ] && xdotool keydown ctrl
  xdotool mousemove "$(sx "$1")" "$(sy "$2")"; sleep 0.2
  xdotool mousedown 3; sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove "$(sx $(($1 + ($3 - $1) * i / 10)))" "$(sy $(($2 + ($4 - $2) * i / 10)))"
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 3; sleep 0.3
  [ "${5:-}" = ctrl ] && xdotool keyup ctrl
  sleep 0.2
}
# A left click on an empty part of the map commits what is pending.
commit() { click_at "$(sx 900)" "$(sy 120)"; }
at() { pixel "$work/$1.png" "$(sx "$2")" "$(sy "$3")"; } # screenshot canvas-x canvas-y
expect_pixel() { # screenshot x y colour what
  local p
  p=$(at "$1" "$2" "$3")
  [ "$p" = "$4" ] || fail "$5: pixel ($2, $3) of $1 is $p, expected $4"
}
expect_not_pixel() { # screenshot x y colour what
  local p
  p=$(at "$1" "$2" "$3")
  [ "$p" != "$4" ] || fail "$5: pixel ($2, $3) of $1 is still $p"
}
sky='#87CEEB'

start_program run
wait_started
[ "$cw" -gt 950 ] && [ "$ch" -gt 650 ] || fail "map area too small for the scenario: ${cw}x${ch}"

click_centre RadioButtonMemo
sleep 1
shot map

# 1. Pen: a stroke from (100, 100) to (300, 100).
right_drag 100 100 300 100
shot pen
expect_pixel pen 200 100 "$sky" "pen stroke"

# 2. Line from (100, 200) to (300, 260), pending until a click elsewhere commits it.
click_centre RadioButtonMemoLine
right_drag 100 200 300 260
commit
shot line
expect_pixel line 200 230 "$sky" "line"

# 3. Arrow from (100, 330) to (300, 330): its head is at the start.
click_centre RadioButtonSingleArrow
right_drag 100 330 300 330
commit
shot arrow
expect_pixel arrow 200 330 "$sky" "arrow shaft"
expect_pixel arrow 111 337 "$sky" "arrow head at the start"
expect_not_pixel arrow 289 337 "$sky" "no head at the pointer end"

# 3b. Double arrow from (100, 410) to (300, 410): heads at both ends.
click_centre RadioButtonBothArrow
right_drag 100 410 300 410
commit
shot both_arrows
expect_pixel both_arrows 200 410 "$sky" "double arrow shaft"
expect_pixel both_arrows 111 417 "$sky" "double arrow head at the start"
expect_pixel both_arrows 289 417 "$sky" "double arrow head at the pointer end"

# 4. Ellipse in (400, 100)–(600, 250) and 5. rectangle in (400, 300)–(600, 450).
click_centre RadioButtonMemoEllipse
right_drag 400 100 600 250
commit
click_centre RadioButtonMemoRectangle
right_drag 400 300 600 450
commit
shot shapes
expect_pixel shapes 400 175 "$sky" "ellipse's left end"
expect_not_pixel shapes 500 175 "$sky" "ellipse's inside"
expect_pixel shapes 500 300 "$sky" "rectangle's top edge"
expect_pixel shapes 600 375 "$sky" "rectangle's right edge"

# 6. Fill inside the rectangle.
click_centre CheckBoxFill
click_at "$(sx 500)" "$(sy 375)"
shot fill
expect_pixel fill 500 375 "$sky" "filled rectangle"
expect_pixel fill 420 440 "$sky" "filled rectangle's corner"
expect_not_pixel fill 500 470 "$sky" "below the filled rectangle"

# 7. Eraser across the pen stroke at x = 150.
click_centre CheckBoxKeshigomu
right_drag 150 80 150 120
click_centre CheckBoxKeshigomu
shot eraser
expect_not_pixel eraser 150 100 "$sky" "erased pen stroke"
expect_pixel eraser 250 100 "$sky" "pen stroke beside the eraser"

# 8. Highlighter: a wide translucent free stroke over the map.
click_centre RadioButtonMemoFree
click_centre CheckBoxMarker
right_drag 100 500 300 500
click_centre CheckBoxMarker
shot marker
under=$(at map 200 500)
tint=$(at marker 200 500)
[ "$tint" != "$under" ] && [ "$tint" != "$sky" ] || fail "highlighter: $under under it, $tint shown"
tint_edge=$(at marker 200 506)
[ "$tint_edge" != "$(at map 200 506)" ] || fail "highlighter not 15 pixels wide"

# 9. Drag the map by (50, 40): every drawing moves with it.
xdotool mousemove "$(sx 800)" "$(sy 550)"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove "$(sx 808)" "$(sy 550)"; sleep 0.8
for i in 1 2 3 4 5; do xdotool mousemove "$(sx $((808 + 10 * i)))" "$(sy $((550 + 8 * i)))"; sleep 0.1; done
sleep 0.3
xdotool mouseup 1
for _ in $(seq 30); do
  sleep 0.5
  shot dragged
  [ "$(at dragged 550 340)" = "$sky" ] && break
done
expect_pixel dragged 550 340 "$sky" "rectangle's top edge after the drag"
expect_pixel dragged 550 415 "$sky" "fill after the drag"
expect_pixel dragged 450 215 "$sky" "ellipse after the drag"
expect_pixel dragged 250 140 "$sky" "pen stroke after the drag"
expect_pixel dragged 250 270 "$sky" "line after the drag"
expect_not_pixel dragged 500 300 "$sky" "rectangle left where it was"

# 10. Copy: a selection of 200 × 60 pixels dragged over the lower right of the moved rectangle
# and its fill, so a frame of 220 × 80 at (550, 440).
right_drag 560 450 760 510 ctrl
shot selection
right_click_at "$(sx 660)" "$(sy 480)" # the menu opens at the click
shot menu
# The item under the pointer is written in dark green, the others in black.
xdotool mousemove "$(sx 700)" "$(sy 491)"; sleep 0.4
shot menu_hover
ink_count() { # screenshot x y w h colour: pixels of that colour in the drawing-area rectangle
  convert "$work/$1.png" -crop "$4x$5+$(sx "$2")+$(sy "$3")" +repage -depth 8 -format %c histogram:info: |
    awk -v c="$6 " 'index(toupper($0), toupper(c)) { n = $1 + 0 } END { print n + 0 }'
}
[ "$(ink_count menu_hover 665 481 90 20 '#006400')" -gt 5 ] || fail "the item under the pointer is not dark green"
[ "$(ink_count menu_hover 665 503 90 20 '#006400')" = 0 ] || fail "an item away from the pointer is dark green"
[ "$(ink_count menu_hover 665 503 90 20 '#000000')" -gt 5 ] || fail "the items away from the pointer are not black"
click_at "$(sx 700)" "$(sy 491)"       # "コピー": the first item
sleep 1
xclip -selection clipboard -t TARGETS -o >"$work/targets.txt" 2>&1 || true
grep -q 'image/png' "$work/targets.txt" || fail "no picture on the clipboard: $(cat "$work/targets.txt")"
xclip -selection clipboard -t image/png -o >"$work/clip.png"
size=$(identify -format '%wx%h' "$work/clip.png")
[ "$size" = 220x80 ] || fail "clipboard picture is $size, expected 220x80"
# The picture is what the user saw there before selecting: map and drawings, without the
# selection's tint and outline.
convert "$work/dragged.png" -crop "220x80+$(sx 550)+$(sy 440)" +repage "$work/seen.png"
differing=$(compare -metric AE -fuzz 2% "$work/clip.png" "$work/seen.png" null: 2>&1 || true)
echo "copied picture: $differing of 17600 pixels differ from the screen"
[ "${differing%%.*}" -le 20 ] 2>/dev/null || fail "the copied picture is not what was on the screen ($differing pixels differ)"
[ "$(pixel "$work/clip.png" 50 20)" = "$sky" ] || fail "the copied picture lacks the fill"
shot copied
expect_pixel copied 550 340 "$sky" "drawings after the copy"

# 11. Clear: a selection over the right half of the moved rectangle, (560, 320)–(680, 420), frame
# (550, 310)–(690, 430); "クリア" is the second item.
right_drag 560 320 680 420 ctrl
right_click_at "$(sx 620)" "$(sy 370)"
shot clear_menu
click_at "$(sx 660)" "$(sy 400)"       # "クリア": the second item
shot cleared
expect_not_pixel cleared 600 340 "$sky" "rectangle's top edge inside the cleared frame"
expect_not_pixel cleared 600 400 "$sky" "fill inside the cleared frame"
expect_pixel cleared 545 400 "$sky" "fill just left of the cleared frame"
expect_pixel cleared 500 340 "$sky" "rectangle's top edge left of the cleared frame"
expect_pixel cleared 650 488 "$sky" "rectangle's bottom edge below the cleared frame"

wid=$(xdotool search --onlyvisible --pid "$pid" --name "$main_window_name" | head -n1)
close_and_wait "$wid" "$pid"
echo "memo tools: ok"
