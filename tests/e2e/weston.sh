# SPDX-License-Identifier: GPL-3.0-or-later
# A real Wayland compositor for the end-to-end tests: Debian's weston with its
# desktop shell, in a runtime directory (mode 0700) and on a socket of its
# own, stopped by process id with the other servers. Source it after lib.sh.
#
#   e2e_start_weston headless [--xwayland]
#       no output device and no seat; with --xwayland, weston's X server and
#       window manager, whose display goes to WESTON_X_DISPLAY.
#   e2e_start_weston x11
#       weston's output is a window on the test's Xvfb (e2e_start_x first),
#       whose keyboard and pointer become weston's seat: the only way to type
#       into a Wayland client here, as the headless backend has no seat and
#       Debian ships no weston test plugin to make one.
#
# Both export WAYLAND_DISPLAY and XDG_RUNTIME_DIR for the compositor. Weston
# runs with --debug, which its screenshooter (weston-screenshooter) needs.
WESTON_PID=""
WESTON_X_DISPLAY=""
e2e_start_weston() {
    local backend=$1 runtime="$E2E_TMP/weston-runtime" socket="pyrlax-e2e-$$"
    shift
    mkdir -m 700 "$runtime"
    XDG_RUNTIME_DIR=$runtime weston --backend="$backend-backend.so" --use-pixman --no-config \
        --socket="$socket" --width=1024 --height=768 --debug --log="$E2E_TMP/weston.log" \
        "$@" >"$E2E_TMP/weston.out" 2>&1 &
    WESTON_PID=$!
    E2E_PIDS+=("$WESTON_PID")
    export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=$socket
    e2e_wait_for 10 test -S "$runtime/$socket" || e2e_fail "weston did not start: $(cat "$E2E_TMP/weston.log")"
    if [ "${1:-}" = --xwayland ]; then
        e2e_wait_for 10 grep -q 'xserver listening on display' "$E2E_TMP/weston.log" ||
            e2e_fail "weston's X server did not start"
        # shellcheck disable=SC2034 # for the script that sources this
        WESTON_X_DISPLAY=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' \
            "$E2E_TMP/weston.log" | head -n 1)
    fi
}

# A screenshot of weston's whole output into a file (weston-screenshooter
# writes a time-stamped file into the working directory).
e2e_weston_shot() {
    local dir="$E2E_TMP/shots"
    rm -rf "$dir" && mkdir "$dir"
    (cd "$dir" && weston-screenshooter) >/dev/null 2>&1 || return 1
    mv "$dir"/wayland-screenshot-*.png "$1"
}
