#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program folder carries the licences of what it ships: every exe
# and DLL in it has an entry in LICENSES/COMPONENTS.txt, every component named
# there has a version and licence files that exist and are not empty, every
# general licence a copyright file refers to by its Debian path is there, our
# own GPL-3.0 text is there, and README.txt carries the IJG and FreeType
# credits and names the sources by the files of a release, every source
# package of LICENSES/SOURCES.txt among them.
#   bash tests/windows/licences_test.sh FOLDER
set -euo pipefail
folder=${1:?usage: $0 FOLDER}
index=$folder/LICENSES/COMPONENTS.txt
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ -s "$index" ] || { echo "FAIL: no $index" >&2; exit 1; }

declare -A checked
while read -r file; do
    names=$(sed -n "s|^File: $file: ||p" "$index")
    [ -n "$names" ] || { fail "$file has no licence entry in LICENSES/COMPONENTS.txt"; continue; }
    for name in $names; do
        [ -z "${checked[$name]:-}" ] || continue
        checked[$name]=1
        grep -Eq "^== $name [^ ]" "$index" || { fail "component $name ($file) has no version"; continue; }
        licence_files=$(sed -n "/^== $name /,/^$/s/^Licence files: //p" "$index")
        [ -n "$licence_files" ] || fail "component $name has no licence files"
        for licence in $licence_files; do
            [ -s "$folder/$licence" ] || fail "$licence of $name is missing or empty"
        done
    done
done < <(cd "$folder" && find . \( -iname '*.dll' -o -iname '*.exe' \) | sed 's|^\./||' | LC_ALL=C sort)

while read -r path; do
    [ -s "$folder/LICENSES/common-licenses/$(basename "$path").txt" ] ||
        fail "a copyright file refers to $path, which LICENSES/common-licenses lacks"
done < <(grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' \
    "$folder"/LICENSES/*/copyright.txt | sort -u)
if ! grep -q 'GNU GENERAL PUBLIC LICENSE' "$folder/LICENSES/pyrlax/GPL-3.0.txt" ||
    ! grep -q 'Version 3, 29 June 2007' "$folder/LICENSES/pyrlax/GPL-3.0.txt"; then
    fail "LICENSES/pyrlax/GPL-3.0.txt is not the GPL version 3"
fi
grep -q 'LEGAL ISSUES' "$folder/LICENSES/libjpeg-turbo/README.ijg.txt" ||
    fail "libjpeg-turbo's README.ijg with the IJG licence is missing"
readme=$folder/README.txt
grep -q 'based in part on the work of the Independent JPEG Group' "$readme" ||
    fail "README.txt lacks the IJG notice"
grep -q 'частично основана на работе Independent JPEG Group' "$readme" ||
    fail "README.txt lacks the IJG notice in Russian"
for name in qt6-base libjpeg-turbo; do
    version=$(sed -n "s/^== $name \([^ ]*\).*/\1/p" "$index")
    grep -qF "$name, version $version" "$readme" || fail "README.txt does not name $name $version"
done
grep -Eq 'commit [0-9a-f]{40}' "$readme" || fail "README.txt names no commit"
# The sources by the names of a release's files: our tarball and Debian's
# source packages (a .dsc and the tarballs it names), and GCC's own source.
pyrlax_version=$(sed -n 's/^== pyrlax \([^ ]*\).*/\1/p' "$index")
grep -qF "pyrlax_$pyrlax_version.orig.tar.gz" "$readme" ||
    fail "README.txt does not name pyrlax_$pyrlax_version.orig.tar.gz"
for name in qt6-base libjpeg-turbo; do
    version=$(sed -n "s/^== $name \([^ ]*\).*/\1/p" "$index")
    for file in "${name}_${version#*:}.dsc" "${name}_${version#*:}.debian.tar.xz" \
        "${name}_$(sed 's/^[0-9]*://; s/-[^-]*$//' <<<"$version").orig.tar."; do
        grep -qF "$file" "$readme" || fail "README.txt does not name the source file $file"
    done
done
grep -Eq "Debian's source package gcc-[0-9]+, version [0-9]" "$readme" ||
    fail "README.txt does not name gcc-N as the GCC run time's source"
# Every Debian source package of the folder by its .dsc, the GCC run time's
# with its recipe and MinGW-w64's among them.
sources=$folder/LICENSES/SOURCES.txt
for name in gcc-mingw-w64 mingw-w64; do
    grep -q "^$name " "$sources" || fail "LICENSES/SOURCES.txt does not list $name"
done
while read -r name version; do
    grep -qF "${name}_${version#*:}.dsc" "$readme" || fail "README.txt does not name ${name}_${version#*:}.dsc"
done <"$sources"
grep -q 'Portions of this software are copyright © [0-9]* The FreeType Project' "$readme" ||
    fail "README.txt lacks the FreeType credit"
grep -q 'Части этой программы — © [0-9]* The FreeType Project' "$readme" ||
    fail "README.txt lacks the FreeType credit in Russian"

[ "$failures" -eq 0 ] || exit 1
echo "licences: $(grep -c '^File: ' "$index") program files, ${#checked[@]} components, all with licence texts"
