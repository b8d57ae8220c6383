# SPDX-License-Identifier: GPL-3.0-or-later
# Game 1 on a real X server, played with real clicks and keys: a longer time
# for one fire typed into the time box, Start, the fire found on the screen,
# the arrow keys to reach it, the water and the counter, then a fire left to
# burn and the loss message.
source "$(dirname "$0")/lib.sh"

# Pixels of a screenshot in a client rectangle of the game window that meet an
# fx condition: count FILE X Y WIDTH HEIGHT CONDITION
count() { e2e_count "$1" $((ORIGIN_X + $2)) $((ORIGIN_Y + $3)) "$4" "$5" "$6"; }

# The slot (1..4) in which a fire burns in a screenshot, or nothing.
fire_slot() { e2e_fire_slot "$1" "$ORIGIN_X" "$ORIGIN_Y"; }

# Light-blue pixels of the water's picture in a slot (1..4) of a screenshot.
water_at() { e2e_water_at "$1" "$ORIGIN_X" "$ORIGIN_Y" "$2"; }

# Red pixels of the counter and of the loss message.
counter_red() { count "$1" 110 43 30 20 "$E2E_RED"; }
loss_red() { count "$1" 36 160 150 16 "$E2E_RED"; }

e2e_start_x
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.game1
game=$(e2e_window 1) || e2e_fail "the game window did not open"
read -r ORIGIN_X ORIGIN_Y < <(e2e_client_origin "$game")
shot="$E2E_TMP/game.png"

e2e_log "the window as opened: no fire, no water, no loss message, counter 0"
# Once painted: black with the time box's caption on red and a red counter.
painted() {
    e2e_colour_near "$(e2e_pixel "$shot" $((ORIGIN_X + 2)) $((ORIGIN_Y + 120)))" "0 0 0" &&
        e2e_colour_near "$(e2e_pixel "$shot" $((ORIGIN_X + 18)) $((ORIGIN_Y + 9)))" "255 0 0" &&
        [ "$(counter_red "$shot")" -gt 20 ]
}
e2e_shot_until "$shot" 10 painted || true
e2e_colour_near "$(e2e_pixel "$shot" $((ORIGIN_X + 2)) $((ORIGIN_Y + 120)))" "0 0 0" ||
    e2e_fail "the window is not black"
e2e_colour_near "$(e2e_pixel "$shot" $((ORIGIN_X + 18)) $((ORIGIN_Y + 9)))" "255 0 0" ||
    e2e_fail "the time box's caption is not on red"
! fire_slot "$shot" >/dev/null || e2e_fail "a fire burns before Start"
[ "$(loss_red "$shot")" -eq 0 ] || e2e_fail "the loss message shows before a game"
zero=$(counter_red "$shot")
[ "$zero" -gt 20 ] || e2e_fail "no red counter (only $zero red pixels)"

period=3000
e2e_log "type $period into the time box and click Start"
e2e_click "$game" game1.time
e2e_key ctrl+a 3 0 0 0
# Taken before the click is sent: the program's timer, started by it, gives
# its tick n no earlier than n periods later.
clicked=$(date +%s%N)
e2e_click "$game" game1.start
started=$(date +%s%N)

# Waits for a fire at another slot than SLOT's (a new fire never lies where
# the last one was) and leaves its slot in SLOT.
SLOT=""
wait_for_fire() {
    local last=$SLOT slot
    for _ in $(seq 100); do
        e2e_shot "$shot"
        if slot=$(fire_slot "$shot") && [ "$slot" != "$last" ]; then
            SLOT=$slot
            return 0
        fi
        sleep 0.1
    done
    return 1
}

e2e_log "wait for the first fire"
wait_for_fire || e2e_fail "no fire appeared"
fire=1
waited=$((($(date +%s%N) - started) / 1000000))
e2e_log "fire at slot $SLOT after $waited ms"
# With 1000 ms the first fire would come a second after Start.
[ "$waited" -ge 2500 ] || e2e_fail "the first fire came after $waited ms, not 3000"
[ "$SLOT" -ne 1 ] || e2e_fail "the first fire lies under the slider"

# Each round drives the apparatus to the fire, waits for the water, then
# presses one more arrow while the water shows, which must move nothing. That
# holds only until the next tick, so a round whose screenshots may have come
# later tells nothing, and the next fire gives another.
position=1
told=""
for round in 1 2 3 4 5; do
    e2e_log "drive the apparatus to the fire at slot $SLOT"
    while [ "$position" -lt "$SLOT" ]; do
        e2e_key Right
        position=$((position + 1))
    done
    while [ "$position" -gt "$SLOT" ]; do
        e2e_key Left
        position=$((position - 1))
    done
    # The tick after this fire's comes no earlier than this.
    tick_ends=$((clicked + (fire + 1) * period * 1000000))
    # The program paints the water once it has read the keys: screenshots
    # until the water shows, while this fire's tick lasts.
    arrived="$E2E_TMP/arrived.png"
    shown_in_time=""
    while [ "$(date +%s%N)" -lt "$tick_ends" ]; do
        e2e_shot "$arrived"
        [ "$(date +%s%N)" -lt "$tick_ends" ] || break
        if [ "$(water_at "$arrived" "$SLOT")" -gt 30 ]; then
            shown_in_time=yes
            break
        fi
        sleep 0.05
    done

    if [ -n "$shown_in_time" ]; then
        ! fire_slot "$arrived" >/dev/null || e2e_fail "the fire still burns where the water shows"
        for other in 1 2 3 4; do
            [ "$other" -eq "$SLOT" ] && continue
            [ "$(water_at "$arrived" "$other")" -eq 0 ] ||
                e2e_fail "water at slot $other too"
        done
        counted=$(counter_red "$arrived")
        if [ "$round" -eq 1 ] && { [ "$counted" -le 10 ] || [ "$counted" -ge "$zero" ]; }; then
            e2e_fail "the counter does not read 1 ($counted red pixels against $zero for 0)"
        fi

        if [ "$position" -eq 1 ]; then e2e_key Right; else e2e_key Left; fi
        e2e_shot "$shot"
        if [ "$(date +%s%N)" -lt "$tick_ends" ]; then
            e2e_log "the slider rests while the water shows: a key moves nothing"
            [ "$(water_at "$shot" "$SLOT")" -gt 30 ] ||
                e2e_fail "the water went away after a key"
            told=yes
            break
        fi
    fi
    e2e_log "round $round: the next tick may have come first; again at the next fire"
    wait_for_fire || e2e_fail "no next fire appeared"
    fire=$((fire + 1))
done
[ -n "$told" ] || e2e_fail "no round saw the water and pressed the key within a tick"

e2e_log "let the next fire burn"
loss=0
for _ in $(seq 120); do
    e2e_shot "$shot"
    loss=$(loss_red "$shot")
    [ "$loss" -gt 100 ] && break
    sleep 0.1
done
[ "$loss" -gt 100 ] || e2e_fail "no loss message ($loss red pixels)"
fire_slot "$shot" >/dev/null || e2e_fail "the fire that burnt the player is not shown"
[ "$(counter_red "$shot")" -eq "$counted" ] || e2e_fail "the counter changed at the loss"

e2e_log "Exit returns to the menu, whose Exit ends the program"
e2e_click "$game" game1.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "Exit did not return to the menu"
[ "$(e2e_visible_titles)" = "${E2E_TITLES[menu]}" ] || e2e_fail "the game window stayed visible"
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
echo "game 1 e2e passed"
