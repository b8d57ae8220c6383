# SPDX-License-Identifier: GPL-3.0-or-later
# Another client destroys the visible window (xdotool windowclose), with a
# window manager and without one: the program ends as after a window manager's
# close request, with status 0. A hidden window destroyed from outside comes
# back as a new one when it is next shown. Nothing that only unmaps a window
# ends the program: iconifying it, switching to another desktop, the window
# manager's end, or another client's unmapping (which is also how xmonad hides
# the windows of another workspace); mapped again, the window is back.
source "$(dirname "$0")/lib.sh"

# Opens a window from the menu by its button (a point of points.sh) and
# prints its id.
open_window() {
    local title=$1 button=$2 menu
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the menu did not appear"
    if [ "$title" != "${E2E_TITLES[menu]}" ]; then
        e2e_click "$menu" "$button"
    fi
    e2e_window "$title" || e2e_fail "$title did not open"
}

# Destroys a hidden window from outside, then shows it again through its
# button (back from it to the menu through its own button): it must appear.
# For the menu, hidden while the help window is shown: help_destroyed_menu.
# hidden_destroyed TITLE MENU_BUTTON BACK_BUTTON
hidden_destroyed() {
    local title=$1 button=$2 back=$3 id menu
    id=$(open_window "$title" "$button")
    e2e_click "$id" "$back"
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "$title did not return to the menu"
    xdotool windowclose "$id"
    e2e_click "$menu" "$button"
    id=$(e2e_window "$title") || e2e_fail "$title, destroyed while hidden, did not open again"
    e2e_click "$id" "$back"
    e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "$title, made again, did not return to the menu"
}

help_destroyed_menu() {
    local menu help
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the menu did not appear"
    help=$(open_window "${E2E_TITLES[help]}" menu.help)
    xdotool windowclose "$menu"
    e2e_click "$help" help.close
    e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "the menu, destroyed while hidden, did not come back"
}

expect_end() {
    local what=$1
    e2e_wait_exit 10 || e2e_fail "the program still runs 10 s after $what"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after $what"
    e2e_no_sanitizer_report
}

e2e_start_x
# window (its name in the table) | what is done to it
while IFS='|' read -r name action; do
    title=${E2E_TITLES[$name]}
    e2e_log "$title: $action"
    e2e_start_app "$PYRLAX"
    id=$(open_window "$title" "menu.$name")
    if [ "$name" = game0 ]; then
        e2e_click "$id" game0.start # the window is lost in the middle of a game
    fi
    xdotool "$action" "$id"
    expect_end "$action on $title"
done <<'TABLE'
menu|windowclose
game0|windowclose
help|windowclose
TABLE

e2e_log "hidden windows destroyed from outside, shown again"
e2e_start_app "$PYRLAX"
# Every window of the table but the menu, by its menu button and its button
# back to the menu.
for name in "${E2E_WINDOW_NAMES[@]:1}"; do
    e2e_log "${E2E_TITLES[$name]} destroyed while hidden"
    hidden_destroyed "${E2E_TITLES[$name]}" "menu.$name" "$name.close"
done
e2e_log "${E2E_TITLES[menu]} destroyed while hidden"
help_destroyed_menu
e2e_running || e2e_fail "destroying hidden windows ended the program"
e2e_click "$(e2e_window "${E2E_TITLES[menu]}")" menu.close
expect_end "Выход after the hidden windows were made again"

e2e_log "iconified, on another desktop, unmapped, hidden and shown by the program itself: it goes on"
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
xdotool windowminimize --sync "$menu"
sleep 1
e2e_running || e2e_fail "iconifying the menu ended the program"
xdotool windowactivate --sync "$menu"
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the menu did not come back from the icon"
xdotool set_num_desktops 2
xdotool set_desktop 1
e2e_wait_for 5 sh -c "xprop -id $menu WM_STATE | grep -q Iconic" ||
    e2e_fail "the menu did not leave with its desktop"
sleep 1
e2e_running || e2e_fail "switching the desktop ended the program"
xdotool set_desktop 0
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the menu did not come back on its desktop"
xdotool windowunmap --sync "$menu"
sleep 1
e2e_running || e2e_fail "another client's unmapping of the menu ended the program"
xdotool windowmap --sync "$menu"
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the menu did not come back once mapped again"
for _ in 1 2 3; do
    help=$(open_window "${E2E_TITLES[help]}" menu.help)
    e2e_click "$help" help.close
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "help did not return to the menu"
done
e2e_running || e2e_fail "the program's own hiding and showing ended it"
e2e_click "$menu" menu.close
expect_end "Выход"

e2e_log "the window manager goes, then no window manager at all"
e2e_start_app "$PYRLAX"
e2e_window "${E2E_TITLES[menu]}" >/dev/null
kill "${E2E_PIDS[1]}" # openbox, started right after the server
wait "${E2E_PIDS[1]}" 2>/dev/null || true
sleep 1
e2e_running || e2e_fail "the window manager's end ended the program"
e2e_log "hidden windows destroyed with no window manager"
hidden_destroyed "${E2E_TITLES[help]}" menu.help help.close
help_destroyed_menu
e2e_log "unmapped by another client with no window manager, then mapped again"
menu=$(e2e_window "${E2E_TITLES[menu]}")
xdotool windowunmap --sync "$menu"
sleep 1
e2e_running || e2e_fail "unmapping the menu ended the program"
xdotool windowmap --sync "$menu"
help=$(open_window "${E2E_TITLES[help]}" menu.help)
e2e_click "$help" help.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "help did not return to the menu"
e2e_running || e2e_fail "the program's own hiding ended it without a window manager"
e2e_log "a DestroyNotify another client sends, with nothing destroyed"
# Through libxcb itself: xcb_send_event of a DestroyNotify for the menu, to
# the menu, as any client can send one.
python3 - "$menu" <<'PY'
import ctypes, sys

xcb = ctypes.CDLL("libxcb.so.1")
xcb.xcb_connect.restype = ctypes.c_void_p
xcb.xcb_connect.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
xcb.xcb_send_event.argtypes = [ctypes.c_void_p, ctypes.c_uint8, ctypes.c_uint32, ctypes.c_uint32, ctypes.c_char_p]
xcb.xcb_flush.argtypes = [ctypes.c_void_p]
xcb.xcb_disconnect.argtypes = [ctypes.c_void_p]
window = int(sys.argv[1])
connection = xcb.xcb_connect(None, None)
# type 17 (DestroyNotify), then the event window and the window destroyed
event = bytes([17, 0, 0, 0]) + window.to_bytes(4, "little") * 2 + bytes(20)
xcb.xcb_send_event(connection, 0, window, 1 << 17, event)  # StructureNotify
xcb.xcb_flush(connection)
xcb.xcb_disconnect(connection)
PY
sleep 1
e2e_running || e2e_fail "a sent DestroyNotify ended the program"
xdotool windowclose "$menu"
expect_end "windowclose without a window manager"
echo "outside close e2e passed"
