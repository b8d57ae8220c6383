# SPDX-License-Identifier: GPL-3.0-or-later
# The window manager goes away and comes back under the program: with the menu
# shown, moved to another desktop, left behind by a switch to another desktop,
# or iconified, the window manager is replaced (--replace; xmonad, which takes
# no --replace, restarts itself with --restart), sent SIGHUP (icewm restarts
# itself, xfwm4 carries on, openbox and xmonad end and a new one starts), or
# killed and started again.
# None of this takes a window away: each time the program goes on, and the menu
# comes back where the player left it.
#
#   window_managers_test.sh PYRLAX openbox|icewm|xfwm4|xmonad
#
# xmonad reparents nothing, and on a switch to another workspace it unmaps a
# window before it marks it iconic; it has no iconified windows of its own.
# icewm keeps the windows of other desktops unmapped in their frames in the
# normal state, and it iconifies no window that, like the program's, asks for
# no minimise button.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/accessibility_bus.sh"

WM=${2:?usage: $0 /path/to/pyrlax openbox|icewm|xfwm4|xmonad}
e2e_need "$WM"

e2e_start_x
if [ "$WM" != openbox ]; then
    # Another window manager replaces the one lib.sh starts.
    kill "${E2E_PIDS[1]}"
    wait "${E2E_PIDS[1]}" 2>/dev/null || true
fi

# The window manager (and xfwm4's settings daemon) keep their settings and
# caches in the test's folder.
wm_env=(env HOME="$E2E_TMP/home" XDG_CONFIG_HOME="$E2E_TMP/config" XDG_CACHE_HOME="$E2E_TMP/cache"
    XDG_DATA_HOME="$E2E_TMP/data" ICEWM_PRIVCFG="$E2E_TMP/icewm")
