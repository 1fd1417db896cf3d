#!/usr/bin/env bash
# Drives the real zelmar on a display of its own with the offline map pages:
#  1. on the Google page at Tokyo station (zoom 14) "この地点を追加" stores the favourite in
#     Config.ini at once; "国内旅行" then lands inside Japan, zoomed in, with an address shown;
#  2. the next start opens the favourite from the menu: centre, zoom and type come back;
#  3. on the settings tab the favourite is renamed (Enter) and deleted, Config.ini checked after
#     each.
# Screenshots of each step stay in $KEEP_WORK's folder when it is set.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { [ -f "${config:-}" ] && cat "$config"; }

start_private_display 300 350
use_private_home
export ZELMAR_MapPageParameters=offline=1
export ZELMAR_DUMP_STATE=$work/state.ini
mkdir -p "$data_folder"

# Waits until the trip button is enabled again (its caption dark): the trip is over.
wait_trip() {
  local x y w h dark
  IFS=, read -r x y w h <<<"$(value Controls BtnTripJP)"
  sleep 2
  for _ in $(seq 120); do
    import -window root -crop "${w}x${h}+${x}+${y}" "$work/trip.png" 2>/dev/null || true
    dark=$(convert "$work/trip.png" -colorspace gray -format '%[fx:minima.r<0.2?1:0]' info: 2>/dev/null || echo 0)
    [ "$dark" = 1 ] && return 0
    sleep 0.5
  done
  fail "the trip did not end"
}
# The favourites menu, opened from its title in the menu bar.
open_favourites_menu() {
  click_centre MenuOkiniiri
  sleep 0.7
}

write_tokyo_config roadmap

# ---- 1. add a favourite, then a trip at home ----
echo "- 1. favourite on Google, then 国内旅行"
start_and_wait_map run1
open_favourites_menu
xdotool key a
sleep 1
shot 1-added
expect_value MyFavorite Count 1
expect_value MyFavorite0 MapNo 0
expect_value MyFavorite0 Lat 35.681236
expect_value MyFavorite0 Lng 139.767125
expect_value MyFavorite0 Zoom 14
expect_value MyFavorite0 MapType roadmap
title=$(ini_value "$config" MyFavorite0 Title)
[[ "$title" == 東京都*-Googleマップ ]] || fail "favourite title '$title'"

click_centre BtnTripJP
wait_trip
shot 1-trip
w=$(label_text_width 1-trip)
[ "$w" -gt 100 ] || fail "the trip shows no address (text ${w} px wide)"
close_and_wait "$wid" "$pid"
lat=$(ini_value "$config" LatLng Lat); lng=$(ini_value "$config" LatLng Lng)
awk -v a="$lat" -v b="$lng" 'BEGIN{if (a=="" || b=="" || a<20 || a>46 || b<122 || b>154) exit 1}' ||
  fail "the trip landed at $lat, $lng, not in Japan"
expect_value ZoomLevel Value 18
expect_value MapType Value hybrid
expect_value MyFavorite Count 1

# ---- 2. the favourite from the menu ----
echo "- 2. back to the favourite"
start_and_wait_map run2
open_favourites_menu
xdotool key Up Return # the last entry: the favourite
wait_idle
shot 2-favourite
close_and_wait "$wid" "$pid"
expect_near LatLng Lat 35.681236 0.000001
expect_near LatLng Lng 139.767125 0.000001
expect_value ZoomLevel Value 14
expect_value MapType Value roadmap

# ---- 3. rename and delete on the settings tab ----
echo "- 3. rename and delete"
start_and_wait_map run3
open_favourites_menu
xdotool key e # お気に入り地点の編集: the settings tab, the list focused
sleep 1
xdotool key Down # the first favourite
sleep 0.5
click_centre BtnOkiniiriChangeName
sleep 0.5
click_centre EditOkiniiriItemName
xdotool key ctrl+a
xdotool type --delay 50 "Tokyo office"
xdotool key Return
sleep 1
shot 3-renamed
expect_value MyFavorite0 Title "Tokyo office"
expect_value MyFavorite0 MapNo 0
click_centre BtnOkiniiriDeleteItem
sleep 1
shot 3-deleted
expect_value MyFavorite Count 0
grep -q '^\[MyFavorite0\]' "$config" && fail "the deleted favourite's section is still there"
close_and_wait "$wid" "$pid"
grep -q "旅行先\|お気に入り地点を保存\|指定されたURLに接続できません" "$ZELMAR_MESSAGE_LOG" 2>/dev/null &&
  fail "a step reported a failure"

echo "favourites and trip: ok"
