#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build, then the
# same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then
# the fuzz targets for a bounded time.
#
# Each part adds one line saying what it ran to the file named by
# DAXO_TEST_SUMMARY; the lines are printed together at the very end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests

export DAXO_TEST_SUMMARY="$PWD/build/test-summary.txt"
: >"$DAXO_TEST_SUMMARY"

jobs=$(nproc)
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs"
echo "unit tests (g++): passed" >>"$DAXO_TEST_SUMMARY"

echo "== tests under ASan + UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDAXO_SANITIZE=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs"
echo "unit tests (ASan + UBSan): passed" >>"$DAXO_TEST_SUMMARY"

echo "== fuzz targets"
scripts/fuzz.sh

echo "== what ran"
cat "$DAXO_TEST_SUMMARY"
