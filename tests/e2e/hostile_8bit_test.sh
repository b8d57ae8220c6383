# SPDX-License-Identifier: GPL-3.0-or-later
# An 8-bit screen. The root window is 8 bits deep, so both JPEG pictures are
# decoded into 236 colours; the server also offers 32-bit visuals (Composite),
# which the windows draw through. Decoded in full colour the engine picture
# has thousands of colours and the water picture hundreds, so a picture on the
# screen with at most 236 colours came through the palette. (A server with
# nothing but 8-bit visuals, which Qt cannot draw through, is a start-up
# failure: startup_messages_test.sh.)
source "$(dirname "$0")/lib.sh"

# A capture of one window, in its own visual.
capture() { import -window "$1" "$2"; }

# Whether a fresh capture of the menu into FILE shows its red background: a
# window is mapped before its program paints it.
painted() {
    capture "$menu" "$1"
    e2e_colour_near "$(pixel "$1" menu.background)" "255 0 0"
}

# Distinct colours in a client rectangle of a capture: FILE X Y WIDTH HEIGHT.
colours() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -unique-colors -format '%w' info:
}

# Distinct colours of the menu's picture in a capture of the menu.
engine_colours() { colours "$1" 136 8 161 179; }

# "r g b" of a named point (points.sh) in a capture.
pixel() {
    local x y
    read -r x y < <(e2e_point "$2")
    e2e_pixel "$1" "$x" "$y"
}

# Game 1 shows the water in the slot $slot, in a fresh capture into
# $E2E_TMP/water.png.
water_shows() {
    capture "$game" "$E2E_TMP/water.png"
    [ "$(e2e_water_at "$E2E_TMP/water.png" 0 0 "$slot")" -gt 30 ]
}

e2e_log "true colour, for comparison: the engine in full colour"
e2e_start_x 24
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_wait_for 10 painted "$E2E_TMP/menu24.png" || e2e_fail "the menu was never painted red"
full=$(engine_colours "$E2E_TMP/menu24.png")
[ "$full" -gt 236 ] || e2e_fail "the engine has only $full colours on a 24-bit screen"
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the program did not end on the 24-bit screen"

e2e_log "8 bits per pixel with 32-bit visuals beside: both pictures through the palette"
e2e_start_x 8 -cc 4
xdpyinfo >"$E2E_TMP/server.txt"
grep -Eq 'depth of root window: +8 planes' "$E2E_TMP/server.txt" || e2e_fail "the root is not 8 bits deep"
grep -Eq 'depth: +32 planes' "$E2E_TMP/server.txt" || e2e_fail "the server offers no 32-bit visual"
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
shot="$E2E_TMP/menu8.png"
e2e_wait_for 10 painted "$shot" || e2e_fail "the menu is not drawn in red"
e2e_colour_near "$(pixel "$shot" menu.picture_corner)" "0 0 0" || e2e_fail "the picture's corner is not black"
e2e_colour_near "$(pixel "$shot" menu.engine)" "220 20 20" ||
    e2e_fail "no red engine body in the picture"
engine=$(engine_colours "$shot")
e2e_log "engine: $engine colours (in full colour: $full)"
[ "$engine" -le 236 ] || e2e_fail "the engine shows $engine colours, more than the palette's 236"
[ "$engine" -ge 32 ] || e2e_fail "the engine shows only $engine colours"

e2e_log "game 1: put out a fire to see the water"
e2e_click "$menu" menu.game1
game=$(e2e_window 1) || e2e_fail "the game window did not open"
e2e_click "$game" game1.time
e2e_key ctrl+a 3 0 0 0
e2e_click "$game" game1.start
slot=""
for _ in $(seq 100); do
    capture "$game" "$E2E_TMP/game.png"
    slot=$(e2e_fire_slot "$E2E_TMP/game.png" 0 0) && break
    sleep 0.1
done
[ -n "$slot" ] || e2e_fail "no fire appeared"
for _ in $(seq 2 "$slot"); do
    e2e_key Right
done
e2e_wait_for 5 water_shows || e2e_fail "no water at slot $slot"
water=$(colours "$E2E_TMP/water.png" "${E2E_GAME1_SLOTS[slot - 1]}" "$E2E_GAME1_PICTURE_TOP" 40 54)
e2e_log "water: $water colours"
[ "$water" -le 236 ] || e2e_fail "the water shows $water colours, more than the palette's 236"
[ "$water" -ge 8 ] || e2e_fail "the water shows only $water colours"
e2e_click "$game" game1.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "Exit did not return to the menu"
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the program did not end on the 8-bit screen"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS on the 8-bit screen"

echo "8-bit screen e2e passed"
