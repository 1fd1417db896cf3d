#!/usr/bin/env bash
# The real program killed (SIGKILL) in the middle of each kind of save: Config.ini at closing and
# at a new favourite, the road-length file, the memo state (picture and Memo.ini) saved anew and
# saved for the first time, and the map picture as BMP, PNG and JPEG. With ZELMAR_WRITE_STAGES the
# program logs each stage of a save (temporary file made, half written, synced, renamed, the memo
# note removed) and holds there for a moment; one uninterrupted save of each kind counts its
# stages, then one round per stage kills the program that far into the save, at a random moment
# of the hold (round 0: as the save is asked for). After each kill every file is the old one byte
# for byte or a new one that reads back whole (ImageMagick decodes the pictures, iconv the
# road-length file, the INI files hold every key a finished save writes), and the next start is
# normal: the window and the first map come up and no message is shown. A memo picture and its
# section agree after that start: both old (or both absent) or both new, and no section names a
# missing picture or the reverse. KEEP_WORK=1 keeps the work folder.
set -euo pipefail
prog_dir=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../e2e_common.sh
. "$here/../e2e_common.sh"
make_work_folder
fail_details() {
  [ -n "${round_name:-}" ] && echo "round: $round_name"
  [ -f "${ZELMAR_WRITE_STAGES:-}" ] && tail -n 20 "$ZELMAR_WRITE_STAGES"
  show_output "$work"/run*.out
  return 0
}

start_private_display 410 460
use_private_home
use_offline_map_pages
export ZELMAR_DUMP_STATE=$work/state.ini
export ZELMAR_WRITE_STAGES=$work/stages.log ZELMAR_WRITE_STAGE_PAUSE_MS=300
export ZELMAR_WRITE_STAGE_FILES=Config.ini/route.txt/MemoSaving.ini/trip.png/.trip.png.memo-new/Memo.ini/map.bmp/map.png/map.jpg
stages=$ZELMAR_WRITE_STAGES
out=$work/out
mkdir -p "$data_folder" "$out" "$work/old" "$work/ref"
touch "$stages"

memo_ini=$out/Memo.ini
note=$data_folder/MemoSaving.ini

# ---- the files as they stand before a save ("old") ----
ie_ver=
old_config() {
  printf '[Form]\r\nWidth=1400\r\nHeight=900\r\nLeft=0\r\nTop=0\r\n[Round]\r\nName=%s\r\n' \
    "$round_name" >"$config"
  # The engine's version as the first start wrote it, so that no later start writes it.
  [ -n "$ie_ver" ] && printf '[IEVer]\r\nValue=%s\r\n' "$ie_ver" >>"$config"
  return 0
}
old_picture() { # file: a small picture no save of the program makes
  convert -size 16x8 xc:'#C04020' "$1"
}
old_memo() { # first | again
  rm -f "$out/trip.png" "$memo_ini"
  printf '[keep]\r\nMapNo=1\r\nZoom=9\r\n' >"$memo_ini"
  if [ "$1" = again ]; then
    old_picture "$out/trip.png"
    printf '[trip]\r\nMapNo=0\r\nMapType=roadmap\r\nLat=1.5\r\nLng=2.5\r\nZoom=3\r\n' >>"$memo_ini"
  fi
}
# Copies of the old files, to compare with byte for byte.
keep_old() { # file...
  local f
  rm -f "$work"/old/*
  for f in "$@"; do [ -e "$f" ] && cp -p "$f" "$work/old/$(basename "$f")"; done
  return 0
}
same_as_old() { [ -e "$work/old/$(basename "$1")" ] && cmp -s "$1" "$work/old/$(basename "$1")"; }
had_old() { [ -e "$work/old/$(basename "$1")" ]; }

# ---- what a whole new file looks like ----
# Every "section/key" of an INI file.
ini_names() { awk '{sub(/\r$/,"")} /^\[/{s=$0; next} /=/{sub(/=.*/,""); print s "/" $0}' "$1" | sort; }
whole_ini() { # file reference
  [ "$(ini_names "$1")" = "$(ini_names "$2")" ]
}
whole_picture() { # file
  [ "$(identify -regard-warnings -format '%w %h' "$1" 2>/dev/null)" = "$cw $ch" ] &&
    convert -regard-warnings "$1" null: 2>/dev/null
}
whole_road_file() { # file reference
  local text
  text=$(iconv -f CP932 -t UTF-8 "$1") || return 1
  [ "$(wc -l <"$1")" = "$(wc -l <"$2")" ] &&
    [ "$(tail -n1 <<<"$text")" = "$(iconv -f CP932 -t UTF-8 "$2" | tail -n1)" ]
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
  case $2 in
    ini) whole_ini "$f" "$work/ref/$(basename "$f")" || fail "$f is neither the old file nor a whole new one" ;;
    picture) whole_picture "$f" || fail "$f is neither the old picture nor a whole new one" ;;
    road) whole_road_file "$f" "$work/ref/$(basename "$f")" || fail "$f is neither the old file nor a whole new one" ;;
  esac
  verdict=new
}

