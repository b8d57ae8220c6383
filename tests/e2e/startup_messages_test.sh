# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up where no window can be opened: the program says so in one line on
# stderr that names what it tried and why that failed, and ends with status 1,
# without a crash, a hang or a core dump. The platforms without a desktop
# (offscreen, minimal) run the game headless, the program silent, until
# SIGTERM ends it with status 0. A screen scale the windows cannot be used at
# is ignored with a one-line warning, and the windows open at scale 1. Where no session bus runs, the program
# starts none: nothing of it is left running and nothing is written under HOME.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/link_recorder.sh"
e2e_need dbus-launch xdg-mime
e2e_need_python socket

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
xdpyinfo | grep -Eq 'class: +TrueColor' || e2e_fail "the 8-bit server lists no TrueColor visual"
e2e_start_x 24
X_DISPLAY=$DISPLAY
# An X server that asks for a cookie (it takes every cookie in its file,
# whatever display the entry names), and a file with the wrong one for it.
xauth -f "$E2E_TMP/server.auth" add :0 MIT-MAGIC-COOKIE-1 0123456789abcdef0123456789abcdef
Xvfb -displayfd 3 -auth "$E2E_TMP/server.auth" -nolisten tcp 3>"$E2E_TMP/auth.display" \
    >"$E2E_TMP/auth.log" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_for 10 grep -qx '[0-9][0-9]*' "$E2E_TMP/auth.display" || e2e_fail "the X server with a cookie did not start"
AUTH_DISPLAY=":$(cat "$E2E_TMP/auth.display")"
xauth -f "$E2E_TMP/wrong.auth" add "$AUTH_DISPLAY" MIT-MAGIC-COOKIE-1 fedcba9876543210fedcba9876543210

# A socket that stands for a server that accepts and never answers, on an X
# display number of its own and as a compositor's.
python3 - "$E2E_TMP/silent" >"$E2E_TMP/silent.log" 2>&1 <<'PY' &
import os, select, signal, socket, sys

signal.signal(signal.SIGTERM, lambda *_: sys.exit())
os.makedirs(sys.argv[1], mode=0o700)
for number in range(1000, 2000):
    x = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
    try:
        x.bind(f"\0/tmp/.X11-unix/X{number}")
        break
    except OSError:
        x.close()
silent = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
silent.bind(sys.argv[1] + "/wayland-silent")
for listening in (x, silent):
    listening.listen(16)
with open(sys.argv[1] + "/display", "w") as out:
    out.write(f":{number}\n")
held = []
while True:
    for listening in select.select([x, silent], [], [])[0]:
        held.append(listening.accept()[0])
PY
E2E_PIDS+=($!)
e2e_wait_for 10 test -s "$E2E_TMP/silent/display" || e2e_fail "no silent sockets: $(cat "$E2E_TMP/silent.log")"
SILENT_DISPLAY=$(cat "$E2E_TMP/silent/display")
touch "$E2E_TMP/silent/wayland-file"

# A runtime directory with no compositor's socket in it, and one with a
# socket that a compositor would listen on.
RUNTIME="$E2E_TMP/runtime"
COMPOSITOR_RUNTIME="$E2E_TMP/compositor"
mkdir -m 700 "$COMPOSITOR_RUNTIME"
python3 -c 'import signal, socket, sys
listening = socket.socket(socket.AF_UNIX)
listening.bind(sys.argv[1])
listening.listen()
signal.pause()' "$COMPOSITOR_RUNTIME/wayland-0" &
E2E_PIDS+=($!)
e2e_wait_for 10 test -S "$COMPOSITOR_RUNTIME/wayland-0" || e2e_fail "no socket in $COMPOSITOR_RUNTIME"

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
cp "$(realpath "$PYRLAX")" "$E2E_TMP/no-wayland/pyrlax"
NO_WAYLAND_PLUGIN="$E2E_TMP/no-wayland/pyrlax"
qt_conf="$E2E_TMP/no-wayland/qt.conf"
printf '[Paths]\nPlugins=%s\n' "$E2E_TMP/no-wayland/plugins" >"$qt_conf"

# A crash would leave its core in the working directory.
PYRLAX=$(realpath "$PYRLAX")
cd "$E2E_TMP"
ulimit -c unlimited 2>/dev/null || true

