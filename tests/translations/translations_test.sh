# SPDX-License-Identifier: GPL-3.0-or-later
# The English translation is current and complete: lupdate run over the
# program's sources with the build's options changes nothing in
# translations/pyrlax_en.ts, and every message has an English translation
# that keeps the source's place markers and holds no Cyrillic letter.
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

python3 - "$ts" <<'PYTHON'
import re
import sys
import xml.etree.ElementTree as ElementTree

faults = []
messages = 0
for context in ElementTree.parse(sys.argv[1]).getroot().iter("context"):
    name = context.findtext("name")
    for message in context.iter("message"):
        messages += 1
        source = message.findtext("source")
        translation = message.find("translation")
        text = translation.text or ""
        where = f"{name}: {source!r}"
        if translation.get("type") or not text.strip():
            faults.append(f"{where} has no finished translation")
        elif sorted(re.findall(r"%\d", source)) != sorted(re.findall(r"%\d", text)):
            faults.append(f"{where}: {text!r} does not keep the place markers")
        elif re.search("[\u0400-\u04ff]", text):
            faults.append(f"{where}: {text!r} holds Cyrillic letters")
if messages == 0:
    faults.append("no message at all")
for fault in faults:
    print("FAIL:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PYTHON
echo "translations test passed"
