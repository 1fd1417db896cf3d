#!/usr/bin/env bash
# Sets up, builds the program folder (not the tests) and starts Zelmar. Without a display it
# starts on a private Xvfb.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
bash "$here/scripts/setup.sh" --program
. "$here/scripts/env.sh"
start_display
exec "$here/${ZELMAR_BUILD_DIR:-build}/bin/zelmar" "$@"
