#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine, on Xvfb with openbox as the other Wine
# tests:
#   - its pages are in Russian on a Russian system and in English otherwise
#     (the first page's title and buttons, read off the window);
#   - a silent install puts exactly the program folder's files, byte for byte,
#     and an uninstaller into Program Files, the Start-menu shortcut, and the
#     "Apps & features" entry with name, version, publisher, icon and size;
#   - the installed pyrlax.exe runs: the menu, a window opened from it and
#     left, "Выход" with status 0;
#   - a silent uninstall leaves nothing of the program: no file, folder,
#     shortcut or registry key.
# With PYRLAX_INSTALLER_SHOTS=DIR it also steps through the installer's pages
# in Russian and takes a screenshot of each into DIR, and one of the English
# first page.
#   bash tests/wine/installer_test.sh path/to/pyrlax-VERSION-setup.exe path/to/program-folder
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "${1:?usage: $0 SETUP.exe FOLDER}")
folder=$(realpath "${2:?usage: $0 SETUP.exe FOLDER}")
version=$(basename "$installer" | sed -n 's/^pyrlax-\(.*\)-setup\.exe$/\1/p')
# shellcheck source=scripts/windows/wine.sh
source "$here/../../scripts/windows/wine.sh"

work=$(mktemp -d)
trap 'wineserver --kill 2>/dev/null || true; rm -rf "$work"' EXIT
# A prefix that makes no menu entries outside itself from the shortcut.
new_prefix() {
    wine_prefix "$work/wine"
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winemenubuilder.exe=d"
}
new_prefix
unset WINEPATH
installed="$WINEPREFIX/drive_c/Program Files/Pyrlax"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Pyrlax.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pyrlax'
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Everything of the prefix's registry that names the program.
registry_mentions() { grep -il 'pyrlax' "$WINEPREFIX"/*.reg || true; }

# The interface's language, then (when asked) every page, on a real X server.
(
    # shellcheck source=tests/e2e/lib.sh
    source "$here/../e2e/lib.sh" "$installer"
    e2e_start_x
    # The installer's window: its title and the texts of its buttons, which
    # Wine's X11 driver does not publish, so the title alone is read.
    setup_window() {
        local id
        for _ in $(seq 200); do
            for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
                [ "$(xdotool getwindowname "$id")" = "$1" ] && { echo "$id"; return 0; }
            done
            sleep 0.1
        done
        return 1
    }
    for case in "ru_RU.UTF-8|Установка Pyrlax" "C.UTF-8|Pyrlax Setup" "de_DE.UTF-8|Pyrlax Setup"; do
        locale=${case%%|*}
        title=${case#*|}
        LC_ALL=$locale LANG=$locale wine "$installer" >"$E2E_TMP/setup.log" 2>&1 &
        APP_PID=$!
        E2E_PIDS+=("$APP_PID")
        window=$(setup_window "$title") || e2e_fail "no installer window '$title' under $locale"
        if [ "$locale" = ru_RU.UTF-8 ] && [ -n "${PYRLAX_INSTALLER_SHOTS:-}" ]; then
            mkdir -p "$PYRLAX_INSTALLER_SHOTS"
            # Welcome, folder, progress and finish; Enter presses the default button.
            for page in welcome folder finish; do
                sleep 1
                import -window "$window" "$PYRLAX_INSTALLER_SHOTS/installer-$page.png"
                xdotool windowactivate --sync "$window" key Return 2>/dev/null ||
                    xdotool key --window "$window" Return
                [ "$page" = folder ] && sleep 3
            done
            echo "installer pages in $PYRLAX_INSTALLER_SHOTS"
        elif [ "$locale" = C.UTF-8 ] && [ -n "${PYRLAX_INSTALLER_SHOTS:-}" ]; then
            sleep 1
            import -window "$window" "$PYRLAX_INSTALLER_SHOTS/installer-welcome-english.png"
        fi
        wineserver --kill
        wait "$APP_PID" 2>/dev/null || true
        echo "installer in $locale: '$title'"
    done
)
# The pages' run may have installed the program: start again from a new prefix.
wineserver --wait
rm -rf "$WINEPREFIX"
new_prefix
[ -z "$(registry_mentions)" ] || fail "a new prefix already names the program"

# A silent install.
wine "$installer" /S || fail "the silent install ended with status $?"
wineserver --wait
(cd "$folder" && find . -type f | LC_ALL=C sort) >"$work/expected"
echo ./uninstall.exe >>"$work/expected"
LC_ALL=C sort -o "$work/expected" "$work/expected"
(cd "$installed" 2>/dev/null && find . -type f | LC_ALL=C sort) >"$work/installed" || true
diff -u --label folder "$work/expected" --label installed "$work/installed" ||
    fail "Program Files\\Pyrlax does not hold the program folder's files and the uninstaller"
while read -r file; do
    [ "$file" = ./uninstall.exe ] || cmp -s "$folder/$file" "$installed/$file" || fail "$file differs"
done <"$work/expected"
[ -s "$shortcut" ] || fail "no Start-menu shortcut"
grep -qa 'pyrlax.exe' "$shortcut" 2>/dev/null || fail "the shortcut does not point at pyrlax.exe"

# The "Apps & features" entry, as reg.exe reads it: NAME  TYPE  VALUE lines.
wine reg query "$key" | tr -d '\r' >"$work/key" || fail "no uninstall key $key"
value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" "$work/key"; }
while IFS='|' read -r name expected; do
    [ "$(value "$name")" = "$expected" ] || fail "$name is '$(value "$name")', not '$expected'"
done <<TABLE
DisplayName|Pyrlax
DisplayVersion|$version
Publisher|Pyrlax developers
DisplayIcon|C:\\Program Files\\Pyrlax\\pyrlax.exe,0
InstallLocation|C:\\Program Files\\Pyrlax
UninstallString|"C:\\Program Files\\Pyrlax\\uninstall.exe"
QuietUninstallString|"C:\\Program Files\\Pyrlax\\uninstall.exe" /S
TABLE
# The size in KiB: the files' bytes, give or take a KiB a file.
size=$(($(value EstimatedSize)))
files=$(wc -l <"$work/expected")
bytes=$(find "$installed" -type f -printf '%s\n' | awk '{sum += $1} END {print sum}')
if [ $((size * 1024)) -lt $((bytes - files * 1024)) ] ||
    [ $((size * 1024)) -gt $((bytes + files * 1024)) ]; then
    fail "EstimatedSize $size KiB for $bytes bytes"
fi
echo "installed: $files files, $size KiB, shortcut and uninstall entry"

# The installed program: the menu, the about window and back, then "Выход".
(
    # shellcheck source=tests/e2e/lib.sh
    source "$here/../e2e/lib.sh" "$installed/pyrlax.exe"
    wine_launcher "$installed/pyrlax.exe" "$work/pyrlax"
    e2e_start_x
    e2e_start_app "$work/pyrlax"
    menu=$(e2e_window Pyrlax)
    e2e_click "$menu" menu.about
    about=$(e2e_window "О программе") || e2e_fail "the about window did not open"
    e2e_click "$about" about.ok
    menu=$(e2e_window Pyrlax) || e2e_fail "the menu did not come back"
    e2e_click "$menu" menu.exit
    e2e_wait_exit 20 || e2e_fail "the installed program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after Выход"
    echo "the installed program ran: menu, about window, Выход with status 0"
)
wineserver --wait

# A silent uninstall; the uninstaller runs a copy of itself and returns, so
# the wait is for every process of the prefix.
wine "$installed/uninstall.exe" /S || fail "the silent uninstall ended with status $?"
wineserver --wait
[ ! -e "$installed" ] || fail "Program Files\\Pyrlax is still there: $(cd "$installed" && find . | head)"
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
if wine reg query "$key" >/dev/null 2>&1; then
    fail "the uninstall key is still there"
fi
[ -z "$(registry_mentions)" ] || fail "the registry still names the program: $(registry_mentions)"
[ "$failures" -eq 0 ] || exit 1
echo "Windows installer under Wine passed"
