#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes FOLDER/README.txt and FOLDER/LICENSES/: the licence texts and copyright notices of Pyrlax
# and of every component its Windows folder bundles or has linked in, each
# with its exact version, and COMPONENTS.txt, which names for every program
# file of the folder its components and their licence files. Which file comes
# from which component is packaging/windows/components.txt. The copyright
# files are Debian's: those of the qt6-base and libjpeg-turbo source packages
# the toolchain was built from (kept in its prefix), and those the MinGW
# packages and qt6-translations-l10n install under /usr/share/doc.
# LICENSES/SOURCES.txt lists the Debian source packages of the folder, one
# "NAME VERSION" a line, for scripts/release.sh, which puts each beside the
# zip.
#   scripts/windows/licences.sh FOLDER
set -euo pipefail
cd "$(dirname "$0")/../.."
folder=${1:?usage: $0 FOLDER}
# shellcheck source=scripts/windows/env.sh
source scripts/windows/env.sh
licences=$folder/LICENSES
rm -rf "$licences"
mkdir -p "$licences"
version=$(sed -n 's/^project(pyrlax VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

# The Debian package that installed a MinGW run-time DLL, as
# "binary-package version source-package source-version".
mingw_package() {
    local path package
    path=$(readlink -f "$(x86_64-w64-mingw32-g++-posix -print-file-name="$1")")
    package=$(dpkg-query -S "$path" | sed 's/: .*//')
    dpkg-query -W -f='${Package} ${Version} ${source:Package} ${source:Version}\n' "$package"
}
read -r gcc_package gcc_version gcc_recipe gcc_recipe_version < <(mingw_package libstdc++-6.dll)
read -r crt_package crt_version crt_source crt_source_version < <(mingw_package libwinpthread-1.dll)
# Debian's gcc-mingw-w64 holds the recipe that builds the run time from the
# GCC source package named in its Built-Using: both are its source.
read -r gcc_source gcc_source_version < <(dpkg-query -W -f='${Built-Using}\n' "$gcc_package" |
    tr ',' '\n' | sed -n 's/^ *\(gcc-[0-9]*\) (= \(.*\))$/\1 \2/p')
[ -n "$gcc_source_version" ] || { echo "no GCC source in Built-Using of $gcc_package" >&2; exit 1; }
# The files of a Debian source package as the toolchain fetched them and a
# release ships them: $1_*, comma-separated.
source_files() {
    (cd "$windows_sources" && find . -maxdepth 1 -type f -name "$1_*" | sed 's|^\./||' | LC_ALL=C sort |
        paste -sd, | sed 's/,/, /g')
}
qt_files=$(source_files qt6-base)
jpeg_files=$(source_files libjpeg-turbo)
if [ -z "$qt_files" ] || [ -z "$jpeg_files" ]; then
    echo "no source packages in $windows_sources" >&2
    exit 1
fi

# Copies $2 to LICENSES/$1 and prints that path.
ship() {
    mkdir -p "$(dirname "$licences/$1")"
    cp -L "$2" "$licences/$1"
    echo "LICENSES/$1"
}

# One component: its name, what it is, its version, its licence in short and
# its licence files (each "name-in-LICENSES=source-path").
declare -A component_text component_files
component() {
    local name=$1 what=$2 version=$3 licence=$4 file
    shift 4
    local files=()
    for file in "$@"; do
        files+=("$(ship "$name/${file%%=*}" "${file#*=}")")
    done
    component_text[$name]="== $name $version
$what
Licence: $licence"
    component_files[$name]="${files[*]}"
}

commit=$(git rev-parse HEAD 2>/dev/null || echo unknown)
if [ -n "$(git status --porcelain 2>/dev/null)" ]; then
    commit="$commit (with local changes)"
fi
component pyrlax "Pyrlax, this game: pyrlax.exe." "$version (commit $commit)" \
    "GNU General Public License, version 3 or any later version (GPL-3.0-or-later)" \
    "copyright.txt=debian/copyright" "GPL-3.0.txt=LICENSES/GPL-3.0-or-later.txt"
component qt6-base "Qt Base, the window toolkit, built from Debian's source package qt6-base." \
    "$qt_source_version" \
    "GNU LGPL version 3 or GNU GPL version 2 (\"LGPL-3 or GPL-2\" in Debian's copyright file) for Qt's own code, with the code it bundles (FreeType, HarfBuzz, libpng, zlib, PCRE2 and others) under their own licences, all in copyright.txt" \
    "copyright.txt=$windows_prefix/share/doc/qt6-base/copyright"
component libjpeg-turbo "libjpeg-turbo, the JPEG decoder linked into pyrlax.exe, built from Debian's source package libjpeg-turbo. This software is based in part on the work of the Independent JPEG Group." \
    "$jpeg_source_version" "the IJG licence, BSD-3-Clause and zlib, in LICENSE.md" \
    "copyright.txt=$windows_prefix/share/doc/libjpeg-turbo/copyright" \
    "LICENSE.md.txt=$windows_prefix/share/doc/libjpeg-turbo/LICENSE.md" \
    "README.ijg.txt=$windows_prefix/share/doc/libjpeg-turbo/README.ijg"
component gcc-mingw-w64 "GCC's run-time libraries for MinGW-w64 (libstdc++, libgcc, libssp), Debian's package $gcc_package $gcc_version." \
    "$gcc_source_version (source package $gcc_source, built by the recipe of source package $gcc_recipe $gcc_recipe_version)" \
    "GNU GPL version 3 or later with the GCC Runtime Library Exception 3.1, in copyright.txt" \
    "copyright.txt=/usr/share/doc/$gcc_package/copyright"
component mingw-w64 "MinGW-w64's run time (winpthreads, the start-up code and C library parts linked into pyrlax.exe), Debian's package $crt_package $crt_version." \
    "$crt_source_version (source package $crt_source)" \
    "libwinpthread-1.dll: MIT (expat), its pthread.h BSD-3-Clause; the start-up code and C library parts in pyrlax.exe: the Zope Public License 2.1 for most of them, with parts under the MIT (expat), BSD, ISC and other licences; each file's licence is named in copyright.txt" \
    "copyright.txt=/usr/share/doc/$crt_package/copyright"
# NSIS, of which the installer made from this folder (and the uninstaller it
# writes) consists beside the folder's files.
read -r nsis_source nsis_source_version < <(dpkg-query -W -f='${source:Package} ${source:Version}\n' nsis)
component nsis "NSIS, the installer pyrlax-$version-setup.exe and the uninstall.exe it writes: their program code, LZMA decompressor and wizard bitmap, Debian's package nsis." \
    "$(dpkg-query -W -f='${Version}' nsis) (source package $nsis_source)" \
    "zlib, its LZMA decompressor under the Common Public License 1.0 with an exception for the code linked to it, in copyright.txt" \
    "copyright.txt=/usr/share/doc/nsis/copyright"
# Qt's own texts in the player's language, where the folder carries them.
qt_translations=""
if [ -n "$(find "$folder" -name 'qtbase_*.qm' -print -quit)" ]; then
    read -r qt_translations qt_translations_version < <(dpkg-query -W \
        -f='${source:Package} ${source:Version}\n' qt6-translations-l10n)
    component qt6-translations "Qt's translations of its own texts (qtbase_*.qm), Debian's package qt6-translations-l10n." \
        "$qt_translations_version (source package $qt_translations)" \
        "GNU LGPL version 3 or GNU GPL version 2 or 3, as Qt's own code, in copyright.txt" \
        "copyright.txt=/usr/share/doc/qt6-translations-l10n/copyright"
fi

# The general licences Debian's copyright files name by their Debian path.
commons=$(cat "$licences"/*/copyright.txt |
    grep -o '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' | sort -u)
common_files=()
for path in $commons; do
    [ -f "$path" ] && common_files+=("$(ship "common-licenses/$(basename "$path").txt" "$path")")
done

# The index: the program files and their components, then every component.
{
    echo "Pyrlax $version for Windows: the components of this folder and their licences"
    echo
    echo "Every program file of the folder, with the components it holds:"
    echo
    mapfile -t rules < <(grep -v '^#' packaging/windows/components.txt | grep .)
    # The installer made from the folder is NSIS's.
    declare -A used=([nsis]=1)
    while read -r file; do
        for rule in "${rules[@]}"; do
            read -r pattern names <<<"$rule"
            # shellcheck disable=SC2053 # the pattern is a glob
            if [[ $file == $pattern ]]; then
                echo "File: $file: $names"
                for name in $names; do used[$name]=1; done
                break
            fi
        done
    done < <(cd "$folder" && find . \( -name '*.exe' -o -name '*.dll' -o -name '*.qm' \) | sed 's|^\./||' |
        LC_ALL=C sort)
    for name in pyrlax qt6-base libjpeg-turbo gcc-mingw-w64 mingw-w64 qt6-translations nsis; do
        [ -n "${used[$name]:-}" ] || continue
        echo
        echo "${component_text[$name]}"
        echo "Licence files: ${component_files[$name]}"
    done
    echo
    echo "Where a copyright file names /usr/share/common-licenses/NAME, the Debian"
    echo "path of a general licence, its text is LICENSES/common-licenses/NAME.txt:"
    echo "${common_files[*]}"
} >"$licences/COMPONENTS.txt"

# The Debian source packages of the folder's files.
{
    echo "qt6-base $qt_source_version"
    echo "libjpeg-turbo $jpeg_source_version"
    echo "$gcc_source $gcc_source_version"
    echo "$gcc_recipe $gcc_recipe_version"
    echo "$crt_source $crt_source_version"
    echo "$nsis_source $nsis_source_version"
    [ -z "$qt_translations" ] || echo "$qt_translations $qt_translations_version"
} | LC_ALL=C sort >"$licences/SOURCES.txt"

# The .dsc file of a source package: NAME_VERSION.dsc, without an epoch.
dsc() { echo "$1_${2#*:}.dsc"; }
# The readme, in Russian and English, with the versions of this build; UTF-8
# with a byte-order mark and CRLF line ends, as Windows editors expect.
{
    printf '\xef\xbb\xbf'
    sed -e "s/@VERSION@/$version/g" -e "s/@COMMIT@/$commit/g" -e "s/@QT@/$qt_source_version/g" \
        -e "s/@QT_FILES@/$qt_files/g" -e "s/@JPEG@/$jpeg_source_version/g" \
        -e "s/@JPEG_FILES@/$jpeg_files/g" -e "s/@GCC_SOURCE@/$gcc_source/g" \
        -e "s/@GCC@/$gcc_source_version/g" -e "s/@GCC_DSC@/$(dsc "$gcc_source" "$gcc_source_version")/g" \
        -e "s/@GCC_RECIPE@/$gcc_recipe_version/g" \
        -e "s/@GCC_RECIPE_DSC@/$(dsc "$gcc_recipe" "$gcc_recipe_version")/g" \
        -e "s/@CRT@/$crt_source_version/g" -e "s/@CRT_DSC@/$(dsc "$crt_source" "$crt_source_version")/g" \
        -e "s/@NSIS@/$nsis_source_version/g" -e "s/@NSIS_DSC@/$(dsc "$nsis_source" "$nsis_source_version")/g" \
        -e "$(if [ -n "$qt_translations" ]; then
            echo "s/@QT_TRANSLATIONS_DSC@/$(dsc "$qt_translations" "$qt_translations_version")/g;
                s/@QT_TRANSLATIONS@/$qt_translations_version/g"
        else
            echo '/@QT_TRANSLATIONS/d'
        fi)" -e 's/$/\r/' packaging/windows/README.txt.in
} >"$folder/README.txt"
