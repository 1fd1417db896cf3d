#!/usr/bin/env bash
# Drives the real zelmar on a display of its own (openbox closes it the way a user does) with the
# offline map pages and the local goo stand-in:
#  1. Google (zoom 14, hybrid, Tokyo station) -> Yahoo: zoom 15, "写真", the same place; the centre
#     label shows an address with its reading;
#  2. Yahoo -> goo: the goo map form at zoom 8 in the site's coordinate text;
#  3. goo -> Google: zoom 14 again, "roadmap", the same place;
#  4. measuring mode, one wheel notch down over the overlay: zoom 13 and the scale of zoom 13.
# Each step ends by closing the window; Config.ini then holds the map state. Screenshots of each
# step stay in $KEEP_WORK's folder when it is set.
set -euo pipefail
prog_dir=$1
goo_site=$2
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { [ -f "${config:-}" ] && cat "$config"; }

start_private_display 231 280

# The goo stand-in prints its port first.
node "$goo_site" 0 >"$work/goo.out" 2>&1 & pids+=($!)
for _ in $(seq 100); do [ -s "$work/goo.out" ] && break; sleep 0.1; done
port=$(head -n1 "$work/goo.out")
[[ "$port" =~ ^[0-9]+$ ]] || fail "goo stand-in did not start"
goo="http://127.0.0.1:$port/"

use_private_home
export ZELMAR_MapPageParameters=offline=1 ZELMAR_GooBaseURL=$goo ZELMAR_GooLinkBaseURL=${goo}link/
export ZELMAR_DUMP_STATE=$work/state.ini
mkdir -p "$data_folder"

click_at() { xdotool mousemove "$1" "$2" click 1; }
# The provider buttons' places in the map tab (group box at 2, 2).
click_google() { click_at $((tab_x + 40)) $((tab_y + 32)); }
click_yahoo() { click_at $((tab_x + 150)) $((tab_y + 32)); }
click_goo() { click_at $((tab_x + 40)) $((tab_y + 52)); }

# ---- 1. Google -> Yahoo ----
echo "- 1. Google -> Yahoo"
write_tokyo_config hybrid
start_and_wait_map run1
shot 1-google
click_yahoo
wait_idle
shot 1-yahoo
w=$(label_text_width 1-yahoo)
[ "$w" -gt 100 ] || fail "the centre label shows no address with a reading (text ${w} px wide)"
close_and_wait "$wid" "$pid"
expect_value URL Value YahooMap.html
expect_value ZoomLevel Value 15
expect_value MapType Value 写真
expect_value LatLng Lat 35.681236
expect_value LatLng Lng 139.767125

# ---- 2. Yahoo -> goo ----
echo "- 2. Yahoo -> goo"
start_and_wait_map run2
click_goo
wait_idle
shot 2-goo
close_and_wait "$wid" "$pid"
goo_url="${goo}map/latlon/E139.46.13.15N35.40.40.45/zoom/8/"
expect_value URL Value "$goo_url"
expect_value URL OldGooURL "$goo_url"
grep -q "指定されたURLに接続できません" "$ZELMAR_MESSAGE_LOG" 2>/dev/null && fail "a navigation failed"

# ---- 3. goo -> Google ----
echo "- 3. goo -> Google"
start_and_wait_map run3
shot 3-goo
w=$(label_text_width 3-goo)
[ "$w" -gt 100 ] || fail "the goo centre label shows no address with a reading (text ${w} px wide)"
click_google
wait_idle
shot 3-google
close_and_wait "$wid" "$pid"
expect_value URL Value GoogleMap.html
expect_value ZoomLevel Value 14
expect_value MapType Value roadmap
expect_near LatLng Lat 35.681236 0.00001
expect_near LatLng Lng 139.767125 0.00001

# ---- 4. measuring mode: a wheel notch over the overlay ----
echo "- 4. wheel over the overlay in measuring mode"
start_and_wait_map run4
IFS=, read -r sx sy sw sh <<<"$(ini_value "$ZELMAR_DUMP_STATE" Controls RadioButtonSokutei)"
click_at $((sx + 10)) $((sy + sh / 2))
sleep 5
shot 4-measuring
xdotool mousemove $((cx + cw / 2)) $((cy + ch / 2))
sleep 0.3
xdotool click 5
sleep 4
shot 4-wheel
close_and_wait "$wid" "$pid"
expect_value ZoomLevel Value 13
# Metres per pixel at zoom 13 over Tokyo station: 40075016.686 × cos(35.681236°) / (256 × 2^13).
s=$(ini_value "$ZELMAR_DUMP_STATE" Table Shukushaku)
awk -v s="$s" 'BEGIN{e=40075016.686*cos(35.681236*3.14159265358979/180)/(256*8192); if (s=="" || s<e*0.99 || s>e*1.01) exit 1}' ||
  fail "scale after the wheel is '$s' m per pixel, expected that of zoom 13"
grep -q "縮尺を設定できませんでした" "$ZELMAR_MESSAGE_LOG" 2>/dev/null && fail "the automatic scale failed"

echo "providers round trip: ok"
