#!/usr/bin/env bash
# Measuring on a map of the user's own, end to end with the real program and engine: a local page
# of our own making (not one of the program's map pages) with a drawn scale bar and one road is
# opened through "自分で設定"; the bar's distance is typed, both ends of the bar are clicked, and
# the road is traced into the first row of the route table (the row must hold the road's pixel
# length times the scale the bar gave), a short second leg into the next row. The table is saved,
# cleared and loaded back: the same rows, and the file as the format has it (code page 932,
# CR LF, no byte-order mark).
#
#   own_map_scale_bar.sh <program folder> <the test map page>
#
# The steps are functions, run in order at the end of the script. State comes from the program's
# ZELMAR_DUMP_STATE file; screenshots stay in the work folder with KEEP_WORK=1.
set -euo pipefail
prog_dir=$1
test_map=$2
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work/run.out"; }

start_private_display 291 340
use_private_home
use_offline_map_pages # the program starts on its own Google page
export ZELMAR_DUMP_STATE=$work/state.ini
# The save, then the load; past these a dialog counts as cancelled.
printf '%s\n' "$work/route.txt" "$work/route.txt" >"$work/answers"
export ZELMAR_FILE_ANSWERS=$work/answers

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

# The test map, in page pixels (the page has no margin, so they are the drawing area's pixels).
bar_from_x=100 bar_to_x=300 bar_y=520 bar_metres=500 # "500 m" over 200 pixels
road=(150 150 450 150 450 350)                        # two straight pieces, 500 pixels
short_leg=(600 560 700 560)                           # 100 pixels of the map's lower edge
leg_name=自宅から駅                                   # the first leg's name

# Types into the box named $1 what $2 says, replacing its text, and finishes with Enter.
type_into() { # control text
  click_centre "$1"
  xdotool key ctrl+a
  xdotool type --delay 40 "$2"
  xdotool key Return
  sleep 0.5
}

# ---- steps ----

open_own_map() {
  echo "- the test map through 自分で設定"
  click_centre RadioButtonOther
  type_into EditURL "file://$test_map"
  # The map is drawn when the bar's middle is black on the screen.
  for _ in $(seq 100); do
    shot own-map
    [ "$(pixel "$work/own-map.png" "$(sx 200)" "$(sy $bar_y)")" = "#000000" ] && return 0
    sleep 0.2
  done
  fail "the test map was not shown"
}

set_scale_from_bar() {
  echo "- the scale from the bar"
  choose_mode RadioButtonSokutei
  type_into NumberBoxShukushaku_M "$bar_metres"
  click_centre RadioButtonM
  wait_value Scale Unit m
  click_centre NumberBoxShukushaku_P
  wait_value Table FocusedEditLengthNo -1
  click_at "$(sx $bar_from_x)" "$(sy $bar_y)"
  wait_value Scale GettingShukushaku 1
  wait_value Scale CaptionShown 1
  shot_of PanelShukushaku2 scale-caption-first-end
  click_at "$(sx $bar_to_x)" "$(sy $bar_y)"
  wait_value Scale GettingShukushaku 0
  wait_value Scale P $((bar_to_x - bar_from_x))
  wait_value Scale Caption "${bar_metres}m/$((bar_to_x - bar_from_x))pixel"
  local s
  s=$(value Table Shukushaku)
  awk -v s="$s" -v e="$(awk -v m=$bar_metres -v p=$((bar_to_x - bar_from_x)) 'BEGIN{print m / p}')" \
    'BEGIN { exit !(s > e - 1e-9 && s < e + 1e-9) }' || fail "scale $s m per pixel after the bar"
}

measure_road() {
  echo "- a road into the first row"
  # No row was chosen before the scale: the route table came to the front to ask for one.
  click_centre Tab1
  click_centre NumberBoxLength0
  wait_value Table FocusedEditLengthNo 0
  click_centre Tab0
  sleep 0.5
  shot_of PanelShukushaku2 scale-caption
  shot map-with-scale
  click_at "$(sx "${road[0]}")" "$(sy "${road[1]}")"
  wait_value Overlay GettingRoadLength 1
  trace "${road[0]}" "${road[1]}" "${road[2]}" "${road[3]}"
  trace "${road[2]}" "${road[3]}" "${road[4]}" "${road[5]}"
  shot traced
  click_at "$(sx "${road[4]}")" "$(sy "${road[5]}")"
  wait_value Overlay GettingRoadLength 0
  sleep 1
  local row dist unit metres pixels m p expected
  row=$(value Rows 0)
  IFS=$'\t' read -r dist unit _ _ metres _ <<<"$row"
  pixels=$(( (road[2] - road[0]) + (road[5] - road[3]) ))
  m=$(value Scale M)
  p=$(value Scale P)
  expected=$(awk -v n=$pixels -v m="$m" -v p="$p" 'BEGIN { printf "%.6f", n * m / p }')
  echo "  row 1: $dist $unit ($metres m; $pixels pixels at $m m over $p pixels: $expected m)"
  awk -v a="$metres" -v b="$expected" 'BEGIN { exit !(a > b - 1e-6 && a < b + 1e-6) }' ||
    fail "row 1 holds $metres m, expected $expected"
  [ "$unit" = Km ] || fail "unit '$unit' for $expected m"
  [ "$dist" = "$(awk -v m="$expected" 'BEGIN { printf "%.2f", m / 1000 }')" ] ||
    fail "distance box '$dist' for $expected m"
}

