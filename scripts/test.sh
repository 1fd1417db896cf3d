#!/usr/bin/env bash
# Sets up, builds, checks formatting, runs the unit tests under the sanitizers, then the whole
# test suite (unit, widget and end-to-end) on a private Xvfb.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
# Gates before the suite: every C++ file formatted as .clang-format says, and the unit tests clean
# under the address and undefined-behaviour sanitizers.
bash "$here/scripts/check_format.sh"
bash "$here/scripts/sanitize.sh"
. "$here/scripts/env.sh"
unset DISPLAY
start_display
trap '[ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
cd "$here/${ZELMAR_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 600 "$@"
