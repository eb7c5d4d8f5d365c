#!/usr/bin/env bash
# The pictures of the worksheets in the README (docs/images/): a page of
# problem sheets four to a page and the compact answer key of the same run,
# made by daxo --sheets and drawn by pdftoppm (poppler-utils, one of the
# tests' packages).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
ninja -C "$here/build" daxo daxo_print >/dev/null
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# 24 problems of 8 digits: six pages of four, then one page of the key.
(cd "$work" && "$here/build/daxo" --sheets --count 24 --digits 8 --per-page 4 --answer-key compact \
  --hint rotate --title '3年2組　12月の練習' --seed 2026 --pdf sheets.pdf)
pdftoppm -png -r 60 -singlefile -f 1 -l 1 "$work/sheets.pdf" "$here/docs/images/sheets-problems"
pdftoppm -png -r 60 -singlefile -f 7 -l 7 "$work/sheets.pdf" "$here/docs/images/sheets-compact-key"
echo "docs/images/sheets-problems.png and sheets-compact-key.png made"
