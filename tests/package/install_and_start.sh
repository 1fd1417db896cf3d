#!/usr/bin/env bash
# The Debian package as a user and an administrator get it: scripts/package.sh builds and checks
# it (lintian says nothing but, at most, that a first upload closes no bugs; appstreamcli,
# desktop-file-validate); the programs are hardened (bind now, fortified functions); the site's
# settings are a conffile and there are no maintainer scripts; its declared dependencies must
# cover every library the installed programs load and no build tool; apt must accept it on this
# machine. dpkg installs it into a scratch root of its own; an edit of /etc/zelmar/Settings.ini
# survives installing it again and an upgrade to a higher version. The menu entry's command
# starts the installed program (its own folder, its own hook library) on a display of its own:
# it fetches its tiles where the edited settings say (a tile server on the loopback address),
# completes the startup notification and names the entry's window class; then, offline, a road
# is measured and memos are drawn. Removing and purging the package leave the user's folders as
# they were; purging removes /etc/zelmar. The two screenshots the README shows are written to the
# folder given third. KEEP_WORK=1 keeps the work folder.
set -euo pipefail
source_dir=$1
build_dir=$2
shots_dir=$3
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
fail_details() { show_output "$work/run.out"; }

# 1. Build the package with the project's own script (its checks fail on any lintian error).
ZELMAR_BUILD_DIR=$build_dir bash "$source_dir/scripts/package.sh" >"$work/package.log" 2>&1 || {
  tail -40 "$work/package.log"
  fail "scripts/package.sh failed"
}
deb=$(tail -n1 "$work/package.log")
[ -f "$deb" ] || fail "package.sh named no package: $deb"
sed -n '/^== lintian/,$p' "$work/package.log" | sed '1d;$d' >"$work/lintian.log"
cat "$work/lintian.log"
# Tags are "<E|W|I|P|X|C|O>: zelmar[ type]: tag …"; only the first upload's note may show.
tags=$(sed -n 's/^[A-Z]: zelmar[^:]*: \([^ ]*\).*/\1/p' "$work/lintian.log" | sort -u)
unexpected=$(grep -vx 'initial-upload-closes-no-bugs' <<<"$tags" || true)
[ -z "$unexpected" ] || fail "lintian: $(tr '\n' ' ' <<<"$unexpected")"
# The package's own overrides cover only run-time data that lintian takes for documentation.
overrides=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/lintian/overrides/zelmar | grep -v '^#' | grep .)
other=$(grep -v '^zelmar: package-contains-documentation-outside-usr-share-doc \[usr/share/zelmar/' <<<"$overrides" |
  grep -vxF -e 'zelmar: hardening-no-fortify-functions [usr/lib/zelmar/lib/libostrane.so]' \
    -e 'zelmar: hardening-no-fortify-functions [usr/lib/zelmar/pelvane]' || true)
[ -z "$other" ] || fail "lintian overrides beyond the run-time data: $other"

# 2. What the package holds: the settings file is its one conffile; no maintainer scripts (no
# ldconfig, nothing that could touch users' files); the programs hardened.
conffiles=$(dpkg-deb -I "$deb" conffiles 2>/dev/null || true)
[ "$conffiles" = /etc/zelmar/Settings.ini ] || fail "conffiles: '$conffiles'"
control=$(dpkg-deb --ctrl-tarfile "$deb" | tar -t | sed 's|^\./||' | grep . | sort | tr '\n' ' ')
[ "$control" = "conffiles control md5sums " ] || fail "control files: $control"
unpacked=$work/unpacked
dpkg-deb -x "$deb" "$unpacked"
for f in usr/lib/zelmar/zelmar usr/lib/zelmar/pelvane usr/lib/zelmar/lib/libostrane.so; do
  readelf -d "$unpacked/$f" | grep -q 'FLAGS.*BIND_NOW' || fail "$f: not bound at load time (BIND_NOW)"
  readelf -l "$unpacked/$f" | grep -q GNU_RELRO || fail "$f: no read-only relocations (RELRO)"
