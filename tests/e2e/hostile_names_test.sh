# SPDX-License-Identifier: GPL-3.0-or-later
# The program started under names that leave nothing of the title, or under an
# enormous one: the windows always carry a window class, never empty and never
# longer than a file name can be, and the menu keeps its caption.
source "$(dirname "$0")/lib.sh"

long=$(head -c 122880 /dev/zero | tr '\0' p)
longest=$(head -c 255 /dev/zero | tr '\0' p)

e2e_start_x
# argv[0] | expected WM_CLASS
while IFS='|' read -r name expected; do
    name=${name//LONG/$long}
    expected=${expected//LONGEST/$longest}
    e2e_log "started as \"${name:0:40}\" ($(printf %s "$name" | wc -c) bytes)"
    # shellcheck disable=SC2016 # the inner shell expands its own arguments
    e2e_start_app bash -c 'exec -a "$1" "$2"' run "$name" "$PYRLAX"
    menu=$(e2e_window "${E2E_TITLES[menu]}") || e2e_fail "the menu did not appear"
    class=$(xprop -id "$menu" WM_CLASS)
    [ "$class" = "WM_CLASS(STRING) = $expected" ] ||
        e2e_fail "WM_CLASS is ${class:0:200} ($(printf %s "$class" | wc -c) bytes), not ${expected:0:200}"
    kill "$APP_PID"
    e2e_wait_exit 10 || e2e_fail "the program did not end"
done <<'TABLE'
/usr/games/pyrlax|"pyrlax", "pyrlax"
|"pyrlax", "pyrlax"
/usr/games/|"pyrlax", "pyrlax"
.hidden|".hidden", "pyrlax"
LONG|"LONGEST", "LONGEST"
TABLE
echo "names e2e passed"
