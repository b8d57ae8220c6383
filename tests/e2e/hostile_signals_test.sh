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
