#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Windows cross toolchain: libjpeg-turbo and Qt Base (Core, Gui,
# Widgets, Test and the Windows platform plugin) for x86_64 MinGW-w64, from
# Debian's source packages fetched with apt-get source. The result goes into
# a cache folder outside the repository, keyed by the versions (see
# scripts/windows/env.sh); once built, a second run does nothing.
#   scripts/windows/build-toolchain.sh     (PYRLAX_WINDOWS_JOBS, default 8)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# The cross compiler and the rest first: env.sh reads the installed versions.
# shellcheck source=scripts/windows/deps.sh
source "$here/deps.sh"
"$here/../../install-deps.sh" "${windows_packages[@]}"
# shellcheck source=scripts/windows/env.sh
source "$here/env.sh"
jobs=${PYRLAX_WINDOWS_JOBS:-8}

# shellcheck source=scripts/toolchain-steps.sh
source "$here/../toolchain-steps.sh"
toolchain_start Windows "$windows_prefix" "$windows_stamp"

# Qt's generated qt.toolchain.cmake loads this file by its absolute path, so
# the prefix keeps its own copy rather than pointing into a work tree.
cp "$here/mingw.cmake" "$windows_prefix/mingw.cmake"
# The same DLLs from every build, in any folder and at any time: the work and
# prefix folders are mapped away in __FILE__ and debug information, the
# linker writes no time stamp into the PE headers and export tables of DLLs,
# programs and plugins (which CMake links as modules), and every time that
# goes into a file is SOURCE_DATE_EPOCH, the date of the source package's
# last changelog entry, as Debian builds it: CMake then writes the gzip
# header of Qt's MIME database without a time.
# Hardened as the game is (cmake/Hardening.cmake): fortified C library calls
# and the strong stack protector, with GCC's libssp behind both, linked in by
# -fstack-protector-strong on the link line.
hardening="-D_FORTIFY_SOURCE=2 -fstack-protector-strong"
compile_flags="-ffile-prefix-map=$work=. -ffile-prefix-map=$windows_prefix=. $hardening"
link_flags="-Wl,--no-insert-timestamp -fstack-protector-strong"
cross=(-G Ninja -DCMAKE_TOOLCHAIN_FILE="$windows_prefix/mingw.cmake"
       -DPYRLAX_WINDOWS_PREFIX="$windows_prefix" -DCMAKE_INSTALL_PREFIX="$windows_prefix"
       -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$compile_flags" -DCMAKE_CXX_FLAGS="$compile_flags"
       -DCMAKE_SHARED_LINKER_FLAGS="$link_flags" -DCMAKE_MODULE_LINKER_FLAGS="$link_flags"
       -DCMAKE_EXE_LINKER_FLAGS="$link_flags")
source_date() { dpkg-parsechangelog -l "$1/debian/changelog" -STimestamp; }

# libjpeg-turbo without SIMD, which would need NASM.
SOURCE_DATE_EPOCH=$(source_date "$jpeg_source")
export SOURCE_DATE_EPOCH
libjpeg_turbo

# Qt Base as DLLs. Debian's source has no src/3rdparty/wintab, hence no
# tablet events; desktop OpenGL stays on because the Windows platform plugin
# of this Qt does not build without it. Without Direct2D, the DirectWrite 3
# font database must go too: this Qt builds it only with Direct2D, but its
# platform plugin calls it whenever DirectWrite 3 is on (GDI's font database
# is the default anyway). Image formats beyond Qt's built-in BMP and PNG: ICO
# alone, for the window icon (pictures in JPEG go through libjpeg directly).
SOURCE_DATE_EPOCH=$(source_date "$qt_source")
qt_base -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
    -DBUILD_SHARED_LIBS=ON -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_printsupport=OFF \
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF -DFEATURE_opengl_desktop=ON \
    -DFEATURE_opengl_dynamic=OFF -DFEATURE_vulkan=OFF -DFEATURE_direct2d=OFF \
    -DFEATURE_directwrite3=OFF \
    -DFEATURE_tabletevent=OFF -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF -DFEATURE_ico=ON
toolchain_done Windows "$windows_prefix" "$windows_stamp" "$windows_key"
