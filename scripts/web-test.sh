#!/usr/bin/env bash
# The web page's end-to-end tests: builds the page (scripts/web.sh --build-only),
# installs the test's npm packages (npm ci; no browser download: the tests drive
# Debian's chromium), serves the page with scripts/web.sh on a free port and runs
# tests/web/*.test.js in headless Chromium, bounded by WEB_TEST_SECONDS (300).
# build/daxo must be built: one test compares a file with the native build's.
# Arguments go to node's test runner (--test-name-pattern=… runs some of them).
# The pictures of the page go to build-web/screenshots/ (docs/images/ with
# DAXO_UPDATE_SCREENSHOTS=1, as scripts/screenshots.sh --web asks).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/web.sh --build-only
# Debian packages npm apart from nodejs; a nodejs that brings its own npm needs nothing more.
if ! command -v npm >/dev/null; then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq npm >/dev/null
fi
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
scripts/web.sh --port "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
python3 - "$port" <<'PY'
import sys, time, urllib.request
for _ in range(300):
    try:
        urllib.request.urlopen(f"http://127.0.0.1:{sys.argv[1]}/", timeout=1)
        break
    except OSError:
        time.sleep(0.1)
PY

log=build-web/web-test.log
status=0
DAXO_WEB_URL="http://127.0.0.1:$port/" DAXO_BINARY="$PWD/build/daxo" \
  timeout "${WEB_TEST_SECONDS:-300}" node --test --test-reporter=spec "$@" tests/web/ 2>&1 | tee "$log" || status=$?
if ((status == 124)); then echo "web tests: stopped after ${WEB_TEST_SECONDS:-300} s" >&2; fi
if [[ -n "${DAXO_TEST_SUMMARY:-}" ]]; then
  passed=$(grep -cE '^\s*✔' "$log" || true)
  ((status == 0)) && echo "web page in headless Chromium: $passed scenarios passed" >>"$DAXO_TEST_SUMMARY"
fi
exit "$status"
