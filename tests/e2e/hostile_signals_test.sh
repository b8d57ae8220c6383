# SPDX-License-Identifier: GPL-3.0-or-later
# Termination signals in the middle of a game, as a logout or Ctrl+C sends
# them: the program ends through its event loop with status 0 and leaves no
# window behind. A signal it was started with ignored stays ignored, and other
# signals keep their default action.
source "$(dirname "$0")/lib.sh"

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

# Sends SIGTERM 1 ms after the program's own first instruction, which holds
# the termination signals back until their handler is in place (the dynamic
# loader's work before it, on which no program can act, is left out), and
# prints the exit status.
term_at_start() {
    /usr/bin/python3 - "$PYRLAX" <<'PY'
import signal, subprocess, sys, time

program = subprocess.Popen([sys.argv[1]])
deadline = time.monotonic() + 10
while time.monotonic() < deadline:
    try:
        with open(f"/proc/{program.pid}/status") as status:
            held = [int(line.split()[1], 16) for line in status if line.startswith("SigBlk:")]
    except OSError:
        held = []
    if held and held[0] & (1 << (signal.SIGTERM - 1)):
        break
    time.sleep(0.0001)
else:
    print("SIGTERM was never held back")
time.sleep(0.001)
program.send_signal(signal.SIGTERM)
print(program.wait())
PY
}

e2e_log "SIGTERM 1 ms into the start-up"
for _ in 1 2 3 4 5; do
    status=$(term_at_start)
    [ "$status" = 0 ] || e2e_fail "SIGTERM 1 ms into the start-up: $status"
done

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
