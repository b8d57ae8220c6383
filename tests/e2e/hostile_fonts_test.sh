# SPDX-License-Identifier: GPL-3.0-or-later
# None of the fonts the layouts name ("MS Sans Serif", "PROMT Helv Cyr") and
# none of their metric-compatible stand-ins: a throw-away fontconfig that
# knows only DejaVu. The program starts and every caption of the menu and the
# game windows is still drawn, the menu's whole within its button. Then faces
# without Cyrillic, cut out of Liberation Sans: an italic one beside a regular
# face that has it, where the about window's italic «Автор» is drawn from a
# fallback all the same, as is a text pasted into game 0's time box that the
# regular face lacks; and no face with Cyrillic at all, where the program says
# so in one line and goes on.
source "$(dirname "$0")/lib.sh"
e2e_need fc-list fc-match xclip
e2e_need_python fontTools

# The captions' colours, as fx conditions on a pixel.
declare -A INK=(
    [DARK]='r<0.35&&g<0.35&&b<0.35'
    [WHITE]='r>0.75&&g>0.75&&b>0.75'
    [RED]='r>0.7&&g<0.3&&b<0.3'
    [LIME]='g>0.7&&r<0.3&&b<0.3'
    [AQUA]='g>0.7&&b>0.7&&r<0.3'
    [FUCHSIA]='r>0.7&&b>0.7&&g<0.3'
)

# Writes a throw-away fontconfig that knows the font folders given, and
# points FONTCONFIG_FILE at it: use_fonts NAME FOLDER...
use_fonts() {
    local name=$1 folder
    shift
    mkdir -p "$E2E_TMP/fontcache-$name"
    {
        echo '<?xml version="1.0"?>'
        echo '<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">'
        echo '<fontconfig>'
        for folder in "$@"; do
            echo "  <dir>$folder</dir>"
        done
        echo "  <cachedir>$E2E_TMP/fontcache-$name</cachedir>"
        echo '</fontconfig>'
    } >"$E2E_TMP/fonts-$name.conf"
    export FONTCONFIG_FILE="$E2E_TMP/fonts-$name.conf"
}

use_fonts dejavu /usr/share/fonts/truetype/dejavu
fc-list : family >"$E2E_TMP/families"
grep -q 'DejaVu Sans' "$E2E_TMP/families" || e2e_fail "DejaVu Sans is not installed"
! grep -Eqi 'liberation|ms sans serif|promt|arimo|arial|helvetica' "$E2E_TMP/families" ||
    e2e_fail "the throw-away fontconfig still has: $(grep -Ei 'liberation|sans serif|promt|arimo|arial|helvetica' "$E2E_TMP/families" | head -n 3)"

# Checks a table of client rectangles of a window, one a line:
# control | x y width height | its colour (of INK) | at least this many pixels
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
menu=$(e2e_window "${E2E_TITLES[menu]}")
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
Label1|8 16 69 20|WHITE|20
Label2|80 8 16 37|RED|20
Label3|104 8 18 37|LIME|20
Label4|136 8 18 37|AQUA|20
Label7|8 48 71 20|WHITE|20
Label8|0 64 89 20|WHITE|20
Label9|24 80 29 20|WHITE|15
Label10|162 56 83 16|WHITE|20
Label12|176 72 50 16|WHITE|15
Label11|172 104 16 32|FUCHSIA|20
Button2|172 12 65 25|DARK|20
Button1|92 108 65 17|DARK|20
TABLE
e2e_click "$game" game0.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "game 0 did not return to the menu"

e2e_log "game 1: the captions on red, the counter and the buttons"
e2e_click "$menu" menu.game1
game=$(e2e_window 1) || e2e_fail "game 1 did not open"
e2e_shot "$E2E_TMP/game1.png"
check_captions "$game" "$E2E_TMP/game1.png" <<'TABLE'
Label1|18 10 40 12|DARK|15
Label2|18 26 40 12|DARK|15
Label3|112 10 40 12|DARK|15
Label4|112 26 85 12|DARK|15
Label5|110 43 11 20|RED|15
SpinEdit1|20 44 40 14|DARK|15
Button2|28 188 67 17|DARK|20
Button1|116 188 67 17|DARK|20
TABLE
e2e_click "$game" game1.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "game 1 did not return to the menu"
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
[ ! -s "$E2E_TMP/app.log" ] || e2e_fail "with DejaVu alone, stderr reads: $(cat "$E2E_TMP/app.log")"

# Prints each glyph of a rectangle of a picture as the width and the ink of
# its run of inked columns (dark ink), one a line: a row of the boxes a face
# draws for characters it lacks gives the same line for every glyph.
# glyph_runs PICTURE X Y WIDTH HEIGHT
glyph_runs() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -colorspace gray -negate -threshold 55% \
        -scale "${4}x1!" -depth 16 txt:- |
        awk -F'[(,)]' 'NR > 1 {ink = $3 + 0
            if (ink > 0) {width++; sum += ink} else if (width) {print width, int(sum / 1000); width = sum = 0}}
            END {if (width) print width, int(sum / 1000)}'
}

