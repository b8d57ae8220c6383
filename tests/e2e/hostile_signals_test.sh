# SPDX-License-Identifier: GPL-3.0-or-later
# Termination signals in the middle of a game, as a logout or Ctrl+C sends
# them: the program ends through its event loop with status 0 and leaves no
# window behind; with the X server stopped it ends within a few seconds all
# the same. At any moment of the start-up one ends it at once, even while the
# start-up waits on a session bus that never answers; left alone, a start-up
# that waits on a bus goes on without accessibility after its bound. A signal
# it was started with ignored or blocked stays so, and other signals keep
# their default action.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/accessibility_bus.sh"
e2e_need_python signal dbus gi

# Starts the program with the shell's ignored signals restored (a shell's
# background job ignores SIGINT), opens game 0 and starts it.
start_game() {
    e2e_start_app env --default-signal=INT,QUIT "$@"
    local menu game
    menu=$(e2e_window Pyrlax)
    e2e_click "$menu" menu.game0
    game=$(e2e_window 0) || e2e_fail "game 0 did not open"
    e2e_click "$game" game0.start
}

no_window_left() { [ -z "$(xdotool search --pid "$APP_PID" 2>/dev/null)" ]; }

e2e_start_x
for signal in TERM INT HUP; do
    e2e_log "SIG$signal during a game"
    start_game "$PYRLAX"
    kill "-$signal" "$APP_PID"
    e2e_wait_exit 10 || e2e_fail "the program still runs 10 s after SIG$signal"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after SIG$signal"
    e2e_wait_for 5 no_window_left || e2e_fail "a window stayed after SIG$signal"
    e2e_no_sanitizer_report
done

# Starts the program, sends it a signal a delay in ms after the exec (Popen
# returns once the exec has succeeded) and prints how it ended: its exit
# status, "killed by SIGx", or that it still ran 10 s later.
signal_at_start() {
    /usr/bin/python3 - "$@" <<'PY'
import signal, subprocess, sys, time

program, name, delay = sys.argv[1], sys.argv[2], float(sys.argv[3])
number = signal.Signals["SIG" + name]
# Inherited as the default action, whatever this test was started with.
signal.signal(number, signal.SIG_DFL)
child = subprocess.Popen([program])
time.sleep(delay / 1000)
child.send_signal(number)
try:
    status = child.wait(timeout=10)
except subprocess.TimeoutExpired:
    child.kill()
    child.wait()
    print(f"still running 10 s after SIG{name}")
else:
    print(f"killed by {signal.Signals(-status).name}" if status < 0 else status)
PY
}

# At any moment of the start-up a signal ends the program at once: by the
# signal itself while the dynamic loader still loads Qt, with status 0 once
# the program's handler is in place.
for delay in 1 5 20 50 200; do
    for signal in TERM INT HUP; do
        e2e_log "SIG$signal $delay ms after the exec"
        status=$(signal_at_start "$PYRLAX" "$signal" "$delay")
        [ "$status" = 0 ] || [ "$status" = "killed by SIG$signal" ] ||
            e2e_fail "SIG$signal $delay ms after the exec: $status"
    done
done

# A session bus that accepts the connection and never answers holds the
# start-up inside Qt's accessibility bridge, before any window is up:
# SIGTERM ends it all the same, with status 0.
e2e_log "SIGTERM while the session bus never answers"
python3 - "$E2E_TMP/silent-bus" "$E2E_TMP/silent-bus.accepted" >"$E2E_TMP/silent-bus.log" 2>&1 <<'PY' &
import signal, socket, sys

signal.signal(signal.SIGTERM, lambda *_: sys.exit())
bus = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
bus.bind(sys.argv[1])
bus.listen(8)
held = []
while True:
    client, _ = bus.accept()
    held.append(client)
    with open(sys.argv[2], "a") as accepted:
        accepted.write("accepted\n")
PY
E2E_PIDS+=($!)
e2e_wait_for 10 test -S "$E2E_TMP/silent-bus" || e2e_fail "the silent bus did not start"
DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/silent-bus" QT_ACCESSIBILITY=1 \
    "$PYRLAX" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
e2e_wait_for 10 test -s "$E2E_TMP/silent-bus.accepted" ||
    e2e_fail "the program never connected to the silent bus"
sleep 1
e2e_running || e2e_fail "the program ended by itself on a silent bus: $(cat "$E2E_TMP/app.log")"
no_window_left || e2e_fail "a window is up although the bus never answered"
kill -TERM "$APP_PID"
e2e_wait_exit 5 || e2e_fail "the program still runs 5 s after SIGTERM on a silent bus"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after SIGTERM on a silent bus"

# Left alone, a start-up that waits on a bus goes on without it: one line,
# and the menu with accessibility off. The session bus never answers; the
# accessibility bus named in AT_SPI_BUS_ADDRESS never answers; the owner of
# org.a11y.Bus on a working session bus says accessibility is on and names
# an accessibility bus that never answers; that owner is stopped, so that
# every call to it waits for D-Bus's own 25 s timeout.
bus_off_line="pyrlax: no answer within 10 s from the session bus or the accessibility bus; the program starts again with accessibility off"
menu_after_bus_bound() {
    local what=$1 menu
    shift
    : >"$E2E_TMP/app.log" # before the start: the line is waited for below
    LANGUAGE=$E2E_LANGUAGE QT_ACCESSIBILITY=1 "$@" "$PYRLAX" >>"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    # The start-up's bound is 10 s; the menu may be mapped before it, unpainted.
    e2e_wait_for 20 test -s "$E2E_TMP/app.log" || e2e_fail "$what: no line within 20 s"
    menu=$(e2e_window Pyrlax) || e2e_fail "$what: no menu"
    [ "$(cat "$E2E_TMP/app.log")" = "$bus_off_line" ] || e2e_fail "$what: stderr reads: $(cat "$E2E_TMP/app.log")"
    e2e_click "$menu" menu.close
    e2e_wait_exit 10 || e2e_fail "$what: the program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "$what: exit status $EXIT_STATUS after Выход"
}
e2e_log "the session bus never answers"
menu_after_bus_bound "a silent session bus" env DBUS_SESSION_BUS_ADDRESS="unix:path=$E2E_TMP/silent-bus"
e2e_log "the accessibility bus named never answers"
menu_after_bus_bound "a silent AT_SPI_BUS_ADDRESS" env AT_SPI_BUS_ADDRESS="unix:path=$E2E_TMP/silent-bus"

