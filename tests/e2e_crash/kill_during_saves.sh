#!/usr/bin/env bash
# The real program killed (SIGKILL) in the middle of each kind of save: Config.ini at closing and
# at a new favourite, the road-length file, the memo state (picture and Memo.ini) saved again and
# saved for the first time, and the map picture as BMP, PNG and JPEG. With ZELMAR_WRITE_STAGES the
# program logs each stage of a save (temporary file made, half written, synced, renamed; for a
# memo state also its note and the picture put in place) and holds there for a moment. One start
# makes every save whole first and counts its stages; then each round kills the program a random
# part of the hold after a chosen stage: half written, written but not renamed, renamed (for the
# memo state: the picture waiting, Memo.ini written but the picture not yet in place, the picture
# in place but the note not yet gone). After each kill every file is the old one byte for byte or a
# new one that reads back whole (ImageMagick decodes the pictures, iconv the road-length file, an
# INI file keeps every old key and holds every key the save writes), and the next start is normal:
# the window and the first map come up and no message is shown. That start then makes the next
# round's save. A memo picture and its section agree after that start: both old (or both absent)
# or both new. The unit test of the memo save kills it after every one of its stages. At the end
# the temporary files the kills left in the data folder, made a minute old, go at the next start.
# KEEP_WORK=1 keeps the work folder.
set -euo pipefail
prog_dir=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../e2e_common.sh
. "$here/../e2e_common.sh"
make_work_folder
round_name=start
fail_details() {
  echo "round: $round_name"
  [ -f "${ZELMAR_WRITE_STAGES:-}" ] && tail -n 20 "$ZELMAR_WRITE_STAGES"
  show_output "$work"/run-*.out
  return 0
}

start_private_display 410 460
use_private_home
use_offline_map_pages
export ZELMAR_DUMP_STATE=$work/state.ini
export ZELMAR_WRITE_STAGES=$work/stages.log ZELMAR_WRITE_STAGE_PAUSE_MS=1200
export ZELMAR_WRITE_STAGE_FILES=Config.ini/route.txt/MemoSaving.ini/trip.png/.trip.png.memo-new/Memo.ini/map.bmp/map.png/map.jpg
export ZELMAR_FILE_ANSWERS=$work/answers
stages=$ZELMAR_WRITE_STAGES
out=$work/out
mkdir -p "$data_folder" "$out" "$work/old" "$work/ref"
touch "$stages"
memo_ini=$out/Memo.ini
note=$data_folder/MemoSaving.ini

