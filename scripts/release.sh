#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the release of the committed HEAD into dist/ (docs/releasing.md): the
# Debian source package (the upstream tarball, the .dsc and the
# .debian.tar.xz), the Debian package built from it with its .buildinfo and
# .changes, and, where the Windows cross toolchain is built, the Windows zip
# and installer with the Debian source packages the toolchain was built from,
# and where the web toolchain is built the web zip; then SHA256SUMS over every
# file. HEAD must carry the release's annotated tag vVERSION, and the tree no
# uncommitted changes, as everything is made from the tagged commit.
# A source package that cannot be fetched whole is left out of dist/, named
# with the files it lacks and where they were sought in dist/MISSING.txt, and
# the script ends with status 1 after everything else is written: a release
# without a source must never look complete.
#   scripts/release.sh
# DEB_BUILD_OPTIONS is passed on to the package's build (default: nocheck,
# as the test command has run the tests; "parallel=N" alone runs them too).
# Each artefact is one function below; a new one is a function and a line in
# the list at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
say() { echo "release: $*"; }
die() {
    echo "release: $*" >&2
    exit 1
}
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
    die "the tree has uncommitted changes; the release is made from the commit"
version=$(sed -n 's/^project(pyrlax VERSION \([^ )]*\).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || die "CMakeLists.txt names no version"
tag=v$version
[ "$(git cat-file -t "$tag" 2>/dev/null)" = tag ] ||
    die "no annotated tag $tag: tag the release's commit first (git tag -a $tag -m \"Pyrlax $version\")"
[ "$(git rev-parse "$tag^{commit}")" = "$(git rev-parse HEAD)" ] || die "HEAD is not the commit of $tag"
dist=$PWD/dist
work=$(mktemp -d "${TMPDIR:-/tmp}/pyrlax-release.XXXXXX")
trap 'rm -rf "$work"' EXIT
rm -rf "$dist"
mkdir "$dist"
# The tree the package is built from: the source package unpacked, so that
# what ships is built from the source that ships.
tree=$work/pyrlax-$version

# The upstream tarball (git archive of the tag, without debian/), the .dsc and
# the .debian.tar.xz (scripts/source-package.sh), then unpacked by dpkg-source.
source_package() {
    local dsc
    dsc=$(scripts/source-package.sh "$dist" "$tag")
    dpkg-source -x "$dsc" "$tree" >"$work/dpkg-source.log" 2>&1 || {
        cat "$work/dpkg-source.log" >&2
        die "dpkg-source -x $(basename "$dsc") failed"
    }
    say "$(basename "$dsc") with the files it names"
}

# dpkg-buildpackage -b on the unpacked source package (scripts/build-deb.sh).
debian_package() {
    local deb
    deb=$("$tree/scripts/build-deb.sh" "$work/debian")
    cp "$deb" "${deb%.deb}.buildinfo" "${deb%.deb}.changes" "$dist/"
    say "$(basename "$deb") with its .buildinfo and .changes"
}

# The Debian source packages the Windows and web artefacts are built from, as
# their LICENSES/SOURCES.txt list them ("NAME VERSION"), and the toolchains'
# folders that keep the ones they were built from.
sources_list=$work/sources.txt
sources_kept=()
touch "$sources_list"

# The zip and the installer (scripts/windows/build.sh, without its Wine
# tests), built in this checkout: their README.txt names the commit, which
# the tarball's tree, without git, cannot tell. Their sources go into dist/
# with debian_sources below; our own is the source package.
windows() {
    local toolchain
    toolchain=$(
        # shellcheck source=scripts/windows/env.sh
        source scripts/windows/env.sh && [ -f "$windows_stamp" ] && echo "$windows_prefix"
    ) || {
        say "no Windows toolchain (scripts/windows/build-toolchain.sh), so no Windows zip or installer"
        return 0
    }
    [ -n "$(find "$toolchain/source" -maxdepth 1 -name '*.dsc' 2>/dev/null)" ] ||
        die "the Windows toolchain in $toolchain keeps no source packages in source/"
    PYRLAX_WINDOWS_ARTEFACTS_ONLY=1 scripts/windows/build.sh >"$work/windows.log" 2>&1 || {
        tail -n 40 "$work/windows.log" >&2
        die "scripts/windows/build.sh failed"
    }
    cp "build-windows/pyrlax-$version-windows-x86_64.zip" "build-windows/pyrlax-$version-setup.exe" "$dist/"
    cat "build-windows/pyrlax-$version-windows-x86_64/LICENSES/SOURCES.txt" >>"$sources_list"
    sources_kept+=("$toolchain/source")
    say "the Windows zip and installer"
}

# The web page's folder (scripts/web/build.sh) as pyrlax-VERSION-web.zip: the
# page as index.html, which a host serves for the folder, the program, Qt's
# loader, their .gz and .br copies and LICENSES/ with its README.txt, under one
# folder, in sorted order, every file at the commit's time; its sources go
# into dist/ with debian_sources below.
web() {
    # shellcheck source=scripts/web/env.sh
    if ! (source scripts/web/env.sh && [ -f "$web_stamp" ]); then
        say "no web toolchain (scripts/web/build-toolchain.sh), so no web zip"
        return 0
    fi
    scripts/web/build.sh >"$work/web.log" 2>&1 || {
        tail -n 40 "$work/web.log" >&2
        die "scripts/web/build.sh failed"
    }
    local folder=$work/pyrlax-$version-web zip=$dist/pyrlax-$version-web.zip
    mkdir "$folder"
    cp -r build-web/LICENSES build-web/index.html* build-web/pyrlax.ico build-web/pyrlax.js* \
        build-web/pyrlax.wasm* build-web/qtloader.js* "$folder/"
    bash tests/web/licences_test.sh "$folder" >&2 || die "the web page's folder lacks licences"
    cat "$folder/LICENSES/SOURCES.txt" >>"$sources_list"
    sources_kept+=("$(source scripts/web/env.sh && echo "$web_prefix")/source")
    find "$folder" -exec touch -h -d "@$(git log -1 --format=%ct)" {} +
    (cd "$work" && find "$(basename "$folder")" | LC_ALL=C sort | zip -q -X -D -@ "$zip")
    say "$(basename "$zip")"
}

# Copies a source package's .dsc ($2, in folder $1) and the files it names
# into dist/, each checked against the .dsc's SHA-256 sums. When one is
# missing or differs, nothing of the package is copied: it goes into missing,
# with each file that is not right, and where apt sought what it could not
# fetch (the apt-get log $3, if any).
missing=()
ship_source() {
    local file bad sought
    if [ ! -f "$1/$2" ]; then
        missing+=("$2: $(sought "$2" "${3:-}")")
        return 0
    fi
    bad=$(cd "$1" && sed -n '/^Checksums-Sha256:/,/^[^ ]/s/^ \([0-9a-f]*\) [0-9]* \(.*\)/\1  \2/p' "$2" |
        sha256sum --quiet -c 2>/dev/null | sed -n 's/: FAILED.*//p') || true
    if [ -n "$bad" ]; then
        while read -r file; do
            if [ -f "$1/$file" ]; then
                sought="its SHA-256 differs from the one in $2"
            else
                sought=$(sought "$file" "${3:-}")
            fi
            missing+=("$file, named by $2: $sought")
        done <<<"$bad"
        return 0
    fi
    cp "$1/$2" "$dist/"
    while read -r file; do
        cp "$1/$file" "$dist/"
    done < <(sed -n '/^Files:/,/^[^ ]/s/^ [0-9a-f]* [0-9]* //p' "$1/$2")
    shipped+=("$2")
}

# Where apt sought the file $1 in vain, as its log $2 says: apt-get's "Failed
# to fetch URI  STATUS" line for it.
sought() {
    local line
    line=$( [ -z "$2" ] || grep -F "Failed to fetch " "$2" | grep -F "/$1 " | head -n 1)
    if [ -n "$line" ]; then
        line=${line#*Failed to fetch }
        echo "not fetched from ${line%% \[IP:*}"
    else
        echo "not fetched (apt-get source found no such file)"
    fi
}

# Every source package SOURCES.txt lists: the toolchain's own copy where one
# keeps it, otherwise fetched from Debian's archive by its exact version.
# apt-get source fetches what it can and fails for the rest, which
# ship_source then names.
shipped=()
debian_sources() {
    local name version dsc folder kept fetch=()
    while read -r name version; do
        dsc=${name}_${version#*:}.dsc
        folder=""
        for kept in "${sources_kept[@]}"; do
            [ -f "$kept/$dsc" ] && folder=$kept && break
        done
        if [ -n "$folder" ]; then
            ship_source "$folder" "$dsc"
        else
            fetch+=("$name=$version")
        fi
    done < <(LC_ALL=C sort -u "$sources_list")
    if [ "${#fetch[@]}" -gt 0 ]; then
        mkdir "$work/sources"
        scripts/debian-source.sh "$work/sources" --download-only "${fetch[@]}" 2>"$work/apt.log" ||
            say "apt-get source could not fetch all of ${fetch[*]}"
        for name in "${fetch[@]}"; do
            version=${name#*=}
            ship_source "$work/sources" "${name%%=*}_${version#*:}.dsc" "$work/apt.log"
        done
    fi
    [ "${#shipped[@]}" -eq 0 ] || say "the source packages ${shipped[*]} with the files they name"
    [ "${#missing[@]}" -eq 0 ] || printf '%s\n' "${missing[@]}" >"$dist/MISSING.txt"
}

# Every file above, sorted by name.
checksums() {
    (cd "$dist" && find . -maxdepth 1 -type f -printf '%f\0' | LC_ALL=C sort -z | xargs -0 sha256sum \
        >"$work/SHA256SUMS")
    mv "$work/SHA256SUMS" "$dist/"
    (cd "$dist" && sha256sum --quiet -c SHA256SUMS)
    say "SHA256SUMS over $(wc -l <"$dist/SHA256SUMS") files, verified"
}

for artefact in source_package debian_package windows web debian_sources checksums; do
    "$artefact"
done
if [ "${#missing[@]}" -gt 0 ]; then
    echo "release: dist/ is NOT complete; it lacks these sources (dist/MISSING.txt):" >&2
    printf '  %s\n' "${missing[@]}" >&2
    exit 1
fi
say "dist/ holds the release of $(git log -1 --format='%h %s')"
