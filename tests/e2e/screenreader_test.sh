# SPDX-License-Identifier: GPL-3.0-or-later
# Both games played by ear with Orca, the desktop's screen reader, on the
# test's own X server, session bus and accessibility bus, backed by a real
# speech-dispatcher. The player knows only what Orca says: it reads Orca's
# speech, one utterance a line, hears each start, presses the key each lamp
# change names, moves the apparatus by the positions it hears, hears each
# game 1 fire put out, and hears each loss with the count the screen shows. It
# checks the names Orca says, not its role words, which are in Orca's own
# language. The program speaks Russian, or the language E2E_LANGUAGE names.
# With E2E_SESSION=wayland the program runs natively on weston, with no X
# display, and Orca draws through Wayland.
source "$(dirname "$0")/lib.sh"
source "$(dirname "$0")/accessibility_bus.sh"
source "$(dirname "$0")/weston.sh"
# x11, or wayland: the program on weston, natively, with no X display.
SESSION=${E2E_SESSION:-x11}

# A Debian build root has only the build's packages: without Orca or its speech
# server there is nobody to listen, and the test is skipped (ctest's skip code).
if ! "$E2E_PYTHON" -c 'import importlib.util as u, sys; sys.exit(u.find_spec("orca") is None)' ||
    ! command -v speech-dispatcher >/dev/null ||
    [ ! -x /usr/lib/speech-dispatcher-modules/sd_generic ]; then
    echo "SKIP: orca, speech-dispatcher or its generic module is not installed"
    exit 77
fi

# What the program says, in the language it runs in (E2E_LANGUAGE, lib.sh),
# from the table of the windows. A text with a place marker is heard by what
# comes before the marker; Orca says a control's name, then ": " and its
# description.
sr_before_marker() {
    local text
    text=$(e2e_word "$1" "$2")
    echo "${text%%\%1*}"
}
declare -A SR
SR=([game0]=${E2E_WINDOWS[game0.opener.text.$E2E_TABLE_LANGUAGE]}
    [game1]=${E2E_WINDOWS[game1.opener.text.$E2E_TABLE_LANGUAGE]}
    [exit]=${E2E_WINDOWS[menu.closer.text.$E2E_TABLE_LANGUAGE]}
    [about]=${E2E_WINDOWS[about.opener.text.$E2E_TABLE_LANGUAGE]}
    [help]=${E2E_WINDOWS[help.opener.text.$E2E_TABLE_LANGUAGE]}
    [info]=${E2E_WINDOWS[info.opener.text.$E2E_TABLE_LANGUAGE]}
    [about_ok]=${E2E_WINDOWS[about.closer.text.$E2E_TABLE_LANGUAGE]}
    [info_ok]=${E2E_WINDOWS[info.closer.text.$E2E_TABLE_LANGUAGE]}
    [start]=$(e2e_word game0 "Старт") [time0]=$(e2e_word game0 "Время на один пожар (мс)")
    [time1]=$(e2e_word game1 "Время на 1 пожар (мс)") [started]=$(e2e_word game0 "Игра началась")
    [key]=$(sr_before_marker game0 "клавиша %1, %2") [loss]=$(e2e_word game1 "Вы сгорели на работе")
    [apparatus]=$(e2e_word game1 "Пожарный аппарат")
    [fire]="$(e2e_word game1 "Пожар"): $(sr_before_marker game1 "позиция %1")"
    [water]="$(e2e_word game1 "Вода"): $(sr_before_marker game1 "позиция %1")"
    [put_out]=$(sr_before_marker game1 "Потушено: %1")
    [count0]=$(e2e_word game0 "Потушенные") [count1]=$(e2e_word game1 " Потушенные ")
    [site]=$(e2e_word about "Сайт: pyrlax.example.org, ссылка")
    [mail]=$(e2e_word about "Почта: team@pyrlax.example.org, ссылка"))

# shellcheck source=tests/e2e/speech.sh
source "$(dirname "$0")/speech.sh"

