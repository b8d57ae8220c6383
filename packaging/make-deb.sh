#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the Debian package from a built tree and prints the path of the .deb:
#   packaging/make-deb.sh BUILD-DIR [OUT-DIR]   (OUT-DIR defaults to BUILD-DIR)
# It installs the tree into a staging root with cmake --install, lays it out as
# Debian keeps a game (the program in /usr/games, its desktop entry naming it
# there), strips it as Debian's own packages are stripped, and packs it with
# dpkg-deb. The package depends only on the tree and its
# commit: modes are fixed rather than taken from the umask, owners are root,
# every time is the build's SOURCE_DATE_EPOCH (cmake/Reproducible.cmake), and
# file lists are sorted in the C locale.
set -euo pipefail
die() {
    echo "make-deb.sh: $*" >&2
    exit 1
}
{ [ $# -ge 1 ] && [ $# -le 2 ]; } || die "usage: packaging/make-deb.sh BUILD-DIR [OUT-DIR]"
build=$(cd "$1" && pwd)
out=${2:-$build}
{ [ -f "$build/CMakeCache.txt" ] && [ -f "$build/source-date-epoch" ]; } ||
    die "$build is not a configured build tree"
source=$(sed -n 's/^pyrlax_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
packaging=$source/packaging
[ -x "$build/pyrlax" ] || die "$build holds no built program"
SOURCE_DATE_EPOCH=$(cat "$build/source-date-epoch")
export SOURCE_DATE_EPOCH LC_ALL=C
umask 022

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" ||
    { cat "$work/install.log" >&2; die "cmake --install failed"; }

# Debian's place for a game's program. The desktop entry names it by its full
# path, so it starts whatever PATH the desktop session has: not every session
# manager puts /usr/games in it.
program=$root/usr/games/pyrlax
mkdir -p "$root/usr/games"
mv "$root/usr/bin/pyrlax" "$root/usr/games/pyrlax"
rmdir "$root/usr/bin"
sed -i 's|^Exec=pyrlax$|Exec=/usr/games/pyrlax|' "$root/usr/share/applications/org.example.pyrlax.desktop"
grep -qx 'Exec=/usr/games/pyrlax' "$root/usr/share/applications/org.example.pyrlax.desktop" ||
    die "the desktop entry's Exec line is not Exec=pyrlax"
# Symbols and the compiler's notes go, as Debian's dh_strip takes them away.
strip --remove-section=.comment --remove-section=.note "$program"

find "$root" -type d -exec chmod 0755 {} +
find "$root" -type f -exec chmod 0644 {} +
chmod 0755 "$program"

# The package's own history beside the project's: a package whose version has
# a Debian revision keeps it in changelog.Debian.gz.
version=$(dpkg-parsechangelog -l "$packaging/changelog.Debian" -S Version)
gzip -9 -n -c "$packaging/changelog.Debian" >"$root/usr/share/doc/pyrlax/changelog.Debian.gz"
mkdir -p "$root/usr/share/lintian/overrides"
cp "$packaging/lintian-overrides" "$root/usr/share/lintian/overrides/pyrlax"

mkdir "$root/DEBIAN"
(cd "$root" && find usr -type f | sort | xargs md5sum) >"$root/DEBIAN/md5sums"
# The libraries' packages, as dpkg-shlibdeps reads them off the program; it
# wants a debian/control to stand in.
mkdir -p "$work/shlibs/debian"
touch "$work/shlibs/debian/control"
shlibs=$(cd "$work/shlibs" && dpkg-shlibdeps -O -e"$program" 2>"$work/shlibs.log") ||
    { cat "$work/shlibs.log" >&2; die "dpkg-shlibdeps failed"; }
shlibs=${shlibs#shlibs:Depends=}
# In KiB as dpkg-gencontrol counts: each file rounded up, each directory one.
size=$(find "$root/usr" -printf '%y %s\n' | awk '{total += $1 == "f" ? int(($2 + 1023) / 1024) : 1}
                                                END {print total}')
arch=$(dpkg --print-architecture)
sed -e '/^#/d' -e "s/\${Version}/$version/" -e "s/\${Architecture}/$arch/" -e "s/\${Installed-Size}/$size/" \
    -e "s/\${shlibs:Depends}/$shlibs/" "$packaging/control.in" >"$root/DEBIAN/control"
chmod 0644 "$root/DEBIAN/control" "$root/DEBIAN/md5sums"

find "$root" -exec touch --no-dereference --date="@$SOURCE_DATE_EPOCH" {} +
mkdir -p "$out"
deb="$(cd "$out" && pwd)/pyrlax_${version}_${arch}.deb"
# One compressor thread: xz splits its output by the thread count otherwise.
dpkg-deb --root-owner-group --threads-max=1 -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
