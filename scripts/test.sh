#!/usr/bin/env bash
# Builds everything and runs the whole test suite, in two tiers run in order.
#
# The fast tier says within minutes whether a change is sound: the formatting,
# an unoptimised build with every warning an error (-Werror; build-fast/), and
# the unit tests.  The rest follows: the optimised build (-Werror too) and all
# its tests, end-to-end and hostile ones among them (the program installed
# into a DESTDIR and run from there too), the Debian package installed
# on a clean Debian root (scripts/package-test.sh), the set-up of the README
# on another (scripts/setup-test.sh), a build without sound and
# printing, the web page in headless Chromium, the tests built with
# AddressSanitizer and UndefinedBehaviorSanitizer, the tests of the sound
# thread's queue under ThreadSanitizer, and the fuzz targets for a bounded time.
#
# Each step runs with the script's strictness in a shell of its own; when one
# fails, the next runs all the same, and the closing summary names every step
# with its outcome.  The script exits non-zero when any step failed.
#
# Each step may add one line saying what it ran to the file named by
# DAXO_TEST_SUMMARY; the lines are printed together at the very end, followed
# by every test that ran, as one closing line.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs=$(nproc)
mkdir -p build
export DAXO_TEST_SUMMARY="$PWD/build/test-summary.txt"
: >"$DAXO_TEST_SUMMARY"
outcomes=()  # "name: passed (12 s)", a line a step
failed_steps=0
# The logs the closing count reads: each ctest run's, and the page's; none left from an earlier run.
logs=(build-fast/ctest.log build/ctest.log build-minimal/ctest.log build-asan/ctest.log build-tsan/ctest.log
  build-web/web-test.log)
rm -f "${logs[@]}"

# step NAME COMMAND…: runs COMMAND (a function below) in a subshell with
# set -euo pipefail, and notes whether it passed.
step() {
  local name=$1 start=$SECONDS status
  shift
  echo "== $name"
  set +e
  (
    set -euo pipefail
    "$@"
  )
  status=$?
  set -e
  if ((status == 0)); then
    outcomes+=("$name: passed ($((SECONDS - start)) s)")
  else
    outcomes+=("$name: FAILED with exit status $status ($((SECONDS - start)) s)")
    failed_steps=$((failed_steps + 1))
  fi
}

# run_ctest LOG ARGS…: ctest on ARGS, its output also in LOG (one of logs above).
run_ctest() {
  local log=$1
  shift
  ctest --output-on-failure -j "$jobs" "$@" | tee "$log"
}

# The end-to-end scenarios (test suites named …RealTerminal…, …RealBinary… or …RealWindow…)
# and the hostile inputs (suites named Hostile…) that passed, from a ctest log.
ran() {
  local name='([A-Za-z0-9_]+/)?' e2e hostile
  e2e=$(grep -cE "Test +#[0-9]+: ${name}[A-Za-z0-9_]*Real(Terminal|Binary|Window)[A-Za-z0-9_]*\..* Passed " "$1" || true)
  hostile=$(grep -cE "Test +#[0-9]+: ${name}Hostile[A-Za-z0-9_]*\..* Passed " "$1" || true)
  echo "$e2e end-to-end scenarios, $hostile hostile inputs"
}

# --- the fast tier ------------------------------------------------------------

# What the build and the tests need, installed where missing (scripts/setup.sh).
packages() { scripts/setup.sh --tests --no-build; }

formatting() { scripts/format.sh --check; }

# The unit tests and what they need, unoptimised, without debug information
# and with the tests' common headers precompiled: the quickest to compile.
fast_build() {
  mkdir -p build-fast
  cmake -S . -B build-fast -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DDAXO_WERROR=ON \
    -DDAXO_TEST_PCH=ON >build-fast/configure.log
  cmake --build build-fast --target daxo_tests
}

unit_tests() {
  run_ctest build-fast/ctest.log --test-dir build-fast -L unit
  echo "unit tests (unoptimised): $(grep -oE 'out of [0-9]+' build-fast/ctest.log | tail -1 | grep -oE '[0-9]+') passed" >>"$DAXO_TEST_SUMMARY"
}

# --- the rest -------------------------------------------------------------------

# The build everything else uses, with the tests and -Werror (scripts/setup.sh --tests).
build() { scripts/setup.sh --tests; }

all_tests() {
  run_ctest build/ctest.log --test-dir build
  echo "tests (g++): passed, $(ran build/ctest.log), nothing lost" >>"$DAXO_TEST_SUMMARY"
}

package() {
  timeout 900 scripts/package-test.sh build | tee build/package-test.log
  echo "package: built and installed on a clean Debian 12 root, $(tail -1 build/package-test.log | sed 's/^package test: //')" >>"$DAXO_TEST_SUMMARY"
}

# The README's set-up on another clean root: play.sh from nothing, then cpack.
setup_from_nothing() {
  timeout 2400 scripts/setup-test.sh | tee build/setup-test.log
  echo "set-up: scripts/play.sh and cpack on a clean Debian 12 root, $(tail -1 build/setup-test.log | sed 's/^setup test: //')" >>"$DAXO_TEST_SUMMARY"
}

