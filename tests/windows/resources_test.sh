#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows resources of the built pyrlax.exe, read back with icoutils'
# wrestool: the icon group is assets/pyrlax-windows.ico with its five sizes,
# the version resource carries the project's version and names in its fixed
# and its string part, and the manifest declares Windows 10/11 and per-monitor
# v2 DPI awareness.
#   bash tests/windows/resources_test.sh path/to/pyrlax.exe path/to/windows-product.sh
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=${1:?usage: $0 pyrlax.exe windows-product.sh}
# shellcheck source=packaging/windows/product.in
source "${2:?usage: $0 pyrlax.exe windows-product.sh}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The icon: one group of five images, each the same bytes as its image in the
# committed file (the directory gives each one's size and offset there).
icon=$here/../../assets/pyrlax-windows.ico
[ "$(wrestool -l -t 14 "$exe" | wc -l)" = 1 ] || fail "not exactly one icon group"
field() { od -An -tu4 -j "$1" -N 4 "$icon" | tr -d ' '; }
for index in 1 2 3 4 5; do
    entry=$((6 + (index - 1) * 16))
    size=$(field $((entry + 8)))
    head -c $(($(field $((entry + 12))) + size)) "$icon" | tail -c "$size" >"$work/expected"
    wrestool -x --raw -t 3 -n "$index" "$exe" >"$work/image" 2>/dev/null
    cmp -s "$work/image" "$work/expected" || fail "icon image $index differs from assets/pyrlax-windows.ico"
done
wrestool -x -t 14 "$exe" >"$work/icon.ico"
sizes=$(icotool -l "$work/icon.ico" 2>/dev/null |
    sed -n 's/.*--width=\([0-9]*\).*--bit-depth=\([0-9]*\).*/\1:\2/p' | tr '\n' ' ')
[ "$sizes" = "16:32 24:32 32:4 48:32 256:32 " ] || fail "icon sizes and depths: $sizes"

# The version resource: VS_FIXEDFILEINFO after its signature, file and
# product version as four 16-bit numbers each, then the strings in UTF-16.
wrestool -x --raw -t 16 "$exe" >"$work/version.bin"
[ -s "$work/version.bin" ] || fail "no version resource"
signature=$(LC_ALL=C grep -obUaP '\xbd\x04\xef\xfe' "$work/version.bin" | head -n 1 | cut -d: -f1 || true)
if [ -z "$signature" ]; then
    fail "the version resource has no fixed part"
else
    # dwFileVersionMS, LS, dwProductVersionMS, LS as little-endian halves.
    read -r -a words < <(od -An -tu2 -j $((signature + 8)) -N 16 "$work/version.bin")
    fixed="${words[1]}.${words[0]}.${words[3]}.${words[2]} ${words[5]}.${words[4]}.${words[7]}.${words[6]}"
    [ "$fixed" = "$product_version_dots $product_version_dots" ] ||
        fail "fixed file and product versions $fixed, not $product_version_dots"
fi
strings -el "$work/version.bin" >"$work/version.txt"
# Each value follows its key.
value() { grep -A1 -x "$1" "$work/version.txt" | sed -n 2p; }
while IFS='|' read -r key expected; do
    actual=$(value "$key")
    [ "$actual" = "$expected" ] || fail "version string $key is '$actual', not '$expected'"
done <<TABLE
ProductName|Pyrlax
ProductVersion|$product_version
FileVersion|$product_version
FileDescription|$product_description
CompanyName|$product_publisher
LegalCopyright|$product_copyright
OriginalFilename|pyrlax.exe
TABLE
case $product_copyright in
*GPL-3.0-or-later*) ;;
*) fail "the copyright names no licence: $product_copyright" ;;
esac

# The manifest, resource 1 of type 24, as the loader reads it.
[ "$(wrestool -l -t 24 "$exe" | grep -c .)" = 1 ] || fail "not exactly one manifest"
wrestool -x --raw -t 24 -n 1 "$exe" >"$work/manifest.xml"
manifest=$(tr -d '\n' <"$work/manifest.xml")
for expected in '<supportedOS Id="{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"/>' \
    '<dpiAwareness xmlns="http://schemas.microsoft.com/SMI/2016/WindowsSettings">PerMonitorV2' \
    '<dpiAware xmlns="http://schemas.microsoft.com/SMI/2005/WindowsSettings">true/pm</dpiAware>' \
    "version=\"$product_version_dots\"" 'level="asInvoker"'; do
    [[ $manifest == *"$expected"* ]] || fail "the manifest lacks $expected"
done

[ "$failures" -eq 0 ] || exit 1
echo "resources: icon of 5 sizes, version $product_version, manifest for Windows 10/11, per-monitor v2"
