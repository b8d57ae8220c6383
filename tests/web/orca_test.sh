#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The web page played by ear in firefox-esr with Orca, a real screen reader,
# which reads Firefox through AT-SPI: on the test's own X server, session and
# accessibility buses, and speech server (tests/e2e/speech.sh), as the
# desktop's screenreader_test.sh plays the program. The player
# (orca_test.mjs) knows only what Orca says. Skipped (77) without Orca, its
# speech server or the accessibility bus.
#   bash tests/web/orca_test.sh BUILD-WEB-FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(cd "${1:?usage: $0 BUILD-WEB-FOLDER}" && pwd)
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh" "$folder/pyrlax.html"
# shellcheck source=tests/e2e/accessibility_bus.sh
source "$here/../e2e/accessibility_bus.sh"
if ! "$E2E_PYTHON" -c 'import importlib.util as u, sys; sys.exit(u.find_spec("orca") is None)' ||
    ! command -v speech-dispatcher >/dev/null ||
    [ ! -x /usr/lib/speech-dispatcher-modules/sd_generic ]; then
    e2e_skip "orca, speech-dispatcher or its generic module is not installed"
fi
e2e_start_x
e2e_start_accessibility_bus
# shellcheck source=tests/e2e/speech.sh
source "$here/../e2e/speech.sh"
sr_start_speech_server
sr_start_orca
# Firefox gives its accessibility tree to AT-SPI for the screen reader.
if ! GNOME_ACCESSIBILITY=1 PYRLAX_SPEECH=$SPEECH node "$here/orca_test.mjs" "$folder"; then
    echo "-- what Orca said:" >&2
    cat "$SPEECH" >&2
    e2e_fail "the page was not played by Orca's speech"
fi