# Runs the program with nothing of the test's session but the settings given,
# and a temporary folder of its own, which it is to leave empty; its status
# goes to STATUS, its output to $E2E_TMP/out and $E2E_TMP/err.
PROGRAM_TMP="$E2E_TMP/program-tmp"
mkdir "$PROGRAM_TMP"
run_program() {
    local program=$1 seconds=$2
    shift 2
    STATUS=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE -u XDG_RUNTIME_DIR \
        TMPDIR="$PROGRAM_TMP" "$@" timeout "$seconds" "$program" >"$E2E_TMP/out" 2>"$E2E_TMP/err" \
        </dev/null || STATUS=$?
    [ -z "$(ls -A "$PROGRAM_TMP")" ] || e2e_fail "left in its temporary folder: $(ls -A "$PROGRAM_TMP")"
}

# The one line on stderr, or a failure.
one_line() {
    local what=$1 lines
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$what: output on stdout: $(cat "$E2E_TMP/out")"
    lines=$(wc -l <"$E2E_TMP/err")
    [ "$lines" = 1 ] || e2e_fail "$what: $lines lines on stderr: $(cat "$E2E_TMP/err")"
    cat "$E2E_TMP/err"
}

# The settings of a table row, split on spaces; \x20 is a space within one.
read_settings() {
    local setting
    environment=()
    read -r -a words <<<"$1"
    for setting in ${words[@]+"${words[@]}"}; do
        environment+=("$(printf '%b' "$setting")")
    done
}

# what | program | environment settings | the line on stderr, after "pyrlax: cannot open a window on the desktop" (an extended regular expression)
while IFS='|' read -r what program settings expected; do
    e2e_log "$what"
    read_settings "$settings"
    run_program "$program" 30 ${environment[@]+"${environment[@]}"}
    [ "$STATUS" != 124 ] || e2e_fail "$what: the program hung"
    [ "$STATUS" -lt 128 ] || e2e_fail "$what: killed by signal $((STATUS - 128))"
    [ "$STATUS" = 1 ] || e2e_fail "$what: exit status $STATUS"
    ! compgen -G "$E2E_TMP/core*" >/dev/null || e2e_fail "$what: a core file was left"
    line=$(one_line "$what")
    [[ $line =~ ^"pyrlax: cannot open a window on the desktop"$expected$ ]] ||
        e2e_fail "$what: the line reads: $line"
    e2e_log "$line"