# Fails unless the text in a rectangle of a window is drawn as glyphs that are
# not all alike: drawn_glyphs WHAT WINDOW X Y WIDTH HEIGHT
drawn_glyphs() {
    local what=$1 x y runs
    read -r x y < <(e2e_client_origin "$2")
    e2e_shot "$E2E_TMP/glyphs.png"
    runs=$(glyph_runs "$E2E_TMP/glyphs.png" $((x + $3)) $((y + $4)) "$5" "$6")
    e2e_log "$what, glyph by glyph (width, ink): $(tr '\n' ';' <<<"$runs")"
    if [ "$(wc -l <<<"$runs")" -lt 2 ] || [ "$(sort -u <<<"$runs" | wc -l)" -lt 2 ]; then
        e2e_fail "$what is not drawn, or drawn as boxes"
    fi
}

# Faces without Cyrillic: Liberation Sans cut down to Latin.
latin="$E2E_TMP/latin"
mkdir -p "$latin/italic" "$latin/regular" "$latin/stand-in"
for style in Regular Italic; do
    /usr/bin/python3 -m fontTools.subset "/usr/share/fonts/truetype/liberation/LiberationSans-$style.ttf" \
        --unicodes=U+0020-024F --notdef-outline --output-file="$latin/${style,,}/LiberationSans-$style.ttf" 2>/dev/null ||
        e2e_fail "fontTools cannot cut Liberation Sans $style down (python3-fonttools)"
done
# The real regular and bold faces of the stand-in, beside the cut italic one.
for style in Regular Bold; do
    ln -s "/usr/share/fonts/truetype/liberation/LiberationSans-$style.ttf" "$latin/stand-in/"
done

author=$(e2e_word about "Автор")
e2e_log "an italic face without Cyrillic: «$author» through the fallback where it needs one"
use_fonts italic "$latin/stand-in" "$latin/italic" /usr/share/fonts/truetype/dejavu
[ "$(fc-match -f '%{file}' 'Liberation Sans:italic')" = "$latin/italic/LiberationSans-Italic.ttf" ] ||
    e2e_fail "the italic stand-in is $(fc-match -f '%{file}' 'Liberation Sans:italic')"
e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.about
about=$(e2e_window "${E2E_TITLES[about]}") || e2e_fail "the about window did not open"
# Label1, the author's credit (its rectangle, 36 x 13).
drawn_glyphs "«$author»" "$about" 160 48 36 13
e2e_click "$about" about.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the about window did not return to the menu"

e2e_log "a pasted text the time box's face lacks: through the fallback"
e2e_click "$menu" menu.game0
game=$(e2e_window 0) || e2e_fail "game 0 did not open"
# xclip holds the clipboard until the text has been pasted once.
printf '%s' "١٢٣✓" | xclip -selection clipboard -loops 1 &
e2e_click "$game" game0.time
e2e_key ctrl+a ctrl+v
wait $! || e2e_fail "nothing took the text off the clipboard"
# The time box's text, left of its arrows.
drawn_glyphs "the pasted ١٢٣✓" "$game" 10 106 52 26
e2e_click "$game" game0.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "game 0 did not return to the menu"
e2e_click "$menu" menu.close
e2e_wait_exit 10 || e2e_fail "the program did not end"
[ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS"
[ ! -s "$E2E_TMP/app.log" ] || e2e_fail "with Cyrillic in one face, stderr reads: $(cat "$E2E_TMP/app.log")"

# No face with Cyrillic: one line, and the game goes on. So too where
# FONTCONFIG_FILE names a folder, not a configuration: the fonts are
# installed, but fontconfig finds none of them.
for found in "Latin faces only" "FONTCONFIG_FILE a folder"; do
    e2e_log "$found: one line, and the game goes on"
    if [ "$found" = "Latin faces only" ]; then
        use_fonts latin "$latin/regular" "$latin/italic"
    else
        export FONTCONFIG_FILE=/usr/share/fonts
    fi
    e2e_start_app "$PYRLAX"
    menu=$(e2e_window "${E2E_TITLES[menu]}")
    e2e_click "$menu" menu.close
    e2e_wait_exit 10 || e2e_fail "$found: the program did not end"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "$found: exit status $EXIT_STATUS"
    [ "$(cat "$E2E_TMP/app.log")" = "pyrlax: no font found has the Cyrillic letters of the windows, which show them as boxes; the Debian package fonts-liberation has them" ] ||
        e2e_fail "$found: stderr reads: $(cat "$E2E_TMP/app.log")"
done
echo "fonts e2e passed"