# ---- the program ----
# Starts the program in a process group of its own and waits for its window and first map; a
# start is normal when both come and no message box was shown.
launch() {
  : >"$ZELMAR_MESSAGE_LOG"
  rm -f "$ZELMAR_DUMP_STATE"
  setsid "$prog_dir/zelmar" >"$work/run-$round_name.out" 2>&1 &
  pid=$!
  pids+=("$pid")
  wid=$(wait_window "$pid" 900 "$main_window_name") || fail "$round_name: the program did not start"
  for _ in $(seq 300); do [ -s "$ZELMAR_DUMP_STATE" ] && break; sleep 0.1; done
  [ -s "$ZELMAR_DUMP_STATE" ] || fail "$round_name: the first map did not load"
  read -r cx cy cw ch <<<"$(rect ImgCanvas)"
  [ -s "$ZELMAR_MESSAGE_LOG" ] && fail "$round_name: the start showed a message"
  sleep 1
  return 0
}
# The crash: SIGKILL to the program, then to what is left of its group (the page's processes).
crash() {
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  kill -9 -- "-$pid" 2>/dev/null || true
}
# Stage lines of the files of this kind since the save was asked for.
stage_count() { tail -n "+$((log_from + 1))" "$stages" | grep -c -E "$1" || true; }
# Kills the program once the save has logged `want` stages matching `pattern`, a random part of
# the hold into the stage (want 0: at once).
kill_after() { # want pattern
  local n
  if [ "$1" -gt 0 ]; then
    for _ in $(seq 1500); do
      n=$(stage_count "$2")
      [ "$n" -ge "$1" ] && break
      kill -0 "$pid" 2>/dev/null || fail "$round_name: the program ended during the save"
      sleep 0.02
    done
    [ "$n" -ge "$1" ] || fail "$round_name: the save did not reach stage $1"
  fi
  sleep "0.$(printf '%03d' $((RANDOM % 200)))"
  crash
}

