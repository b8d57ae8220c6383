#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package of this tree (scripts/build-deb.sh, which runs
# dpkg-buildpackage on debian/) into OUT-DIR, build-deb/ by default, and
# installs it with apt, which also installs what the package needs. apt runs
# through install-deps.sh, so as root directly and otherwise with sudo:
#   scripts/install-package.sh [OUT-DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(scripts/build-deb.sh "${1:-build-deb}")
echo "install-package.sh: made $deb"
./install-deps.sh "$deb"