# ---- the files as they stand before a save ("old") ----
old_picture() { convert -size 16x8 xc:'#C04020' "$1"; } # a picture no save of the program makes
old_memo() { # first | again
  rm -f "$out/trip.png" "$memo_ini"
  printf '[keep]\r\nMapNo=1\r\nZoom=9\r\n' >"$memo_ini"
  if [ "$1" = again ]; then
    old_picture "$out/trip.png"
    printf '[trip]\r\nMapNo=0\r\nMapType=roadmap\r\nLat=1.5\r\nLng=2.5\r\nZoom=3\r\n' >>"$memo_ini"
  fi
}
# The old files of a kind, made while the program runs: only its save reads them. (Config.ini is
# as the last start found it.)
prepare() { # kind
  case $1 in
    # A width the closing replaces, so that the new file differs from the old.
    close) sed -i '/^\[Form\]/,/^\[/ s/^Width=.*/Width=123\r/' "$config" ;;
    road) printf '%s\r\n' "古いファイル" | iconv -f UTF-8 -t CP932 >"$out/route.txt" ;;
    memo_again | memo_first) old_memo "${1#memo_}" ;;
    bmp | png | jpg) old_picture "$out/map.$1" ;;
  esac
  return 0
}
file_of() { # kind: the file whose old and new versions a round reports
  case $1 in
    close | favourite) echo "$config" ;;
    road) echo "$out/route.txt" ;;
    memo*) echo "$out/trip.png" ;;
    *) echo "$out/map.$1" ;;
  esac
}
# Copies of the files as they stand when the save is asked for, to compare byte for byte.
keep_old() { # file...
  local f
  rm -f "$work"/old/*
  for f in "$@"; do [ -e "$f" ] && cp -p "$f" "$work/old/$(basename "$f")"; done
  return 0
}
same_as_old() { [ -e "$work/old/$(basename "$1")" ] && cmp -s "$1" "$work/old/$(basename "$1")"; }
had_old() { [ -e "$work/old/$(basename "$1")" ]; }

# ---- what a whole new file looks like ----
ini_names() { awk '{sub(/\r$/,"")} /^\[/{s=$0; next} /=/{sub(/=.*/,""); print s "/" $0}' "$1" | sort; }
# Names of the first file missing in the second.
missing_names() { comm -23 <(ini_names "$1") <(ini_names "$2"); }
# An INI file is whole when it ends a line, keeps every key of the old file and holds every key
# the finished save of the same kind wrote ($work/ref/<name>.<kind>); a new favourite adds the
# keys of one favourite.
whole_ini() { # file kind
  local ref=$work/ref/$(basename "$1").$2 old=$work/old/$(basename "$1")
  [ "$(tail -c1 "$1" | od -An -c | tr -d ' ')" = '\n' ] || return 1
  if [ -e "$old" ]; then [ -z "$(missing_names "$old" "$1")" ] || return 1; fi
  if [ "$2" = favourite ]; then
    local per before after
    per=$(ini_names "$ref" | grep -c '^\[MyFavorite0\]/')
    before=$( { [ -e "$old" ] && ini_names "$old"; } | grep -c '^\[MyFavorite[0-9]*\]/' || true)
    after=$(ini_names "$1" | grep -c '^\[MyFavorite[0-9]*\]/' || true)
    [ "$((after - before))" = "$per" ]
  else
    [ -z "$(missing_names "$ref" "$1")" ]
  fi
}
whole_picture() { # file
  [ "$(identify -regard-warnings -format '%w %h' "$1" 2>/dev/null)" = "$cw $ch" ] &&
    convert -regard-warnings "$1" null: 2>/dev/null
}
whole_road_file() { # file
  local text ref=$work/ref/route.txt.road
  text=$(iconv -f CP932 -t UTF-8 "$1") || return 1
  [ "$(wc -l <"$1")" = "$(wc -l <"$ref")" ] &&
    [ "$(tail -n1 <<<"$text")" = "$(iconv -f CP932 -t UTF-8 "$ref" | tail -n1)" ]
}
# The file is the old one byte for byte, or whole and new (or, where there was none, still none);
# $verdict says which: old, new or none.
expect_old_or_whole() { # file kind
  local f=$1
  if [ ! -e "$f" ]; then
    had_old "$f" && fail "$round_name: $f is gone"
    verdict=none
    return 0
  fi
  if same_as_old "$f"; then verdict=old; return 0; fi
  case $(basename "$f") in
    *.ini) whole_ini "$f" "$2" || fail "$round_name: $f is neither the old file nor a whole new one" ;;
    route.txt) whole_road_file "$f" || fail "$round_name: $f is neither the old file nor a whole new one" ;;
    *) whole_picture "$f" || fail "$round_name: $f is neither the old picture nor a whole new one" ;;
  esac
  verdict=new
}
# Right after the kill: each file old or whole. $verdict: of the kind's main file.
check_files() { # kind
  case $1 in
    memo*) expect_old_or_whole "$memo_ini" "$1" ;;
  esac
  expect_old_or_whole "$(file_of "$1")" "$1"
}
# After the next start: the memo picture and its section agree ($verdict: of the picture).
check_memo_pair() {
  local pic section zoom
  expect_old_or_whole "$out/trip.png" memo
  pic=$verdict
  [ "$(ini_value "$memo_ini" keep Zoom)" = 9 ] || fail "$round_name: another section of Memo.ini was lost"
  grep -q '^\[trip\]' "$memo_ini" && section=1 || section=
  zoom=$(ini_value "$memo_ini" trip Zoom)
  case $pic in
    none) [ -z "$section" ] || fail "$round_name: a section without its picture" ;;
    old) [ "$zoom" = 3 ] || fail "$round_name: the old picture with a new section" ;;
    new) [ -n "$section" ] && [ "$zoom" != 3 ] || fail "$round_name: a new picture without its new section" ;;
  esac
  [ -e "$out/.trip.png.memo-new" ] && fail "$round_name: the waiting picture was left"
  [ -e "$note" ] && fail "$round_name: the note of the save was left"
  return 0
}