done <<TABLE
no display set|$PYRLAX||: could not connect to display
an empty display|$PYRLAX|DISPLAY=|: could not connect to display
a display name that is no display|$PYRLAX|DISPLAY=garbage|: could not connect to display garbage
a display with no server|$PYRLAX|DISPLAY=$NO_SERVER|: could not connect to display $NO_SERVER
a display whose server never answers|$PYRLAX|DISPLAY=$SILENT_DISPLAY|: no answer from it within 10 s
the wrong cookie|$PYRLAX|DISPLAY=$AUTH_DISPLAY XAUTHORITY=$E2E_TMP/wrong.auth|: could not connect to display $AUTH_DISPLAY \(Invalid MIT-MAGIC-COOKIE-1 key\)
no cookie file|$PYRLAX|DISPLAY=$AUTH_DISPLAY XAUTHORITY=$E2E_TMP/absent/Xauthority|: could not connect to display $AUTH_DISPLAY \(Authorization required, but no authorization protocol specified\)
X11 asked for, no display set|$PYRLAX|QT_QPA_PLATFORM=xcb| \(QT_QPA_PLATFORM=xcb\): could not connect to display
X11 asked for, a display with no server|$PYRLAX|QT_QPA_PLATFORM=xcb DISPLAY=$NO_SERVER| \(QT_QPA_PLATFORM=xcb\): could not connect to display $NO_SERVER
a Wayland session with no compositor|$PYRLAX|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-none XDG_RUNTIME_DIR=$RUNTIME|: Failed to create wl_display \(No such file or directory\)
a Wayland display named, no runtime directory|$PYRLAX|WAYLAND_DISPLAY=wayland-none|: Failed to create wl_display \(No such file or directory\)
a Wayland display that is a file|$PYRLAX|WAYLAND_DISPLAY=wayland-file XDG_RUNTIME_DIR=$E2E_TMP/silent|: Failed to create wl_display \(Connection refused\)
a compositor that never answers|$PYRLAX|WAYLAND_DISPLAY=wayland-silent XDG_RUNTIME_DIR=$E2E_TMP/silent|: no answer from it within 10 s
a Wayland session without Qt's Wayland plugin|$NO_WAYLAND_PLUGIN|XDG_SESSION_TYPE=wayland WAYLAND_DISPLAY=wayland-0 XDG_RUNTIME_DIR=$COMPOSITOR_RUNTIME|: Could not find the Qt platform plugin "wayland" in ""
an unknown platform asked for, with a working X display|$PYRLAX|QT_QPA_PLATFORM=bogus DISPLAY=$X_DISPLAY| \(QT_QPA_PLATFORM=bogus\): Could not find the Qt platform plugin "bogus" in ""
X11 then an unknown platform, no display set|$PYRLAX|QT_QPA_PLATFORM=xcb;bogus| \(QT_QPA_PLATFORM=xcb;bogus\): could not connect to display
a Wayland session with XWayland, neither there|$PYRLAX|DISPLAY=$NO_SERVER WAYLAND_DISPLAY=wayland-none XDG_RUNTIME_DIR=$RUNTIME|: could not connect to display $NO_SERVER
Wayland asked for, no compositor, with a working X display|$PYRLAX|QT_QPA_PLATFORM=wayland DISPLAY=$X_DISPLAY XDG_RUNTIME_DIR=$RUNTIME| \(QT_QPA_PLATFORM=wayland\): Failed to create wl_display \(No such file or directory\)
the framebuffer asked for, with no framebuffer device|$PYRLAX|QT_QPA_PLATFORM=linuxfb:fb=$E2E_TMP/fb0 XDG_RUNTIME_DIR=$RUNTIME| \(QT_QPA_PLATFORM=linuxfb:fb=$E2E_TMP/fb0\): Failed to open framebuffer $E2E_TMP/fb0 \(No such file or directory\)
an 8-bit screen, PseudoColor by default, TrueColor beside|$PYRLAX|DISPLAY=$PSEUDO_COLOUR XDG_RUNTIME_DIR=$RUNTIME|: Qt cannot paint on the 8-bit screen of display $PSEUDO_COLOUR
a screen number the X server lacks|$PYRLAX|DISPLAY=$X_DISPLAY.7|: could not connect to display $X_DISPLAY.7
QT_QPA_PLATFORM of separators alone|$PYRLAX|QT_QPA_PLATFORM=; DISPLAY=$X_DISPLAY| \(QT_QPA_PLATFORM=;\): This application failed to start because no Qt platform plugin could be initialized.
QT_QPA_PLATFORM of an option mark alone|$PYRLAX|QT_QPA_PLATFORM=: DISPLAY=$X_DISPLAY| \(QT_QPA_PLATFORM=:\): This application failed to start because no Qt platform plugin could be initialized.
a platform name with a space, which Qt keeps|$PYRLAX|QT_QPA_PLATFORM=\x20xcb DISPLAY=$X_DISPLAY| \(QT_QPA_PLATFORM= xcb\): Could not find the Qt platform plugin " xcb" in ""
TABLE

# A crash or an abort while the start-up holds what is said: what was held
# (here Qt's plugin loader's words, before the display that never answers
# holds the start-up) reaches stderr before the end. The program's stderr is
# the held file (unnamed: its link reads "(deleted)") until then, so the
# signal is sent once that is there and has grown.
for signal in ABRT SEGV BUS; do
    e2e_log "SIG$signal while the start-up holds its output"
    (
        ulimit -c 0
        exec env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$SILENT_DISPLAY" \
            XDG_RUNTIME_DIR="$RUNTIME" QT_LOGGING_RULES='qt.core.plugin.*.debug=true' "$PYRLAX"
    ) >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null &
    APP_PID=$!
    e2e_wait_for 10 sh -c "readlink /proc/$APP_PID/fd/2 | grep -q '(deleted)\$' && test -s /proc/$APP_PID/fd/2" ||
        e2e_fail "SIG$signal: nothing was held"
    kill "-$signal" "$APP_PID"
    e2e_wait_exit 10 || e2e_fail "SIG$signal: the program still runs 10 s later"
    # A sanitizer takes SIGSEGV and SIGBUS itself, reports and exits with 1.
    [ "$EXIT_STATUS" = $((128 + $(kill -l "$signal"))) ] || grep -q '^==[0-9]*==' "$E2E_TMP/err" ||
        e2e_fail "SIG$signal: exit status $EXIT_STATUS: $(cat "$E2E_TMP/err")"
    head -n 1 "$E2E_TMP/err" | grep -q '^qt\.core\.plugin' ||
        e2e_fail "SIG$signal: what was held did not come first: $(head -n 3 "$E2E_TMP/err")"
