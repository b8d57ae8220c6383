#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows installer under Wine, on Xvfb with openbox as the other Wine
# tests:
#   - its pages are in Russian, Ukrainian or German on a system in that
#     language and in English otherwise (the first page's title, read off the
#     window); stepped through in
#     Russian, the GPL's page follows the welcome page, and the finish page
#     starts nothing (the installer runs as administrator);
#   - a silent install puts exactly the program folder's files, byte for byte,
#     and an uninstaller into Program Files, the Start-menu shortcut, and the
#     "Apps & features" entry with name, version, publisher, icon and size;
#   - the installed pyrlax.exe runs: the menu, a window opened from it and
#     left, "Выход" with status 0;
#   - while it runs, neither the installer nor the uninstaller changes a file
#     or the entry: silent, both end with status 2; shown, both say why in a
#     message box and end with status 2 when it is cancelled;
#   - installing again upgrades in place, and installing into another folder
#     (with a Cyrillic name, under a folder the installer creates) removes the
#     earlier install from its folder;
#   - a silent uninstall then leaves nothing of the program: no file, folder
#     (the one the installer created above its own included), shortcut or
#     registry key, and after a restart nothing in the temporary folder;
#   - 1.1.0's installer, built from the tag v1.1.0, installs 1.1.0, which is
#     played; this installer over it leaves nothing of 1.1.0, and its
#     uninstaller then leaves nothing at all. Without the tag (a checkout
#     without history) this part says so and is left out.
# With PYRLAX_INSTALLER_SHOTS=DIR it also takes a screenshot of each page
# into DIR, of the English first page and of the two message boxes.
#   PYRLAX_WINDOW_TABLE=build/windows.tsv \
#       bash tests/wine/installer_test.sh path/to/pyrlax-VERSION-setup.exe path/to/program-folder
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installer=$(realpath "${1:?usage: $0 SETUP.exe FOLDER}")
folder=$(realpath "${2:?usage: $0 SETUP.exe FOLDER}")
version=$(basename "$installer" | sed -n 's/^pyrlax-\(.*\)-setup\.exe$/\1/p')
shots=${PYRLAX_INSTALLER_SHOTS:-}
[ -z "$shots" ] || mkdir -p "$shots"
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
# Wine's code page for the Cyrillic folder's name, on the command line and
# in the files the test reads.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
drive=$WINEPREFIX/drive_c
default_dir='C:\Program Files\Pyrlax'
other_dir='C:\Игры\Pyrlax'
shortcut="$drive/ProgramData/Microsoft/Windows/Start Menu/Programs/Pyrlax.lnk"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Pyrlax'
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}
# Bytes as one string of hex digits.
hex() { od -An -v -tx1 | tr -d ' \n'; }
# The Unix path of a folder on drive C.
unix_dir() { local dir=${1#C:\\}; echo "$drive/${dir//\\//}"; }
# Everything of the prefix's registry that names the program.
registry_mentions() { grep -il 'pyrlax' "$WINEPREFIX"/*.reg || true; }
# The uninstaller of the folder $1 run in place (_?=), so that its status is
# its own. NSIS reads _?= unquoted to the end of the command line, and Wine
# quotes an argument with spaces: the folder goes in as words.
uninstall_in_place() {
    local words
    read -r -a words <<<"_?=$1"
    wine "$(unix_dir "$1")/uninstall.exe" /S "${words[@]}"
}

# Program Files\Pyrlax or the folder $1: exactly the program folder's files,
# byte for byte, and the uninstaller; the shortcut to its pyrlax.exe; the
# "Apps & features" entry for it.
check_installed() {
    local dir=$1 installed name expected size files bytes
    installed=$(unix_dir "$dir")
    (cd "$folder" && find . -type f && echo ./uninstall.exe) | LC_ALL=C sort >"$work/expected"
    (cd "$installed" 2>/dev/null && find . -type f | LC_ALL=C sort) >"$work/installed" || true
    diff -u --label folder "$work/expected" --label installed "$work/installed" ||
        fail "$dir does not hold the program folder's files and the uninstaller"
    while read -r file; do
        [ "$file" = ./uninstall.exe ] || cmp -s "$folder/$file" "$installed/$file" ||
            fail "$dir: $file differs"
    done <"$work/expected"
    [ -s "$shortcut" ] || fail "no Start-menu shortcut"
    # The shortcut names the program's icon by its path, in UTF-16.
    [[ $(hex <"$shortcut") == *$(printf '%s' "$dir\\pyrlax.exe" | iconv -t UTF-16LE | hex)* ]] ||
        fail "the shortcut does not point at $dir\\pyrlax.exe"
    # reg.exe prints in the console's code page, which lacks Cyrillic; it
    # exports in UTF-16: "NAME"="STRING" (\\ and \" escaped) or "NAME"=dword:HEX.
    wine reg export "$uninstall_key" 'C:\key.reg' /y >/dev/null || fail "no uninstall key $uninstall_key"
    iconv -f UTF-16 -t UTF-8 "$drive/key.reg" | tr -d '\r' >"$work/key"
    rm -f "$drive/key.reg"
    value() {
        local raw
        raw=$(sed -n "s/^\"$1\"=//p" "$work/key")
        case $raw in
        dword:*) echo $((16#${raw#dword:})) ;;
        *) raw=${raw#\"} raw=${raw%\"} raw=${raw//\\\"/\"} && echo "${raw//\\\\/\\}" ;;
        esac
    }
    while IFS='|' read -r name expected; do
        [ "$(value "$name")" = "$expected" ] || fail "$name is '$(value "$name")', not '$expected'"
    done <<TABLE
DisplayName|Pyrlax
DisplayVersion|$version
Publisher|Pyrlax developers
DisplayIcon|$dir\\pyrlax.exe,0
InstallLocation|$dir
UninstallString|"$dir\\uninstall.exe"
QuietUninstallString|"$dir\\uninstall.exe" /S
TABLE
    # The size in KiB: the files' bytes, give or take a KiB a file.
    size=$(value EstimatedSize)
    files=$(wc -l <"$work/expected")
    bytes=$(find "$installed" -type f -printf '%s\n' | awk '{sum += $1} END {print sum}')
    if [ $((size * 1024)) -lt $((bytes - files * 1024)) ] ||
        [ $((size * 1024)) -gt $((bytes + files * 1024)) ]; then
        fail "EstimatedSize $size KiB for $bytes bytes"
    fi
    echo "installed in $dir: $files files, $size KiB, shortcut and uninstall entry"
}

# The installer's windows: the first visible one of the process $1 with the
# title $2. Wine's X11 driver publishes titles, not the texts of buttons.
setup_window() {
    local id
    for _ in $(seq 200); do
        for id in $(xdotool search --onlyvisible --pid "$1" 2>/dev/null); do
            [ "$(xdotool getwindowname "$id")" = "$2" ] && { echo "$id"; return 0; }
        done
        sleep 0.1
    done
    return 1
}
# The visible windows titled $1, and whether there is none.
titled() {
    local id
    for id in $(xdotool search --onlyvisible --name Pyrlax 2>/dev/null); do
        [ "$(xdotool getwindowname "$id" 2>/dev/null)" != "$1" ] || echo "$id"
    done | grep .
}
untitled() { ! titled "$1"; }
# Presses a key in the window $1.
press() {
    xdotool windowactivate --sync "$1" key "$2" 2>/dev/null || xdotool key --window "$1" "$2"
}
shot() { [ -z "$shots" ] || import -window "$1" "$shots/$2.png"; }

# The interface's language; in Russian, every page, on a real X server.
(
    # shellcheck source=tests/e2e/lib.sh
    source "$here/../e2e/lib.sh" "$installer"
    e2e_start_x
    for case in "ru_RU.UTF-8|Установка Pyrlax" "uk_UA.UTF-8|Pyrlax Встановлення" \
        "de_DE.UTF-8|Installation von Pyrlax" "C.UTF-8|Pyrlax Setup" "fr_FR.UTF-8|Pyrlax Setup"; do
        locale=${case%%|*}
        title=${case#*|}
        LC_ALL=$locale LANG=$locale wine "$installer" >"$E2E_TMP/setup.log" 2>&1 &
        APP_PID=$!
        E2E_PIDS+=("$APP_PID")
        window=$(setup_window "$APP_PID" "$title") || e2e_fail "no installer window '$title' under $locale"
        echo "installer in $locale: '$title'"
        if [ "$locale" = C.UTF-8 ]; then
            sleep 1
            shot "$window" installer-welcome-english
        fi
        if [ "$locale" != ru_RU.UTF-8 ]; then
            wineserver --kill
            wait "$APP_PID" 2>/dev/null || true
            continue
        fi
        # Welcome, licence, folder, then the progress page that turns into
        # the finish page; Enter presses the default button, Next or Finish.
        # The licence page names itself in the title; the others keep the
        # installer's own (MUI gives each page a blank subcaption).
        for page in "welcome|$title" "licence|$title: лицензия" "folder|$title " "finish|$title "; do
            setup_window "$APP_PID" "${page#*|}" >/dev/null || e2e_fail "no ${page%%|*} page"
            sleep 1
            shot "$window" "installer-${page%%|*}"
            press "$window" Return
            [ "${page%%|*}" = folder ] && sleep 3
        done
        e2e_wait_exit 20 || e2e_fail "the installer did not end at Finish"
        [ "$EXIT_STATUS" = 0 ] || e2e_fail "the installer ended with status $EXIT_STATUS"
        # A finish page with a ticked "Run Pyrlax" would start the game now.
        sleep 5
        untitled Pyrlax || e2e_fail "the finish page started the game"
        echo "installer pages: welcome, licence, folder, finish; no game started"
    done
)
# The pages' run installed the program: start again from a new prefix.
wineserver --kill 2>/dev/null || true
wineserver --wait
rm -rf "$WINEPREFIX"
new_prefix
[ -z "$(registry_mentions)" ] || fail "a new prefix already names the program"

wine "$installer" /S || fail "the silent install ended with status $?"
wineserver --wait
check_installed "$default_dir"
[ "$failures" -eq 0 ] || exit 1

# Debian's Wine logs a message box's text on the msgbox channel, as
# debugstr_w writes it: backslashes doubled, non-ASCII letters as \NNNN in
# hex, a long text cut off (then followed by "...").
logged_text() {
    local index char code
    for ((index = 0; index < ${#1}; index++)); do
        char=${1:index:1}
        printf -v code '%d' "'$char"
        if [ "$code" -gt 127 ]; then
            printf '\\%04x' "$code"
        elif [ "$char" = "\\" ]; then
            printf '%s' "\\\\"
        else
            printf '%s' "$char"
        fi
    done
}
# The text of the last message box the log $1 shows, as logged, and whether
# it was cut off.
shown_text() { grep -a 'trace:msgbox:MSGBOX_OnInit L"' "$1" | tail -n 1 | sed 's/^[^"]*L"//'; }
# Waits for a message box of the log $1 with the text $2 (or as much of it as
# Wine logs), presses Escape (Cancel) in the visible window titled $3, and
# waits for it to go. With PYRLAX_INSTALLER_SHOTS, takes its screenshot as $4.
cancel_message() {
    local expected shown id
    expected=$(logged_text "$2")
    e2e_wait_for 60 sh -c "grep -qa 'trace:msgbox:MSGBOX_OnInit' '$1'" || e2e_fail "no message box for '$2'"
    shown=$(shown_text "$1")
    case $shown in
    *'"...') [[ "$expected" == "${shown%\"...}"* ]] && [ ${#shown} -gt 100 ] ;;
    *) [ "$expected\"" = "$shown" ] ;;
    esac || e2e_fail "the message box says '$shown', not '$2'"
    id=$(e2e_wait_for 10 titled "$3" && titled "$3") || e2e_fail "no window '$3' for the message box"
    shot "$id" "$4"
    press "$id" Escape
    e2e_wait_for 20 untitled "$3" || e2e_fail "the message box '$3' stayed after Cancel"
}

# The installed program: the menu, the about window and back; while it runs,
# the installer and the uninstaller change nothing; then "Выход".
(
    installed=$(unix_dir "$default_dir")
    # shellcheck source=tests/e2e/lib.sh
    source "$here/../e2e/lib.sh" "$installed/pyrlax.exe"
    wine_launcher "$installed/pyrlax.exe" "$work/pyrlax"
    e2e_start_x
    e2e_start_app "$work/pyrlax"
    menu=$(e2e_window Pyrlax)
    e2e_click "$menu" menu.about
    about=$(e2e_window "О программе") || e2e_fail "the about window did not open"
    e2e_click "$about" about.close
    menu=$(e2e_window Pyrlax) || e2e_fail "the menu did not come back"
    echo "the installed program runs: menu, about window"

    status=0
    wine "$installer" /S || status=$?
    [ "$status" = 2 ] || e2e_fail "a silent install while the game runs ended with status $status, not 2"
    status=0
    uninstall_in_place "$default_dir" || status=$?
    [ "$status" = 2 ] || e2e_fail "a silent uninstall while the game runs ended with status $status, not 2"
    # Shown, in Russian and in English: the installer says why at once.
    LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8 WINEDEBUG=+msgbox wine "$installer" >"$work/setup.log" 2>&1 &
    setup=$!
    cancel_message "$work/setup.log" \
        "Pyrlax запущена из папки $default_dir. Пока игра работает, её файлы нельзя заменить: закройте игру и повторите попытку." \
        "Установка Pyrlax" installer-game-running
    status=0
    wait "$setup" || status=$?
    [ "$status" = 2 ] || e2e_fail "the installer cancelled while the game runs ended with status $status, not 2"
    # The uninstaller starts its copy and returns; the copy asks.
    LC_ALL=C.UTF-8 LANG=C.UTF-8 WINEDEBUG=+msgbox wine "$installed/uninstall.exe" >"$work/uninstall.log" 2>&1
    cancel_message "$work/uninstall.log" \
        "Pyrlax is running from $default_dir. Its files cannot be removed while it runs: close the game, then choose Retry." \
        "Pyrlax Uninstall" uninstaller-game-running
    echo "while the game runs: install and uninstall refused, silent (status 2) and shown (a message why)"

    e2e_click "$menu" menu.close
    e2e_wait_exit 20 || e2e_fail "the installed program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after Выход"
    echo "the installed program ended with status 0 after Выход"
)
wineserver --wait
check_installed "$default_dir"

# Upgrades: in place, then into another folder, which takes the earlier
# install away from the first.
wine "$installer" /S || fail "installing again ended with status $?"
wineserver --wait
check_installed "$default_dir"
wine "$installer" /S "/D=$other_dir" || fail "installing into $other_dir ended with status $?"
wineserver --wait
check_installed "$other_dir"
[ ! -e "$(unix_dir "$default_dir")" ] || fail "the earlier install stays in $default_dir"

# A silent uninstall of the folder $1; the uninstaller runs a copy of itself
# and returns, so the wait is for every process of the prefix. Then nothing
# of the program is left: no folder of it, nor the one the installer created
# above $other_dir, no shortcut, no registry entry, and, once Windows has
# started again (wineboot -r), nothing in the temporary folder, where the
# uninstaller's copy ran and the refused uninstall's copy before it.
uninstall_all() {
    local dir temp
    wine "$(unix_dir "$1")/uninstall.exe" /S || fail "the silent uninstall of $1 ended with status $?"
    wineserver --wait
    wineboot -r
    wineserver --wait
    temp=$(wine cmd /c echo %TEMP% | tr -d '\r')
    temp=$(winepath -u "$temp")
    [ -z "$(ls -A "$temp")" ] || fail "the temporary folder still holds $(ls -A "$temp")"
    for dir in "$default_dir" "$other_dir" "${other_dir%\\*}"; do
        [ ! -e "$(unix_dir "$dir")" ] || fail "$dir is still there: $(cd "$(unix_dir "$dir")" && find . | head)"
    done
    [ ! -e "$shortcut" ] || fail "the shortcut is still there"
    if wine reg query "$uninstall_key" >/dev/null 2>&1; then
        fail "the uninstall key is still there"
    fi
    [ -z "$(registry_mentions)" ] || fail "the registry still names the program: $(registry_mentions)"
    [ "$failures" -eq 0 ] || exit 1
}
uninstall_all "$other_dir"
echo "the uninstall left nothing of the program"

# The upgrade from 1.1.0: its installer, built from its tag (its own
# scripts/windows/build.sh, without tests, in a copy of the tagged tree).
earlier=1.1.0
repo=$here/../..
if ! git -C "$repo" rev-parse -q --verify "refs/tags/v$earlier^{commit}" >/dev/null 2>&1; then
    echo "no tag v$earlier in this checkout: the upgrade from $earlier is not tested"
    echo "Windows installer under Wine passed"
    exit 0
fi
mkdir "$work/earlier"
git -C "$repo" archive "v$earlier" | tar -C "$work/earlier" -x
(cd "$work/earlier" && PYRLAX_WINDOWS_ARTEFACTS_ONLY=1 scripts/windows/build.sh) >"$work/earlier.log" 2>&1 || {
    tail -n 30 "$work/earlier.log" >&2
    echo "FAIL: $earlier's installer could not be built from v$earlier" >&2
    exit 1
}
wine "$work/earlier/build-windows/pyrlax-$earlier-setup.exe" /S || fail "installing $earlier ended with status $?"
wineserver --wait
# 1.1.0 played: game 0 opened from the menu, started, left, then "Выход".
(
    installed=$(unix_dir "$default_dir")
    # shellcheck source=tests/e2e/lib.sh
    source "$here/../e2e/lib.sh" "$installed/pyrlax.exe"
    wine_launcher "$installed/pyrlax.exe" "$work/pyrlax"
    e2e_start_x
    e2e_start_app "$work/pyrlax"
    menu=$(e2e_window Pyrlax)
    e2e_click "$menu" menu.game0
    game=$(e2e_window 0) || e2e_fail "$earlier's game 0 did not open"
    e2e_click "$game" game0.start
    sleep 2
    e2e_click "$game" game0.close
    menu=$(e2e_window Pyrlax) || e2e_fail "$earlier's game 0 did not return to the menu"
    e2e_click "$menu" menu.close
    e2e_wait_exit 20 || e2e_fail "$earlier's program did not end after Выход"
    echo "$earlier installed and played: game 0 started and left"
)
wineserver --wait
wine "$installer" /S || fail "installing $version over $earlier ended with status $?"
wineserver --wait
# Exactly this version's files and entry: nothing of 1.1.0 is left.
check_installed "$default_dir"
uninstall_all "$default_dir"
echo "$version over $earlier: nothing of $earlier left, and nothing at all after the uninstall"
echo "Windows installer under Wine passed"
