# SPDX-License-Identifier: GPL-3.0-or-later
# Game 1 on a real X server, played with real clicks and keys: a longer time
# for one fire typed into the time box, Start, the fire found on the screen,
# the arrow keys to reach it, the water and the counter, then a fire left to
# burn and the loss message.
source "$(dirname "$0")/lib.sh"

RED='r>0.8&&g<0.25&&b<0.25'
LIGHT_BLUE='b>0.6&&b>r+0.15&&g>0.3'

# Pixels of a screenshot in a client rectangle of the game window that meet an
# fx condition: count FILE X Y WIDTH HEIGHT CONDITION
count() { e2e_count "$1" $((ORIGIN_X + $2)) $((ORIGIN_Y + $3)) "$4" "$5" "$6"; }

# The slot (1..4) in which a fire burns in a screenshot, or nothing.
fire_slot() { e2e_fire_slot "$1" "$ORIGIN_X" "$ORIGIN_Y"; }

# Light-blue pixels of the water's picture in a slot (1..4) of a screenshot.
water_at() { count "$1" "${E2E_GAME1_SLOTS[$2 - 1]}" "$E2E_GAME1_PICTURE_TOP" 40 54 "$LIGHT_BLUE"; }

# Red pixels of the counter and of the loss message.
counter_red() { count "$1" 110 43 30 20 "$RED"; }
loss_red() { count "$1" 36 160 150 16 "$RED"; }

e2e_start_x
e2e_start_app "$PYRLAX"
menu=$(e2e_window Pyrlax)
e2e_click "$menu" menu.game1
game=$(e2e_window 1) || e2e_fail "the game window did not open"
read -r ORIGIN_X ORIGIN_Y < <(e2e_client_origin "$game")
shot="$E2E_TMP/game.png"

e2e_log "the window as opened: no fire, no water, no loss message, counter 0"
e2e_shot "$shot"
e2e_colour_near "$(e2e_pixel "$shot" $((ORIGIN_X + 2)) $((ORIGIN_Y + 120)))" "0 0 0" ||
    e2e_fail "the window is not black"
e2e_colour_near "$(e2e_pixel "$shot" $((ORIGIN_X + 18)) $((ORIGIN_Y + 9)))" "255 0 0" ||
    e2e_fail "the time box's caption is not on red"
! fire_slot "$shot" >/dev/null || e2e_fail "a fire burns before Start"
[ "$(loss_red "$shot")" -eq 0 ] || e2e_fail "the loss message shows before a game"
zero=$(counter_red "$shot")
[ "$zero" -gt 20 ] || e2e_fail "no red counter (only $zero red pixels)"

e2e_log "type 3000 into the time box and click Start"
e2e_click "$game" game1.time
e2e_key ctrl+a 3 0 0 0
e2e_click "$game" game1.start
started=$(date +%s%N)

e2e_log "wait for the first fire"
slot=""
for _ in $(seq 100); do
    e2e_shot "$shot"
    slot=$(fire_slot "$shot") && break
    sleep 0.1
done
[ -n "$slot" ] || e2e_fail "no fire appeared"
waited=$((($(date +%s%N) - started) / 1000000))
e2e_log "fire at slot $slot after $waited ms"
# With 1000 ms the first fire would come a second after Start.
[ "$waited" -ge 2500 ] || e2e_fail "the first fire came after $waited ms, not 3000"
[ "$slot" -ne 1 ] || e2e_fail "the first fire lies under the slider"

e2e_log "drive the apparatus to the fire"
for _ in $(seq 2 "$slot"); do
    e2e_key Right
done
e2e_shot "$shot"
! fire_slot "$shot" >/dev/null || e2e_fail "the fire still burns after reaching it"
water=$(water_at "$shot" "$slot")
[ "$water" -gt 30 ] || e2e_fail "no water at slot $slot ($water light-blue pixels)"
for other in 1 2 3 4; do
    [ "$other" -eq "$slot" ] && continue
    [ "$(water_at "$shot" "$other")" -eq 0 ] ||
        e2e_fail "water at slot $other too"
done
one=$(counter_red "$shot")
if [ "$one" -le 10 ] || [ "$one" -ge "$zero" ]; then
    e2e_fail "the counter does not read 1 ($one red pixels against $zero for 0)"
fi

e2e_log "the slider rests while the water shows: a key moves nothing"
e2e_key Left
e2e_shot "$shot"
[ "$(water_at "$shot" "$slot")" -gt 30 ] ||
    e2e_fail "the water went away after a key"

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
[ "$(counter_red "$shot")" -eq "$one" ] || e2e_fail "the counter changed at the loss"

e2e_log "Exit returns to the menu, whose Exit ends the program"
e2e_click "$game" game1.exit
menu=$(e2e_window Pyrlax) || e2e_fail "Exit did not return to the menu"
[ "$(e2e_visible_titles)" = "Pyrlax" ] || e2e_fail "the game window stayed visible"
e2e_click "$menu" menu.exit
e2e_wait_exit 10 || e2e_fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
echo "game 1 e2e passed"
