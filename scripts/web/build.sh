#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pyrlax for the web with the toolchain that
# scripts/web/build-toolchain.sh made, with warnings as errors, and lays out
# the page's folder: the page (packaging/web/pyrlax.html) and its icon, the
# program (pyrlax.js, pyrlax.wasm), Qt's loader (qtloader.js), a .gz and a .br
# copy of each text and program file for hosts that serve them precompressed,
# and LICENSES/ with the licences of everything the page carries.
#   scripts/web/build.sh   -> build-web/pyrlax.html ...
# Any static web server serves the folder: python3 -m http.server -d build-web
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/web/deps.sh
source scripts/web/deps.sh
./install-deps.sh "${web_packages[@]}"
# shellcheck source=scripts/web/env.sh
source scripts/web/env.sh
toolchain_needed "$web_stamp" scripts/web/build-toolchain.sh
web_emsdk
build=$PWD/build-web
started=$SECONDS
mkdir -p "$build"

"$web_prefix/bin/qt-cmake" -S . -B "$build/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$web_toolchain_file" -DPYRLAX_WERROR=ON \
    -DPYRLAX_TESTS=OFF -DPYRLAX_TOOLS=OFF >"$build/configure.log" 2>&1 || {
    tail -n 40 "$build/configure.log" >&2
    exit 1
}
cmake --build "$build/game" --target pyrlax -j"${PYRLAX_WEB_JOBS:-$(nproc)}"

cp packaging/web/pyrlax.html assets/pyrlax.ico "$build/"
cp "$build/game/pyrlax.js" "$build/game/pyrlax.wasm" "$build/"
cp "$web_prefix/plugins/platforms/qtloader.js" "$build/"
for file in pyrlax.html pyrlax.js pyrlax.wasm qtloader.js; do
    gzip -9 -n -c "$build/$file" >"$build/$file.gz"
    brotli -q 11 -f -o "$build/$file.br" "$build/$file"
done
rm -rf "$build/LICENSES"
scripts/web/licences.sh "$build/LICENSES"
printf '%s: %s bytes, %s gzipped, %s with brotli\n' pyrlax.wasm \
    "$(stat -c %s "$build/pyrlax.wasm")" "$(stat -c %s "$build/pyrlax.wasm.gz")" \
    "$(stat -c %s "$build/pyrlax.wasm.br")"
echo "web build in $((SECONDS - started)) s: $build/pyrlax.html"
