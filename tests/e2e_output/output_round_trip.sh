#!/usr/bin/env bash
# A road line drawn on our offline Google page, the memo state saved, the map picture saved as
# .png, .jpg and .BMP (compared with a screenshot), the route table and the map printed to a
# cups-pdf queue (the PDFs read back); then the program started again, the map moved away and
# the memo state loaded: the same map view with the drawing over it. KEEP_WORK=1 keeps the work
# folder with its screenshots.
set -euo pipefail
prog_dir=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../e2e_common.sh
. "$here/../e2e_common.sh"
# shellcheck source=../print_queue.sh
. "$here/../print_queue.sh"
make_work_folder
fail_details() {
  show_output "$work/run1.out" "$work/run2.out"
  [ -f "$work/memos/Memo.ini" ] && cat "$work/memos/Memo.ini"
  return 0
}
[ "$(id -u)" = 0 ] || { echo "SKIP: the cups-pdf queue needs root"; exit 0; }

start_private_display 300 350
use_private_home
start_print_queue
export ZELMAR_DUMP_STATE=$work/state.ini

mkdir -p "$work/memos" "$work/pics"
use_offline_map_pages

mkdir -p "$data_folder"
printf '[Form]\r\nWidth=1400\r\nHeight=900\r\nLeft=0\r\nTop=0\r\n[ShowRoadLine]\r\nValue=1\r\n' >"$config"