# ---- the saves ----
menu() { xdotool key --delay 300 "$@"; }
ask_save() { # kind
  log_from=$(wc -l <"$stages")
  case $1 in
    close) wmctrl -i -c "$wid" ;;
    favourite) menu alt+o a ;;
    road) menu alt+f s r ;;
    memo*) choose_mode RadioButtonMemo; log_from=$(wc -l <"$stages"); menu alt+f s m ;;
    bmp | png | jpg) menu alt+f s p ;;
  esac
}
# What each kind writes (a pattern for its stage lines) and its files.
pattern_of() {
  case $1 in
    close | favourite) echo "/Config\.ini$" ;;
    road) echo "/route\.txt$" ;;
    memo*) echo "(MemoSaving\.ini|trip\.png.*|Memo\.ini)$" ;;
    bmp | png | jpg) echo "/map\.$1$" ;;
  esac
}
# The old files of a kind. Config.ini is read at start, so it is made before the program starts;
# the others are read only by the save and may be made while the program runs.
answer_for() { # kind: the file dialog's answer, given to the program at its start
  case $1 in
    road) export ZELMAR_FILE_ANSWER=$out/route.txt ;;
    memo*) export ZELMAR_FILE_ANSWER=$out/trip ;;
    bmp | png | jpg) export ZELMAR_FILE_ANSWER=$out/map.$1 ;;
    *) unset ZELMAR_FILE_ANSWER ;;
  esac
}
prepare() { # kind
  case $1 in
    close | favourite) old_config ;;
    road) printf '%s\r\n' "古いファイル" | iconv -f UTF-8 -t CP932 >"$out/route.txt" ;;
    memo_again | memo_first) old_memo "${1#memo_}" ;;
    bmp | png | jpg) old_picture "$out/map.$1" ;;
  esac
}
reads_config() { case $1 in close | favourite) return 0 ;; esac; return 1; }
# The files as they stand when the save is asked for.
keep_files_of() { # kind
  case $1 in
    close | favourite) keep_old "$config" ;;
    road) keep_old "$out/route.txt" ;;
    memo*) keep_old "$out/trip.png" "$memo_ini" ;;
    *) keep_old "$out/map.$1" ;;
  esac
}
# Right after the kill: each file old or whole. $verdict: old, new or none (of the picture for a
# memo state, whose pair is checked after the next start).
check_files() { # kind
  case $1 in
    close | favourite) expect_old_or_whole "$config" ini ;;
    road) expect_old_or_whole "$out/route.txt" road ;;
    memo*)
      expect_old_or_whole "$memo_ini" ini
      expect_old_or_whole "$out/trip.png" picture ;;
    bmp | png | jpg) expect_old_or_whole "$out/map.$1" picture ;;
  esac
}
# After the next start: the memo picture and its section agree ($verdict: of the picture).
check_memo_pair() {
  local pic section zoom
  expect_old_or_whole "$out/trip.png" picture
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

# ---- one uninterrupted save of each kind: the whole new files and the number of stages ----
kinds=(close favourite road memo_again memo_first bmp png jpg)
declare -A stage_total
old_config
for kind in "${kinds[@]}"; do
  round_name=$kind-whole
  answer_for "$kind"
  prepare "$kind"
  launch
  [ -z "$ie_ver" ] && ie_ver=$(ini_value "$config" IEVer Value)
  ask_save "$kind"
  # The save is over when its last stage has been logged and the program is quiet again.
  last=renamed; case $kind in memo*) last=removed ;; esac
  for _ in $(seq 600); do
    tail -n "+$((log_from + 1))" "$stages" | grep -E "$(pattern_of "$kind")" | tail -n1 | grep -q "^$last" && break
    sleep 0.05
  done
  sleep 0.5
  if [ "$kind" = close ]; then
    for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  fi
  stage_total[$kind]=$(stage_count "$(pattern_of "$kind")")
  [ "${stage_total[$kind]}" -ge 4 ] || fail "$kind: only ${stage_total[$kind]} stages logged"
  crash
  case $kind in
    close | favourite) cp "$config" "$work/ref/Config.ini.$kind" ;;
    road) cp "$out/route.txt" "$work/ref/route.txt" ;;
    memo*) cp "$memo_ini" "$work/ref/Memo.ini.$kind"
      whole_picture "$out/trip.png" || fail "$kind: the saved memo picture does not read back" ;;
    *) whole_picture "$out/map.$kind" || fail "map.$kind does not read back" ;;
  esac
  [ -s "$ZELMAR_MESSAGE_LOG" ] && fail "$kind: the save showed a message: $(cat "$ZELMAR_MESSAGE_LOG")"
  echo "$kind: ${stage_total[$kind]} stages"
done
grep -q '^\[MyFavorite0\]' "$work/ref/Config.ini.favourite" || fail "no favourite was written"

# ---- the kills ----
declare -A outcome
for kind in "${kinds[@]}"; do
  case $kind in
    close | favourite) cp "$work/ref/Config.ini.$kind" "$work/ref/Config.ini" ;;
    memo*) cp "$work/ref/Memo.ini.$kind" "$work/ref/Memo.ini" ;;
  esac
  results=()
  answer_for "$kind"
  running=
  for k in $(seq 0 "${stage_total[$kind]}"); do
    round_name=$kind-$k
    if reads_config "$kind" || [ -z "$running" ]; then
      prepare "$kind"
      launch
    else
      prepare "$kind" # the program that started after the last kill saves next
    fi
    keep_files_of "$kind"
    ask_save "$kind"
    kill_after "$k" "$(pattern_of "$kind")"
    check_files "$kind"
    seen=$verdict
    # The next start is normal, and a cut-off memo save is settled by it.
    round_name=$kind-$k-restart
    launch
    running=1
    case $kind in
      memo*) check_memo_pair; seen=$verdict ;;
      close | favourite) cmp -s "$config" "$work/old/Config.ini" || [ "$seen" = new ] ||
        fail "$round_name: the start changed the settings file" ;;
    esac
    results+=("$seen")
    if reads_config "$kind"; then crash; running=; fi
  done
  [ -n "$running" ] && crash
  outcome[$kind]="${results[*]}"
  echo "$kind: $((stage_total[$kind] + 1)) kills, files after each: ${results[*]}"
done

# Kills late in a save find the new file, early ones the old.
for kind in "${kinds[@]}"; do
  case ${outcome[$kind]} in
    old*new | none*new) ;;
    *) fail "$kind: the kills found '${outcome[$kind]}', not old files first and new ones last" ;;
  esac
done
# Left-over temporary files of the cut-off writes (hidden, never under the user's name).
echo "temporary files left by the kills: $(find "$out" "$data_folder" -name '.*.tmp' | wc -l)"

# A last start and a normal end.
round_name=last
old_config
launch
wmctrl -i -c "$wid"
for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$pid" 2>/dev/null && fail "the program did not end after closing"
echo "kills during saves: ok"
