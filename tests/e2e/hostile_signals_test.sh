# SPDX-License-Identifier: GPL-3.0-or-later
# Termination signals in the middle of a game, as a logout or Ctrl+C sends
# them, and at any moment of the start-up: the program ends through its event
# loop with status 0 and leaves no window behind. A signal it was started with
# ignored or blocked stays so, and other signals keep their default action.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/link_recorder.sh"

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

# Starts a program, sends it a signal a delay in ms after the exec (Popen
# returns once the exec has succeeded) or, with "held", after the program
# shows the signal blocked, and prints its exit status. A process that has run
# none of its own code at that moment (on a loaded machine the kernel can take
# longer than the delay to run it) can hold nothing yet: still inside the
# exec, or the launcher before its first instruction, which blocks the
# signals on x86-64. Then the signal goes as soon as it holds it, and a line
# on stderr says so.
signal_at_start() {
    /usr/bin/python3 - "$@" <<'PY'
import os, platform, signal, subprocess, sys, time

program, name, delay, start = sys.argv[1], sys.argv[2], float(sys.argv[3]), sys.argv[4]
number = signal.Signals["SIG" + name]
bit = 1 << (number - 1)
# Inherited as the default action, whatever this test was started with.
signal.signal(number, signal.SIG_DFL)


def held_or_caught():
    """Whether the child blocks the signal or has its handler in place."""
    try:
        with open(f"/proc/{child.pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
    except OSError:
        return False
    return any(int(fields.get(key, "0"), 16) & bit for key in ("SigBlk", "SigCgt"))


# execve's number, as /proc/PID/syscall names the call a process is in.
EXECVE = {"x86_64": "59", "aarch64": "221"}.get(platform.machine())


def in_exec():
    """Whether the child is still inside the exec that Popen saw succeed."""
    try:
        with open(f"/proc/{child.pid}/syscall") as call:
            return call.read().split()[0] == EXECVE
    except (OSError, IndexError):
        return False


def not_started():
    """Whether the child has run none of its own code since the exec."""
    if in_exec():
        return True
    try:
        return os.readlink(f"/proc/{child.pid}/exe") == os.path.realpath(program)
    except OSError:
        return False


def wait_held():
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if held_or_caught():
            return True
        time.sleep(0.0001)
    print(f"SIG{name} was never held back")
    return False


child = subprocess.Popen([program])
if start == "held":
    wait_held()
time.sleep(delay / 1000)
if start == "exec" and not held_or_caught() and not_started():
    print(f"SIG{name} {delay:g} ms after the exec: not started yet; sent once it holds",
          file=sys.stderr)
    wait_held()
child.send_signal(number)
try:
    print(child.wait(timeout=30))
except subprocess.TimeoutExpired:
    child.kill()
    print(f"still running 30 s after SIG{name}")
PY
}

# Through the launcher, counted from the exec: the signals are blocked before
# any dynamic loader runs, so no moment of the start-up is left open.
for delay in 1 5 20; do
    for signal in TERM INT HUP; do
        e2e_log "SIG$signal $delay ms after the exec"
        status=$(signal_at_start "$PYRLAX" "$signal" "$delay" exec)
        [ "$status" = 0 ] || e2e_fail "SIG$signal $delay ms after the exec: $status"
    done
done
# The program started directly, without the launcher, holds them from its
# own first instruction (its .preinit_array, after the dynamic loader's work).
if [ -n "$PYRLAX_PROGRAM" ]; then
    for signal in TERM INT HUP; do
        e2e_log "SIG$signal 1 ms after the program started directly holds it"
        status=$(signal_at_start "$PYRLAX_PROGRAM" "$signal" 1 held)
        [ "$status" = 0 ] || e2e_fail "SIG$signal 1 ms after the direct start held it: $status"
    done
fi

e2e_log "started with SIGHUP blocked: it stays blocked through the launcher"
e2e_start_link_recorder
mark="PYRLAX_E2E_MARK=$$-$RANDOM"
# shellcheck disable=SC2016 # Python's own argument
start_game env "$mark" /usr/bin/python3 -c 'import os, signal, sys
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
# What the program starts (the links' opener) has its environment, without
# the launcher's word to the program.
e2e_click "$(e2e_window 0)" game0.exit
menu=$(e2e_window Pyrlax) || e2e_fail "game 0's exit did not return to the menu"
e2e_click "$menu" menu.about
about=$(e2e_window "О программе") || e2e_fail "the about window did not open"
e2e_click "$about" about.site
e2e_wait_for 10 test -s "$RECORDED" || e2e_fail "the site's link did not reach the recorder"
grep -qx "$mark" "$RECORDED_ENVIRONMENT" || e2e_fail "the opener's environment is not the program's"
! grep '^PYRLAX_HELD_SIGNALS=' "$RECORDED_ENVIRONMENT" ||
    e2e_fail "the program passes PYRLAX_HELD_SIGNALS on to what it starts"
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
