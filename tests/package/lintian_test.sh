#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's own checks on the package packaging/make-deb.sh packs from this
# build tree: lintian must report no error and no warning (nor, with -I, any
# hardening tag), every override in packaging/lintian-overrides must carry its
# reason in a comment above it, and hardening-check must pass on the program.
# tests/package/lintian_test.sh /path/to/build/pyrlax
set -euo pipefail
program=${1:?usage: $0 /path/to/build/pyrlax}
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
build=$(cd "$(dirname "$program")" && pwd)
while [ ! -f "$build/CMakeCache.txt" ]; do
    [ "$build" != / ] || fail "no CMakeCache.txt above $program"
    build=$(dirname "$build")
done
source_dir=$(sed -n 's/^pyrlax_SOURCE_DIR:STATIC=//p' "$build/CMakeCache.txt")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

deb=$("$source_dir/packaging/make-deb.sh" "$build" "$work") || fail "make-deb.sh failed"

# An override is a tag line; its reason is the comment block right above it.
awk '/^#/ {reason = 1; next} /^[[:space:]]*$/ {reason = 0; next}
     !reason {print "no reason above: " $0; bad = 1} END {exit bad}' \
    "$source_dir/packaging/lintian-overrides" || fail "an override has no reason"

echo "-- lintian -I $(basename "$deb")"
status=0
lintian -I --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || status=$?
grep -v '^running with root privileges' "$work/lintian.log" || true
[ "$status" -eq 0 ] || fail "lintian reports errors or warnings (exit status $status)"
! grep -E '^[EWI]: .*hardening-' "$work/lintian.log" || fail "lintian reports missing hardening"
# An override that no longer matches is a tag of its own (unused-override).
! grep -E '^[EWI]: .*(unused|mismatched)-override' "$work/lintian.log" || fail "an override matches nothing"

echo "-- hardening-check"
dpkg-deb -x "$deb" "$work/root"
# Control-flow protection is not asked for: Debian 12's C library start files
# carry no IBT/SHSTK property, so the linker leaves it off every program of the
# system (ssh's and cmake's included), however its own code was compiled.
hardening-check --nocfprotection "$work/root/usr/games/pyrlax" ||
    fail "hardening-check failed on the program"
echo "lintian test passed"
