#!/usr/bin/env bash
# Builds the libFuzzer targets (tests/fuzz/*_fuzz.cpp) with clang in build-fuzz/
# and runs each for a bounded time on a copy of its seed corpus
# (tests/fuzz/corpus/<target>/).  A crash, a sanitizer report, a leak or an
# input that hangs fails the run; the inputs that did it are kept in
# build-fuzz/run/<target>/.
#
# FUZZ_SECONDS (default 30) is shared out among the targets, which run one
# after another.  The closing line gives the executions per target; when
# DAXO_TEST_SUMMARY names a file, that line is appended to it as well.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests >/dev/null

seconds=${FUZZ_SECONDS:-30}
# Debian's clang 14 crashes compiling our Shift-JIS literals; 16 does not.
compiler=clang++-16
llvm_bin=/usr/lib/llvm-16/bin

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$compiler" \
  -DDAXO_FUZZ=ON -DDAXO_TESTS=OFF >/dev/null
cmake --build build-fuzz --target daxo_fuzzers

shopt -s nullglob
targets=(build-fuzz/fuzz/*)
if ((${#targets[@]} == 0)); then
  echo "fuzz: no targets were built" >&2
  exit 1
fi
per_target=$((seconds / ${#targets[@]}))
((per_target >= 1)) || per_target=1

[[ -x $llvm_bin/llvm-symbolizer ]] && export ASAN_SYMBOLIZER_PATH=$llvm_bin/llvm-symbolizer
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:symbolize=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

run=build-fuzz/run
rm -rf "$run"
results=()
failed=()
for binary in "${targets[@]}"; do
  name=$(basename "$binary")
  work=$run/$name
  mkdir -p "$work/corpus"
  seeds=(tests/fuzz/corpus/"$name"/*)
  ((${#seeds[@]})) && cp "${seeds[@]}" "$work/corpus/"
  # -timeout: one input running this long counts as a hang.
  status=0
  "$binary" -max_total_time="$per_target" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$work/" "$work/corpus" >"$work/log" 2>&1 || status=$?
  executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  if ((status != 0)) || grep -qE 'ERROR: (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error:' "$work/log"; then
    failed+=("$name")
    echo "fuzz: $name FAILED (exit $status); the end of $work/log:" >&2
    tail -n 60 "$work/log" >&2
    ls "$work"/crash-* "$work"/leak-* "$work"/timeout-* "$work"/oom-* 2>/dev/null >&2 || true
  fi
  results+=("$name ${executions:-0}")
done

line="fuzz: $(IFS=,; echo "${results[*]}" | sed 's/,/, /g') executions in ${per_target} s each"
# A corpus waiting for its target is said, so that nobody takes it for fuzzed.
for seeds in tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  [[ -x build-fuzz/fuzz/$name ]] || line="$line; $name: seeds only, no target yet"
done
if ((${#failed[@]})); then
  line="$line; FAILED: ${failed[*]}"
else
  line="$line; no crash, sanitizer report, leak or hang"
fi
echo "$line"
[[ -n ${DAXO_TEST_SUMMARY:-} ]] && echo "$line" >>"$DAXO_TEST_SUMMARY"
((${#failed[@]} == 0))
