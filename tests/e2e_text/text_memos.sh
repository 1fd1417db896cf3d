#!/usr/bin/env bash
# Text memos end to end on our offline Google page: memo mode, the font dialog switched to
# "縦書き", "文字挿入", a click on the map opens the entry box there, "ラーメン" typed, [Enter]
# makes the pending memo and [Enter] commits it; the dialog back to horizontal writing,
# "東京タワー" typed at another place and committed with a click elsewhere. Then the map is
# dragged: every memo moves with it, the route bitmap grows and the origin stays; dragged back,
# the memos return and the origin moves. The text is typed the way a user types it: romaji through
# IBus with Anthy, converted by the input method. Only where IBus or Anthy is missing is it
# pasted from the clipboard instead: xdotool's typing of characters without a key remaps a spare
# key for each one and back at once, and the busy program reads many of those keys after the
# map changed back, so characters go missing. KEEP_WORK=1 keeps the work folder with its
# screenshots (font dialog, pending and committed memos, the moved map).
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work/run.out"; }

start_private_display 300 350
use_private_home
start_japanese_input
export ZELMAR_DUMP_STATE=$work/state.ini
use_offline_map_pages

mkdir -p "$data_folder"
cat >"$config" <<INI
[Form]
Width=1400
Height=900
Left=0
Top=0
[ChangeCursor]
Value=0
INI

memo_colour='#87CEEB'
# Bounding box "x0 y0 x1 y1" (drawing-area coordinates, x1 y1 exclusive) of the pixels selected
# by the ImageMagick operators given, in the drawing-area rectangle x y w h of a screenshot;
# empty when there are none.
box_of() { # x y w h convert-arguments...
  local x=$1 y=$2 w=$3 h=$4 geom
  shift 4
  # A black border keeps the box's edge colour known whatever lies at the picture's corners.
  geom=$(convert "$@" -threshold 50% -bordercolor black -border 1 \
    -format '%[fx:mean>0] %@' info: 2>/dev/null) || return 0
  awk -v ox="$x" -v oy="$y" '$1 == 1 { split($2, g, /[x+]/)
    printf "%d %d %d %d", ox + g[3] - 1, oy + g[4] - 1, ox + g[3] - 1 + g[1], oy + g[4] - 1 + g[2] }' <<<"$geom"
}
crop() { echo "$3x$4+$(sx "$1")+$(sy "$2")"; } # x y w h -> geometry on the screen
# The pixels in the memo colour itself.
memo_box() { # screenshot x y w h
  box_of "$2" "$3" "$4" "$5" "$1" -crop "$(crop "$2" "$3" "$4" "$5")" +repage \
    -fill black +opaque "$memo_colour" -fill white -opaque "$memo_colour"
}
# The pixels a memo changed against a screenshot of the same map without it, its smoothed edges
# and thin strokes included.
ink_box() { # before after x y w h
  box_of "$3" "$4" "$5" "$6" \( "$1" -crop "$(crop "$3" "$4" "$5" "$6")" +repage \) \
    \( "$2" -crop "$(crop "$3" "$4" "$5" "$6")" +repage \) -compose difference -composite \
    -separate -evaluate-sequence max -level 0,4%
}
# Fails unless the memo's box lies near where it is expected.
expect_box_near() { # what got expected tolerance
  local a e
  read -r -a a <<<"$2"; read -r -a e <<<"$3"
  [ "${#a[@]}" = 2 ] && [ "$(((a[0] - e[0]) ** 2 <= $4 ** 2 && (a[1] - e[1]) ** 2 <= $4 ** 2))" = 1 ] ||
    fail "$1 at (${2:-none}), expected near ($3)"
}

# The font dialog: "縦書き" clicked, a screenshot, "OK".
font_dialog_toggle_tategaki() { # screenshot name
  local dlg X Y WIDTH HEIGHT SCREEN WINDOW
  click_centre BtnSetFont
  dlg=$(wait_window "$pid" 50 'フォントの設定') || fail "the font dialog did not open"
  sleep 1
  eval "$(xdotool getwindowgeometry --shell "$dlg")"
  click_at $((X + 240)) $((Y + 121)) # CheckBoxTategaki
  sleep 0.5
  import -window root "$work/$1.png"
  click_at $((X + 268)) $((Y + 306)) # BtnOK
  sleep 0.5
  ! xdotool search --onlyvisible --name 'フォントの設定' >/dev/null 2>&1 || fail "the font dialog stayed open"
}

