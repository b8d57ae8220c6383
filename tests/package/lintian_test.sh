#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's own checks on the package that scripts/build-deb.sh built into
# DEB-DIR (ctest's package.build): lintian, pedantic and experimental tags
# included, must report nothing at all on the package and its .changes and
# .buildinfo, nor, in a git checkout, on the source package of the committed
# HEAD (scripts/source-package.sh); hardening-check must pass on the program.
# tests/package/lintian_test.sh DEB-DIR
set -euo pipefail
dir=${1:?usage: $0 DEB-DIR}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
for tool in lintian hardening-check dpkg-deb; do
    command -v "$tool" >/dev/null || {
        echo "SKIP: $tool is not installed"
        exit 77
    }
done
shopt -s nullglob
changes=("$dir"/pyrlax_*.changes)
[ "${#changes[@]}" -eq 1 ] || fail "DEB-DIR holds ${#changes[@]} .changes files, not one (package.build's)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Fails when lintian reports any tag on the files given.
lintian_clean() {
    local status=0
    echo "-- lintian -I --pedantic --display-experimental ${*##*/}"
    lintian -I --pedantic --display-experimental --fail-on error,warning,info,pedantic,experimental \
        "$@" >"$work/lintian.log" 2>&1 || status=$?
    grep -v '^running with root privileges' "$work/lintian.log" || true
    [ "$status" -eq 0 ] || fail "lintian reports tags (exit status $status)"
}
lintian_clean "${changes[0]}"
source=$(cd "$(dirname "$0")/../.." && pwd)
if git -C "$source" rev-parse --verify -q HEAD >/dev/null; then
    lintian_clean "$("$source/scripts/source-package.sh" "$work/source" HEAD)"
else
    echo "-- not a git checkout: no source package to check"
fi

echo "-- hardening-check"
dpkg-deb -x "$dir"/pyrlax_*.deb "$work/root"
# Control-flow protection is not asked for: Debian 12's C library start files
# carry no IBT/SHSTK property, so the linker leaves it off every program of the
# system (ssh's and cmake's included), however its own code was compiled.
hardening-check --nocfprotection "$work/root/usr/games/pyrlax" ||
    fail "hardening-check failed on the program"
echo "lintian test passed"
