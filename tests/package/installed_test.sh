#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The package as installed by scripts/install-package.sh, as root on the
# machine it is installed on (scripts/fresh-machine.sh runs this in its fresh
# root): the program is in /usr/games, named by the desktop entry, and
# hardened, and the manual page is found by man; then apt-get remove takes the
# package away and must leave
# nothing of it behind: of every path dpkg listed for it, only folders that are
# not empty or that another package owns may remain.
set -euo pipefail
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
installed() { dpkg-query -W -f='${Status}' pyrlax 2>/dev/null | grep -q 'install ok installed'; }
[ "$(id -u)" -eq 0 ] || fail "needs root: it removes the package"
installed || fail "pyrlax is not installed"

[ -x /usr/games/pyrlax ] || fail "no program /usr/games/pyrlax"
exec_line=$(sed -n 's/^Exec=//p' /usr/share/applications/org.example.pyrlax.desktop)
[ "$exec_line" = /usr/games/pyrlax ] || fail "the desktop entry starts '$exec_line'"
[ "$(man -w 6 pyrlax)" = /usr/share/man/man6/pyrlax.6.gz ] || fail "man does not find pyrlax(6)"
# Debian 12's C library start files carry no control-flow protection property,
# so no program of the system has it.
hardening-check --nocfprotection /usr/games/pyrlax || fail "hardening-check failed on the program"

listed=$(dpkg -L pyrlax)
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq pyrlax >/dev/null
! installed || fail "apt-get remove left pyrlax installed"
left=()
while read -r path; do
    [ -e "$path" ] || [ -L "$path" ] || continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        [ -n "$(ls -A "$path")" ] && continue
        dpkg -S "$path" >/dev/null 2>&1 && continue
    fi
    left+=("$path")
done <<<"$listed"
[ "${#left[@]}" -eq 0 ] || fail "apt-get remove left behind: ${left[*]}"
echo "installed package test passed: $(wc -l <<<"$listed") paths, none left after removal"
