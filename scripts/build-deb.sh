#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of this tree with dpkg-buildpackage -us -uc -b, in
# a copy of the tree made in OUT-DIR, and prints the path of the .deb; the
# .buildinfo and .changes are written beside it:
#   scripts/build-deb.sh OUT-DIR
# In a git checkout the copy holds the files git knows of or would add (so
# uncommitted changes are built, build folders are not); elsewhere, as in the
# unpacked source tarball, every file. The package's own tests are left out
# (DEB_BUILD_OPTIONS=nocheck) unless DEB_BUILD_OPTIONS is given. The copy's
# files are all new: dpkg-deb lowers every later time to SOURCE_DATE_EPOCH
# (the newest debian/changelog entry's), so each member gets that one time.
# Without dpkg-buildpackage or debhelper it exits with status 77, which ctest's
# package.build test reads as skipped.
set -euo pipefail
die() {
    echo "build-deb.sh: $*" >&2
    exit 1
}
[ $# -eq 1 ] || die "usage: scripts/build-deb.sh OUT-DIR"
source=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
out=$(cd "$1" && pwd)
for tool in dpkg-buildpackage dh; do
    if ! command -v "$tool" >/dev/null; then
        echo "SKIP: $tool is not installed (./install-deps.sh installs it)" >&2
        exit 77
    fi
done

tree=$out/pyrlax
# An earlier build's files go first: after a version change they would stand
# beside the new ones.
rm -rf "$tree" "$out"/pyrlax_*.changes "$out"/pyrlax_*.buildinfo "$out"/pyrlax_*.deb "$out"/pyrlax-dbgsym_*.deb
mkdir "$tree"
if git -C "$source" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    # Without the files deleted but not yet committed.
    git -C "$source" ls-files -z --cached --others --exclude-standard |
        while IFS= read -r -d '' file; do
            if [ -e "$source/$file" ] || [ -L "$source/$file" ]; then
                printf '%s\0' "$file"
            fi
        done | tar -C "$source" --null -T - -cf - | tar -C "$tree" -xmf -
else
    cp -R "$source/." "$tree"
fi

version=$(dpkg-parsechangelog -l "$tree/debian/changelog" -S Version)
arch=$(dpkg --print-architecture)
(
    cd "$tree"
    DEB_BUILD_OPTIONS=${DEB_BUILD_OPTIONS-nocheck parallel=$(nproc)} dpkg-buildpackage -us -uc -b
) >"$out/build.log" 2>&1 || {
    tail -n 40 "$out/build.log" >&2
    die "dpkg-buildpackage failed; its output is in $out/build.log"
}
rm -rf "$tree"
deb=$out/pyrlax_${version}_${arch}.deb
[ -f "$deb" ] || die "dpkg-buildpackage made no $deb"
echo "$deb"