# Waits up to $1 seconds for an utterance, after those heard, that holds the
# text $2 or any further one (any utterance when $2 is empty), and leaves it
# in SAID; everything said before it is heard too.
sr_hear() {
    local seconds=$1 tries=$(($1 * 20)) line number text
    shift
    while :; do
        number=$HEARD
        while IFS= read -r line; do
            number=$((number + 1))
            line=${line#"SPEECH OUTPUT: '"}
            line=${line%%"'"*}
            for text in "$@"; do
                if [[ "$line" == *"$text"* ]]; then
                    HEARD=$number
                    SAID=$line
                    e2e_log "heard: $SAID"
                    return 0
                fi
            done
        done < <(tail -n +$((HEARD + 1)) "$SPEECH")
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || e2e_fail "did not hear «$*» within $seconds s"
        sleep 0.05
    done
}

# Presses one key and waits to hear the text it should bring.
sr_key_then_hear() {
    e2e_key "$1"
    sr_hear 10 "$2"
}

# The last number in an utterance ("Пожарный аппарат slider 3." gives 3).
sr_last_number() {
    grep -o '[0-9][0-9]*' <<<"$1" | tail -n 1
}

# The count window $1 shows under its counter caption $2, as a sighted player
# reads it.
sr_screen_count() {
    "$E2E_PYTHON" "$(dirname "${BASH_SOURCE[0]}")/screenreader_screen.py" "$1" "$2" ||
        e2e_fail "could not read window $1's counter"
}

# After the player's $2 fires in game $1, the next fire (an utterance holding
# $3) burns, and the loss must say the count the screen shows, $5 (caption
# $6); each is waited for up to $4 seconds. Status 1 when the loss comes
# instead of the fire.
sr_left_burning() {
    local game=$1 fires=$2 next=$3 seconds=$4 count=$5 caption=$6 shown
    sr_hear "$seconds" "$next" "${SR[loss]}"
    [[ "$SAID" == *"$next"* ]] || return 1
    sr_hear "$seconds" "${SR[loss]}"
    shown=$(sr_screen_count "$game" "$caption")
    e2e_log "game $game's counter shows $shown"
    [ "$shown" = "$count" ] || e2e_fail "game $game shows $shown after $fires fires put out"
    [ "$(sr_last_number "$SAID")" = "$shown" ] ||
        e2e_fail "game $game lost with «$SAID», the screen shows $shown"
}

# Fails when an utterance heard since line $1 of the speech holds $2.
sr_not_heard_since() {
    if tail -n +$(($1 + 1)) "$SPEECH" | head -n $((HEARD - $1)) | grep -qF "$2"; then
        e2e_fail "heard «$2» again"
    fi
}

# A game of game 0, just started: the player hears that it has started before
# the first fire, presses the key each lamp change names for $1 fires, leaves
# the next one burning and hears the loss, which must say the count on the
# screen: the fires lit, the one that burnt included. Fails (status 1) when the
# loss comes first: Qt hands each key to the screen reader and waits for its
# answer before the program gets it, and on a busy machine a key can come after
# the next tick.
sr_game0() {
    local fires=$1 fire
    sr_hear 10 "${SR[started]}" "${SR[key]}"
    [[ "$SAID" == *"${SR[started]}"* ]] ||
        e2e_fail "game 0's start was not said before its first fire"
    for fire in $(seq "$fires"); do
        sr_hear 10 "${SR[key]}" "${SR[loss]}"
        [[ "$SAID" == *"${SR[key]}"* ]] || return 1
        e2e_key "$(sr_last_number "$SAID")"
        e2e_log "game 0, fire $fire: pressed $(sr_last_number "$SAID")"
    done
    sr_left_burning 0 "$fires" "${SR[key]}" 10 $((fires + 1)) "${SR[count0]}"
}

# A game of game 1, just started: the player hears that it has started, keeps
# what it last heard, where the apparatus stands (the slider says it as it
# takes the focus, and alone as it moves) and where a fire burns that it has
# not put out yet, and moves the apparatus there one key at a time, the next
# only once it has heard the apparatus move or a new fire break out. A fire
# is put out when the water is heard falling there with the new count. After
# $1 fires it hears the next one burn to the loss, which must say the count
# on the screen. Fails (status 1) when the loss comes first.
sr_game1() {
    local fires=$1 put_out=0 apparatus="" fire="" pressed=""
    sr_hear 10 "${SR[started]}" "${SR[fire]}"
    [[ "$SAID" == *"${SR[started]}"* ]] ||
        e2e_fail "game 1's start was not said before its first fire"
    while [ "$put_out" -lt "$fires" ]; do
        sr_hear 20 ""
        case "$SAID" in
        *"${SR[loss]}"*) return 1 ;;
        *"${SR[water]}"*)
            [[ "$SAID" == *"${SR[water]}$fire. ${SR[put_out]}$((put_out + 1))"* ]] ||
                e2e_fail "heard «$SAID» with the fire at $fire and $put_out put out"
            put_out=$((put_out + 1))
            e2e_log "game 1, fire $put_out at $fire: heard put out"
            fire="" pressed=""
            continue
            ;;
        *"${SR[apparatus]}"*) apparatus=$(sr_last_number "$SAID") pressed="" ;;
        *"${SR[fire]}"*) fire=$(sr_last_number "$SAID") pressed="" ;;
        *) [[ ! "$SAID" =~ ^([0-9]+)[.[:space:]]*$ ]] || apparatus=${BASH_REMATCH[1]} pressed="" ;;
        esac
        # Nothing to do until both places are known, while a key is on its
        # way, and once the apparatus is at the fire (the water comes next).
        if [ -z "$fire" ] || [ -z "$apparatus" ] || [ -n "$pressed" ] ||
            [ "$apparatus" = "$fire" ]; then
            continue
        fi
        if [ "$apparatus" -lt "$fire" ]; then
            pressed=Right
        else
            pressed=Left
        fi
        [ -z "$pressed" ] || e2e_key "$pressed"
    done
    sr_left_burning 1 "$fires" "${SR[fire]}" 20 "$fires" "${SR[count1]}"
}

