#!/usr/bin/env bash
# The pictures of the window in the README (docs/images/), made by the
# end-to-end test of the window: it plays a 10-digit game under Xvfb and keeps
# what the X server shows of the window.  (The icon is drawn at build time by
# tools/gen_icon.py.)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" --tests >/dev/null
ninja -C "$here/build" daxo daxo_window daxo_e2e_tests >/dev/null
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
DAXO_WINDOW_SCREENSHOTS="$shots" "$here/build/daxo_e2e_tests" --gtest_filter='RealWindow.AWholeGamePlayedWithKeysToTheResult'
for name in title board result; do
  python3 "$here/tools/ppm_to_png.py" "$shots/$name.ppm" "$here/docs/images/$name.png"
done
echo "docs/images/title.png, board.png, result.png made"
