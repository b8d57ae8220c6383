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
menu=$(e2e_window Pyrlax)

# menu button | window title | closing button
while IFS='|' read -r button title close; do
    e2e_log "$title"
    [ -z "$button" ] || e2e_click "$menu" "$button"
    window=$(e2e_window "$title") || e2e_fail "$title did not open"
    expected="WM_NAME = \"$title\"
_NET_WM_NAME = \"$title\""
    actual=$(titles "$window")
    [ "$actual" = "$expected" ] || e2e_fail "the titles of $title read: $actual"
    [ -z "$close" ] || e2e_click "$window" "$close"
    menu=$(e2e_window Pyrlax) || e2e_fail "$title did not return to the menu"
done <<'TABLE'
|Pyrlax|
menu.about|О программе|about.ok
menu.help|Справка|help.ok
menu.info|Полезная информация|info.ok
TABLE
echo "titles e2e passed"
