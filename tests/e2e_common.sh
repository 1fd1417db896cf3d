# shellcheck shell=bash
# Sourced by the end-to-end scripts (which run with `set -euo pipefail`): the set-up they share.
# The scripts keep their own steps; these functions only prepare, start, wait and report.
#
#   make_work_folder            $work, $pids, $cleanup_paths (files removed) and the clean-up at exit
#   start_private_display A B   Xvfb on the first free display number from A to B, with openbox
#   use_private_home            HOME/XDG_* in $work, the message log, answers, engine settings
#   start_japanese_input        IBus with Anthy for the program; $japanese_input=1 when ready
#   start_program NAME          the program in the background ($pid), output in $work/NAME.out
#   wait_window PID ROUNDS [NAME]  waits for a visible window of PID and prints its id
#   close_and_wait WID PID      closes the window as a user does and waits for the program's end
#   ini_value FILE SECTION KEY  one value of an INI file
#   write_tokyo_config TYPE     $config: the Google page at Tokyo station, zoom 14, map type TYPE
#   use_offline_map_pages       our Google and Yahoo pages with their offline base map, as the
#                               map pages' base
#   value SECTION KEY, rect NAME   from the program's state dump $work/state.ini (rect: x y w h)
#   wait_value SECTION KEY V    waits until the state dump says V (fails after ten seconds)
#   choose_mode NAME            clicks an operation-mode button (RadioButtonSokutei, …) until taken
#   shot_of NAME PICTURE        a screenshot of one control of the state dump, 20 pixels around it
#   click_at X Y, click_centre NAME   clicks on the screen, on a control of the state dump
#   sx X, sy Y, trace X Y TX TY  drawing-area points ($cx, $cy its corner) and a traced path
#   pixel PICTURE X Y           the colour there, as #RRGGBB
#   wait_started                the first state dump and the drawn map; $cx $cy $cw $ch
#   start_and_wait_map NAME     start_program, the main window ($wid), the first map loaded (state dump
#                               $ZELMAR_DUMP_STATE written, wait_idle); $tab_x $tab_y $cx $cy $cw $ch
#   wait_idle                   until a navigation is over (the provider box enabled for 2 s)
#   label_text_width PICTURE    width of the dark text in the centre label of $work/PICTURE.png
#   shot PICTURE                the screen into $work/PICTURE.png
#   expect_value SECTION KEY V  fails unless $config holds V
#   expect_near SECTION KEY V T fails unless $config holds V within ± T
#   show_output FILE...         the last lines of program output files
#   fail MESSAGE                reports and ends (messages, state dump); then the script's fail_details
#
# Uses $prog_dir (the program folder) set by the script.

# The main window's title as xdotool matches it.
main_window_name='ゼルマー2$'

# A temporary work folder in $work; every process put into $pids is ended at exit. KEEP_WORK=1
# keeps the folder (with its screenshots and logs) and names it.
make_work_folder() {
  work=$(mktemp -d)
  pids=()
  cleanup_paths=()
  trap cleanup_work_folder EXIT
}
cleanup_work_folder() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  sleep 0.3
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  for p in "${cleanup_paths[@]}"; do rm -f "$p"; done
  if [ -n "${KEEP_WORK:-}" ]; then echo "work folder: $work"; else rm -rf "$work"; fi
}

# A display of our own (DISPLAY is set) on the first free number from $1 to $2, with openbox as
# window manager so that windows are placed and closed the way a user's are; the window manager
# must not disturb other tests' displays.
start_private_display() { # first last
  local n xvfb ours=
  for n in $(seq "$1" "$2"); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & xvfb=$!
    pids+=("$xvfb")
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      kill -0 "$xvfb" 2>/dev/null || break
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
    # Another script may have taken the number between the check and the start: then the display
    # that answers is not ours, and this Xvfb has ended.
    if kill -0 "$xvfb" 2>/dev/null && xdpyinfo >/dev/null 2>&1; then ours=1; break; fi
  done
  [ -n "$ours" ] || fail "no display"
  openbox >/dev/null 2>&1 & pids+=($!)
  for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done
}

