# SPDX-License-Identifier: GPL-3.0-or-later
# A Wayland session with no X server, on weston: the program runs natively on
# Qt's Wayland platform, and a screen-reader-like client
# (accessibility_probe.py) finds its windows through AT-SPI, plays both games
# by the lamp's and the fire's descriptions, visits every window and presses
# each link, which the desktop's opener (a recorder, link_recorder.sh)
# receives. Weston's output is a window on a private Xvfb, whose keyboard is
# weston's seat: the digit and arrow keys the probe types there reach the
# program through the compositor, as a keyboard's would. The program itself
# is given no X display.
source "$(dirname "$0")/lib.sh"
e2e_need weston
source "$(dirname "$0")/accessibility_bus.sh"
source "$(dirname "$0")/weston.sh"
source "$(dirname "$0")/link_recorder.sh"

e2e_start_x 24 -screen 0 1280x1024x24
e2e_start_accessibility_bus
e2e_start_weston x11
# Openbox gives weston's window the X keyboard focus.
e2e_wait_for 10 xdotool search --onlyvisible --class "^Weston Compositor$" ||
    e2e_fail "weston's window did not appear"
e2e_log "weston on $WAYLAND_DISPLAY, its output on $DISPLAY"
e2e_start_link_recorder

# Under AddressSanitizer, whole stacks, so that the leaks of the system's
# Wayland and EGL libraries match their suppressions (tests/sanitizers).
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
fi
e2e_start_accessibility_probe game0 game1 about help info links
LANGUAGE=$E2E_LANGUAGE XDG_SESSION_TYPE=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    env -u DISPLAY -u QT_QPA_PLATFORM "$PYRLAX" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
wait "$PROBE_PID" || e2e_fail "the accessibility probe failed"
e2e_wait_exit 10 || e2e_fail "the program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS: $(cat "$E2E_TMP/app.log")"
# Each link pressed once reached the desktop's opener once, with its address,
# and nothing came after.
e2e_wait_for 10 sh -c "[ \$(wc -l <'$RECORDED') -ge 3 ]" || e2e_fail "the opener got: $(cat "$RECORDED")"
sleep 0.5
expected=$(printf '%s\n' "$SITE" "$MAIL" "$MAIL")
[ "$(sort "$RECORDED")" = "$expected" ] || e2e_fail "the opener got: $(tr '\n' ' ' <"$RECORDED")"
[ ! -s "$E2E_TMP/app.log" ] || e2e_fail "the program said: $(cat "$E2E_TMP/app.log")"
echo "weston native e2e passed"
