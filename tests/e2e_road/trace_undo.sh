#!/usr/bin/env bash
# Taking back what was traced, end to end on our offline Google page: [Backspace] after a resume
# click and some tracing leaves the screen over the map, the saved map picture and the running
# length exactly as they were at the click; again, and the leg is back at its start; the same
# after the map was dragged and after it was zoomed in a pause ([Ctrl]+[Z] there); a finished leg
# holds only what was left, with no jump counted. KEEP_WORK=1 keeps the work folder.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work/run.out"; }

start_private_display 410 460
use_private_home
export ZELMAR_DUMP_STATE=$work/state.ini
printf '%s\n' "$work/pic1.png" "$work/pic2.png" >"$work/answers"
export ZELMAR_FILE_ANSWERS=$work/answers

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
[ShowRoadLine]
Value=1
INI

line_colour='#87CEEB'
# The drawing area as the screen shows it now.
canvas() { import -window root -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/$1.png"; }
# Pixels that differ between two pictures of one size.
differing() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
expect_same() { # picture picture what
  local n
  n=$(differing "$work/$1.png" "$work/$2.png")
  [ "$n" = 0 ] || fail "$3: $n pixels differ from the capture at the click ($1, $2)"
}
# Whether the pixel is the line's colour (within what smooth scaling leaves of it).
is_line() { # picture x y
  local c i d
  c=$(pixel "$work/$1.png" "$2" "$3")
  [ -n "$c" ] || return 1
  for i in 1 3 5; do
    d=$((16#${c:i:2} - 16#${line_colour:i:2}))
    [ "$d" -le 12 ] && [ "$d" -ge -12 ] || return 1
  done
}
no_line_along() { # picture x0 y0 x1 y1 (a horizontal or vertical run)
  local x y
  for x in $(seq "$2" 10 "$4"); do for y in $(seq "$3" 10 "$5"); do
    ! is_line "$1" "$x" "$y" || fail "$1: the line is still at ($x, $y)"
  done; done
}
length() { value Line Length; }
# The dump is rewritten four times a second: a value is read once it has settled.
settled_length() { sleep 0.6; length; }
# The pointer moved a pixel away and back: the length label shows the running figure (as on
# every move) without a segment being drawn.
jiggle() { # x y
  xdotool mousemove "$(sx $(($1 + 1)))" "$(sy "$2")"; sleep 0.2
  xdotool mousemove "$(sx "$1")" "$(sy "$2")"; sleep 0.5
}
menu() { xdotool key --delay 300 "alt+f" "$@"; sleep 0.5; } # File menu, then the item keys
wait_file() { for _ in $(seq 50); do [ -s "$1" ] && return 0; sleep 0.2; done; fail "no $1"; }
undo() { xdotool key "${1:-BackSpace}"; sleep 0.8; }

start_program run
wait_started

click_centre RadioButtonSokutei
sleep 1
click_centre Tab1
click_centre NumberBoxLength0
click_centre Tab0
sleep 0.5

# ---- leg 1: start, trace, pause, resume, trace, take back twice ----
click_at "$(sx 200)" "$(sy 300)"
[ "$(value Overlay GettingRoadLength)" = 1 ] || fail "the click did not start a measurement"
jiggle 200 300
canvas at_start
start_len=$(settled_length)
trace 200 300 400 300
xdotool click 3; sleep 1 # pause
click_at "$(sx 400)" "$(sy 300)" # resume at the stop point
wait_value Overlay Pause 0
jiggle 400 300
canvas at_resume
resume_len=$(settled_length)
menu s p # 保存 → 地図経路・メモ画像
wait_file "$work/pic1.png"

trace 400 300 400 400
canvas traced
[ "$(pixel "$work/traced.png" 400 350)" = "$line_colour" ] || fail "no traced line at (400, 350)"
traced_len=$(settled_length)
[ "$traced_len" != "$resume_len" ] || fail "tracing did not add to the length ($traced_len)"

undo
canvas undone1
expect_same at_resume undone1 "after taking back"
[ "$(settled_length)" = "$resume_len" ] || fail "length $(length) after taking back, at the click $resume_len"
[ "$(value Overlay GettingRoadLength)" = 1 ] || fail "taking back ended the measurement"
menu s p
wait_file "$work/pic2.png"
n=$(differing "$work/pic1.png" "$work/pic2.png")
[ "$n" = 0 ] || fail "the saved map picture differs from the one at the click in $n pixels"
echo "leg 1: the click's length $resume_len, traced $traced_len, taken back: same screen and picture"

# Nothing traced since the resume: the stretch before the pause goes, down to the start.
undo
canvas undone2
expect_same at_start undone2 "after taking back to the start"
[ "$(settled_length)" = "$start_len" ] || fail "length $(length) at the start, expected $start_len"
# At the start there is nothing more to take back.
undo
canvas undone3
expect_same at_start undone3 "after one more [Backspace] at the start"

# ---- leg 1 again from its start: trace, pause, drag, resume, trace, take back ----
s1=$(value Table Shukushaku)
trace 200 300 300 300
xdotool click 3; sleep 1
xdotool mousemove "$(sx 600)" "$(sy 500)"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove "$(sx 608)" "$(sy 500)"; sleep 0.8
for i in 1 2 3 4 5; do xdotool mousemove "$(sx $((608 + 10 * i)))" "$(sy $((500 + 8 * i)))"; sleep 0.1; done
sleep 0.3
xdotool mouseup 1
# The line moves with the map by (50, 40).
for _ in $(seq 30); do
  sleep 0.5
  canvas dragged
  [ "$(pixel "$work/dragged.png" 280 340)" = "$line_colour" ] && break
done
[ "$(pixel "$work/dragged.png" 280 340)" = "$line_colour" ] || fail "the line did not move with the drag"
click_at "$(sx 350)" "$(sy 340)" # resume at the moved stop point
wait_value Overlay Pause 0
jiggle 350 340
canvas at_resume_dragged
resume_len=$(settled_length)
trace 350 340 350 440
undo
canvas undone_dragged
expect_same at_resume_dragged undone_dragged "after taking back behind a drag"
[ "$(settled_length)" = "$resume_len" ] || fail "length $(length) after the drag, expected $resume_len"
# Again: the stretch before the drag goes too, and the line with it.
undo
canvas undone_dragged2
is_line dragged 300 340 || fail "no line at (300, 340) after the drag"
no_line_along undone_dragged2 260 340 340 340
[ "$(settled_length)" = "$start_len" ] || fail "length $(length) back at the start, expected $start_len"
# The pointer is at the moved start (250, 340): 100 pixels more, and the leg ends there.
trace 250 340 350 340
click_at "$(sx 350)" "$(sy 340)"
sleep 2
s=$(value Table Shukushaku)
metres=$(value Rows 0 | cut -f5)
expected=$(awk -v s="$s" 'BEGIN { printf "%.6f", 100 * s }')
awk -v a="$metres" -v b="$expected" 'BEGIN { exit !(a > b - 1e-6 * b && a < b + 1e-6 * b) }' ||
  fail "row 1 holds $metres m, expected $expected (100 pixels at $s m/pixel; before the drag $s1)"
echo "leg 1 after a drag: $metres m, the 100 pixels traced after taking everything back"

# ---- leg 2: trace, pause, zoom in, resume, trace, [Ctrl]+[Z] ----
click_centre Tab0
sleep 1
click_at "$(sx 300)" "$(sy 200)"
[ "$(value Overlay GettingRoadLength)" = 1 ] || fail "the click did not start leg 2"
trace 300 200 400 200
xdotool click 3; sleep 1
xdotool mousemove "$(sx 500)" "$(sy 300)"; sleep 0.3
xdotool click 4 # one wheel notch up: zoom in about the view's centre
# The stop point (400, 200) moves away from the centre, twice as far.
read -r _ _ vw vh <<<"$(rect ImgCanvas)"
zx=$((vw / 2 + (400 - vw / 2) * 2)); zy=$((vh / 2 + (200 - vh / 2) * 2))
for _ in $(seq 30); do
  sleep 0.5
  canvas zoomed
  is_line zoomed $((zx - 20)) "$zy" && break
done
is_line zoomed $((zx - 20)) "$zy" || fail "the line was not zoomed with the map (none left of ($zx, $zy))"
click_at "$(sx "$zx")" "$(sy "$zy")"
wait_value Overlay Pause 0
jiggle "$zx" "$zy"
canvas at_resume_zoomed
resume_len=$(settled_length)
trace "$zx" "$zy" "$zx" $((zy + 100))
undo ctrl+z
canvas undone_zoomed
expect_same at_resume_zoomed undone_zoomed "after taking back behind a zoom"
[ "$(settled_length)" = "$resume_len" ] || fail "length $(length) after the zoom, expected $resume_len"
# In a pause: the stretch before it goes, the measurement stays paused.
xdotool click 3; sleep 1 # (nothing traced since the resume: a pause with the same length)
undo
[ "$(value Overlay Pause)" = 1 ] || fail "taking back in a pause did not stay paused"
canvas undone_zoomed2
no_line_along undone_zoomed2 $((zx - 180)) "$zy" $((zx - 20)) "$zy"
[ "$(settled_length)" = "$start_len" ] || fail "length $(length) after taking back in the pause"
echo "leg 2: taken back behind a zoom, then in a pause down to its start"

# (The program is ended with the work folder; closing it is the other scripts' subject.)
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "trace undo: ok"
