#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The committed pictures are the generator's: picgen draws every picture into
# a folder of its own, and each file it writes must have the bytes of the one
# of that name in assets/. A change to tools/ without the pictures redrawn
# (tools/make-pictures.sh), or a picture edited by hand, fails here.
#   tests/assets/redrawn_test.sh PICGEN ASSETS-DIR
set -euo pipefail
picgen=${1:?usage: $0 PICGEN ASSETS-DIR}
assets=${2:?usage: $0 PICGEN ASSETS-DIR}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$picgen" "$out" >/dev/null
drawn=0 differ=()
for file in "$out"/*; do
    [ -f "$file" ] || continue
    drawn=$((drawn + 1))
    cmp -s "$file" "$assets/${file##*/}" || differ+=("${file##*/}")
done
[ "$drawn" -gt 0 ] || {
    echo "FAIL: picgen drew nothing" >&2
    exit 1
}
[ "${#differ[@]}" -eq 0 ] || {
    echo "FAIL: assets/ differs from what picgen draws in: ${differ[*]}" >&2
    exit 1
}
echo "the $drawn pictures in assets/ are picgen's"