# The program's folders in the work folder (HOME, XDG_RUNTIME_DIR, XDG_CONFIG_HOME), its message
# boxes written to $ZELMAR_MESSAGE_LOG and answered "ok", and the engine's settings. Sets
# $data_folder and $config (the settings file); neither is created here, since the program's
# first start must create the data folder itself.
use_private_home() {
  # The engine refuses its sandbox as root (the test and run scripts say the same).
  [ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
  export QT_QPA_PLATFORM=xcb
  export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
  mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
  export ZELMAR_MESSAGE_LOG=$work/messages.log ZELMAR_AUTO_ANSWER=ok
  data_folder=$HOME/Documents/Wendrik/ZelmarData
  config=$data_folder/Config.ini
}

# The desktop's Japanese input method for the program: an IBus daemon of the test's own (on a
# session bus of its own, no panel) with Anthy as the engine, and Qt told to use it. Anthy starts
# in Latin input unless its settings say hiragana, so the private home's settings say so, as a
# Japanese user's do. Call after use_private_home (IBus keeps its address, Anthy its settings and
# dictionary in the private home). Sets $japanese_input to 1 when the engine is in use; otherwise
# leaves it empty and says why.
start_japanese_input() {
  japanese_input=
  if ! command -v ibus-daemon >/dev/null || ! command -v dbus-launch >/dev/null ||
    [ ! -f /usr/share/ibus/component/anthy.xml ]; then
    echo "no IBus with Anthy here"
    return 0
  fi
  eval "$(dbus-launch --sh-syntax)"
  pids+=("$DBUS_SESSION_BUS_PID")
  gsettings set org.freedesktop.ibus.engine.anthy.common input-mode 0 # hiragana
  if [ "$(gsettings get org.freedesktop.ibus.engine.anthy.common input-mode)" != 0 ]; then
    echo "Anthy's input mode cannot be set here"
    return 0
  fi
  # The engine is a Python program found through PATH; the system's Python has the GObject
  # bindings it needs, a Python installed for a user (pyenv and the like) may not.
  PATH=/usr/bin:$PATH ibus-daemon --replace --panel=disable --config=/usr/libexec/ibus-memconf \
    >"$work/ibus.out" 2>&1 &
  pids+=($!)
  local _
  # (Setting the engine reports failure until the daemon is up; its reading tells.)
  for _ in $(seq 100); do
    ibus engine anthy >/dev/null 2>&1 || true
    [ "$(ibus engine 2>/dev/null)" = anthy ] && break
    sleep 0.2
  done
  if [ "$(ibus engine 2>/dev/null)" != anthy ]; then
    echo "IBus did not take the Anthy engine"
    tail -5 "$work/ibus.out"
    return 0
  fi
  IBUS_ADDRESS=$(ibus address)
  export IBUS_ADDRESS QT_IM_MODULE=ibus
  japanese_input=1
}

# Starts the program in the background; its process id is in $pid (and in $pids), its output in
# $work/$1.out.
start_program() { # name
  "$prog_dir/zelmar" >"$work/$1.out" 2>&1 & pid=$!
  pids+=("$pid")
}

# Waits until process $1 shows a visible window (whose name matches $3 when given) and prints its
# id; fails after $2 tenths of a second or as soon as the process has ended.
wait_window() { # pid rounds [name]
  local id name=()
  [ -n "${3:-}" ] && name=(--name "$3")
  for _ in $(seq "$2"); do
    id=$(xdotool search --onlyvisible --pid "$1" "${name[@]}" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Closes window $1 through the window manager, as a user does, and waits for process $2 to end.
close_and_wait() { # window pid
  wmctrl -i -c "$1"
  # A loaded machine can take a while to stop the page's processes; a minute is plenty.
  for _ in $(seq 600); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
  # Where the program stands, to tell a hang from slowness, and whether the window is still up.
  xdotool getwindowname "$1" >/dev/null 2>&1 && echo "the window $1 is still there" >&2
  command -v gdb >/dev/null &&
    timeout 60 gdb -p "$2" -batch -ex "thread apply 1 bt 25" 2>/dev/null | grep -E "^#" >&2
  fail "the program did not end after closing"
}

# The value of key $3 in section [$2] of the INI file $1 (settings or the program's state dump).
ini_value() { # file section key
  awk -v s="[$2]" -v k="$3" 'BEGIN{FS="="} {sub(/\r$/,"")} $0==s{inside=1;next} /^\[/{inside=0} inside && $1==k{sub(/^[^=]*=/,""); print; exit}' "$1"
}

# The settings file of a start on the Google page at Tokyo station, zoom 14, map type $1.
write_tokyo_config() { # map type
  cat >"$config" <<INI
[URL]
Value=GoogleMap.html
[LatLng]
Lat=35.681236
Lng=139.767125
[ZoomLevel]
Value=14
[MapType]
Value=$1
INI
}

# Our Google and Yahoo pages with their offline base map forced: the program opens
# <base>GoogleMap.html or <base>YahooMap.html, so the copies in $work/pages add the page parameter
# before the page's script reads it.
use_offline_map_pages() {
  local pages=$work/pages page
  local force='<script>if(!/[?\&]offline=/.test(location.search))history.replaceState(null,"",location.pathname+(location.search?location.search+"\&":"?")+"offline=1");</script>'
  mkdir -p "$pages"
  ln -s "$prog_dir/Data/leaflet" "$pages/leaflet"
  ln -s "$prog_dir/Data/mappage" "$pages/mappage"
  for page in GoogleMap.html YahooMap.html; do
    sed "s|<head>|<head>$force|" "$prog_dir/Data/$page" >"$pages/$page"
    grep -q 'offline=1' "$pages/$page" || fail "could not prepare the offline $page"
  done
  export ZELMAR_MapPageBaseURL="file://$pages/"
}

# Starts the program and waits until its first map is loaded (the state dump appears then) and
# the provider box says the navigation is over; the map tab's origin comes from the
# operation-mode button (at 10, 88 in the tab), the drawing area from the overlay's picture.
start_and_wait_map() { # name
  rm -f "$ZELMAR_DUMP_STATE"
  start_program "$1"
  wid=$(wait_window "$pid" 900 "$main_window_name") || fail "$1: no main window"
  for _ in $(seq 300); do [ -s "$ZELMAR_DUMP_STATE" ] && break; sleep 0.1; done
  [ -s "$ZELMAR_DUMP_STATE" ] || fail "$1: the first map did not finish loading"
  IFS=, read -r mx my _ _ <<<"$(ini_value "$ZELMAR_DUMP_STATE" Controls RadioButtonMap)"
  tab_x=$((mx - 10)); tab_y=$((my - 88))
  IFS=, read -r cx cy cw ch <<<"$(ini_value "$ZELMAR_DUMP_STATE" Controls ImgCanvas)"
  wait_idle
}
# Waits until a navigation is over: the provider box (2, 2 in the tab, 232 x 64) is enabled again,
# its captions drawn black rather than grey. A reload the overlay's timer starts after a
# window-manager resize counts too: the box must stay enabled for two seconds.
wait_idle() {
  local dark steady=0
  sleep 1
  for _ in $(seq 160); do
    import -window root -crop "232x64+$((tab_x + 2))+$((tab_y + 2))" "$work/box.png" 2>/dev/null || true
    dark=$(convert "$work/box.png" -colorspace gray -format '%[fx:minima.r<0.2?1:0]' info: 2>/dev/null || echo 0)
    if [ "$dark" = 1 ]; then steady=$((steady + 1)); else steady=0; fi
    [ "$steady" -ge 4 ] && return 0
    sleep 0.5
  done
  fail "the map did not finish loading"
}
# Width in pixels of the dark text in the centre label (242, 32 in the tab; 20 high).
label_text_width() { # picture
  convert "$work/$1.png" -crop "800x20+$((tab_x + 242))+$((tab_y + 32))" +repage -colorspace gray \
    -threshold 55% -negate -trim -format '%w' info: 2>/dev/null || echo 0
}
shot() { import -window root "$work/$1.png"; }

wait_started() {
  for _ in $(seq 300); do [ -f "$work/state.ini" ] && break; kill -0 "$pid" || fail "program ended"; sleep 0.1; done
  [ -f "$work/state.ini" ] || fail "no state dump after start"
  sleep 4 # the page draws its map
  read -r cx cy cw ch <<<"$(rect ImgCanvas)"
  [ "$cw" -gt 600 ] && [ "$ch" -gt 500 ] || fail "map area too small: ${cw}x${ch}"
}

value() { ini_value "$work/state.ini" "$1" "$2"; } # section key: from the state dump
rect() { value Controls "$1" | tr ',' ' '; }         # x y w h
wait_value() { # section key expected
  for _ in $(seq 100); do [ "$(value "$1" "$2")" = "$3" ] && return 0; sleep 0.1; done
  fail "[$1] $2 is '$(value "$1" "$2")', expected '$3'"
}
# The mode group stays shut while a page loads; a click then is lost, so it is given again.
choose_mode() { # RadioButtonMap | RadioButtonSokutei | RadioButtonMemo
  local want=${1#RadioButton}
  for _ in $(seq 20); do
    click_centre "$1"
    for _ in $(seq 5); do [ "$(value Overlay Mode)" = "$want" ] && return 0; sleep 0.1; done
    sleep 0.5
  done
  fail "the mode did not become $want"
}
shot_of() { # control picture
  local x y w h
  read -r x y w h <<<"$(rect "$1")"
  import -window root -crop "$((w + 40))x$((h + 40))+$((x - 20))+$((y - 20))" +repage "$work/$2.png"
}
click_at() { xdotool mousemove "$1" "$2"; sleep 0.2; xdotool click 1; sleep 0.4; }
click_centre() { local x y w h; read -r x y w h <<<"$(rect "$1")"; click_at $((x + w / 2)) $((y + h / 2)); }
sx() { echo $((cx + $1)); }
sy() { echo $((cy + $1)); }
trace() { # from x y to x y in steps of 10 pixels (on one axis)
  local x=$1 y=$2 tx=$3 ty=$4
  while [ "$x" != "$tx" ] || [ "$y" != "$ty" ]; do
    [ "$x" -lt "$tx" ] && x=$((x + 10)); [ "$y" -lt "$ty" ] && y=$((y + 10))
    xdotool mousemove "$(sx "$x")" "$(sy "$y")"; sleep 0.05
  done
  sleep 0.3
}
pixel() { # screenshot x y -> hex colour
  convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-F]\{6\}' | head -n1
}

# Fails unless the settings file holds the expected value.
expect_value() { # section key expected
  local v
  v=$(ini_value "$config" "$1" "$2")
  [ "$v" = "$3" ] || fail "[$1] $2 is '$v', expected '$3'"
}
expect_near() { # section key expected tolerance
  local v; v=$(ini_value "$config" "$1" "$2")
  awk -v v="$v" -v e="$3" -v t="$4" 'BEGIN{d=v-e; if (v=="" || d>t || d<-t) exit 1}' ||
    fail "[$1] $2 is '$v', expected $3 ± $4"
}

# The last lines of each existing program output file, without the engine's indented noise.
show_output() { # file...
  local f
  for f in "$@"; do [ -f "$f" ] && grep -v '^ \|^$' "$f" | tail -5; done
  return 0
}

# Ends the test: the reason, the message log, the program's last state dump, and whatever the
# script's fail_details shows.
fail() {
  echo "FAIL: $*"
  [ -f "${ZELMAR_MESSAGE_LOG:-}" ] && cat "$ZELMAR_MESSAGE_LOG"
  [ -f "${ZELMAR_DUMP_STATE:-}" ] && cat "$ZELMAR_DUMP_STATE"
  if declare -F fail_details >/dev/null; then fail_details || true; fi
  exit 1
}