e2e_start_session_bus
"$E2E_PYTHON" - "unix:path=$E2E_TMP/silent-bus" "$E2E_TMP/a11y-owner.ready" \
    >"$E2E_TMP/a11y-owner.log" 2>&1 <<'PY' &
import sys

import dbus
import dbus.service
from dbus.mainloop.glib import DBusGMainLoop
from gi.repository import GLib

DBusGMainLoop(set_as_default=True)
bus = dbus.SessionBus()
name = dbus.service.BusName("org.a11y.Bus", bus)


class Owner(dbus.service.Object):
    @dbus.service.method("org.a11y.Bus", out_signature="s")
    def GetAddress(self):
        return sys.argv[1]

    # org.a11y.Status: IsEnabled and ScreenReaderEnabled
    @dbus.service.method(dbus.PROPERTIES_IFACE, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        return dbus.Boolean(True, variant_level=1)


Owner(bus, "/org/a11y/bus")
open(sys.argv[2], "w").close()
GLib.MainLoop().run()
PY
OWNER_PID=$!
E2E_PIDS+=("$OWNER_PID")
e2e_wait_for 10 test -e "$E2E_TMP/a11y-owner.ready" || e2e_fail "org.a11y.Bus's owner did not start: $(cat "$E2E_TMP/a11y-owner.log")"
e2e_log "org.a11y.Bus names an accessibility bus that never answers"
menu_after_bus_bound "a silent accessibility bus from org.a11y.Bus" env
e2e_log "the owner of org.a11y.Bus is stopped"
kill -STOP "$OWNER_PID"
menu_after_bus_bound "a stopped owner of org.a11y.Bus" env
kill -CONT "$OWNER_PID"
unset DBUS_SESSION_BUS_ADDRESS

# An X server that is stopped answers nothing: the loop waits on it, and
# the signal ends the program all the same, within a few seconds.
for where in menu game; do
    e2e_log "SIGTERM with the X server stopped, in the $where"
    if [ "$where" = game ]; then
        start_game "$PYRLAX"
    else
        e2e_start_app "$PYRLAX"
        e2e_window Pyrlax >/dev/null
    fi
    kill -STOP "$XVFB_PID"
    kill -TERM "$APP_PID"
    e2e_wait_exit 6 || { kill -CONT "$XVFB_PID"; e2e_fail "the program still runs 6 s after SIGTERM with the X server stopped"; }
    kill -CONT "$XVFB_PID"
    [ "$EXIT_STATUS" = 0 ] || [ "$EXIT_STATUS" = $((128 + $(kill -l TERM))) ] ||
        e2e_fail "exit status $EXIT_STATUS after SIGTERM with the X server stopped"
done

e2e_log "started with SIGHUP blocked: it stays blocked"
# shellcheck disable=SC2016 # Python's own argument
start_game /usr/bin/python3 -c 'import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGHUP})
os.execv(sys.argv[1], sys.argv[1:])' "$PYRLAX"
blocked=$((16#$(awk '/^SigBlk:/ {print $2}' "/proc/$APP_PID/status")))
for signal in TERM INT HUP; do
    number=$(kill -l "$signal")
    [ $(((blocked >> (number - 1)) & 1)) = "$([ "$signal" = HUP ] && echo 1 || echo 0)" ] ||
        e2e_fail "blocked signals $(printf %x "$blocked"): SIG$signal is not as the starter left it"
done
kill -HUP "$APP_PID"
sleep 1
e2e_running || e2e_fail "SIGHUP ended a program started with it blocked"
kill -TERM "$APP_PID"
e2e_wait_exit 10 || e2e_fail "SIGTERM did not end it"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after SIGTERM"

e2e_log "started with SIGHUP ignored (nohup): a hang-up changes nothing"
# shellcheck disable=SC2016 # the inner shell expands its own argument
start_game bash -c 'trap "" HUP; exec "$0"' "$PYRLAX"
kill -HUP "$APP_PID"
sleep 1
e2e_running || e2e_fail "SIGHUP ended a program started with it ignored"
e2e_window 0 >/dev/null || e2e_fail "game 0 is gone after an ignored SIGHUP"
kill -TERM "$APP_PID"
e2e_wait_exit 10 || e2e_fail "SIGTERM did not end it"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after SIGTERM"

e2e_log "SIGUSR1 keeps its default action"
start_game "$PYRLAX"
kill -USR1 "$APP_PID"
e2e_wait_exit 10 || e2e_fail "SIGUSR1 did not end the program"
[ "$EXIT_STATUS" = $((128 + $(kill -l USR1))) ] || e2e_fail "exit status $EXIT_STATUS after SIGUSR1"
e2e_wait_for 5 no_window_left || e2e_fail "a window stayed after SIGUSR1"
echo "signals e2e passed"
