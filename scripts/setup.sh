#!/usr/bin/env bash
# Installs the Debian packages in scripts/debian-packages.txt that are missing
# (apt-get as root, otherwise through sudo), then configures and builds.
# With --tests it also installs scripts/debian-test-packages.txt and builds the tests.
# It says what it installs and why it asks for a password first; apt's steps
# and the build's progress each stand on one line of the terminal (in a log,
# every line is kept).
set -euo pipefail
cd "$(dirname "$0")/.."

lists=(scripts/debian-packages.txt)
tests=OFF
what="the build needs"
if [[ "${1:-}" == "--tests" ]]; then
  lists+=(scripts/debian-test-packages.txt)
  tests=ON
  what="the build and its tests need"
fi

# Lines of a long step shown over one another on one line of a terminal;
# those that are no step of progress (a compiler's warning) stay, as every
# line does where the output is no terminal.
on_one_line() {
  if [[ ! -t 1 ]]; then
    cat
    return
  fi
  local width line
  width=$(($(tput cols 2>/dev/null || echo 80) - 1))
  ((width >= 20)) || width=79
  while IFS= read -r line; do
    if [[ "$line" =~ $1 ]]; then
      printf '\r\033[K%s' "${line:0:width}"
    else
      printf '\r\033[K%s\n' "$line"
    fi
  done
  printf '\r\033[K'
}

missing=()
while read -r pkg; do
  [[ -z "$pkg" || "$pkg" == \#* ]] && continue
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
done < <(cat "${lists[@]}")
if ((${#missing[@]})); then
  echo "setup: $what ${#missing[@]} Debian packages that are not installed:"
  echo "setup:   ${missing[*]}"
  sudo=""
  if [[ $(id -u) -ne 0 ]]; then
    if ! command -v sudo >/dev/null; then
      echo "setup: installing them needs root, and there is no sudo; as root run" >&2
      echo "setup:   apt-get install ${missing[*]}" >&2
      exit 1
    fi
    sudo="sudo"
    if ! sudo -n true 2>/dev/null; then
      echo "setup: apt-get installs them as root: sudo asks for your password to run apt-get update and install"
      sudo -v
    fi
  fi
  mkdir -p build
  echo "setup: apt-get update and install (apt's log: build/setup-apt.log)"
  { $sudo apt-get update -q && DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "${missing[@]}"; } 2>&1 |
    tee build/setup-apt.log | on_one_line '.' || {
    tail -20 build/setup-apt.log >&2
    echo "setup: apt-get failed; the whole log is in build/setup-apt.log" >&2
    exit 1
  }
fi

echo "setup: configuring build/"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDAXO_TESTS=$tests >/dev/null
echo "setup: building in build/"
started=$SECONDS
cmake --build build | on_one_line '^\[[0-9]+/[0-9]+\] '
echo "setup: built in $((SECONDS - started)) s"
