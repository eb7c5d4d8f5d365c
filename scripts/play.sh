#!/usr/bin/env bash
# Builds DAXO and starts it in this terminal; arguments go to the game (/L, /M, /B, /V, /F).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
# It says what it installs and why it asks for a password, and shows the
# build's progress on one line.
"$here/scripts/setup.sh"
exec "$here/build/daxo" "$@"
