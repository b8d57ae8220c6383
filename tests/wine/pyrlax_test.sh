# SPDX-License-Identifier: GPL-3.0-or-later
# Pyrlax for Windows under Wine, on the same kind of X server with openbox as
# the Linux end-to-end tests, through a launcher that runs the .exe under Wine:
# "Выход" ends it with status 0 having loaded exactly the DLLs and plugins its
# folder holds; every menu button opens its window and the closing button
# returns (the screenshots script); and the Linux tests of game 0 (played by
# the lamp's colour), the about window and the links pass against it, given
# Wine's own figures where Wine differs.
#   PYRLAX_WINDOW_TABLE=build/windows.tsv bash tests/wine/pyrlax_test.sh path/to/pyrlax.exe
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
exe=$(realpath "${1:?usage: $0 path/to/pyrlax.exe}")
table=${PYRLAX_WINDOW_TABLE:?the table of the windows that the build writes}
# shellcheck source=scripts/windows/wine.sh
source "$here/../../scripts/windows/wine.sh"

work=$(mktemp -d)
trap 'wineserver --kill 2>/dev/null || true; rm -rf "$work"' EXIT
wine_prefix "$work/wine"
unset WINEPATH # the folder must be enough

wine_launcher "$exe" "$work/pyrlax"

# The DLLs that Wine loaded from the program's folder, against those it holds.
folder=$(dirname "$exe")
(
    # shellcheck source=tests/e2e/lib.sh
    source "$here/../e2e/lib.sh" "$work/pyrlax"
    e2e_start_x
    WINEDEBUG=+loaddll e2e_start_app "$PYRLAX"
    menu=$(e2e_window Pyrlax)
    e2e_click "$menu" menu.close
    e2e_wait_exit 20 || e2e_fail "the program did not end after Выход"
    [ "$EXIT_STATUS" = 0 ] || e2e_fail "exit status $EXIT_STATUS after Выход"
    # Lines like: Loaded L"Z:\\path\\to\\Qt6Core.dll" at 00000002C0D30000: native
    sed -n 's/.*Loaded L"\([^"]*\.dll\)" at .*: native$/\1/p' "$E2E_TMP/app.log" |
        sed 's|\\\\|/|g' | grep -F "Z:$folder/" | sed "s|^Z:$folder/||" | sort -u >"$work/loaded"
    (cd "$folder" && find . -name '*.dll' | sed 's|^\./||' | sort) >"$work/shipped"
    diff -u --label shipped "$work/shipped" --label loaded "$work/loaded" ||
        e2e_fail "the folder's DLLs are not the ones the program loads"
    echo "loads exactly the $(wc -l <"$work/shipped") DLLs of its folder"
)
wineserver --wait

# Every window opened from the menu with a real click and left by its closing
# button, both games in play, "Выход" at the end: the screenshots script does
# all of it, into docs/screenshots/windows when asked for them there. Then
# again in each translation, found by its titles.
bash "$here/../../scripts/screenshots.sh" "$work/pyrlax" "${PYRLAX_WINE_SHOTS:-$work/shots}"
wineserver --wait
for ts in "$here"/../../translations/pyrlax_*.ts; do
    language=$(basename "$ts" .ts)
    language=${language#pyrlax_}
    bash "$here/../../scripts/screenshots.sh" "$work/pyrlax" "$work/shots-$language" "$language"
    wineserver --wait
done

# Game 0 played by the lamp's colour, the about window, and the links, which
# Qt hands to the Windows shell and Wine's browser launcher to xdg-open
# with a slash added to the site's address. The game window's outer geometry
# is Wine's: 2 px wider and taller, 1 px left and 3 px lower than the stored
# one of the table of the windows, which the Linux tests find.
read -r x y w h < <(sed -n 's/^game0\.outer\t//p' "$table")
export E2E_GAME0_GEOMETRY="$((x - 1)) $((y + 3)) $((w + 2)) $((h + 2))"
export E2E_SITE_OPENED="http://pyrlax.example.org/"
for test in game0 about links; do
    echo "== tests/e2e/${test}_test.sh under Wine"
    bash "$here/../e2e/${test}_test.sh" "$work/pyrlax"
    wineserver --wait
done
echo "Windows e2e under Wine passed"
