#!/usr/bin/env bash
# Builds the fuzz targets with clang and the sanitizers and runs each over its seeds and the
# inputs found before, for a bounded number of inputs. New inputs go to a scratch folder; copy
# the ones worth keeping into fuzz/<target>/found/ (libFuzzer's -merge=1 picks them).
#   scripts/fuzz.sh [runs] [target...]      (default: 20000 runs of every target)
#   scripts/fuzz.sh build                   (only the build)
# ZELMAR_FUZZ_SEED fixes the random seed (default 1, so that a test run is repeatable; set it
# to 0 for a new seed each time).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-20000}
shift || true
build=${ZELMAR_FUZZ_BUILD_DIR:-$here/${ZELMAR_BUILD_DIR:-build}/fuzz}
if [ ! -f "$build/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DZELMAR_FUZZ=ON >/dev/null
fi
# The suite builds once (its fixture) and then runs the targets, perhaps side by side.
[ "${ZELMAR_FUZZ_PREBUILT:-0}" = 1 ] || nice cmake --build "$build"
[ "$runs" = build ] && exit 0

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in "$here"/fuzz/*/seeds; do targets+=("$(basename "$(dirname "$d")")"); done
fi
# The longest input each target is given: what a real input of its kind runs to, with room
# (libFuzzer's own default follows the longest seed, or 4096 bytes, and cut the goo pages).
max_len() {
  case $1 in
    goo_url) echo 4096 ;;              # an address and a degree text
    distance_answer) echo 16384 ;;     # one XML answer of a few hundred bytes
    road_length_file) echo 16384 ;;    # 20 rows and the map line; long names beyond
    goo_page_source | ini_file | place_rows) echo 65536 ;; # whole pages and files: the
                                                           # targets' own bound
    memo_picture) echo 262144 ;;       # a picture of a few hundred pixels a side
    page_answers) echo 4096 ;;         # the page's answers, each a short text
    route_import) echo 65536 ;;        # a small track file; longer ones only repeat points
    *) echo 65536 ;;
  esac
}
symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
export UBSAN_OPTIONS=print_stacktrace=1
for t in "${targets[@]}"; do
  scratch=$(mktemp -d)
  status=0
  corpora=("$scratch" "$here/fuzz/$t/seeds")
  # found/ holds kept inputs; a checkout without any has no such folder
  [ -d "$here/fuzz/$t/found" ] && corpora+=("$here/fuzz/$t/found")
  "$build/bin/fuzz_$t" -runs="$runs" -seed="${ZELMAR_FUZZ_SEED:-1}" -max_len="$(max_len "$t")" \
    -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$build/$t-" \
    "${corpora[@]}" || status=$?
  rm -rf "$scratch"
  if [ "$status" != 0 ]; then
    echo "fuzz: $t failed; the input is $build/$t-*" >&2
    exit "$status"
  fi
done
