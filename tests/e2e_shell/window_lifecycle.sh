#!/usr/bin/env bash
# Starts the real zelmar on a display of its own with openbox as window manager:
#  1. a prepared Config.ini places and sizes the window; the user resizes it and closes it with
#     the window manager; Config.ini then holds every closing key with the right values;
#  2. a saved size larger than the work area opens at the work area less 50;
#  3. map pages that cannot be reached end the program with the message.
set -euo pipefail
prog_dir=$1
work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  sleep 0.3
  for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done
  [ -n "${KEEP_WORK:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  [ -f "${ZELMAR_MESSAGE_LOG:-}" ] && cat "$ZELMAR_MESSAGE_LOG"
  for f in "$work"/run*.out; do [ -f "$f" ] && grep -v '^ \|^$' "$f" | tail -5; done
  exit 1
}

# A display of our own: the window manager must not disturb other tests.
for n in $(seq 180 230); do
  [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
  Xvfb ":$n" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 & pids+=($!)
  export DISPLAY=":$n"
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xdpyinfo >/dev/null 2>&1 && break
done
xdpyinfo >/dev/null 2>&1 || fail "no display"
openbox >/dev/null 2>&1 & pids+=($!)
for _ in $(seq 50); do wmctrl -m >/dev/null 2>&1 && break; sleep 0.1; done

# The engine refuses its sandbox as root (the test and run scripts say the same).
[ "$(id -u)" = 0 ] && export QTWEBENGINE_DISABLE_SANDBOX=1
export QT_QPA_PLATFORM=xcb
export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
export ZELMAR_MESSAGE_LOG=$work/messages.log ZELMAR_AUTO_ANSWER=ok
pages=$work/pages; mkdir -p "$pages"
export ZELMAR_MapPageBaseURL="file://$pages/"
config=$HOME/Documents/Wendrik/ZelmarData/Config.ini
mkdir -p "$(dirname "$config")"

# The visible top-level window of process $1 (its id on stdout).
wait_window() {
  local id
  for _ in $(seq 900); do
    id=$(xdotool search --onlyvisible --pid "$1" --name 'ゼルマー2$' 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}
geometry() { xdotool getwindowgeometry --shell "$1"; }
value() { # section key: the value in Config.ini
  awk -v s="[$1]" -v k="$2" 'BEGIN{FS="="} {sub(/\r$/,"")} $0==s{inside=1;next} /^\[/{inside=0} inside && $1==k{sub(/^[^=]*=/,""); print; exit}' "$config"
}
expect_value() { # section key expected
  local v; v=$(value "$1" "$2")
  [ "$v" = "$3" ] || fail "[$1] $2 is '$v', expected '$3'"
}
close_and_wait() { # window pid
  wmctrl -i -c "$1"
  for _ in $(seq 300); do kill -0 "$2" 2>/dev/null || return 0; sleep 0.1; done
  fail "the program did not end after closing"
}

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
"$prog_dir/zelmar" >"$work/run1.out" 2>&1 & pid=$!; pids+=("$pid")
wid=$(wait_window "$pid") || fail "no main window"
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
"$prog_dir/zelmar" >"$work/run2.out" 2>&1 & pid=$!; pids+=("$pid")
wid=$(wait_window "$pid") || fail "no main window (large)"
sleep 1
workarea=$(xprop -root _NET_WORKAREA | sed 's/.*= //' | tr -d ' ')
IFS=, read -r wx wy ww wh _ <<<"$workarea"
eval "$(geometry "$wid")"
[ "$WIDTH" = $((ww - 50)) ] && [ "$HEIGHT" = $((wh - 50)) ] ||
  fail "large window is ${WIDTH}x${HEIGHT}, work area ${ww}x${wh}"
[ "$X" -ge "$wx" ] || fail "window left of the work area ($X)"
close_and_wait "$wid" "$pid"
expect_value Form Width $((ww - 50))

# ---- 3. the map pages cannot be reached ----
echo "- 3. the map pages cannot be reached"
: >"$ZELMAR_MESSAGE_LOG"
set +e
ZELMAR_MapPageBaseURL="file://$work/missing/" timeout 120 "$prog_dir/zelmar" >"$work/run3.out" 2>&1
rc=$?
set -e
[ "$rc" = 1 ] || fail "no-connection start ended with $rc"
expected=$(printf 'ゼルマー2\tインターネットにつながっていません。\\r終了します。')
grep -qxF "$expected" "$ZELMAR_MESSAGE_LOG" || fail "no connection message"

echo "window lifecycle: ok"
