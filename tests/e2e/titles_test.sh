# SPDX-License-Identifier: GPL-3.0-or-later
# The window titles with an empty environment, as in containers and minimal
# servers (no locale, so the POSIX one): the legacy title (WM_NAME) and the
# UTF-8 one (_NET_WM_NAME) both read as the window's Russian title.
source "$(dirname "$0")/lib.sh"

# Both titles as xprop decodes them. xprop converts the legacy title into its
# own locale's character set, so it runs in a UTF-8 one to print any title
# comparably; a title the program encoded wrongly still reads wrong there.
titles() {
    LC_ALL=C.UTF-8 xprop -id "$1" -notype WM_NAME _NET_WM_NAME
}

e2e_start_x
e2e_start_app env -i DISPLAY="$DISPLAY" XDG_RUNTIME_DIR="$XDG_RUNTIME_DIR" QT_QPA_PLATFORM=xcb "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")

# Every window of the table, in the source language that the POSIX locale
# gives: the menu as it starts, the others opened from it.
read -r source _ <<<"${E2E_WINDOWS[languages]}"
for name in "${E2E_WINDOW_NAMES[@]}"; do
    title=${E2E_WINDOWS[$name.title.$source]}
    e2e_log "$title"
    [ "$name" = "${E2E_WINDOW_NAMES[0]}" ] || e2e_click "$menu" "menu.$name"
    window=$(e2e_window "$title") || e2e_fail "$title did not open"
    expected="WM_NAME = \"$title\"
_NET_WM_NAME = \"$title\""
    actual=$(titles "$window")
    [ "$actual" = "$expected" ] || e2e_fail "the titles of $title read: $actual"
    [ "$name" = "${E2E_WINDOW_NAMES[0]}" ] || e2e_click "$window" "$name.close"
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "$title did not return to the menu"
done
echo "titles e2e passed"
