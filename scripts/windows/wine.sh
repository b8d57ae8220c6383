# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Sourced by the Windows scripts and the Wine tests: running Windows programs
# under Debian's Wine in a private prefix, quietly and without Wine's offers to
# install Mono or Gecko.

# MinGW's run-time DLLs (libstdc++, libgcc_s, winpthread), one folder a line.
mingw_runtime_dirs() {
    local dll
    for dll in libstdc++-6.dll libwinpthread-1.dll; do
        dirname "$(x86_64-w64-mingw32-g++-posix -print-file-name="$dll")"
    done
}

# Makes $1 the Wine prefix, creating it on first use.
wine_prefix() {
    export WINEPREFIX=$1
    export WINEDEBUG=${WINEDEBUG:--all}
    export WINEDLLOVERRIDES="mscoree,mshtml="
    if [ ! -f "$WINEPREFIX/system.reg" ]; then
        mkdir -p "$WINEPREFIX"
        wine wineboot --init >/dev/null 2>&1
        wineserver --wait
    fi
}

# Writes a launcher $2 that runs the Windows program $1 under Wine, so that a
# test written for the Linux binary runs it unchanged. Wine passes no QT_*
# variable on; the scale factor goes through under the name Wine renames.
# The program asks Windows for the user's languages, which Wine takes from
# its locale, not from LANGUAGE: the test's language becomes the locale.
wine_launcher() {
    cat >"$2" <<LAUNCHER
#!/bin/sh
[ -z "\${QT_SCALE_FACTOR:-}" ] || export WINEQT_SCALE_FACTOR="\$QT_SCALE_FACTOR"
language=\${LANGUAGE%%:*}
[ -z "\$language" ] || export LC_ALL="\$language.UTF-8"
exec "$(command -v wine)" "$(realpath "$1")" "\$@"
LAUNCHER
    chmod +x "$2"
}
