#!/usr/bin/env bash
# Takes a screenshot of the menu window from the real program under Xvfb and
# openbox, frame included: scripts/screenshot.sh build/pyrlax docs/menu.png
set -euo pipefail
out=${2:?usage: $0 /path/to/pyrlax out.png}
source "$(dirname "$0")/../tests/e2e/lib.sh" "$1"
e2e_start_x
e2e_start_app "$PYRLAX"
menu=$(e2e_window Pyrlax)
sleep 0.5
read -r x y w h < <(e2e_outer_geometry "$menu")
import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
echo "wrote $out (${w}x${h})"
