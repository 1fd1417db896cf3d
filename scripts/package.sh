#!/usr/bin/env bash
# Builds the Debian package of Zelmar (CPack) into build/package/ and checks it with the
# distribution's own tools: desktop-file-validate, appstreamcli and lintian (errors fail).
# Sets up the machine first as run.sh does (as root on Debian 12) and builds only the program
# folder and the desktop files, never the tests. Prints the package's path last.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=$(cd "$here" && realpath -m "${ZELMAR_BUILD_DIR:-build}")
ZELMAR_BUILD_DIR=$build_dir bash "$here/scripts/setup.sh" --package
cmake --build "$build_dir" -j "$(nproc)" -t zelmar_desktop_files

rm -f "$build_dir"/package/zelmar_*.deb
(cd "$build_dir" && cpack -G DEB --config CPackConfig.cmake) >"$build_dir/cpack.log" 2>&1 || {
  cat "$build_dir/cpack.log" >&2
  exit 1
}
debs=("$build_dir"/package/zelmar_*.deb)
[ -f "${debs[0]}" ] || { echo "package.sh: CPack wrote no package" >&2; exit 1; }
deb=${debs[0]}

echo "== Depends: $(dpkg-deb -f "$deb" Depends)"
echo "== Recommends: $(dpkg-deb -f "$deb" Recommends)"

# The desktop entry and the metadata as a desktop reads them from the unpacked package.
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
for f in "$unpacked"/usr/share/applications/*.desktop; do
  echo "== desktop-file-validate $(basename "$f")"
  desktop-file-validate "$f"
done
for f in "$unpacked"/usr/share/metainfo/*.metainfo.xml; do
  echo "== appstreamcli validate $(basename "$f")"
  appstreamcli validate --no-net --pedantic "$f"
done
echo "== appstreamcli validate-tree (metadata, desktop entry and icons together)"
appstreamcli validate-tree --no-net --pedantic "$unpacked"
echo "== lintian"
# lintian reads the package as it is; as root it says so and goes on.
lintian --fail-on error --display-info "$deb"
echo "$deb"
