# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation is current: lupdate run over the program's sources
# with the build's options (the update_translations target's run) changes
# nothing in translations/pyrlax_en.ts.
#   translations_test.sh LUPDATE SOURCES.lst TS-FILE [LUPDATE-OPTION...]
set -euo pipefail
lupdate=$1 sources=$2 ts=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

cp "$ts" "$tmp/pyrlax_en.ts"
"$lupdate" -silent "$@" "@$sources" -ts "$tmp/pyrlax_en.ts"
if ! diff -u "$ts" "$tmp/pyrlax_en.ts"; then
    echo "FAIL: the translation is not current: build the update_translations target" >&2
    exit 1
fi
echo "translations test passed"
