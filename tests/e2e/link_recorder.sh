# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's handlers for web and mail addresses in the end-to-end tests:
# a recorder registered with xdg-mime in a throw-away XDG home, which writes
# each address it is asked to open to a line of $RECORDED, and the
# environment it was started with to $RECORDED_ENVIRONMENT. lib.sh sources
# this and calls e2e_route_links for every test, so that no test can reach a
# real browser or mail program: the programs that xdg-open, Qt and Wine fall
# back to are stubs on the PATH, and one that is started fails the test.
# The link tests also call e2e_start_link_recorder once their servers run.

# The two addresses the program must open, exactly.
# shellcheck disable=SC2034 # for the script that sources this
SITE=http://pyrlax.example.org
MAIL=mailto:team@pyrlax.example.org
RECORDED="$E2E_TMP/opened"
RECORDED_ENVIRONMENT="$E2E_TMP/opener-environment"
# What a stub was started with, one line each: "name arguments".
E2E_STRAY_OPENERS="$E2E_TMP/stray-openers"

# The browsers, mail programs and desktops' openers that xdg-open, xdg-email,
# Qt and Wine's browser launcher look for on the PATH when no handler is set.
E2E_OPENERS=(x-www-browser www-browser sensible-browser firefox firefox-esr iceweasel seamonkey
    mozilla netscape galeon epiphany konqueror chromium chromium-browser google-chrome opera dillo
    links2 elinks links lynx w3m gio gvfs-open gnome-open kde-open kde-open5 kfmclient exo-open
    mate-open enlightenment_open pcmanfm thunderbird mozilla-thunderbird icedove evolution kmail
    claws-mail sylpheed mutt)

# Gives what starts afterwards a throw-away home whose handler for web and
# mail addresses is the recorder, and a PATH on which every other opener is
# a stub that notes it was started. The system's configuration folders stay
# as they are for the servers (openbox's themes, the accessibility bus).
e2e_route_links() {
    local opener scheme
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    unset BROWSER DEFAULT_BROWSER XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID \
        KDE_FULL_SESSION KDE_SESSION_VERSION MATE_DESKTOP_SESSION_ID LXQT_SESSION_CONFIG DESKTOP
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$E2E_TMP/openers"

    for opener in "${E2E_OPENERS[@]}"; do
        cat >"$E2E_TMP/openers/$opener" <<EOF
#!/bin/sh
echo "$opener \$*" >>"$E2E_STRAY_OPENERS"
exit 1
EOF
        chmod +x "$E2E_TMP/openers/$opener"
    done
    export PATH="$E2E_TMP/openers:$PATH"

    : >"$RECORDED"
    cat >"$E2E_TMP/record-url" <<EOF
#!/bin/sh
env >"$RECORDED_ENVIRONMENT"
printf '%s\n' "\$1" >>"$RECORDED"
EOF
    chmod +x "$E2E_TMP/record-url"
    cat >"$XDG_DATA_HOME/applications/recorder.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Recorder
Exec=$E2E_TMP/record-url %u
MimeType=x-scheme-handler/http;x-scheme-handler/https;x-scheme-handler/mailto;
NoDisplay=true
EOF
    # Without xdg-utils (a Debian build root) nothing opens a link but the stubs.
    command -v xdg-mime >/dev/null || return 0
    xdg-mime default recorder.desktop x-scheme-handler/http x-scheme-handler/https \
        x-scheme-handler/mailto
    for scheme in http https mailto; do
        [ "$(xdg-mime query default "x-scheme-handler/$scheme")" = recorder.desktop ] ||
            e2e_fail "the recorder is not the $scheme handler"
    done
}

# Hides the system's own handlers from what starts afterwards (the program
# and the desktop's tools), so that the recorder is the only one there is;
# start the servers first, since they read their configuration there too.
e2e_start_link_recorder() {
    export XDG_CONFIG_DIRS="$E2E_TMP/etc-xdg" XDG_DATA_DIRS="$E2E_TMP/share"
    mkdir -p "$XDG_CONFIG_DIRS" "$XDG_DATA_DIRS"
    local scheme
    for scheme in http mailto; do
        [ "$(xdg-mime query default "x-scheme-handler/$scheme")" = recorder.desktop ] ||
            e2e_fail "the recorder is not the $scheme handler"
    done
}
