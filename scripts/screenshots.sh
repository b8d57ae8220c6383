#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Screenshots of every window from the real program, under openbox on a
# private Xvfb, at scale 1 and at QT_SCALE_FACTOR=2: each window is opened
# with a real click on its menu button and cut out at its outer geometry,
# frame included. The two games are also taken in play, a fire burning. The
# language is Russian (ru, the default, into docs/screenshots) or one of
# translations/pyrlax_LANGUAGE.ts (into docs/screenshots/LANGUAGE), unless a
# folder is given.
#   scripts/screenshots.sh build/pyrlax [folder] [LANGUAGE]
set -euo pipefail
usage="usage: $0 /path/to/pyrlax [folder] [ru|LANGUAGE]"
E2E_LANGUAGE=${3:-ru}
if [ "$E2E_LANGUAGE" = ru ]; then
    folder=docs/screenshots
elif [ -f "$(dirname "$0")/../translations/pyrlax_$E2E_LANGUAGE.ts" ]; then
    folder=docs/screenshots/$E2E_LANGUAGE
else
    echo "$usage" >&2 && exit 2
fi
out=$(realpath -m "${2:-$(dirname "$0")/../$folder}")
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:?$usage}"
mkdir -p "$out"

# Room for the windows at twice their size.
e2e_start_x 24 -screen 0 2048x1536x24

# Cuts the window out of the screen into $out/$2.png once it has painted.
shoot() {
    local id=$1 name=$2 x y w h
    sleep 0.5
    read -r x y w h < <(e2e_outer_geometry "$id")
    import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out/$name.png"
    echo "wrote $out/$name.png (${w}x${h})"
}

# Clicks a named point (tests/e2e/lib.sh's e2e_point) at the scale of the moment.
click() { e2e_click "$1" "$2" "$scale"; }

# Types a time for one fire into a game's time box: set_time WINDOW GAME.
set_time() {
    click "$1" "$2.time"
    e2e_key ctrl+a 3 0 0 0
}

for scale in 1 2; do
    suffix=""
    [ "$scale" = 1 ] || suffix="@${scale}x"
    QT_SCALE_FACTOR=$scale e2e_start_app "$PYRLAX"
    menu=$(e2e_window Pyrlax)
    shoot "$menu" "${E2E_WINDOW_NAMES[0]}$suffix"

    # Every window of the table of the windows, opened by its menu button and
    # left by its closing button.
    for name in "${E2E_WINDOW_NAMES[@]:1}"; do
        title=${E2E_TITLES[$name]}
        click "$menu" "menu.$name"
        window=$(e2e_window "$title") || e2e_fail "$title did not open"
        shoot "$window" "$name$suffix"
        click "$window" "$name.close"
        menu=$(e2e_window Pyrlax) || e2e_fail "$title did not return to the menu"
    done

    # The games in play: three seconds for each fire, taken after the first
    # tick has lit one, then left by their Exit buttons.
    click "$menu" menu.game0
    game=$(e2e_window 0)
    set_time "$game" game0
    click "$game" game0.start
    sleep 3
    shoot "$game" "game0-playing$suffix"
    click "$game" game0.close
    menu=$(e2e_window Pyrlax)

    click "$menu" menu.game1
    game=$(e2e_window 1)
    set_time "$game" game1
    click "$game" game1.start
    sleep 3
    shoot "$game" "game1-playing$suffix"
    click "$game" game1.close
    menu=$(e2e_window Pyrlax)

    click "$menu" menu.close
    e2e_wait_exit 10 || e2e_fail "the program did not end"
done
