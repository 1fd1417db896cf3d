#!/usr/bin/env bash
# One road measurement end to end: measuring mode, row 1 picked, a start click, a traced path of
# known pixels, a right-click pause, the map dragged by a known offset (the drawn line must move
# with it), resume at the moved stop point, more tracing, the end click. The row's distance,
# unit, time and arrival must follow from the page's scale; the state comes from the program's
# ZELMAR_DUMP_STATE file, the line from a screenshot. KEEP_WORK=1 keeps the work folder.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work/run.out"; }

start_private_display 240 290
use_private_home
export ZELMAR_FILE_ANSWER=$work/route.txt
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
Value=1
[ShowRoadLine]
Value=1
INI

start_program run
wait_started

# 1. Measuring mode, then the first row's distance box on the route table tab.
click_centre RadioButtonSokutei
sleep 1
click_centre Tab1
click_centre NumberBoxLength0
click_centre Tab0
sleep 0.5

# 2. Start at (200, 300), 200 pixels to the right, pause.
click_at "$(sx 200)" "$(sy 300)"
sleep 0.5
# The scale the first part is measured with (the start rewrote the row's box, and the dump).
[ "$(value Overlay GettingRoadLength)" = 1 ] || fail "the click did not start a measurement"
s1=$(value Table Shukushaku)
trace 200 300 400 300
import -window root "$work/traced.png"
xdotool click 3; sleep 1
import -window root "$work/paused.png"

# 3. Drag the map by (50, 40): the press is handed over to the page after the first move.
xdotool mousemove "$(sx 600)" "$(sy 500)"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove "$(sx 608)" "$(sy 500)"; sleep 0.8
for i in 1 2 3 4 5; do xdotool mousemove "$(sx $((608 + 10 * i)))" "$(sy $((500 + 8 * i)))"; sleep 0.1; done
sleep 0.3
xdotool mouseup 1
# The program reads the drag distance from the page and moves the route: the first part of the
# line then runs from (250, 340) to (450, 340), and nothing is left where it was.
for _ in $(seq 30); do
  sleep 0.5
  import -window root "$work/after_drag.png"
  line=$(pixel "$work/after_drag.png" "$(sx 320)" "$(sy 340)")
  [ "$line" = "#87CEEB" ] && break
done
old=$(pixel "$work/after_drag.png" "$(sx 320)" "$(sy 300)")
[ "$line" = "#87CEEB" ] || fail "moved line not found at (320, 340): $line"
[ "$old" != "#87CEEB" ] || fail "the line stayed where it was before the drag"

# 4. Resume at the moved stop point, 100 pixels down, end.
click_at "$(sx 450)" "$(sy 340)"
trace 450 340 450 440
import -window root "$work/before_end.png"
click_at "$(sx 450)" "$(sy 440)"
sleep 2

# 5. Close the way a user does (the table is saved to the answered file), then read the state.
wid=$(xdotool search --onlyvisible --pid "$pid" --name "$main_window_name" | head -n1)
close_and_wait "$wid" "$pid"

s=$(value Table Shukushaku)
zoom=$(value Table OldZoom)
echo "scale before the drag $s1, after it $s (the page's scale follows the latitude of the centre)"
row=$(value Rows 0)
IFS=$'\t' read -r dist unit hour arrive metres mode _ <<<"$row"
echo "scale $s m/pixel at zoom $zoom; row 1: $dist $unit $hour $arrive ($metres m)"
# The page's scale: Web Mercator metres per pixel at the map's latitude (about 35.7 degrees).
awk -v s="$s1" -v z="$zoom" 'BEGIN { m = 156543.03392 * cos(35.68 * 3.14159265 / 180) / 2 ^ z;
  exit !(s > m * 0.97 && s < m * 1.03) }' || fail "scale $s does not match zoom $zoom"
# 200 pixels committed at the pause with the first scale, 100 after it; the distance between the
# stop point and the resume point is not counted.
expected=$(awk -v a="$s1" -v b="$s" 'BEGIN { printf "%.6f", 200 * a + 100 * b }')
awk -v a="$metres" -v b="$expected" 'BEGIN { exit !(a > b - 1e-6 * b && a < b + 1e-6 * b) }' ||
  fail "row holds $metres m, expected $expected"
exp_text=$(awk -v m="$expected" 'BEGIN {
  # road car at 40 km/h from 00:00; hours and minutes rounded half away from zero
  h = m / 40000; hi = int(h); mm = int((h - hi) * 60 + 0.5); t = "";
  if (hi) t = hi "時間"; if (mm) t = t mm "分"; if (t == "") t = "0時間0分";
  leg = int(h * 60 + 0.5); printf "%s %02d:%02d", t, int(leg / 60) % 24, leg % 60 }')
[ "$unit" = Km ] && dist_exp=$(awk -v m="$expected" 'BEGIN{printf "%.2f", m / 1000}') ||
  dist_exp=$(awk -v m="$expected" 'BEGIN{printf "%.2f", m}')
[ "$unit" = Km ] || [ "$unit" = m ] || fail "unit $unit"
awk -v m="$expected" -v u="$unit" 'BEGIN { exit !(m < 1000 || u == "Km") }' || fail "over 1000 m shown in $unit"
[ "$dist" = "$dist_exp" ] || fail "distance box $dist, expected $dist_exp"
[ "$hour $arrive" = "$exp_text" ] || fail "time and arrival '$hour $arrive', expected '$exp_text'"
[ "$(value Table FocusedEditLengthNo)" = 1 ] || fail "the next leg is not row 2"
grep -q "すべての距離測定欄" "$work/messages.log" 2>/dev/null && fail "unexpected all-rows message"
echo "road measurement: ok"
