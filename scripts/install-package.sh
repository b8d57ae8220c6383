#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package (packaging/make-deb.sh) in a build directory made
# by the README's first command (default build/) and installs it with apt,
# which also installs what the package needs. apt runs through install-deps.sh, so as root directly and
# otherwise with sudo: scripts/install-package.sh [BUILD-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
if [ ! -f "$build/CMakeCache.txt" ]; then
    echo "install-package.sh: $build is not a build directory; run the README's first command first" >&2
    exit 1
fi
cmake --build "$build"
deb=$(packaging/make-deb.sh "$build")
echo "install-package.sh: made $deb"
./install-deps.sh "$deb"
