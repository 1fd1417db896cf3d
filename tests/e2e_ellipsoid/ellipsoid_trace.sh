#!/usr/bin/env bash
# A road traced about 1000 km from south to north on our offline Google page at zoom 6 with
# "距離を楕円体上で計算する" on: start, trace 250 pixels north, pause, drag the map 250 pixels
# down, resume at the moved stop point, trace 290 pixels north, end. The row's metres must agree
# within 0.01 % with the sum of GeodSolve's geodesics (GRS80) over the positions the program kept
# (state dump [Trace]); the first position must lie within a pixel of where Web Mercator puts
# the start pixel of the map shown, the last one within a pixel of where it puts the end pixel of
# the map as the drag left it (its centre as the page told it); and the drag must not move the
# positions (no jump where the trace resumed).
# Then the leg is exported as GeoJSON, GPX and KML ("ファイル" → "保存" → "ルート"), and GDAL's
# ogrinfo and gpsbabel must read back one line with every kept position and the row's metres.
# KEEP_WORK=1 keeps the work folder.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work/run.out"; }
command -v GeodSolve >/dev/null || fail "GeodSolve (geographiclib-tools) is not installed"

start_private_display 300 350
use_private_home
export ZELMAR_DUMP_STATE=$work/state.ini
use_offline_map_pages

centre_lat=38
centre_lng=139
zoom=6
mkdir -p "$data_folder"
cat >"$config" <<INI
[Form]
Width=1400
Height=1000
Left=0
Top=0
[LatLng]
Lat=$centre_lat
Lng=$centre_lng
[ZoomLevel]
Value=$zoom
[ChangeCursor]
Value=1
[ShowRoadLine]
Value=1
[Distance]
Ellipsoid=1
INI

printf '%s\n' "$work/route.geojson" "$work/route.gpx" "$work/route.kml" >"$work/answers"
export ZELMAR_FILE_ANSWERS=$work/answers
start_program run
wait_started
[ "$ch" -gt 680 ] || fail "map area too low for the trace: ${cw}x${ch}"

# From x y to tx ty in steps of at most 10 pixels, in either direction.
trace_line() {
  local x=$1 y=$2 tx=$3 ty=$4 n i
  n=$(awk -v a=$((tx - x)) -v b=$((ty - y)) 'BEGIN { if (a < 0) a = -a; if (b < 0) b = -b;
    m = a > b ? a : b; print int((m + 9) / 10) }')
  for i in $(seq 1 "$n"); do
    xdotool mousemove "$(sx $((x + (tx - x) * i / n)))" "$(sy $((y + (ty - y) * i / n)))"
    sleep 0.05
  done
  sleep 0.3
}

# 1. Measuring mode, the first row's distance box.
click_centre RadioButtonSokutei
sleep 1
click_centre Tab1
click_centre NumberBoxLength0
click_centre Tab0
sleep 0.5

# 2. Start 80 pixels above the bottom edge, trace north, pause.
y0=$((ch - 80))
click_at "$(sx 600)" "$(sy "$y0")"
sleep 0.5
wait_value Overlay GettingRoadLength 1 # the click started a measurement
trace_line 600 "$y0" 620 $((y0 - 250))
xdotool click 3
wait_value Overlay Pause 1
sleep 0.5

# 3. Drag the map 250 pixels down (the press is handed to the page after the first move).
route_place() { echo "$(value Overlay GentenPos) $(value Overlay RootBTM)"; }
before=$(route_place)
centre_before=$(value Table Centre)
xdotool mousemove "$(sx 900)" "$(sy 100)"; sleep 0.3
xdotool mousedown 1; sleep 0.3
xdotool mousemove "$(sx 900)" "$(sy 108)"; sleep 0.8
for i in $(seq 1 10); do xdotool mousemove "$(sx 900)" "$(sy $((108 + 25 * i)))"; sleep 0.1; done
sleep 0.3
xdotool mouseup 1
# The program reads the drag distance from the page and moves the route with it (the route
# bitmap grows by the drag, or its origin moves).
for _ in $(seq 60); do [ "$(route_place)" != "$before" ] && break; sleep 0.25; done
[ "$(route_place)" != "$before" ] || fail "the route did not follow the drag"
# The page tells its new centre after the drag.
for _ in $(seq 60); do [ "$(value Table Centre)" != "$centre_before" ] && break; sleep 0.25; done
IFS=, read -r dragged_lat dragged_lng <<<"$(value Table Centre)"
[ "$(value Table Centre)" != "$centre_before" ] || fail "the page told no new centre after the drag"
sleep 1

