# No window system to open a window on: the program says so in one line on
# stderr and ends with a non-zero status, without a crash, a hang or a core
# dump.
source "$(dirname "$0")/lib.sh"

# A display number with no server behind it.
for n in $(seq 190 -1 90); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] || break
done
NO_SERVER=":$n"

# A crash would leave its core in the working directory.
PYRLAX=$(realpath "$PYRLAX")
cd "$E2E_TMP"
ulimit -c unlimited 2>/dev/null || true

# what | environment settings for the program
while IFS='|' read -r what settings; do
    e2e_log "$what"
    status=0
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE $settings \
        timeout 30 "$PYRLAX" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null || status=$?
    [ "$status" != 124 ] || e2e_fail "$what: the program hung"
    [ "$status" != 0 ] || e2e_fail "$what: exit status 0"
    [ "$status" -lt 128 ] || e2e_fail "$what: killed by signal $((status - 128))"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$what: output on stdout: $(cat "$E2E_TMP/out")"
    lines=$(wc -l <"$E2E_TMP/err")
    [ "$lines" = 1 ] || e2e_fail "$what: $lines lines on stderr: $(cat "$E2E_TMP/err")"
    grep -q '^pyrlax: ' "$E2E_TMP/err" || e2e_fail "$what: the line does not name the program"
    ! compgen -G "$E2E_TMP/core*" >/dev/null || e2e_fail "$what: a core file was left"
    e2e_log "status $status: $(cat "$E2E_TMP/err")"
done <<TABLE
no display set|
a display with no server|DISPLAY=$NO_SERVER
X11 asked for, no display set|QT_QPA_PLATFORM=xcb
X11 asked for, a display with no server|QT_QPA_PLATFORM=xcb DISPLAY=$NO_SERVER
a Wayland session with no compositor|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-none
TABLE
echo "no display e2e passed"
