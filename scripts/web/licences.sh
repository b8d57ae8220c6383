#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes FOLDER: the licence texts and copyright notices of Pyrlax and of every
# component the web build has linked in or carries, COMPONENTS.txt, which
# names each with its version and its files here, README.txt with the credits
# and where each source is in a release, and SOURCES.txt, the Debian source
# packages of the build ("NAME VERSION" a line), for scripts/release.sh,
# which puts each beside the zip. The copyright files are Debian's: those of
# the qt6-base and libjpeg-turbo source packages the toolchain was built from
# (kept in its prefix), and those of the installed emscripten (its C and C++
# libraries and JavaScript run-time are linked in), fonts-liberation (from
# whose faces the program's are cut) and qt6-translations-l10n (where the
# program carries Qt's translations). Every general licence a copyright file
# names by its Debian path is shipped under common-licenses/.
#   scripts/web/licences.sh FOLDER [FACES-DIR]
# FACES-DIR holds the faces the program carries (default: the web build tree's
# game/webfonts), whose family names COMPONENTS.txt gives.
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=${1:?usage: $0 FOLDER [FACES-DIR]}
faces=${2:-build-web-tree/game/webfonts}
# shellcheck source=scripts/web/env.sh
source scripts/web/env.sh
prefix=$web_prefix
mkdir -p "$folder"
version=$(sed -n 's/^project(pyrlax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
liberation_version=$(dpkg-query -W -f='${Version}' fonts-liberation)
read -r emscripten_source emscripten_source_version < <(dpkg-query -W \
    -f='${source:Package} ${source:Version}\n' emscripten)
read -r liberation_source liberation_source_version < <(dpkg-query -W \
    -f='${source:Package} ${source:Version}\n' fonts-liberation)
# The family names of the carried faces, as their name records give them.
mapfile -t families < <(find "$faces" -maxdepth 1 -name '*.ttf' -print0 | LC_ALL=C sort -z |
    xargs -0 /usr/bin/python3 -c '
import sys
from fontTools.ttLib import TTFont
for path in sys.argv[1:]:
    print(TTFont(path)["name"].getDebugName(1))' | sort -u)
[ "${#families[@]}" -gt 0 ] || { echo "licences.sh: no faces in $faces" >&2; exit 1; }
# Qt's own translations, where the program carries them: a resource named
# qtbase_LANGUAGE.qm, whose name the resource data holds in UTF-16.
qt_translations=""
if LC_ALL=C grep -aqP '\x00q\x00t\x00b\x00a\x00s\x00e\x00_(\x00[A-Za-z_])+\x00\.\x00q\x00m' \
    "$(dirname "$folder")/pyrlax.wasm" 2>/dev/null; then
    read -r qt_translations qt_translations_version < <(dpkg-query -W \
        -f='${source:Package} ${source:Version}\n' qt6-translations-l10n)
fi

mkdir -p "$folder/pyrlax" "$folder/qt6-base" "$folder/libjpeg-turbo" "$folder/emscripten" \
    "$folder/fonts-liberation" "$folder/common-licenses"
cp LICENSES/GPL-3.0-or-later.txt "$folder/pyrlax/"
cp "$prefix/share/doc/qt6-base/copyright" "$folder/qt6-base/"
cp "$prefix/share/doc/libjpeg-turbo/copyright" "$prefix/share/doc/libjpeg-turbo/LICENSE.md" \
    "$prefix/share/doc/libjpeg-turbo/README.ijg" "$folder/libjpeg-turbo/"
cp /usr/share/doc/emscripten/copyright "$folder/emscripten/"
cp /usr/share/doc/fonts-liberation/copyright "$folder/fonts-liberation/"
if [ -n "$qt_translations" ]; then
    mkdir -p "$folder/qt6-translations"
    cp /usr/share/doc/qt6-translations-l10n/copyright "$folder/qt6-translations/"
fi
# The general licences: those the copyright files name by their Debian path,
# and the GPL version 2 of the faces, which their copyright file names by
# title only.
commons=$( (cat "$folder"/*/copyright | grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]'
    echo /usr/share/common-licenses/GPL-2) | sort -u)
for path in $commons; do
    [ -f "$path" ] && cp "$path" "$folder/common-licenses/$(basename "$path").txt"
done

{
    echo "The components of Pyrlax for the web (index.html, pyrlax.js, pyrlax.wasm, qtloader.js)"
    echo
    echo "pyrlax $version: the game. GPL-3.0-or-later: pyrlax/GPL-3.0-or-later.txt"
    echo "qt6-base $qt_source_version (Debian source package): Qt Core, Gui and Widgets, the wasm platform"
    echo "  plugin, qtloader.js. LGPL-3.0 and others: qt6-base/copyright"
    echo "libjpeg-turbo $jpeg_source_version (Debian source package): the JPEG decoder. IJG, BSD-3-Clause,"
    echo "  Zlib: libjpeg-turbo/copyright, libjpeg-turbo/LICENSE.md, libjpeg-turbo/README.ijg"
    echo "emscripten $emscripten_version: the C and C++ libraries and the JavaScript run-time."
    echo "  MIT and others: emscripten/copyright"
    echo "fonts-liberation $liberation_version: the faces ${families[*]}, a modified version (cut down to"
    echo "  the letters the windows show by cmake/WebFonts.cmake) of Red Hat's font software in this"
    echo "  Debian package. GPL-2.0 with the font exception and Red Hat's further terms (a modified"
    echo "  version uses none of Red Hat's trademarks): fonts-liberation/copyright,"
    echo "  common-licenses/GPL-2.txt"
    if [ -n "$qt_translations" ]; then
        echo "qt6-translations $qt_translations_version (Debian source package): Qt's translations of its own"
        echo "  texts (qtbase_*.qm). LGPL-3.0 or GPL-2.0 or GPL-3.0, as Qt: qt6-translations/copyright"
    fi
    echo
    echo "Where a copyright file names /usr/share/common-licenses/NAME, the Debian path of a general"
    echo "licence, its text is common-licenses/NAME.txt here."
} >"$folder/COMPONENTS.txt"

{
    echo "qt6-base $qt_source_version"
    echo "libjpeg-turbo $jpeg_source_version"
    echo "$liberation_source $liberation_source_version"
    [ -z "$qt_translations" ] || echo "$qt_translations $qt_translations_version"
} | LC_ALL=C sort >"$folder/SOURCES.txt"

# The .dsc file of a source package: NAME_VERSION.dsc, without an epoch.
dsc() { echo "$1_${2#*:}.dsc"; }
{
    cat <<TEXT
Pyrlax $version for the web
$(printf '%*s' $((19 + ${#version})) '' | tr ' ' '=')

The page is index.html, in the folder above this one: a web server serves
that folder as it is, and the game runs in the browser that opens its
address. Opened from a file, the page only says that it needs a server, as
the browser keeps it from loading the program; "python3 -m http.server" run
in that folder is one.

Pyrlax is free software: you may share and change it under the terms of the
GNU General Public License, version 3 or (at your choice) any later version;
the full text is pyrlax/GPL-3.0-or-later.txt. It comes with no warranty of any
kind. The page also carries Qt, libjpeg-turbo, emscripten's libraries and
the faces ${families[*]}; each has its own licence and authors, listed with
their exact versions in COMPONENTS.txt, the texts in this folder.

Credits. Qt's libraries hold code of FreeType, HarfBuzz, libpng, zlib, PCRE2,
double-conversion, md4c and other projects, whose authors and licences are in
qt6-base/copyright.
Portions of this software are copyright (c) 2022 The FreeType Project
(www.freetype.org). All rights reserved.
This software is based in part on the work of the Independent JPEG Group.
The faces are a modified version of Red Hat's font software, (c) 2007
Red Hat, Inc., under the GNU GPL version 2 with Red Hat's font exception.

The sources. Their files are in the same release as this zip (the release's
SHA256SUMS lists all its files with their checksums):
  - Pyrlax $version: pyrlax_$version.orig.tar.gz; cmake/WebFonts.cmake in it
    cuts the faces;
  - Qt Base: Debian's source package qt6-base, version $qt_source_version,
    the file $(dsc qt6-base "$qt_source_version");
  - libjpeg-turbo: Debian's source package libjpeg-turbo, version
    $jpeg_source_version, the file $(dsc libjpeg-turbo "$jpeg_source_version");
  - the faces: Debian's source package $liberation_source, version
    $liberation_source_version, the file $(dsc "$liberation_source" "$liberation_source_version");
TEXT
    if [ -n "$qt_translations" ]; then
        echo "  - Qt's translations: Debian's source package $qt_translations, version"
        echo "    $qt_translations_version, the file $(dsc "$qt_translations" "$qt_translations_version");"
    fi
    cat <<TEXT
  - emscripten's libraries, whose licences (MIT, the University of Illinois
    licence and others) ask for no source: Debian's source package
    $emscripten_source, version $emscripten_source_version.
Each .dsc file is in the release with the files it names; "dpkg-source -x
FILE.dsc" unpacks a Debian source package. Qt and libjpeg-turbo were built
from these sources by scripts/web/build-toolchain.sh of
pyrlax_$version.orig.tar.gz: libjpeg-turbo unchanged, Qt with
scripts/web/qt-web-size.patch of the same tarball, which leaves out of its
resources the faces and the styles' icons that the game does not show.
TEXT
} >"$folder/README.txt"
