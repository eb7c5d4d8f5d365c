#!/usr/bin/env bash
# The set-up of the README as a person meets it on a fresh Debian 12 machine:
# on a clean root (scripts/clean-root.sh) with the sources in root's home,
#   1. an ordinary user without sudo is told which packages are missing and
#      the apt-get command to run as root; once sudo is there, but asks for a
#      password, the user is told why before it asks;
#   2. `scripts/play.sh --version` as root, in a terminal, says what it
#      installs, installs it and shows the build's progress on one line, then
#      runs the program (its version);
#   3. `(cd build && cpack -G DEB)`, the README's Install section, makes the
#      package with nothing installed beside what play.sh installed.
# With --tests, `scripts/setup.sh --tests` then installs and builds what the
# tests need.  The time and the disk each step took are said (the disk counts
# the packages apt keeps in /var/cache/apt/archives).  Needs root (chroot,
# mount) and Debian's archive; without root it is skipped with the reason.
#
#   scripts/setup-test.sh [--tests]
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

fail() {
  echo "setup test: $*" >&2
  exit 1
}

if [[ $(id -u) -ne 0 ]]; then
  echo "setup test: skipped, the clean Debian root needs root (chroot, mount)"
  exit 0
fi
. scripts/clean-root.sh
open_clean_root setup

# The disk the root takes, in MB, with the packages apt keeps for what is installed.
disk_mb() {
  local kept=0 used
  used=$(du -smx --exclude=./var/cache/apt/archives "$root" | cut -f1)
  while read -r package; do
    for deb in "$cache/debian-bookworm-archives/${package%%:*}"_*.deb; do
      [[ -f "$deb" ]] && kept=$((kept + $(stat -c %s "$deb")))
    done
  done < <(in_root dpkg-query -W -f='${Package}\n')
  echo $((used + kept / 1000000))
}
# A command in the root on a terminal of its own (script(1)), as a person types it.
on_terminal() { script -qec "$(printf '%q ' chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 HOME=/root TERM=xterm COLUMNS=80 "$@")" /dev/null; }

git ls-files -z | tar --null -T - -cf "$work/sources.tar"
mkdir "$root/root/daxo"
tar -C "$root/root/daxo" -xf "$work/sources.tar"
before=$(disk_mb)

# 1. An ordinary user, first without sudo, then with a sudo that asks.
in_root useradd -m player
mkdir "$root/home/player/daxo"
tar -C "$root/home/player/daxo" -xf "$work/sources.tar"
in_root chown -R player:player /home/player/daxo
as_player() { chroot --userspec=player:player "$root" env -i PATH=/usr/bin:/bin LANG=C.UTF-8 HOME=/home/player \
  sh -c 'cd /home/player/daxo && scripts/setup.sh' </dev/null 2>&1; }
said=$(as_player) && fail "setup.sh as a user without sudo went on: $said"
grep -q "^setup: the build needs [0-9]* Debian packages that are not installed:" <<<"$said" &&
  grep -q "there is no sudo; as root run" <<<"$said" && grep -q "^setup:   apt-get install .*cmake" <<<"$said" ||
  fail "setup.sh as a user without sudo said: $said"
apt_in_root install sudo >/dev/null 2>&1
in_root usermod -aG sudo player
in_root sh -c 'echo player:a-password | chpasswd'
said=$(as_player) && fail "setup.sh as a user whose sudo asks for a password went on: $said"
grep -q "sudo asks for your password to run apt-get update and install" <<<"$said" ||
  fail "setup.sh did not say why sudo asks: $said"
# sudo's own removal asks for a root password unless told that there is none.
in_root env SUDO_FORCE_REMOVE=yes DEBIAN_FRONTEND=noninteractive apt-get -q -y -o APT::Sandbox::User=root \
  purge sudo >/dev/null 2>&1
echo "setup test: as a user, setup.sh names the missing packages and the apt-get to run, and why sudo asks"

# 2. scripts/play.sh as root, in a terminal.
playing=$SECONDS
on_terminal sh -c 'cd /root/daxo && CMAKE_BUILD_PARALLEL_LEVEL=6 scripts/play.sh --version' >"$work/play.out" 2>&1 ||
  { tail -c 3000 "$work/play.out" >&2; fail "scripts/play.sh --version failed on the clean root"; }
took_play=$((SECONDS - playing))
played=$(disk_mb)
# Each line as the terminal shows it last: a line drawn over another starts anew.
out=$(sed 's/\r\x1b\[K/\n/g; s/\r//g' "$work/play.out")
for line in "setup: the build needs [0-9]* Debian packages that are not installed:" \
  "setup: apt-get update and install" "setup: building in build/" "setup: built in [0-9]* s" "DAXO [0-9.]*$"; do
  grep -q "^$line" <<<"$out" || fail "scripts/play.sh did not say '$line':"$'\n'"$(tail -c 2000 <<<"$out")"
done
grep -q $'\e\\[K\\[[0-9]*/[0-9]*\\] ' "$work/play.out" || fail "scripts/play.sh showed no build progress on one line"
lines=$(tr -cd '\n' <"$work/play.out" | wc -c)
((lines < 40)) || fail "scripts/play.sh printed $lines lines, not its progress on one line:"$'\n'"$(head -60 <<<"$out")"
echo "setup test: scripts/play.sh --version on the clean root took $took_play s and $((played - before)) MB, in $lines lines"

# 3. The package, as the README's Install section makes it.
in_root sh -c 'cd /root/daxo/build && cpack -G DEB' >"$work/cpack.log" 2>&1 ||
  { tail -20 "$work/cpack.log" >&2; fail "(cd build && cpack -G DEB) failed after scripts/play.sh"; }
ls "$root"/root/daxo/build/daxo_*.deb >/dev/null 2>&1 || fail "cpack made no package"
echo "setup test: (cd build && cpack -G DEB) made $(basename "$root"/root/daxo/build/daxo_*.deb)"

if [[ "${1:-}" == "--tests" ]]; then
  testing=$SECONDS
  in_root sh -c 'cd /root/daxo && CMAKE_BUILD_PARALLEL_LEVEL=6 scripts/setup.sh --tests' >"$work/tests.out" 2>&1 ||
    { tail -c 3000 "$work/tests.out" >&2; fail "scripts/setup.sh --tests failed on the clean root"; }
  echo "setup test: scripts/setup.sh --tests then took $((SECONDS - testing)) s; in all $(($(disk_mb) - before)) MB"
fi
echo "setup test: $((SECONDS - start)) s"
