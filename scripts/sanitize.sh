#!/usr/bin/env bash
# Builds the unit-labelled test programs with the address and undefined-behaviour sanitizers (the
# asan preset) and runs the unit tests; the first sanitizer report fails the run.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$here/build-asan
cd "$here"
[ -f "$build/build.ninja" ] || cmake --preset asan >/dev/null
# The programs whose tests carry the unit label, and the hook library the export check reads.
mapfile -t targets < <(grep -hoP 'gtest_discover_tests\(\K\w+(?=[^)]*LABELS unit)' tests/*/CMakeLists.txt)
nice cmake --build "$build" --target "${targets[@]}" ostrane
export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1
export LSAN_OPTIONS=suppressions=$here/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
symbolizer=$(command -v llvm-symbolizer || command -v llvm-symbolizer-14 || true)
[ -n "$symbolizer" ] && export ASAN_SYMBOLIZER_PATH=$symbolizer
cd "$build"
ctest -L unit --output-on-failure --timeout 300
