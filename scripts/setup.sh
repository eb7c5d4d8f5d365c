#!/usr/bin/env bash
# Installs the Debian packages in scripts/debian-packages.txt that are missing
# (apt-get as root, otherwise through sudo), then configures and builds.
# With --tests it also installs scripts/debian-test-packages.txt and builds the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(scripts/debian-packages.txt)
tests=OFF
if [[ "${1:-}" == "--tests" ]]; then
  lists+=(scripts/debian-test-packages.txt)
  tests=ON
fi

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < <(cat "${lists[@]}")
if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >/dev/null
fi

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAXO_TESTS=$tests >/dev/null
cmake --build build
