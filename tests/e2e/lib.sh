# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for the end-to-end tests: the real program on its own X
# server with a real window manager, driven with real input.
# Source it, then call e2e_start_x and e2e_start_app "$PYRLAX".
set -euo pipefail

# shellcheck disable=SC2034 # for the script that sources this
PYRLAX=${1:?usage: $0 /path/to/pyrlax}
E2E_TMP=$(mktemp -d)
E2E_PIDS=()
APP_PID=""
# shellcheck source=tests/e2e/points.sh
source "$(dirname "${BASH_SOURCE[0]}")/points.sh"

# A runtime directory of the test's own, for everything it starts: the
# desktop's daemons put their sockets there.
export XDG_RUNTIME_DIR="$E2E_TMP/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

# Whether process $1 is still a child of this shell. One that has ended and
# been reaped has given its number back, and with many tests at once the
# numbers come round within a minute: a kill by the old number could end
# another test's program or the other test itself.
e2e_own_child() {
    local stat fields
    stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
    # After "PID (NAME) ": the state, then the parent's number.
    read -ra fields <<<"${stat##*) }"
    [ "${fields[1]}" = "$BASHPID" ]
}

# Ends what the test started, by process id. One that outlives SIGTERM by 5 s
# is killed: xfwm4's SIGTERM handler can deadlock on its own main loop's lock.
e2e_cleanup() {
    local status=$? pid _ strays="" own=()
    if [ -n "${E2E_STRAY_OPENERS:-}" ]; then
        strays=$(cat "$E2E_STRAY_OPENERS" 2>/dev/null || true)
    fi
    for pid in "${E2E_PIDS[@]}"; do
        if e2e_own_child "$pid"; then
            own+=("$pid")
            kill "$pid" 2>/dev/null || true
        fi
    done
    for pid in "${own[@]}"; do
        for _ in $(seq 50); do
            # Gone, or ended and only waiting to be reaped.
            grep -qs '^State:[[:space:]]*[^Z]' "/proc/$pid/status" || break
            sleep 0.1
        done
        ! e2e_own_child "$pid" || kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
    if [ -n "$strays" ]; then
        echo "FAIL: a browser or mail program was started, not the recorder: $strays" >&2
        exit 1
    fi
    exit "$status"
}
trap e2e_cleanup EXIT

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        local shot="${E2E_FAIL_SHOT:-/tmp/pyrlax-e2e-failure-$$.png}"
        import -window root "$shot" 2>/dev/null && echo "screenshot: $shot" >&2
    fi
    e2e_report >&2
    exit 1
}

# What a failure needs to explain itself, since the test's folder goes with
# it: whether the program still runs and where its threads stand, and the
# logs of the program, the X servers and the window managers.
e2e_report() {
    local log
    if [ -n "$APP_PID" ]; then
        echo "-- the program (process $APP_PID): $(ps -o stat=,wchan:32= -p "$APP_PID" 2>/dev/null || echo ended)"
        if e2e_running && command -v gdb >/dev/null; then
            timeout 30 gdb -p "$APP_PID" -batch -ex 'thread apply all bt 12' 2>/dev/null |
                grep -E '^(Thread|#)' || true
        fi
    fi
    while IFS= read -r log; do
        echo "-- ${log#"$E2E_TMP"/}:"
        # Without the lines of Xvfb's search for a free display.
        grep -v '^_XSERVTrans' "$log" | tail -n 40
    done < <(find "$E2E_TMP" -name '*.log' -type f 2>/dev/null | sort)
}

e2e_log() { echo "-- $*"; }

# A test whose tools are missing (a Debian build root has only the package's
# Build-Depends) ends with ctest's skip code, saying which one.
e2e_skip() {
    echo "SKIP: $*"
    exit 77
}
e2e_need() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || e2e_skip "$tool is not installed"
    done
}
e2e_need_python() {
    local module
    for module in "$@"; do
        /usr/bin/python3 -c "import $module" 2>/dev/null || e2e_skip "Python's $module module is not installed"
    done
}
# What every test uses: the X server, openbox, the input and window tools and
# ImageMagick's.
e2e_need Xvfb openbox xdotool xprop xdpyinfo xwininfo import compare convert identify

# Links go to a recorder, and whatever else would open one fails the test.
# shellcheck source=tests/e2e/link_recorder.sh
source "$(dirname "${BASH_SOURCE[0]}")/link_recorder.sh"
e2e_route_links

