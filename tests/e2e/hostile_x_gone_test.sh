# SPDX-License-Identifier: GPL-3.0-or-later
# The X server goes away in the middle of a game: the program ends by itself
# soon after, with a failure status but no crash, and says so on stderr; it
# neither spins nor hangs. In the sanitizer build it also ends with no
# sanitizer report.
source "$(dirname "$0")/lib.sh"

# Game 0's lamp is lit (not black) in a fresh screenshot.
lamp_lit() {
    local x y
    read -r x y < <(e2e_client_origin "$game")
    e2e_shot "$E2E_TMP/lamp.png"
    [ "$(e2e_lamp_kind "$E2E_TMP/lamp.png" "$x" "$y")" != 0 ]
}

# A fire burns in one of game 1's slots in a fresh screenshot.
fire_burns() {
    local x y
    read -r x y < <(e2e_client_origin "$game")
    e2e_shot "$E2E_TMP/fire.png"
    e2e_fire_slot "$E2E_TMP/fire.png" "$x" "$y" >/dev/null
}

# Kills the X server with a signal and checks that the program ends.
server_goes() {
    local signal=$1
    e2e_running || e2e_fail "the program ended before the server went"
    kill "-$signal" "$XVFB_PID"
    wait "$XVFB_PID" 2>/dev/null || true
    # A killed server leaves its socket file behind, which the next server to
    # take the display number replaces: removed here, it could already be that
    # server's.
    unset DISPLAY
    e2e_wait_exit 10 || e2e_fail "the program still runs 10 s after the server went ($signal)"
    [ "$EXIT_STATUS" != 0 ] || e2e_fail "exit status 0 after losing the server ($signal)"
    [ "$EXIT_STATUS" -lt 128 ] ||
        e2e_fail "killed by signal $((EXIT_STATUS - 128)) after losing the server ($signal)"
    e2e_no_sanitizer_report
    # Qt's X11 platform says so before it exits, and the X library too when
    # it is the first to meet the broken connection.
    [ -s "$E2E_TMP/app.log" ] || e2e_fail "nothing said after losing the server ($signal)"
    e2e_log "ended with status $EXIT_STATUS"
}

e2e_log "game 0 running, the server is terminated"
e2e_start_x
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.game0
game=$(e2e_window 0) || e2e_fail "game 0 did not open"
e2e_click "$game" game0.start
e2e_wait_for 5 lamp_lit || e2e_fail "no fire was lit after Start"
server_goes TERM

e2e_log "game 1 running, the server is killed outright"
e2e_start_x
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.game1
game=$(e2e_window 1) || e2e_fail "game 1 did not open"
e2e_click "$game" game1.start
e2e_wait_for 5 fire_burns || e2e_fail "no fire appeared after Start"
server_goes KILL
echo "X server gone e2e passed"
