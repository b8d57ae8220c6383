#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds picgen and redraws every picture in assets/ with it.
#
#   tools/make-pictures.sh [BUILD_DIR]
#
# BUILD_DIR defaults to build-pics at the top of the source tree; an existing
# build directory of the project works too. Commit the changed assets/ files.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build-pics"}
cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target picgen
"$build/tools/picgen" "$root/assets"
