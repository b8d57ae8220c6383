#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes FOLDER: the licence texts and copyright notices of Pyrlax and of every
# component the web build has linked in or carries, and COMPONENTS.txt, which
# names each with its version and its files here. The copyright files are
# Debian's: those of the qt6-base and libjpeg-turbo source packages the
# toolchain was built from (kept in its prefix), and those of the
# installed emscripten (its C and C++ libraries and JavaScript run-time are
# linked in) and fonts-liberation (whose faces the program carries).
#   scripts/web/licences.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=${1:?usage: $0 FOLDER}
# shellcheck source=scripts/web/env.sh
source scripts/web/env.sh
prefix=$web_prefix
mkdir -p "$folder"
version=$(sed -n 's/^project(pyrlax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

{
    echo "The components of Pyrlax for the web (pyrlax.html, pyrlax.js, pyrlax.wasm, qtloader.js)"
    echo
    echo "pyrlax $version: the game. GPL-3.0-or-later: pyrlax/GPL-3.0-or-later.txt"
    echo "qt6-base $qt_source_version (Debian source package): Qt Core, Gui and Widgets, the wasm platform"
    echo "  plugin and its faces (DejaVu Sans, Bitstream Vera), qtloader.js. LGPL-3.0 and others:"
    echo "  qt6-base/copyright, qt6-base/DEJAVU-LICENSE, qt6-base/VERA-LICENSE"
    echo "libjpeg-turbo $jpeg_source_version (Debian source package): the JPEG decoder. IJG, BSD-3-Clause,"
    echo "  Zlib: libjpeg-turbo/copyright, libjpeg-turbo/LICENSE.md, libjpeg-turbo/README.ijg"
    echo "emscripten $emscripten_version: the C and C++ libraries and the JavaScript run-time."
    echo "  MIT and others: emscripten/copyright"
    echo "fonts-liberation $(dpkg-query -W -f='${Version}' fonts-liberation): Liberation Sans, cut down to the letters the"
    echo "  windows show. OFL-1.1: fonts-liberation/copyright"
} >"$folder/COMPONENTS.txt"
mkdir -p "$folder/pyrlax" "$folder/qt6-base" "$folder/libjpeg-turbo" "$folder/emscripten" \
    "$folder/fonts-liberation"
cp LICENSES/GPL-3.0-or-later.txt "$folder/pyrlax/"
cp "$prefix/share/doc/qt6-base/copyright" "$prefix/share/doc/qt6-base/DEJAVU-LICENSE" \
    "$prefix/share/doc/qt6-base/VERA-LICENSE" "$folder/qt6-base/"
cp "$prefix/share/doc/libjpeg-turbo/copyright" "$prefix/share/doc/libjpeg-turbo/LICENSE.md" \
    "$prefix/share/doc/libjpeg-turbo/README.ijg" "$folder/libjpeg-turbo/"
cp /usr/share/doc/emscripten/copyright "$folder/emscripten/"
cp /usr/share/doc/fonts-liberation/copyright "$folder/fonts-liberation/"
