#!/usr/bin/env bash
# Builds DAXO and runs its benchmarks: the real binary in a pseudo-terminal of
# its own, each figure printed with its target (not part of the tests).
# Arguments go to daxo_bench: --seconds S (each waiting window, 10), --steps N
# (digit steps timed, 500), --startups N (20), --batch N (problems of the paced
# batch, 99), --binary PATH (another build of daxo, e.g. of an older commit).
# Then the window's waiting beside the terminal's (daxo_window_bench, under
# Xvfb, which the tests' packages bring), and the figures of the commands
# without a terminal (daxo_commands_bench), and the time practice takes to
# choose a row beside a plain one (daxo_practice_bench).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh --tests >/dev/null
cmake --build build --target daxo_bench daxo_window_bench daxo_commands_bench daxo_practice_bench >/dev/null
status=0
build/daxo_bench "$@" || status=$?
build/daxo_window_bench "$@" || status=$?
echo
build/daxo_commands_bench || status=$?
echo
build/daxo_practice_bench || status=$?
exit $status