done

# The platforms with no desktop: the game runs headless until SIGTERM ends it
# as "Выход" does, with status 0. The program itself says nothing there, not
# even of fonts, which no window shows (Qt's minimal platform reads none);
# only Qt may, of what its platform cannot do (raise a window).
# QT_QPA_PLATFORM | other settings
while IFS='|' read -r platform settings; do
    e2e_log "headless on $platform ${settings:-with no display}"
    read_settings "$settings"
    env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_SESSION_TYPE QT_QPA_PLATFORM="$platform" \
        XDG_RUNTIME_DIR="$RUNTIME" ${environment[@]+"${environment[@]}"} "$PYRLAX" \
        >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null &
    APP_PID=$!
    sleep 1
    e2e_running || e2e_fail "$platform: the program ended by itself: $(cat "$E2E_TMP/err")"
    kill -TERM "$APP_PID"
    e2e_wait_exit 10 || e2e_fail "$platform: the program still runs 10 s after SIGTERM"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "$platform: exit status $EXIT_STATUS: $(cat "$E2E_TMP/err")"
    ! compgen -G "$E2E_TMP/core*" >/dev/null || e2e_fail "$platform: a core file was left"
    [ ! -s "$E2E_TMP/out" ] || e2e_fail "$platform: output on stdout: $(cat "$E2E_TMP/out")"
    ! grep -q '^pyrlax:' "$E2E_TMP/err" || e2e_fail "$platform: stderr reads: $(cat "$E2E_TMP/err")"
done <<TABLE
offscreen|
offscreen|DISPLAY=$X_DISPLAY
offscreen;xcb|DISPLAY=$X_DISPLAY
minimal|
minimal|DISPLAY=$X_DISPLAY
TABLE

# Screen scales, however they are set: QT_SCALE_FACTOR times the screen's
# own factor in QT_SCREEN_SCALE_FACTORS (a list, or name=factor pairs; Xvfb's
# one screen is named "screen"), QT_FONT_DPI, or Xft.dpi in the root window's
# resources. Where the menu would not fit the screen's 1024 x 768, or would be
# under half its size, one warning line, then the menu at scale 1, its stored
# outer size, game 1 drawn as at a normal start, and a normal end through
# "Выход". An empty variable is no setting.
game1_shot() {
    local menu=$1 game
    e2e_click "$menu" menu.game1
    game=$(e2e_window 1) || e2e_fail "$2: game 1 did not open"
    sleep 0.5
    import -window "$game" "$E2E_TMP/$3"
    e2e_click "$game" game1.close
    e2e_wait_for 10 sh -c "xdotool search --onlyvisible --pid $APP_PID --name '^Pyrlax\$' >/dev/null" ||
        e2e_fail "$2: the menu did not come back"
}
e2e_start_app env DISPLAY="$X_DISPLAY" XDG_RUNTIME_DIR="$RUNTIME" "$PYRLAX"
game1_shot "$(e2e_window Pyrlax)" "at scale 1" game1-scale1.png
kill -TERM "$APP_PID"
e2e_wait_exit 10 || e2e_fail "the program did not end after SIGTERM"
# settings | Xft.dpi | the menu (stored: its stored size; larger: scaled up) | the scale warned of, and why, or nothing
while IFS='|' read -r settings xft_dpi menu_size warned; do
    what=${settings:-Xft.dpi: $xft_dpi}
    e2e_log "$what"
    read_settings "$settings"
    if [ -n "$xft_dpi" ]; then
        # As xrdb writes it, a tab after the colon.
        DISPLAY=$X_DISPLAY xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
            "$(printf 'Xft.dpi:\t%s' "$xft_dpi")"
    fi
    e2e_start_app env DISPLAY="$X_DISPLAY" XDG_RUNTIME_DIR="$RUNTIME" "${environment[@]}" "$PYRLAX"
    menu=$(e2e_window Pyrlax)
    read -r _ _ width height < <(e2e_outer_geometry "$menu")
    read -r _ _ stored_width stored_height <<<"${E2E_WINDOWS[menu.outer]}"
    if [ "$menu_size" = stored ]; then
        [ "$width $height" = "$stored_width $stored_height" ] || e2e_fail "$what: the menu is $width x $height"
        game1_shot "$menu" "$what" game1.png
        difference=$(compare -metric AE "$E2E_TMP/game1-scale1.png" "$E2E_TMP/game1.png" null: 2>&1 || true)
        [ "$difference" = 0 ] || e2e_fail "$what: game 1 differs from scale 1 in $difference pixels"
    else
        [ "$width" -gt "$stored_width" ] || e2e_fail "$what: the menu is not scaled ($width x $height)"
    fi
    e2e_click "$menu" menu.close "$width" "$stored_width"
    e2e_wait_exit 10 || e2e_fail "$what: the program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "$what: exit status $EXIT_STATUS"
    if [ -n "$warned" ]; then
        [ "$(cat "$E2E_TMP/app.log")" = "pyrlax: at a screen scale of $warned; they open at scale 1" ] ||
            e2e_fail "$what: stderr reads: $(cat "$E2E_TMP/app.log")"
    else
        [ ! -s "$E2E_TMP/app.log" ] || e2e_fail "$what: stderr reads: $(cat "$E2E_TMP/app.log")"
    fi
    [ -z "$xft_dpi" ] || DISPLAY=$X_DISPLAY xprop -root -remove RESOURCE_MANAGER
