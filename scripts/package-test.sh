#!/usr/bin/env bash
# The Debian package as a person meets it:
#   1. cpack makes daxo_<version>_<arch>.deb in the build folder (default build/);
#   2. dpkg-deb -I shows its Depends (from the libraries, and the font), Section
#      games, and dpkg-deb -c lists the program, the modules, the manual pages
#      and the documentation;
#   3. on a clean Debian 12 root (debootstrap --variant=minbase, kept as a
#      tarball in the cache folder DAXO_CACHE, by default ~/.cache/daxo, and
#      reused from there), `apt-get install ./daxo_….deb` brings what it
#      depends on from Debian's archive, and there `daxo --version` and
#      `man daxo` work.
# The clean root needs root (chroot, mount) and Debian's archive; without root
# it is skipped with the reason.  The last line gives the time taken.
#
#   scripts/package-test.sh [build folder]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
start=$SECONDS

fail() {
  echo "package test: $*" >&2
  exit 1
}

version=$(sed -n 's/^#define DAXO_VERSION "\(.*\)"$/\1/p' "$build/generated/daxo_version.h")
[[ -n "$version" ]] || fail "no version in $build/generated/daxo_version.h (configure $build first)"
deb="$build/daxo_${version}_$(dpkg --print-architecture).deb"
rm -f "$deb"
(cd "$build" && cpack -G DEB >cpack.log 2>&1) || { cat "$build/cpack.log" >&2; fail "cpack failed"; }
[[ -f "$deb" ]] || fail "cpack made no $deb"

dpkg-deb -I "$deb" >"$build/package-info.txt"
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=$(sed 's/ *([^)]*)//g; s/, */\n/g' <<<"$depends")
for package in libc6 libstdc++6 libcairo2 libfontconfig1 libcups2 libportaudio2 fonts-ipafont-gothic; do
  grep -qxF "$package" <<<"$depends_names" || fail "Depends lacks $package: $depends"
done
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "the section is not games"
contents=$(dpkg-deb -c "$deb" | awk '{ print $6 }')
for file in ./usr/bin/daxo ./usr/lib/daxo/daxo_print.so ./usr/lib/daxo/daxo_sound.so \
  ./usr/share/man/man6/daxo.6.gz ./usr/share/man/ja/man6/daxo.6.gz \
  ./usr/share/doc/daxo/README.md ./usr/share/doc/daxo/faithful.md ./usr/share/doc/daxo/copyright; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
echo "package test: $(basename "$deb") ($(stat -c %s "$deb") bytes), Depends: $depends"

if [[ $(id -u) -ne 0 ]]; then
  echo "package test: skipped installing it on a clean Debian root, which needs root (chroot, mount)"
  echo "package test: $((SECONDS - start)) s"
  exit 0
fi

cache=${DAXO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/daxo}
tarball="$cache/debian-bookworm-minbase.tar"
archives="$cache/debian-bookworm-archives"
mkdir -p "$archives/partial"
# Runs that share the cache (other work trees on this machine) take turns.
exec 9>"$cache/lock"
flock 9
work=$(mktemp -d /tmp/daxo-package-XXXXXX)
root="$work/root"
mounted=()
cleanup() {
  local m
  for m in "${mounted[@]}"; do umount "$m" || umount -l "$m" || true; done
  # Never into a mount that is still there (the cache, /proc).
  rm -rf --one-file-system "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT
mkdir "$root"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root "$@"; }
apt_in_root() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o APT::Sandbox::User=root "$@"; }

if [[ -f "$tarball" ]]; then
  tar -C "$root" -xf "$tarball"
  how="from the cached root"
else
  deboot=$SECONDS
  debootstrap --variant=minbase bookworm "$root" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log" >&2; fail "debootstrap failed"; }
  cp /etc/resolv.conf "$root/etc/resolv.conf"
  apt_in_root update >/dev/null
  rm -f "$root"/var/cache/apt/archives/*.deb
  tar -C "$root" -cf "$tarball.new" . && mv "$tarball.new" "$tarball"
  how="debootstrap $((SECONDS - deboot)) s, cached in $tarball"
fi
cp /etc/resolv.conf "$root/etc/resolv.conf"
mount --bind "$archives" "$root/var/cache/apt/archives" && mounted=("$root/var/cache/apt/archives" "${mounted[@]}")
mount -t proc proc "$root/proc" && mounted=("$root/proc" "${mounted[@]}")

installing=$SECONDS
cp "$deb" "$root/tmp/"
apt_in_root update >/dev/null
apt_in_root install "./tmp/$(basename "$deb")" man-db >"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log" >&2; fail "apt-get install ./$(basename "$deb") failed on the clean root"; }
took_install=$((SECONDS - installing))

[[ "$(in_root daxo --version)" == "DAXO $version" ]] || fail "daxo --version on the clean root: $(in_root daxo --version 2>&1)"
in_root dpkg-query -W -f='${Status}\n' fonts-ipafont-gothic | grep -q "install ok installed" ||
  fail "the font the sheets are printed in did not come with the package"
manual=$(in_root env MANPAGER=cat MANWIDTH=80 man daxo 2>&1)
grep -q "^SYNOPSIS" <<<"$manual" && grep -q "DAXO $version" <<<"$manual" ||
  fail "man daxo on the clean root: $manual"
grep -q "^書式" <<<"$(in_root env MANPAGER=cat MANWIDTH=80 man -L ja daxo 2>&1)" ||
  fail "man -L ja daxo on the clean root shows no Japanese page"
echo "package test: on a clean Debian 12 root ($how) apt-get install took ${took_install} s; daxo --version, man daxo and man -L ja daxo work"
echo "package test: $((SECONDS - start)) s"