done
readelf --dyn-syms -W "$unpacked/usr/lib/zelmar/zelmar" >"$work/dynsyms"
fortified=$(grep -oE '__[a-z0-9_]+_chk\b' "$work/dynsyms" | sort -u | tr '\n' ' ')
[ -n "$fortified" ] || fail "no fortified functions in the program"
grep -q __stack_chk_fail "$work/dynsyms" || fail "the program has no stack protector"
echo "hardened: BIND_NOW and RELRO; the program calls $fortified"
# The program folder links to the data (relative), the data to the settings in /etc (absolute).
[ "$(readlink "$unpacked/usr/lib/zelmar/Data")" = ../../share/zelmar/Data ] ||
  fail "usr/lib/zelmar/Data -> $(readlink "$unpacked/usr/lib/zelmar/Data")"
[ "$(readlink "$unpacked/usr/share/zelmar/Data/Settings.ini")" = /etc/zelmar/Settings.ini ] ||
  fail "Data/Settings.ini -> $(readlink "$unpacked/usr/share/zelmar/Data/Settings.ini")"
[ -f "$unpacked/usr/share/zelmar/ReadMe.txt" ] && [ -L "$unpacked/usr/lib/zelmar/ReadMe.txt" ] ||
  fail "ReadMe.txt is not in usr/share/zelmar with a link in the program folder"

depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"

