# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up where no window can be opened: the program says so in one line on
# stderr that names what it tried and why that failed, and ends with status 1,
# without a crash, a hang or a core dump. An unusable QT_SCALE_FACTOR is
# ignored with a one-line warning, and the windows open at scale 1.
source "$(dirname "$0")/lib.sh"

# A display number with no server behind it, held for the test as a server
# holds its own: by its abstract socket, bound but not listening, so that a
# client is refused and no server that starts meanwhile takes the number, and
# by its lock file, for servers told a number, which look there first.
python3 - "$E2E_TMP/no-server" >"$E2E_TMP/no-server.log" 2>&1 <<'EOF' &
import os, signal, socket, sys

signal.signal(signal.SIGTERM, lambda *_: sys.exit())
for number in range(1000):
    held = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        held.bind(f"\0/tmp/.X11-unix/X{number}")
        lock = f"/tmp/.X{number}-lock"
        fd = os.open(lock, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o444)
        break
    except OSError:
        held.close()
else:
    sys.exit("no display number is free")
try:
    os.write(fd, b"%10d\n" % os.getpid())
    os.close(fd)
    with open(sys.argv[1], "w") as out:
        out.write(f":{number}\n")
    signal.pause()
finally:
    os.unlink(lock)
EOF
E2E_PIDS+=($!)
e2e_wait_for 10 grep -qx ':[0-9][0-9]*' "$E2E_TMP/no-server" ||
    e2e_fail "no display number could be held: $(cat "$E2E_TMP/no-server.log")"
NO_SERVER=$(cat "$E2E_TMP/no-server")

# A working X display, and one whose only visual is 8-bit PseudoColor.
e2e_start_x 8
PSEUDO_COLOUR=$DISPLAY
! xdpyinfo | grep -Eq 'depth: +(16|24|32) planes' || e2e_fail "the 8-bit server offers a deeper visual"
e2e_start_x 24
X_DISPLAY=$DISPLAY
# A runtime directory with no compositor's socket in it.
RUNTIME="$E2E_TMP/runtime"