# Starts a memo at a point of the drawing area and types into its entry box, which shows the
# last text again: that is selected and deleted first. Through the input method the romaji goes
# in as hiragana, the conversion key turns it into the text and [Enter] hands that to the box.
type_memo() { # x y text romaji conversion-key
  click_centre CheckBoxMemoText
  click_at "$(sx "$1")" "$(sy "$2")"
  sleep 0.5
  xdotool key ctrl+a BackSpace
  if [ -n "$japanese_input" ]; then
    xdotool type --delay 150 "$4"
    sleep 0.5
    xdotool key "$5"
    sleep 0.5
    import -window root "$work/input_method_$2.png"
    xdotool key Return
  else
    printf %s "$3" | xclip -selection clipboard
    xdotool key ctrl+v
  fi
  sleep 0.5
}

start_program run
wait_started

# 1. Memo mode; vertical writing in the font dialog. The map as it is, for comparison.
click_centre RadioButtonMemo
sleep 1
font_dialog_toggle_tategaki font_dialog_vertical
import -window root "$work/before.png"

# 2. "ラーメン" at (500, 150): [Enter] makes the pending memo, [Enter] commits it.
type_memo 500 150 "ラーメン" ra-menn F7 # F7: katakana
xdotool key Return; sleep 1
import -window root "$work/vertical_pending.png"
xdotool key Return; sleep 1
import -window root "$work/vertical.png"
read -r vx0 vy0 vx1 vy1 <<<"$(ink_box "$work/before.png" "$work/vertical.png" 420 40 220 300)"
[ -n "${vx1:-}" ] || fail "no vertical memo on the map"
vw=$((vx1 - vx0)) vh=$((vy1 - vy0))
echo "vertical memo: ($vx0, $vy0)-($vx1, $vy1)"
[ "$vh" -gt $((3 * vw)) ] || fail "vertical memo not a column: ${vw}x${vh}"
# Turned about the frame's centre: the frame starts at the click and is as long as the text
# plus its 10-pixel margin, so the column's centre lies half that length right of and below it.
expect_box_near "the vertical memo's centre" "$(((vx0 + vx1) / 2)) $(((vy0 + vy1) / 2))" \
  "$((500 + (vh + 10) / 2)) $((150 + (vw + 10) / 2))" 8
# Four characters stacked top to bottom; the second, ー, stands as a vertical stroke.
read -r bx0 by0 bx1 by1 <<<"$(ink_box "$work/before.png" "$work/vertical.png" "$vx0" $((vy0 + vh / 4 + 2)) "$vw" $((vh / 4 - 4)))"
[ -n "${bx1:-}" ] && [ $((by1 - by0)) -gt $((3 * (bx1 - bx0))) ] ||
  fail "ー is not a vertical stroke: (${bx0:-}, ${by0:-})-(${bx1:-}, ${by1:-})"
read -r vx0 vy0 vx1 vy1 <<<"$(memo_box "$work/vertical.png" 420 40 220 300)"

# 3. Back to horizontal writing; "東京タワー" at (120, 150), committed by a click elsewhere.
font_dialog_toggle_tategaki font_dialog
type_memo 120 150 "東京タワー" toukyoutawa- space
xdotool key Return; sleep 1
import -window root "$work/horizontal_pending.png"
click_at "$(sx 700)" "$(sy 500)"
sleep 1
import -window root "$work/horizontal.png"
read -r hx0 hy0 hx1 hy1 <<<"$(ink_box "$work/before.png" "$work/horizontal.png" 100 130 260 60)"
[ -n "${hx1:-}" ] || fail "no horizontal memo on the map"
echo "horizontal memo: ($hx0, $hy0)-($hx1, $hy1)"
[ $((hx1 - hx0)) -gt $((3 * (hy1 - hy0))) ] || fail "horizontal memo not a line: ($hx0, $hy0)-($hx1, $hy1)"
# The text starts at the click, inside the frame's 5-pixel margin.
expect_box_near "the horizontal memo" "$hx0 $hy0" "125 153" 6
read -r hx0 hy0 hx1 hy1 <<<"$(memo_box "$work/horizontal.png" 100 130 260 60)"

