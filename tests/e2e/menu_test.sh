# SPDX-License-Identifier: GPL-3.0-or-later
# The menu on a real X server: every button opens its window at its place and
# size, every closing button returns, Enter presses a focused button, "Выход"
# and a window-manager close end the program with status 0.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_app "$PYRLAX"

menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_wait_for 10 e2e_menu_painted || e2e_fail "the menu was never painted"
geometry=$(e2e_outer_geometry "$menu")
[ "$geometry" = "${E2E_WINDOWS[menu.outer]}" ] || e2e_fail "menu outer geometry is $geometry"
[ "$(e2e_visible_titles)" = "${E2E_TITLES[menu]}" ] || e2e_fail "more than the menu is visible"

# The red background and the fire engine on black.
# point | colour | what is wrong otherwise
while IFS='|' read -r point colour wrong; do
    read -r x y < <(e2e_point "$point")
    e2e_colour_near "$(e2e_client_pixel "$menu" "$x" "$y")" "$colour" || e2e_fail "$wrong"
done <<'TABLE'
menu.background|255 0 0|menu background not red
menu.picture_corner|0 0 0|picture corner not black
menu.engine|220 20 20|no red engine body in the picture
TABLE

menu_hidden() { ! e2e_window_ids "${E2E_TITLES[menu]}"; }

# Every window of the table, opened by its menu button and left by its
# closing button.
for name in "${E2E_WINDOW_NAMES[@]:1}"; do
    title=${E2E_TITLES[$name]}
    expected=${E2E_WINDOWS[$name.outer]}
    e2e_log "menu button menu.$name opens $title"
    e2e_click "$menu" "menu.$name"
    target=$(e2e_window "$title") || e2e_fail "$title did not open"
    e2e_wait_for 5 menu_hidden ||
        e2e_fail "the menu stayed visible behind $title"
    [ "$(e2e_visible_titles)" = "$title" ] || e2e_fail "not only $title is visible"
    geometry=$(e2e_outer_geometry "$target")
    [ "$geometry" = "$expected" ] || e2e_fail "$title outer geometry is $geometry, not $expected"
    e2e_click "$target" "$name.close"
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "$title did not return to the menu"
    [ "$(e2e_visible_titles)" = "${E2E_TITLES[menu]}" ] || e2e_fail "$title stayed visible"
done

# The last button clicked, the last window's, has kept the menu's focus: Enter
# presses it, and the keypad's Enter presses the focused button of the window
# it opens, its closing one.
e2e_key Return
e2e_window "${E2E_TITLES[${E2E_WINDOW_NAMES[-1]}]}" >/dev/null ||
    e2e_fail "Enter on a focused button did not press it"
e2e_key KP_Enter
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the keypad's Enter on OK did not return to the menu"

# Every window has been opened and painted: the program still runs on its own
# thread, Qt's X event reader and its D-Bus thread alone. Nothing started a
# pool of threads (Qt does for a picture it scales or blends at every paint).
for task in /proc/"$APP_PID"/task/*; do
    name=$(cat "$task/comm")
    case $name in
    pyrlax | QXcbEventQueue | QDBusConnection) ;;
    *) e2e_fail "a thread named $name runs after every window was opened" ;;
    esac
done

# Two menu buttons clicked in one burst, the second before the first one's
# window has taken the screen: only the first one's window opens, and a burst
# ending on "Выход" leaves the program running. The closing click reaches the
# program after the burst, so once the menu is back the burst has been handled.
burst() {
    local x y fx fy sx sy
    read -r x y < <(e2e_client_origin "$menu")
    read -r fx fy < <(e2e_point "$1")
    read -r sx sy < <(e2e_point "$2")
    # Openbox holds the pointer from a press on a window until it has seen the
    # press, and a release that waited meanwhile counts where the pointer is by
    # then. So the first button is released once it shows pressed, and the
    # second click follows its release at once.
    xdotool mousemove --sync $((x + fx)) $((y + fy))
    e2e_shot "$E2E_TMP/up.png"
    xdotool mousedown 1
    e2e_wait_for 5 button_changed $((x + fx - 30)) $((y + fy - 10)) ||
        e2e_fail "$1 does not show pressed"
    xdotool mouseup 1 mousemove $((x + sx)) $((y + sy)) mousedown 1 mouseup 1
}
# Whether the 60 x 20 pixels at X Y differ from the screenshot up.png.
button_changed() {
    e2e_shot "$E2E_TMP/down.png"
    [ "$(compare -metric AE -crop "60x20+$1+$2" "$E2E_TMP/up.png" "$E2E_TMP/down.png" null: 2>&1)" != 0 ]
}
# Each window's button with the next window's, the last with the first's, and
# the last with "Выход".
names=("${E2E_WINDOW_NAMES[@]:1}")
for i in "${!names[@]}"; do
    echo "${names[i]} menu.${names[(i + 1) % ${#names[@]}]}"
done >"$E2E_TMP/bursts"
echo "${names[-1]} menu.close" >>"$E2E_TMP/bursts"
while read -r name second; do
    first=menu.$name
    title=${E2E_TITLES[$name]}
    e2e_log "$first and $second in one burst open $title alone"
    burst "$first" "$second"
    target=$(e2e_window "$title") || e2e_fail "$title did not open after a burst"
    e2e_wait_for 5 menu_hidden || e2e_fail "the menu stayed visible behind $title"
    [ "$(e2e_visible_titles)" = "$title" ] || e2e_fail "after a burst: $(e2e_visible_titles | paste -sd,)"
    e2e_click "$target" "$name.close"
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "$title did not return to the menu after a burst"
    [ "$(e2e_visible_titles)" = "${E2E_TITLES[menu]}" ] ||
        e2e_fail "after a burst and $name.close: $(e2e_visible_titles | paste -sd,)"
    e2e_running || e2e_fail "the program ended after a burst of $first and $second"
done <"$E2E_TMP/bursts"

# A close request from the window manager on a secondary window ends the program.
e2e_click "$menu" menu.help
help=$(e2e_window "${E2E_TITLES[help]}") || e2e_fail "help did not open"
xdotool windowactivate --sync "$help"
e2e_key alt+F4
e2e_wait_exit 10 || e2e_fail "the program did not end after a close request"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after a close request"

# "Выход" ends the program. Arguments are ignored, Qt's own options included:
# with them the menu still opens on this X server.
e2e_start_app "$PYRLAX" -platform offscreen --help -reverse extra
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after Выход"
echo "menu e2e passed"