# The program as it is installed on a machine without Qt's Wayland platform
# plugin: the same binary, with a qt.conf beside it that points at every Qt
# plugin but those.
plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
mkdir -p "$E2E_TMP/no-wayland/plugins/platforms"
for dir in "$plugins"/*; do
    [ "$(basename "$dir")" = platforms ] || ln -s "$dir" "$E2E_TMP/no-wayland/plugins/"
done
for plugin in "$plugins"/platforms/*; do
    case $(basename "$plugin") in
    *wayland*) ;;
    *) ln -s "$plugin" "$E2E_TMP/no-wayland/plugins/platforms/" ;;
    esac
done
cp "$PYRLAX" "$E2E_TMP/no-wayland/pyrlax"
printf '[Paths]\nPlugins=%s\n' "$E2E_TMP/no-wayland/plugins" >"$E2E_TMP/no-wayland/qt.conf"
NO_WAYLAND_PLUGIN="$E2E_TMP/no-wayland/pyrlax"

# A crash would leave its core in the working directory.
PYRLAX=$(realpath "$PYRLAX")
cd "$E2E_TMP"
ulimit -c unlimited 2>/dev/null || true

# Runs the program with nothing of the test's session but the settings given;
# its status goes to STATUS, its output to $E2E_TMP/out and $E2E_TMP/err.
run_program() {
    local program=$1 seconds=$2
    shift 2
    STATUS=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR \
        "$@" timeout "$seconds" "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null || STATUS=$?
}

# The one line on stderr, or a failure.
one_line() {
    local what=$1 lines
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$what: output on stdout: $(cat "$E2E_TMP/out")"
    lines=$(wc -l <"$E2E_TMP/err")
    [ "$lines" = 1 ] || e2e_fail "$what: $lines lines on stderr: $(cat "$E2E_TMP/err")"
    cat "$E2E_TMP/err"
}

# what | program | environment settings | the line on stderr, after "pyrlax: cannot open a window on the desktop" (an extended regular expression)
while IFS='|' read -r what program settings expected; do
    e2e_log "$what"
    read -r -a environment <<<"$settings"
    run_program "$program" 30 "${environment[@]}"
    [ "$STATUS" != 124 ] || e2e_fail "$what: the program hung"
    [ "$STATUS" -lt 128 ] || e2e_fail "$what: killed by signal $((STATUS - 128))"
    [ "$STATUS" = 1 ] || e2e_fail "$what: exit status $STATUS"
    ! compgen -G "$E2E_TMP/core*" >/dev/null || e2e_fail "$what: a core file was left"
    line=$(one_line "$what")
    [[ $line =~ ^"pyrlax: cannot open a window on the desktop"$expected$ ]] ||
        e2e_fail "$what: the line reads: $line"
    e2e_log "$line"
done <<TABLE
no display set|$PYRLAX||: X11: DISPLAY is not set
a display with no server|$PYRLAX|DISPLAY=$NO_SERVER|: X11: no X server answers at display $NO_SERVER
X11 asked for, no display set|$PYRLAX|QT_QPA_PLATFORM=xcb| \(QT_QPA_PLATFORM=xcb\): X11: DISPLAY is not set
X11 asked for, a display with no server|$PYRLAX|QT_QPA_PLATFORM=xcb DISPLAY=$NO_SERVER| \(QT_QPA_PLATFORM=xcb\): X11: no X server answers at display $NO_SERVER
a Wayland session with no compositor|$PYRLAX|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-none XDG_RUNTIME_DIR=$RUNTIME|: Wayland: no compositor at $RUNTIME/wayland-none
a Wayland display named, no runtime directory|$PYRLAX|WAYLAND_DISPLAY=wayland-none|: Wayland: XDG_RUNTIME_DIR is not set, so the compositor's socket wayland-none cannot be found
only a Wayland display, Qt's Wayland plugin not installed|$NO_WAYLAND_PLUGIN|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR=$RUNTIME|: Wayland: Qt's Wayland platform plugin is not installed \(Debian package qt6-wayland\)
an unknown platform asked for, with a working X display|$PYRLAX|QT_QPA_PLATFORM=bogus DISPLAY=$X_DISPLAY| \(QT_QPA_PLATFORM=bogus\): bogus: no Qt platform plugin of this name is installed \(installed: [a-z0-9, -]*wayland, [a-z0-9, -]*xcb[a-z0-9, -]*\)
Wayland asked for, no compositor, with a working X display|$PYRLAX|QT_QPA_PLATFORM=wayland DISPLAY=$X_DISPLAY XDG_RUNTIME_DIR=$RUNTIME| \(QT_QPA_PLATFORM=wayland\): Wayland: no compositor at $RUNTIME/wayland-0
the framebuffer asked for, with no framebuffer device|$PYRLAX|QT_QPA_PLATFORM=linuxfb:fb=$E2E_TMP/fb0 XDG_RUNTIME_DIR=$RUNTIME| \(QT_QPA_PLATFORM=linuxfb:fb=$E2E_TMP/fb0\): linuxfb: no screen \(Failed to open framebuffer $E2E_TMP/fb0 \(No such file or directory\)\)
an 8-bit PseudoColor screen only|$PYRLAX|DISPLAY=$PSEUDO_COLOUR XDG_RUNTIME_DIR=$RUNTIME|: the screen of display $PSEUDO_COLOUR offers no true-colour visual, and Qt cannot paint through its 8-bit one
TABLE

# A scale the windows cannot be used at: one warning line, then the menu at
# scale 1, its stored outer size, and a normal end through "Выход".
# QT_SCALE_FACTOR | the warning, or nothing for a usable scale
while IFS='|' read -r scale warned; do
    e2e_log "QT_SCALE_FACTOR=$scale"
    DISPLAY=$X_DISPLAY XDG_RUNTIME_DIR=$RUNTIME QT_SCALE_FACTOR=$scale \
        e2e_start_app "$PYRLAX"
    menu=$(e2e_window Pyrlax)
    read -r _ _ width height < <(e2e_outer_geometry "$menu")
    if [ -n "$warned" ]; then
        [ "$width $height" = "441 224" ] || e2e_fail "scale $scale: the menu is $width x $height"
    else
        [ "$width" -gt 441 ] || e2e_fail "scale $scale: the menu is not scaled ($width x $height)"
    fi
    e2e_click "$menu" menu.exit "$width" 441
    e2e_wait_exit 10 || e2e_fail "scale $scale: the program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "scale $scale: exit status $EXIT_STATUS"
    if [ -n "$warned" ]; then
        [ "$(cat "$E2E_TMP/app.log")" = "pyrlax: ignoring QT_SCALE_FACTOR=$scale, which is not a scale from 0.5 to 8; the windows open at scale 1" ] ||
            e2e_fail "scale $scale: stderr reads: $(cat "$E2E_TMP/app.log")"
    else
        [ ! -s "$E2E_TMP/app.log" ] || e2e_fail "scale $scale: stderr reads: $(cat "$E2E_TMP/app.log")"
    fi
done <<'TABLE'
0|warned
0.01|warned
1e9|warned
nan|warned
-1|warned
1.5|
TABLE
echo "start-up messages e2e passed"
