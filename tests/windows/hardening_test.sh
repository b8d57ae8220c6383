#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program folder is hardened as far as MinGW-w64 goes: every exe
# and DLL lets the loader place it anywhere in the 64-bit address space (ASLR
# with high entropy) and keeps data pages from running (DEP); what is built
# here, pyrlax.exe and Qt's DLLs and plugin, has the strong stack protector
# (it imports __stack_chk_fail), and Qt's DLLs call fortified C library
# functions (__*_chk), both from GCC's libssp, which the folder holds.
#   bash tests/windows/hardening_test.sh FOLDER
set -euo pipefail
folder=${1:?usage: $0 FOLDER}
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
[ -f "$folder/libssp-0.dll" ] || fail "the folder lacks libssp-0.dll"

files=0
fortified=0
while read -r file; do
    files=$((files + 1))
    headers=$(x86_64-w64-mingw32-objdump -p "$folder/$file")
    characteristics=$((0x$(sed -n 's/^DllCharacteristics\s*//p' <<<"$headers")))
    while read -r bit name; do
        [ $((characteristics & bit)) != 0 ] || fail "$file lacks $name"
    done <<TABLE
0x20 HIGH_ENTROPY_VA
0x40 DYNAMIC_BASE
0x100 NX_COMPAT
TABLE
    case $file in
    pyrlax.exe | Qt6*.dll | platforms/*.dll)
        # objdump lists each DLL's imports below its name, one a line
        # (address, hint, name), up to the next table.
        imports=$(awk '/^(The |PE File)/ {dll = ""} /DLL Name:/ {dll = $3; next}
            dll != "" && NF == 3 && $2 ~ /^[0-9]+$/ {print dll, $3}' <<<"$headers")
        grep -qx 'libssp-0.dll __stack_chk_fail' <<<"$imports" ||
            fail "$file does not import __stack_chk_fail from libssp-0.dll"
        fortified=$((fortified + $(grep -cE '^libssp-0.dll __[a-z]+_chk$' <<<"$imports" || true)))
        ;;
    esac
done < <(cd "$folder" && find . \( -iname '*.exe' -o -iname '*.dll' \) | sed 's|^\./||' | LC_ALL=C sort)
[ "$files" -gt 0 ] || fail "no exe or DLL in $folder"
# The game's own code leaves the compiler no call whose buffer size it knows;
# Qt's has such calls.
[ "$fortified" -gt 0 ] || fail "no fortified call is imported from libssp-0.dll"

[ "$failures" -eq 0 ] || exit 1
echo "hardening: $files program files with ASLR (high entropy) and DEP; the stack protector in ours, $fortified fortified calls"
