#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The browser tests of the web build: puppeteer-core as package-lock.json pins
# it (installed into tests/web/node_modules when missing or out of date), then
# the tests in headless Chromium (by sight, by ear, and the page's loading),
# the host settings of docs/web.md in nginx and Apache, then on a private
# Xvfb the sight tests in headed Chromium and the captions in firefox-esr,
# and both games played by Orca's speech in firefox-esr on an X of its own.
#   tests/web/run.sh [BUILD-WEB-FOLDER]   (default build-web, from scripts/web/build.sh)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=$(cd "${1:-$here/../../build-web}" && pwd)
[ -f "$folder/pyrlax.wasm" ] || { echo "no web build in $folder: run scripts/web/build.sh" >&2; exit 1; }
# shellcheck source=tests/web/modules.sh
source "$here/modules.sh"
web_modules
# The table of the windows, written beside the web build's program in its
# build tree.
export PYRLAX_WINDOW_TABLE=${PYRLAX_WINDOW_TABLE:-$here/../../build-web-tree/game/windows.tsv}
node "$here/chromium_test.mjs" "$folder"
node "$here/ear_test.mjs" "$folder"
node "$here/page_test.mjs" "$folder"
# docs/web.md's host settings, with Debian's nginx and Apache where installed.
status=0
bash "$here/hosts_test.sh" "$folder" || status=$?
[ "$status" = 0 ] || [ "$status" = 77 ] || exit "$status"
# shellcheck source=tests/e2e/lib.sh
source "$here/../e2e/lib.sh" "$folder/pyrlax.html"
e2e_start_x
PYRLAX_WEB_HEADED=1 node "$here/chromium_test.mjs" "$folder"
node "$here/firefox_test.mjs" "$folder"
# By ear with Orca in Firefox, where Orca is installed.
status=0
bash "$here/orca_test.sh" "$folder" || status=$?
[ "$status" = 0 ] || [ "$status" = 77 ] || exit "$status"