# ---- the program ----
# Starts the program in a process group of its own and waits for its window and first map; a
# start is normal when both come and no message box was shown (the very first start runs the
# browser emulation helper and says so).
first_start=1
launch() {
  : >"$ZELMAR_MESSAGE_LOG"
  : >"$work/answers"
  rm -f "$ZELMAR_DUMP_STATE"
  setsid "$prog_dir/zelmar" >"$work/run-$round_name.out" 2>&1 &
  pid=$!
  pids+=("$pid")
  wid=$(wait_window "$pid" 900 "$main_window_name") || fail "$round_name: the program did not start"
  for _ in $(seq 300); do [ -s "$ZELMAR_DUMP_STATE" ] && break; sleep 0.1; done
  [ -s "$ZELMAR_DUMP_STATE" ] || fail "$round_name: the first map did not load"
  read -r cx cy cw ch <<<"$(rect ImgCanvas)"
  sleep 2 # the page draws its map and tells its scale
  [ -z "$first_start" ] && [ -s "$ZELMAR_MESSAGE_LOG" ] &&
    fail "$round_name: the start showed a message: $(cat "$ZELMAR_MESSAGE_LOG")"
  first_start=
  : >"$ZELMAR_MESSAGE_LOG"
}
# The crash: SIGKILL to the program, then to what is left of its group (the page's processes).
crash() {
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill -9 -- "-$pid" 2>/dev/null || true
}
# Stage lines of the kind's files since the save was asked for.
stage_lines() { tail -n "+$((log_from + 1))" "$stages" | grep -E "$(pattern_of "$1")" || true; }
# Kills the program a random part of the hold after the save logged stage `want` of its files.
kill_after() { # kind want
  local n=0
  for _ in $(seq 1500); do
    n=$(stage_lines "$1" | wc -l)
    [ "$n" -ge "$2" ] && break
    kill -0 "$pid" 2>/dev/null || fail "$round_name: the program ended during the save"
    sleep 0.02
  done
  [ "$n" -ge "$2" ] || fail "$round_name: the save did not reach stage $2"
  sleep "0.$(printf '%03d' $((RANDOM % 400)))"
  crash
  # Where the kill really landed: the last stage logged (a loaded machine may answer late).
  reached=$(stage_lines "$1" | wc -l)
  killed_at=$(stage_lines "$1" | tail -n1 | sed "s|$work/||")
}

# ---- the saves ----
menu() { xdotool key --delay 300 "$@"; }
ask_save() { # kind
  # The file dialog's answer: the program takes one line per dialog of its run.
  case $1 in
    road) echo "$out/route.txt" ;;
    memo*) echo "$out/trip" ;;
    bmp | png | jpg) echo "$out/map.$1" ;;
  esac >>"$work/answers"
  if [ "${1#memo}" != "$1" ]; then
    click_centre Tab0 # (the road-length save shows the route table)
    choose_mode RadioButtonMemo
  fi
  : >"$ZELMAR_MESSAGE_LOG"
  log_from=$(wc -l <"$stages")
  case $1 in
    close) wmctrl -i -c "$wid" ;;
    favourite) menu alt+o a ;;
    road) menu alt+f s r ;;
    memo*) menu alt+f s m ;;
    bmp | png | jpg) menu alt+f s p ;;
  esac
}
pattern_of() {
  case $1 in
    close | favourite) echo "/Config\.ini$" ;;
    road) echo "/route\.txt$" ;;
    memo*) echo "(MemoSaving\.ini|trip\.png.*|Memo\.ini)$" ;;
    bmp | png | jpg) echo "/map\.$1$" ;;
  esac
}
# The last stage of a whole save.
wait_saved() { # kind
  local last=renamed
  [ "${1#memo}" != "$1" ] && last=removed
  for _ in $(seq 600); do
    stage_lines "$1" | tail -n1 | grep -q "^$last" && break
    sleep 0.05
  done
  stage_lines "$1" | tail -n1 | grep -q "^$last" || fail "$1: the save did not end"
  sleep 0.5
}

# ---- every save once, whole: the new files and the number of stages ----
round_name=whole
printf '[Form]\r\nWidth=1400\r\nHeight=900\r\nLeft=0\r\nTop=0\r\n' >"$config"
launch
declare -A stage_total
for kind in favourite road memo_again bmp png jpg close; do
  prepare "$kind"
  keep_old "$(file_of "$kind")"
  ask_save "$kind"
  wait_saved "$kind"
  stage_total[$kind]=$(stage_lines "$kind" | wc -l)
  [ -s "$ZELMAR_MESSAGE_LOG" ] && fail "$kind: the save showed a message: $(cat "$ZELMAR_MESSAGE_LOG")"
  case $kind in
    close | favourite) cp "$config" "$work/ref/Config.ini.$kind" ;;
    road) cp "$out/route.txt" "$work/ref/route.txt.road" ;;
    memo*)
      cp "$memo_ini" "$work/ref/Memo.ini.memo_again"
      cp "$memo_ini" "$work/ref/Memo.ini.memo_first"
      whole_picture "$out/trip.png" || fail "the saved memo picture does not read back" ;;
    *) whole_picture "$out/map.$kind" || fail "map.$kind does not read back" ;;
  esac
  [ "$kind" = memo_again ] && choose_mode RadioButtonMap
  echo "$kind: ${stage_total[$kind]} stages"
