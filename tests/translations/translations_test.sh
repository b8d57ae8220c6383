# SPDX-License-Identifier: GPL-3.0-or-later
# Every translation is current: lupdate run over the program's sources with
# the build's options (the update_translations target's run) changes nothing
# in any translations/pyrlax_*.ts.
#   translations_test.sh LUPDATE SOURCES.lst TRANSLATIONS-FOLDER [LUPDATE-OPTION...]
set -euo pipefail
lupdate=$1 sources=$2 folder=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

status=0 count=0
for ts in "$folder"/pyrlax_*.ts; do
    [ -e "$ts" ] || break
    count=$((count + 1))
    name=$(basename "$ts")
    cp "$ts" "$tmp/$name"
    "$lupdate" -silent "$@" "@$sources" -ts "$tmp/$name"
    if ! diff -u "$ts" "$tmp/$name"; then
        echo "FAIL: $name is not current: build the update_translations target" >&2
        status=1
    fi
done
if [ "$count" = 0 ]; then
    echo "FAIL: no translations/pyrlax_*.ts in $folder" >&2
    exit 1
fi
[ "$status" = 0 ] && echo "translations test passed: $count languages"
exit "$status"
