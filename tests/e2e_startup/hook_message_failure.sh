#!/usr/bin/env bash
# On a platform that is not X the hook message cannot be registered: the program says so and
# ends, and the user's settings file keeps what it had.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
use_private_home
export QT_QPA_PLATFORM=offscreen
unset DISPLAY
mkdir -p "$data_folder"
printf '[URL]\nValue=https://example.org/own-map.html\n[LatLng]\nLat=35.25\nLng=139.5\n[Form]\nWidth=1000\n[Speed]\n0=47\n' >"$config"

rc=0
timeout 120 "$prog_dir/zelmar" >"$work/run.out" 2>&1 || rc=$?
[ "$rc" != 124 ] || fail "the program ran on after the message"
grep -qxF "$(printf 'ゼルマー2\t初期設定に失敗しました。終了します。')" "$ZELMAR_MESSAGE_LOG" ||
  fail "no 'initial set-up failed' message"
expect_value URL Value https://example.org/own-map.html
expect_value LatLng Lat 35.25
expect_value LatLng Lng 139.5
expect_value Form Width 1000
expect_value Speed 0 47
echo "hook message failure: ok"
