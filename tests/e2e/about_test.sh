# SPDX-License-Identifier: GPL-3.0-or-later
# The about window on a real X server, opened from the menu with a real click:
# its picture appears pixel for pixel, the credits are drawn inside the
# picture's white speech bubble, and the two links on aqua at the bottom.
source "$(dirname "$0")/lib.sh"

PICTURE="$(cd "$(dirname "$0")/../../assets" && pwd)/about.bmp"
DARK='r<0.4&&g<0.4&&b<0.4'
RED='r>0.7&&g<0.35&&b<0.35'
AQUA_INK='r<0.4&&g>0.6&&b>0.6'
BLUE_INK='r<0.3&&g<0.3&&b>0.6'
WHITE='r>0.95&&g>0.95&&b>0.95'

# Pixels of the screenshot in a client rectangle that meet an fx condition:
# count X Y WIDTH HEIGHT CONDITION
count() { e2e_count "$SHOT" $((ORIGIN_X + $1)) $((ORIGIN_Y + $2)) "$3" "$4" "$5"; }

e2e_start_x
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.about
about=$(e2e_window "${E2E_TITLES[about]}") || e2e_fail "the about window did not open"
[ "$(e2e_visible_titles)" = "${E2E_TITLES[about]}" ] || e2e_fail "not only the about window is visible"
xdotool mousemove 0 0
read -r ORIGIN_X ORIGIN_Y < <(e2e_client_origin "$about")
SHOT="$E2E_TMP/about.png"

# The picture fills the window from its top-left corner: away from the
# controls, the screen shows exactly the picture's own pixels. Prints the
# first point where it does not.
[ "$(identify -format '%w %h' "$PICTURE")" = "301 201" ] || e2e_fail "the picture is not 301 x 201"
picture_differs() {
    local point x y expected actual
    for point in "3 3" "30 30" "60 60" "100 20" "120 60" "135 140" "200 30" "200 125" "280 40" \
        "290 100" "240 160" "20 150" "10 195" "150 192" "298 198" "100 100" "60 125"; do
        read -r x y <<<"$point"
        expected=$(e2e_pixel "$PICTURE" "$x" "$y")
        actual=$(e2e_pixel "$SHOT" $((ORIGIN_X + x)) $((ORIGIN_Y + y)))
        if [ "$actual" != "$expected" ]; then
            echo "picture pixel $x,$y is $actual on the screen, $expected in the picture"
            return 0
        fi
    done
    return 1
}
picture_shown() { ! picture_differs; }
# Once the window is painted, and no longer lit where the pointer was.
e2e_shot_until "$SHOT" 10 picture_shown || e2e_fail "$(picture_differs)"

# name | left top width height | ink
while IFS='|' read -r name rect ink; do
    read -r x y w h <<<"$rect"
    # The bubble surrounds the credit: the picture is white just outside
    # each corner of its rectangle.
    for corner in "$((x - 1)) $((y - 1))" "$((x + w)) $((y - 1))" "$((x - 1)) $((y + h))" \
        "$((x + w)) $((y + h))"; do
        read -r cx cy <<<"$corner"
        [ "$(e2e_pixel "$PICTURE" "$cx" "$cy")" = "255 255 255" ] ||
            e2e_fail "$name reaches out of the bubble at $cx,$cy"
    done
    # Nothing of the credit spills out of the bubble: across the whole width
    # of the picture, wherever the picture is not white the screen shows it.
    spilled=$(convert "$SHOT" -crop "301x${h}+${ORIGIN_X}+$((ORIGIN_Y + y))" +repage \
        \( "$PICTURE" -crop "301x${h}+0+${y}" +repage \) \
        -fx '(u.r!=v.r||u.g!=v.g||u.b!=v.b)&&!(v.r>0.95&&v.g>0.95&&v.b>0.95)' \
        -format '%[fx:round(mean*w*h)]' info:)
    [ "$spilled" = 0 ] || e2e_fail "$name covers $spilled pixels of the picture outside the bubble"
    inked=$(count "$x" "$y" "$w" "$h" "$ink")
    [ "$inked" -ge 12 ] || e2e_fail "$name shows only $inked pixels of its text colour"
    # Around the text the credit keeps the bubble white.
    white=$(count "$x" "$y" "$w" "$h" "$WHITE")
    [ "$white" -ge $((w * h / 2)) ] || e2e_fail "$name is not on white ($white pixels)"
done <<TABLE
Label1 author|160 48 34 12|$DARK
Label2 credit|174 64 53 15|$RED
Label3 credit|148 80 74 12|$RED
Label4 city and year|160 96 73 12|$AQUA_INK
TABLE

# The links: blue underlined text on aqua, side by side at the bottom.
for rect in "48 170 90 9" "177 170 120 9"; do
    read -r x y w h <<<"$rect"
    aqua=$(count "$x" "$y" "$w" "$h" 'r<0.1&&g>0.9&&b>0.9')
    blue=$(count "$x" "$y" "$w" "$h" "$BLUE_INK")
    [ "$aqua" -ge $((w * h / 3)) ] || e2e_fail "link at $x,$y has no aqua background ($aqua)"
    [ "$blue" -ge 20 ] || e2e_fail "link at $x,$y shows no blue text ($blue)"
    # The underline: a row of the text's colour across most of the label.
    underline=0
    for row in $(seq "$y" $((y + h - 1))); do
        n=$(count "$x" "$row" "$w" 1 "$BLUE_INK")
        [ "$n" -le "$underline" ] || underline=$n
    done
    [ "$underline" -ge $((w * 2 / 3)) ] || e2e_fail "link at $x,$y is not underlined ($underline)"
done

# OK returns to the menu.
e2e_click "$about" about.close
e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "OK did not return to the menu"
[ "$(e2e_visible_titles)" = "${E2E_TITLES[menu]}" ] || e2e_fail "the about window stayed visible"
echo "about e2e passed"
