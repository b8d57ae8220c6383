#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# One version everywhere: the project's in CMakeLists.txt, the newest release
# of the AppStream metadata, the newest entry of CHANGELOG.md (with the same
# date as the AppStream release) and the Debian package's version in
# debian/changelog, which is that version with a revision 0pyrlaxN
# (docs/releasing.md). Checked on the tree, then on copies with one of them
# changed, each of which must be caught.
# tests/package/versions_test.sh SOURCE-DIR
set -euo pipefail
source_dir=${1:?usage: $0 SOURCE-DIR}
files=(CMakeLists.txt packaging/org.example.pyrlax.metainfo.xml CHANGELOG.md debian/changelog)

# Prints what disagrees and fails, or prints the one version.
check_versions() {
    local dir=$1 cmake appstream appstream_date changelog changelog_date debian
    cmake=$(sed -n 's/^project(pyrlax VERSION \([^ )]*\).*/\1/p' "$dir/CMakeLists.txt")
    # AppStream lists releases newest first.
    read -r appstream appstream_date < <(sed -n \
        's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
        "$dir/packaging/org.example.pyrlax.metainfo.xml" | head -n 1)
    # Keep a Changelog: "## [VERSION] - DATE", newest first, after any Unreleased.
    read -r changelog changelog_date < <(sed -n \
        's/^## \[\([0-9][^]]*\)\] - \([0-9-]*\)$/\1 \2/p' "$dir/CHANGELOG.md" | head -n 1)
    debian=$(dpkg-parsechangelog -l "$dir/debian/changelog" -S Version)
    if [ -z "$cmake" ] || [ "$appstream" != "$cmake" ] || [ "$changelog" != "$cmake" ] ||
        ! [[ $debian =~ ^$cmake-0pyrlax[1-9][0-9]*$ ]] || [ "$changelog_date" != "$appstream_date" ]; then
        echo "versions disagree: CMakeLists.txt '$cmake', AppStream '$appstream' of '$appstream_date'," \
            "CHANGELOG.md '$changelog' of '$changelog_date', debian/changelog '$debian'"
        return 1
    fi
    echo "$cmake of $changelog_date"
}

echo "the tree: $(check_versions "$source_dir")"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# file|sed expression: each breaks the agreement in one place.
while IFS='|' read -r file change; do
    copy="$work/copy"
    rm -rf "$copy"
    for f in "${files[@]}"; do
        mkdir -p "$copy/$(dirname "$f")"
        cp "$source_dir/$f" "$copy/$f"
    done
    sed -i "$change" "$copy/$file"
    cmp -s "$copy/$file" "$source_dir/$file" && { echo "FAIL: '$change' changes nothing in $file"; exit 1; }
    if outcome=$(check_versions "$copy"); then
        echo "FAIL: $file changed by '$change' was not caught: $outcome"
        exit 1
    fi
    echo "caught: $file, $change"
done <<'TABLE'
CMakeLists.txt|s/^project(pyrlax VERSION [0-9.]*/project(pyrlax VERSION 9.9.9/
packaging/org.example.pyrlax.metainfo.xml|0,/<release version="[^"]*"/s//<release version="9.9.9"/
packaging/org.example.pyrlax.metainfo.xml|0,/date="[0-9-]*"/s//date="1999-01-01"/
CHANGELOG.md|0,/^## \[[0-9][^]]*\]/s//## [9.9.9]/
CHANGELOG.md|0,/^\(## \[[0-9][^]]*\]\) - [0-9-]*$/s//\1 - 1999-01-01/
debian/changelog|1s/([^)]*-/(9.9.9-/
debian/changelog|1s/-0pyrlax[0-9]*)/-1)/
TABLE
echo "versions test passed"
