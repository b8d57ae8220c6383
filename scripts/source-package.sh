#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the Debian source package of a commit into OUT-DIR and prints the
# path of its .dsc:
#   scripts/source-package.sh OUT-DIR [COMMIT]   (COMMIT defaults to HEAD)
# The upstream tarball pyrlax_VERSION.orig.tar.gz is git archive of the
# commit, every entry under pyrlax-VERSION/, gzip without name or time stamp,
# so that the same commit gives the same bytes; it leaves out debian/
# (.gitattributes), which dpkg-source packs into the .debian.tar.xz beside
# the .dsc.
set -euo pipefail
die() {
    echo "source-package.sh: $*" >&2
    exit 1
}
{ [ $# -ge 1 ] && [ $# -le 2 ]; } || die "usage: scripts/source-package.sh OUT-DIR [COMMIT]"
mkdir -p "$1"
out=$(cd "$1" && pwd)
commit=${2:-HEAD}
cd "$(dirname "$0")/.."
command -v dpkg-source >/dev/null || die "dpkg-source is not installed (./install-deps.sh installs it)"
version=$(git show "$commit:CMakeLists.txt" | sed -n 's/^project(pyrlax VERSION \([^ )]*\).*/\1/p')
[ -n "$version" ] || die "CMakeLists.txt of $commit names no version"
work=$(mktemp -d "${TMPDIR:-/tmp}/pyrlax-source.XXXXXX")
trap 'rm -rf "$work"' EXIT

orig=pyrlax_$version.orig.tar.gz
git archive --format=tar --prefix="pyrlax-$version/" "$commit" | gzip -9 -n >"$work/$orig"
tar -C "$work" -xzf "$work/$orig"
# debian/ from the commit's tree, at the commit's time like the rest.
git archive --format=tar "$commit:debian" | tar -C "$work/pyrlax-$version" --one-top-level=debian -x
find "$work/pyrlax-$version/debian" -exec touch -h -d "@$(git log -1 --format=%ct "$commit")" {} +
(cd "$work" && dpkg-source -b "pyrlax-$version") >"$work/dpkg-source.log" 2>&1 || {
    cat "$work/dpkg-source.log" >&2
    die "dpkg-source -b failed"
}
debian_version=$(dpkg-parsechangelog -l "$work/pyrlax-$version/debian/changelog" -S Version)
dsc=pyrlax_${debian_version#*:}.dsc
mv "$work/$orig" "$work/$dsc" "$work/pyrlax_${debian_version#*:}.debian.tar.xz" "$out/"
echo "$out/$dsc"