# Waits until a command succeeds, polling every 50 ms, for at most $1 seconds.
e2e_wait_for() {
    local seconds=$1
    shift
    local tries=$((seconds * 20))
    while ! "$@" >/dev/null 2>&1; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.05
    done
}

# Starts Xvfb on a free display and openbox on it. Depth defaults to 24; any
# further arguments go to Xvfb. The screen is 1024x768 unless E2E_SCREEN names
# another size. The server's process id is left in XVFB_PID.
XVFB_PID=""
E2E_SERVERS=0
e2e_start_x() {
    local depth=${1:-24} server
    [ $# -eq 0 ] || shift
    E2E_SERVERS=$((E2E_SERVERS + 1))
    server="$E2E_TMP/xvfb-$E2E_SERVERS"
    # The server takes the first display number that no other holds and
    # writes it to descriptor 3 once it accepts clients.
    Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-1024x768}x$depth" -nolisten tcp -noreset "$@" \
        3>"$server.display" >"$server.log" 2>&1 &
    XVFB_PID=$!
    E2E_PIDS+=("$XVFB_PID")
    e2e_wait_for 10 grep -qx '[0-9][0-9]*' "$server.display" ||
        e2e_fail "Xvfb did not start: $(cat "$server.log")"
    DISPLAY=":$(cat "$server.display")"
    export DISPLAY
    e2e_wait_for 10 xdpyinfo || e2e_fail "Xvfb does not answer on $DISPLAY"
    # The server switches its keyboard to the XTEST one at the first key
    # typed through it and tells every client its keyboard map changed;
    # openbox then takes its key bindings off and puts them back, and a
    # shortcut typed meanwhile reaches the focused window instead. One key
    # before openbox starts makes the switch while no client is there.
    xdotool key shift
    # Openbox keeps its log in the cache folder, of the test's own here.
    XDG_CACHE_HOME="$E2E_TMP/cache" openbox >"$server-openbox.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_for 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' ||
        e2e_fail "openbox did not start"
    # Openbox says it is there before its start-up is over, and what reaches it
    # meanwhile (a window's map request) may wait unhandled until another event
    # comes. Once it has put back the desktop names taken from it, its event
    # loop runs.
    xprop -root -remove _NET_DESKTOP_NAMES
    e2e_wait_for 10 e2e_desktop_names_back || e2e_fail "openbox does not handle events"
    xprop -root -remove _PYRLAX_WAKE 2>/dev/null
    export QT_QPA_PLATFORM=xcb
    unset WAYLAND_DISPLAY
}

# Whether openbox has put its desktop names back on the root window; if not,
# a property changed there wakes it.
e2e_desktop_names_back() {
    xprop -root _NET_DESKTOP_NAMES | grep -q = && return 0
    xprop -root -f _PYRLAX_WAKE 32c -set _PYRLAX_WAKE 1
    return 1
}

# The table of the windows that the build writes beside the program
# (cmake/WindowTable.cmake), unless PYRLAX_WINDOW_TABLE names another: one fact
# a line, its key and value split by a tab. E2E_WINDOWS holds its facts, and
# E2E_WINDOW_NAMES the windows' names, the menu first.
export PYRLAX_WINDOW_TABLE=${PYRLAX_WINDOW_TABLE:-$(dirname "$PYRLAX")/windows.tsv}
declare -gA E2E_WINDOWS=()
[ -r "$PYRLAX_WINDOW_TABLE" ] ||
    e2e_fail "no table of the windows at $PYRLAX_WINDOW_TABLE (the build writes it beside the program)"
while IFS=$'\t' read -r e2e_key e2e_value; do
    E2E_WINDOWS[$e2e_key]=$e2e_value
done <"$PYRLAX_WINDOW_TABLE"
unset e2e_key e2e_value
read -ra E2E_WINDOW_NAMES <<<"${E2E_WINDOWS[windows]}"

# The language the program is started in (the source language, Russian,
# unless E2E_LANGUAGE names another), whatever the caller's desktop's is; its
# name in the table (en for en_US), which the tests' Python reads too; and the
# windows' titles in it, by the windows' names.
E2E_LANGUAGE=${E2E_LANGUAGE:-ru}
export E2E_TABLE_LANGUAGE=${E2E_LANGUAGE%%[_.@]*}
declare -gA E2E_TITLES=()
for e2e_name in "${E2E_WINDOW_NAMES[@]}"; do
    E2E_TITLES[$e2e_name]=${E2E_WINDOWS[$e2e_name.title.$E2E_TABLE_LANGUAGE]:-}
    [ -n "${E2E_TITLES[$e2e_name]}" ] || e2e_fail "the table of the windows has no $E2E_LANGUAGE"
