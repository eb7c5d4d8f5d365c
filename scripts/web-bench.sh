#!/usr/bin/env bash
# The web page's CPU while it waits (at the main menu, at a cell of a game,
# with the mouse on), measured in headless Chromium beside a still page's in
# the same run (not part of the tests).  --seconds S sets each window (10).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only >/dev/null
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error >/dev/null)
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scripts/web.sh --port "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
sleep 1
seconds=10
[[ "${1:-}" == "--seconds" ]] && seconds="${2:?--seconds needs a number}"
echo "nproc $(nproc), $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ //'), load $(cut -d' ' -f1-3 /proc/loadavg)"
DAXO_WEB_URL="http://127.0.0.1:$port/" node tests/web/idle_cpu.js --seconds="$seconds"
