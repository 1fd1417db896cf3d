#!/usr/bin/env bash
# Sets up, builds and runs the whole test suite (unit, widget and end-to-end) on a private Xvfb.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh"
. "$here/scripts/env.sh"
unset DISPLAY
start_display
trap '[ -n "${XVFB_PID:-}" ] && kill "$XVFB_PID" 2>/dev/null || true' EXIT
cd "$here/${ZELMAR_BUILD_DIR:-build}"
ctest --output-on-failure --timeout 600 "$@"
