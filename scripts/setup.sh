#!/usr/bin/env bash
# Installs the Debian packages in scripts/debian-packages.txt that are missing
# (apt-get as root, otherwise through sudo), then configures and builds.
# With --tests it also installs scripts/debian-test-packages.txt and builds the
# tests, with every compiler warning an error (DAXO_WERROR); with --no-build it
# only installs.
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(scripts/debian-packages.txt)
tests=OFF
build=1
for arg in "$@"; do
  case $arg in
    --tests)
      lists+=(scripts/debian-test-packages.txt)
      tests=ON
      ;;
    --no-build) build=0 ;;
    *)
      echo "setup: unknown option $arg (--tests, --no-build)" >&2
      exit 2
      ;;
  esac
done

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

((build)) || exit 0
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAXO_TESTS=$tests -DDAXO_WERROR=$tests >/dev/null
cmake --build build
