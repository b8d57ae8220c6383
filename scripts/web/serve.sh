#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Serves the web build's folder (scripts/web/build.sh) at
# http://localhost:PORT/ with npm's http-server, as tests/web/package-lock.json
# pins it: a browser that takes brotli or gzip gets the .br or .gz copy of a
# file with its Content-Encoding, under a third of the bytes.
#   scripts/web/serve.sh [FOLDER [PORT]]   (default build-web, 8000)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
folder=${1:-$here/../../build-web}
port=${2:-8000}
[ -f "$folder/index.html" ] || { echo "no web build in $folder: run scripts/web/build.sh" >&2; exit 1; }
# shellcheck source=tests/web/modules.sh
source "$here/../../tests/web/modules.sh"
web_modules
exec node "$here/../../tests/web/node_modules/http-server/bin/http-server" "$folder" \
    --brotli --gzip -a 127.0.0.1 -p "$port" -c-1
