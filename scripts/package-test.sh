#!/usr/bin/env bash
# The Debian package as a person meets it:
#   1. cpack makes daxo_<version>_<arch>.deb in the build folder (default build/);
#   2. dpkg-deb -I shows its Depends (from the libraries, and the font), Section
#      games, and dpkg-deb -c lists the program, the modules, the manual pages
#      and the documentation, each with the owner and mode a package's files
#      (owned by root, no file writable but by its owner, nothing executable
#      outside bin/), and its description fits the 80 columns of apt's lists;
#   3. on a clean Debian 12 root (debootstrap --variant=minbase, kept as a
#      tarball in the cache folder DAXO_CACHE, by default ~/.cache/daxo, and
#      reused from there; scripts/clean-root.sh), `apt-get install
#      ./build/daxo_….deb` as the README gives it, and nothing beside it,
#      brings what it depends on and recommends from Debian's archive, and
#      there `daxo --version` and `man daxo` work; from a directory of its own the installed program
#      makes sheets as a PDF (its printing module, Cairo and the font the
#      package depends on, read back here with pdfinfo and pdffonts) and as
#      text files, the same as the build makes them; every module's libraries
#      are there, and the window module loads (and finds no display);
#   4. dpkg --verify finds the installed files as packed, and apt-get purge
#      leaves none of them behind.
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
for package in libc6 libstdc++6 libcairo2 libfontconfig1 libcups2 libportaudio2 libsdl2-2.0-0 fonts-ipafont-gothic; do
  grep -qxF "$package" <<<"$depends_names" || fail "Depends lacks $package: $depends"
