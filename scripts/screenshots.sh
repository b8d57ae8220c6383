#!/usr/bin/env bash
# Screenshots of all six windows from the real program, under openbox on a
# private Xvfb, at scale 1 and at QT_SCALE_FACTOR=2: each window is opened
# with a real click on its menu button and cut out at its outer geometry,
# frame included. The two games are also taken in play, a fire burning.
#   scripts/screenshots.sh build/pyrlax [docs/screenshots]
set -euo pipefail
out=$(realpath -m "${2:-$(dirname "$0")/../docs/screenshots}")
source "$(dirname "$0")/../tests/e2e/lib.sh" "${1:?usage: $0 /path/to/pyrlax [folder]}"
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

# Clicks at client coordinates given at scale 1.
click() { e2e_click "$1" $(($2 * scale)) $(($3 * scale)); }

# Types a time for one fire into a game's time box.
set_time() {
    click "$1" "$2" "$3"
    e2e_key ctrl+a 3 0 0 0
}

for scale in 1 2; do
    suffix=""
    [ "$scale" = 1 ] || suffix="@${scale}x"
    QT_SCALE_FACTOR=$scale e2e_start_app "$PYRLAX"
    menu=$(e2e_window Pyrlax)
    shoot "$menu" "menu$suffix"

    # name | menu button | window title | closing button (client pixels at scale 1)
    while IFS='|' read -r name button title close; do
        read -r bx by <<<"$button"
        read -r cx cy <<<"$close"
        click "$menu" "$bx" "$by"
        window=$(e2e_window "$title") || e2e_fail "$title did not open"
        shoot "$window" "$name$suffix"
        click "$window" "$cx" "$cy"
        menu=$(e2e_window Pyrlax) || e2e_fail "$title did not return to the menu"
    done <<'TABLE'
game0|68 36|0|124 116
game1|68 100|1|149 196
about|364 36|О программе|272 135
help|364 100|Справка|149 217
info|364 164|Полезная информация|176 148
TABLE

    # The games in play: three seconds for each fire, taken after the first
    # tick has lit one, then left by their Exit buttons.
    click "$menu" 68 36
    game=$(e2e_window 0)
    set_time "$game" 30 119
    click "$game" 204 24 # "Старт"
    sleep 3
    shoot "$game" "game0-playing$suffix"
    click "$game" 124 116
    menu=$(e2e_window Pyrlax)

    click "$menu" 68 100
    game=$(e2e_window 1)
    set_time "$game" 54 51
    click "$game" 61 196 # "Старт"
    sleep 3
    shoot "$game" "game1-playing$suffix"
    click "$game" 149 196
    menu=$(e2e_window Pyrlax)

    click "$menu" 68 164 # "Выход"
    e2e_wait_exit 10 || e2e_fail "the program did not end"
done
