# SPDX-License-Identifier: GPL-3.0-or-later
# The links on a real X server with real clicks. The desktop's handlers for
# web and mail addresses are a recorder registered with xdg-mime in a
# throw-away XDG home: each click on a link reaches it once with the exact
# address. Without xdg-open on the PATH a click changes nothing on the screen
# and no error box appears.
source "$(dirname "$0")/lib.sh"
e2e_need xdg-mime xdg-open
source "$(dirname "$0")/link_recorder.sh"

# The X server and the window manager keep the usual environment.
e2e_start_x

e2e_log "a test in which anything but the recorder is asked to open a link fails"
# With the recorder gone and no other handler, xdg-open tries the browsers on
# the PATH, which lib.sh made stubs.
status=0
bash -c 'source "$1" "$2"
    export XDG_CONFIG_DIRS="$E2E_TMP/etc-xdg" XDG_DATA_DIRS="$E2E_TMP/share"
    rm "$XDG_CONFIG_HOME/mimeapps.list" "$XDG_DATA_HOME/applications/recorder.desktop"
    xdg-open "$SITE" || true' \
    -- "$(dirname "$0")/lib.sh" "$PYRLAX" >"$E2E_TMP/stray.log" 2>&1 || status=$?
if [ "$status" != 1 ] || ! grep -q "^FAIL: .*x-www-browser $SITE" "$E2E_TMP/stray.log"; then
    e2e_fail "a browser started outside the recorder went unnoticed (status $status): $(cat "$E2E_TMP/stray.log")"
fi

e2e_start_link_recorder

recorded_count() { wc -l <"$RECORDED"; }

# Clicks a link (a point of points.sh) and waits until the recorder holds $3
# addresses.
click_link() {
    local window=$1 link=$2 expected=$3
    # Away first: a synchronous move to where the pointer already is waits
    # for a motion that never comes.
    xdotool mousemove 0 0
    e2e_click "$window" "$link"
    e2e_wait_for 10 sh -c "[ \$(wc -l <'$RECORDED') -ge $expected ]" ||
        e2e_fail "a click on $link did not reach the recorder ($(recorded_count) addresses)"
}

e2e_start_app "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.about
about=$(e2e_window "${E2E_TITLES[about]}") || e2e_fail "the about window did not open"

e2e_log "about window: site twice, mail once"
click_link "$about" about.site 1
click_link "$about" about.site 2
click_link "$about" about.mail 3
[ "$(e2e_visible_titles)" = "${E2E_TITLES[about]}" ] || e2e_fail "the about window did not stay alone"
e2e_click "$about" about.close
menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "OK did not return to the menu"

e2e_log "useful-information window: mail once"
e2e_click "$menu" menu.info
sponsors=$(e2e_window "${E2E_TITLES[info]}") || e2e_fail "the useful-information window did not open"
click_link "$sponsors" info.mail 4

# One request per click: nothing else arrives afterwards.
sleep 1
# Another system's opener may normalise the address on the way (Wine's
# browser launcher adds the root path's slash): it gives the form it hands on.
opened=${E2E_SITE_OPENED:-$SITE}
expected=$(printf '%s\n' "$opened" "$opened" "$MAIL" "$MAIL")
[ "$(cat "$RECORDED")" = "$expected" ] ||
    e2e_fail "the recorder got $(tr '\n' ' ' <"$RECORDED"), not $(tr '\n' ' ' <<<"$expected")"
kill "$APP_PID"
wait "$APP_PID" 2>/dev/null || true

e2e_log "no xdg-open on the PATH"
# The program itself runs nothing from the PATH; only the opener would.
mkdir -p "$E2E_TMP/bare-path"
[ -z "$(PATH="$E2E_TMP/bare-path" command -v xdg-open)" ] || e2e_fail "xdg-open is still found"
e2e_start_app env PATH="$E2E_TMP/bare-path" "$PYRLAX"
menu=$(e2e_window "${E2E_TITLES[menu]}")
e2e_click "$menu" menu.about
about=$(e2e_window "${E2E_TITLES[about]}") || e2e_fail "the about window did not open"
xdotool mousemove 0 0
sleep 0.3
read -r x y < <(e2e_client_origin "$about")
client="$(xwininfo -id "$about" | awk '/^ *Width:/ {w=$NF} /^ *Height:/ {h=$NF} END {print w "x" h}')+$x+$y"
before="$E2E_TMP/before.png"
after="$E2E_TMP/after.png"
e2e_shot "$E2E_TMP/shot.png"
convert "$E2E_TMP/shot.png" -crop "$client" +repage "$before"
e2e_click "$about" about.site
e2e_click "$about" about.mail
sleep 1.5
xdotool mousemove 0 0
sleep 0.3
e2e_shot "$E2E_TMP/shot.png"
convert "$E2E_TMP/shot.png" -crop "$client" +repage "$after"
changed=$(compare -metric AE "$before" "$after" null: 2>&1 || true)
[ "$changed" = 0 ] || e2e_fail "the about window changed in $changed pixels after the clicks"
[ "$(e2e_visible_titles)" = "${E2E_TITLES[about]}" ] ||
    e2e_fail "a window appeared: $(e2e_visible_titles | tr '\n' ' ')"
[ "$(recorded_count)" = 4 ] || e2e_fail "an address was opened without xdg-open"
ps -p "$APP_PID" >/dev/null || e2e_fail "the program ended"
# The clicks did ask: the toolkit notes on the program's output, not on the
# screen, that it found nothing to open each address with.
for target in "$opened" "$MAIL"; do
    grep -qF "'$target'" "$E2E_TMP/app.log" || e2e_fail "no request for $target was made"
done
echo "links e2e passed"