done <<'TABLE'
QT_SCALE_FACTOR=0||stored|0 the windows are too small to read
QT_SCALE_FACTOR=0.01||stored|0.01 the windows are too small to read
QT_SCALE_FACTOR=1e9||stored|1e+09 the windows are too large for the screen
QT_SCALE_FACTOR=nan||stored|nan the windows cannot be drawn
QT_SCALE_FACTOR=-1||stored|-1 the windows are too small to read
QT_SCALE_FACTOR=1.5||larger|
QT_SCALE_FACTOR=||stored|
QT_SCREEN_SCALE_FACTORS=0.1||stored|0.1 the windows are too small to read
QT_SCREEN_SCALE_FACTORS=100||stored|100 the windows are too large for the screen
QT_SCREEN_SCALE_FACTORS=screen=0.1||stored|0.1 the windows are too small to read
QT_SCREEN_SCALE_FACTORS=1;0.1||stored|
QT_SCALE_FACTOR=0.5 QT_SCREEN_SCALE_FACTORS=0.2||stored|0.1 the windows are too small to read
QT_SCREEN_SCALE_FACTORS=1.5||larger|
QT_SCREEN_SCALE_FACTORS=3||stored|3 the windows are too large for the screen
QT_SCALE_FACTOR=0.5 QT_SCREEN_SCALE_FACTORS=3||larger|
QT_FONT_DPI=900||stored|9.375 the windows are too large for the screen
QT_FONT_DPI=700||stored|7.29167 the windows are too large for the screen
QT_FONT_DPI=192||larger|
QT_FONT_DPI=30||stored|0.3125 the windows are too small to read
QT_FONT_DPI=1||stored|0.0104167 the windows are too small to read
|2000|stored|20.8333 the windows are too large for the screen
|1|stored|0.0104167 the windows are too small to read
|144|larger|
TABLE

# No runtime directory named: the program says nothing of it, and leaves
# nothing in its temporary folder; so too where Wayland, asked for first,
# cannot start without one and X11 does.
for platform in xcb "wayland;xcb"; do
    what="no runtime directory named, QT_QPA_PLATFORM=$platform"
    e2e_log "$what"
    e2e_start_app env -u XDG_RUNTIME_DIR TMPDIR="$PROGRAM_TMP" QT_QPA_PLATFORM="$platform" \
        WAYLAND_DISPLAY=wayland-0 DISPLAY="$X_DISPLAY" "$PYRLAX"
    e2e_click "$(e2e_window Pyrlax)" menu.close
    e2e_wait_exit 10 || e2e_fail "$what: the program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "$what: exit status $EXIT_STATUS"
    [ ! -s "$E2E_TMP/app.log" ] || e2e_fail "$what: stderr reads: $(cat "$E2E_TMP/app.log")"
    [ -z "$(ls -A "$PROGRAM_TMP")" ] || e2e_fail "$what: left in its temporary folder: $(ls -A "$PROGRAM_TMP")"
done

