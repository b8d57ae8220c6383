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

# Ends what the test started, by process id. One that outlives SIGTERM by 5 s
# is killed: xfwm4's SIGTERM handler can deadlock on its own main loop's lock.
e2e_cleanup() {
    local pid _
    for pid in "${E2E_PIDS[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    for pid in "${E2E_PIDS[@]}"; do
        for _ in $(seq 50); do
            # Gone, or ended and only waiting to be reaped.
            grep -qs '^State:[[:space:]]*[^Z]' "/proc/$pid/status" || break
            sleep 0.1
        done
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$E2E_TMP"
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

# The language the program is started in (Russian unless E2E_LANGUAGE names
# another), whatever the caller's desktop's is, and the information windows'
# titles in it.
E2E_LANGUAGE=${E2E_LANGUAGE:-ru}

# A text of the windows in the test's language, by its window's class and
# its Russian source: the translation in translations/pyrlax_<language>.ts,
# or the source where the language has no file there.
e2e_text() {
    local ts
    ts="$(dirname "${BASH_SOURCE[0]}")/../../translations/pyrlax_${E2E_LANGUAGE%%[_.@-]*}.ts"
    if [ ! -f "$ts" ]; then
        printf '%s\n' "$2"
        return
    fi
    awk -v context="<name>$1</name>" -v source="<source>$2</source>" '
        /<name>/ { inside = index($0, context) > 0 }
        inside && index($0, source) { found = 1; next }
        found && /<translation>/ {
            sub(/^ *<translation>/, ""); sub(/<\/translation>$/, "")
            gsub(/&quot;/, "\""); gsub(/&apos;/, "\047"); gsub(/&lt;/, "<"); gsub(/&gt;/, ">")
            gsub(/&amp;/, "\\&"); print; exit
        }' "$ts"
}
declare -A E2E_TITLES
# shellcheck disable=SC2034 # for the script that sources this
E2E_TITLES=([about]=$(e2e_text TForm4 "О программе") [help]=$(e2e_text TForm5 Справка)
            [info]=$(e2e_text TForm6 "Полезная информация"))

# Starts the program and waits for the menu window.
e2e_start_app() {
    LANGUAGE=$E2E_LANGUAGE "$@" >"$E2E_TMP/app.log" 2>&1 &
    APP_PID=$!
    E2E_PIDS+=("$APP_PID")
    e2e_window Pyrlax >/dev/null || e2e_fail "the menu window did not appear"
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

# Prints "x y": a point of points.sh by name, scaled by $2/$3 when given.
e2e_point() {
    local point=${E2E_POINTS[$1]:-} x y
    [ -n "$point" ] || e2e_fail "points.sh has no point $1"
    read -r x y <<<"$point"
    echo "$((x * ${2:-1} / ${3:-1})) $((y * ${2:-1} / ${3:-1}))"
}

# Clicks a point of points.sh on a window with the real pointer, scaled by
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
    xdotool click 1
}

# Types keys into whatever has the keyboard focus (XTEST, like a keyboard).
e2e_key() { xdotool key --delay 30 "$@"; }

# Takes a screenshot of the whole screen into a file.
e2e_shot() { import -window root "$1"; }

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
# X Y: 1 red, 2 lime, 3 aqua, 0 dark (or any other colour): e2e_lamp_kind
# PICTURE X Y
e2e_lamp_kind() {
    local lx ly colour
    read -r lx ly < <(e2e_point game0.lamp)
    colour=$(e2e_pixel "$1" $(($2 + lx)) $(($3 + ly)))
    if e2e_colour_near "$colour" "255 0 0"; then
        echo 1
    elif e2e_colour_near "$colour" "0 255 0"; then
        echo 2
    elif e2e_colour_near "$colour" "0 255 255"; then
        echo 3
    else
        echo 0
    fi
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