mkdir -p "$E2E_TMP/home" "$E2E_TMP/config" "$E2E_TMP/cache/xmonad" "$E2E_TMP/data"
case $WM in
xfwm4)
    # xfwm4 reads its settings from xfconfd, on a session bus of the test's own.
    e2e_start_session_bus
    wm_env+=(DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS")
    unset DBUS_SESSION_BUS_ADDRESS
    xfconfd=(/usr/lib/*/xfce4/xfconf/xfconfd)
    "${wm_env[@]}" "${xfconfd[0]}" >"$E2E_TMP/xfconfd.log" 2>&1 &
    E2E_PIDS+=($!)
    ;;
xmonad)
    # Without a configuration of its own, xmonad runs its built-in one under
    # the name a compiled configuration would have; under its own name it
    # would look for that program and give up.
    ln -s "$(command -v xmonad)" "$E2E_TMP/cache/xmonad/xmonad-x86_64-linux"
    ;;
esac
xmonad="$E2E_TMP/cache/xmonad/xmonad-x86_64-linux"

WM_PID=""
start_wm() {
    local command
    case $WM in
    openbox | icewm) command=("$WM") ;;
    xfwm4) command=(xfwm4 --compositor=off --sm-client-disable) ;;
    xmonad) command=("$xmonad") ;;
    esac
    "${wm_env[@]}" "${command[@]}" "$@" >>"$E2E_TMP/wm.log" 2>&1 &
    WM_PID=$!
    E2E_PIDS+=("$WM_PID")
}

check_window_there() {
    local check
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK | awk '/window id/ {print $NF}')
    [ -n "$check" ] && xwininfo -id "$check" >/dev/null 2>&1
}

gone() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null || true)
    [ -z "$state" ] || [ "${state:0:1}" = Z ]
}

# A new window manager (or the old one, restarted) has set the root's check
# window, which the restart began by removing, and has framed the menu.
# xmonad does neither.
taken_over() {
    [ "$WM" != xmonad ] || return 0
    check_window_there &&
        ! xwininfo -id "$menu" -tree | grep -q "Parent window id: $root "
}

# Ends the window manager in one of the three ways and has a new one (or the
# same one, restarted) take over.
restart_wm() {
    local old=$WM_PID
    # Only a window manager that starts sets it; the one running never again.
    xprop -root -remove _NET_SUPPORTING_WM_CHECK
    case $1 in
    replace)
        if [ "$WM" = xmonad ]; then
            "${wm_env[@]}" "$xmonad" --restart
        else
            start_wm --replace
            e2e_wait_for 10 gone "$old" || e2e_fail "$WM --replace left the old one running"
        fi
        ;;
    hup)
        kill -HUP "$old"
        case $WM in
        icewm) ;;
        xfwm4) return ;;
        *)
            e2e_wait_for 10 gone "$old" || e2e_fail "$WM did not end on SIGHUP"
            start_wm
            ;;
        esac
        ;;
    kill)
        kill "$old"
        e2e_wait_for 10 gone "$old" || e2e_fail "$WM did not end on SIGTERM"
        start_wm
        ;;
    esac
    e2e_wait_for 15 taken_over || e2e_fail "no new $WM took the menu over ($1): $(tail -n 3 "$E2E_TMP/wm.log")"
}

# The menu as the player sees it: viewable, in the normal state.
menu_shown() {
    xwininfo -id "$menu" 2>/dev/null | grep -q IsViewable &&
        xprop -id "$menu" WM_STATE 2>/dev/null | grep -q 'window state: Normal'
}
menu_away() { ! xwininfo -id "$menu" 2>/dev/null | grep -q IsViewable; }

put_away() {
    case $1 in
    shown) return ;;
    moved) xdotool set_desktop_for_window "$menu" 1 ;;
    switched)
        if [ "$WM" = xmonad ]; then
            xdotool key alt+2
        else
            xdotool set_desktop 1
        fi
        ;;
    iconic) xdotool windowminimize "$menu" ;;
    esac
    e2e_wait_for 10 menu_away || e2e_fail "the menu did not go ($1)"
}

# Asks for the menu back until it is there: the new window manager takes a
# moment to start, and a request before it manages the menu is lost.
bring_back() {
    case $1 in
    moved) xdotool set_desktop_for_window "$menu" 0 ;;
    switched)
        if [ "$WM" = xmonad ]; then
            xdotool key alt+1
        else
            xdotool set_desktop 0
        fi
        ;;
    iconic) xdotool windowactivate "$menu" ;;
    esac >/dev/null 2>&1 || true
    menu_shown
}

root=$(xwininfo -root | awk '/Window id:/ {print $4}')
if [ "$WM" = openbox ]; then
    WM_PID=${E2E_PIDS[1]}
else
    start_wm
    # Running once its check window is there (xmonad has none).
    [ "$WM" = xmonad ] || e2e_wait_for 10 check_window_there || e2e_fail "$WM did not start"
fi
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_wait_for 10 menu_shown || e2e_fail "$WM did not manage the menu"
[ "$WM" = xmonad ] || [ "$(xdotool get_num_desktops)" -ge 2 ] || xdotool set_num_desktops 2

case $WM in
xmonad) states="shown switched" ;;
icewm) states="shown moved switched" ;;
*) states="shown moved switched iconic" ;;
esac
for state in $states; do
    for way in replace hup kill; do
        e2e_log "$WM: menu $state, window manager $way"
        put_away "$state"
        restart_wm "$way"
        e2e_wait_for 15 bring_back "$state" || e2e_fail "the menu did not come back ($state, $way)$(
            e2e_running || echo ": the program ended")"
        # Time for anything the restart set off to reach the program.
        sleep 1
        e2e_running || e2e_fail "the program ended ($state, $way)"
        menu_shown || e2e_fail "the menu went again ($state, $way)"
        [ "$(e2e_window "${E2E_TITLES[menu]}")" = "$menu" ] || e2e_fail "the menu is another window ($state, $way)"
    done
done

e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after Выход"
e2e_no_sanitizer_report
echo "window managers e2e passed ($WM)"
