#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the WebAssembly toolchain: libjpeg-turbo and Qt Base (Core, Gui,
# Widgets and the wasm platform plugin), static and without threads, for
# Debian's emscripten, from Debian's source packages fetched with apt-get
# source. The result goes into a cache folder outside the repository, keyed
# by the versions (see scripts/web/env.sh); once built, a second run does
# nothing.
#   scripts/web/build-toolchain.sh     (PYRLAX_WEB_JOBS, default: every core)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# Emscripten and the rest first: env.sh reads the installed versions.
# shellcheck source=scripts/web/deps.sh
source "$here/deps.sh"
"$here/../../install-deps.sh" "${web_packages[@]}"
# shellcheck source=scripts/web/env.sh
source "$here/env.sh"
jobs=${PYRLAX_WEB_JOBS:-$(nproc)}

if [ -f "$web_stamp" ]; then
    echo "web toolchain already built: $web_prefix"
    exit 0
fi

work=$web_prefix.work
rm -rf "$web_prefix" "$work"
mkdir -p "$web_prefix" "$work"
web_emsdk
# shellcheck source=scripts/toolchain-steps.sh
source "$here/../toolchain-steps.sh"

"$here/../debian-source.sh" "$work" \
    "qt6-base=$qt_source_version" "libjpeg-turbo=$jpeg_source_version"
stage "fetched qt6-base $qt_source_version and libjpeg-turbo $jpeg_source_version"
jpeg_source=$(find "$work" -maxdepth 1 -type d -name 'libjpeg-turbo-*' | head -n 1)
qt_source=$(find "$work" -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)

# The licences of what the page will carry, as the sources carry them:
# Debian's copyright files, the licences of the two faces Qt's wasm plugin
# carries (which Debian's file does not list) and libjpeg-turbo's own notices.
mkdir -p "$web_prefix/share/doc/qt6-base" "$web_prefix/share/doc/libjpeg-turbo"
cp "$qt_source/debian/copyright" "$qt_source/src/3rdparty/wasm/DEJAVU-LICENSE" \
    "$qt_source/src/3rdparty/wasm/VERA-LICENSE" "$web_prefix/share/doc/qt6-base/"
cp "$jpeg_source/debian/copyright" "$jpeg_source/LICENSE.md" "$jpeg_source/README.ijg" \
    "$web_prefix/share/doc/libjpeg-turbo/"

# The same files from every build: the work and prefix folders are mapped
# away in __FILE__ and debug information.
prefix_maps="-ffile-prefix-map=$work=. -ffile-prefix-map=$web_prefix=."
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$web_toolchain_file" -DCMAKE_INSTALL_PREFIX="$web_prefix"
       -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$prefix_maps" -DCMAKE_CXX_FLAGS="$prefix_maps")

# libjpeg-turbo as a static library, linked into the game; without SIMD.
# CMake's type-size check reads the sizes out of the compiled object, which it
# cannot do in a wasm one: wasm32's sizes are given.
logged jpeg-configure.log cmake -S "$jpeg_source" -B "$work/jpeg-build" "${cross[@]}" \
    -DHAVE_SIZE_T=TRUE -DSIZE_T=4 -DHAVE_UNSIGNED_LONG=TRUE -DUNSIGNED_LONG=4 \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
logged jpeg-build.log cmake --build "$work/jpeg-build" -j"$jobs"
logged jpeg-install.log cmake --install "$work/jpeg-build"
stage "built libjpeg-turbo"

# Qt Base, static and without threads (no SharedArrayBuffer needed from the
# web host). Only what the game uses: no network, SQL, D-Bus, printing, XML
# or test library; pictures in JPEG go through libjpeg directly, and the
# page's icon is a file of its own, so Qt's image formats stay at its
# built-in BMP and PNG.
logged qt-configure.log cmake -S "$qt_source" -B "$work/qt-build" "${cross[@]}" \
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten -DBUILD_SHARED_LIBS=OFF -DFEATURE_thread=OFF \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_testlib=OFF \
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=OFF \
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_jpeg=OFF \
    -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF \
    -DFEATURE_system_doubleconversion=OFF
stage "configured Qt Base"
logged qt-build.log cmake --build "$work/qt-build" -j"$jobs"
stage "built Qt Base"
logged qt-install.log cmake --install "$work/qt-build"
stage "installed Qt Base"

rm -rf "$work"
echo "$web_key" >"$web_stamp"
echo "web toolchain built in $((SECONDS - started)) s: $web_prefix"
