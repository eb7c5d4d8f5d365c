#!/usr/bin/env bash
# Builds the web page (when its sources changed) into build-web/web/ and serves
# that folder on http://127.0.0.1:8080/ until stopped.
#   scripts/web.sh               build when needed, then serve
#   scripts/web.sh --port N      serve on port N
#   scripts/web.sh --build-only  build and exit
# Emscripten is Debian's package; its tools find acorn through NODE_PATH.
set -euo pipefail
cd "$(dirname "$0")/.."

port=8080
serve=1
while (($#)); do
  case "$1" in
    --port) port="${2:?--port needs a number}"; shift 2 ;;
    --port=*) port="${1#--port=}"; shift ;;
    --build-only) serve=0; shift ;;
    *) echo "web.sh: unknown argument $1 (use --port N or --build-only)" >&2; exit 2 ;;
  esac
done

export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
if [[ ! -f build-web/build.ninja ]]; then
  emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release -DDAXO_TESTS=OFF >/dev/null
fi
cmake --build build-web -j "${DAXO_JOBS:-6}"

((serve)) || exit 0
echo "DAXO: http://127.0.0.1:$port/"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build-web/web
