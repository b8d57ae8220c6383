#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web benchmark, side by side in one run: the game of build-web/
# (scripts/web/build.sh) against bench/bare.cpp built for the web with the
# same toolchain, both behind the same page, in headless Chromium:
# navigation to the first painted window, the .wasm's size gzipped and with
# brotli, and a key to its answer on screen (game 1's water) in frames.
#   bench/web/run.sh [RUNS]     RUNS: alternating loads of each (default 15)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
runs=${1:-15}
# shellcheck source=scripts/web/env.sh
source "$repo/scripts/web/env.sh"
[ -f "$web_stamp" ] || { echo "no web toolchain: run scripts/web/build-toolchain.sh" >&2; exit 1; }
[ -f "$repo/build-web/pyrlax.wasm" ] || { echo "no web build: run scripts/web/build.sh" >&2; exit 1; }
web_emsdk
build=$repo/build-web-tree/bench
# Built afresh for another toolchain, optimised for size as the game is.
if [ -f "$build/bare/CMakeCache.txt" ] && ! grep -qF "$web_prefix/" "$build/bare/CMakeCache.txt"; then
    rm -rf "$build/bare"
fi
"$web_prefix/bin/qt-cmake" -S "$here" -B "$build/bare" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$web_toolchain_file" \
    -DPYRLAX_BARE_FACE="$repo/build-web-tree/game/webfonts/PyrlaxSans-Regular.ttf" >/dev/null
cmake --build "$build/bare" >/dev/null

# Both programs behind the game's own page.
site=$build/site
rm -rf "$site"
mkdir -p "$site"
cp "$repo/build-web/"{pyrlax.html,pyrlax.ico,pyrlax.js,pyrlax.wasm,qtloader.js} "$build/bare/"bare.{js,wasm} "$site/"
sed "s/loadEmscriptenModule('pyrlax')/loadEmscriptenModule('bare')/" "$repo/build-web/pyrlax.html" >"$site/bare.html"
size() { stat -c %s "$1"; }
for program in pyrlax bare; do
    gzip -9 -n -c "$site/$program.wasm" >"$build/$program.wasm.gz"
    brotli -q 11 -f -o "$build/$program.wasm.br" "$site/$program.wasm"
    printf '%s %s %s %s\n' "$program" "$(size "$site/$program.wasm")" \
        "$(size "$build/$program.wasm.gz")" "$(size "$build/$program.wasm.br")"
done >"$build/sizes.txt"
# shellcheck source=tests/web/modules.sh
source "$repo/tests/web/modules.sh"
web_modules
echo "Machine: $(nproc) CPUs, $(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//');" \
    "Chromium $(dpkg-query -W -f='${Version}' chromium), headless, SwiftShader WebGL"
PYRLAX_WINDOW_TABLE=$repo/build-web-tree/game/windows.tsv node "$here/bench.mjs" "$site" "$build/sizes.txt" "$runs"
