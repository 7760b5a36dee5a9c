#!/usr/bin/env bash
# Installs the Debian package into a clean Debian 12 root made by debootstrap, as a user's
# fresh machine would get it, and checks it there: the programs run, a document survives
# a round trip, the desktop entry, AppStream file and document type are accepted.
# Usage: check-package.sh FOLDER_WITH_THE_DEB   (as root; needs the package registry)
set -euo pipefail
package_dir=$1
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

deb=$(ls -t "$package_dir"/branchwise_*.deb | head -n 1)
[ -f "$deb" ] || { echo "no package in $package_dir (run make package)" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || { echo "check-package needs root (debootstrap, chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || {
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
}

root=$(mktemp -d /tmp/branchwise-package-root.XXXXXX)
cleanup() {
  umount "$root/proc" 2>/dev/null || true
  rm -rf "$root"
}
trap cleanup EXIT

echo "== debootstrap bookworm into $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$root.log" 2>&1 ||
  { tail -n 20 "$root.log"; exit 1; }
rm -f "$root.log"
mount -t proc proc "$root/proc"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 "$@"; }

echo "== installing $(basename "$deb") and the checkers"
cp "$deb" "$root/tmp/"
in_root apt-get update -qq
# The checkers only; everything the package needs must come from its own dependencies.
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
  "/tmp/$(basename "$deb")" desktop-file-utils appstream xdg-utils libfile-mimeinfo-perl shared-mime-info >/dev/null

fail() { echo "FAIL: $*" >&2; exit 1; }
check() { echo "-- $*"; }

check "branchwise-cli --help"
in_root branchwise-cli --help | head -n 3
check "branchwise --version (no display)"
version=$(in_root branchwise --version)
echo "$version"
[[ "$version" =~ ^branchwise\ [0-9]+\.[0-9]+ ]] || fail "branchwise --version printed '$version'"

check "Qt's SVG icon engine, which draws the toolbar icons"
in_root sh -c 'ls /usr/lib/*/qt6/plugins/iconengines/libqsvgicon.so' || fail "no SVG icon engine installed"

check "a document's round trip through branchwise-cli"
printf 'Shopping\nmilk and bread\n' >"$root/tmp/Groceries.txt"
in_root branchwise-cli import /tmp/notes.bwn /tmp/Groceries.txt
in_root branchwise-cli convert /tmp/notes.bwn /tmp/copy.bwn
in_root branchwise-cli tree /tmp/copy.bwn
in_root branchwise-cli show /tmp/copy.bwn 0 --text | grep -q "milk and bread" || fail "round trip lost the text"

check "desktop-file-validate"
in_root desktop-file-validate /usr/share/applications/com.kelmaro.Branchwise.desktop
check "appstreamcli validate --no-net"
in_root appstreamcli validate --no-net /usr/share/metainfo/com.kelmaro.Branchwise.metainfo.xml
check "xdg-mime query filetype"
type=$(in_root xdg-mime query filetype /tmp/copy.bwn)
echo "$type"
[ "$type" = "application/x-branchwise" ] || fail "a .bwn resolves to '$type'"
check "xdg-mime query default"
in_root xdg-mime query default application/x-branchwise

echo "== package checked: $(basename "$deb")"
