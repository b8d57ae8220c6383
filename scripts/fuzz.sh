#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the fuzz targets with clang and runs each for a bounded time on its
# committed corpus (default 60 s each): scripts/fuzz.sh [seconds]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DPYRLAX_FUZZ=ON -DPYRLAX_TESTS=OFF \
    -DPYRLAX_TOOLS=OFF -DPYRLAX_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build-fuzz -j"$(nproc)" --target spinrules_fuzz jpeg_fuzz
for target in spinrules_fuzz jpeg_fuzz; do
    corpus=tests/fuzz/corpus/${target%_fuzz}
    found=$(mktemp -d) # new inputs stay out of the committed corpus
    echo "== $target for ${seconds}s"
    ASAN_OPTIONS=detect_leaks=1 "build-fuzz/tests/fuzz/$target" "$found" "$corpus" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="build-fuzz/$target-" 2>&1 | tail -n 12
    rm -rf "$found"
done