done
unset e2e_name

# Prints what a text of a window reads in the program's language, by the
# window's name and the text's source: e2e_word about "Автор". A source that
# the window's translations lack fails the test.
e2e_word() {
    local key="$1.word.$E2E_TABLE_LANGUAGE.$2"
    [ -n "${E2E_WINDOWS[$key]+set}" ] || e2e_fail "the table of the windows has no text «$2» of $1"
    printf '%s\n' "${E2E_WINDOWS[$key]}"
}

# Starts the program and waits for the menu window.
e2e_start_app() {
    LANGUAGE=$E2E_LANGUAGE "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    e2e_window "${E2E_TITLES[menu]}" >/dev/null || e2e_fail "the menu window did not appear"
}

# Whether the menu shows its red background, on the test's own X server: a
# window is mapped before its program paints it, so a test that judges the
# menu's pixels first waits for this.
e2e_menu_painted() {
    local menu x y
    menu=$(e2e_window_ids "${E2E_TITLES[menu]}" | head -n 1) || return 1
    read -r x y < <(e2e_point menu.background)
    e2e_colour_near "$(e2e_client_pixel "$menu" "$x" "$y")" "255 0 0"
}

# Prints the ids of the program's viewable windows with exactly this title, and
# fails when there is none. Titles are compared as the UTF-8 bytes of
# _NET_WM_NAME, which `xdotool getwindowname` prints unconverted: a search by
# name would match the legacy title as converted into this shell's locale.
e2e_window_ids() {
    local title=$1 id found=1
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        if [ "$(xdotool getwindowname "$id" 2>/dev/null)" = "$title" ] &&
            xwininfo -id "$id" 2>/dev/null | grep -q IsViewable; then
            echo "$id"
            found=0
        fi
    done
    return "$found"
}

