#!/usr/bin/env bash
# Builds everything and runs the whole test suite: the normal build (with the
# program installed into a DESTDIR and run from there), the Debian package
# installed on a clean Debian root (scripts/package-test.sh), the set-up of the
# README on another (scripts/setup-test.sh), a build without
# sound and printing, then the same tests built with AddressSanitizer and
# UndefinedBehaviorSanitizer, then the fuzz targets for a bounded time.
#
# Each part adds one line saying what it ran to the file named by
# DAXO_TEST_SUMMARY; the lines are printed together, as one, at the very end.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests

echo "== formatting"
scripts/format.sh --check

# The end-to-end scenarios (test suites named …RealTerminal…, …RealBinary… or …RealWindow…)
# and the hostile inputs (suites named Hostile…) that passed, from a ctest log.
ran() {
  local name='([A-Za-z0-9_]+/)?' e2e hostile
  e2e=$(grep -cE "Test +#[0-9]+: ${name}[A-Za-z0-9_]*Real(Terminal|Binary|Window)[A-Za-z0-9_]*\..* Passed " "$1" || true)
  hostile=$(grep -cE "Test +#[0-9]+: ${name}Hostile[A-Za-z0-9_]*\..* Passed " "$1" || true)
  echo "$e2e end-to-end scenarios, $hostile hostile inputs, nothing lost"
}

export DAXO_TEST_SUMMARY="$PWD/build/test-summary.txt"
: >"$DAXO_TEST_SUMMARY"

jobs=$(nproc)
echo "== tests"
ctest --test-dir build --output-on-failure -j "$jobs" | tee build/ctest.log
echo "tests (g++): passed, $(ran build/ctest.log)" >>"$DAXO_TEST_SUMMARY"

echo "== the package, installed on a clean Debian root"
timeout 900 scripts/package-test.sh build | tee build/package-test.log
echo "package: built and installed on a clean Debian 12 root, $(tail -1 build/package-test.log | sed 's/^package test: //')" >>"$DAXO_TEST_SUMMARY"

echo "== the set-up, as the README gives it, on a clean Debian root"
timeout 2400 scripts/setup-test.sh | tee build/setup-test.log
echo "set-up: scripts/play.sh and cpack on a clean Debian 12 root, $(tail -1 build/setup-test.log | sed 's/^setup test: //')" >>"$DAXO_TEST_SUMMARY"

echo "== a build without sound and printing"
# PortAudio switched off and CUPS not to be found: neither module is built and
# configure says what it left out; the unit tests, which need neither, pass.
# Unoptimised and without debug information, the quickest to compile.
mkdir -p build-minimal
cmake -S . -B build-minimal -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DDAXO_SOUND=OFF \
  -DDAXO_PRINT=ON -DCMAKE_DISABLE_FIND_PACKAGE_Cups=ON >build-minimal/configure.log
for said in "Leaving out daxo_sound.so: DAXO_SOUND is off" "Leaving out daxo_print.so: no CUPS"; do
  grep -qF "$said" build-minimal/configure.log || { echo "configure did not say: $said" >&2; exit 1; }
done
cmake --build build-minimal --target daxo_tests
for module in daxo_sound.so daxo_print.so; do
  [[ ! -e build-minimal/$module ]] || { echo "$module was built although it was left out" >&2; exit 1; }
done
ctest --test-dir build-minimal --output-on-failure -j "$jobs" -L unit | tee build-minimal/ctest.log
echo "tests without sound and printing: passed, $(grep -oE 'out of [0-9]+' build-minimal/ctest.log | tail -1 | grep -oE '[0-9]+') run" >>"$DAXO_TEST_SUMMARY"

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

# Every test that ran, as one closing line: the three ctest runs and the page's scenarios.
total=0 skipped=0
for log in build/ctest.log build-minimal/ctest.log build-asan/ctest.log; do
  n=$(grep -oE 'tests failed out of [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$')
  s=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log" || true)
  total=$((total + n - s)) skipped=$((skipped + s))
done
web=$(grep -oE '^ℹ pass [0-9]+' build-web/web-test.log | grep -oE '[0-9]+$' || echo 0)
echo "tests: $((total + web)) passed, 0 failed, $skipped skipped"
