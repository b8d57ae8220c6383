# SPDX-License-Identifier: GPL-3.0-or-later
# A Wayland session with XWayland, on weston (headless, with its X server and
# window manager): the program takes Qt's X11 platform, so its menu is an X
# window on weston's X display, and a menu button opens its window there. The
# headless weston has no seat, and its X server (Xwayland 22.1) crashes on
# synthetic input without one, so the buttons are pressed through AT-SPI.
# When weston goes, its window manager destroys its frames, the menu inside
# one, and its X server goes with it. The program ends either way: as from a
# close, status 0 and nothing said, when it hears of the destroyed menu while
# the server still answers; otherwise as when any X server goes, status 1 and
# Qt's message (and the X library's, when it meets the broken connection
# first).
source "$(dirname "$0")/lib.sh"
e2e_need weston Xwayland
source "$(dirname "$0")/accessibility_bus.sh"
source "$(dirname "$0")/weston.sh"

e2e_start_accessibility_bus
e2e_start_weston headless --xwayland
export DISPLAY=$WESTON_X_DISPLAY XDG_SESSION_TYPE=wayland
unset QT_QPA_PLATFORM
e2e_log "weston on $WAYLAND_DISPLAY, its X server on $DISPLAY"

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
[ "$(xdotool getwindowpid "$menu")" = "$APP_PID" ] || e2e_fail "the menu is not the program's X window"
# Where weston put it, for the log: its window manager usually moves the
# frame to the stored position soon after mapping, the client area
# inside it by the frame's left and top; now and then (about one start in six
# here) it leaves the frame at the output's origin instead. Weston draws its
# frame and a 32-pixel shadow into one window and tells no frame extents, so
# the program cannot tell frame from shadow and keeps the stored outer size
# for the client area; a frame guessed from the frame window's geometry would
# shrink it by the shadow too.
sleep 0.5
read -r x y < <(e2e_client_origin "$menu")
e2e_log "menu's client area at $x, $y"
read -r _ _ width height <<<"${E2E_WINDOWS[menu.outer]}"
[ "$(xwininfo -id "$menu" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w, h}')" = "$width $height" ] ||
    e2e_fail "the menu's client area is not the stored outer size"

press() { "$E2E_PYTHON" "$(dirname "$0")/accessibility_probe.py" press "$@"; }
press "${E2E_TITLES[menu]}" "${E2E_WINDOWS[about.opener.text.$E2E_TABLE_LANGUAGE]}" || e2e_fail "the menu's button could not be pressed"
about=$(e2e_window "${E2E_TITLES[about]}") || e2e_fail "the about window did not open on the X display"
[ "$(xdotool getwindowpid "$about")" = "$APP_PID" ] || e2e_fail "the about window is not the program's"
[ "$(e2e_visible_titles)" = "${E2E_TITLES[about]}" ] || e2e_fail "visible: $(e2e_visible_titles)"
press "${E2E_TITLES[about]}" "${E2E_WINDOWS[about.closer.text.$E2E_TABLE_LANGUAGE]}" || e2e_fail "OK could not be pressed"
e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "OK did not bring the menu back"
press "${E2E_TITLES[menu]}" "${E2E_WINDOWS[menu.closer.text.$E2E_TABLE_LANGUAGE]}" || e2e_fail "Выход could not be pressed"
e2e_wait_exit 10 || e2e_fail "the program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
[ ! -s "$E2E_TMP/app.log" ] || e2e_fail "the program said: $(cat "$E2E_TMP/app.log")"

e2e_log "weston goes, and its X server with it: status 0 and nothing said, or 1 and Qt's message"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_start_app "$PYRLAX"
e2e_window "${E2E_TITLES[menu]}" >/dev/null
kill "$WESTON_PID"
e2e_wait_exit 10 || e2e_fail "the program still runs 10 s after weston went"
case $EXIT_STATUS in
0) [ ! -s "$E2E_TMP/app.log" ] || e2e_fail "status 0, and the program said: $(cat "$E2E_TMP/app.log")" ;;
1) [ -s "$E2E_TMP/app.log" ] || e2e_fail "status 1, and nothing said" ;;
*) e2e_fail "exit status $EXIT_STATUS after weston went" ;;
esac
e2e_log "status $EXIT_STATUS; it said: $(cat "$E2E_TMP/app.log")"
echo "weston with XWayland e2e passed"