# 4. Resume at the stop point where the drag took it, trace north, end.
click_at "$(sx 620)" "$(sy "$y0")"
wait_value Overlay GettingRoadLength 1 # the click resumed it
trace_line 620 "$y0" 590 $((y0 - 290))
click_at "$(sx 590)" "$(sy $((y0 - 290)))"
wait_value Table FocusedEditLengthNo 1

IFS=$'\t' read -r dist unit hour _ metres _ <<<"$(value Rows 0)"
points=$(value Trace 0)
[ -n "$points" ] || fail "no positions kept for row 1"
tr ' ' '\n' <<<"$points" | tr ',' ' ' >"$work/points.txt"
count=$(wc -l <"$work/points.txt")
[ "$count" -ge 40 ] || fail "only $count positions kept"
awk 'NR > 1 { print lat, lon, $1, $2 } { lat = $1; lon = $2 }' "$work/points.txt" >"$work/pairs.txt"
GeodSolve -i -e 6378137 1/298.257222101 -p 9 <"$work/pairs.txt" >"$work/geodesics.txt"
sum=$(awk '{ s += $3 } END { printf "%.6f", s }' "$work/geodesics.txt")
longest=$(awk '$3 > m { m = $3 } END { printf "%.1f", m }' "$work/geodesics.txt")
read -r lat0 lng0 <<<"$(head -n1 "$work/points.txt")"
read -r lat1 lng1 <<<"$(tail -n1 "$work/points.txt")"
agreement=$(awk -v a="$metres" -v b="$sum" 'BEGIN { d = (a - b) / b; if (d < 0) d = -d; printf "%.3g", d * 100 }')
echo "row 1: $dist $unit $hour ($metres m); GeodSolve over $count positions: $sum m;" \
  "difference $agreement %; from latitude $lat0 to $lat1; longest segment $longest m"

awk -v a="$metres" -v b="$sum" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(b > 0 && d <= 1e-4 * b) }' ||
  fail "row holds $metres m, GeodSolve gives $sum m"
awk -v m="$metres" 'BEGIN { exit !(m > 900000 && m < 1150000) }' || fail "$metres m is not about 1000 km"
# Positions kept across the drag: the trace resumes where it paused. Had the drag moved them,
# the resume would jump 250 pixels (about 470 km); a step of 10 pixels is about 20 km.
awk -v m="$longest" 'BEGIN { exit !(m < 60000) }' || fail "the trace jumps $longest m"
# Positions against the map shown: Web Mercator's world pixels (256 << zoom around the world) of
# a kept position and of the drawing-area pixel it was traced at, the map centred on the middle of
# the drawing area (cw / 2, ch / 2, which Leaflet keeps fractional). At the start the centre is
# the one the settings gave; at the end the one the page told after the drag.
pixel_gap() { # lat lng centre_lat centre_lng x y -> "dx dy" in pixels
  awk -v lat="$1" -v lng="$2" -v clat="$3" -v clng="$4" -v x="$5" -v y="$6" -v cw="$cw" -v ch="$ch" \
    -v z="$zoom" 'function wx(l) { return (l + 180) / 360 * w }
    function wy(f) { f = f * pi / 180; return w * (0.5 - log((1 + sin(f)) / cos(f)) / (2 * pi)) }
    BEGIN { pi = atan2(0, -1); w = 256 * 2 ^ z;
      printf "%.3f %.3f", wx(lng) - (wx(clng) + x - cw / 2), wy(lat) - (wy(clat) + y - ch / 2) }'
}
within_a_pixel() { awk -v d="$1" -v e="$2" 'BEGIN { exit !(d <= 1 && d >= -1 && e <= 1 && e >= -1) }'; }
read -r gx0 gy0 <<<"$(pixel_gap "$lat0" "$lng0" "$centre_lat" "$centre_lng" 600 "$y0")"
read -r gx1 gy1 <<<"$(pixel_gap "$lat1" "$lng1" "$dragged_lat" "$dragged_lng" 590 $((y0 - 290)))"
echo "start position $lat0, $lng0: $gx0, $gy0 pixels off the map shown; last position $lat1," \
  "$lng1: $gx1, $gy1 pixels off the map after the drag (centre $dragged_lat, $dragged_lng)"