# Plays game 0 from its start for $1 fires, up to three games: after an early
# loss the player goes back to «Старт» by ear (the focus is on the window, the
# first Tab stop the time box) and starts again, which starts afresh. Game 1
# is played once, with time enough for each fire: its «Старт» after a loss
# moves the apparatus to the start, and when the fire burnt there that counts
# as one put out.
sr_play0() {
    local fires=$1 try
    for try in 1 2 3; do
        sr_game0 "$fires" && return 0
        e2e_log "game 0 lost before $fires fires (try $try): a key came too late"
        sr_key_then_hear Tab "${SR[time0]}"
        sr_key_then_hear Tab "${SR[exit]}"
        sr_key_then_hear Tab "${SR[start]}"
        e2e_key space
    done
    e2e_fail "game 0 lost before $fires fires three times"
}

if [ "$SESSION" = wayland ]; then
    # Weston's output is a window on the Xvfb, whose keyboard is weston's
    # seat. Orca draws through Wayland too, and reads the keyboard map from
    # the X display, which a Wayland desktop has through XWayland.
    e2e_start_x 24 -screen 0 1280x1024x24
    e2e_start_accessibility_bus
    e2e_start_weston x11
    e2e_wait_for 10 xdotool search --onlyvisible --class "^Weston Compositor$" ||
        e2e_fail "weston's window did not appear"
    export GDK_BACKEND=wayland
else
    e2e_start_x
    e2e_start_accessibility_bus
fi
sr_start_speech_server
sr_start_orca
# Qt turns its accessibility on by itself, as Orca asks on the bus.
if [ "$SESSION" = wayland ]; then
    # Whole stacks under AddressSanitizer, as in weston_native_test.sh.
    [ -z "${ASAN_OPTIONS:-}" ] || export ASAN_OPTIONS="$ASAN_OPTIONS:fast_unwind_on_malloc=0"
    XDG_SESSION_TYPE=wayland LANGUAGE=$E2E_LANGUAGE env -u DISPLAY -u QT_QPA_PLATFORM "$PYRLAX" \
        >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
else
    e2e_start_app "$PYRLAX"
fi
sr_hear 20 "${E2E_TITLES[menu]}"
sr_hear 10 "${SR[game0]}"

# Game 0, 1000 ms for each fire: each lamp change names its key.
sr_key_then_hear space "${SR[time0]} 1000"
sr_key_then_hear Tab "${SR[exit]}"
sr_key_then_hear Tab "${SR[start]}"
e2e_key space
sr_play0 5

# Back to the menu and into game 0 again: the loss still shows, but nothing
# says it again.
sr_key_then_hear Tab "${SR[time0]}"
sr_key_then_hear Tab "${SR[exit]}"
sr_key_then_hear space "${SR[game0]}"
before=$HEARD
# The window gives the focus back to «Выход», which had it when it was left.
sr_key_then_hear space "${SR[exit]}"
sr_not_heard_since "$before" "${SR[loss]}"

# Back to the menu, and game 1 at 5000 ms for each fire: the fire says where
# it is, the apparatus where it stands as it moves, the water where it falls.
sr_key_then_hear space "${SR[game0]}"
sr_key_then_hear Tab "${SR[game1]}"
sr_key_then_hear space "${SR[exit]}"
sr_key_then_hear Tab "${SR[start]}"
sr_key_then_hear Tab "${SR[time1]} 1000"
# Entering the box from the keyboard selects its text; the digits replace it,
# each one echoed.
for digit in 5 0 0 0; do
    sr_key_then_hear "$digit" ""
done
sr_key_then_hear shift+Tab "${SR[start]}"
e2e_key space
sr_game1 3 || e2e_fail "game 1 lost before 3 fires: a key came too late"
# Orca gave the speech server the words to say, in the program's language;
# the server's module takes them a sentence at a time.
e2e_wait_for 10 grep -qF "${SR[put_out]}3" "$SPOKEN" ||
    e2e_fail "the speech server was not given «$SAID»"

# The links read by Orca's flat review, which reads the line below the focus
# with the keypad's 9 and the line above with its 7 (Num Lock off): each link
# says that it is one. The about window's two share a line under «OK»; the
# useful-information window's is above it.
sr_key_then_hear Tab "${SR[exit]}"
sr_key_then_hear space "${SR[game1]}"
sr_key_then_hear Tab "${SR[exit]}"
sr_key_then_hear Tab "${SR[about]}"
sr_key_then_hear space "${SR[about_ok]}"
sr_key_then_hear KP_Prior "${SR[site]}"
[[ "$SAID" == *"${SR[mail]}"* ]] || e2e_fail "the about window's links read «$SAID»"
sr_key_then_hear space "${SR[about]}"
sr_key_then_hear Tab "${SR[help]}"
sr_key_then_hear Tab "${SR[info]}"
sr_key_then_hear space "${SR[info_ok]}"
sr_key_then_hear KP_Home "${SR[mail]}"
echo "screen reader e2e passed"