# Prints the id of the visible window with exactly this title, waiting up to 10 s.
e2e_window() {
    local ids
    for _ in $(seq 200); do
        if ids=$(e2e_window_ids "$1"); then
            head -n 1 <<<"$ids"
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# The titles of all visible top-level windows of the program, one a line, sorted.
e2e_visible_titles() {
    local id
    for id in $(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null); do
        if xwininfo -id "$id" 2>/dev/null | grep -q IsViewable &&
            xprop -id "$id" WM_STATE 2>/dev/null | grep -q Normal; then
            xdotool getwindowname "$id"
        fi
    done | sort
}

# Absolute screen position of the client area: "x y".
e2e_client_origin() {
    xwininfo -id "$1" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
        END {print x, y}'
}

# Outer geometry, frame included: "x y width height".
e2e_outer_geometry() {
    local id=$1 x y w h l r t b
    read -r x y < <(e2e_client_origin "$id")
    w=$(xwininfo -id "$id" | awk '/^ *Width:/ {print $NF}')
    h=$(xwininfo -id "$id" | awk '/^ *Height:/ {print $NF}')
    read -r l r t b < <(xprop -id "$id" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
    echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The point of a name: the menu's button that opens window W is menu.W, and
# W's closing button W.close, as the table of the windows places them; every
# other point is points.sh's.
e2e_point_of() {
    local name=$1 window=${1%%.*} rest=${1#*.}
    if [ "$window" = "${E2E_WINDOW_NAMES[0]}" ] && [ -n "${E2E_WINDOWS[$rest.opener.centre]:-}" ]; then
        echo "${E2E_WINDOWS[$rest.opener.centre]}"
    elif [ "$rest" = close ]; then
        echo "${E2E_WINDOWS[$window.closer.centre]:-}"
    else
        echo "${E2E_POINTS[$name]:-}"
    fi
}

# Prints "x y": a point by name (e2e_point_of), scaled by $2/$3 when given.
e2e_point() {
    local point x y
    point=$(e2e_point_of "$1")
    [ -n "$point" ] || e2e_fail "neither the table of the windows nor points.sh has a point $1"
    read -r x y <<<"$point"
    echo "$((x * ${2:-1} / ${3:-1})) $((y * ${2:-1} / ${3:-1}))"
}

# Clicks a named point (e2e_point) on a window with the real pointer, scaled by
# $3/$4 when given: e2e_click WINDOW NAME [NUMERATOR [DENOMINATOR]]
e2e_click() {
    local id=$1 point x y cx cy
    point=$(e2e_point "$2" "${3:-1}" "${4:-1}") || exit 1
    read -r cx cy <<<"$point"
    read -r x y < <(e2e_client_origin "$id")
    x=$((x + cx))
    y=$((y + cy))
    # --sync waits for the pointer to move, so it would stall if it is there already.
    eval "$(xdotool getmouselocation --shell)"
    if [ "$X" != "$x" ] || [ "$Y" != "$y" ]; then
        xdotool mousemove --sync "$x" "$y"
    fi
    # A window shown a moment ago may still lie under the frame of the one
    # its program just hid, until the window manager takes that frame away:
    # the click waits until the point is the window's own.
    e2e_wait_for 10 e2e_pointer_on "$id" ||
        e2e_fail "the point $2 of window $id is covered by window $(e2e_pointer_window)"
    xdotool click 1
}

# The top-level window under the pointer: a window manager's frame, or a
# client window where none frames it.
e2e_pointer_window() {
    # shellcheck disable=SC2034 # set by the eval
    local X Y SCREEN WINDOW
    eval "$(xdotool getmouselocation --shell)"
    echo "$WINDOW"
}

# Whether the pointer is on the window (in its frame or in it).
e2e_pointer_on() {
    local top tree
    top=$(e2e_pointer_window)
    [ "$top" != "$1" ] || return 0
    tree=$(xwininfo -tree -id "$top") || return 1
    grep -qi "^ *$(printf '0x%x' "$1") " <<<"$tree"
}

# Types keys into whatever has the keyboard focus (XTEST, like a keyboard).
e2e_key() { xdotool key --delay 30 "$@"; }

# Takes a screenshot of the whole screen into a file.
e2e_shot() { import -window root "$1"; }

# Takes screenshots into a file until a command that looks at it succeeds, for
# at most $2 seconds: a window shows what it is judged on only once its
# program has painted it. e2e_shot_until FILE SECONDS COMMAND...
e2e_shot_until() {
    local file=$1 end=$((SECONDS + $2))
    shift 2
    while :; do
        e2e_shot "$file"
        "$@" >/dev/null 2>&1 && return 0
        [ "$SECONDS" -lt "$end" ] || return 1
        sleep 0.1
    done
}

# Prints "r g b" (0..255) of a pixel of a screenshot.
e2e_pixel() {
    convert "$1" -format '%[fx:int(255*p{'"$2"','"$3"'}.r+0.5)] %[fx:int(255*p{'"$2"','"$3"'}.g+0.5)] %[fx:int(255*p{'"$2"','"$3"'}.b+0.5)]' info:
}

# Prints "r g b" of a pixel at client coordinates of a window, from a fresh screenshot.
e2e_client_pixel() {
    local id=$1 cx=$2 cy=$3 x y
    read -r x y < <(e2e_client_origin "$id")
    e2e_shot "$E2E_TMP/pixel.png"
    e2e_pixel "$E2E_TMP/pixel.png" $((x + cx)) $((y + cy))
}

# The colours the tests look for, as fx conditions: the games' red (the fire,
# game 1's counter and loss message) and the light blue of game 1's water.
E2E_RED='r>0.8&&g<0.25&&b<0.25'
E2E_WATER_BLUE='b>0.6&&b>r+0.15&&g>0.3'

# Pixels of a rectangle of a picture that meet an fx condition, such as
# "$E2E_RED": e2e_count PICTURE X Y WIDTH HEIGHT CONDITION
e2e_count() {
    convert "$1" -crop "${4}x${5}+${2}+${3}" +repage -fx "$6" -format '%[fx:round(mean*w*h)]' info:
}

# The same in client pixels of a window, in a screenshot of the whole screen:
# e2e_client_count SHOT WINDOW X Y WIDTH HEIGHT CONDITION
e2e_client_count() {
    local x y
    read -r x y < <(e2e_client_origin "$2")
    e2e_count "$1" $((x + $3)) $((y + $4)) "$5" "$6" "$7"
}

# Prints the slot (1..4) in which game 1 shows a fire, in a picture whose
# client area starts at X Y (0 0 in a capture of the window itself); fails
# when none does: e2e_fire_slot PICTURE X Y
e2e_fire_slot() {
    local picture=$1 x=$2 y=$3 slot red
    for slot in 1 2 3 4; do
        red=$(e2e_count "$picture" $((x + E2E_GAME1_SLOTS[slot - 1])) $((y + E2E_GAME1_PICTURE_TOP)) \
            44 59 "$E2E_RED")
        if [ "$red" -gt 100 ]; then
            echo "$slot"
            return 0
        fi
    done
    return 1
}

# Light-blue pixels of the water's picture in game 1's slot (1..4), in a
# picture whose client area starts at X Y: e2e_water_at PICTURE X Y SLOT
e2e_water_at() {
    e2e_count "$1" $(($2 + E2E_GAME1_SLOTS[$4 - 1])) $(($3 + E2E_GAME1_PICTURE_TOP)) 40 54 \
        "$E2E_WATER_BLUE"
}

# The fire kind game 0's lamp shows, in a picture whose client area starts at
# X Y: 1 red, 2 lime, 3 aqua, 0 dark, and "other r g b" for any other colour:
# e2e_lamp_kind PICTURE X Y
e2e_lamp_kind() {
    local lx ly colour
    read -r lx ly < <(e2e_point game0.lamp)
    colour=$(e2e_pixel "$1" $(($2 + lx)) $(($3 + ly)))
    if e2e_colour_near "$colour" "0 0 0"; then
        echo 0
    elif e2e_colour_near "$colour" "255 0 0"; then
        echo 1
    elif e2e_colour_near "$colour" "0 255 0"; then
        echo 2
    elif e2e_colour_near "$colour" "0 255 255"; then
        echo 3
    else
        echo "other $colour"
    fi
}

# Runs a command with the time of day held still at noon UTC, where
# libfaketime is installed: the rules seed from it, so the program draws the
# same fires in every run and every language. The monotonic clock, which the
# game's timer runs on, keeps running. libfaketime reaches only a program
# that the loader starts itself, not a script such as Wine's launcher, which
# draws as it will.
e2e_fixed_draw() {
    # shellcheck disable=SC2016 # the loader expands $LIB
    local held=(LD_PRELOAD='/usr/$LIB/faketime/libfaketimeMT.so.1' FAKETIME="2027-01-04 12:00:00"
        TZ=UTC)
    if [ "$(head -c 4 "$1" 2>/dev/null)" = $'\x7fELF' ] &&
        [ "$(env "${held[@]}" date +%T 2>/dev/null)" = 12:00:00 ]; then
        held+=(FAKETIME_DONT_FAKE_MONOTONIC=1)
        # AddressSanitizer wants its own library first, and a preloaded one
        # comes before it.
        [ -z "${ASAN_OPTIONS:-}" ] || held+=(ASAN_OPTIONS="$ASAN_OPTIONS:verify_asan_link_order=0")
        exec env "${held[@]}" "$@"
    fi
    exec "$@"
}

# Succeeds when "r g b" is within 40 of the expected colour on every channel.
e2e_colour_near() {
    local r g b er eg eb
    read -r r g b <<<"$1"
    read -r er eg eb <<<"$2"
    [ $((r > er ? r - er : er - r)) -le 40 ] && [ $((g > eg ? g - eg : eg - g)) -le 40 ] &&
        [ $((b > eb ? b - eb : eb - b)) -le 40 ]
}

# Whether the program still runs (an ended child stays a zombie until waited for).
e2e_running() {
    local state
    state=$(ps -o stat= -p "$APP_PID" 2>/dev/null || true)
    [ -n "$state" ] && [ "${state:0:1}" != Z ]
}

# Waits up to $1 seconds for the program to exit; its status goes to EXIT_STATUS.
EXIT_STATUS=""
e2e_wait_exit() {
    local seconds=${1:-10}
    for _ in $(seq $((seconds * 20))); do
        if ! e2e_running; then
            EXIT_STATUS=0
            # shellcheck disable=SC2034 # for the script that sources this
            wait "$APP_PID" || EXIT_STATUS=$?
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# Fails when the program's last log holds a sanitizer's report: in the
# sanitizer build a report ends the program with status 1, like many an
# ordinary failure, so the status alone does not tell.
e2e_no_sanitizer_report() {
    if grep -qE '^==[0-9]+==ERROR: [A-Za-z]+Sanitizer|runtime error:' "$E2E_TMP/app.log"; then
        cat "$E2E_TMP/app.log" >&2
        e2e_fail "a sanitizer reported a fault"
    fi
}