# PortAudio switched off and CUPS not to be found: neither module is built and
# configure says what it left out; the unit tests, which need neither, pass.
# Unoptimised and without debug information, the quickest to compile.
minimal_build() {
  mkdir -p build-minimal
  cmake -S . -B build-minimal -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-O0 -DDAXO_WERROR=ON \
    -DDAXO_SOUND=OFF -DDAXO_PRINT=ON -DCMAKE_DISABLE_FIND_PACKAGE_Cups=ON >build-minimal/configure.log
  for said in "Leaving out daxo_sound.so: DAXO_SOUND is off" "Leaving out daxo_print.so: no CUPS"; do
    grep -qF "$said" build-minimal/configure.log || { echo "configure did not say: $said" >&2; exit 1; }
  done
  cmake --build build-minimal --target daxo_tests
  for module in daxo_sound.so daxo_print.so; do
    [[ ! -e build-minimal/$module ]] || { echo "$module was built although it was left out" >&2; exit 1; }
  done
  run_ctest build-minimal/ctest.log --test-dir build-minimal -L unit
  echo "tests without sound and printing: passed, $(grep -oE 'out of [0-9]+' build-minimal/ctest.log | tail -1 | grep -oE '[0-9]+') run" >>"$DAXO_TEST_SUMMARY"
}

web_page() { scripts/web-test.sh; }

asan() {
  cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DDAXO_SANITIZE=ON -DDAXO_WERROR=ON >/dev/null
  cmake --build build-asan
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  run_ctest build-asan/ctest.log --test-dir build-asan
  echo "tests (ASan + UBSan): passed, $(ran build-asan/ctest.log)" >>"$DAXO_TEST_SUMMARY"
}

# The tests of what the game shares with the audio thread: the lock-free
# queue, the mixer and synthesiser it feeds, the outputs that run it (a WAV
# file, the sound module, SDL's audio thread), under ThreadSanitizer (clang's:
# g++ 12 at -O1 warns of uninitialised optionals that are not).  Any report
# fails its test; nothing is suppressed.
tsan_sound() {
  cmake -S . -B build-tsan -G Ninja -DCMAKE_CXX_COMPILER=clang++-16 -DCMAKE_BUILD_TYPE=Debug \
    "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g" -DDAXO_TSAN=ON -DDAXO_WERROR=ON >/dev/null
  cmake --build build-tsan --target daxo_tests
  export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
  run_ctest build-tsan/ctest.log --test-dir build-tsan -L unit \
    -R '^(SpscQueueTest|FmMixerTest|FmSynthTest|FmWavTest|FmGameTest|FmDeviceTest|SdlFmOutput)\.'
  echo "tests of the sound thread (TSan): $(grep -oE 'out of [0-9]+' build-tsan/ctest.log | tail -1 | grep -oE '[0-9]+') passed, no data race" >>"$DAXO_TEST_SUMMARY"
}

fuzz() { scripts/fuzz.sh; }

step "the packages" packages
step "formatting" formatting
step "unoptimised build with -Werror" fast_build
step "unit tests" unit_tests
fast_tier=$SECONDS fast_steps=${#outcomes[@]}
step "optimised build with -Werror" build
step "unit, end-to-end and hostile tests" all_tests
step "the package on a clean Debian root" package
step "the README's set-up on a clean Debian root" setup_from_nothing
step "a build without sound and printing" minimal_build
step "the web page in headless Chromium" web_page
step "tests under ASan + UBSan" asan
step "the sound thread under TSan" tsan_sound
step "fuzz targets" fuzz

echo "== what ran"
paste -sd '|' "$DAXO_TEST_SUMMARY" | sed 's/|/ · /g'
echo "== the steps, in order ($jobs cores)"
echo "  the fast tier ($fast_tier s):"
printf '    %s\n' "${outcomes[@]:0:fast_steps}"
echo "  the rest ($((SECONDS - fast_tier)) s):"
printf '    %s\n' "${outcomes[@]:fast_steps}"

# Every test that ran, as one closing line: the ctest runs and the page's scenarios.
passed=0 failed=0 skipped=0
for log in "${logs[@]}"; do
  [[ -f $log ]] || continue
  if [[ $log == *web-test.log ]]; then
    for what in pass fail skipped; do
      n=$(grep -oE "^ℹ $what [0-9]+" "$log" | grep -oE '[0-9]+$' || echo 0)
      case $what in
        pass) passed=$((passed + n)) ;;
        fail) failed=$((failed + n)) ;;
        skipped) skipped=$((skipped + n)) ;;
      esac
    done
    continue
  fi
  total=$(grep -oE 'tests failed out of [0-9]+' "$log" | tail -1 | grep -oE '[0-9]+$' || echo 0)
  f=$(grep -oE '[0-9]+ tests failed out of' "$log" | tail -1 | grep -oE '^[0-9]+' || echo 0)
  s=$(grep -cE '^[[:space:]]*[0-9]+ - .*\(Skipped\)$' "$log" || true)
  passed=$((passed + total - f - s)) failed=$((failed + f)) skipped=$((skipped + s))
done
echo "tests: $passed passed, $failed failed, $skipped skipped"
((failed_steps == 0))
