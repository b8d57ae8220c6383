# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop's handlers for web and mail addresses, for the end-to-end tests
# of the links: a recorder registered with xdg-mime in a throw-away XDG home,
# which writes each address it is asked to open to a line of $RECORDED, and
# the environment it was started with to $RECORDED_ENVIRONMENT. Source
# it after lib.sh; e2e_start_link_recorder gives the throw-away home to what
# starts afterwards (the program and the desktop's tools), so start the
# servers first.

# The two addresses the program must open, exactly.
# shellcheck disable=SC2034 # for the script that sources this
SITE=http://pyrlax.example.org
MAIL=mailto:team@pyrlax.example.org
RECORDED="$E2E_TMP/opened"
RECORDED_ENVIRONMENT="$E2E_TMP/opener-environment"

e2e_start_link_recorder() {
    export HOME="$E2E_TMP/home"
    export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
    export XDG_CONFIG_DIRS="$E2E_TMP/etc-xdg" XDG_DATA_DIRS="$E2E_TMP/share"
    unset BROWSER DEFAULT_BROWSER XDG_CURRENT_DESKTOP DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID \
        KDE_FULL_SESSION KDE_SESSION_VERSION MATE_DESKTOP_SESSION_ID
    mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME/applications" "$XDG_CONFIG_DIRS" "$XDG_DATA_DIRS"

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
MimeType=x-scheme-handler/http;x-scheme-handler/mailto;
NoDisplay=true
EOF
    xdg-mime default recorder.desktop x-scheme-handler/http
    xdg-mime default recorder.desktop x-scheme-handler/mailto
    local scheme
    for scheme in http mailto; do
        [ "$(xdg-mime query default "x-scheme-handler/$scheme")" = recorder.desktop ] ||
            e2e_fail "the recorder is not the $scheme handler"
    done
}
