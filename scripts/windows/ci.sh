#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CI's Windows stage, on every run: the cross toolchain, built when the cache
# lacks it (scripts/windows/build-toolchain.sh, a no-op once built); the game
# for Windows, its tests under Wine, the zip and the installer
# (scripts/windows/build.sh); then two more builds of the zip and the
# installer in other folders at other times, which must give the same bytes
# (scripts/windows/reproducible.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/windows/build-toolchain.sh
scripts/windows/build.sh
scripts/windows/reproducible.sh