done
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
crash
grep -q '^\[MyFavorite0\]' "$work/ref/Config.ini.favourite" || fail "no favourite was written"
[ "${stage_total[memo_again]}" = 14 ] || fail "the memo save has ${stage_total[memo_again]} stages, not 14"

# ---- the kills ----
# Stages after which a round kills: for one file 2 half written, 3 written and synced but not
# renamed, 4 renamed; for the memo state (note 1-4, waiting picture 5-8, Memo.ini 9-12, picture
# put in place 13, note removed 14) the picture half written, Memo.ini written but the picture
# not in place, the picture in place but the note still there.
declare -A points=([close]="2 3 4" [favourite]="2 3 4" [road]="2 3 4" [bmp]="2 3 4" [png]="2 3 4"
  [jpg]="2 3 4" [memo_again]="6 12 13" [memo_first]="8 12")
kinds=(close favourite road memo_again memo_first bmp png jpg)
round_name=first
launch
rounds=0
kill_left=() # temporary files found in the data folder right after a kill
for kind in "${kinds[@]}"; do
  results=()
  for k in ${points[$kind]}; do
    round_name=$kind-$k
    prepare "$kind"
    keep_old "$(file_of "$kind")" $([ "${kind#memo}" != "$kind" ] && echo "$memo_ini")
    ask_save "$kind"
    kill_after "$kind" "$k"
    check_files "$kind"
    seen=$verdict
    mapfile -t -O "${#kill_left[@]}" kill_left < <(find "$data_folder" -maxdepth 1 -name '.*.tmp')
    # The file is new once it was renamed (the memo picture: put in place, stage 13).
    expected=old
    case $kind in
      memo_first) [ "$reached" -ge 13 ] && expected=new || expected=none ;;
      memo_again) [ "$reached" -ge 13 ] && expected=new ;;
      *) [ "$reached" -ge 4 ] && expected=new ;;
    esac
    [ "$seen" = "$expected" ] || fail "$round_name: killed after stage $reached, found the $seen file"
    # The next start is normal, settles a cut-off memo save, and makes the next round's save.
    round_name=$kind-$k-restart
    launch
    # A memo save is settled by the start: new once Memo.ini was written (stage 12).
    case $kind in
      memo*)
        check_memo_pair
        seen=$verdict
        [ "$reached" -ge 12 ] && expected=new
        [ "$seen" = "$expected" ] || fail "$round_name: killed after stage $reached, found the $seen memo state"
        ;;
    esac
    results+=("$seen")
    rounds=$((rounds + 1))
    echo "  killed after stage $reached '$killed_at': $seen"
  done
  echo "$kind: kills aimed after stages ${points[$kind]} of ${stage_total[${kind/memo_first/memo_again}]}: ${results[*]}"
done
# Left-over temporary files of the cut-off writes (hidden, never under the user's name).
echo "$rounds rounds; temporary files left by the kills: $(find "$out" "$data_folder" -name '.*.tmp' | wc -l)"

[ "${#kill_left[@]}" -gt 0 ] || fail "no kill left a temporary file in the data folder"

# A normal end after all.
close_normally() {
  wmctrl -i -c "$wid"
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$pid" 2>/dev/null && fail "$round_name: the program did not end after closing"
  return 0
}
round_name=last
close_normally

# Once they are a minute old, a start removes them from the data folder (those of the first
# rounds went at a later round's start); the user's own hidden .tmp file stays.
printf 'mine' >"$data_folder/.notes.tmp"
for f in "${kill_left[@]}" "$data_folder/.notes.tmp"; do
  if [ -e "$f" ]; then touch -d '2 minutes ago' "$f"; fi
done
round_name=sweep
launch
for f in "${kill_left[@]}"; do
  if [ -e "$f" ]; then fail "the start left $f"; fi
done
[ "$(cat "$data_folder/.notes.tmp")" = mine ] || fail "the start removed a file not its own"
echo "the starts removed the ${#kill_left[@]} temporary files the kills left in the data folder"
close_normally
echo "kills during saves: ok"
