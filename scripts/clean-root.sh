# A clean Debian 12 root for the tests of the set-up and the package, sourced
# by scripts/package-test.sh and scripts/setup-test.sh (needs root: chroot, mount).
#
# debootstrap --variant=minbase makes it once; it is kept as a tarball in the
# cache folder DAXO_CACHE (by default ~/.cache/daxo) and unpacked from there,
# with the packages apt fetches kept beside it.  open_clean_root <name> unpacks
# it into a folder of its own ($root) that is removed at the end; in_root runs
# a command there as root.
open_clean_root() {
  cache=${DAXO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/daxo}
  local tarball="$cache/debian-bookworm-minbase.tar"
  local archives="$cache/debian-bookworm-archives"
  mkdir -p "$archives/partial"
  # Runs that share the cache (other work trees on this machine) take turns.
  exec 9>"$cache/lock"
  flock 9
  work=$(mktemp -d "/tmp/daxo-$1-XXXXXX")
  root="$work/root"
  mounted=()
  trap close_clean_root EXIT
  trap 'exit 143' TERM INT
  mkdir "$root"
  if [[ -f "$tarball" ]]; then
    tar -C "$root" -xf "$tarball"
    how="from the cached root"
  else
    local deboot=$SECONDS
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
  apt_in_root update >/dev/null
}

close_clean_root() {
  local m
  for m in "${mounted[@]}"; do umount "$m" || umount -l "$m" || true; done
  # Never into a mount that is still there (the cache, /proc).
  rm -rf --one-file-system "$work"
}

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 HOME=/root "$@"; }
apt_in_root() { in_root env DEBIAN_FRONTEND=noninteractive apt-get -q -y -o APT::Sandbox::User=root "$@"; }
