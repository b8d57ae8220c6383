# SPDX-License-Identifier: GPL-3.0-or-later
# None of the fonts the layouts name ("MS Sans Serif", "PROMT Helv Cyr") and
# none of their metric-compatible stand-ins: a throw-away fontconfig that
# knows only DejaVu. The program starts and every caption of the menu and the
# game windows is still drawn, the menu's whole within its button.
source "$(dirname "$0")/lib.sh"

# The captions' colours, as fx conditions on a pixel.
declare -A INK=(
    [DARK]='r<0.35&&g<0.35&&b<0.35'
    [WHITE]='r>0.75&&g>0.75&&b>0.75'
    [RED]='r>0.7&&g<0.3&&b<0.3'
    [LIME]='g>0.7&&r<0.3&&b<0.3'
    [AQUA]='g>0.7&&b>0.7&&r<0.3'
    [FUCHSIA]='r>0.7&&b>0.7&&g<0.3'
)

mkdir -p "$E2E_TMP/fontcache"
cat >"$E2E_TMP/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/truetype/dejavu</dir>
  <cachedir>$E2E_TMP/fontcache</cachedir>
</fontconfig>
EOF
export FONTCONFIG_FILE="$E2E_TMP/fonts.conf"
fc-list : family >"$E2E_TMP/families"
grep -q 'DejaVu Sans' "$E2E_TMP/families" || e2e_fail "DejaVu Sans is not installed"
! grep -Eqi 'liberation|ms sans serif|promt|arimo|arial|helvetica' "$E2E_TMP/families" ||
    e2e_fail "the throw-away fontconfig still has: $(grep -Ei 'liberation|sans serif|promt|arimo|arial|helvetica' "$E2E_TMP/families" | head -n 3)"

# Checks a table of client rectangles of a window, one a line:
# what | x y width height | its colour (of INK) | at least this many pixels
check_captions() {
    local window=$1 shot=$2 what rect condition least x y w h found
    while IFS='|' read -r what rect condition least; do
        read -r x y w h <<<"$rect"
        found=$(e2e_client_count "$shot" "$window" "$x" "$y" "$w" "$h" "${INK[$condition]}")
        [ "$found" -ge "$least" ] ||
            e2e_fail "$what: $found ${condition,,} pixels in ($rect), not $least"
    done
}

e2e_start_x
e2e_start_app "$PYRLAX"
menu=$(e2e_window Pyrlax)
e2e_shot "$E2E_TMP/menu.png"

e2e_log "menu: each button's caption, inside its face"
# button | left top (its size is 121 x 41)
while read -r button left top; do
    inside=$(e2e_client_count "$E2E_TMP/menu.png" "$menu" $((left + 4)) $((top + 4)) 113 33 "${INK[DARK]}")
    [ "$inside" -ge 40 ] || e2e_fail "$button: no caption ($inside dark pixels)"
    for edge in "$left" $((left + 121 - 3)); do
        cut=$(e2e_client_count "$E2E_TMP/menu.png" "$menu" "$edge" $((top + 6)) 3 29 "${INK[DARK]}")
        [ "$cut" -eq 0 ] || e2e_fail "$button: the caption runs into the button's edge at $edge"
    done
done <<'TABLE'
Button1 8 16
Button2 8 80
Button3 8 144
Button4 304 16
Button5 304 80
Button6 304 144
TABLE

e2e_log "game 0: the legend, the captions, the counter and the buttons"
e2e_click "$menu" menu.game0
game=$(e2e_window 0) || e2e_fail "game 0 did not open"
e2e_shot "$E2E_TMP/game0.png"
check_captions "$game" "$E2E_TMP/game0.png" <<'TABLE'
Label1 Клавиши|8 16 69 20|WHITE|20
Label2 1|80 8 16 37|RED|20
Label3 2|104 8 18 37|LIME|20
Label4 3|136 8 18 37|AQUA|20
Label7 Время на|8 48 71 20|WHITE|20
Label8 один пожар|0 64 89 20|WHITE|20
Label9 (мс)|24 80 29 20|WHITE|15
Label10 Потушенные|162 56 83 16|WHITE|20
Label12 пожары|176 72 50 16|WHITE|15
Label11 0|172 104 16 32|FUCHSIA|20
Button2 Старт|172 12 65 25|DARK|20
Button1 Выход|92 108 65 17|DARK|20
TABLE
e2e_click "$game" game0.exit
menu=$(e2e_window Pyrlax) || e2e_fail "game 0 did not return to the menu"

e2e_log "game 1: the captions on red, the counter and the buttons"
e2e_click "$menu" menu.game1
game=$(e2e_window 1) || e2e_fail "game 1 did not open"
e2e_shot "$E2E_TMP/game1.png"
check_captions "$game" "$E2E_TMP/game1.png" <<'TABLE'
Label1 Время на 1|18 10 40 12|DARK|15
Label2 пожар (мс)|18 26 40 12|DARK|15
Label3 Потушенные|112 10 40 12|DARK|15
Label4 пожары|112 26 85 12|DARK|15
Label5 0|110 43 11 20|RED|15
SpinEdit1 1000|20 44 40 14|DARK|15
Button2 Старт|28 188 67 17|DARK|20
Button1 Выход|116 188 67 17|DARK|20
TABLE
e2e_click "$game" game1.exit
menu=$(e2e_window Pyrlax) || e2e_fail "game 1 did not return to the menu"
e2e_click "$menu" menu.exit
e2e_wait_exit 10 || e2e_fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
echo "fonts e2e passed"
