#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CI's Windows stage. Building the cross toolchain takes long, so CI never does:
# when scripts/windows/build-toolchain.sh has already filled the cache, the
# game is built for Windows and tested under Wine (scripts/windows/build.sh);
# otherwise one line says the stage was skipped.
set -euo pipefail
cd "$(dirname "$0")/../.."
prefix=$(
    # shellcheck source=scripts/windows/env.sh
    source scripts/windows/env.sh 2>/dev/null && [ -f "$windows_stamp" ] && echo "$windows_prefix"
) || {
    echo "Windows build and Wine tests skipped: no cached toolchain (scripts/windows/build-toolchain.sh)"
    exit 0
}
echo "Windows build and Wine tests with the cached toolchain in $prefix"
scripts/windows/build.sh
