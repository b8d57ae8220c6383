# SPDX-License-Identifier: GPL-3.0-or-later
# Another client takes the visible window away: destroys it (xdotool
# windowclose) or unmaps it, with a window manager and without one. The program
# ends as after a window manager's close request, with status 0. Iconifying the
# window or switching to another desktop is no such loss: the program goes on.
source "$(dirname "$0")/lib.sh"

# Opens a window from the menu by its button (a point of points.sh) and
# prints its id.
open_window() {
    local title=$1 button=$2 menu
    menu=$(e2e_window Pyrlax) || e2e_fail "the menu did not appear"
    if [ "$title" != Pyrlax ]; then
        e2e_click "$menu" "$button"
    fi
    e2e_window "$title" || e2e_fail "$title did not open"
}

expect_end() {
    local what=$1
    e2e_wait_exit 10 || e2e_fail "the program still runs 10 s after $what"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after $what"
    e2e_no_sanitizer_report
}

e2e_start_x
# window | menu button | what is done to it
while IFS='|' read -r title button action; do
    e2e_log "$title: $action"
    e2e_start_app "$PYRLAX"
    id=$(open_window "$title" "$button")
    if [ "$title" = 0 ]; then
        e2e_click "$id" game0.start # the window is lost in the middle of a game
    fi
    xdotool "$action" "$id"
    expect_end "$action on $title"
done <<'TABLE'
Pyrlax||windowclose
0|menu.game0|windowclose
Справка|menu.help|windowclose
Pyrlax||windowunmap
1|menu.game1|windowunmap
О программе|menu.about|windowunmap
TABLE

e2e_log "iconified, on another desktop, hidden and shown by the program itself: it goes on"
e2e_start_app "$PYRLAX"
menu=$(e2e_window Pyrlax)
xdotool windowminimize --sync "$menu"
sleep 1
e2e_running || e2e_fail "iconifying the menu ended the program"
xdotool windowactivate --sync "$menu"
menu=$(e2e_window Pyrlax) || e2e_fail "the menu did not come back from the icon"
xdotool set_num_desktops 2
xdotool set_desktop 1
e2e_wait_for 5 sh -c "xprop -id $menu WM_STATE | grep -q Iconic" ||
    e2e_fail "the menu did not leave with its desktop"
sleep 1
e2e_running || e2e_fail "switching the desktop ended the program"
xdotool set_desktop 0
menu=$(e2e_window Pyrlax) || e2e_fail "the menu did not come back on its desktop"
for _ in 1 2 3; do
    help=$(open_window Справка menu.help)
    e2e_click "$help" help.ok
    menu=$(e2e_window Pyrlax) || e2e_fail "help did not return to the menu"
done
e2e_running || e2e_fail "the program's own hiding and showing ended it"
e2e_click "$menu" menu.exit
expect_end "Выход"

e2e_log "the window manager goes, then no window manager at all"
e2e_start_app "$PYRLAX"
e2e_window Pyrlax >/dev/null
kill "${E2E_PIDS[1]}" # openbox, started right after the server
wait "${E2E_PIDS[1]}" 2>/dev/null || true
sleep 1
e2e_running || e2e_fail "the window manager's end ended the program"
for action in windowunmap windowclose; do
    [ "$action" = windowunmap ] || e2e_start_app "$PYRLAX"
    help=$(open_window Справка menu.help)
    e2e_click "$help" help.ok
    menu=$(e2e_window Pyrlax) || e2e_fail "help did not return to the menu"
    e2e_running || e2e_fail "the program's own hiding ended it without a window manager"
    xdotool "$action" "$menu"
    expect_end "$action without a window manager"
done
echo "outside close e2e passed"
