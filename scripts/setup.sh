#!/usr/bin/env bash
# Installs what Zelmar needs on a Debian 12 machine (run as root) and builds it into build/.
# Safe to run again: installed packages, node modules and a configured build are reused.
#   bash scripts/setup.sh            everything (program, tests, benchmarks)
#   bash scripts/setup.sh --program  only the program folder: zelmar, pelvane, libostrane.so and
#                                    the Data folder with the map pages
set -euo pipefail
build_targets=()
if [ "${1:-}" = --program ]; then
  build_targets=(zelmar pelvane ostrane zelmar_data zelmar_map_pages)
elif [ $# -gt 0 ]; then
  echo "usage: setup.sh [--program]" >&2
  exit 2
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

packages=(
  build-essential cmake ninja-build pkg-config git
  qt6-base-dev qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
  qt6-translations-l10n
  libqt6svg6 libgl-dev libxkbcommon-dev
  libx11-dev libxi-dev libxtst-dev
  libjpeg-dev libpng-dev zlib1g-dev libcurl4-openssl-dev
  libmecab-dev mecab mecab-ipadic-utf8
  fonts-noto-cjk
  ibus ibus-anthy python3-gi dbus-x11 dconf-gsettings-backend dconf-service libglib2.0-bin
  xvfb xauth xdotool openbox wmctrl x11-utils x11-xserver-utils imagemagick xclip
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev llvm-14
  nodejs npm libgeonames-common
  xdg-utils ca-certificates
  cups printer-driver-cups-pdf poppler-utils
  libgeographiclib-dev geographiclib-tools gdal-bin libgdal-dev gpsbabel libxml2-utils
  lintian appstream dpkg-dev fakeroot librsvg2-bin desktop-file-utils
)

missing=()
for p in "${packages[@]}"; do
  # npm comes with some Node.js builds; accept whichever provides the command.
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  if [ "$p" = nodejs ] && command -v node >/dev/null 2>&1; then continue; fi
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The map pages' script library comes from npm, never from the repository.
if [ -f web/package.json ]; then
  if [ ! -d web/node_modules ] || [ web/package.json -nt web/node_modules ] ||
     { [ -f web/package-lock.json ] && [ web/package-lock.json -nt web/node_modules ]; }; then
    (cd web && if [ -f package-lock.json ]; then npm ci --no-audit --no-fund; else npm install --no-audit --no-fund; fi)
    touch web/node_modules
  fi
fi

build_dir=${ZELMAR_BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
if [ ${#build_targets[@]} -gt 0 ]; then
  cmake --build "$build_dir" -j "$(nproc)" -t "${build_targets[@]}"
else
  cmake --build "$build_dir" -j "$(nproc)"
fi
