#!/usr/bin/env bash
# Builds DAXO and starts it in this terminal; arguments go to the game (/L, /M, /B, /V, /F).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/scripts/setup.sh" >/dev/null
exec "$here/build/daxo" "$@"
