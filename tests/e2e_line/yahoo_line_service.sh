#!/usr/bin/env bash
# Straight lines on our offline Yahoo page, end to end with the real program and engine, the
# distance asked of a loopback stand-in for the distance service that answers XML:
#   1. two clicks 300 pixels apart on one height: the label shows the service's 12.50Km; the
#      service got one query with both positions from the page ("+" and "," as they stand, the
#      application id), one latitude twice, the longitudes 300 pixels apart at the page's zoom;
#   2. the service gone: the transfer's error is told and the label falls back to the pixels
#      times the page's scale.
# KEEP_WORK=1 keeps the work folder with its screenshots.
#
#   yahoo_line_service.sh <program folder>
set -euo pipefail
prog_dir=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../e2e_common.sh
. "$here/../e2e_common.sh"
make_work_folder
fail_details() {
  [ -f "$work/requests.log" ] && cat "$work/requests.log"
  show_output "$work/run.out"
}

start_private_display 351 400
use_private_home
use_offline_map_pages
export ZELMAR_DUMP_STATE=$work/state.ini

app_id=zelmar-e2e-id
node "$here/distance_service.js" "$work/requests.log" 12.5 >"$work/service.out" 2>&1 &
service=$!
pids+=("$service")
for _ in $(seq 50); do [ -s "$work/service.out" ] && break; sleep 0.1; done
port=$(head -n1 "$work/service.out")
[[ "$port" =~ ^[0-9]+$ ]] || fail "the distance service did not start: $(cat "$work/service.out")"
export ZELMAR_DistanceServiceURL=http://127.0.0.1:$port ZELMAR_DistanceAppId=$app_id

mkdir -p "$data_folder"
# The program starts on the Yahoo page at a known place.
centre_lat=35.681236 centre_lng=139.767125
cat >"$config" <<INI
[Form]
Width=1400
Height=900
Left=0
Top=0
[URL]
Value=YahooMap.html
[LatLng]
Lat=$centre_lat
Lng=$centre_lng
[ZoomLevel]
Value=12
INI

# One straight line from (x0, y) to (x1, y) on the map; waits for its label.
line() { # x0 x1 y
  click_at "$(sx "$1")" "$(sy "$3")"
  wait_value Line GettingLineLength 1
  click_at "$(sx "$2")" "$(sy "$3")"
  wait_value Line GettingLineLength 0
  wait_value Line LengthShown 1
}

start_program run
wid=$(wait_window "$pid" 900 "$main_window_name") || fail "no main window"
wait_started

echo "- straight-line measuring on our Yahoo page"
shot yahoo
choose_mode RadioButtonSokutei
click_centre RadioButtonLine
sleep 0.5
# Map clicks measure only while a row of the table is the target.
click_centre Tab1
click_centre NumberBoxLength0
click_centre Tab0
sleep 0.5
zoom=$(value Table OldZoom)
scale=$(value Table Shukushaku)
echo "  zoom $zoom, $scale m per pixel"
[[ "$zoom" =~ ^[0-9]+$ ]] && [ "$zoom" -gt 0 ] || fail "no zoom from the Yahoo page: '$zoom'"
awk -v s="$scale" 'BEGIN { exit !(s > 0) }' || fail "no scale from the Yahoo page"

echo "- a line with the service's distance"
line 300 600 300
shot line-service
shot_of PanelLength line-label
[ "$(value Line Length)" = 12.50Km ] || fail "label '$(value Line Length)', expected the service's 12.50Km"
[ "$(value Line HideShown)" = 1 ] || fail "no 消す button by the label"
[ "$(wc -l <"$work/requests.log")" = 1 ] || fail "the service got $(wc -l <"$work/requests.log") requests"
query=$(cat "$work/requests.log")
echo "  query: $query"
number='(-?[0-9]+(\.[0-9]+)?)'
re="^/OpenLocalPlatform/V1/distance\?coordinates=$number,$number\+$number,$number&appid=$app_id\$"
[[ "$query" =~ $re ]] || fail "query not as the service takes it: $query"
lng0=${BASH_REMATCH[1]} lat0=${BASH_REMATCH[3]} lng1=${BASH_REMATCH[5]} lat1=${BASH_REMATCH[7]}
[ "$lat0" = "$lat1" ] || fail "one height gave two latitudes: $lat0, $lat1"
# Web Mercator: 256 pixels cover 360 degrees of longitude at tile zoom 0 (the Yahoo page counts
# its zoom one above the tiles'); the map's centre is the drawing area's. Each point within 3
# pixels of where it was clicked.
check_point() { # lng lat x y
  awk -v lng="$1" -v lat="$2" -v x="$3" -v y="$4" -v z="$((zoom - 1))" -v w="$cw" -v h="$ch" \
    -v clng="$centre_lng" -v clat="$centre_lat" 'BEGIN {
      pi = atan2(0, -1); n = 256 * 2 ^ z
      cy = (1 - log(sin(clat * pi / 180) / cos(clat * pi / 180) + 1 / cos(clat * pi / 180)) / pi) / 2 * n
      py = (1 - log(sin(lat * pi / 180) / cos(lat * pi / 180) + 1 / cos(lat * pi / 180)) / pi) / 2 * n
      px = (lng - clng) / 360 * n
      dx = px - (x - w / 2); dy = (py - cy) - (y - h / 2)
      exit !(dx * dx + dy * dy < 9) }' ||
    fail "($1, $2) is not where ($3, $4) was clicked at zoom $zoom"
}
check_point "$lng0" "$lat0" 300 300
check_point "$lng1" "$lat1" 600 300
grep -q . "$ZELMAR_MESSAGE_LOG" && grep -v "Pelvane\|滑らかにしました" "$ZELMAR_MESSAGE_LOG" | grep -q . &&
  fail "unexpected message"

echo "- a line with the service gone"
kill "$service"
wait "$service" 2>/dev/null || true
line 300 500 400
shot line-no-service
expected=$(awk -v s="$scale" 'BEGIN { d = 200 * s; if (d >= 1000) printf "%.2fKm", d / 1000;
  else printf "%.2fm", d }')
[ "$(value Line Length)" = "$expected" ] ||
  fail "label '$(value Line Length)' without the service, expected the pixel estimate $expected"
grep -qi "connect" "$ZELMAR_MESSAGE_LOG" || fail "the failed request was not told"

close_and_wait "$wid" "$pid"
echo "straight lines on the Yahoo page with the distance service: ok"
