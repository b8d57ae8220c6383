#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CI's web stage, on every run: the toolchain, built when the cache lacks it
# (scripts/web/build-toolchain.sh, a no-op once built); the game for the web
# (scripts/web/build.sh); then its tests in Chromium and Firefox
# (tests/web/run.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
scripts/web/build-toolchain.sh
scripts/web/build.sh
tests/web/run.sh build-web
