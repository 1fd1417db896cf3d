#!/usr/bin/env bash
# "ファイル" → "読み込み" → "ルート(GPX/KML/GeoJSON)" (alt+f l g) with a logger's GPX of two
# segments on our offline Google page, the map first far away (Kyoto): rows 1 and 2 get the
# segments with the track's name, mode 自動車(一般道) and the lengths GeodSolve gives over the same
# points; the waypoint is reported skipped; the view moves to the track, drawn on the page in the
# memo colour (sky blue #87CEEB, found nowhere on the base map); a drag of the map moves the line
# with it; "クリア" of row 1 removes its line.
# KEEP_WORK=1 keeps the work folder.
set -euo pipefail
prog_dir=$1
gpx=$2
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work/run.out"; }
command -v GeodSolve >/dev/null || fail "GeodSolve (geographiclib-tools) is not installed"

start_private_display 300 350
use_private_home
export ZELMAR_DUMP_STATE=$work/state.ini
export ZELMAR_AUTO_ANSWER=ok
export ZELMAR_FILE_ANSWER=$gpx
use_offline_map_pages
mkdir -p "$data_folder"
cat >"$config" <<INI
[Form]
Width=1400
Height=1000
Left=0
Top=0
[LatLng]
Lat=35.0
Lng=135.77
[ZoomLevel]
Value=9
INI

start_program run
wait_started
[ "$(value Overlay Mode)" = Map ] || fail "not in map operation mode: $(value Overlay Mode)"

# The drawing area's pixels of the memo colour: "count x0 y0 x1 y1" of their bounding box.
memo_pixels() { # picture
  convert "$work/$1.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage -fill '#FF00FE' -opaque '#87CEEB' \
    -fill black +opaque '#FF00FE' -fill white -opaque '#FF00FE' -format '%[fx:mean*w*h] %@' info: |
    awk '{ split($2, a, /[x+]/); printf "%d %d %d %d %d\n", $1, a[3], a[4], a[3] + a[1], a[4] + a[2] }'
}
shot before
read -r n _ <<<"$(memo_pixels before)"
[ "$n" -eq 0 ] || fail "the map shows $n pixels of the memo colour before anything was opened"

# 1. Open the GPX through the menu.
xdotool key --delay 300 alt+f l g
for _ in $(seq 100); do [ -n "$(value Trace 1)" ] && break; sleep 0.1; done
[ -n "$(value Trace 1)" ] || fail "the rows did not fill"

# 2. The rows: name, mode, metres against GeodSolve over the file's points.
geod() { awk 'NR > 1 { print lat, lon, $1, $2 } { lat = $1; lon = $2 }' |
  GeodSolve -i -e 6378137 1/298.257222101 -p 9 | awk '{ s += $3 } END { printf "%.3f", s }'; }
expected=(
  "$(printf '%s\n' '35.6852 139.7528' '35.68005 139.75601' '35.67923 139.76218' '35.68684 139.76326' | geod)"
  "$(printf '%s\n' '35.6918 139.7585' '35.69376 139.74931' '35.6852 139.74554' | geod)"
)
for row in 0 1; do
  IFS=$'\t' read -r dist unit _ _ metres mode name <<<"$(value Rows $row)"
  echo "row $((row + 1)): $name $dist $unit, $metres m (GeodSolve ${expected[$row]} m), mode $mode"
  [ "$name" = 皇居一周 ] || fail "row $((row + 1)) is named '$name'"
  [ "$mode" = 0 ] || fail "row $((row + 1)) has mode $mode"
  awk -v a="$metres" -v b="${expected[$row]}" 'BEGIN { d = a - b; exit !(d < 0.001 && d > -0.001) }' ||
    fail "row $((row + 1)) holds $metres m, GeodSolve gives ${expected[$row]} m"
  [ "$unit" = Km ] || fail "row $((row + 1)) unit $unit"
done
[ -z "$(value Rows 2 | cut -f7)" ] || fail "row 3 was filled"
grep -q '線でない地点1個は読み込んでいません。' "$ZELMAR_MESSAGE_LOG" ||
  fail "the skipped waypoint was not told"

# 3. The line on the page, in the memo colour, where the view was fitted to it.
sleep 2
shot opened
read -r n x0 y0 x1 y1 <<<"$(memo_pixels opened)"
echo "memo-coloured pixels after opening: $n in ($x0,$y0)-($x1,$y1) of ${cw}x${ch}"
[ "$n" -gt 400 ] || fail "the track is not drawn in the memo colour ($n pixels)"
# The view fits the track: it spans a good part of the map, away from the edges.
[ $((x1 - x0)) -gt $((cw / 4)) ] || [ $((y1 - y0)) -gt $((ch / 4)) ] || fail "the track is drawn small"
[ "$x0" -gt 5 ] && [ "$y0" -gt 5 ] && [ "$x1" -lt $((cw - 5)) ] && [ "$y1" -lt $((ch - 5)) ] ||
  fail "the track is not inside the view"

# 4. Drag the map 150 pixels right and 100 down: the line moves with it.
xdotool mousemove "$(sx 200)" "$(sy 200)"; sleep 0.3
xdotool mousedown 1; sleep 0.2
for i in $(seq 1 10); do xdotool mousemove "$(sx $((200 + 15 * i)))" "$(sy $((200 + 10 * i)))"; sleep 0.05; done
sleep 0.3
xdotool mouseup 1
sleep 1.5
shot dragged
read -r n2 u0 v0 u1 v1 <<<"$(memo_pixels dragged)"
echo "after the drag: $n2 in ($u0,$v0)-($u1,$v1)"
dx=$((u0 - x0)); dy=$((v0 - y0))
[ "$dx" -ge 145 ] && [ "$dx" -le 155 ] && [ "$dy" -ge 95 ] && [ "$dy" -le 105 ] ||
  fail "the line moved by ($dx, $dy), the map by (150, 100)"

# 5. "クリア" of row 1 removes its line only.
click_centre Tab1
sleep 1 # the state dump gives the table's rectangles once it is shown
click_centre NumberBoxLength0
wait_value Table SelectedNo 0
# "クリア" stands 84 pixels left of "全クリア" (the state dump names only the latter).
read -r ax ay aw ah <<<"$(rect BtnAllClear)"
click_at $((ax - 84 + aw / 2)) $((ay + ah / 2))
wait_value Trace 0 ""
click_centre Tab0
sleep 1.5
shot cleared
read -r n3 _ <<<"$(memo_pixels cleared)"
echo "after clearing row 1: $n3 memo-coloured pixels"
[ "$n3" -gt 100 ] && [ "$n3" -lt $((n2 * 3 / 4)) ] || fail "clearing row 1 left $n3 of $n2 pixels"
echo "open track: ok"
