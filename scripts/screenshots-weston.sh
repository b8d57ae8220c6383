#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of the program on weston (headless, with its X server), taken
# with weston's screenshooter: the menu and game 0 in play running natively on
# Wayland, and the menu on weston's XWayland. Each window is cut out where it
# differs from a shot of the empty desktop. The buttons are pressed through
# AT-SPI (the headless weston has no seat, so no window shows as active).
#   scripts/screenshots-weston.sh build/pyrlax [docs/screenshots]
set -euo pipefail
out=$(realpath -m "${2:-$(dirname "$0")/../docs/screenshots}")
tests="$(cd "$(dirname "$0")/../tests/e2e" && pwd)"
# shellcheck source=tests/e2e/lib.sh
source "$tests/lib.sh" "${1:?usage: $0 /path/to/pyrlax [folder]}"
# shellcheck source=tests/e2e/accessibility_bus.sh
source "$tests/accessibility_bus.sh"
# shellcheck source=tests/e2e/weston.sh
source "$tests/weston.sh"
mkdir -p "$out"

press() { "$E2E_PYTHON" "$tests/accessibility_probe.py" press "$@"; }

# Cuts the part of weston's output that differs from the empty desktop (the
# panel, whose clock moves, excepted) into $out/$1.png; with a second
# argument "X Y", the cut starts there instead (to leave a shadow out) and
# keeps the size "W H" of the third.
shoot() {
    local name=$1 shot="$E2E_TMP/shot.png" box
    sleep 0.5
    e2e_weston_shot "$shot"
    box=$(convert "$E2E_TMP/empty.png" "$shot" -compose difference -composite \
        -crop 1024x736+0+32 +repage -threshold 3% -trim -format '%w %h %X %Y' info:)
    read -r w h x y <<<"${box//+/}"
    y=$((y + 32))
    if [ $# -gt 1 ]; then
        read -r x y <<<"$2"
        read -r w h <<<"$3"
    fi
    convert "$shot" -crop "${w}x${h}+${x}+${y}" +repage "$out/$name.png"
    echo "wrote $out/$name.png (${w}x${h})"
}

e2e_start_accessibility_bus
e2e_start_weston headless --xwayland
export XDG_SESSION_TYPE=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
sleep 1
e2e_weston_shot "$E2E_TMP/empty.png"

# Natively: the program is given no X display.
env -u DISPLAY -u QT_QPA_PLATFORM "$PYRLAX" >"$E2E_TMP/app.log" 2>&1 &
APP_PID=$!
E2E_PIDS+=("$APP_PID")
sleep 2
shoot wayland-menu
press Pyrlax "Нульмерная игра"
press 0 "Старт"
# The first tick, one second after Start, lights the first fire.
sleep 0.9
shoot wayland-game0-playing
press 0 "Выход"
press Pyrlax "Выход"
e2e_wait_exit 10 || e2e_fail "the program did not end"

# On weston's X server: the window manager's frame is 6 pixels at the sides
# and bottom and 27 at the top, inside a 32-pixel shadow; the frame is cut
# out at the stored position, where the window manager put it.
export DISPLAY=$WESTON_X_DISPLAY
e2e_start_app "$PYRLAX"
menu=$(e2e_window Pyrlax)
# The window manager moves the frame into place soon after mapping it.
sleep 1
read -r x y < <(e2e_client_origin "$menu")
read -r _ _ w h <<<"${E2E_WINDOWS[menu.outer]}"
shoot xwayland-menu "$((x - 6)) $((y - 27))" "$((w + 12)) $((h + 33))"
press Pyrlax "Выход"
e2e_wait_exit 10 || e2e_fail "the program did not end"
