# SPDX-License-Identifier: GPL-3.0-or-later
# Game 0 on a real X server: open it from the menu, set the time for one fire,
# put out a few fires by reading the lamp's colour off the screen and pressing
# its digit, then stop pressing and see the game lost and stopped.
source "$(dirname "$0")/lib.sh"

# Boxes of the window: x y width height (client pixels).
COUNTER="172 104 40 32"
TIME_BOX="8 104 73 30"

# Cuts a box of the window out of a screenshot: client_crop SHOT OUT BOX.
client_crop() {
    local ox oy cx cy cw ch
    read -r ox oy < <(e2e_client_origin "$game")
    read -r cx cy cw ch <<<"$3"
    convert "$1" -crop "${cw}x${ch}+$((ox + cx))+$((oy + cy))" +repage "$2"
}
counter_crop() { client_crop "$1" "$2" "$COUNTER"; }

# Cuts the time box out of a fresh screenshot: time_box_shot OUT.
time_box_shot() {
    e2e_shot "$E2E_TMP/time.png"
    client_crop "$E2E_TMP/time.png" "$1" "$TIME_BOX"
}

# The time box after the keys typed into the focused box and a Tab out of it,
# with the pointer away from it, once two looks at it 0.2 s apart agree (its
# last state painted): time_box_after OUT KEY...
time_box_after() {
    local out=$1
    shift
    e2e_key "$@" Tab
    xdotool mousemove 0 0
    time_box_shot "$out"
    for _ in $(seq 25); do
        sleep 0.2
        time_box_shot "$E2E_TMP/time-again.png"
        pictures_differ "$out" "$E2E_TMP/time-again.png" || return 0
        mv "$E2E_TMP/time-again.png" "$out"
    done
    e2e_fail "the time box did not settle"
}

# Succeeds when two pictures differ.
pictures_differ() {
    local difference
    difference=$(compare -metric AE "$1" "$2" null: 2>&1 || true)
    [ "$difference" != 0 ]
}

# Red pixels of "Вы сгорели" / "на работе", over the lamp's upper half, in a
# screenshot.
loss_red() { e2e_client_count "$1" "$game" 96 56 60 30 'r>0.7 && g<0.3 && b<0.3'; }

