# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the web tests, the web benchmark and scripts/web/serve.sh:
# web_modules installs the Node.js packages that tests/web/package-lock.json
# pins (puppeteer-core, http-server) into tests/web/node_modules when missing
# or out of date; node_modules/.pyrlax-lock is the lock file it was installed
# from.
web_modules() {
    local here
    here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
    if ! cmp -s "$here/package-lock.json" "$here/node_modules/.pyrlax-lock" 2>/dev/null; then
        (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
        cp "$here/package-lock.json" "$here/node_modules/.pyrlax-lock"
    fi
}
