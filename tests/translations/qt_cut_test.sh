# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's translation cut down as the Windows and web builds carry it
# (cmake/CutQtTranslation.cmake): every context named that the whole has is
# kept, whole, and no other.
#   qt_cut_test.sh LCONVERT QT-TRANSLATIONS-FOLDER LANGUAGE CONTEXTS
set -euo pipefail
lconvert=$1 folder=$2 language=$3 contexts=$4
whole=$folder/qtbase_$language.qm
if [ ! -f "$whole" ]; then
    echo "SKIP: no $whole (qt6-translations-l10n)"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
here=$(dirname "$0")
cmake -DLCONVERT="$lconvert" -DINPUT="$whole" -DOUTPUT="$tmp/cut.qm" -DCONTEXTS="$contexts" \
    -P "$here/../../cmake/CutQtTranslation.cmake"

# The messages of one context of a .qm, as lconvert lists them.
messages() { "$lconvert" -i "$1" -of ts -o - | awk -v name="<name>$2</name>" '
    /^<context>/ { inside = 0 }
    index($0, name) { inside = 1 }
    inside && /<source>|<translation>/ { print }'; }
# The contexts of a .qm, one a line, sorted.
contexts_of() { "$lconvert" -i "$1" -of ts -o - | sed -n 's/^ *<name>\(.*\)<\/name>$/\1/p' | sort; }
status=0
for context in ${contexts//,/ }; do
    if [ "$(messages "$tmp/cut.qm" "$context")" != "$(messages "$whole" "$context")" ]; then
        echo "FAIL: context $context is not kept whole" >&2
        status=1
    fi
done
expected=$(comm -12 <(contexts_of "$whole") <(tr ',' '\n' <<<"$contexts" | sort))
if [ "$(contexts_of "$tmp/cut.qm")" != "$expected" ]; then
    echo "FAIL: the cut holds the contexts $(contexts_of "$tmp/cut.qm" | tr '\n' ' '), not" \
        "$(tr '\n' ' ' <<<"$expected")" >&2
    status=1
fi
echo "qtbase_$language.qm: $(stat -c %s "$whole") bytes, cut $(stat -c %s "$tmp/cut.qm")"
[ "$status" = 0 ] && echo "qt cut test passed"
exit "$status"
