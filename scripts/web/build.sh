#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds Pyrlax for the web with the toolchain that
# scripts/web/build-toolchain.sh made, with warnings as errors, in
# build-web-tree/, and lays out the site in build-web/, which holds only what
# a web host serves: the page (packaging/web/pyrlax.html, as index.html and as
# pyrlax.html, its texts from translations/ by scripts/web/page-texts.py) and
# its icon, the program (pyrlax.js, pyrlax.wasm), Qt's loader
# (qtloader.js), a .gz and a .br copy of each text and program file for hosts
# that serve them precompressed, and LICENSES/ with the licences of everything
# the page carries.
#   scripts/web/build.sh   -> build-web/index.html ...
# docs/web.md names servers and host settings that send the compressed copies.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/web/deps.sh
source scripts/web/deps.sh
./install-deps.sh "${web_packages[@]}"
# shellcheck source=scripts/web/env.sh
source scripts/web/env.sh
toolchain_needed "$web_stamp" scripts/web/build-toolchain.sh
web_emsdk
tree=$PWD/build-web-tree
site=$PWD/build-web
started=$SECONDS
mkdir -p "$tree"
# A tree configured with another toolchain would go on using that one's Qt.
if [ -f "$tree/game/CMakeCache.txt" ] && ! grep -qF "$web_prefix/" "$tree/game/CMakeCache.txt"; then
    rm -rf "$tree/game"
fi

# Optimised for size (-Os), as Qt is: the download is the page's start-up.
"$web_prefix/bin/qt-cmake" -S . -B "$tree/game" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$web_toolchain_file" -DPYRLAX_WERROR=ON \
    -DPYRLAX_TESTS=OFF -DPYRLAX_TOOLS=OFF >"$tree/configure.log" 2>&1 || {
    tail -n 40 "$tree/configure.log" >&2
    exit 1
}
cmake --build "$tree/game" --target pyrlax -j"${PYRLAX_WEB_JOBS:-$(nproc)}"

rm -rf "$site"
mkdir -p "$site"
cp assets/pyrlax.ico "$tree/game/pyrlax.js" "$tree/game/pyrlax.wasm" \
    "$web_prefix/plugins/platforms/qtloader.js" "$site/"
# The page, with its texts in every language, shows the download against the
# program's size.
python3 scripts/web/page-texts.py packaging/web/pyrlax.html translations |
    sed "s/@PROGRAM_BYTES@/$(stat -c %s "$site/pyrlax.wasm")/" >"$site/pyrlax.html"
cp "$site/pyrlax.html" "$site/index.html"
for file in index.html pyrlax.html pyrlax.js pyrlax.wasm qtloader.js; do
    gzip -9 -n -c "$site/$file" >"$site/$file.gz"
    brotli -q 11 -f -o "$site/$file.br" "$site/$file"
done
scripts/web/licences.sh "$site/LICENSES" "$tree/game/webfonts"
printf '%s: %s bytes, %s gzipped, %s with brotli\n' pyrlax.wasm \
    "$(stat -c %s "$site/pyrlax.wasm")" "$(stat -c %s "$site/pyrlax.wasm.gz")" \
    "$(stat -c %s "$site/pyrlax.wasm.br")"
echo "web build in $((SECONDS - started)) s: $site/index.html"
