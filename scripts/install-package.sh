#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package in a build directory made by the README's first
# command (default build/) and installs it with apt, which also installs what
# the package needs. apt runs through install-deps.sh, so as root directly and
# otherwise with sudo: scripts/install-package.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/CPackConfig.cmake" ]; then
    echo "install-package.sh: $build is not a build directory; run the README's first command first" >&2
    exit 1
fi
cmake --build "$build"
made=$(cd "$build" && cpack -G DEB)
echo "$made"
# CPack names the file it made: "CPack: - package: /path/pyrlax_1.0.0_amd64.deb generated."
deb=$(sed -n 's/^CPack: - package: \(.*\.deb\) generated\.$/\1/p' <<<"$made")
[ -f "$deb" ] || { echo "install-package.sh: cpack made no package" >&2; exit 1; }
./install-deps.sh "$deb"