name_first_leg() {
  echo "- the first leg named"
  click_centre Tab1
  click_centre MemoPoint0
  # Pasted: typing characters outside the keyboard map loses some under Xvfb.
  printf '%s' "$leg_name" | xclip -selection clipboard
  xdotool key ctrl+v
  local name
  for _ in $(seq 50); do
    IFS=$'\t' read -r _ _ _ _ _ _ name <<<"$(value Rows 0)"
    [ "$name" = "$leg_name" ] && return 0
    sleep 0.1
  done
  fail "leg name '$name', typed '$leg_name'"
}

measure_short_leg() {
  echo "- a short leg into the second row"
  # The name box took the target away; the next distance box gives it.
  click_centre NumberBoxLength1
  click_centre Tab0
  sleep 0.5
  wait_value Table FocusedEditLengthNo 1
  click_at "$(sx "${short_leg[0]}")" "$(sy "${short_leg[1]}")"
  wait_value Overlay GettingRoadLength 1
  trace "${short_leg[@]}"
  click_at "$(sx "${short_leg[2]}")" "$(sy "${short_leg[3]}")"
  wait_value Overlay GettingRoadLength 0
  sleep 1
  local dist unit
  IFS=$'\t' read -r dist unit _ <<<"$(value Rows 1)"
  # 100 pixels at 2.5 m: shown in metres.
  [ "$dist $unit" = "250.00 m" ] || fail "row 2 is '$dist $unit', expected '250.00 m'"
}

# The rows as the dump shows them, without the kept metres (the file keeps the boxes' text). The
# two legs as they stand; an empty row's distance box says 0 in whichever form ("0.00" as the
# program starts, "0" once cleared).
rows_seen() {
  local i dist unit hour arrive mode name
  for i in $(seq 0 19); do
    IFS=$'\t' read -r dist unit hour arrive _ mode name <<<"$(value Rows "$i")"
    [ "$i" -gt 1 ] && dist=$(awk -v d="$dist" 'BEGIN { print d + 0 }')
    printf '%s|%s|%s|%s|%s|%s\n' "$dist" "$unit" "$hour" "$arrive" "$mode" "$name"
  done
}

save_table() {
  echo "- the table saved"
  rows_seen >"$work/rows-measured"
  xdotool key --delay 300 alt+f s r # ファイル → 保存 → 道路距離と所要時間
  for _ in $(seq 50); do [ -s "$work/route.txt" ] && break; sleep 0.1; done
  [ -s "$work/route.txt" ] || fail "the table was not saved"
  sleep 0.5
  # What a reader of the format expects, byte for byte: code page 932, CR LF after every line,
  # the fields padded to the widest of their column in characters (the start time was left
  # empty: 00:00; at the default road speed the short leg takes no whole minute).
  printf '%s\r\n' "出発時刻,00:00" \
    "1,$leg_name,自動車(一般道), 1.25Km,2分   ,00:02" \
    "2,     ,自動車(一般道),250.00m,0時間0分,00:02" \
    "合計,1.50Km,2分" |
    iconv -f UTF-8 -t CP932 >"$work/route-expected.txt"
  cmp "$work/route-expected.txt" "$work/route.txt" ||
    fail "saved file differs: $(iconv -f CP932 -t UTF-8 "$work/route.txt" | od -c | head -20)"
}

clear_all() {
  echo "- all rows cleared"
  click_centre Tab1
  click_centre BtnAllClear
  for _ in $(seq 50); do
    [ -z "$(value Rows 0 | cut -f7)" ] && [ "$(value Rows 1 | cut -f1)" != 250.00 ] && break
    sleep 0.1
  done
  rows_seen >"$work/rows-cleared"
  cmp -s "$work/rows-measured" "$work/rows-cleared" && fail "clearing all changed no row"
  return 0
}

load_table() {
  echo "- the table loaded back"
  xdotool key --delay 300 alt+f l r # ファイル → 読み込み → 道路距離と所要時間
  for _ in $(seq 50); do
    rows_seen >"$work/rows-loaded"
    cmp -s "$work/rows-measured" "$work/rows-loaded" && break
    sleep 0.2
  done
  diff "$work/rows-measured" "$work/rows-loaded" || fail "the loaded rows differ from the saved ones"
  # Loading counts as saved: the table has no change to be asked about.
  grep -q "測定結果を保存しますか？" "$ZELMAR_MESSAGE_LOG" && fail "asked to save before loading"
  grep -q "測定結果の読み込みに失敗しました。" "$ZELMAR_MESSAGE_LOG" && fail "the load failed"
  return 0
}

# ---- the scenario ----

start_program run
wid=$(wait_window "$pid" 900 "$main_window_name") || fail "no main window"
wait_started
open_own_map
set_scale_from_bar
measure_road
name_first_leg
measure_short_leg
save_table
clear_all
load_table
close_and_wait "$wid" "$pid"
grep -q "縮尺を設定できませんでした" "$ZELMAR_MESSAGE_LOG" 2>/dev/null && fail "unexpected scale message"
echo "own map with a scale bar: ok"
