#!/usr/bin/env bash
# Drives the real zelmar with our map pages online, their tiles from a tile server of the test's
# own on the loopback address (tile_server.py), and the program's tile cache in the private home:
#  1. red tiles, kept a day: the map shows red; every request names the program and the engine;
#  2. the server stopped, the same view again: still red, from the cache, and no message;
#  3. a changed tile URL (blue tiles the server marks not to be stored): the map shows blue;
#  4. the server stopped again: those tiles were not kept, the offline base map shows, no message;
#  5. a 1 MB bound, some megabytes of tiles that do not compress: the cache stays within it.
# Screenshots stay in $KEEP_WORK's folder when it is set.
set -euo pipefail
prog_dir=$1
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=../e2e_common.sh
. "$here/../e2e_common.sh"
make_work_folder
fail_details() {
  [ -f "$work/requests.log" ] && tail -5 "$work/requests.log"
  show_output "$work"/run*.out
}

start_private_display 331 380
use_private_home
export ZELMAR_DUMP_STATE=$work/state.ini
# The pages online; the program's settings file beside it says nothing of tiles.
unset ZELMAR_MapPageParameters ZELMAR_MapPageBaseURL
mkdir -p "$data_folder"
cache=$HOME/.cache/zelmar
requests=$work/requests.log
touch "$requests"

server_pid=
start_tile_server() {
  python3 "$here/tile_server.py" "$requests" 300 >"$work/server.out" 2>&1 & server_pid=$!
  pids+=("$server_pid")
  for _ in $(seq 100); do [ -s "$work/server.out" ] && break; sleep 0.1; done
  port=$(head -n1 "$work/server.out")
  [[ "$port" =~ ^[0-9]+$ ]] || fail "the tile server did not start"
  tiles="http://127.0.0.1:$port"
}
stop_tile_server() { kill "$server_pid"; wait "$server_pid" 2>/dev/null || true; }

# The same view each time: Google's page, road map, Tokyo station, zoom 14.
write_config() { write_tokyo_config roadmap; }

# The colours at four places of the map area, away from its controls (zoom buttons top left,
# scale bottom left, attribution bottom right).
map_colours() { # picture
  local picture=$1 p
  for p in "$((cw / 2)) $((ch / 3))" "$((cw * 3 / 4)) $((ch / 2))" "$((cw / 3)) $((ch * 2 / 3))" \
    "$((cw * 2 / 3)) $((ch * 2 / 3))"; do
    # shellcheck disable=SC2086
    set -- $p
    pixel "$work/$picture.png" $((cx + $1)) $((cy + $2))
  done
}
expect_map_colour() { # picture colour
  local picture=$1 c
  # Tiles may still be arriving after the page says it is idle.
  for _ in $(seq 20); do
    shot "$picture"
    c=$(map_colours "$picture" | sort -u | tr '\n' ' ')
    [ "$c" = "$2 " ] && return 0
    sleep 0.5
  done
  fail "$picture: the map shows $c, expected $2"
}
# No message box but the first start's engine set-up (its helper program and its result).
no_messages() {
  [ -f "$ZELMAR_MESSAGE_LOG" ] && grep -v 'Pelvane\|地図表示を滑らかにしました' "$ZELMAR_MESSAGE_LOG" &&
    fail "$1: a message was shown"
  return 0
}

# ---- 1. red tiles from the server ----
echo "- 1. red tiles"
start_tile_server
export ZELMAR_RoadTileURL="$tiles/red/{z}/{x}/{y}.png"
write_config
start_and_wait_map run1
expect_map_colour 1-red '#FF0000'
close_and_wait "$wid" "$pid"
n=$(grep -c '^/red/' "$requests" || true)
[ "$n" -ge 4 ] || fail "only $n red tiles were asked for"
# Every request names the program with its version, and still the engine.
grep -v 'Zelmar/[0-9]\+\.[0-9]\+\.[0-9]\+' "$requests" | grep . && fail "a request without the program's name"
grep -v 'Chrome/' "$requests" | grep . && fail "a request without the engine's name"
# Only the view's tiles: nothing fetched ahead (at zoom 14 the view is a few tiles across).
[ "$n" -le 40 ] || fail "$n tiles asked for one view"
[ -d "$cache" ] || fail "no tile cache in $cache"
no_messages run1

# ---- 2. the server stopped: the same view from the cache ----
echo "- 2. from the cache"
stop_tile_server
: >"$requests"
start_and_wait_map run2
expect_map_colour 2-cached '#FF0000'
close_and_wait "$wid" "$pid"
no_messages run2

# ---- 3. another tile URL ----
echo "- 3. a changed tile URL"
start_tile_server
export ZELMAR_RoadTileURL="$tiles/nostore/blue/{z}/{x}/{y}.png"
start_and_wait_map run3
expect_map_colour 3-blue '#0000FF'
close_and_wait "$wid" "$pid"
grep -q '^/nostore/blue/' "$requests" || fail "the changed tile URL was not asked"
grep -q '^/red/' "$requests" && fail "the old tile URL was still asked"
no_messages run3

# ---- 4. the server stopped: tiles marked not to be stored are not there ----
echo "- 4. not stored"
stop_tile_server
start_and_wait_map run4
shot 4-offline
sleep 2
shot 4-offline
c=$(map_colours 4-offline | sort -u | tr '\n' ' ')
case "$c" in *'#0000FF'*) fail "tiles the server said not to store came back: $c" ;; esac
close_and_wait "$wid" "$pid"
no_messages run4

# ---- 5. the cache's bound ----
echo "- 5. the bound"
start_tile_server
: >"$requests"
export ZELMAR_RoadTileURL="$tiles/noise/{z}/{x}/{y}.png" ZELMAR_TileCacheMB=1
start_and_wait_map run5
# Zoom in four times at different places; each view brings its own tiles.
for p in "1 1" "3 1" "1 3" "3 3"; do
  # shellcheck disable=SC2086
  set -- $p
  xdotool mousemove $((cx + cw * $1 / 4)) $((cy + ch * $2 / 4))
  sleep 0.3
  xdotool click 4
  sleep 3
done
close_and_wait "$wid" "$pid"
n=$(grep -c '^/noise/' "$requests" || true)
fetched=$((n * 54000))
[ "$fetched" -gt $((3 * 1024 * 1024)) ] || fail "only $n tiles were fetched, too few to fill the cache"
size=$(du -sb "$cache" | cut -f1)
echo "fetched about $fetched bytes in $n tiles; the cache holds $size bytes"
[ "$size" -le $((1024 * 1024)) ] || fail "the cache holds $size bytes, over its bound of 1 MB"
echo "PASS"
