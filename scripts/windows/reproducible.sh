#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows artefacts are reproducible: the committed HEAD, cloned into two
# folders of different names and depths, built there with
# scripts/windows/build.sh (artefacts only) a few seconds apart under another
# umask, time zone and locale, gives byte-identical zips and installers. Also checks that no
# PE header of them carries a time stamp and that no path of the build
# machine (the clones, the toolchain's prefix, the home folder) is inside.
# Needs the toolchain (scripts/windows/build-toolchain.sh).
# With --toolchain the second clone is built with a second toolchain, built
# first by scripts/windows/build-toolchain.sh in a cache folder of its own
# (another path, another time, another number of jobs; about 20 minutes):
# then also the toolchains' DLLs and libraries must be the same bytes.
#   scripts/windows/reproducible.sh [--toolchain] [KEEP-DIR]   (PYRLAX_WINDOWS_JOBS as build.sh)
# KEEP-DIR keeps both builds there.
set -euo pipefail
cd "$(dirname "$0")/../.."
# shellcheck source=scripts/windows/env.sh
source scripts/windows/env.sh
toolchain=0
if [ "${1:-}" = --toolchain ]; then
    toolchain=1
    shift
fi
if [ $# -ge 1 ]; then
    mkdir -p "$1"
    work=$(cd "$1" && pwd)
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The toolchain of each build: this machine's, and with --toolchain a second
# one, built now in another folder with fewer jobs.
caches=("$windows_cache" "$windows_cache")
if [ "$toolchain" = 1 ]; then
    caches[1]=$work/second-toolchain/cache
    PYRLAX_WINDOWS_CACHE=${caches[1]} PYRLAX_WINDOWS_JOBS=$(($(nproc) > 2 ? $(nproc) - 1 : 1)) \
        scripts/windows/build-toolchain.sh >"$work/toolchain.log" 2>&1 ||
        { tail -n 30 "$work/toolchain.log" >&2; echo "FAIL: the second toolchain" >&2; exit 1; }
fi
# Two clones, each built with its own umask, time zone and locale, the second
# some seconds after the first.
runs=("$work/a" "$work/second-clone/with-a-longer-name")
settings=("022 UTC C.UTF-8" "077 JST-9 C")
for index in 0 1; do
    dir=${runs[index]}
    read -r mask zone locale <<<"${settings[index]}"
    [ "$index" = 0 ] || sleep 2
    git clone -q . "$dir"
    (umask "$mask" && cd "$dir" && export TZ=$zone LC_ALL=$locale &&
        PYRLAX_WINDOWS_CACHE=${caches[index]} PYRLAX_WINDOWS_ARTEFACTS_ONLY=1 scripts/windows/build.sh \
            >"$work/build-$index.log" 2>&1) ||
        { tail -n 30 "$work/build-$index.log" >&2; echo "FAIL: build $index" >&2; exit 1; }
done
SOURCE_DATE_EPOCH=$(cat "${runs[0]}/build-windows/game/source-date-epoch")

# Same names, same bytes; diffoscope, where installed, shows how two differ.
same() {
    if cmp -s "$2" "$3"; then
        echo "same bytes: $1 ($(stat -c %s "$2") bytes, sha256 $(sha256sum "$2" | cut -c1-16)…)"
    else
        fail "$1 differs between the two builds"
        if command -v diffoscope >/dev/null; then
            { diffoscope --text - "$2" "$3" 2>&1 || true; } | head -n 60 >&2 || true
        fi
    fi
}
if [ "$toolchain" = 1 ]; then
    second_prefix=${caches[1]}/$windows_key
    # What the game links or ships: the DLLs, the plugins, the libraries.
    prefix_files() { (cd "$1" && find bin lib plugins -type f \( -name '*.dll' -o -name '*.a' \) | LC_ALL=C sort); }
    [ "$(prefix_files "$windows_prefix")" = "$(prefix_files "$second_prefix")" ] ||
        fail "the two toolchains hold different files"
    for file in $(prefix_files "$windows_prefix"); do
        same "toolchain $file" "$windows_prefix/$file" "$second_prefix/$file"
    done
fi
list() { (cd "$1/build-windows" && find . -maxdepth 1 -type f \( -name '*.zip' -o -name '*-setup.exe' \) | sort); }
artefacts=$(list "${runs[0]}")
[ -n "$artefacts" ] || fail "the build made no zip and no installer"
[ "$artefacts" = "$(list "${runs[1]}")" ] || fail "the two builds made different files"
for artefact in $artefacts; do
    same "${artefact#./}" "${runs[0]}/build-windows/$artefact" "${runs[1]}/build-windows/$artefact"
done

# Inside the first zip: entries sorted, every time the epoch's, no PE time
# stamp, no path of this machine.
zip=$(find "${runs[0]}/build-windows" -maxdepth 1 -name '*.zip' | head -n 1)
unzip -q "$zip" -d "$work/unzipped"
names=$(TZ=UTC unzip -Z1 "$zip")
[ "$names" = "$(LC_ALL=C sort <<<"$names")" ] || fail "the zip's entries are not in sorted order"
stamps=$(TZ=UTC unzip -Z -T "$zip" | awk 'NF >= 8 && $1 ~ /^-/ {print $7}' | sort -u)
expected=$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" +%Y%m%d.%H%M%S)
# zip keeps times to two seconds, an odd second rounded up.
rounded=$(TZ=UTC date -d "@$(((SOURCE_DATE_EPOCH + 1) / 2 * 2))" +%Y%m%d.%H%M%S)
[ "$stamps" = "$rounded" ] || fail "the zip's entries carry times $stamps, not $expected"
while read -r file; do
    header=$(od -An -tu4 -j 60 -N 4 "$file" | tr -d ' ')
    stamp=$(od -An -tu4 -j $((header + 8)) -N 4 "$file" | tr -d ' ')
    [ "$stamp" = 0 ] || fail "${file#"$work"/unzipped/} has the PE time stamp $stamp"
done < <(find "$work/unzipped" \( -name '*.exe' -o -name '*.dll' \))
installer=$(find "${runs[0]}/build-windows" -maxdepth 1 -name '*-setup.exe' | head -n 1)
for path in "$work" "$windows_prefix" "$HOME" "$PWD"; do
    if grep -rlaF "$path" "$work/unzipped" "$installer" >"$work/found"; then
        fail "$path is inside: $(tr '\n' ' ' <"$work/found")"
    fi
done

[ "$failures" -eq 0 ] || exit 1
echo "Windows artefacts reproducible"
