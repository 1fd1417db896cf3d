#!/usr/bin/env bash
# A second start is refused with the message and leaves the first running; after the first is
# killed outright, a new one starts. The first start creates the data folder.
set -euo pipefail
prog_dir=$1
# shellcheck source=../e2e_common.sh
. "$(dirname "${BASH_SOURCE[0]}")/../e2e_common.sh"
make_work_folder
use_private_home

start_program first; first=$pid
wait_window "$first" 600 >/dev/null || fail "first instance shows no window"
[ -d "$data_folder" ] || fail "data folder not created"

: >"$ZELMAR_MESSAGE_LOG"
timeout 60 "$prog_dir/zelmar" >"$work/second.out" 2>&1 || fail "second instance did not end cleanly"
expected=$(printf 'ゼルマー2\t「ゼルマー2」は既に起動しています。\\rタスクバーを確認してください。')
grep -qxF "$expected" "$ZELMAR_MESSAGE_LOG" || fail "no 'already running' message"
kill -0 "$first" 2>/dev/null || fail "the first instance was disturbed"

kill -9 "$first"; wait "$first" 2>/dev/null || true
: >"$ZELMAR_MESSAGE_LOG"
start_program third; third=$pid
wait_window "$third" 600 >/dev/null || fail "no new start after the first was killed"
if grep -q "既に起動しています" "$ZELMAR_MESSAGE_LOG"; then fail "stale lock after a crash"; fi
echo "single instance: ok"
