#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the Debian package is reproducible: two builds of the committed
# HEAD must give the same .deb, byte for byte. Each build clones the
# repository afresh and builds the package as scripts/install-package.sh does
# (scripts/build-deb.sh: dpkg-buildpackage, without the tests, which the
# package does not hold). The two builds differ in everything the package must
# not depend on:
#                   first build               second build
#   folder          CLONE/out                 CLONE-elsewhere/../out/x (outside
#                                             the source, at another depth)
#   umask           0022                      0002
#   TZ, LC_ALL      UTC, C.UTF-8              JST-9, C
#   clock           now                       after the first build ended,
#                                             clone included
# dpkg-buildpackage takes SOURCE_DATE_EPOCH from debian/changelog in both.
# Where the Windows cross toolchain is built, scripts/windows/reproducible.sh
# then checks the Windows zip and installer the same way.
# Prints the checksum when the two are the same; otherwise diffoscope's
# report of what differs (its first 200 lines) and exits with status 1.
# scripts/reproducible.sh [KEEP-DIR]: keeps both builds there.
set -euo pipefail
# The builds run inside $(...), which must stop at their first failure too.
shopt -s inherit_errexit
cd "$(dirname "$0")/.."
repo=$PWD
jobs=$(nproc)
if [ $# -ge 1 ]; then
    work=$1
    mkdir -p "$work"
    work=$(cd "$work" && pwd)
else
    work=$(mktemp -d "${TMPDIR:-/tmp}/pyrlax-reproducible.XXXXXX")
    trap 'rm -rf "$work"' EXIT
fi

# build NAME SOURCE BUILD UMASK TZ LC_ALL: prints the .deb it made.
build() {
    local name=$1 source=$2 tree=$3
    echo "reproducible: build $name in $tree (umask $4, TZ=$5, LC_ALL=$6)" >&2
    (
        umask "$4"
        export TZ=$5 LC_ALL=$6
        git clone -q "$repo" "$source"
        DEB_BUILD_OPTIONS="nocheck parallel=$jobs" "$source/scripts/build-deb.sh" "$tree"
    )
}
first=$(build first "$work/a/pyrlax" "$work/a/pyrlax/out" 0022 UTC C.UTF-8)
second=$(build second "$work/b/src/elsewhere/pyrlax" "$work/b/out/x" 0002 JST-9 C)

if cmp -s "$first" "$second"; then
    echo "reproducible: the two packages are the same: $(sha256sum "$first" | cut -d ' ' -f 1)  $(basename "$first")"
    # The Windows zip and installer as well, where the cross toolchain is built.
    if (source scripts/windows/env.sh 2>/dev/null && [ -f "$windows_stamp" ]); then
        scripts/windows/reproducible.sh
    else
        echo "reproducible: no Windows toolchain, so the Windows artefacts are not checked (scripts/windows/build-toolchain.sh)"
    fi
    exit 0
fi
echo "reproducible: the two packages differ: $first $second" >&2
if command -v diffoscope >/dev/null; then
    diffoscope --text - "$first" "$second" 2>&1 | head -n 200 >&2 || true
else
    echo "reproducible: diffoscope is not installed (./install-deps.sh diffoscope-minimal)" >&2
fi
exit 1