# 4. Drag the map by (50, 40) (in memo mode the left button hands the drag to the page): every
# memo moves with it.
xdotool mousemove "$(sx 700)" "$(sy 500)"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove "$(sx 708)" "$(sy 500)"; sleep 0.8
for i in 1 2 3 4 5; do xdotool mousemove "$(sx $((708 + 10 * i)))" "$(sy $((500 + 8 * i)))"; sleep 0.1; done
sleep 0.3
xdotool mouseup 1
moved=
for _ in $(seq 30); do
  sleep 0.5
  import -window root "$work/after_drag.png"
  read -r mx0 my0 mx1 my1 <<<"$(memo_box "$work/after_drag.png" 440 80 240 320)"
  [ "${mx0:-}" = $((vx0 + 50)) ] && [ "${my0:-}" = $((vy0 + 40)) ] && { moved=1; break; }
done
[ -n "$moved" ] || fail "the vertical memo did not move with the map: ($vx0, $vy0) -> (${mx0:-}, ${my0:-})"
[ "$mx1 $my1" = "$((vx1 + 50)) $((vy1 + 40))" ] || fail "the vertical memo changed its size"
read -r mx0 my0 mx1 my1 <<<"$(memo_box "$work/after_drag.png" 140 170 280 60)"
[ "${mx0:-} ${my0:-} ${mx1:-} ${my1:-}" = "$((hx0 + 50)) $((hy0 + 40)) $((hx1 + 50)) $((hy1 + 40))" ] ||
  fail "the horizontal memo did not move with the map: ($hx0, $hy0) -> (${mx0:-}, ${my0:-})"
# Nothing stays where the memos were before.
[ -z "$(memo_box "$work/after_drag.png" "$vx0" "$vy0" 40 30)" ] || fail "a part of the vertical memo stayed"
[ -z "$(memo_box "$work/after_drag.png" "$hx0" "$hy0" 40 30)" ] || fail "a part of the horizontal memo stayed"

# The drawings' origin in the route bitmap: content moved right and down lands further into a
# route bitmap grown by the drag, and the origin stays where it was.
wait_value Overlay GentenPos 0,0
wait_value Overlay RootBTM "$((cw + 50))x$((ch + 40))"

# 4b. Drag it back by (-50, -40): the memos are where they were typed, and now the origin moved
# instead (the route bitmap grows by every drag, either way).
xdotool mousemove "$(sx 700)" "$(sy 500)"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove "$(sx 692)" "$(sy 500)"; sleep 0.8
for i in 1 2 3 4 5; do xdotool mousemove "$(sx $((692 - 10 * i)))" "$(sy $((500 - 8 * i)))"; sleep 0.1; done
sleep 0.3
xdotool mouseup 1
back=
for _ in $(seq 30); do
  sleep 0.5
  import -window root "$work/dragged_back.png"
  read -r mx0 my0 mx1 my1 <<<"$(memo_box "$work/dragged_back.png" 420 40 220 300)"
  [ "${mx0:-} ${my0:-}" = "$vx0 $vy0" ] && { back=1; break; }
done
[ -n "$back" ] || fail "the vertical memo did not come back: ($vx0, $vy0) -> (${mx0:-}, ${my0:-})"
wait_value Overlay GentenPos 50,40
wait_value Overlay RootBTM "$((cw + 100))x$((ch + 80))"

# 5. Close; the entry box keeps the last text typed.
wid=$(xdotool search --onlyvisible --pid "$pid" --name "$main_window_name" | head -n1)
close_and_wait "$wid" "$pid"
typed=$(value Overlay EditMemoText)
echo "last text: $typed; drawings' origin $(value Overlay GentenPos)"
[ "$typed" = "東京タワー" ] || fail "the entry box holds '$typed'"
if [ -n "$japanese_input" ]; then how="typed through IBus with Anthy"; else how="pasted, no input method"; fi
echo "text memos: ok (text $how)"
