#!/usr/bin/env bash
# Starts the real zelmar on a display of its own with openbox as window manager:
#  1. a prepared Config.ini places and sizes the window; the user resizes it and closes it with
#     the window manager; Config.ini then holds every closing key with the right values;
#  2. a saved size larger than the work area opens at the work area less 50;
#  3. a settings file too large to read is told, read as missing and kept as it was at closing;
#  4. map pages that cannot be reached end the program with the message.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work"/run*.out; }

start_private_display 180 230
use_private_home
pages=$work/pages; mkdir -p "$pages"
export ZELMAR_MapPageBaseURL="file://$pages/"
mkdir -p "$data_folder"

geometry() { xdotool getwindowgeometry --shell "$1"; }

# ---- 1. saved place, resize, close, settings written ----
echo "- 1. saved place, resize, close, settings written"
cat >"$config" <<INI
[Form]
Width=900
Height=700
Left=120
Top=80
[Yard]
Value=1
[Speed]
0=50
[Compression]
Value=60
INI
start_program run1
wid=$(wait_window "$pid" 900 "$main_window_name") || fail "no main window"
sleep 1
eval "$(geometry "$wid")"
[ "$WIDTH" = 900 ] && [ "$HEIGHT" = 700 ] || fail "window is ${WIDTH}x${HEIGHT}, expected 900x700"
# The window manager puts its frame at the saved place; the window lies inside border and title.
[ "$X" -ge 120 ] && [ "$X" -le 140 ] && [ "$Y" -ge 80 ] && [ "$Y" -le 130 ] || fail "window at $X,$Y"

xdotool windowsize "$wid" 1000 760
for _ in $(seq 50); do eval "$(geometry "$wid")"; [ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 760 ] && break; sleep 0.1; done
[ "$WIDTH" = 1000 ] && [ "$HEIGHT" = 760 ] || fail "resize gave ${WIDTH}x${HEIGHT}"
sleep 0.5
close_and_wait "$wid" "$pid"

expect_value URL Value GoogleMap.html
expect_value URL OldGooURL ""
expect_value LatLng Lat 36
expect_value LatLng Lng 140
expect_value ZoomLevel Value 6
expect_value MapType Value roadmap
expect_value Form Width 1000
expect_value Form Height 760
expect_value Form Left 120
expect_value Form Top 80
expect_value Form Maximized 0
expect_value Yard Value 1
expect_value ChangeCursor Value 1
expect_value ShowRoadLine Value 1
expect_value Speed 0 50
expect_value Speed 1 80
expect_value Speed 2 4
expect_value Speed 3 10
expect_value Compression Value 60
grep -q "インターネットにつながっていません" "$ZELMAR_MESSAGE_LOG" 2>/dev/null && fail "connection check failed"

# ---- 2. a saved size larger than the work area ----
echo "- 2. a saved size larger than the work area"
cat >"$config" <<INI
[Form]
Width=2000
Height=1500
Left=-40
Top=10
INI
start_program run2
wid=$(wait_window "$pid" 900 "$main_window_name") || fail "no main window (large)"
sleep 1
workarea=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | tr -d ' ')
IFS=, read -r wx wy ww wh _ <<<"$workarea"
eval "$(geometry "$wid")"
[ "$WIDTH" = $((ww - 50)) ] && [ "$HEIGHT" = $((wh - 50)) ] ||
  fail "large window is ${WIDTH}x${HEIGHT}, work area ${ww}x${wh}"
[ "$X" -ge "$wx" ] || fail "window left of the work area ($X)"
close_and_wait "$wid" "$pid"
expect_value Form Width $((ww - 50))

# ---- 3. a settings file too large to read ----
echo "- 3. a settings file too large to read"
{
  printf '[Form]\r\nWidth=900\r\nHeight=700\r\n'
  head -c 5000000 /dev/zero | tr '\0' 'x' | fold -w 78 | sed 's/$/\r/'
} >"$config"
cp "$config" "$work/big.ini"
: >"$ZELMAR_MESSAGE_LOG"
start_program run3
wid=$(wait_window "$pid" 900 "$main_window_name") || fail "no main window (too large settings)"
grep -q "Config.ini」は大きすぎるため読み込めません.*既定の設定で起動します" "$ZELMAR_MESSAGE_LOG" ||
  fail "no message about the settings file"
eval "$(geometry "$wid")"
[ "$WIDTH" != 900 ] || fail "a refused settings file placed the window"
close_and_wait "$wid" "$pid"
grep -q "設定を保存できませんでした。" "$ZELMAR_MESSAGE_LOG" || fail "the failed closing write was not told"
cmp -s "$config" "$work/big.ini" || fail "the refused settings file was written over"

# ---- 4. the map pages cannot be reached ----
echo "- 4. the map pages cannot be reached"
: >"$ZELMAR_MESSAGE_LOG"
set +e
ZELMAR_MapPageBaseURL="file://$work/missing/" timeout 120 "$prog_dir/zelmar" >"$work/run4.out" 2>&1
rc=$?
set -e
[ "$rc" = 1 ] || fail "no-connection start ended with $rc"
expected=$(printf 'ゼルマー2\tインターネットにつながっていません。\\r終了します。')
grep -qxF "$expected" "$ZELMAR_MESSAGE_LOG" || fail "no connection message"

echo "window lifecycle: ok"
