#!/usr/bin/env bash
# The pictures in the README (docs/images/), made by the tests that play the
# system as a person meets it; the test runs alone keep theirs out of the tree.
#   scripts/screenshots.sh           both
#   scripts/screenshots.sh --window  the window: the end-to-end test plays a
#                                    10-digit game under Xvfb and keeps what the
#                                    X server shows of the window
#   scripts/screenshots.sh --web     the page on a phone and a tablet: the page
#                                    test plays a typed problem (2 4 6 5) by the
#                                    touch pad in headless Chromium
# (The icon is drawn at build time by tools/gen_icon.py.)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
window=1
web=1
case "${1:-}" in
  "") ;;
  --window) web=0 ;;
  --web) window=0 ;;
  *) echo "screenshots.sh: unknown argument $1 (use --window or --web)" >&2; exit 2 ;;
esac

if ((window)); then
  "$here/scripts/setup.sh" --tests >/dev/null
  ninja -C "$here/build" daxo daxo_window daxo_e2e_tests >/dev/null
  shots="$(mktemp -d)"
  trap 'rm -rf "$shots"' EXIT
  DAXO_WINDOW_SCREENSHOTS="$shots" "$here/build/daxo_e2e_tests" --gtest_filter='RealWindow.AWholeGamePlayedWithKeysToTheResult'
  for name in title board result; do
    python3 "$here/tools/ppm_to_png.py" "$shots/$name.ppm" "$here/docs/images/$name.png"
  done
  echo "docs/images/title.png, board.png, result.png made"
fi
if ((web)); then
  DAXO_UPDATE_SCREENSHOTS=1 "$here/scripts/web-test.sh" --test-name-pattern='every menu by the pad alone' >/dev/null
  echo "docs/images/web-phone.png, web-tablet.png made"
fi
