# SPDX-License-Identifier: GPL-3.0-or-later
# Screens too small for the stored positions: 1024 x 768 with Qt scaling twice
# (512 x 384 device-independent pixels, where every window fits, the menu and
# the help window only away from their stored places) and 320 x 240 at
# scale 1. Every window opens where it is stored when it fits, else moved just
# enough to fit, or at the left or top edge where it is larger than the screen
# (at scale 1 only: at another scale the program starts at scale 1 instead);
# the buttons that now fit on the screen are clicked with the real pointer.
source "$(dirname "$0")/lib.sh"

# Whether "x y width height" is within $3 pixels of the expected one.
geometry_near() {
    local tolerance=$3 got expected i d
    read -r -a got <<<"$1"
    read -r -a expected <<<"$2"
    for i in 0 1 2 3; do
        d=$((got[i] - expected[i]))
        [ "${d#-}" -le "$tolerance" ] || return 1
    done
}

# Opens the window from the menu with the keyboard (Tab to its button, Space),
# so that menu buttons off the screen are reached too; prints its id.
open_with_keys() {
    local title=$1 tabs=$2 menu
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the menu did not appear"
    [ "$title" = "${E2E_TITLES[menu]}" ] && echo "$menu" && return 0
    xdotool windowactivate --sync "$menu"
    for _ in $(seq "$tabs"); do
        e2e_key Tab
    done
    e2e_key space
    e2e_window "$title" || e2e_fail "$title did not open"
}

# A fire burns on game 1's rail at scale 2: red pixels of the fire picture
# between the rail's ends, in a fresh screenshot.
fire_burns() {
    e2e_shot "$E2E_TMP/fire.png"
    [ "$(e2e_client_count "$E2E_TMP/fire.png" "$game" 48 192 352 118 "$E2E_RED")" -gt 400 ]
}

stop_app() {
    kill "$APP_PID"
    e2e_wait_exit 10 || e2e_fail "the program did not end"
}

# Where a window of the table opens on a screen of $2 x $3 pixels at scale
# $4: its stored outer rectangle scaled, moved left and up just enough to
# fit, but never past the left or top edge.
expected_geometry() {
    local x y w h
    read -r x y w h <<<"${E2E_WINDOWS[$1.outer]}"
    w=$((w * $4)) h=$((h * $4)) x=$((x * $4)) y=$((y * $4))
    x=$((x + w > $2 ? $2 - w : x)) y=$((y + h > $3 ? $3 - h : y))
    echo "$((x < 0 ? 0 : x)) $((y < 0 ? 0 : y)) $w $h"
}

# Checks every window of the table on one screen. Expected geometries are
# outer ones in the screen's own pixels; with scaling, frame extents are
# rounded to whole device-independent pixels, so a scaled window may be off by
# a pixel or two.
check_screen() {
    local size=$1 scale=$2 tolerance=$3
    local name title tabs expected id geometry x y w h
    e2e_log "screen $size at scale $scale"
    E2E_SCREEN=$size e2e_start_x
    export QT_SCALE_FACTOR=$scale
    read -r screen_w screen_h < <(xdpyinfo | awk '/dimensions:/ {split($2, s, "x"); print s[1], s[2]}')
    for name in "${E2E_WINDOW_NAMES[@]}"; do
        title=${E2E_TITLES[$name]}
        # The Tab presses from the menu's first button to the window's.
        tabs=${E2E_WINDOWS[$name.opener.tab]:-0}
        expected=$(expected_geometry "$name" "$screen_w" "$screen_h" "$scale")
        e2e_start_app "$PYRLAX"
        id=$(open_with_keys "$title" "$tabs")
        geometry=$(e2e_outer_geometry "$id")
        geometry_near "$geometry" "$expected" "$tolerance" ||
            e2e_fail "$title opened at $geometry on $size, not $expected"
        read -r x y w h <<<"$geometry"
        if [ "$x" -lt 0 ] || [ "$y" -lt 0 ]; then
            e2e_fail "$title starts off the screen: $geometry"
        fi
        if [ "$w" -le "$screen_w" ] && [ "$h" -le "$screen_h" ] &&
            { [ $((x + w)) -gt "$screen_w" ] || [ $((y + h)) -gt "$screen_h" ]; }; then
            e2e_fail "$title would fit but reaches off the screen: $geometry"
        fi
        stop_app
    done
}

check_screen 1024x768 2 2

e2e_log "scale 2: game 1 played with the pointer, Start and Exit on the screen"
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.game1 2
game=$(e2e_window 1) || e2e_fail "game 1 did not open"
e2e_click "$game" game1.start 2
e2e_wait_for 5 fire_burns || e2e_fail "no fire appeared after Start"
e2e_click "$game" game1.close 2
e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "Exit of game 1 did not return to the menu"
stop_app
kill "$XVFB_PID"
wait "$XVFB_PID" 2>/dev/null || true

check_screen 320x240 1 0

e2e_log "320 x 240: the about window's OK is on the screen and returns to the menu"
e2e_start_app "$PYRLAX"
about=$(open_with_keys "${E2E_TITLES[about]}" "${E2E_WINDOWS[about.opener.tab]}")
e2e_click "$about" about.close
e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "OK of the about window did not return to the menu"
echo "small screens e2e passed"