menu() { xdotool key --delay 300 "alt+f" "$@"; sleep 0.5; } # File menu, then the item keys
wait_file() { for _ in $(seq "$2"); do [ -s "$1" ] && return 0; sleep 0.2; done; fail "no $1"; }
# Pixels that differ by more than $3 (8 % by default) between two pictures of one size.
differing() { compare -metric AE -fuzz "${3:-8%}" "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }
line_colour='#87CEEB'

# ---- first run: draw, save the memo state, save pictures, print ----
printf '%s\n' "$work/memos/trip" "$work/pics/map.png" "$work/pics/map.jpg" "$work/pics/MAP.BMP" \
  "$work/pics/route" "$work/route.txt" >"$work/answers1"
export ZELMAR_FILE_ANSWERS=$work/answers1
start_program run1
wait_started
click_centre RadioButtonSokutei
sleep 1
click_centre Tab1; click_centre NumberBoxLength0; click_centre Tab0; sleep 0.5
click_at "$(sx 200)" "$(sy 300)"
trace 200 300 400 300
trace 400 300 400 400
click_at "$(sx 400)" "$(sy 400)"
sleep 1
click_centre Tab0 # the finished leg showed the route table
sleep 1
click_centre RadioButtonMemo
sleep 1

menu s m # 保存 → メモ書き作業状態
wait_file "$work/memos/trip.png" 50
wait_file "$work/memos/Memo.ini" 50
[ "$(ini_value "$work/memos/Memo.ini" trip MapNo)" = 0 ] || fail "Memo.ini has no Google section for trip"
saved_zoom=$(ini_value "$work/memos/Memo.ini" trip Zoom)
[ -n "$saved_zoom" ] || fail "no zoom saved"
# The drawing with its alpha: the line opaque, the rest the overlay's clear colour.
[ "$(identify -format '%w %h' "$work/memos/trip.png")" = "$cw $ch" ] || fail "memo picture is not ${cw}x${ch}"
[ "$(convert "$work/memos/trip.png" -crop "1x1+300+300" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{8\}')" = "${line_colour}FF" ] ||
  fail "no line in the memo picture"
[ "$(convert "$work/memos/trip.png" -crop "1x1+600+150" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{8\}')" = "#FFFFFF01" ] ||
  fail "empty memo pixels are not the clear colour"

import -window root "$work/screen1.png"
convert "$work/screen1.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/seen1.png"
for f in map.png map.jpg MAP.BMP; do
  menu s p # 保存 → 地図経路・メモ画像
  wait_file "$work/pics/$f" 50
  [ "$(identify -format '%w %h' "$work/pics/$f")" = "$cw $ch" ] || fail "$f is not ${cw}x${ch}"
  [ "$(pixel "$work/pics/$f" 300 300)" = "$line_colour" ] || [ "$f" = map.jpg ] || fail "no line in $f"
  fuzz=8%; [ "$f" = map.jpg ] && fuzz=25% # quality 50 blurs the edges
  n=$(differing "$work/seen1.png" "$work/pics/$f" "$fuzz")
  # Only the covers and the centre mark (taken off for the picture) may differ.
  [ "$n" -lt $((cw * ch / 20)) ] || fail "$f differs from the screen in $n pixels"
done
[ "$(identify -format '%Q' "$work/pics/map.jpg")" = 50 ] || fail "JPEG quality is not 50"
[ "$(od -An -tu2 -j28 -N2 "$work/pics/MAP.BMP" | tr -d ' ')" = 32 ] || fail "BMP is not 32 bits per pixel"
[ "$(ls -A "$work/pics" | tr '\n' ' ')" = "MAP.BMP map.jpg map.png " ] || fail "stray files: $(ls -A "$work/pics")"

# Route table to the queue.
menu p r # 印刷 → 道路距離と所要時間
click_centre ComboBoxPrinter; sleep 0.5; xdotool key Home Return; sleep 0.5
click_centre BtnPrint
route_pdf=$(wait_printed_pdf 1 200) || fail "route table not printed"
[ "$(printed_job_title 1)" = "道路距離測定結果-ゼルマー2" ] || fail "route job title: $(printed_job_title 1)"
# (Which lines the page holds is checked on the PDF file below, whose text can be read back.)
pdfinfo "$route_pdf" | grep -q '^Pages: *1$' || fail "the route table is not one page"
grep -q "「道路距離測定結果」をプリンターポートへ送信しました。" "$ZELMAR_MESSAGE_LOG" || fail "no sent message"

# Map picture to the queue (the printer stays chosen).
menu p p # 印刷 → 地図経路・メモ画像
sleep 0.5
click_centre BtnPrint
map_pdf=$(wait_printed_pdf 2 200) || fail "map not printed"
[ "$(printed_job_title 2)" = "地図経路-ゼルマー2" ] || fail "map job title: $(printed_job_title 2)"
grep -q "「地図経路」をプリンターポートへ送信しました。" "$ZELMAR_MESSAGE_LOG" || fail "no map sent message"
# The picture fills the printable width from the top-left, in its own proportions.
pdftoppm -r 40 -png -singlefile "$map_pdf" "$work/map_page"
read -r pw ph <<<"$(identify -format '%w %h' "$work/map_page.png")"
geom=$(convert "$work/map_page.png" -fuzz 3% -trim -format '%w %h %X %Y' info:)
read -r iw ih ix iy <<<"${geom//+/}"
echo "page ${pw}x${ph}, picture ${iw}x${ih} at ($ix, $iy); capture ${cw}x${ch}"
awk -v a="$iw" -v b="$ih" -v c="$cw" -v d="$ch" 'BEGIN { r = (a / b) / (c / d); exit !(r > 0.95 && r < 1.05) }' ||
  fail "printed picture ${iw}x${ih} is not in the capture's proportions"
[ "$ix" -lt $((pw / 10)) ] && [ "$iy" -lt $((ph / 10)) ] && [ "$iw" -gt $((pw * 8 / 10)) ] ||
  fail "printed picture not fitted to the page's width from its top-left"

# The extra entry of the list: the route table into a PDF file of the user's choice.
menu p r
click_centre ComboBoxPrinter; sleep 0.5; xdotool key End Return; sleep 0.5
click_centre BtnPrint
wait_file "$work/pics/route.pdf" 100
pdfinfo "$work/pics/route.pdf" | grep -q '^Title: *道路距離測定結果-ゼルマー2$' || fail "PDF file without the job title"
# The page holds the road-length file's lines (their places are checked by the unit tests of the
# print layout): the start time, the one leg, the totals as the window shows them.
# (The font draws a Kangxi radical and its ideograph with one glyph, and the PDF's text map
# names the radical: read back, 自, 車 and 一 come out as ⾃, ⾞ and ⼀.)
route_text=$(pdftotext "$work/pics/route.pdf" - | tr -d ' ' | sed 's/⾃/自/g; s/⾞/車/g; s/⼀/一/g')
grep -qx "出発時刻,00:00" <<<"$route_text" || fail "no start time line printed: $route_text"
grep -q "^1,,自動車(一般道),[0-9.]*Km,[^,]*,[0-9][0-9]:[0-9][0-9]\$" <<<"$route_text" ||
  fail "no leg line printed: $route_text"
totals="合計,$(value Table TotalLength)$(value Table TotalUnit),$(value Table TotalHour)"
grep -qx "$totals" <<<"$route_text" || fail "no '$totals' line printed: $route_text"
[ -z "$(find "$work/pics" -name '.*')" ] || fail "a temporary file was left"
grep -q "印刷できませんでした" "$ZELMAR_MESSAGE_LOG" && fail "a print failed"

wid=$(xdotool search --onlyvisible --pid "$pid" --name "$main_window_name" | head -n1)
# The measured table was never saved: closing asks, and the answer saves it before the end.
close_and_wait "$wid" "$pid"
grep -q "測定結果を保存しますか？" "$ZELMAR_MESSAGE_LOG" || fail "closing did not ask to save the table"
[ -s "$work/route.txt" ] || fail "the table was not saved on closing"
rm -f "$work/state.ini"

# ---- second run: move the map away, then load the memo state ----
printf '%s\n' "$work/memos/trip.png" >"$work/answers2"
export ZELMAR_FILE_ANSWERS=$work/answers2
start_program run2
wait_started
# In map operation mode the page takes the drag.
xdotool mousemove "$(sx 600)" "$(sy 400)"; sleep 0.3
xdotool mousedown 1; sleep 0.2
for i in 1 2 3 4 5 6 7 8 9 10; do xdotool mousemove "$(sx $((600 - 20 * i)))" "$(sy $((400 - 15 * i)))"; sleep 0.05; done
xdotool mouseup 1; sleep 2
import -window root "$work/moved.png"
convert "$work/moved.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/seen_moved.png"
menu l m # 読み込み → メモ書き作業状態
sleep 15 # window, waits, navigation back to the saved place
import -window root "$work/screen2.png"
convert "$work/screen2.png" -crop "${cw}x${ch}+${cx}+${cy}" +repage "$work/seen2.png"
[ "$(pixel "$work/seen2.png" 300 300)" = "$line_colour" ] || fail "the drawing is not back"
[ "$(pixel "$work/seen2.png" 400 350)" = "$line_colour" ] || fail "the drawing is not back (second part)"
before=$(differing "$work/seen1.png" "$work/seen_moved.png")
after=$(differing "$work/seen1.png" "$work/seen2.png")
echo "differing pixels against the first run: moved map $before, after loading $after"
[ "$after" -lt $((cw * ch / 50)) ] || fail "the map view after loading differs in $after pixels"
[ "$before" -gt "$after" ] || fail "moving the map did not change the view"
grep -q "メモを読み込めませんでした" "$ZELMAR_MESSAGE_LOG" && fail "memo not loaded"
echo "memo state, pictures and printing: ok"