done
[[ "$(dpkg-deb -f "$deb" Section)" == games ]] || fail "the section is not games"
long=$(dpkg-deb -f "$deb" Description | awk 'length > 80')
[[ -z "$long" ]] || fail "description lines longer than 80 columns: $long"
listing=$(dpkg-deb -c "$deb")
odd=$(awk '$2 != "root/root" || ($1 ~ /^d/ && $1 != "drwxr-xr-x") ||
  ($1 ~ /^-/ && $1 != "-rw-r--r--" && !($1 == "-rwxr-xr-x" && $6 ~ /^\.\/usr\/bin\/[^\/]+$/)) ||
  $1 !~ /^[-d]/' <<<"$listing")
[[ -z "$odd" ]] || fail "files with an owner or mode a package's files do not have:"$'\n'"$odd"
contents=$(awk '{ print $6 }' <<<"$listing")
for file in ./usr/bin/daxo ./usr/lib/daxo/daxo_print.so ./usr/lib/daxo/daxo_sound.so ./usr/lib/daxo/daxo_window.so \
  ./usr/share/man/man6/daxo.6.gz ./usr/share/man/ja/man6/daxo.6.gz \
  ./usr/share/doc/daxo/README.md ./usr/share/doc/daxo/faithful.md ./usr/share/doc/daxo/copyright \
  ./usr/share/applications/daxo.desktop ./usr/share/icons/hicolor/256x256/apps/daxo.png; do
  grep -qxF "$file" <<<"$contents" || fail "the package lacks $file"
done
echo "package test: $(basename "$deb") ($(stat -c %s "$deb") bytes), Depends: $depends"

if [[ $(id -u) -ne 0 ]]; then
  echo "package test: skipped installing it on a clean Debian root, which needs root (chroot, mount)"
  echo "package test: $((SECONDS - start)) s"
  exit 0
fi

. scripts/clean-root.sh
open_clean_root package

installing=$SECONDS
# As the README says, from the folder the build is in, and nothing beside it:
# what the package needs comes with it or not at all.
mkdir -p "$root/root/daxo/build"
cp "$deb" "$root/root/daxo/build/"
in_root sh -c 'cd /root/daxo && DEBIAN_FRONTEND=noninteractive apt-get -q -y -o APT::Sandbox::User=root install "$1"' \
  apt-get "./build/$(basename "$deb")" >"$work/apt.log" 2>&1 ||
  { tail -30 "$work/apt.log" >&2; fail "apt-get install ./build/$(basename "$deb") failed on the clean root"; }
took_install=$((SECONDS - installing))

[[ "$(in_root daxo --version)" == "DAXO $version" ]] || fail "daxo --version on the clean root: $(in_root daxo --version 2>&1)"
in_root dpkg-query -W -f='${Status}\n' fonts-ipafont-gothic | grep -q "install ok installed" ||
  fail "the font the sheets are printed in did not come with the package"
manual=$(in_root env MANPAGER=cat MANWIDTH=80 man daxo 2>&1) || true
grep -q "^SYNOPSIS" <<<"$manual" && grep -q "DAXO $version" <<<"$manual" ||
  fail "man daxo on the clean root: $manual"
grep -q "^書式" <<<"$(in_root env MANPAGER=cat MANWIDTH=80 man -L ja daxo 2>&1 || true)" ||
  fail "man -L ja daxo on the clean root shows no Japanese page"
echo "package test: on a clean Debian 12 root ($how) apt-get install took ${took_install} s; daxo --version, man daxo and man -L ja daxo work"

# Sheets from the installed program, started by name in a directory of its
# own, and from the build for the same problems: the same pages, set in the
# same embedded fonts, and the same text files, byte for byte.
sheeting=$SECONDS
made=(--sheets --count 3 --digits 10 --seed 7 --answers)
in_root sh -c 'mkdir /root/sheets && cd /root/sheets && daxo "$@" --pdf sheets.pdf && daxo "$@" --text' \
  daxo "${made[@]}" >"$work/sheets.log" 2>&1 || fail "daxo --sheets on the clean root: $(cat "$work/sheets.log")"
installed="$root/root/sheets"
built="$work/built"
mkdir "$built"
program=$(realpath "$build/daxo")
(cd "$built" && "$program" "${made[@]}" --pdf sheets.pdf && "$program" "${made[@]}" --text) 2>"$work/built.log" ||
  fail "daxo --sheets from the build: $(cat "$work/built.log")"
[[ "$(ls "$installed")" == "$(ls "$built")" ]] ||
  fail "the sheets on the clean root are $(ls "$installed" | tr '\n' ' '), from the build $(ls "$built" | tr '\n' ' ')"
pages=$(pdfinfo "$installed/sheets.pdf" | awk '/^Pages:/ { print $2 }') ||
  fail "the PDF made on the clean root does not read: $(head -c 200 "$installed/sheets.pdf")"
[[ "$pages" == 6 ]] || fail "the PDF made on the clean root has ${pages:-no} pages, not a problem and an answer sheet for each of 3 problems"
# The fonts without the tags of their subsets.
fonts() { pdffonts "$1" | sed 's/^[A-Z]\{6\}+//'; }
grep -q "^IPAGothic " <<<"$(fonts "$installed/sheets.pdf")" &&
  [[ "$(fonts "$installed/sheets.pdf")" == "$(fonts "$built/sheets.pdf")" ]] ||
  fail "the PDF made on the clean root has other fonts than the build's:"$'\n'"$(fonts "$installed/sheets.pdf")"
[[ "$(pdftotext -layout "$installed/sheets.pdf" -)" == "$(pdftotext -layout "$built/sheets.pdf" -)" ]] ||
  fail "the PDF made on the clean root reads otherwise than the build's"
for file in DAXO_Q.TXT DAXO_A.TXT; do
  cmp "$installed/$file" "$built/$file" || fail "$file made on the clean root differs from the build's"
done

# Every module's libraries are on the clean root, with every symbol they use;
# the window module is loaded by --window, which then finds no display.
for module in "$root"/usr/lib/daxo/*.so; do
  module=/usr/lib/daxo/$(basename "$module")
  libraries=$(in_root ldd -r "$module" 2>&1) || fail "ldd -r $module on the clean root: $libraries"
  ! grep -E "not found|undefined symbol" <<<"$libraries" || fail "$module lacks the above on the clean root"
done
window=$(in_root sh -c 'cd /root/sheets && exec daxo --window' 2>&1) && fail "daxo --window without a display ran"
[[ "$window" == "daxo: no window: no display (DISPLAY or WAYLAND_DISPLAY is not set)" ]] ||
  fail "daxo --window on the clean root: $window"
echo "package test: on the clean root, from /root/sheets, daxo --sheets made a PDF of $pages pages in IPAGothic and DAXO_Q.TXT, DAXO_A.TXT, as the build does, and the modules load ($((SECONDS - sheeting)) s)"

# What was installed is as it was packed, and purging the package removes it.
verified=$(in_root dpkg --verify daxo 2>&1) && [[ -z "$verified" ]] || fail "dpkg --verify daxo: $verified"
apt_in_root purge daxo >"$work/purge.log" 2>&1 || { tail -20 "$work/purge.log" >&2; fail "apt-get purge daxo failed"; }
left=$({ awk '$1 ~ /^-/ { print substr($6, 2) }' <<<"$listing" && echo /usr/lib/daxo && echo /usr/share/doc/daxo; } |
  while read -r path; do [[ ! -e "$root$path" ]] || echo "$path"; done)
[[ -z "$left" ]] || fail "apt-get purge daxo left behind:"$'\n'"$left"
echo "package test: dpkg --verify daxo finds the files as packed; apt-get purge daxo removes them"
echo "package test: $((SECONDS - start)) s"