# 3. Dependencies: run-time packages only, and apt can install the package here.
names=$(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/:any//; s/ //g' | grep -v '^$' | sort -u)
build_tools=$(grep -E -- '-dev$|^(build-essential|cmake|ninja-build|gcc|g\+\+|clang.*|xvfb|xdotool|npm|nodejs)$' <<<"$names" || true)
[ -z "$build_tools" ] || fail "build or test tools among the dependencies: $build_tools"
apt-get install -s --no-install-recommends "$deb" >"$work/apt.log" 2>&1 ||
  { cat "$work/apt.log"; fail "apt does not accept the package"; }
grep -q '^Inst zelmar ' "$work/apt.log" || { cat "$work/apt.log"; fail "apt would not install zelmar"; }

# 4. dpkg installs the package into a root of its own (its own database; the dependencies are
# this machine's, hence --force-depends). An administrator's edit of the settings survives
# installing the same package again and an upgrade to a copy with a higher version.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/triggers"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
dpkg_root() { dpkg --root="$root" --log="$work/dpkg.log" --force-depends "$@" >>"$work/dpkg.out" 2>&1 ||
  { cat "$work/dpkg.out"; fail "dpkg $*"; }; }
installed_version() { dpkg-query --admindir="$root/var/lib/dpkg" -W -f '${Status} ${Version}' zelmar; }
settings=$root/etc/zelmar/Settings.ini
dpkg_root -i "$deb"
[ -f "$settings" ] && [ ! -L "$settings" ] || fail "no /etc/zelmar/Settings.ini after installing"
python3 "$source_dir/tests/e2e_tiles/tile_server.py" "$work/requests.log" 600 >"$work/server.out" 2>&1 &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/server.out" ] && break; sleep 0.1; done
port=$(head -n1 "$work/server.out")
[[ "$port" =~ ^[0-9]+$ ]] || fail "the tile server did not start"
tile_url="http://127.0.0.1:$port/red/{z}/{x}/{y}.png"
sed -i "s|^RoadTileURL=.*|RoadTileURL=$tile_url|" "$settings"
grep -qxF "RoadTileURL=$tile_url" "$settings" || fail "the settings file has no RoadTileURL line to edit"
edited=$(md5sum <"$settings")
dpkg_root -i "$deb"
[ "$(md5sum <"$settings")" = "$edited" ] || fail "installing again replaced the edited settings"
version=$(dpkg-deb -f "$deb" Version)
higher=${version%-*}-$((${version##*-} + 1))
dpkg-deb -R "$deb" "$work/higher"
sed -i "s/^Version: .*/Version: $higher/" "$work/higher/DEBIAN/control"
dpkg-deb --root-owner-group -b "$work/higher" "$work/zelmar_higher.deb" >/dev/null
dpkg_root -i "$work/zelmar_higher.deb"
[ "$(installed_version)" = "install ok installed $higher" ] || fail "after the upgrade: $(installed_version)"
[ "$(md5sum <"$settings")" = "$edited" ] || fail "the upgrade to $higher replaced the edited settings"
find "$root/etc" -name '*.dpkg-*' | grep . && fail "dpkg left a copy of the settings beside them"
echo "the edited settings survived installing $version again and the upgrade to $higher"

# Every library the installed programs load comes from a declared dependency or from a package
# those pull in (the closure as apt sees it), so a fresh machine gets them all.
# shellcheck disable=SC2086 # one package name a word
apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts --no-breaks \
  --no-replaces --no-enhances $names 2>/dev/null | grep -v '^ ' | sed 's/:any$//' | sort -u >"$work/closure"
[ -s "$work/closure" ] || fail "apt knows none of the dependencies"
needed=()
for f in "$root"/usr/lib/zelmar/zelmar "$root"/usr/lib/zelmar/pelvane "$root"/usr/lib/zelmar/lib/libostrane.so; do
  while read -r lib; do needed+=("$lib"); done < <(ldd "$f" | awk '$3 ~ /^\// { print $3 }')
done
# Loaded later by name: MeCab for kana readings; the engine's helper process.
needed+=("$(ldconfig -p | awk '/libmecab\.so\.2 / && !seen { print $NF; seen = 1 }')")
needed+=(/usr/lib/qt6/libexec/QtWebEngineProcess)
missing=()
for lib in $(printf '%s\n' "${needed[@]}" | sort -u); do
  case $lib in "$root"/*) continue ;; esac # our own library, in the package
  # (merged /usr: dpkg knows a library by the path its package ships, with or without the link)
  owner=$(dpkg -S "$lib" 2>/dev/null | awk -F: 'NR == 1 { print $1 }') ||
    owner=$(dpkg -S "$(realpath "$lib")" 2>/dev/null | awk -F: 'NR == 1 { print $1 }') || true
  [ -n "$owner" ] || fail "no package owns $lib"
  grep -qxF "$owner" "$work/closure" || missing+=("$lib ($owner)")
done
[ ${#missing[@]} = 0 ] || fail "loaded but not among the dependencies: ${missing[*]}"
echo "libraries checked against the dependencies: $(printf '%s\n' "${needed[@]}" | sort -u | wc -l)"

# 5. The menu entry's command, as a desktop runs it, with the scratch root's bin on PATH.
entries=("$root"/usr/share/applications/*.desktop)
[ ${#entries[@]} = 1 ] && [ -f "${entries[0]}" ] || fail "expected one desktop entry: ${entries[*]}"
exec_line=$(sed -n '/^Exec=/{s///p;q}' "${entries[0]}")
command=${exec_line%% *}
export PATH=$root/usr/bin:$PATH
launcher=$(command -v "$command") || fail "the menu entry's command '$command' is not found"
case $launcher in "$root"/*) ;; *) fail "the menu entry starts $launcher, not the package's" ;; esac
icon=$(sed -n 's/^Icon=//p' "${entries[0]}")
for size in 16x16 24x24 32x32 48x48 64x64 128x128 256x256; do
  png=$root/usr/share/icons/hicolor/$size/apps/$icon.png
  [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "$size" ] || fail "icon $size missing or wrong: $png"
done
[ -f "$root/usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"
wm_class=$(sed -n 's/^StartupWMClass=//p' "${entries[0]}")
[ -n "$wm_class" ] || fail "the menu entry names no StartupWMClass"
grep -qx 'StartupNotify=true' "${entries[0]}" || fail "the menu entry does not ask for startup notification"

# 6. Start it on a private display (e2e_common starts the program as $prog_dir/zelmar: the
# launcher's folder) and wait for the first map as the other end-to-end tests do; the map pages
# are the package's own. First online, as the edited settings have it: the road tiles come from
# the loopback server. The launch carries a startup id as a desktop's does; the program must
# complete it (a message on the root window) and its window class must be the entry's.
start_private_display 300 340
use_private_home
unset ZELMAR_MapPageParameters ZELMAR_MapPageBaseURL ZELMAR_RoadTileURL
export ZELMAR_DUMP_STATE=$work/state.ini
export ZELMAR_FILE_ANSWER=$work/route.txt # closing offers to save the route table
mkdir -p "$data_folder"
write_config() {
  cat >"$config" <<INI
[Form]
Width=1280
Height=860
Left=0
Top=0
INI
}
write_config
prog_dir=$(dirname "$launcher")
# The settings link names /etc/zelmar/Settings.ini: the program runs in a mount namespace of its
# own where the scratch root's /etc lies over this machine's.
start_program() { # name
  unshare -m --propagation private sh -c \
    'mount -t overlay overlay -o "lowerdir=$1/etc:/etc" /etc && exec "$2/zelmar"' sh "$root" "$prog_dir" \
    >"$work/$1.out" 2>&1 &
  pid=$!
  pids+=("$pid")
}
xev -root -event property >"$work/xev.log" 2>&1 & pids+=($!)
sleep 0.5
DESKTOP_STARTUP_ID=zelmar-package-test_TIME0 start_and_wait_map online
[ "$(realpath "/proc/$pid/exe")" = "$(realpath "$root/usr/lib/zelmar/zelmar")" ] ||
  fail "the running program is $(realpath "/proc/$pid/exe")"
grep -q "$root/usr/lib/zelmar/lib/libostrane.so" "/proc/$pid/maps" ||
  fail "the program did not load the package's hook library"
for _ in $(seq 100); do grep -q '^/red/' "$work/requests.log" 2>/dev/null && break; sleep 0.1; done
grep -q '^/red/' "$work/requests.log" || fail "no tile was asked from the edited RoadTileURL"
echo "installed program started from '$exec_line': $(grep -c '^/red/' "$work/requests.log") tiles from the edited RoadTileURL"
grep -q '_NET_STARTUP_INFO_BEGIN' "$work/xev.log" || fail "the program did not complete the startup notification"
class=$(xprop -id "$wid" WM_CLASS | sed -n 's/.*= "[^"]*", "\([^"]*\)".*/\1/p')
[ "$class" = "$wm_class" ] || fail "the window's class is '$class', the entry's StartupWMClass '$wm_class'"
echo "startup notification completed; window class $class as the menu entry says"
close_and_wait "$wid" "$pid"

# Then offline (the pages' embedded base map only) for the road, the memos and the pictures.
export ZELMAR_MapPageParameters=offline=1
write_config
start_and_wait_map run
cp "$ZELMAR_DUMP_STATE" "$work/state_started.ini"

# 7. A road from Osaka by Nagoya to Tokyo, a pause there, and on to Sendai (points of the
# first map: Tokyo at the centre, zoom 6): measuring mode, row 1, a start click, the traced
# path, an end click. The row then holds the metres; the map tab is shown again for the picture.
window_shot() { # picture: the main window
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  import -window root -crop "${WIDTH}x${HEIGHT}+$X+$Y" +repage "$work/$1.png"
}
# Moves the pointer through drawing-area points (x y x y ...) in steps of at most 10 pixels.
follow() {
  local x=$1 y=$2 tx ty n i
  shift 2
  while [ $# -ge 2 ]; do
    tx=$1 ty=$2
    shift 2
    n=$(awk -v d="$(((tx - x) ** 2 + (ty - y) ** 2))" 'BEGIN { n = int(sqrt(d) / 10) + 1; print n }')
    for i in $(seq "$n"); do
      xdotool mousemove "$(sx $((x + (tx - x) * i / n)))" "$(sy $((y + (ty - y) * i / n)))"
      sleep 0.05
    done
    x=$tx y=$ty
  done
  sleep 0.3
}
choose_mode RadioButtonSokutei
sleep 1
click_centre Tab1
click_centre NumberBoxLength0
click_centre Tab0
sleep 0.5
click_at "$(sx 330)" "$(sy 372)"
follow 330 372 395 345 461 356 521 317
xdotool click 3; sleep 1
click_at "$(sx 521)" "$(sy 317)"
follow 521 317 530 268 556 200 575 169
click_at "$(sx 575)" "$(sy 169)"
sleep 2
wait_value Table FocusedEditLengthNo 1
click_centre Tab0
sleep 1
IFS=$'\t' read -r dist unit _ _ metres _ <<<"$(value Rows 0)"
# The traced path is 368 pixels long; the moves are sampled, so allow a tenth either way.
scale=$(value Table Shukushaku)
awk -v m="$metres" -v s="$scale" 'BEGIN { e = 368 * s; exit !(m > 0.9 * e && m < 1.1 * e) }' ||
  fail "the row holds '$metres' metres for 368 pixels at $scale m per pixel"
echo "road measured with the installed program: $dist $unit ($metres m at $scale m per pixel)"
window_shot road

# 8. Memos: a rectangle round Tokyo, an arrow to it and a text.
choose_mode RadioButtonMemo
sleep 1
right_drag() {
  local i
  xdotool mousemove "$(sx "$1")" "$(sy "$2")"; sleep 0.2
  xdotool mousedown 3; sleep 0.2
  for i in 1 2 3 4 5 6 7 8 9 10; do
    xdotool mousemove "$(sx $(($1 + ($3 - $1) * i / 10)))" "$(sy $(($2 + ($4 - $2) * i / 10)))"
    sleep 0.05
  done
  sleep 0.2
  xdotool mouseup 3; sleep 0.5
}
commit() { click_at "$(sx 1000)" "$(sy 520)"; }
window_shot before_memo
click_centre RadioButtonMemoRectangle
right_drag 496 296 548 340
commit
click_centre RadioButtonSingleArrow
right_drag 552 336 660 420
commit
# "文字の背景に色を付ける" sits one row (24 pixels) below "文字挿入": a coloured ground keeps
# the text readable over the sea.
read -r tx ty _ th <<<"$(rect CheckBoxMemoText)"
click_at $((tx + 40)) $((ty + 24 + th / 2))
click_centre CheckBoxMemoText
click_at "$(sx 665)" "$(sy 410)"
sleep 0.5
xdotool key ctrl+a BackSpace
printf %s "ここで休憩" | xclip -selection clipboard
xdotool key ctrl+v
sleep 0.5
xdotool key Return; sleep 1
xdotool key Return; sleep 1
window_shot memo
drawn=$(compare -metric AE -fuzz 5% "$work/before_memo.png" "$work/memo.png" null: 2>&1 || true)
echo "memo: ${drawn%% *} pixels changed"
[ "${drawn%%.*}" -gt 1000 ] 2>/dev/null || fail "the memos changed only ${drawn} pixels"

mkdir -p "$shots_dir"
cp "$work/road.png" "$shots_dir/road.png"
cp "$work/memo.png" "$shots_dir/memo.png"
echo "screenshots: $shots_dir/road.png $shots_dir/memo.png"

close_and_wait "$wid" "$pid"

# 9. Removing the package keeps the settings in /etc and touches nothing of the user's (the data
# folder with its settings and route, the tile cache, the engine's profile); purging removes
# /etc/zelmar and still leaves the user's files as they were.
user_files() { (cd "$HOME" && find . -type f -exec md5sum {} + | sort -k2); }
user_files >"$work/user_before"
grep -q "Documents/Wendrik/ZelmarData/Config.ini" "$work/user_before" || fail "no user settings to keep"
grep -q "\.cache/zelmar/" "$work/user_before" || fail "no tile cache to keep"
dpkg_root -r zelmar
[ "$(installed_version)" = "deinstall ok config-files $higher" ] || fail "after removing: $(installed_version)"
[ "$(md5sum <"$settings")" = "$edited" ] || fail "removing changed the settings in /etc"
[ ! -e "$root/usr/lib/zelmar" ] && [ ! -e "$root/usr/share/zelmar" ] || fail "removing left the program"
user_files | diff "$work/user_before" - || fail "removing changed the user's files"
dpkg_root --purge zelmar
[ ! -e "$root/etc/zelmar" ] || fail "purging left $(ls -A "$root/etc/zelmar")"
user_files | diff "$work/user_before" - || fail "purging changed the user's files"
echo "removed and purged: /etc/zelmar gone, $(wc -l <"$work/user_before") files of the user unchanged"
echo "package install and start: ok"
