#!/usr/bin/env bash
# Installs what Zelmar needs on a Debian 12 machine (run as root) and builds it into build/.
# Safe to run again: installed packages, node modules and a configured build are reused.
#   bash scripts/setup.sh            everything (program, tests, benchmarks)
#   bash scripts/setup.sh --program  only what the program needs, and only the program folder:
#                                    zelmar, pelvane, libostrane.so and the Data folder with the
#                                    map pages (a new build folder is configured without tests)
#   bash scripts/setup.sh --package  the same, and the tools that build and check the package
set -euo pipefail
mode=all
build_targets=()
case "${1:-}" in
  --program | --package)
    mode=${1#--}
    build_targets=(zelmar pelvane ostrane zelmar_data zelmar_map_pages)
    ;;
  "") ;;
  *)
    echo "usage: setup.sh [--program|--package]" >&2
    exit 2
    ;;
esac
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$here"

# What building and running the program takes: compilers and build tools, the libraries it is
# built against, what it loads at run time (the engine's helper process, Qt's translations and
# SVG icons, MeCab with its dictionary, Japanese fonts, the desktop's opener), npm for the map
# pages, rsvg-convert for the icons, and Xvfb (with xdpyinfo) for run.sh without a display.
program_packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-webengine-dev qt6-webengine-dev-tools libqt6webenginecore6-bin
  qt6-translations-l10n libqt6svg6
  libgl-dev libxkbcommon-dev libx11-dev libxi-dev libxtst-dev
  libjpeg-dev libpng-dev zlib1g-dev libcurl4-openssl-dev
  libgeographiclib-dev libgdal-dev
  libmecab-dev mecab mecab-ipadic-utf8
  fonts-noto-cjk
  xdg-utils ca-certificates
  nodejs npm
  librsvg2-bin
  xvfb xauth x11-utils
)
# Building and checking the Debian package (scripts/package.sh).
package_packages=(
  dpkg-dev fakeroot lintian appstream desktop-file-utils
)
# Only for the tests and benchmarks (scripts/test.sh): test frameworks, sanitizer and fuzzing
# compilers, the format checker, the input method, the window manager and input tools of the
# end-to-end tests, the PDF printer, and the programs that check our files from outside.
test_packages=(
  git
  libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format libclang-rt-14-dev llvm-14
  ibus ibus-anthy python3-gi dbus-x11 dconf-gsettings-backend dconf-service libglib2.0-bin
  xdotool openbox wmctrl x11-xserver-utils imagemagick xclip
  libgeonames-common
  cups printer-driver-cups-pdf poppler-utils
  geographiclib-tools gdal-bin gpsbabel libxml2-utils
)
packages=("${program_packages[@]}")
case $mode in
  package) packages+=("${package_packages[@]}") ;;
  all) packages+=("${package_packages[@]}" "${test_packages[@]}") ;;
esac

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
if [ "$mode" = all ]; then
  # Tests and benchmarks on, also in a build folder first configured for the program only.
  if [ ! -f "$build_dir/build.ninja" ] ||
     grep -q '^ZELMAR_BUILD_\(TESTS\|BENCHMARKS\):BOOL=OFF' "$build_dir/CMakeCache.txt"; then
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DZELMAR_BUILD_TESTS=ON -DZELMAR_BUILD_BENCHMARKS=ON
  fi
elif [ ! -f "$build_dir/build.ninja" ]; then
  # The program alone: GoogleTest and Google Benchmark are not needed.
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELMAR_BUILD_TESTS=OFF -DZELMAR_BUILD_BENCHMARKS=OFF
fi
if [ ${#build_targets[@]} -gt 0 ]; then
  cmake --build "$build_dir" -j "$(nproc)" -t "${build_targets[@]}"
else
  cmake --build "$build_dir" -j "$(nproc)"
fi