# A runtime directory that cannot be made: Qt's warning, as Qt words it, and
# the game goes on.
e2e_log "a runtime directory that cannot be made"
# Its parent is a folder of the test's own that no one makes.
e2e_start_app env DISPLAY="$X_DISPLAY" XDG_RUNTIME_DIR="$E2E_TMP/absent/x" "$PYRLAX"
menu=$(e2e_window Pyrlax)
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "no runtime directory: the program did not end after Выход"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "no runtime directory: exit status $EXIT_STATUS"
[ "$(cat "$E2E_TMP/app.log")" = "QStandardPaths: error creating runtime directory '$E2E_TMP/absent/x' (No such file or directory)" ] ||
    e2e_fail "no runtime directory: stderr reads: $(cat "$E2E_TMP/app.log")"

# No session bus: DBUS_SESSION_BUS_ADDRESS unset or empty (which libdbus takes
# as unset) and no bus socket in the runtime directory, where libdbus would
# have dbus-launch start one for the accessibility bridge. Every process the
# program starts inherits a mark in its environment; after "Выход" none with
# it runs, and the private HOME stays empty.
command -v dbus-launch >/dev/null ||
    e2e_fail "dbus-launch is not installed (dbus-x11; install-deps.sh installs it)"
for address in unset empty; do
    e2e_log "no session bus, the address $address"
    bus=(-u DBUS_SESSION_BUS_ADDRESS)
    [ "$address" = unset ] || bus=(DBUS_SESSION_BUS_ADDRESS=)
    mark="PYRLAX_E2E_MARK=$$-$RANDOM"
    mkdir "$E2E_TMP/home-$address"
    e2e_start_app env "${bus[@]}" DISPLAY="$X_DISPLAY" XDG_RUNTIME_DIR="$RUNTIME" \
        HOME="$E2E_TMP/home-$address" "$mark" "$PYRLAX"
    menu=$(e2e_window Pyrlax)
    e2e_click "$menu" menu.close
    e2e_wait_exit 10 || e2e_fail "no session bus ($address): the program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "no session bus ($address): exit status $EXIT_STATUS"
    sleep 0.5
    left=$(grep -lsa "$mark" /proc/[0-9]*/environ | cut -d/ -f3 | xargs -r ps -o pid=,args= -p || true)
    [ -z "$left" ] || e2e_fail "no session bus ($address): left running: $left"
    [ -z "$(find "$E2E_TMP/home-$address" -mindepth 1)" ] ||
        e2e_fail "no session bus ($address): written under HOME: $(find "$E2E_TMP/home-$address" -mindepth 1 | head -n 3)"
done
# The programs the game starts inherit the environment it was started with:
# after a start again at scale 1 with no session bus (the scale as given, no
# settings for scale 1, no address of no bus), and in a Wayland session on
# XWayland with no runtime directory (no platform or event loop of Qt's
# chosen, no runtime directory of the program's).
e2e_start_link_recorder
ours() { grep -E '^(QT_|DBUS_SESSION_BUS_ADDRESS=|XDG_RUNTIME_DIR=|PYRLAX_)' | sort || true; }
while IFS='|' read -r what settings; do
    e2e_log "what the link opener inherits: $what"
    read_settings "$settings"
    # env takes its -u options before any setting.
    given=(-u DBUS_SESSION_BUS_ADDRESS -u QT_NO_GLIB "${environment[@]}" DISPLAY="$X_DISPLAY")
    : >"$RECORDED"
    e2e_start_app env "${given[@]}" "$PYRLAX"
    menu=$(e2e_window Pyrlax)
    e2e_click "$menu" menu.about
    about=$(e2e_window "${E2E_TITLES[about]}") || e2e_fail "$what: the about window did not open"
    e2e_click "$about" about.site
    e2e_wait_for 10 test -s "$RECORDED" || e2e_fail "$what: the site's link did not reach the recorder"
    expected=$(env "${given[@]}" env | ours)
    inherited=$(ours <"$RECORDED_ENVIRONMENT")
    [ "$inherited" = "$expected" ] ||
        e2e_fail "$what: the link opener inherited: $inherited; the game was given: $expected"
    kill -TERM "$APP_PID"
    e2e_wait_exit 10 || e2e_fail "$what: the program did not end after SIGTERM"
done <<TABLE
an unusable scale, no session bus|QT_SCALE_FACTOR=0 XDG_RUNTIME_DIR=$RUNTIME
a Wayland session on XWayland, no runtime directory|-u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=$COMPOSITOR_RUNTIME/wayland-0
TABLE
echo "start-up messages e2e passed"
