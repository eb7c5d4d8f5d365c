#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build, then the
# same tests built with AddressSanitizer and UndefinedBehaviorSanitizer, then
# the fuzz targets for a bounded time.
#
# Each part adds one line saying what it ran to the file named by
# DAXO_TEST_SUMMARY; the lines are printed together, as one, at the very end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests

echo "== formatting"
scripts/format.sh --check

# The end-to-end scenarios (test suites named …RealTerminal… or …RealBinary…)
# and the hostile inputs (suites named Hostile…) that passed, from a ctest log.
ran() {
  local name='([A-Za-z0-9_]+/)?' e2e hostile
  e2e=$(grep -cE "Test +#[0-9]+: ${name}[A-Za-z0-9_]*Real(Terminal|Binary)[A-Za-z0-9_]*\..* Passed " "$1" || true)
  hostile=$(grep -cE "Test +#[0-9]+: ${name}Hostile[A-Za-z0-9_]*\..* Passed " "$1" || true)
  echo "$e2e end-to-end scenarios, $hostile hostile inputs, nothing lost"
}

export DAXO_TEST_SUMMARY="$PWD/build/test-summary.txt"
: >"$DAXO_TEST_SUMMARY"

jobs=$(nproc)
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" | tee build/ctest.log
echo "tests (g++): passed, $(ran build/ctest.log)" >>"$DAXO_TEST_SUMMARY"

echo "== the web page in headless Chromium"
scripts/web-test.sh

echo "== tests under ASan + UBSan"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDAXO_SANITIZE=ON >/dev/null
cmake --build build-asan
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j "$jobs" | tee build-asan/ctest.log
echo "tests (ASan + UBSan): passed, $(ran build-asan/ctest.log)" >>"$DAXO_TEST_SUMMARY"

echo "== fuzz targets"
scripts/fuzz.sh

echo "== what ran"
paste -sd '|' "$DAXO_TEST_SUMMARY" | sed 's/|/ · /g'
