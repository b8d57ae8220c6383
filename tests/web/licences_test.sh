#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page's folder carries the licences of what it ships: every licence
# file COMPONENTS.txt names is there and not empty, every general licence a
# copyright file refers to by its Debian path is there, our own GPL-3.0 text
# is there, the page (index.html) links to the licences, and README.txt
# names the page, carries the IJG and FreeType credits and names every source
# package of SOURCES.txt by its .dsc and our own source by the release's
# tarball.
#   bash tests/web/licences_test.sh FOLDER   (the page's folder)
set -euo pipefail
folder=${1:?usage: $0 FOLDER}
licences=$folder/LICENSES
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
for file in COMPONENTS.txt README.txt SOURCES.txt; do
    [ -s "$licences/$file" ] || { echo "FAIL: no $licences/$file" >&2; exit 1; }
done
readme=$licences/README.txt

# The licence files COMPONENTS.txt names: "DIR/FILE" words after a colon.
while read -r file; do
    [ -s "$licences/$file" ] || fail "COMPONENTS.txt names $file, which is missing or empty"
done < <(sed '/^Where a copyright file/,$d' "$licences/COMPONENTS.txt" |
    grep -oE '(^|[ :,])[a-z0-9-]+/[A-Za-z0-9.+-]*[A-Za-z0-9]' | sed 's/^[ :,]//' | grep -v '^cmake/' | sort -u)
while read -r path; do
    [ -s "$licences/common-licenses/$(basename "$path").txt" ] ||
        fail "a copyright file refers to $path, which common-licenses/ lacks"
done < <(grep -ho '/usr/share/common-licenses/[A-Za-z0-9.+-]*[A-Za-z0-9+]' "$licences"/*/copyright | sort -u)
grep -q 'Version 3, 29 June 2007' "$licences/pyrlax/GPL-3.0-or-later.txt" ||
    fail "pyrlax/GPL-3.0-or-later.txt is not the GPL version 3"
grep -q 'Version 2, June 1991' "$licences/common-licenses/GPL-2.txt" ||
    fail "common-licenses/GPL-2.txt, the faces' licence, is not the GPL version 2"
grep -q 'href="LICENSES/' "$folder/index.html" || fail "the page, index.html, does not link to LICENSES/"
grep -q 'The page is index.html' "$readme" || fail "README.txt does not name the page, index.html"

grep -q 'based in part on the work of the Independent JPEG Group' "$readme" ||
    fail "README.txt lacks the IJG notice"
grep -q 'Portions of this software are copyright (c) [0-9]* The FreeType Project' "$readme" ||
    fail "README.txt lacks the FreeType credit"
version=$(sed -n 's/^pyrlax \([^:]*\): the game.*/\1/p' "$licences/COMPONENTS.txt")
grep -qF "pyrlax_$version.orig.tar.gz" "$readme" || fail "README.txt does not name pyrlax_$version.orig.tar.gz"
for name in qt6-base libjpeg-turbo fonts-liberation; do
    grep -q "^$name " "$licences/SOURCES.txt" || fail "SOURCES.txt does not list $name"
done
while read -r name source_version; do
    grep -qF "${name}_${source_version#*:}.dsc" "$readme" ||
        fail "README.txt does not name ${name}_${source_version#*:}.dsc"
done <"$licences/SOURCES.txt"

[ "$failures" -eq 0 ] || exit 1
echo "web licences: $(wc -l <"$licences/SOURCES.txt") source packages, every licence text there"
