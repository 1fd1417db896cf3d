#!/usr/bin/env bash
# A second start is refused with the message and leaves the first running; after the first is
# killed outright, a new one starts. The first start creates the data folder.
set -euo pipefail
prog_dir=$1
work=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill -9 "$p" 2>/dev/null || true; done; rm -rf "$work"; }
trap cleanup EXIT

export HOME=$work/home XDG_RUNTIME_DIR=$work/run XDG_CONFIG_HOME=$work/home/.config
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"; chmod 700 "$XDG_RUNTIME_DIR"
export ZELMAR_MESSAGE_LOG=$work/messages.log ZELMAR_AUTO_ANSWER=ok

fail() { echo "FAIL: $*"; [ -f "$ZELMAR_MESSAGE_LOG" ] && cat "$ZELMAR_MESSAGE_LOG"; exit 1; }

# Waits until a window of process $1 is mapped.
wait_window() {
  for _ in $(seq 600); do
    xdotool search --onlyvisible --pid "$1" >/dev/null 2>&1 && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

"$prog_dir/zelmar" >"$work/first.out" 2>&1 & first=$!; pids+=("$first")
wait_window "$first" || fail "first instance shows no window"
[ -d "$HOME/Documents/Wendrik/ZelmarData" ] || fail "data folder not created"

: >"$ZELMAR_MESSAGE_LOG"
timeout 60 "$prog_dir/zelmar" >"$work/second.out" 2>&1 || fail "second instance did not end cleanly"
expected=$(printf 'ゼルマー2\t「ゼルマー2」は既に起動しています。\\rタスクバーを確認してください。')
grep -qxF "$expected" "$ZELMAR_MESSAGE_LOG" || fail "no 'already running' message"
kill -0 "$first" 2>/dev/null || fail "the first instance was disturbed"

kill -9 "$first"; wait "$first" 2>/dev/null || true
: >"$ZELMAR_MESSAGE_LOG"
"$prog_dir/zelmar" >"$work/third.out" 2>&1 & third=$!; pids+=("$third")
wait_window "$third" || fail "no new start after the first was killed"
if grep -q "既に起動しています" "$ZELMAR_MESSAGE_LOG"; then fail "stale lock after a crash"; fi
echo "single instance: ok"