# The fire kind the lamp shows in a screenshot (a fresh one if none is
# given): 1 red, 2 lime, 3 aqua, 0 dark.
lamp_kind() {
    local shot=${1:-$E2E_TMP/lamp.png} x y
    [ $# -gt 0 ] || e2e_shot "$shot"
    read -r x y < <(e2e_client_origin "$game")
    e2e_lamp_kind "$shot" "$x" "$y"
}

# Keeps a screenshot for a look afterwards when E2E_SHOTS names a folder.
keep_shot() {
    if [ -n "${E2E_SHOTS:-}" ]; then
        cp "$1" "$E2E_SHOTS/$2"
    fi
}

e2e_start_x
# The same fires in every run and language: a colour that the test does not
# know fails it every time, or never.
e2e_start_app e2e_fixed_draw "$PYRLAX"

menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.game0
game=$(e2e_window 0) || e2e_fail "the game window did not open"
geometry=$(e2e_outer_geometry "$game")
# Another window system's frame may differ (Wine's): it gives its own figures.
[ "$geometry" = "${E2E_GAME0_GEOMETRY:-${E2E_WINDOWS[game0.outer]}}" ] ||
    e2e_fail "game window outer geometry is $geometry"

# The idle window, once painted: black lamp on black, no loss message.
idle() { [ "$(lamp_kind "$E2E_TMP/idle.png")" = 0 ] && [ "$(loss_red "$E2E_TMP/idle.png")" -eq 0 ]; }
e2e_shot_until "$E2E_TMP/idle.png" 10 idle || true
keep_shot "$E2E_TMP/idle.png" game0-idle.png

idle_kind=$(lamp_kind "$E2E_TMP/idle.png")
[ "$idle_kind" = 0 ] || e2e_fail "the lamp is lit before a game (kind $idle_kind)"
[ "$(loss_red "$E2E_TMP/idle.png")" -eq 0 ] || e2e_fail "loss message shown before a game"

# The window opens with its time box focused and its text selected: 2000
# typed at once replaces it, as 2000 typed over the text selected by hand
# does (not 10002000, clamped to 5000 as the focus leaves).
time_box_after "$E2E_TMP/time-typed.png" 2 0 0 0
e2e_click "$game" game0.time
time_box_after "$E2E_TMP/time-replaced.png" ctrl+a 2 0 0 0
pictures_differ "$E2E_TMP/time-typed.png" "$E2E_TMP/time-replaced.png" &&
    e2e_fail "2000 typed as the window opens did not replace its time"

# Three seconds for each fire: time enough to look and press.
e2e_click "$game" game0.time
e2e_key ctrl+a 3 0 0 0
e2e_click "$game" game0.start

# The lamp goes dark at Start and lights with the first tick.
previous=1 # the first fire is never red
for fire in 1 2 3 4; do
    kind=0
    for _ in $(seq 100); do
        kind=$(lamp_kind)
        [ "$kind" != 0 ] && [ "$kind" != "$previous" ] && break
        sleep 0.05
    done
    if [ "$kind" = 0 ] || [ "$kind" = "$previous" ]; then
        e2e_fail "fire $fire: no new colour on the lamp (still kind $kind)"
    fi
    [[ "$kind" != other* ]] || e2e_fail "fire $fire: the lamp shows a colour of no kind: $kind"
    e2e_log "fire $fire has kind $kind"
    e2e_key "$kind"
    previous=$kind
    # The counter moves on with every fire.
    e2e_shot "$E2E_TMP/fire.png"
    counter_crop "$E2E_TMP/fire.png" "$E2E_TMP/counter-$fire.png"
    if [ "$fire" -gt 1 ]; then
        pictures_differ "$E2E_TMP/counter-$((fire - 1)).png" "$E2E_TMP/counter-$fire.png" ||
            e2e_fail "the counter did not change at fire $fire"
    fi
done
e2e_shot "$E2E_TMP/playing.png"
keep_shot "$E2E_TMP/playing.png" game0-playing.png

# The fifth fire burns on: at the tick after it the game is lost.
lost=""
for _ in $(seq 160); do
    e2e_shot "$E2E_TMP/lost.png"
    # A red lamp lies in the same box: the message counts once the lamp is out.
    kind=$(lamp_kind "$E2E_TMP/lost.png")
    [[ "$kind" != other* ]] || e2e_fail "the fire left burning has a colour of no kind: $kind"
    if [ "$kind" = 0 ] && [ "$(loss_red "$E2E_TMP/lost.png")" -gt 20 ]; then
        lost=yes
        break
    fi
    sleep 0.05
done
[ -n "$lost" ] || e2e_fail "no loss message after the fires stopped being put out"
keep_shot "$E2E_TMP/lost.png" game0-lost.png

# The game has stopped: more than one interval later nothing has changed.
counter_crop "$E2E_TMP/lost.png" "$E2E_TMP/counter-lost.png"
sleep 3.5
e2e_shot "$E2E_TMP/later.png"
counter_crop "$E2E_TMP/later.png" "$E2E_TMP/counter-later.png"
pictures_differ "$E2E_TMP/counter-lost.png" "$E2E_TMP/counter-later.png" &&
    e2e_fail "the counter changed after the loss"
[ "$(lamp_kind "$E2E_TMP/later.png")" = 0 ] || e2e_fail "a fire was lit after the loss"
[ "$(loss_red "$E2E_TMP/later.png")" -gt 20 ] || e2e_fail "the loss message went away"

# Exit returns to the menu.
e2e_click "$game" game0.close
e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "Выход did not return to the menu"
echo "game 0 e2e passed"