within_a_pixel "$gx0" "$gy0" || fail "start position $lat0, $lng0 is $gx0, $gy0 pixels off the map shown"
within_a_pixel "$gx1" "$gy1" ||
  fail "last position $lat1, $lng1 is $gx1, $gy1 pixels off the map after the drag"
# The row shows those metres (a leg over 1000 m in Km) and its time at 40 km/h.
exp_dist=$(awk -v m="$metres" 'BEGIN { printf "%.2f", m / 1000 }')
[ "$unit" = Km ] && [ "$dist" = "$exp_dist" ] || fail "row shows $dist $unit, expected $exp_dist Km"
exp_hour=$(awk -v m="$metres" 'BEGIN { h = m / 40000; hi = int(h); mm = int((h - hi) * 60 + 0.5);
  t = ""; if (hi) t = hi "時間"; if (mm) t = t mm "分"; print t }')
[ "$hour" = "$exp_hour" ] || fail "row time $hour, expected $exp_hour"
[ "$(value Table TotalLength)" = "$exp_dist" ] || fail "total $(value Table TotalLength), expected $exp_dist"
echo "ellipsoid trace: ok"

# 5. The leg for other map programs, read back by programs from the wild.
click_centre Tab0
sleep 0.5
for f in route.geojson route.gpx route.kml; do
  xdotool key --delay 300 alt+f s g
  for _ in $(seq 40); do [ -s "$work/$f" ] && break; sleep 0.25; done
  [ -s "$work/$f" ] || fail "$f was not written"
done
command -v ogrinfo >/dev/null || fail "ogrinfo (gdal-bin) is not installed"
# Positions in a line's WKT as ogrinfo prints it: pairs separated by commas.
wkt_points() { grep -E '^ *(MULTI)?LINESTRING' | head -n1 | tr -cd ',' | wc -c | awk '{ print $1 + 1 }'; }
ogrinfo -ro -al "$work/route.geojson" >"$work/geojson.txt" 2>&1 || fail "ogrinfo cannot open the GeoJSON"
grep -q 'Feature Count: 1$' "$work/geojson.txt" || fail "GeoJSON: not one feature"
[ "$(wkt_points <"$work/geojson.txt")" = "$count" ] || fail "GeoJSON: not $count positions"
len=$(sed -n 's/^ *length_m (Real) = //p' "$work/geojson.txt")
awk -v a="$len" -v b="$metres" 'BEGIN { d = a - b; if (d < 0) d = -d; exit !(d < 0.01) }' ||
  fail "GeoJSON length $len m, row $metres m"
ogrinfo -ro -al "$work/route.kml" >"$work/kml.txt" 2>&1 || fail "ogrinfo cannot open the KML"
grep -q 'Feature Count: 1$' "$work/kml.txt" || fail "KML: not one feature"
[ "$(wkt_points <"$work/kml.txt")" = "$count" ] || fail "KML: not $count positions"
ogrinfo -ro "$work/route.gpx" tracks >"$work/gpx.txt" 2>&1 || fail "ogrinfo cannot open the GPX"
[ "$(wkt_points <"$work/gpx.txt")" = "$count" ] || fail "GPX: not $count positions"
if command -v gpsbabel >/dev/null; then
  n=$(gpsbabel -t -i gpx -f "$work/route.gpx" -o unicsv -F - | tail -n +2 | wc -l)
  [ "$n" = "$count" ] || fail "gpsbabel read $n track points, expected $count"
fi
echo "export: GeoJSON, KML and GPX each read back with $count positions"
